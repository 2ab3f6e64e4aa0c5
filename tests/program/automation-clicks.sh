#!/usr/bin/env bash
# Calls from another program over the automation service, made while each window the reader
# shows is up (the start menu at start-up, the start menu opened over the frame with Home, the
# frame, a modal dialog over the frame), leave no window hidden yet taking clicks: after each
# call the window on top is the one the call shows (the frame for an item opened, a message over
# the frame for a missing item, else the window that was on top), a start menu still up is on
# top and waits for a choice, and real clicks where the start menu's buttons lay reach the
# window shown (the reader goes on and no start menu takes them). At 836 x 480 and 1280 x 1024
# under openbox. Without Xvfb, xdotool, openbox, xprop or xwininfo it is skipped (status 77).
# Usage: automation-clicks.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4

work=$(mktemp -d)
pid=0
. "$(dirname "$0")/session.sh"
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; end_display; rm -rf "$work"' EXIT

start_display_or_skip 836x480
make_program_folder "$program" "$qmbuild" "$qmtool" "$content" --core-only

menu_title='^Main Menu '

# The reader's mapped windows from the bottom of the stack to the top, one id a line.
stacked() {
    local ours w
    ours=" $(xdotool search --all --onlyvisible --pid "$pid" --name '.*' 2>/dev/null |
        while read -r w; do printf '0x%x ' "$w"; done)"
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g' | tr ' ' '\n' |
        while read -r w; do
            [ -n "$w" ] && case $ours in *" $(printf '0x%x' "$w") "*) printf '0x%x\n' "$w" ;; esac
        done
}
top_window() { stacked | tail -1; }
name_of() { xprop -id "$1" WM_NAME 2>/dev/null | sed 's/^[^"]*"//; s/"$//'; }
menu_window() { # the start menu's window in hex, or nothing
    local w
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$menu_title" 2>/dev/null | head -1)
    [ -n "$w" ] && printf '0x%x\n' "$w"
}

# The centre of start-menu button ROW on the screen, "X Y", from the menu's place and size.
# The boxes of rows 0 (Browse Quillmark), 6 (Time Frame), 7 (What's Online) and 12 (Exit) at
# each screen class; the picture is 640, 800 or 1024 wide.
menu_spot() { # MENU ROW
    local x y w cls
    read -r x y w <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /^ *Width:/ {w = $NF} END {print x, y, w}')"
    local widths=(640 800 1024)
    cls=$screen_class
    declare -A box=(
        [0,0]="254 118 398 159" [0,1]="320 147 495 199" [0,2]="410 189 639 254"
        [6,0]="99 158 241 200" [6,1]="117 198 300 249" [6,2]="151 253 383 318"
        [7,0]="83 199 241 240" [7,1]="103 248 300 300" [7,2]="126 317 383 383"
        [12,0]="534 388 618 430" [12,1]="671 486 774 539" [12,2]="848 619 994 693")
    local l t r b
    read -r l t r b <<<"${box[$2,$cls]}"
    echo "$((x + (l + r) / 2 * w / ${widths[$cls]}))" "$((y + (t + b) / 2 * w / ${widths[$cls]}))"
}

failed=0
fail() { echo "$size, $1: $2"; failed=1; }

# Brings up WINDOW (menu, frame, dialog) over the reader's frame.
bring_up() {
    local frame
    frame=$(frame_window)
    xdotool windowactivate --sync "$frame" 2>/dev/null
    case $1 in
    menu)
        open_start_menu_over_frame "$frame" "the start menu over the frame ($size)"
        sleep 1 # its fade
        ;;
    dialog)
        file_menu_keys "$frame" o options_shown ||
            { echo "$size: File > Options did not open"; exit 1; }
        ;;
    esac
}

options_shown() {
    [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Options$' 2>/dev/null)" ]
}

# Whether window W is one the frame opens over itself (a dialog, a message): it names the
# window it belongs to.
over_the_frame() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }

# Puts the reader back at its frame, on top, with nothing over it.
put_back() {
    local w
    if [ "$(call MainMenu IsWaiting)" = true ]; then
        wait_for "the start menu to go" 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics
    fi
    for _ in $(seq 1 25); do [ -z "$(menu_window)" ] && break; sleep 0.2; done
    # A modal window over the frame (File > Options, a message a call showed) would take the
    # next Home click: Escape closes each, the top one first.
    for _ in 1 2 3 4 5; do
        w=$(top_window)
        [ -n "$w" ] && over_the_frame "$w" || break
        xdotool windowactivate --sync "$w" key Escape 2>/dev/null
        sleep 0.5
    done
    w=$(top_window)
    [ -n "$w" ] && over_the_frame "$w" && { echo "$size: '$(name_of "$w")' stays over the frame"; exit 1; }
    sleep 0.5
}

