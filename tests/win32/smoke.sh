#!/usr/bin/env bash
# The Windows program under Wine on a real X server, driven by real clicks and
# keys (XTEST): Start, Next and PageDown each highlight the next line, F1
# shows the help and Escape closes it, and Alt+F4 then ends the program with
# exit status 0. The window's place is read from X; its client area is
# 972 x 672 at 96 dots per inch, as Xvfb has it, inside Wine's own frame.
#
# Every wait polls for what it needs, a bounded number of times (the
# library's XS_ATTEMPTS), so a slow machine makes the check slower, never
# failed, and a hung Wine fails it with the step it hung at.
#
# usage: smoke.sh WINE PROGRAM.exe
set -euo pipefail
wine=$1 program=$2
. "$(dirname "$0")/../x11/xsession.sh"

xs_require Xvfb xdotool import xwininfo
xs_init
XS_TITLE='Processing two-dimensional arrays'

# A failure stops the check here: each step needs the one before.
stop() {
    import -window root "${SMOKE_SHOT:-/dev/null}" 2>/dev/null || :
    fail "smoke test of $program under Wine and Xvfb: $*"
    xs_summary
}

xs_start_server || stop "no X server"
# Wine's own processes complain when the X server goes at the end.
"$wine" "$program" --lang en >"$XS_DIR/lesson.log" 2>&1 &
XS_PROGRAM_PID=$!
window=$(xs_find_window) || :
if [ -z "$window" ]; then
    # What the next run needs to tell a slow start from a failed one.
    if kill -0 "$XS_PROGRAM_PID" 2>/dev/null; then
        state="still running after $((XS_ATTEMPTS / 10)) s, no visible window titled '$XS_TITLE'"
    else
        wait "$XS_PROGRAM_PID" && ended=0 || ended=$?
        state="Wine ended with status $ended"
    fi
    echo "--- Wine's output ---"
    tail -n 40 "$XS_DIR/lesson.log"
    stop "no window ($state)"
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(((WIDTH - 972) / 2))
left=$((X + border))
top=$((Y + HEIGHT - 672 - border))

# The colour of the client area's pixel at X, Y.
pixel() {
    import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p'
}
# Listing row N: its middle, right of its text, in the client area.
row_y() { echo $((24 + 27 + 3 + ($1 - 1) * 24 + 12)); }
colour=""
yellow() {
    colour=$(pixel 400 "$(row_y "$1")")
    [ "$colour" = "#FFFF00" ]
}
highlighted() {
    xs_poll "$XS_ATTEMPTS" yellow "$1" || stop "line $1 is not highlighted after $2 (its colour: $colour)"
}
# The help's window, shown; none while it is hidden.
help_shown() { xdotool search --onlyvisible --name 'How to use' >/dev/null 2>&1; }
help_gone() { ! help_shown; }
# The pointer rests on the task's heading, where it changes nothing and keeps
# the keyboard with the window (with no window manager the focus follows it).
rest() { xdotool mousemove $((left + 600)) $((top + 36)); }
click() {
    xdotool mousemove $((left + $1)) $((top + $2)) click 1
    rest
}

rest
click 44 647 # Start: the run's first step highlights line 6
highlighted 6 Start
click 124 647 # Next
highlighted 7 Next
xdotool key Next # PageDown
highlighted 8 PageDown
xdotool key F1
xs_poll "$XS_ATTEMPTS" help_shown || stop "F1 showed no help"
xdotool key Escape
xs_poll "$XS_ATTEMPTS" help_gone || stop "Escape left the help shown"
rest
xdotool key alt+F4
status=0
xs_wait_exit "$XS_PROGRAM_PID" $((XS_ATTEMPTS / 10)) || status=$?
XS_PROGRAM_PID=""
[ "$status" -ne 124 ] || stop "Alt+F4 did not end the program"
[ "$status" -eq 0 ] || stop "the program ended with exit status $status"
xs_summary "array-lesson.exe under Wine and Xvfb: Start, Next, PageDown, F1, Escape (the help gone), Alt+F4, exit status 0"
