#!/usr/bin/env bash
# The real program on a Wayland desktop: Debian's weston, its output shown as a
# window of a private Xvfb (weston's x11 backend), so that pictures of the X
# screen show weston's and plain xdotool clicks and keys reach weston, which
# passes them on. The program runs as a Wayland client, with no X display, and:
#   shows  - its window appears where weston puts it, at its designed size;
#   icon   - it names its desktop file to the compositor (xdg_toplevel's app
#            id), which is how a Wayland desktop finds the program's icon;
#   clicks - a click on Start starts the run (the current line shows);
#   keys   - PageDown takes the next step.
#
# usage: wayland.sh PROGRAM
set -u

program=$(realpath "$1")
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool import convert weston
xs_init

# Qt's Wayland platform comes with qt6-wayland; the plugin lies beside Qt's other
# platform plugins.
plugins=$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit 2>/dev/null)")
if [ ! -e "$plugins/libqwayland-generic.so" ]; then
    if [ "${CI:-}" = "true" ]; then
        echo "FAIL: missing: Qt's Wayland platform (qt6-wayland)"
        exit 1
    fi
    echo "SKIP: missing: Qt's Wayland platform (qt6-wayland; ./test.sh installs it)"
    exit 77
fi

width=1280 height=1024
runtime=$XS_DIR/runtime
mkdir -m 700 "$runtime"
socket=lesson-wayland

xs_start_server "${width}x$height" || exit 1
xs_start_helper weston env XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so \
    --socket="$socket" --width="$width" --height="$height" --use-pixman --idle-time=0
socket_made() { [ -S "$runtime/$socket" ]; }
if ! xs_poll "$XS_ATTEMPTS" socket_made; then
    fail "weston did not start"
    cat "$XS_DIR/weston.log"
    xs_summary ""
fi

# The program, told nothing of X. WAYLAND_DEBUG makes it log what it says to
# the compositor.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DEBUG=1 "$program" >"$XS_DIR/lesson.log" 2>&1 &
XS_PROGRAM_PID=$!

# The window is found by its value boxes: 18 boxes of the tooltip colour, whose
# block's corner lies at 476,132 of the client area and which cover 475x159.
boxes=""
boxes_shown() {
    boxes=$(import -window root png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffffdc' -fill white -opaque '#ffffdc' -format '%@' info: 2>/dev/null)
    [ "${boxes%%+*}" = 475x159 ]
}
if ! xs_poll "$XS_ATTEMPTS" boxes_shown; then
    fail "shows: no lesson window on weston's screen (the value boxes: [$boxes])"
    cat "$XS_DIR/lesson.log" | grep -v '^\[' | tail -20
    xs_summary ""
fi
IFS=+ read -r _ box_x box_y <<<"$boxes"
x=$((box_x - 476)) y=$((box_y - 132))
pass "shows: the window's client area lies at $x,$y, where weston put it"

grep -q 'xdg_toplevel@[0-9]*\.set_app_id("array-lesson")' "$XS_DIR/lesson.log" &&
    pass "icon: the window names its desktop file, array-lesson" ||
    fail "icon: the program never told the compositor its app id array-lesson"

# The current line's yellow inside the window.
yellow_pixels() {
    import -window root -crop "972x672+$x+$y" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:round(mean*w*h)]' info:
}
line=""
run_started() {
    line=$(yellow_pixels)
    [ "$line" -gt 1000 ]
}
# Start's centre in the window.
xdotool mousemove --sync $((x + 44)) $((y + 647)) click 1
xs_poll "$XS_ATTEMPTS" run_started &&
    pass "clicks: a click on Start started the run" ||
    fail "clicks: after a click on Start the window shows $line yellow pixels, no current line"

# Where the current line is: the box round the yellow pixels.
current_line() {
    import -window root -crop "972x672+$x+$y" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%@' info: 2>/dev/null
}
before=$(current_line) after=""
stepped() {
    after=$(current_line)
    [ "$after" != "$before" ]
}
xdotool key Next
xs_poll "$XS_ATTEMPTS" stepped &&
    pass "keys: PageDown took the next step (the current line moved from $before to $after)" ||
    fail "keys: PageDown left the current line at $before"

kill -0 "$XS_PROGRAM_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$XS_DIR/lesson.log" | tail -5)"
xs_summary "the lesson runs natively on a Wayland desktop"
