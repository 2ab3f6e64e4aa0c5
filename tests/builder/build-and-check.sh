#!/usr/bin/env bash
# The README's discs end to end: qmbuild writes disc 1 and disc 2 from content/ and
# qmtool check finds them sound; qmtool define finds "glass" in the dictionary (GCIDE's
# entry when dict-gcide is installed, else the built-in one).
set -eu
qmbuild=$1
qmtool=$2
content=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$qmbuild" --content "$content" --out "$out" | tee "$out/build.log"
"$qmtool" check "$out" | tee "$out/check.log"
grep -q "the discs are sound" "$out/check.log"
"$qmtool" define glass "$out/disc1" | tee "$out/define.log"
grep -q "^attempts: GLASS$" "$out/define.log"
grep -q "brittle" "$out/define.log"
if [ -f /usr/share/dictd/gcide.index ]; then
    grep -q "words of GCIDE" "$out/build.log"
    grep -q "conchoidal" "$out/define.log"
fi
