#!/usr/bin/env bash
# Closes the lesson window the way its close button does, in these states,
# and requires the program to end by itself with exit code 0 each time:
#   idle       - closed as soon as it is shown;
#   auto       - closed while the step timer runs;
#   next-burst - closed while a stream of Next clicks is still arriving;
#   full-screen - closed full screen (F11);
#   full-screen-and-back - F11, then Escape, then closed;
#   auto-full-screen-and-back - the same while the step timer runs;
#   help-after-full-screen - F11, F1, Escape (the help), Escape (full
#                screen), F1: the help is open when the lesson is closed;
#   destroyed  - its X11 window destroyed from outside (xdotool windowclose),
#                as soon as it is shown;
#   destroyed-after-full-screen - F11 and Escape first.
#
# usage: close_cleanly.sh PROGRAM XCLOSE
set -u

program=$1 xclose=$2
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool xprop import
xs_init

clicker=""
trap '[ -n "$clicker" ] && kill "$clicker" 2>/dev/null; xs_cleanup; rm -rf "$XS_DIR"' EXIT

# The buttons' centres in the window: page origin (4, 24) inside the window,
# button row at y 602 on the page, buttons 40 px high.
auto_x=$((4 + 249 + 40)) auto_y=$((24 + 602 + 20))
start_x=$((4 + 0 + 40)) start_y=$auto_y
next_x=$((4 + 81 + 37)) next_y=$auto_y

# Screen position of a point given in window coordinates. Without a window
# manager there is no frame, so the window's origin is its client origin.
# The program places its window again once it has been shown: wait until it
# has stopped moving, so that a click meant for a button lands on it.
window_x=0 window_y=0
locate_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW last="" same=0
    _at_rest() {
        eval "$(xdotool getwindowgeometry --shell "$1")"
        if [ "$X,$Y" = "$last" ]; then
            same=$((same + 1))
        else
            same=0
        fi
        last="$X,$Y"
        [ "$same" -ge 10 ]
    }
    xs_poll "$XS_ATTEMPTS" _at_rest "$1"
    window_x=$X window_y=$Y
}

# The program's visible window that shows the lesson (the full-screen one has
# the same title), and whether it covers the screen.
lesson_window() {
    xs_windows_titled "$XS_TITLE" | head -n 1
}
full_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW window
    window=$(lesson_window)
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "${WIDTH}x$HEIGHT" = "$screen" ]
}
windowed() { [ -n "$(lesson_window)" ] && ! full_screen; }
help_title='Как пользоваться'
help_shown() { [ -n "$(xs_windows_titled "$help_title")" ]; }
help_closed() { ! help_shown; }

# press KEY STATE: the key, with the pointer in the middle of the screen (over
# the window, which without a window manager has the keyboard there), then
# waits until STATE holds.
press() {
    xdotool mousemove "$((${screen%x*} / 2))" "$((${screen#*x} / 2))" key "$1"
    xs_poll "$XS_ATTEMPTS" "$2" || fail "$name: after $1, not $2"
}

# A fingerprint of what the window shows.
snapshot() {
    import -window "$1" ppm:- 2>/dev/null | md5sum
}

# changes_from WINDOW PICTURE: waits for the window to show something else.
changes_from() {
    _changed() { [ "$(snapshot "$1")" != "$2" ]; }
    xs_poll "$XS_ATTEMPTS" _changed "$1" "$2"
}

# rest_on WINDOW X Y: the pointer moves there, and the window's hover look
# settles (two pictures alike in a row); prints that picture.
rest_on() {
    local now last=""
    xdotool mousemove --sync $((window_x + $2)) $((window_y + $3))
    _settled() {
        now=$(snapshot "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
        return 1
    }
    xs_poll "$XS_ATTEMPTS" _settled "$1"
    echo "$now"
}

# click_changes WINDOW X Y: clicks there and fails unless the window's picture
# changes, so that a button that moved does not turn a case into "idle". The
# pointer rests on the spot first, so hovering alone makes no difference.
click_changes() {
    local before
    before=$(rest_on "$1" "$2" "$3")
    xdotool click 1
    changes_from "$1" "$before"
}

# run_case NAME: starts the program, does the case's actions, closes the
# window and checks how the program ended.
run_case() {
    local name=$1 window status
    xs_start_program "$program" "$name"
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$name: no visible window titled '$XS_TITLE'"
        kill -KILL "$XS_PROGRAM_PID" 2>/dev/null
        wait "$XS_PROGRAM_PID" 2>/dev/null
        XS_PROGRAM_PID=""
        echo "--- program output ($name) ---"
        cat "$XS_DIR/$name.log"
        return
    fi
    locate_window "$window"

    case $name in
    auto)
        click_changes "$window" "$auto_x" "$auto_y" || fail "$name: clicking Auto changed nothing"
        # The step timer has fired once the picture changes again by itself.
        changes_from "$window" "$(snapshot "$window")" || fail "$name: Auto took no step"
        ;;
    next-burst)
        click_changes "$window" "$start_x" "$start_y" || fail "$name: clicking Start changed nothing"
        local before
        before=$(rest_on "$window" "$next_x" "$next_y")
        xdotool click --repeat 300 --delay 10 1 &
        clicker=$!
        changes_from "$window" "$before" || fail "$name: the Next clicks changed nothing"
        kill -0 "$clicker" 2>/dev/null || fail "$name: the clicks ended before the close"
        ;;
    full-screen)
        press F11 full_screen
        ;;
    full-screen-and-back | destroyed-after-full-screen)
        press F11 full_screen
        press Escape windowed
        ;;
    auto-full-screen-and-back)
        click_changes "$window" "$auto_x" "$auto_y" || fail "$name: clicking Auto changed nothing"
        press F11 full_screen
        press Escape windowed
        ;;
    help-after-full-screen)
        press F11 full_screen
        press F1 help_shown
        press Escape help_closed
        full_screen || fail "$name: one Escape closed the help and full screen"
        press Escape windowed
        press F1 help_shown
        ;;
    esac

    # The window that shows the lesson now.
    window=$(lesson_window)
    case $name in
    destroyed*)
        xdotool windowclose "$window" || fail "$name: xdotool could not destroy the window"
        ;;
    *)
        "$xclose" "$window" || fail "$name: xclose could not ask the window to close"
        ;;
    esac
    xs_wait_exit "$XS_PROGRAM_PID" 60
    status=$?
    XS_PROGRAM_PID=""
    if [ -n "$clicker" ]; then
        kill "$clicker" 2>/dev/null
        wait "$clicker" 2>/dev/null
        clicker=""
    fi

    if [ "$status" -eq 124 ]; then
        fail "$name: the program was still running a minute after the close request (killed)"
    elif [ "$status" -ne 0 ]; then
        fail "$name: the program ended with exit code $status"
    else
        pass "$name: closed, exit code 0"
        return
    fi
    echo "--- program output ($name) ---"
    cat "$XS_DIR/$name.log"
}

screen=1280x1024
xs_start_server "$screen" || exit 1
for name in idle auto next-burst full-screen full-screen-and-back auto-full-screen-and-back help-after-full-screen \
    destroyed destroyed-after-full-screen; do
    run_case "$name"
done

xs_summary "the program ends cleanly when its window is closed"
