#!/usr/bin/env bash
# Photographs the desktop window at given steps of a run by hand, on a
# private X server, for the page's comparison with it:
#   desktop_shots.sh PROGRAM OUTDIR STEP...    (steps rising; 0 is before Start)
# Writes OUTDIR/step-N.png, the window's 972 x 672 client area each.
set -euo pipefail
program=$1
out=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"

XS_DIR=$(mktemp -d)
. "$root/tests/x11/xsession.sh"
trap 'xs_cleanup; rm -rf "$XS_DIR"' EXIT
xs_start_server
xs_start_program "$program" desktop --lang ru
window=$(xs_find_window)
[ -n "$window" ] || { echo "the desktop window did not show" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y: the client area

# The page lies at (4, 24); the buttons are 40 pixels high at y = 602 + 1.
click() { xdotool mousemove $((X + 4 + $1)) $((Y + 24 + 603 + 20)) click 1; }
# Waits until the window's pixels stop changing, so a shot never catches a
# repaint half done.
settled() {
    local before="" now
    for ((n = 0; n < 100; n++)); do
        now=$(import -window root -crop "972x672+$X+$Y" +repage rgb:- | md5sum)
        [ "$now" = "$before" ] && return 0
        before=$now
    done
    echo "the window kept changing" >&2
    return 1
}
xdotool mousemove $((X + 960)) $((Y + 660))
taken=0
for step in "$@"; do
    while [ "$taken" -lt "$step" ]; do
        if [ "$taken" -eq 0 ]; then click 40; else click 118; fi # Start, then Next
        taken=$((taken + 1))
    done
    xdotool mousemove $((X + 960)) $((Y + 660)) # no hover on a button
    settled
    import -window root -crop "972x672+$X+$Y" +repage "$out/step-$step.png"
done
