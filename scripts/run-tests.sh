#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds the project and runs every test.
# QM_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and
# then runs every fuzz target once over its committed corpus (build-fuzz/, clang; set
# QM_FUZZ_REGRESS=0 to leave that out).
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
log="$build_dir/ctest-output.log"
if ! ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" 2>&1 | tee "$log"; then
    # LeakSanitizer's own tracer can crash while it stops a thread that is ending with the
    # process (an audio or FFmpeg thread of Qt Multimedia). That is the checker failing, not
    # the test, so in that case the failed tests run once more and must pass then.
    if [ "${QM_SANITIZE:-0}" = 1 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
        echo "== LeakSanitizer's tracer crashed; running the failed tests once more"
        ctest --test-dir "$build_dir" --rerun-failed --output-on-failure
    else
        exit 1
    fi
fi

if [ "${QM_SANITIZE:-0}" = 1 ] && [ "${QM_FUZZ_REGRESS:-1}" = 1 ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
        -DQM_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build build-fuzz --target qm_fuzz_targets
    ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$(nproc)"
fi
