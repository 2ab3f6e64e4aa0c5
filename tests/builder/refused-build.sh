#!/usr/bin/env bash
# A build with faults names every fault of the run (the content's and the site's together),
# counts them in words and writes no discs: a build refused by its checks leaves the output
# folder's earlier discs as they were, and nothing of its own.
set -eu
qmbuild=$1
fixtures=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
quick=(--core-only --gcide "$out/no-dictionary")

# Faults in two content files and in the site's content: all named, in one run.
if "$qmbuild" --content "$fixtures/faulty-content" --out "$out/faulty" "${quick[@]}" \
        >"$out/faulty.log" 2>&1; then
    cat "$out/faulty.log"; echo "a build with faults succeeded"; exit 1
fi
cat "$out/faulty.log"
grep -q "000101-title.txt:.*article without a title" "$out/faulty.log"
grep -q "000102-category.txt:.*unknown category" "$out/faulty.log"
grep -q "sy000001.*link to missing article 000999" "$out/faulty.log"
grep -qx "qmbuild: 3 faults: 2 in the content and 1 in the site; no discs written" \
    "$out/faulty.log"
test -z "$(ls -A "$out/faulty")" || { ls -AR "$out/faulty"; exit 1; }

# Content that reads well but whose discs the reference check refuses: the discs of an earlier
# build stay as they were, and none of the refused build's is left beside them.
mkdir -p "$out/refused/disc1/info_dat" "$out/refused/disc2/info_dat"
echo earlier >"$out/refused/disc1/info_dat/CompressedArticles.idx"
if "$qmbuild" --content "$fixtures/dangling-menus" --out "$out/refused" "${quick[@]}" \
        >"$out/refused.log" 2>&1; then
    cat "$out/refused.log"; echo "discs with references leading nowhere were accepted"; exit 1
fi
cat "$out/refused.log"
grep -q "^qmbuild: menu item .*900001.* leads nowhere" "$out/refused.log"
grep -Eq "^qmbuild: [0-9]+ faults?( in the references|: .* in the references);" \
    "$out/refused.log"
grep -q "no discs written, those already there left as they were$" "$out/refused.log"
test "$(cat "$out/refused/disc1/info_dat/CompressedArticles.idx")" = earlier
test "$(ls -A "$out/refused")" = "$(printf 'disc1\ndisc2')"
test -z "$(ls -A "$out/refused/disc2/info_dat")"
