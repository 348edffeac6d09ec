# Helpers for running the lesson program on a private Xvfb server. Sourced by
# close_cleanly.sh and ../package/deb_check.sh; they set XS_DIR (a scratch
# directory of their own) first and call xs_cleanup from their EXIT trap.

XS_SERVER_PID=""
XS_PROGRAM_PID=""
XS_TITLE='Обработка'

# xs_start_server [WIDTHxHEIGHT]: starts Xvfb on the first free display (a
# 1280x1024 screen unless told otherwise) and exports DISPLAY. -noreset keeps
# the server as it is when its last client leaves: a reset would drop what was
# set on the root window and hold up the next program.
xs_start_server() {
    local number="" i size=${1:-1280x1024}
    : >"$XS_DIR/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
        3>"$XS_DIR/display" 2>"$XS_DIR/xvfb.log" &
    XS_SERVER_PID=$!
    # Xvfb writes the number once it accepts connections.
    for ((i = 0; i < 100; i++)); do
        read -r number <"$XS_DIR/display" && [ -n "$number" ] && break
        if ! kill -0 "$XS_SERVER_PID" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$XS_DIR/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    if [ -z "$number" ]; then
        echo "Xvfb gave no display number within 10 s" >&2
        return 1
    fi
    export DISPLAY=:$number
}

# xs_start_program PROGRAM NAME [ARGUMENTS...]: starts it on the server with a
# fresh runtime directory; its output goes to $XS_DIR/NAME.log.
xs_start_program() {
    local runtime
    runtime=$(mktemp -d "$XS_DIR/runtime.XXXXXX")
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime "$1" "${@:3}" >"$XS_DIR/$2.log" 2>&1 &
    XS_PROGRAM_PID=$!
}

# Prints the id of the program's visible window, waiting up to 20 s for it.
xs_find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$XS_TITLE" | head -n 1
}

# xs_wait_exit PID SECONDS: waits for the program to end by itself and returns
# its exit status; after SECONDS it kills the program and returns 124.
xs_wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2)) status
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            return 124
        fi
        sleep 0.1
    done
    wait "$pid"
    status=$?
    return "$status"
}

# Safe under set -e (scripts call it from their EXIT trap): a killed program's
# status must not end the cleanup before the server is stopped.
xs_cleanup() {
    if [ -n "$XS_PROGRAM_PID" ] && kill -0 "$XS_PROGRAM_PID" 2>/dev/null; then
        kill -KILL "$XS_PROGRAM_PID" 2>/dev/null || true
        wait "$XS_PROGRAM_PID" 2>/dev/null || true
    fi
    if [ -n "$XS_SERVER_PID" ]; then
        kill "$XS_SERVER_PID" 2>/dev/null || true
        wait "$XS_SERVER_PID" 2>/dev/null || true
    fi
    XS_PROGRAM_PID="" XS_SERVER_PID=""
}
