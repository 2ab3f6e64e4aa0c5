#!/usr/bin/env bash
# qmtool extras on the sample discs, with the sample site's update files as the download
# folder: Mars lists its Special Report and its updates, Comet its Special Report, and the
# outline prints to PDF (and its first page to a PNG).
set -eu
qmbuild=$1
qmtool=$2
content=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$qmbuild" --core-only --content "$content" --out "$out" >/dev/null
"$qmtool" extras 101 "$out" --download "$out/site" --pdf "$out/mars-extras.pdf" \
    --png "$out/mars-extras.png" | tee "$out/mars.txt"
grep -q '^Mars: 4 entries, 3 article updates$' "$out/mars.txt"
grep -q '^Special Reports$' "$out/mars.txt"
grep -q '^  Spotlight: The Night Sky This Month  *10000951$' "$out/mars.txt"
grep -q '^Article Updates$' "$out/mars.txt"
grep -q '^  Frost returns to the polar caps  *-3$' "$out/mars.txt"
grep -q 'mars-extras.pdf: 1 pages' "$out/mars.txt"
test -s "$out/mars-extras.pdf"
test -s "$out/mars-extras.png"
"$qmtool" extras 141 "$out" --download "$out/site" | tee "$out/comet.txt"
grep -q '^  The Comet of the Month  *10000950$' "$out/comet.txt"
