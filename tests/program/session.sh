# Shared by the program road tests (sourced): a private X display when Xvfb and xdotool are at
# hand, a program folder over freshly built sample discs, and the calls over the automation
# service. The sourcing script sets `work` (a temporary folder) and `pid` (0 until the reader
# runs) and ends them in its EXIT trap, with `xpid`.

xpid=0

# The reader's lock and socket go to a runtime folder of the test's own, taken away with $work.
if [ -n "${work:-}" ]; then
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
fi

# Starts a private X server (Xvfb picks a free display number) of SIZE (WxH, 1024x768 when not
# given) and exports DISPLAY; false without Xvfb or xdotool.
start_display() {
    command -v Xvfb >/dev/null && command -v xdotool >/dev/null || return 1
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb
}

# The start of a test that needs a window manager: a display of SIZE, or the test is skipped
# (status 77) when Xvfb, xdotool, openbox, xprop or xwininfo is missing.
start_display_or_skip() {
    command -v openbox >/dev/null && command -v xprop >/dev/null &&
        command -v xwininfo >/dev/null ||
        { echo "skipped: openbox, xprop or xwininfo is missing"; exit 77; }
    start_display "$1" || { echo "skipped: Xvfb or xdotool is missing"; exit 77; }
}

# Starts openbox on the display and waits until it manages windows; false without openbox or
# xprop. It ends with the display. The sourcing script ends $wmpid.
wmpid=0
start_window_manager() {
    command -v openbox >/dev/null && command -v xprop >/dev/null || return 1
    openbox >/dev/null 2>&1 &
    wmpid=$!
    # Up to 30 s: a machine busy with builds starts it slowly.
    for _ in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start"
    exit 1
}

# PROGRAM QMBUILD QMTOOL CONTENT [QMBUILD OPTIONS...]: builds the discs into $work/discs and
# sets up $work/program as scripts/run-reader.sh sets up the build's program folder; the
# settings file is $settings.
make_program_folder() {
    local program=$1 qmbuild=$2 content=$4
    qmtool=$3
    shift 4
    "$qmbuild" --content "$content" --out "$work/discs" "$@" >/dev/null ||
        { echo "disc build failed"; exit 1; }
    local info=$work/discs/disc1/info_dat
    mkdir "$work/program"
    cp "$program" "$(dirname "$program")"/qm_*.rcc "$(dirname "$program")/splash.bmp" \
        "$(dirname "$program")/libqm_media_player.so" "$work/program/"
    cp "$info/qm03d2.mdb" "$info/TITLELNK.DAT" "$work/program/"
    settings=$work/program/quillmark.ini
    "$qmtool" settings "$settings" set Files DataDir "$info/" >/dev/null
    "$qmtool" settings "$settings" set Files CD2 "$work/discs/disc2/info_dat/" >/dev/null
    "$qmtool" settings "$settings" set Files Splash "$work/program/splash.bmp" >/dev/null
}

call() { # OBJECT METHOD [ARG]: prints the reply's value
    local object=$1 method=$2
    shift 2
    dbus-send --session --print-reply=literal --dest=org.quillmark.Reader "/$object" \
        "org.quillmark.$object.$method" "$@" 2>/dev/null | awk '{print $NF}'
}

wait_for() { # DESCRIPTION EXPECTED COMMAND...: polls for up to 60 s
    local what=$1 expected=$2
    shift 2
    for _ in $(seq 1 600); do
        [ "$("$@")" = "$expected" ] && return 0
        kill -0 "$pid" 2>/dev/null || { echo "the reader ended while waiting for $what"; exit 1; }
        sleep 0.1
    done
    echo "timed out waiting for $what (last answer: '$("$@")')"
    exit 1
}

# Starts the reader from $work/program and leaves its start menu for Search Topics, so that
# the frame is up with the article window.
start_reader_at_the_frame() {
    "$work/program/quillmark" &
    pid=$!
    leave_start_menu_for_search_topics
}

# Waits for the start menu of the reader $pid and leaves it for Search Topics; returns once the
# frame's application object answers.
leave_start_menu_for_search_topics() {
    wait_for "the start menu" true call MainMenu IsWaiting
    wait_for "Search Topics to be taken" 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics
    # The application object is published once the frame exists.
    for _ in $(seq 1 600); do
        [ -n "$(call Application GetCurrentArticle)" ] && break
        sleep 0.1
    done
}

