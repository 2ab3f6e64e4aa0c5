#!/usr/bin/env bash
# Another X client destroys the reader's window outright (xdotool windowclose, an
# XDestroyWindow, not the window manager's close box), under openbox on a private X server:
# the frame, with a feature open, and then the start menu while it is the only window. Each
# time the process must end within seconds with status 0, its settings saved (the frame's
# placement), and the next start must reach the start menu: no reader runs on without a window,
# holding the place of later starts. The start menu destroyed over the frame leaves the frame. Without Xvfb, xdotool, openbox, xprop or xwininfo it is
# skipped (status 77).
# Usage: destroyed-window.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4

work=$(mktemp -d)
pid=0
. "$(dirname "$0")/session.sh"
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; end_display; rm -rf "$work"' EXIT

start_display_or_skip 1024x768
start_window_manager
make_program_folder "$program" "$qmbuild" "$qmtool" "$content" --core-only

# WHAT: destroys the window $window and expects the reader to end cleanly.
destroy_and_expect_the_end() {
    xdotool windowclose "$window" 2>/dev/null || { echo "$1: the window could not be destroyed"; exit 1; }
    if ! wait_for_end 10; then
        echo "$1: the reader still runs 10 s after its window was destroyed"
        exit 1
    fi
    [ "$status" -eq 0 ] || { echo "$1: the reader ended with status $status"; exit 1; }
}

# The frame, with Search Topics open; no placement saved yet.
for key in max left top right bottom; do
    "$qmtool" settings "$settings" set Screen "$key" "" >/dev/null
done
start_reader_at_the_frame
frame=$(frame_window)
[ -n "$frame" ] || { echo "the frame is not on show"; exit 1; }

# The start menu over the frame, destroyed, goes as a closed one: the frame stays on show.
xdotool windowactivate --sync "$frame" 2>/dev/null
open_start_menu_over_frame "$frame" "the start menu over the frame"
sleep 1 # its fade
window=$(start_menu_window)
[ -n "$window" ] || { echo "the start menu over the frame is not on show"; exit 1; }
xdotool windowclose "$window" 2>/dev/null
wait_for "the start menu over the frame to go" false call MainMenu IsWaiting
sleep 1
[ "$(frame_window)" = "$frame" ] ||
    { echo "the start menu over the frame destroyed: the frame is not on show"; exit 1; }

window=$frame
destroy_and_expect_the_end "the frame destroyed"
[ -n "$("$qmtool" settings "$settings" get Screen max 2>/dev/null)" ] ||
    { echo "the frame destroyed: its placement was not saved"; exit 1; }

# The next start shows the start menu; destroyed while it is the only window, it ends the
# reader as its Exit does.
"$work/program/quillmark" &
pid=$!
wait_for "the start menu after the frame was destroyed" true call MainMenu IsWaiting
window=$(start_menu_window)
[ -n "$window" ] || { echo "the start menu is not on show"; exit 1; }
destroy_and_expect_the_end "the start menu destroyed"

"$work/program/quillmark" &
pid=$!
wait_for "the start menu after the start menu was destroyed" true call MainMenu IsWaiting
kill -TERM "$pid"
wait_for_end 20 || { echo "the last reader did not end on SIGTERM"; exit 1; }
echo "the reader ended cleanly each time its window was destroyed, and started again"
