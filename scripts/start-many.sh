#!/usr/bin/env bash
# Starts the reader many times in a row, as a person does on a desktop, and counts the starts
# that never reached the start menu (or, with --article, the article) and the ends that were
# not clean (a status other than 0, a signal, or no end within a minute).
#
# usage: scripts/start-many.sh [--count N] [--discs DIR] [--article N] [--at-once]
#                              [--pairs | --during-end] [--fatal-warnings] [--build DIR]
#                              [--keep DIR]
#   --discs DIR      the discs' folder (disc1/, disc2/; default discs/, as run-reader.sh builds)
#   --article N      start with "--article N": each start leaves the start menu and must show
#                    article N in the article window
#   --at-once        start the next reader as soon as the last one's windows are gone, as a
#                    person does who starts it again at once, not once the process has ended
#   --pairs          each round starts two readers at the same moment: one must show its start
#                    menu and the other end with status 0, handed over to it; counts the rounds
#                    that gave two readers and those that gave none
#   --during-end     each round ends a reader by one of the ways a person ends it (Exit on the
#                    start menu over the frame, File > Exit, the close box, the message of a full
#                    disk at exit) and starts the reader again while it ends: the first must end
#                    with status 0 and the new start show its start menu, and never while the
#                    first still runs; counts the starts lost and the rounds with two readers
#   --fatal-warnings runs the reader with QT_FATAL_WARNINGS=1 (a Qt warning dumps core)
#   --keep DIR       where the logs and core files of the failed starts go (default: a new
#                    folder under /tmp, named at the end)
# It needs an X display with a window manager and a session bus, e.g.
#   ../shared/tools/xsession.sh -- scripts/start-many.sh --count 200
# Each start ends in turn by one of the ways a person ends the reader: the start menu closed by
# the window manager, SIGTERM at the start menu, the frame closed by the window manager, SIGTERM
# at the frame (with --article only the last two). The reader runs from a private program
# folder over the discs, so the build's own settings are left alone. Never run by CI.
set -u
cd "$(dirname "$0")/.."
root=$PWD

count=200 discs=$root/discs article=0 at_once=0 mode=serial build=$root/build keep=""
while [ $# -gt 0 ]; do
    case $1 in
    --count) count=$2; shift ;;
    --discs) discs=$(realpath "$2"); shift ;;
    --article) article=$2; shift ;;
    --at-once) at_once=1 ;;
    --pairs) mode=pairs ;;
    --during-end) mode=during-end ;;
    --fatal-warnings) export QT_FATAL_WARNINGS=1 ;;
    --build) build=$(realpath "$2"); shift ;;
    --keep) keep=$2; shift ;;
    *) sed -n '2,/^set -u/p' "$0" | sed '$d' >&2; exit 2 ;;
    esac
    shift
done
[ -n "${DISPLAY:-}" ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] ||
    { echo "start-many.sh: run it on a display with a session bus (xsession.sh)" >&2; exit 2; }
for tool in xdotool xprop dbus-send python3; do
    command -v $tool >/dev/null || { echo "start-many.sh: $tool is missing" >&2; exit 2; }
