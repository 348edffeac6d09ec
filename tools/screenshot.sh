#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window in the middle of a run, on a private
# X server. Needs xvfb, xdotool and imagemagick (./test.sh installs them) and a
# built program (./run.sh or ./test.sh builds it).
#   tools/screenshot.sh [steps]    # Next clicks after Start; default 64
set -euo pipefail
cd "$(dirname "$0")/.."
steps=${1:-64}
program=build/desktop/array-lesson
out=docs/screenshot.png

XS_DIR=$(mktemp -d)
. tests/x11/xsession.sh
trap 'xs_cleanup; rm -rf "$XS_DIR"' EXIT
xs_start_server
xs_start_program "$program" screenshot
window=$(xs_find_window)
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y: the window's client area

# Buttons are 40 pixels high in the footer at y = 602 of a page that starts at (4, 24).
click() { xdotool mousemove $((X + 4 + $1)) $((Y + 24 + 602 + 20)) click 1; sleep 0.05; }
click 40          # Start
for ((n = 0; n < steps; n++)); do
    click 118     # Next
done
xdotool mousemove $((X + 700)) $((Y + 660))
sleep 0.3
import -window root -crop "972x672+$X+$Y" +repage "$out"
echo "wrote $out"
