#!/usr/bin/env bash
# The real program on an X server, checked as a desktop sees it:
#   icon       - the window carries the program's icon at 16, 24, 32 and 48 px;
#   work-area  - on a 1366x768 screen whose bottom 56 px a task bar reserves,
#                the centred window moves up just enough to clear it (at 712 px
#                the work area still holds the window and a title bar's
#                allowance);
#   low-work-area - with 68 px reserved, the window and that allowance no
#                longer fit: it opens at the largest scale that fits, 0.98.
#
# usage: desktop_integration.sh PROGRAM XWORKAREA
set -u

program=$1 xworkarea=$2
XS_DIR=$(mktemp -d)
. "$(dirname "$0")/xsession.sh"
trap 'xs_cleanup; rm -rf "$XS_DIR"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start NAME: starts the program and sets $window, or fails the case.
window=""
start() {
    xs_start_program "$program" "$1"
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$1: no visible window titled '$XS_TITLE' within 20 s"
        cat "$XS_DIR/$1.log"
        return 1
    fi
}

stop() {
    kill "$XS_PROGRAM_PID" 2>/dev/null
    wait "$XS_PROGRAM_PID" 2>/dev/null
    XS_PROGRAM_PID=""
}

# One server for every case: the reserved area is set before the program starts,
# as a window manager would have set it.
xs_start_server 1366x768 || exit 1
"$xworkarea" 0 0 1366 712 || exit 1

if start icon; then
    sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | sort -n | tr '\n' ' ')
    if [ "$sizes" = "16x16 24x24 32x32 48x48 " ]; then
        echo "PASS: icon: _NET_WM_ICON holds $sizes"
    else
        fail "icon: _NET_WM_ICON holds [$sizes], expected 16, 24, 32 and 48 px"
    fi
    stop
fi

if start work-area; then
    X="" Y="" WIDTH="" HEIGHT=""
    # Placed a second time once shown; give that a moment.
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Centred, the window would run from y 48 to 720, under the bar at 712; it
    # moves up by 8 and keeps its centred x.
    if [ "$X,$Y,$WIDTH,$HEIGHT" = "197,40,972,672" ]; then
        echo "PASS: work-area: the window lies at $X,$Y, clear of the task bar"
    else
        fail "work-area: the window lies at $X,$Y (${WIDTH}x$HEIGHT), expected 197,40 (972x672)"
    fi
    stop
fi

"$xworkarea" 0 0 1366 700 || exit 1
if start low-work-area; then
    X="" Y="" WIDTH="" HEIGHT=""
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH,$HEIGHT" = "953,659" ] && [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 700 ]; then
        echo "PASS: low-work-area: the window is ${WIDTH}x$HEIGHT at $X,$Y, above the task bar"
    else
        fail "low-work-area: the window is ${WIDTH}x$HEIGHT at $X,$Y, expected 953x659 above y 700"
    fi
    stop
fi

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures problem(s)"
    exit 1
fi
echo "PASS: the program shows itself on the desktop as it should"
