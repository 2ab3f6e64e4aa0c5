#!/usr/bin/env bash
# One pass of a fuzz target over its committed corpus and its regression inputs: every input
# runs once, and any crash, sanitizer report, leak or hang fails the test. No search is made.
# Usage: fuzz/regress.sh TARGET-BINARY DIR...
set -euo pipefail
target=$1
shift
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
exec "$target" -timeout=25 -rss_limit_mb=2048 "${inputs[@]}"
