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
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool xprop
xs_init

# start NAME: starts the program and sets $window, or fails the case.
window=""
start() {
    xs_start_program "$program" "$1"
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$1: no visible window titled '$XS_TITLE'"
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
        pass "icon: _NET_WM_ICON holds $sizes"
    else
        fail "icon: _NET_WM_ICON holds [$sizes], expected 16, 24, 32 and 48 px"
    fi
    stop
fi

# Where the window is (no window manager: no frame), as "X,Y,WIDTH,HEIGHT".
X="" Y="" WIDTH="" HEIGHT=""
geometry() {
    local SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X,$Y,$WIDTH,$HEIGHT"
}
# is_at GEOMETRY: the window is placed there (it is placed a second time once
# shown, so wait for that).
is_at() { [ "$(geometry)" = "$1" ]; }

if start work-area; then
    # Centred, the window would run from y 48 to 720, under the bar at 712; it
    # moves up by 8 and keeps its centred x.
    xs_poll "$XS_ATTEMPTS" is_at 197,40,972,672
    IFS=, read -r X Y WIDTH HEIGHT <<<"$(geometry)"
    if [ "$X,$Y,$WIDTH,$HEIGHT" = "197,40,972,672" ]; then
        pass "work-area: the window lies at $X,$Y, clear of the task bar"
    else
        fail "work-area: the window lies at $X,$Y (${WIDTH}x$HEIGHT), expected 197,40 (972x672)"
    fi
    stop
fi

"$xworkarea" 0 0 1366 700 || exit 1
low_placed() {
    IFS=, read -r X Y WIDTH HEIGHT <<<"$(geometry)"
    [ "$WIDTH,$HEIGHT" = "953,659" ] && [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 700 ]
}
if start low-work-area; then
    if xs_poll "$XS_ATTEMPTS" low_placed; then
        pass "low-work-area: the window is ${WIDTH}x$HEIGHT at $X,$Y, above the task bar"
    else
        fail "low-work-area: the window is ${WIDTH}x$HEIGHT at $X,$Y, expected 953x659 above y 700"
    fi
    stop
fi

xs_summary "the program shows itself on the desktop as it should"
