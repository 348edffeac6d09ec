#!/usr/bin/env bash
# The real program on the screens a classroom has, each on an X server of its
# own: the window, frame allowance included, lies centred on the screen, at the
# scale it should have, and a click where Start shows starts the lesson.
#
# usage: screen_sizes.sh PROGRAM
set -u

program=$(realpath "$1")
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool import convert
xs_init

# The yellow of the current line: none before Start, a whole row after it.
yellow_pixels() {
    import -window root -crop "$1" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:round(mean*w*h)]' info:
}

# check NAME SCREEN EXPECTED-SIZE CLICK [ARGUMENTS...]: starts the program on a
# SCREEN-sized server and checks that its window has EXPECTED-SIZE and lies
# inside the screen; with CLICK=yes, also that a click on Start starts the run.
check() {
    local name=$1 screen=$2 expected=$3 click=$4 window before=$xs_failures
    shift 4
    xs_start_server "$screen" || { fail "$name: no X server"; return; }
    xs_start_program "$program" "$name" "$@"
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$name: no visible window titled '$XS_TITLE'"
        cat "$XS_DIR/$name.log"
        xs_cleanup
        return
    fi
    local X="" Y="" WIDTH="" HEIGHT="" width=${screen%x*} height=${screen#*x}
    # The window opens where a usual frame would put it and, once shown with
    # no window manager to frame it, moves to the centre by its bare size. A
    # click before that move would miss Start, so wait for the centre (give or
    # take the rounding of a scaled position), or for as long as polling allows.
    centred() {
        local off_x=$((2 * X + WIDTH - width)) off_y=$((2 * Y + HEIGHT - height))
        [ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ]
    }
    placed() {
        local SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "${WIDTH}x$HEIGHT" = "$expected" ] && centred
    }
    xs_poll "$XS_ATTEMPTS" placed
    [ "${WIDTH}x$HEIGHT" = "$expected" ] || fail "$name: the window is ${WIDTH}x$HEIGHT, expected $expected"
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "$width" ] || [ $((Y + HEIGHT)) -gt "$height" ]; then
        fail "$name: the window at $X,$Y (${WIDTH}x$HEIGHT) runs off the ${screen} screen"
    fi
    centred || fail "$name: the window at $X,$Y (${WIDTH}x$HEIGHT) is not centred on the ${screen} screen"
    if [ "$click" = yes ]; then
        # Start's centre in the designed window is at 44,647; the window is
        # scaled evenly, so it shows there times the window's scale.
        local scale_x=$((WIDTH * 1000 / 972)) area="${WIDTH}x${HEIGHT}+$X+$Y"
        local start_x=$((X + 44 * scale_x / 1000)) start_y=$((Y + 647 * scale_x / 1000))
        local yellow
        yellow=$(yellow_pixels "$area")
        [ "$yellow" = 0 ] || fail "$name: $yellow yellow pixels before Start"
        xdotool mousemove --sync "$start_x" "$start_y" click 1
        line_shown() {
            yellow=$(yellow_pixels "$area")
            [ "$yellow" -gt 1000 ]
        }
        xs_poll "$XS_ATTEMPTS" line_shown || fail "$name: a click on Start at $start_x,$start_y showed no current line"
    fi
    xs_cleanup
    [ "$xs_failures" -eq "$before" ] && pass "$name: ${WIDTH}x$HEIGHT at $X,$Y on ${screen}"
}

# Too small a screen: the largest scale that fits, 0.80.
check "800x600 projector" 800x600 778x538 yes
# The window fits: as designed.
check "1280x1024 desktop" 1280x1024 972x672 yes
# A desktop scale of 2, at which the window would be 1944x1344: 1.30 fits.
QT_SCALE_FACTOR=2 check "desktop scale 2" 1280x1024 1264x874 yes
# The largest scale that fits a projector, by asking: 1.54.
check "1920x1080 projector, --scale fit" 1920x1080 1497x1035 yes --scale fit
# By hand.
check "--scale 1.5" 1920x1080 1458x1008 no --scale 1.5
check "--scale 0.5" 1280x1024 486x336 yes --scale 0.5

xs_summary "the window fits every screen, at the scale it should have"
