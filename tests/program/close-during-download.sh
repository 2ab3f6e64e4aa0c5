#!/usr/bin/env bash
# Closes the reader's frame, as the window manager's close does, while it waits on an online
# site that takes every request and never answers: the wait is stopped and the process ends
# at once with status 0. Runs the real program on freshly built sample discs on a private X
# server and session bus; without Xvfb, xdotool or python3 it is skipped (status 77).
# Usage: close-during-download.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4
here=$(dirname "$0")

work=$(mktemp -d)
pid=0 spid=0
. "$here/session.sh"
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; [ "$spid" -gt 0 ] && kill "$spid" 2>/dev/null; [ "$xpid" -gt 0 ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT

command -v python3 >/dev/null || { echo "skipped: python3 is missing"; exit 77; }
start_display || { echo "skipped: Xvfb or xdotool is missing"; exit 77; }

# The stalling site: every connection is taken, logged and held without a word.
python3 - "$work/site.port" "$work/site.log" <<'PY' &
import os, socket, sys
server = socket.socket()
server.bind(('127.0.0.1', 0))
server.listen(8)
with open(sys.argv[1] + '.new', 'w') as f:
    f.write(str(server.getsockname()[1]))
os.rename(sys.argv[1] + '.new', sys.argv[1])
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    with open(sys.argv[2], 'a') as log:
        log.write('taken\n')
PY
spid=$!
for _ in $(seq 1 100); do [ -s "$work/site.port" ] && break; sleep 0.1; done
[ -s "$work/site.port" ] || { echo "the stalling site did not start"; exit 1; }

make_program_folder "$program" "$qmbuild" "$qmtool" "$content" --core-only
"$qmtool" settings "$settings" set Online Site "http://127.0.0.1:$(cat "$work/site.port")/" >/dev/null
mkdir "$work/download"
"$qmtool" settings "$settings" set Online Download "$work/download/" >/dev/null
start_reader_at_the_frame

# A special report, which is fetched from the online site: the reader asks the site and waits.
call Application GotoArticle string:sr950 >/dev/null
for _ in $(seq 1 300); do [ -s "$work/site.log" ] && break; sleep 0.1; done
[ -s "$work/site.log" ] || { echo "the reader never asked the site"; exit 1; }

window=$(frame_window)
[ -n "$window" ] || { echo "the frame is not on show"; exit 1; }
python3 "$here/close-window.py" "$window" || { echo "the close could not be sent"; exit 1; }
if ! wait_for_end 5; then
    echo "the reader still runs after its frame was closed during the download"
    exit 1
fi
[ "$status" -eq 0 ] || { echo "the reader exited with status $status"; exit 1; }
echo "the reader ended cleanly when its frame was closed during a stalled download"
