#!/usr/bin/env bash
# The Windows program under Wine on a real X server, driven by real clicks and
# keys (XTEST): Start, Next and PageDown each highlight the next line, F1
# shows the help and Escape closes it, and Alt+F4 ends the program with exit
# status 0. The window's place is read from X; its client area is 972 x 672
# at 96 dots per inch, as Xvfb has it, inside Wine's own frame.
#
# usage: smoke.sh WINE PROGRAM.exe
set -euo pipefail
wine=$1 program=$2

display=:$((200 + $$ % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
lesson=""
cleanup() {
    [ -n "$lesson" ] && kill "$lesson" 2>/dev/null
    kill "$xvfb" 2>/dev/null || :
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
    echo "FAIL: smoke test of $program under Xvfb: $*"
    exit 1
}

# Wine's own processes complain when the X server goes at the end.
"$wine" "$program" --lang en 2>/dev/null &
lesson=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Processing two-dimensional arrays' | head -1)
[ -n "$window" ] || fail "no window"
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
highlighted() {
    local colour
    for _ in $(seq 30); do
        colour=$(pixel 400 "$(row_y "$1")")
        [ "$colour" = "#FFFF00" ] && return 0
        sleep 0.1
    done
    import -window root "${SMOKE_SHOT:-/dev/null}" 2>/dev/null || :
    fail "line $1 is not highlighted after $2 (its colour: $colour)"
}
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
timeout 20 xdotool search --sync --onlyvisible --name 'How to use' >/dev/null || fail "F1 showed no help"
xdotool key Escape
xdotool key alt+F4
status=0
timeout 30 tail --pid="$lesson" -f /dev/null || fail "Alt+F4 did not end the program"
wait "$lesson" || status=$?
lesson=""
[ "$status" -eq 0 ] || fail "the program ended with exit status $status"
echo "PASS: array-lesson.exe under Wine and Xvfb: Start, Next, PageDown, F1, Escape, Alt+F4, exit status 0"
