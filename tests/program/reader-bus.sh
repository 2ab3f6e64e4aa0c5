# Sourced by the program tests: asking the running reader over its automation service.
# `pid` must hold the reader's process id.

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
leave_start_menu_for_search_topics() { # waits for the frame, whose application object then answers
    wait_for "the start menu" true call MainMenu IsWaiting
    wait_for "Search Topics to be taken" 1 call MainMenu SendMessage string:QM:MainMenu:SearchTopics
    for _ in $(seq 1 600); do
        [ -n "$(call Application GetCurrentArticle)" ] && break
        sleep 0.1
    done
}
