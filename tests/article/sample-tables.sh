#!/usr/bin/env bash
# qmtool table on the sample discs: the tables of the Mozart article (a plain one with a note,
# one with row labels wider than 8 columns, one of 14 cells a row with a span) lay out.
set -eu
qmbuild=$1
qmtool=$2
content=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$qmbuild" --content "$content" --out "$out" >/dev/null
"$qmtool" table "$out/disc1/info_dat" 125 | tee "$out/tables.txt"
grep -q '^table 1 "Months on tour, year by year": kind 3, 11 columns' "$out/tables.txt"
grep -q '^screen: .*pinned edge 159' "$out/tables.txt"
grep -q '^table 2 "Concerts on the grand tour": kind 0, 14 columns' "$out/tables.txt"
grep -q ' 0 lines from line [0-9]* covered' "$out/tables.txt"
# The planets table in the table window: heading lines, footnotes, written to a PNG.
"$qmtool" table-png "$out/disc1/info_dat" 140 0 "$out/planets.png" --down 3 --right 1 |
    tee "$out/png.txt"
grep -q 'planets.png: 800 x 500, [0-9]* lines, [1-9][0-9]* heading lines, [1-9][0-9]* footnote lines' "$out/png.txt"
test -s "$out/planets.png"
