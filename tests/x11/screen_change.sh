#!/usr/bin/env bash
# The real program on a screen whose work area changes while the lesson runs,
# as when a netbook's panel grows or a smaller projector takes over: the
# window opens as designed on 1366x768, a run under way; the work area then
# shrinks to 1024x600 (set on the root window as a window manager sets it,
# _NET_WORKAREA), and the window must be fitted and placed again as at start:
# whole in the work area, at the largest scale that fits (0.83), the run where
# it was. When the work area is the whole screen again, so is the window as
# designed, centred.
#
# usage: screen_change.sh PROGRAM XWORKAREA
set -u

program=$(realpath "$1") xworkarea=$(realpath "$2")
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool import convert xprop
xs_init

# The yellow of the current line inside AREA (WIDTHxHEIGHT+X+Y).
yellow_pixels() {
    import -window root -crop "$1" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:round(mean*w*h)]' info:
}

window="" X="" Y="" WIDTH="" HEIGHT=""
# shown_at SIZE: the program's visible window has SIZE (WIDTHxHEIGHT), and
# sets window, X, Y, WIDTH and HEIGHT. The window that shows the lesson may be
# another one after a change (the lesson drawn smaller through a view).
shown_at() {
    local id SCREEN WINDOW
    for id in $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" --name "$XS_TITLE" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "${WIDTH}x$HEIGHT" = "$1" ]; then
            window=$id
            return 0
        fi
    done
    return 1
}

# expect NAME SIZE LEFT TOP RIGHT BOTTOM: the window shows at SIZE, whole
# inside the work area LEFT,TOP-RIGHT,BOTTOM, and the run is where it was: the
# current line still shows.
expect() {
    local name=$1 size=$2 left=$3 top=$4 right=$5 bottom=$6 before=$xs_failures
    if ! xs_poll "$XS_ATTEMPTS" shown_at "$size"; then
        fail "$name: no window of $size: $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" --name "$XS_TITLE" 2>/dev/null |
            while read -r id; do xdotool getwindowgeometry "$id" | tr '\n' ' '; done)"
        return
    fi
    # Placed from the event loop after it was shown: wait for it to rest.
    inside() {
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$X" -ge "$left" ] && [ "$Y" -ge "$top" ] && [ $((X + WIDTH)) -le "$right" ] && [ $((Y + HEIGHT)) -le "$bottom" ]
    }
    xs_poll "$XS_ATTEMPTS" inside ||
        fail "$name: the window at $X,$Y (${WIDTH}x$HEIGHT) is not whole in the work area $left,$top-$right,$bottom"
    local yellow=0
    line_shown() {
        yellow=$(yellow_pixels "${WIDTH}x$HEIGHT+$X+$Y")
        [ "$yellow" -gt 1000 ]
    }
    xs_poll "$XS_ATTEMPTS" line_shown || fail "$name: the window shows no current line: the run is lost"
    import -window root "$XS_DIR/$name.png" 2>/dev/null
    [ -n "${LESSON_SHOTS:-}" ] && cp "$XS_DIR/$name.png" "$LESSON_SHOTS/"
    [ "$xs_failures" -eq "$before" ] && pass "$name: ${WIDTH}x$HEIGHT at $X,$Y, the run where it was"
}

xs_start_server 1366x768 || exit 1
xs_start_program "$program" lesson
[ -n "$(xs_find_window)" ] || {
    cat "$XS_DIR/lesson.log"
    xs_summary ""
}
# Opened as designed, then centred by its bare size: a run started by a click
# where Start shows.
centred() {
    shown_at 972x672 && [ "$X" = 197 ] && [ "$Y" = 48 ]
}
xs_poll "$XS_ATTEMPTS" centred || fail "at start: the window is ${WIDTH}x$HEIGHT at $X,$Y, not 972x672 centred"
xdotool mousemove --sync $((X + 44)) $((Y + 647)) click 1
expect "as designed" 972x672 0 0 1366 768

"$xworkarea" 0 0 1024 600 || exit 1
expect "a 1024x600 work area" 807x558 0 0 1024 600

"$xworkarea" 0 0 1366 768 || exit 1
expect "the whole screen again" 972x672 0 0 1366 768
[ "$X,$Y" = 197,48 ] || fail "the whole screen again: the window at $X,$Y is not centred (197,48)"

xs_summary "the window follows its screen's work area while the lesson runs"
