#!/usr/bin/env bash
# The real program under the window managers a classroom may have (openbox,
# xfwm4, icewm), each on a 1366x768 screen of its own with a real tint2 panel
# that reserves the bottom 48 px, so the window manager sets _NET_WORKAREA to
# 0,0,1366,720 itself. Each time the window is 972x672, and its frame, as the
# window manager declares it, ends where the program puts it once the frame is
# known: centred across the desktop, moved up just enough to clear the panel.
#
# usage: window_managers.sh PROGRAM
set -u

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# xfwm4 keeps its settings in xfconfd, which it reaches over D-Bus: the whole
# check runs in a session bus of its own, which ends with it.
. "$here/xsession.sh"
xs_private_bus "$0" "$@"

xs_require Xvfb xdotool xprop xwininfo openbox xfwm4 icewm tint2
xs_init

# The window managers and the panel write their settings and caches here, not
# in the home of whoever runs the tests.
export HOME=$XS_DIR/home XDG_CONFIG_HOME=$XS_DIR/home/.config XDG_CACHE_HOME=$XS_DIR/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# A task bar 48 px high along the bottom of the screen, reserved (a strut) so
# that windows are kept above it.
cat >"$XS_DIR/tint2rc" <<'EOF'
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 48
panel_layer = top
strut_policy = follow_size
panel_dock = 0
autohide = 0
EOF
# icewm without its own task bar: tint2's is the one that reserves the space.
mkdir -p "$XS_DIR/icewm"
printf 'ShowTaskBar=0\n' >"$XS_DIR/icewm/preferences"

screen_width=1366 screen_height=768 work_height=720

# Where the frame ends up: its halves rounded down on their own, then moved up
# to the panel's edge where the centred frame would run under it.
expected_frame() {
    local width=$1 height=$2 x y
    x=$((screen_width / 2 - width / 2))
    y=$((screen_height / 2 - height / 2))
    [ $((y + height)) -gt "$work_height" ] && y=$((work_height - height))
    echo "$x $y $width $height"
}

work_area_is_set() {
    [ "$(xs_work_area)" = "0 0 $screen_width $work_height" ]
}

# check NAME COMMAND...: one window manager, started by COMMAND.
check() {
    local name=$1 before=$xs_failures
    shift
    xs_start_server "${screen_width}x$screen_height" || {
        fail "$name: no X server"
        return
    }
    xs_start_helper "$name" "$@"
    if ! xs_poll "$XS_ATTEMPTS" xs_wm_running; then
        fail "$name: the window manager did not start"
        cat "$XS_DIR/$name.log"
        xs_cleanup
        return
    fi
    xs_start_helper tint2 tint2 -c "$XS_DIR/tint2rc"
    if ! xs_poll "$XS_ATTEMPTS" work_area_is_set; then
        fail "$name: the work area is [$(xs_work_area)] with tint2's strut, expected 0 0 $screen_width $work_height"
        cat "$XS_DIR/tint2.log"
        xs_cleanup
        return
    fi

    xs_start_program "$program" "$name-lesson"
    local window
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "$name: the window did not show"
        cat "$XS_DIR/$name-lesson.log"
        xs_cleanup
        return
    fi

    # The frame is known once the window manager has framed the window; the
    # program then places the window once more. Wait for that place.
    local frame="" first="" expected=""
    settled() {
        frame=$(xs_frame "$window") || return 1
        [ -z "$first" ] && first=$frame
        local x y width height
        read -r x y width height <<<"$frame"
        [ "$width" -gt 972 ] && [ "$height" -gt 672 ] || return 1
        expected=$(expected_frame "$width" "$height")
        [ "$frame" = "$expected" ]
    }
    if ! xs_poll "$XS_ATTEMPTS" settled; then
        fail "$name: the frame lies at [$frame] (x y width height), expected [$expected]"
    fi

    local x y width height client
    read -r x y width height <<<"$frame"
    if [ "$y" -lt 0 ] || [ $((y + height)) -gt "$work_height" ] || [ "$x" -lt 0 ] || [ $((x + width)) -gt "$screen_width" ]; then
        fail "$name: the frame [$frame] runs out of the work area 0 0 $screen_width $work_height"
    fi
    client=$(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')
    [ "$client" = 972x672 ] || fail "$name: the client area is $client, expected 972x672"

    [ "$xs_failures" -eq "$before" ] &&
        pass "$name: frame $width x $height at $x,$y (first seen at ${first% * *}), inside the work area"
    xs_cleanup
}

check openbox openbox --sm-disable
check xfwm4 xfwm4 --compositor=off --sm-client-disable
check icewm env ICEWM_PRIVCFG="$XS_DIR/icewm" icewm

xs_summary "the window stays in the work area under every window manager"
