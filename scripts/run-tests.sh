#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds the project and runs every test.
# QM_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

build_dir=build
extra=()
if [ "${QM_SANITIZE:-0}" = 1 ]; then
    build_dir=build-asan
    extra=(-DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake -S . -B "$build_dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