done
info=$discs/disc1/info_dat
[ -f "$info/qm03d2.mdb" ] || { echo "start-many.sh: no discs in $discs" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb

work=$(mktemp -d /tmp/start-many.XXXXXX)
# The program tests' helpers: the Home button's place, a click as a person makes it.
. tests/program/session.sh
keep=${keep:-$work/failed}
mkdir -p "$keep" "$work/run"
# A desktop session names the user's runtime folder; Qt warns without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
pid=0 last=0 sound=0
trap '[ "$pid" -gt 0 ] && kill -KILL "$pid" 2>/dev/null; [ "$last" -gt 0 ] && kill -KILL "$last" 2>/dev/null
      [ "$sound" -gt 0 ] && kill "$sound" 2>/dev/null; rm -rf "$work/program" "$work/run"' EXIT
# A desktop has a sound server: without one the media library warns, which --fatal-warnings
# would take for a fault. A private one with a silent output stands in when none runs.
if command -v pulseaudio >/dev/null && [ ! -S "$XDG_RUNTIME_DIR/pulse/native" ]; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-null-sink \
        --load=module-native-protocol-unix >"$work/sound.log" 2>&1 &
    sound=$!
    for _ in $(seq 1 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
fi

# The program folder, set up as run-reader.sh sets up the build's.
program=$work/program
mkdir "$program"
shell=$build/src/shell
cp "$shell/quillmark" "$shell"/qm_*.rcc "$shell/splash.bmp" "$program/"
cp "$info/qm03d2.mdb" "$info/TITLELNK.DAT" "$info/Jlshow.dat" "$info/Jlshow.ndx" \
    "$info"/Jlookcd[12].dat "$info"/Jlookcd[12].ndx "$program/"
qmtool=$build/tools/qmtool/qmtool
settings=$program/quillmark.ini
"$qmtool" settings "$settings" set Files DataDir "$info/" >/dev/null
"$qmtool" settings "$settings" set Files CD2 "$discs/disc2/info_dat/" >/dev/null
"$qmtool" settings "$settings" set Files Splash "$program/splash.bmp" >/dev/null

call() { # OBJECT METHOD [ARG]: the reply's value
    local object=$1 method=$2
    shift 2
    dbus-send --session --print-reply=literal --reply-timeout=5000 --dest=org.quillmark.Reader \
        "/$object" "org.quillmark.$object.$method" "$@" 2>/dev/null | awk '{print $NF}'
}

# The visible top-level window of the reader named NAME-PATTERN (the start menu is "Main Menu
# ...", the frame the program's title); a walk that meets a window being destroyed fails, so it
# is tried again.
window() {
    local pattern=$1 w
    for _ in 1 2 3; do
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null); do
            echo "$w"
            return 0
        done
        sleep 0.05
    done
    return 1
}

menu_title='^Main Menu Quillmark 2003 \(Select\)$'
frame_title='^Quillmark 2003 \(Select\)$'

# Asks the window named NAME-PATTERN to close through the window manager, as its close button
# does (without wmctrl, by the same request sent to the window); a window that went between
# the search and the request is looked for again.
close_window() {
    local target
    # The start menu, while it goes away behind the frame, may still be mapped under the
    # program's title: the window to close is the one left.
    for _ in $(seq 1 100); do
        [ "$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l)" = 1 ] &&
            break
        sleep 0.05
    done
    for _ in 1 2 3; do
        target=$(window "$1") || continue
        # A person's close button exists once the window manager has framed the window; a
        # request to a window it does not yet manage is dropped.
        for _ in $(seq 1 100); do
            xprop -id "$target" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
            sleep 0.05
        done
        if command -v wmctrl >/dev/null; then
            wmctrl -i -c "$target" 2>/dev/null && return 0
        else
            python3 tests/program/close-window.py "$target" 2>/dev/null && return 0
        fi
    done
    echo "start-many.sh: could not ask the window $1 to close" >&2
}

# Polls COMMAND for up to SECONDS until it prints EXPECTED (or, EXPECTED empty, anything);
# false when the reader ended meanwhile or time ran out.
await() {
    local seconds=$1 expected=$2 answer
    shift 2
    for _ in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 1
        answer=$("$@")
        if [ -n "$expected" ] && [ "$answer" = "$expected" ]; then return 0; fi
        if [ -z "$expected" ] && [ -n "$answer" ]; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Waits up to a minute for process PID to end; sets `status` to its status, or to "hung" (it
# is then made to dump core). Not run in a subshell, which could not wait for it.
collect() {
    local target=$1
    for _ in $(seq 1 600); do
        kill -0 "$target" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$target" 2>/dev/null; then
        kill -ABRT "$target"
        wait "$target" 2>/dev/null
        status=hung
        return
    fi
    wait "$target"
    status=$?
}

starts=0 reached=0 early=0 unclean=0 hung=0
declare -A roads=()
failed() { # START WHAT: keeps the start's log and core
    echo "start $1: $2" | tee -a "$keep/summary.txt"
    cp "$work/run/stderr.$1" "$keep/" 2>/dev/null
    [ -f "$work/run/core" ] && mv "$work/run/core" "$keep/core.$1"
}
# Counts the end of start N just collected (in `status`), which came after WHAT.
count_end() { # N WHAT
    if [ "$status" = hung ]; then
        hung=$((hung + 1)); failed "$1" "did not end within a minute after $2"
    elif [ "$status" != 0 ]; then
        unclean=$((unclean + 1)); failed "$1" "ended with status $status after $2"
    fi
}
# The last reader's end, once it has come (with --at-once while the next one starts).
settle() { # START
    [ "$last" -gt 0 ] || return 0
    collect "$last"
    last=0
    count_end "$1" "its close"
}
# The reader of start N did not show WHAT: it ended early, or it hangs (it is made to dump
# core).
fell_short() { # N WHAT
    if kill -0 "$pid" 2>/dev/null; then
        hung=$((hung + 1)); failed "$1" "still no $2 after two minutes"
        kill -ABRT "$pid"; wait "$pid" 2>/dev/null
    else
        wait "$pid"
        status=$?
        early=$((early + 1)); failed "$1" "ended with status $status before $2 showed"
    fi
    pid=0
}

ulimit -c unlimited
# ---- Starts in pairs, and starts while a reader ends ----------------------------------------

# Starts the reader of start N in the background, LIMITED (1) on a full disk: no file it
# writes may grow (the settings' save at the end fails and says so).
launch() { # N [LIMITED]
    if [ "${2:-0}" = 1 ]; then
        (cd "$work/run" && trap '' XFSZ && ulimit -f 0 &&
            exec "$program/quillmark" 2>"$work/run/stderr.$1") &
    else
        (cd "$work/run" && exec "$program/quillmark" 2>"$work/run/stderr.$1") &
    fi
    launched=$!
}

alive() { kill -0 "$1" 2>/dev/null; }
# True when process PID shows a window named PATTERN (xdotool's --all: the process and the
# name, not either).
shows() { # PID PATTERN
    [ -n "$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)" ]
}

# Ends the reader PID at its start menu, as the window manager's close does, and collects it;
# a reader that does not end is counted as hung.
end_at_menu() { # N PID
    pid=$2
    close_window "$menu_title"
    collect "$2"
    pid=0
    count_end "$1" "its close"
}

# Takes the reader PID from its start menu to the frame (Search Topics); false when it fell
# short.
to_frame() { # PID
    pid=$1
    await 120 true call MainMenu IsWaiting && await 10 "" window "$menu_title" &&
        await 20 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics &&
        await 60 "" call Application GetCurrentArticle && await 10 "" window "$frame_title"
}

# Begins to end the reader PID at its frame by way WAY (0 Exit on the start menu over the
# frame, 1 File > Exit, 2 the close box, 3 the close box on a full disk).
begin_end() { # WAY PID
    local w point
    pid=$2
    # The start menu, while it goes away behind the frame, may still be mapped under the
    # program's title: the frame is the window left.
    for _ in $(seq 1 100); do
        [ "$(xdotool search --all --onlyvisible --pid "$pid" --name "$frame_title" 2>/dev/null |
            wc -l)" = 1 ] && break
        sleep 0.05
    done
    w=$(window "$frame_title") || return 1
    xdotool windowactivate --sync "$w" 2>/dev/null
    case $1 in
    0)
        # The frame may still be taking its place: the click is made again on its new place.
        for try in 1 2 3 4; do
            [ "$try" = 4 ] && return 1
            sleep 1
            read -r -a point <<<"$(home_button "$w")"
            click_at "${point[0]}" "${point[1]}"
            await 5 true call MainMenu IsWaiting && break
        done
        await 20 1 call MainMenu SendMessage string:QM:MainMenu:Exit &
        ;;
    1) file_menu_keys "$w" x frame_gone "$2" ;;
    *) frame=$w; close_window "$frame_title" ;;
    esac
}

