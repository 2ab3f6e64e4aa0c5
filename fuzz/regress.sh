#!/usr/bin/env bash
# One pass of a fuzz target over its committed corpus and its regression inputs: every input
# runs once, and any crash, sanitizer report, leak or hang fails the test. No search is made.
#
# A hang is judged by the CPU the pass uses, not by the clock: on a busy machine an input can
# wait many seconds for a core without doing any more work. The pass may use
# QM_FUZZ_CPU_LIMIT seconds of CPU (default 600, ten times what the largest corpus needs); an
# input that loops past it ends the pass, and the last "Running:" line names it. An input that
# blocks without using the CPU is stopped by libFuzzer after QM_FUZZ_CLOCK_LIMIT seconds
# (default 1200) of the clock.
# Usage: fuzz/regress.sh TARGET-BINARY DIR...
set -euo pipefail
target=$1
shift
cpu_limit=${QM_FUZZ_CPU_LIMIT:-600}
clock_limit=${QM_FUZZ_CLOCK_LIMIT:-1200}
inputs=()
for dir in "$@"; do
    [ -d "$dir" ] || continue
    while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$dir" -type f ! -name '*.md' -print0 | sort -z)
done
if [ ${#inputs[@]} -eq 0 ]; then
    echo "no inputs for $(basename "$target")"
    exit 0
fi
# Passing the files (not the folders) makes libFuzzer run each one once and stop.
# Pictures declaring huge sizes, which the search skips, are decoded here.
export QM_FUZZ_UNCAPPED=1
status=0
(
    ulimit -S -t "$cpu_limit" # SIGXCPU, which ends the target (the hard limit would kill it)
    exec "$target" -timeout="$clock_limit" -rss_limit_mb=2048 "${inputs[@]}"
) || status=$?
if [ "$status" -eq $((128 + $(kill -l XCPU))) ]; then
    echo "$(basename "$target"): the inputs used more than $cpu_limit s of CPU; the last" \
        "\"Running:\" line above names the input that did not end"
fi
exit "$status"
