#!/usr/bin/env bash
# Another X client destroys the reader's window outright (xdotool windowclose, an
# XDestroyWindow, not the window manager's close box), under openbox on a private X server:
# the frame, with a feature open, and then the start menu while it is the only window. Each
# time the process must end within seconds with status 0, its settings saved (the frame's
# placement), and the next start must reach the start menu: no reader runs on without a window,
# holding the place of later starts. The start menu destroyed over the frame leaves the frame;
# the frame destroyed under a dialog ends the reader once the dialog is closed. Without Xvfb, xdotool, openbox, xprop or xwininfo it is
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

# The frame destroyed under a dialog (Save As): the dialog, whose code uses the windows, stays
# on show; once it is closed the reader ends.
"$work/program/quillmark" &
pid=$!
leave_start_menu_for_search_topics
call Application GotoArticle string:102 >/dev/null
wait_for "article 102" 000102 call Application GetCurrentArticle
frame=$(frame_window)
save_as_shown() {
    dialog=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Save As$' 2>/dev/null | head -1)
    [ -n "$dialog" ]
}
file_menu_keys "$frame" a save_as_shown || { echo "File > Save As did not open"; exit 1; }
window=$frame
xdotool windowclose "$window" 2>/dev/null
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "the frame destroyed under Save As: the reader ended at once"; exit 1; }
save_as_shown || { echo "the frame destroyed under Save As: the dialog is not on show"; exit 1; }
python3 "$(dirname "$0")/close-window.py" "$dialog" || { echo "the close could not be sent"; exit 1; }
wait_for_end 10 || { echo "the frame destroyed under Save As: the reader runs on after it"; exit 1; }
[ "$status" -eq 0 ] || { echo "the frame destroyed under Save As: the reader ended with status $status"; exit 1; }
echo "the reader ended cleanly each time its window was destroyed, and started again"