frame_gone() { ! shows "$1" "$frame_title"; }

# A visible window of the reader PID named PATTERN other than window OTHER (the message box,
# which takes the program's title as the frame does); false after TENTHS tenths of a second
# (20 s when not given).
other_window() { # PID PATTERN OTHER [TENTHS]
    local w
    for _ in $(seq 1 "${4:-200}"); do
        for w in $(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do
            [ "$w" != "$3" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

ways=("Exit on the start menu over the frame" "File > Exit" "the close box"
      "the message of a full disk at exit")
if [ "$mode" = pairs ]; then
    two=0 none=0
    for n in $(seq 1 "$count"); do
        launch "$n"; a=$launched
        launch "$n.b"; b=$launched
        starts=$((starts + 2))
        reader=0 other=0
        for _ in $(seq 1 1200); do
            if shows "$a" "$menu_title" && shows "$b" "$menu_title"; then
                sleep 2 # a second menu that stays is a second reader
                if alive "$a" && alive "$b"; then
                    two=$((two + 1)); failed "$n" "two readers"
                    reader=-1
                    break
                fi
            fi
            if ! alive "$a" && ! alive "$b"; then break; fi
            if ! alive "$a" && shows "$b" "$menu_title"; then reader=$b other=$a; break; fi
            if ! alive "$b" && shows "$a" "$menu_title"; then reader=$a other=$b; break; fi
            sleep 0.1
        done
        if [ "$reader" = -1 ]; then
            end_at_menu "$n" "$a"
            end_at_menu "$n.b" "$b"
            continue
        fi
        if [ "$reader" = 0 ]; then
            if ! alive "$a" && ! alive "$b"; then
                none=$((none + 1)); failed "$n" "neither start became a reader"
            else
                hung=$((hung + 1)); failed "$n" "no single reader after two minutes"
            fi
            for p in "$a" "$b"; do alive "$p" && kill -KILL "$p"; wait "$p" 2>/dev/null; done
            continue
        fi
        wait "$other"
        status=$?
        [ "$status" = 0 ] || { unclean=$((unclean + 1)); failed "$n" "the handed-over start ended with status $status"; }
        reached=$((reached + 1))
        end_at_menu "$n" "$reader"
        [ $((n % 10)) = 0 ] && echo "after $n pairs: $two with two readers, $none with none, $unclean unclean ends, $hung hung"
    done
    echo "pairs: $count, one reader: $reached, two readers: $two, no reader: $none," \
         "unclean ends: $unclean, hung: $hung" | tee -a "$keep/summary.txt"
    echo "logs of failed starts: $keep"
    [ $((two + none + unclean + hung)) = 0 ]
    exit
fi
if [ "$mode" = during-end ]; then
    # The first start of each round writes nothing at start-up.
    "$qmtool" settings "$settings" set "Quillmark 2003 (Select)" "Last Update" \
        "$(date +%s)" >/dev/null
    two=0 lost=0
    declare -A tried=()
    for n in $(seq 1 "$count"); do
        way=$((n % 4))
        if [ "$way" = 3 ]; then
            # No placement saved: the frame's end writes one, which the full disk refuses.
            for key in max left top right bottom; do
                "$qmtool" settings "$settings" set Screen "$key" "" >/dev/null
            done
        fi
        launch "$n" $((way == 3 ? 1 : 0)); a=$launched
        starts=$((starts + 1))
        if ! to_frame "$a"; then
            pid=$a; fell_short "$n" "its frame"
            continue
        fi
        if ! begin_end "$way" "$a"; then
            pid=$a; fell_short "$n" "the start menu over the frame"
            continue
        fi
        if [ "$way" = 3 ]; then
            # The message that the settings could not be saved is up.
            message=$(other_window "$a" "$frame_title" "$frame") ||
                failed "$n" "no message of the full disk"
        else
            sleep "0.$((RANDOM % 5))"
        fi
        launch "$n.b"; b=$launched
        starts=$((starts + 1))
        tried[$way]=$((${tried[$way]:-0} + 1))
        if [ "$way" = 3 ]; then
            sleep 2
            shows "$b" "$menu_title" && { two=$((two + 1)); failed "$n" "a second reader while the message is up"; }
            alive "$b" || { lost=$((lost + 1)); failed "$n" "the start during the message ended"; }
        fi
        # The new start shows its menu, never while the first still runs.
        shown=0
        for i in $(seq 1 1200); do
            # Each message of the full disk at exit is answered, as a person answers it.
            if [ "$way" = 3 ] && [ $((i % 20)) = 1 ] && alive "$a" &&
                message=$(other_window "$a" "$frame_title" "$frame" 1); then
                xdotool windowactivate --sync "$message" 2>/dev/null
                xdotool key Return
            fi
            if shows "$b" "$menu_title"; then
                if alive "$a"; then
                    sleep 1
                    alive "$a" && { two=$((two + 1)); failed "$n" "two readers: the new start showed its menu while the first ran"; }
                fi
                shown=1; break
            fi
            alive "$b" || break
            sleep 0.1
        done
        collect "$a"
        count_end "$n" "${ways[$way]}"
        if [ "$shown" = 0 ]; then
            if alive "$b"; then
                pid=$b; fell_short "$n.b" "its start menu"
            else
                wait "$b"
                lost=$((lost + 1)); failed "$n" "the start during ${ways[$way]} ended with status $? and no reader"
            fi
            continue
        fi
        reached=$((reached + 1))
        await 120 true call MainMenu IsWaiting
        end_at_menu "$n.b" "$b"
        [ $((n % 10)) = 0 ] && echo "after $n rounds: $lost starts lost, $two with two readers, $unclean unclean ends, $hung hung"
    done
    echo "rounds: $count, new start showed its menu: $reached, starts lost: $lost," \
         "two readers: $two, unclean ends: $unclean, hung: $hung" | tee -a "$keep/summary.txt"
    echo "ways of ending (Exit on the start menu over the frame, File > Exit, the close box," \
         "the full-disk message): ${tried[0]:-0} ${tried[1]:-0} ${tried[2]:-0} ${tried[3]:-0}"
    echo "logs of failed starts: $keep"
    [ $((two + lost + early + unclean + hung)) = 0 ]
    exit
fi

arguments=()
[ "$article" != 0 ] && arguments=(--article "$article")
for n in $(seq 1 "$count"); do
    if [ "$article" != 0 ]; then road=$((2 + n % 2)); else road=$((n % 4)); fi
    (cd "$work/run" && exec "$program/quillmark" "${arguments[@]}" 2>"$work/run/stderr.$n") &
    pid=$!
    starts=$((starts + 1))
    # The start menu is up once it waits for a choice and its window shows.
    if ! await 120 true call MainMenu IsWaiting || ! await 10 "" window "$menu_title"; then
        fell_short "$n" "its start menu"
        settle "$n"
        continue
    fi
    settle "$n"
    if [ "$road" -ge 2 ]; then
        # Search Topics: the frame comes up with the article window (and the article asked for).
        expected=""
        [ "$article" != 0 ] && expected=$(printf '%06d' "$article")
        if ! await 20 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics ||
           ! await 60 "$expected" call Application GetCurrentArticle ||
           ! await 10 "" window "$frame_title"; then
            fell_short "$n" "its frame (and article)"
            continue
        fi
    fi
    reached=$((reached + 1))
    case $road in
    0) close_window "$menu_title" ;;
    2) close_window "$frame_title" ;;
    *) kill -TERM "$pid" ;;
    esac
    roads[$road]=$((${roads[$road]:-0} + 1))
    last=$pid pid=0
    if [ "$at_once" = 1 ]; then
        # The windows go at once; the process may still be ending when the next start comes.
        for _ in $(seq 1 100); do
            [ -z "$(xdotool search --all --onlyvisible --pid "$last" --name . 2>/dev/null)" ] && break
            sleep 0.05
        done
    else
        settle "$n"
    fi
    [ $((n % 10)) = 0 ] && echo "after $n starts: $early early ends, $unclean unclean ends, $hung hung"
done
settle "$count"

what="the start menu"
[ "$article" != 0 ] && what="article $article"
echo "starts: $starts, reached $what: $reached," \
     "early ends: $early, unclean ends: $unclean, hung: $hung" | tee -a "$keep/summary.txt"
echo "ways of ending (menu closed, SIGTERM at the menu, frame closed, SIGTERM at the frame):" \
     "${roads[0]:-0} ${roads[1]:-0} ${roads[2]:-0} ${roads[3]:-0}"
echo "logs of failed starts: $keep"
[ $((early + unclean + hung)) = 0 ]