# CASE WINDOW OPENS OBJECT METHOD [ARG]: with WINDOW up, the call; OPENS is 1 when the call
# opens an item in the frame, 2 when it shows a message over the frame, else 0.
check() {
    local case=$1 window=$2 opens=$3 expected before menu after spot top
    shift 3
    bring_up "$window"
    before=$(top_window)
    menu=$(menu_window)
    local spots=()
    if [ -n "$menu" ]; then
        for row in 0 6 7 12; do spots+=("$(menu_spot "$menu" "$row")"); done
    fi
    call "$@" >/dev/null
    # What the call opens shows in the frame, or in a window the frame opens over itself (a
    # message, a tool window): not under a start menu. Other calls leave the top window.
    expected=$before
    if [ "$opens" = 1 ] && [ "$window" = menu ]; then expected=not-the-menu; fi
    [ "$opens" = 2 ] && expected=a-message
    on_top() {
        case $expected in
        not-the-menu) [ "$top" != "$menu" ] ;;
        a-message) [ -n "$top" ] && [ "$top" != "$menu" ] && over_the_frame "$top" ;;
        *) [ "$top" = "$expected" ] ;;
        esac
    }
    # Up to 10 s for the windows to settle as they should (a slow build takes its time).
    for _ in $(seq 1 50); do
        top=$(top_window)
        after=$(menu_window)
        on_top && { [ -z "$after" ] || [ "$after" = "$top" ]; } && break
        sleep 0.2
    done
    sleep 0.5
    top=$(top_window)
    on_top || fail "$case" "'$(name_of "$top")' ($top) is on top, not $expected"
    after=$(menu_window)
    if [ -n "$after" ]; then
        [ "$after" = "$top" ] || fail "$case" "the start menu is mapped under '$(name_of "$top")'"
        [ "$(call MainMenu IsWaiting)" = true ] || fail "$case" "the start menu is mapped but waits for nothing"
    elif [ -n "$menu" ] && [ "$window" != dialog ]; then
        # Where the start menu's buttons lay, the window shown takes the clicks.
        for spot in "${spots[@]}"; do
            click_at $spot
            sleep 0.7
            kill -0 "$pid" 2>/dev/null || { fail "$case" "a click at $spot ended the reader"; exit 1; }
            [ -z "$(menu_window)" ] && [ "$(call MainMenu IsWaiting)" != true ] ||
                fail "$case" "a click at $spot reached a start menu"
        done
    fi
    put_back
}

run_cases() {
    start_window_manager
    size=$1
    echo "$size: the calls"
    local width=${1%x*}
    if [ "$width" -ge 1024 ]; then screen_class=2; elif [ "$width" -gt 640 ]; then screen_class=1; else screen_class=0; fi
    "$work/program/quillmark" &
    pid=$!
    wait_for "the start menu" true call MainMenu IsWaiting
    sleep 1
    # At start-up the frame and its application object do not exist yet: the calls change
    # nothing and the start menu stays on top.
    local menu
    menu=$(menu_window)
    for args in "Application GotoArticle string:102" "Application DoKeywordSearch string:mars" \
                "Application GetCurrentArticle" "MainMenu IsWaiting"; do
        call $args >/dev/null
        sleep 0.5
        [ "$(top_window)" = "$menu" ] && [ "$(call MainMenu IsWaiting)" = true ] ||
            fail "start menu at start-up, $args" "the start menu is no longer on top and waiting"
    done
    leave_start_menu_for_search_topics
    sleep 2
    local window
    for window in menu frame dialog; do
        check "$window, GotoArticle an article" "$window" 1 Application GotoArticle string:102
        check "$window, GotoArticle a map" "$window" 1 Application GotoArticle string:3000003
        check "$window, GotoArticle a picture" "$window" 1 Application GotoArticle string:1001051
        # No picture has this number: the frame shows a message over itself.
        check "$window, GotoArticle a missing picture" "$window" 2 Application GotoArticle string:2001051
        check "$window, GotoArticle nothing" "$window" 0 Application GotoArticle string:Mars
        check "$window, DoKeywordSearch" "$window" 0 Application DoKeywordSearch string:mars
        check "$window, GetCurrentArticle" "$window" 0 Application GetCurrentArticle
        check "$window, IsWaiting" "$window" 0 MainMenu IsWaiting
    done
    kill -TERM "$pid"
    wait_for_end 20 || { echo "$size: the reader did not end"; exit 1; }
    end_display
}

run_cases 836x480
start_display 1280x1024
run_cases 1280x1024

[ "$failed" -eq 0 ] || exit 1
echo "no call left a window hidden yet taking clicks"
