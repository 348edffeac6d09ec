#!/usr/bin/env bash
# The real program on a Wayland desktop: Debian's weston, its output shown as a
# window of a private Xvfb (weston's x11 backend), so that pictures of the X
# screen show weston's and plain xdotool clicks and keys reach weston, which
# passes them on. The program runs as a Wayland client, with no X display, and:
#   shows  - its window appears where weston puts it, at its designed size;
#   fits   - on a 1280x720 output, below weston's 32-px panel, the whole window
#            lies on the output, at the largest scale that fits, and a click
#            where Start shows starts the run;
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

runtime=$XS_DIR/runtime
mkdir -m 700 "$runtime"
socket=lesson-wayland
# weston's desktop shell keeps this much at the top of its output for its panel.
panel=32

# start_session WIDTH HEIGHT NAME: weston with a WIDTHxHEIGHT output and the
# program on it, told nothing of X; WAYLAND_DEBUG makes it log what it says to
# the compositor, in $XS_DIR/NAME.log. Sets x, y and scale: where the window's
# client area lies and how large it is drawn. Fails when no window shows.
start_session() {
    local width=$1 height=$2 name=$3
    # A strip of X screen right of weston's window, for the pointer to leave it.
    xs_start_server "$((width + 32))x$height" || return 1
    rm -f "$runtime/$socket"
    xs_start_helper weston env XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so \
        --socket="$socket" --width="$width" --height="$height" --use-pixman --idle-time=0
    socket_made() { [ -S "$runtime/$socket" ]; }
    if ! xs_poll "$XS_ATTEMPTS" socket_made; then
        fail "$name: weston did not start"
        cat "$XS_DIR/weston.log"
        return 1
    fi
    env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DEBUG=1 "$program" >"$XS_DIR/$name.log" 2>&1 &
    XS_PROGRAM_PID=$!

    # The window is found by its value boxes: 18 boxes of the tooltip colour,
    # whose block's corner lies at 476,132 of the client area and which cover
    # 475x159 as designed, evenly less or more at another scale.
    local boxes=""
    boxes_shown() {
        boxes=$(import -window root png:- 2>/dev/null |
            convert png:- -fill black +opaque '#ffffdc' -fill white -opaque '#ffffdc' -format '%@' info: 2>/dev/null)
        local size=${boxes%%+*}
        local across=${size%x*} down=${size#*x}
        [ -n "$down" ] && [ "$across" -gt 100 ] 2>/dev/null &&
            [ $((across * 159 - down * 475)) -le 1000 ] && [ $((down * 475 - across * 159)) -le 1000 ]
    }
    # The program may fit its window again once it is shown: the boxes must
    # stay where they are for a while before a click aims at them.
    local last="" same=0
    boxes_at_rest() {
        boxes_shown || { same=0 last="" && return 1; }
        if [ "$boxes" = "$last" ]; then
            same=$((same + 1))
        else
            same=0 last=$boxes
        fi
        [ "$same" -ge 5 ]
    }
    if ! xs_poll "$XS_ATTEMPTS" boxes_at_rest; then
        fail "$name: no lesson window at rest on weston's screen (the value boxes: [$boxes])"
        grep -v '^\[' "$XS_DIR/$name.log" | tail -20
        return 1
    fi
    # Now and then weston never follows the X pointer that was inside its
    # window when it started, until the pointer leaves the window and comes
    # back: a click would land where weston last had it (on its panel's
    # terminal launcher). The pointer leaves for the strip beside weston's
    # window and comes back to the desktop's bottom-left corner, left of the
    # lesson's window, until weston draws its pointer where X has it.
    local spot=0
    pointer_followed() {
        spot=$((1 - spot))
        local px=$((8 + spot * 24)) py=$((height - 40)) dark
        xdotool mousemove --sync $((width + 16)) "$py"
        xdotool mousemove --sync "$px" "$py"
        dark=$(import -window root -crop "12x16+$px+$py" +repage png:- 2>/dev/null |
            convert png:- -fill white +opaque black -format '%[fx:round((1-mean)*w*h)]' info: 2>/dev/null)
        [ "${dark:-0}" -ge 8 ]
    }
    if ! xs_poll "$XS_ATTEMPTS" pointer_followed; then
        fail "$name: weston never drew its pointer where the X pointer is"
        return 1
    fi
    local box_x box_y size=${boxes%%+*}
    IFS=+ read -r _ box_x box_y <<<"$boxes"
    # In thousandths.
    scale=$((${size%x*} * 1000 / 475))
    x=$((box_x - 476 * scale / 1000)) y=$((box_y - 132 * scale / 1000))
}

# The current line's yellow inside the window's client area.
current_line() {
    import -window root -crop "$((972 * scale / 1000))x$((672 * scale / 1000))+$x+$y" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%@' info: 2>/dev/null
}
yellow_pixels() {
    import -window root -crop "$((972 * scale / 1000))x$((672 * scale / 1000))+$x+$y" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:round(mean*w*h)]' info:
}
line=""
run_started() {
    line=$(yellow_pixels)
    [ "$line" -gt 1000 ]
}
# click_start NAME: a click where Start's centre (44,647 as designed) shows.
click_start() {
    xdotool mousemove --sync $((x + 44 * scale / 1000)) $((y + 647 * scale / 1000)) click 1
    xs_poll "$XS_ATTEMPTS" run_started &&
        pass "$1: a click on Start started the run" ||
        fail "$1: after a click on Start the window shows $line yellow pixels, no current line"
}

# --- an output the window fits as designed -------------------------------------

x=0 y=0 scale=1000
if start_session 1280 1024 lesson; then
    [ "$scale" = 1000 ] &&
        pass "shows: the window's client area lies at $x,$y, where weston put it, as designed" ||
        fail "shows: the window is drawn at scale $scale/1000 on a 1280x1024 output, where it fits as designed"

    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("array-lesson")' "$XS_DIR/lesson.log" &&
        pass "icon: the window names its desktop file, array-lesson" ||
        fail "icon: the program never told the compositor its app id array-lesson"

    click_start clicks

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
fi
xs_cleanup

# --- 1280x720 with weston's panel: the window as a whole must lie on it ---------

height=720
if start_session 1280 "$height" small; then
    # The window's own size, title bar and border included, as the program
    # gave it to the compositor last.
    read -r frame_width frame_height < <(grep -o 'xdg_surface@[0-9]*\.set_window_geometry([^)]*)' "$XS_DIR/small.log" |
        tail -1 | tr -d ' ' | sed 's/.*(\(.*\))/\1/' | awk -F, '{ print $3, $4 }')
    bottom=$((y + 672 * scale / 1000))
    if [ -z "$frame_height" ]; then
        fail "fits: the program never told weston its window's geometry"
    elif [ "$frame_height" -gt $((height - panel)) ] || [ "$bottom" -gt "$height" ]; then
        fail "fits: a ${frame_width}x$frame_height window (client area to $bottom) runs off a 1280x$height output below its $panel-px panel"
    elif [ "$scale" -ge 1000 ]; then
        fail "fits: the window is drawn at scale $scale/1000, though as designed it does not fit below the panel"
    else
        pass "fits: a ${frame_width}x$frame_height window at scale $scale/1000, its client area from $x,$y to $bottom on 1280x$height"
    fi
    click_start fits
fi

xs_summary "the lesson runs natively on a Wayland desktop, whole on its output"
