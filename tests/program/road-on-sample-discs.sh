#!/usr/bin/env bash
# Runs the real program on freshly built sample discs, on a private session bus, and drives it
# as another program would: it must reach the start menu (so start-up opened the search engines
# and the database), leave it for Search Topics, go to an article, run a keyword search that
# opens the first article found, and quit cleanly on SIGTERM.
# Usage: road-on-sample-discs.sh QUILLMARK QMBUILD QMTOOL CONTENT_DIR
set -u
program=$1 qmbuild=$2 qmtool=$3 content=$4
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap '[ "$pid" -gt 0 ] && kill -TERM "$pid" 2>/dev/null; rm -rf "$work"' EXIT
pid=0

"$qmbuild" --content "$content" --out "$work/discs" >/dev/null || { echo "disc build failed"; exit 1; }
info=$work/discs/disc1/info_dat
mkdir "$work/program"
cp "$program" "$(dirname "$program")"/qm_*.rcc "$(dirname "$program")/splash.bmp" "$work/program/"
cp "$info/qm03d2.mdb" "$info/TITLELNK.DAT" "$work/program/"
settings=$work/program/quillmark.ini
"$qmtool" settings "$settings" set Files DataDir "$info/" >/dev/null
"$qmtool" settings "$settings" set Files CD2 "$work/discs/disc2/info_dat/" >/dev/null
"$qmtool" settings "$settings" set Files Splash "$work/program/splash.bmp" >/dev/null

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

"$work/program/quillmark" &
pid=$!
wait_for "the start menu" true call MainMenu IsWaiting
wait_for "Search Topics to be taken" 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics
# The application object is published once the frame exists.
for _ in $(seq 1 600); do
    [ -n "$(call Application GetCurrentArticle)" ] && break
    sleep 0.1
done
call Application GotoArticle string:102 >/dev/null
wait_for "article 102" 000102 call Application GetCurrentArticle
call Application DoKeywordSearch string:mars >/dev/null
wait_for "the search to open Mars" 000101 call Application GetCurrentArticle

kill -TERM "$pid"
wait "$pid"
status=$?
pid=0
[ "$status" -eq 0 ] || { echo "the reader exited with status $status"; exit 1; }
echo "the reader ran the road on the sample discs and quit cleanly"
