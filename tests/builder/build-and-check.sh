#!/usr/bin/env bash
# The README's discs end to end: qmbuild writes disc 1 and disc 2 from content/ (and fails
# when its disc check finds a fault of the discs or the site, a reference leading nowhere
# among them) and, where Debian's data is installed, the generated tier; qmtool check finds
# them sound, a second build gives the same bytes, a word of a WordNet gloss finds its
# generated article, and qmtool define finds "glass" in the dictionary (GCIDE's entry when
# dict-gcide is installed, else the built-in one).
set -eu
qmbuild=$1
qmtool=$2
content=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$qmbuild" --content "$content" --out "$out/first" >"$out/build.log" ||
    { cat "$out/build.log"; exit 1; }
cat "$out/build.log"
"$qmtool" check "$out/first" | tee "$out/check.log"
grep -q "the discs are sound" "$out/check.log"
"$qmbuild" --content "$content" --out "$out/second" >/dev/null
diff -r "$out/first" "$out/second"
if [ -f /usr/share/wordnet/data.noun ]; then
    grep -q "^generated tier: " "$out/build.log"
    "$qmtool" wordsearch "$out/first/disc1" emancipated | tee "$out/search.log"
    grep -q "Abraham Lincoln" "$out/search.log"
else
    grep -q "articles from WordNet left out" "$out/build.log"
fi
# Help > Contributors opens articles 900001 to 900004.
for rin in 900001 900002 900003 900004; do
    "$qmtool" article "$out/first/disc1/info_dat" "$rin" | grep -q '^title "Contributors '
done
# A sample picture as the media viewers read it, with its pictures written as PNG files.
"$qmtool" picture "$out/first" 1001011 "$out/pictures" | tee "$out/picture.log"
grep -q "caption id 223" "$out/picture.log"
test -s "$out/pictures/1001011-picture.png"
# The gallery in the picture window with a caption opened by a hit and four hot spots framed,
# and printed on one page.
"$qmtool" picturewin "$out/first" 1001013 "$out/gallery.png" 225:0:11 220:6:4 | tee "$out/win.log"
grep -q "wrote picture 480x240 in a window of 482x242, caption box open" "$out/win.log"
"$qmtool" picturewin "$out/first" 1001013 "$out/gallery.pdf" | tee "$out/win.log"
test "$(grep -ac "/Type /Page\b" "$out/gallery.pdf")" = 1
if [ -n "${QM_SCREENSHOT_DIR:-}" ]; then
    cp "$out/gallery.png" "$out/gallery.pdf" "$QM_SCREENSHOT_DIR/"
fi
# Thumbnails as the browsing windows get them from the thumbnail factory: a disc-2 picture, a
# sound card, an article's card with its first line and an online article with its flag row.
for rin in 1001022 6000001 101 10000950; do
    "$qmtool" thumb "$rin" "$out/thumb-$rin.png" "$out/first" | tee -a "$out/thumb.log"
    test -s "$out/thumb-$rin.png"
done
grep -q 'CBitmapThumb "The four large moons of Jupiter"' "$out/thumb.log"
grep -q 'CAudioTextThumb "A scale on the piano"' "$out/thumb.log"
grep -q 'CTextThumb "Mars" / "Mars is the fourth planet' "$out/thumb.log"
grep -q '"The Comet of the Month This month.s comet is Hale-Bopp, the great comet of 1997' \
    "$out/thumb.log"
# A topic search for a surname opens the hand-written article before WordNet's short one.
"$qmtool" topicsearch "$out/first/disc1" einstein | tee "$out/topic.log"
sed -n 4p "$out/topic.log" | grep -q "^ *Albert Einstein  (RIN key 159,"
"$qmtool" define glass "$out/first/disc1" | tee "$out/define.log"
grep -q "^attempts: GLASS$" "$out/define.log"
grep -q "brittle" "$out/define.log"
if [ -f /usr/share/dictd/gcide.index ]; then
    grep -q "words of GCIDE" "$out/build.log"
    grep -q "conchoidal" "$out/define.log"
fi
# The FIND list of a choice as the reader's database view gives it; with nothing chosen it
# holds every title of the title file.
"$qmtool" vd "$out/first/disc1/info_dat" 0 0 | tee "$out/vd.log"
grep -q "^ \[Show In VozeDuvizad\] = 'Y'$" "$out/vd.log"
test "$(sed -n 's/^\([0-9]*\) titles$/\1/p' "$out/vd.log")" = \
     "$(wc -l < "$out/first/disc1/info_dat/Jlshow.dat")"
"$qmtool" vd "$out/first/disc1/info_dat" 2 4 | tee "$out/vd.log"
grep -Eq "^[1-9][0-9]* titles$" "$out/vd.log"
# The sound clips are listed under Sounds; every choice of category and content that has items
# gives a random list.
"$qmtool" vd "$out/first/disc1/info_dat" 0 5 | grep -q "A scale on the piano"
for content in $(seq 1 12); do
    for category in $(seq 0 8); do
        titles=$("$qmtool" vd "$out/first/disc1/info_dat" "$category" "$content" |
                 sed -n 's/^\([0-9]*\) titles$/\1/p')
        if [ "$titles" -gt 0 ]; then
            "$qmtool" vd-random "$out/first/disc1/info_dat" "$category" "$content" 8 1 |
                grep -q "^band " || { echo "no random list for $category $content"; exit 1; }
        fi
    done
done
# The atlas's start map as the atlas shows it, and a country map with hot spots framed.
"$qmtool" map "$out/first" 3000258 "$out/world.png" | tee "$out/map.log"
grep -q "map 3000258 \"Flat World Map\", 72[0-9]x36[0-9]" "$out/map.log"
if [ -f /usr/local/share/quillmark/naturalearth/naturalearth_lowres/naturalearth_lowres.shp ]; then
    # The world, six continents, six density maps, 16 countries, and detail maps where crowds need them.
    maps=$(sed -n 's/^sample atlas: \([0-9]*\) maps from Natural Earth.*/\1/p' "$out/build.log")
    test "${maps:-0}" -ge 29
    "$qmtool" map "$out/first" 3000300 220,1,3 "$out/country.png" | grep -q "map 3000300 "
fi
