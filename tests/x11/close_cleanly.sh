#!/usr/bin/env bash
# Closes the lesson window the way its close button does, in three states,
# and requires the program to end by itself with exit code 0 each time:
#   idle       - closed as soon as it is shown;
#   auto       - closed while the step timer runs;
#   next-burst - closed while a stream of Next clicks is still arriving.
#
# usage: close_cleanly.sh PROGRAM XCLOSE
set -u

program=$1 xclose=$2
XS_DIR=$(mktemp -d)
. "$(dirname "$0")/xsession.sh"

clicker=""
cleanup() {
    [ -n "$clicker" ] && kill "$clicker" 2>/dev/null
    xs_cleanup
    rm -rf "$XS_DIR"
}
trap cleanup EXIT

# The buttons' centres in the window: page origin (4, 24) inside the window,
# button row at y 602 on the page, buttons 40 px high.
auto_x=$((4 + 249 + 40)) auto_y=$((24 + 602 + 20))
start_x=$((4 + 0 + 40)) start_y=$auto_y
next_x=$((4 + 81 + 37)) next_y=$auto_y

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Screen position of a point given in window coordinates. Without a window
# manager there is no frame, so the window's origin is its client origin.
window_x=0 window_y=0
locate_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    window_x=$X window_y=$Y
}

# A fingerprint of what the window shows.
snapshot() {
    import -window "$1" ppm:- 2>/dev/null | md5sum
}

# click_changes WINDOW X Y: clicks there and fails unless the window's picture
# changes, so that a button that moved does not turn a case into "idle". The
# pointer rests on the spot first, so hovering alone makes no difference.
click_changes() {
    local before
    xdotool mousemove --sync $((window_x + $2)) $((window_y + $3))
    sleep 0.3
    before=$(snapshot "$1")
    xdotool click 1
    sleep 0.3
    [ "$(snapshot "$1")" != "$before" ]
}

# run_case NAME: starts the program, does the case's actions, closes the
# window and checks how the program ended.
run_case() {
    local name=$1 window status
    xs_start_program "$program" "$name"
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$name: no visible window titled '$XS_TITLE' within 20 s"
        kill -KILL "$XS_PROGRAM_PID" 2>/dev/null
        wait "$XS_PROGRAM_PID" 2>/dev/null
        XS_PROGRAM_PID=""
        echo "--- program output ($name) ---"
        cat "$XS_DIR/$name.log"
        return
    fi
    locate_window "$window"

    case $name in
    auto)
        click_changes "$window" "$auto_x" "$auto_y" || fail "$name: clicking Auto changed nothing"
        sleep 1.2 # 1.5 s after the click: the 1 s step timer has fired
        ;;
    next-burst)
        click_changes "$window" "$start_x" "$start_y" || fail "$name: clicking Start changed nothing"
        xdotool mousemove --sync $((window_x + next_x)) $((window_y + next_y))
        sleep 0.3
        local before
        before=$(snapshot "$window")
        xdotool click --repeat 300 --delay 10 1 &
        clicker=$!
        sleep 0.5
        [ "$(snapshot "$window")" != "$before" ] || fail "$name: the Next clicks changed nothing"
        kill -0 "$clicker" 2>/dev/null || fail "$name: the clicks ended before the close"
        ;;
    esac

    "$xclose" "$window" || fail "$name: xclose could not ask the window to close"
    xs_wait_exit "$XS_PROGRAM_PID" 5
    status=$?
    XS_PROGRAM_PID=""
    if [ -n "$clicker" ]; then
        kill "$clicker" 2>/dev/null
        wait "$clicker" 2>/dev/null
        clicker=""
    fi

    if [ "$status" -eq 124 ]; then
        fail "$name: the program was still running 5 s after the close request (killed)"
    elif [ "$status" -ne 0 ]; then
        fail "$name: the program ended with exit code $status"
    else
        echo "PASS: $name: closed, exit code 0"
        return
    fi
    echo "--- program output ($name) ---"
    cat "$XS_DIR/$name.log"
}

xs_start_server || exit 1
for name in idle auto next-burst; do
    run_case "$name"
done

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures problem(s)"
    exit 1
fi
echo "PASS: the program ends cleanly when its window is closed"
