#!/usr/bin/env bash
# Photographs the desktop window at given steps of a run by hand, on a
# private X server, for the page's comparison with it:
#   desktop_shots.sh PROGRAM OUTDIR STEP...    (steps rising; 0 is before Start)
# Writes OUTDIR/step-N.png, the window's 972 x 672 client area each, and
# leaves no other step-N.png there.
#
# The run is clicked through, Start and then Next, as a user would. Nothing
# waits by the clock: each wait polls (xsession.sh's xs_poll), bounded, so a
# busy machine makes the script slower, never its pictures wrong:
# - the program places its window again once it is shown, so the clicks wait
#   until it is at rest, and every picture is of the window itself, wherever
#   it is;
# - a click counts once the part of the window above the button row (the
#   listing, the memory and the screen) shows something else: every step of
#   a run changes that part (the core's picture of each differs from the one
#   before in its lines, values or screen), and the pointer on a button does
#   not. A click that changes nothing there fails the script rather than be
#   photographed as the step before;
# - a picture is taken once two in a row agree, so that none catches a
#   repaint half done.
set -euo pipefail
program=$1
out=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
previous=-1
for step in "$@"; do
    if ! [[ $step =~ ^[0-9]+$ ]] || [ "$step" -le "$previous" ]; then
        echo "desktop_shots.sh: steps must be whole numbers, rising: $*" >&2
        exit 2
    fi
    previous=$step
done
mkdir -p "$out"
rm -f "$out"/step-*.png

XS_DIR=$(mktemp -d)
. "$root/tests/x11/xsession.sh"
finish() {
    local status=$?
    xs_cleanup
    rm -rf "$XS_DIR"
    # Shots of a run that failed part of the way are no shots of it.
    [ "$status" -eq 0 ] || rm -f "$out"/step-*.png
}
trap finish EXIT
xs_start_server
xs_start_program "$program" desktop --lang ru
window=$(xs_find_window)
[ -n "$window" ] || {
    echo "the desktop window did not show:" >&2
    cat "$XS_DIR/desktop.log" >&2
    exit 1
}

# In the window's own pixels: the client area is 972 x 672; the page lies
# at (4, 24); the button row at y = 602 on it, its buttons 40 pixels high.
# The pointer rests off them, in the footer's empty corner, where nothing
# takes a hover look.
width=972 height=672
button_y=$((24 + 602 + 20))
start_x=$((4 + 40))
next_x=$((4 + 81 + 37))
above_buttons=$((24 + 602)) # rows
rest_x=960 rest_y=660

# capture: what the window shows now, wherever it is, into $XS_DIR/now.rgb,
# and its fingerprints: $whole, and $upper for the part above the button row.
capture() {
    import -window "$window" -depth 8 rgb:"$XS_DIR/now.rgb" 2>/dev/null || return 1
    [ "$(stat -c %s "$XS_DIR/now.rgb")" -eq $((width * height * 3)) ] || return 1
    whole=$(md5sum <"$XS_DIR/now.rgb")
    upper=$(head -c $((width * above_buttons * 3)) "$XS_DIR/now.rgb" | md5sum)
}

# Shown, not a blank window still waiting for its first paint.
_painted() {
    local colours
    colours=$(import -window "$window" -format '%k' info: 2>/dev/null) || return 1
    [ "${colours:-0}" -gt 1 ]
}
xs_poll "$XS_ATTEMPTS" _painted || {
    echo "the desktop window was never painted" >&2
    exit 1
}

# Then at rest, as designed: the program places its window again after its
# first paint. The same place and size over ten polls in a row.
place="" same=0
_at_rest() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$X,$Y ${WIDTH}x$HEIGHT" = "$place" ]; then
        same=$((same + 1))
    else
        same=0
    fi
    place="$X,$Y ${WIDTH}x$HEIGHT"
    [ "$same" -ge 10 ]
}
xs_poll "$XS_ATTEMPTS" _at_rest || {
    echo "the desktop window kept moving" >&2
    exit 1
}
[ "${place#* }" = "${width}x$height" ] || {
    echo "the desktop window is ${place#* }, not ${width}x$height as designed" >&2
    exit 1
}

# rest_on X Y: the pointer there, in the window, and the window's look
# settled: two pictures alike in a row, the last one taken counting as the
# first of them.
last=""
pointer=""
_settled() {
    capture || return 1
    [ "$whole" = "$last" ] && return 0
    last=$whole
    return 1
}
rest_on() {
    if [ "$pointer" != "$1,$2" ]; then
        xdotool mousemove --window "$window" "$1" "$2"
        pointer="$1,$2"
        last=""
    fi
    xs_poll "$XS_ATTEMPTS" _settled || {
        echo "the desktop window kept changing" >&2
        exit 1
    }
}

# take_step X: clicks the button at X once the pointer rests on it, and
# waits until the part above the button row shows the step it takes.
taken=0
_changed() {
    capture || return 1
    [ "$upper" != "$before" ]
}
take_step() {
    rest_on "$1" "$button_y"
    before=$upper
    xdotool click 1
    xs_poll "$XS_ATTEMPTS" _changed || {
        echo "the click for step $((taken + 1)) changed nothing above the buttons" >&2
        exit 1
    }
    last=$whole
    taken=$((taken + 1))
}

# shoot STEP: with the pointer at rest off the buttons, the window once its
# look has settled.
shoot() {
    rest_on "$rest_x" "$rest_y"
    convert -size "${width}x$height" -depth 8 rgb:"$XS_DIR/now.rgb" "$out/step-$1.png"
}

for step in "$@"; do
    while [ "$taken" -lt "$step" ]; do
        if [ "$taken" -eq 0 ]; then take_step "$start_x"; else take_step "$next_x"; fi
    done
    shoot "$step"
done
