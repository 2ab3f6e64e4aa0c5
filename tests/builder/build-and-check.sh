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
