#!/usr/bin/env bash
# The README's discs end to end: qmbuild writes disc 1 and disc 2 from content/ and
# qmtool check finds them sound.
set -eu
qmbuild=$1
qmtool=$2
content=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$qmbuild" --content "$content" --out "$out"
"$qmtool" check "$out" | tee "$out/check.log"
grep -q "the discs are sound" "$out/check.log"
# A sample picture as the media viewers read it, with its pictures written as PNG files.
"$qmtool" picture "$out" 1001011 "$out/pictures" | tee "$out/picture.log"
grep -q "caption id 223" "$out/picture.log"
test -s "$out/pictures/1001011-picture.png"
