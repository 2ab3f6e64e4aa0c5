#!/usr/bin/env bash
# Runs the fuzz targets for a given time each and keeps what they find.
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [--merge] [TARGET...]
#
# Builds the fuzzing build (clang, build-fuzz/), makes seed corpora from the sample discs
# (discs/, built by scripts/run-reader.sh; or QM_FUZZ_DISCS) and the test fixtures, then runs
# each target (all of them when none is named) for SECONDS (default 600), N at a time (default
# 1) under nice -n 19. Each target grows its working corpus in build-fuzz/fuzz-work/TARGET; crashes,
# hangs, leaks and running out of memory land in build-fuzz/fuzz-findings/TARGET/ and are
# reported at the end. Each run appends a line to build-fuzz/fuzz-runs.tsv: time, target,
# seconds it ran, executions, findings.
# --merge then folds the working corpus into the committed one (fuzz/corpus/TARGET), keeping
# only inputs that add coverage.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=1
merge=0
targets=()
while [ $# -gt 0 ]; do
    case $1 in
    --time) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --merge) merge=1; shift ;;
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \?//'; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done

bash scripts/setup-debian.sh
build=build-fuzz
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
        -DQM_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" -j3 --target qm_fuzz_targets

if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz/seeds.txt")
fi

discs=${QM_FUZZ_DISCS:-discs}
seeds=$build/fuzz-seeds
rm -rf "$seeds"
if [ -d "$discs/disc1" ]; then
    python3 fuzz/make-seeds.py "$build/fuzz/seeds.txt" "$discs" . "$seeds" >/dev/null
else
    echo "No sample discs in $discs: seeds from the fixtures and the committed corpus only."
    python3 fuzz/make-seeds.py "$build/fuzz/seeds.txt" /nonexistent . "$seeds" >/dev/null
fi

# The search records no allocation stacks and keeps freed memory rather than handing it back to
# the kernel: every check is still made, and the slow targets run up to twice as fast. A finding
# reproduced with the default options shows where its memory was allocated.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0:allocator_release_to_os_interval_ms=-1}

run_one() {
    local t=$1
    local work=$build/fuzz-work/$t findings=$build/fuzz-findings/$t log=$build/fuzz-logs/$t.log
    mkdir -p "$work" "$findings" "$(dirname "$log")" "$seeds/$t" "fuzz/corpus/$t"
    local started=$SECONDS
    nice -n 19 "$build/fuzz/fuzz_$t" "$work" "$seeds/$t" "fuzz/corpus/$t" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || true
    local took=$((SECONDS - started))
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$t" "$took" "${execs:-0}" \
        "$(find "$findings" -type f ! -name "slow-unit-*" | wc -l)" >>"$build/fuzz-runs.tsv"
    echo "$t: ${execs:-0} executions in ${took} s, $(find "$findings" -type f ! -name "slow-unit-*" | wc -l) findings"
}

running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

if [ "$merge" = 1 ]; then
    for t in "${targets[@]}"; do
        nice -n 19 "$build/fuzz/fuzz_$t" -merge=1 "fuzz/corpus/$t" "$build/fuzz-work/$t" \
            "$seeds/$t" >/dev/null 2>&1
    done
fi

found=$(find "$build/fuzz-findings" -type f ! -name "slow-unit-*" 2>/dev/null | wc -l)
if [ "$found" -gt 0 ]; then
    echo "Findings (reproduce with $build/fuzz/fuzz_TARGET FILE; fix, then keep the input in"
    echo "fuzz/regressions/TARGET/ with a test):"
    find "$build/fuzz-findings" -type f ! -name "slow-unit-*"
    exit 1
fi
