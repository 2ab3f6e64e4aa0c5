#!/usr/bin/env bash
# Starts the reader on the offscreen platform, waits until it is up (it has installed its
# SIGTERM handler, which it does once its event loop is about to run), asks it to quit as a
# desktop session would, and expects a clean exit.
set -u
program=$1
export QT_QPA_PLATFORM=offscreen
# The reader's lock and socket go to a runtime folder of the test's own, taken away at the end.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
"$program" &
pid=$!

for _ in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "the reader ended by itself with status $?"
        exit 1
    fi
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    if [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )); then
        break
    fi
    sleep 0.05
done

kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the reader exited with status $status"
    exit 1
fi
echo "the reader started and quit cleanly"