# Prints the X window of the reader's frame (not the start menu, "Main Menu ...", which may
# still be mapped behind it); prints nothing once the reader has ended or after 10 s. A search
# fails with an X error when a window it walks is destroyed meanwhile (a menu or tooltip
# closing), so a failed search is tried again.
frame_window() {
    local w
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "Quillmark" 2>/dev/null); do
            case $(xdotool getwindowname "$w" 2>/dev/null) in
            "Main Menu"* | "") ;;
            *) echo "$w"; return 0 ;;
            esac
        done
        sleep 0.1
    done
}

# Prints the X window of the reader's start menu ("Main Menu ..."); nothing once the reader has
# ended or after 10 s.
start_menu_window() {
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        xdotool search --all --onlyvisible --pid "$pid" --name "^Main Menu" 2>/dev/null | head -1 |
            grep . && return 0
        sleep 0.1
    done
}

# Waits up to SECONDS for the reader to end; then its status is in $status and pid is 0.
wait_for_end() {
    local tenths=$(($1 * 10))
    for _ in $(seq 1 "$tenths"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && return 1
    wait "$pid"
    status=$?
    pid=0
}

# The centre of the toolbar's Home button of the frame window W, "X Y" on the screen. The
# toolbar lies under the menu bar; its right group starts at 35% of the width (at least at the
# group's least left edge, by the screen's class) and spreads its nine buttons over the rest;
# Home is the third.
home_button() { # W
    local x y w cls screen
    read -r x y w <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /^ *Width:/ {w = $NF} END {print x, y, w}')"
    screen=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
    if [ "$screen" -ge 1024 ]; then cls=2; elif [ "$screen" -gt 640 ]; then cls=1; else cls=0; fi
    # The gaps are counted with the buttons' nominal width; the buttons are narrower.
    local minleft=(240 333 422) nominal=(44 44 47) button=(30 36 45) bar=(50 58 76) menubar=24
    local left=$((w * 35 / 100))
    [ "$left" -lt "${minleft[$cls]}" ] && left=${minleft[$cls]}
    local gap=$(((w - left - 9 * ${nominal[$cls]}) / 8))
    [ "$gap" -lt 0 ] && gap=0
    echo "$((x + left + 2 * (${button[$cls]} + gap) + ${button[$cls]} / 2))" \
        "$((y + menubar + ${bar[$cls]} / 2))"
}

# A click as a person makes it: press, a short pause, release.
click_at() { # X Y
    xdotool mousemove "$1" "$2"
    sleep 0.05
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
}

# Opens the start menu over the frame W with a click on Home, as a person does; the frame may
# still be taking its place, so Home is clicked again on its new place. Returns once the menu
# waits for a choice. DESCRIPTION names the moment in a failure.
open_start_menu_over_frame() { # W DESCRIPTION
    local point
    for _ in 1 2 3 4 5; do
        read -r -a point <<<"$(home_button "$1")"
        click_at "${point[0]}" "${point[1]}"
        for _ in $(seq 1 30); do
            [ "$(call MainMenu IsWaiting)" = true ] && break 2
            sleep 0.2
        done
    done
    wait_for "$2" true call MainMenu IsWaiting
}

# Chooses item KEY of the frame W's File menu from the keyboard (Alt+F, then KEY) until DONE
# (a command) holds. A key that reaches the display before the frame has the focus is lost, so
# the keys are sent again, after Escape closes what they opened; false after three tries.
file_menu_keys() { # W KEY DONE...
    local frame=$1 key=$2
    shift 2
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$frame" 2>/dev/null
        sleep 0.3
        xdotool key --clearmodifiers alt+f
        sleep 0.5
        xdotool key --clearmodifiers "$key"
        sleep 0.7
        "$@" && return 0
        xdotool key Escape Escape
    done
    return 1
}

# Ends the private X server and its window manager.
end_display() {
    [ "$wmpid" -gt 0 ] && kill "$wmpid" 2>/dev/null
    [ "$xpid" -gt 0 ] && kill "$xpid" 2>/dev/null
    wait "$wmpid" "$xpid" 2>/dev/null
    wmpid=0 xpid=0
}
