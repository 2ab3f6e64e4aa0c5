#!/usr/bin/env bash
# Sets up the machine, builds the benchmarks (build folder build-bench/), builds the scale
# corpus's discs when they are missing (timing that build and its peak memory), and runs every
# benchmark in one go: keyword queries beside SQLite FTS5 and Xapian, topic searches,
# dictionary look-ups beside dictd, article open, start-up and resident size, and the resident
# size over a long session. The report goes
# to the screen and to build-bench/bench-results.txt.
#
# usage: [DISPLAY=:N] scripts/run-benchmarks.sh [--rebuild-corpus] [--rounds N]
# With DISPLAY set (an Xvfb, e.g. Xvfb :N -screen 0 1280x1024x24), the resident size is also
# measured on X11.
# Never run by CI or ctest: the figures need a quiet machine, or at least one run per figure.
set -euo pipefail
cd "$(dirname "$0")/.."

rebuild=0
rounds=11
while [ $# -gt 0 ]; do
    case $1 in
        --rebuild-corpus) rebuild=1 ;;
        --rounds) rounds=$2; shift ;;
        *) echo "usage: $0 [--rebuild-corpus] [--rounds N]" >&2; exit 2 ;;
    esac
    shift
done

bash scripts/setup-debian.sh
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target qmbuild keyword_bench topic_bench dictionary_bench \
    article_open_bench startup_bench session_bench thumbnail_grid_bench

export QT_QPA_PLATFORM=offscreen
data=$build/bench-data
corpus=$data/scale
results=$build/bench-results.txt
mkdir -p "$data"
if [ "$rebuild" = 1 ] || [ ! -f "$corpus/disc1/info_dat/CompressedArticles.dat" ]; then
    rm -rf "$corpus"
    /usr/bin/time -f "%e %M" -o "$data/scale-build.time" \
        "$build/tools/builder/qmbuild" --content content --out "$corpus" --scale 40000 |
        tee "$data/scale-build.log"
fi

{
    echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)," \
         "$(nproc) processors"
    if [ -f "$data/scale-build.time" ]; then
        read -r seconds kilobytes < "$data/scale-build.time"
        echo "== scale corpus discs: built in $seconds s, peak resident size" \
             "$((kilobytes / 1024)) MiB (delete $corpus or pass --rebuild-corpus to time it again)"
    fi
    if [ -f "$data/scale-build.log" ]; then
        echo "== the discs hold: $(grep -m1 -E '^[0-9]+ articles, ' "$data/scale-build.log")"
    fi
    echo "== keyword queries: ours, SQLite FTS5 and Xapian in rotation, on the benchmark's Zipf" \
         "corpus and on the scale corpus's discs; then each engine's first query in a fresh" \
         "process, the files cached and evicted"
    "$build/bench/keyword_bench" --articles 40000 --discs "$corpus" --rounds "$rounds"
    echo "== topic searches"
    "$build/bench/topic_bench" --articles 40000 --rounds 200
    echo "== dictionary look-ups beside dictd"
    "$build/bench/dictionary_bench" --rounds "$rounds" 2>&1 | grep -v "^:[A-Z]:"
    echo "== article open to the first laid-out screen"
    "$build/bench/article_open_bench" --discs "$corpus" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>&1 | grep -E "^(BM_|Benchmark|-)"
    echo "== a grid of 60 thumbnails of mixed kinds through the thumbnail factory"
    "$build/bench/thumbnail_grid_bench" --discs "$corpus" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>&1 | grep -E "^(BM_|Benchmark|-)"
    # With a display (an Xvfb of the screen size to measure at), the resident size on X11 too.
    echo "== start-up and resident size${DISPLAY:+ (X11 on display $DISPLAY)}"
    "$build/bench/startup_bench" --discs "$corpus" --rounds "$rounds" --articles 1000 \
        ${DISPLAY:+--x11} 2>/dev/null
    echo "== a long session: 1,000 articles and 2,000 searches, the resident size at each stage"
    "$build/bench/session_bench" --discs "$corpus" ${DISPLAY:+--x11} 2>/dev/null
} 2>&1 | tee "$results"
