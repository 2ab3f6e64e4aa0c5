#!/usr/bin/env bash
# The frame under a real window manager (openbox on a private X server): after every road a
# person takes to its normal state (the first start, which is maximised, then Restore; maximise
# and Restore; minimise and back; a placement saved on a larger screen; one saved partly off the
# screen), the whole window, title bar and borders included, lies on the screen, at 836 x 480
# and at 1280 x 1024; and the rectangle saved at the end is the window's outer one. Without
# Xvfb, xdotool, openbox, xprop or xwininfo it is skipped (status 77).
# Usage: frame-placement.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4

work=$(mktemp -d)
pid=0
. "$(dirname "$0")/session.sh"
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; end_display; rm -rf "$work"' EXIT

start_display_or_skip 836x480
start_window_manager

make_program_folder "$program" "$qmbuild" "$qmtool" "$content" --core-only

# The frame's outer rectangle, "X Y W H": its client area widened by the window manager's frame.
outer() {
    local x y w h l r t b
    read -r x y w h <<<"$(xwininfo -id "$window" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')"
    read -r l r t b <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *//; s/,//gp')"
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# Waits until the frame has kept still for half a second; its outer rectangle is then in $rect.
settled() {
    local last=""
    for _ in $(seq 1 50); do
        sleep 0.5
        rect=$(outer)
        [ "$rect" = "$last" ] && return 0
        last=$rect
    done
}

maximised() {
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

# ROAD [EXPECTED "X Y W H"]: the whole frame lies on the screen (and at EXPECTED when given).
check() {
    local road=$1 expected=${2:-} x y w h
    settled
    read -r x y w h <<<"$rect"
    if maximised; then
        echo "$size, $road: the frame is still maximised"
        failed=1
    elif [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_w" ] ||
        [ $((y + h)) -gt "$screen_h" ]; then
        echo "$size, $road: the frame ($w x $h at $x,$y with its title bar) passes the screen"
        failed=1
    elif [ -n "$expected" ] && [ "$rect" != "$expected" ]; then
        echo "$size, $road: the frame is at '$rect', not at '$expected'"
        failed=1
    else
        echo "$size, $road: whole on the screen at $rect"
    fi
}

# Double-clicks the title bar at X Y, as a person maximises or restores with it.
title_double_click() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool click --repeat 2 --delay 120 1
}

# EDGES ("L T R B" or "") MAX: starts the reader with that saved placement, up to its frame.
start_with() {
    local keys=(left top right bottom) values i
    read -r -a values <<<"$1"
    for i in 0 1 2 3; do
        "$qmtool" settings "$settings" set Screen "${keys[$i]}" "${values[$i]:-}" >/dev/null
    done
    "$qmtool" settings "$settings" set Screen max "$2" >/dev/null
    start_reader_at_the_frame
    window=$(frame_window)
    [ -n "$window" ] || { echo "$size: the frame did not appear"; exit 1; }
}

# Closes the frame as the window manager's close box does; the saved rectangle must be $rect.
close_and_check_saved() {
    local saved
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
    wait_for_end 20 || { echo "$size: the reader still runs after its window was closed"; exit 1; }
    saved=$(for key in left top right bottom; do "$qmtool" settings "$settings" get Screen "$key"; done |
        tr '\n' ' ')
    read -r l t r b <<<"$saved"
    if [ "$l $t $((r - l)) $((b - t))" != "$rect" ]; then
        echo "$size: the saved placement '$saved' is not the window's outer rectangle '$rect'"
        failed=1
    fi
}

failed=0
size=836x480 screen_w=836 screen_h=480

# The first start opens maximised; Restore gives the centred default.
start_with "" 1
settled
maximised || { echo "$size: the first start is not maximised"; failed=1; }
title_double_click $((screen_w / 2)) 8
check "first start, restored" "20 2 796 476"
read -r x y w h <<<"$rect"
title_double_click $((x + w / 2)) $((y + 8))
settled
maximised || { echo "$size: a double-click on the title bar did not maximise"; failed=1; }
title_double_click $((screen_w / 2)) 8
check "maximised, restored" "20 2 796 476"
xdotool windowminimize "$window"
sleep 1
xdotool windowactivate "$window" 2>/dev/null
check "minimised, brought back" "20 2 796 476"
close_and_check_saved

start_with "100 100 1200 1000" 0
check "saved on a larger screen"
close_and_check_saved

start_with "-300 -200 600 400" 0
check "saved partly off the screen"
close_and_check_saved

end_display
start_display 1280x1024
start_window_manager
size=1280x1024 screen_w=1280 screen_h=1024
start_with "" 1
title_double_click $((screen_w / 2)) 8
check "first start, restored"
close_and_check_saved

[ "$failed" -eq 0 ] || exit 1
echo "the frame lies whole on the screen after every road"
