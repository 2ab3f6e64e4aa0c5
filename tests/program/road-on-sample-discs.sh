#!/usr/bin/env bash
# Runs the real program on freshly built sample discs, on a private session bus, and drives it
# as another program would: it must reach the start menu (so start-up opened the search engines
# and the database), leave it for Search Topics, find the fallback article open, go to an
# article, run a keyword search that opens the first article found, and end. With Xvfb and xdotool at hand it runs on a private X
# server and ends the way a reader does, by File > Exit, which must end the process with status
# 0 within a few seconds; without them it runs offscreen and quits on SIGTERM.
# Usage: road-on-sample-discs.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4

work=$(mktemp -d)
pid=0
. "$(dirname "$0")/session.sh"
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; [ "$xpid" -gt 0 ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT

if start_display; then
    ending=exit
else
    export QT_QPA_PLATFORM=offscreen
    ending=sigterm
fi

make_program_folder "$program" "$qmbuild" "$qmtool" "$content"
start_reader_at_the_frame
# With no monthly feature in the download folder, the article window opened the fallback article.
wait_for "the fallback article" 199999 call Application GetCurrentArticle
call Application GotoArticle string:102 >/dev/null
wait_for "article 102" 000102 call Application GetCurrentArticle
# What cannot be opened is said in the reply.
reply=$(dbus-send --session --print-reply=literal --dest=org.quillmark.Reader /Application \
    org.quillmark.Application.GotoArticle string:6000009 2>&1)
case $reply in *"No article holds the media item 6000009."*) ;; *)
    echo "GotoArticle on an unknown media item answered: $reply"; exit 1 ;; esac
call Application DoKeywordSearch string:mars >/dev/null
wait_for "the search to open Mars" 000101 call Application GetCurrentArticle

if [ "$ending" = exit ]; then
    # File > Exit through the keyboard, as a reader would: Alt+F opens the menu, X is Exit.
    # A key that reaches the display before the frame has the focus is lost, so the keys are
    # sent again (after Escape closes what they opened) while the frame is still on show.
    for attempt in 1 2 3; do
        window=$(frame_window)
        [ -n "$window" ] || break
        xdotool windowfocus --sync "$window" 2>/dev/null
        sleep 0.3
        xdotool key --clearmodifiers alt+f
        sleep 0.5
        xdotool key --clearmodifiers x
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break 2
            sleep 0.1
        done
        xdotool key Escape Escape
    done
    if ! wait_for_end 5; then
        echo "the reader still runs after File > Exit"
        exit 1
    fi
else
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    pid=0
fi
[ "$status" -eq 0 ] || { echo "the reader exited with status $status"; exit 1; }
echo "the reader ran the road on the sample discs and ended cleanly ($ending)"
