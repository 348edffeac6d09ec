# The one library of the checks that run the real program on a private X server
# (every script in this folder, ../package/deb_check.sh and tools/screenshot.sh
# source it): results, tools, an Xvfb on a free display, the program, window
# managers and panels, and waiting by polling.
#
# A script either calls xs_init, which makes $XS_DIR (a scratch folder of its
# own), counts failures and cleans up on exit, or sets XS_DIR itself and calls
# xs_cleanup from its own EXIT trap.
#
# Nothing here waits by the clock: a wait polls its condition every tenth of a
# second, a bounded number of times, and the bounds are generous, so a slow or
# busy machine makes a check slower, never failed.

XS_SERVER_PID=""
XS_PROGRAM_PID=""
XS_HELPER_PIDS=""
XS_TITLE='Обработка'
# A minute of polls for things that take a moment: a server, a window, a frame.
XS_ATTEMPTS=600

# --- results --------------------------------------------------------------------

xs_failures=0

fail() {
    echo "FAIL: $*"
    xs_failures=$((xs_failures + 1))
}

pass() {
    echo "PASS: $*"
}

# xs_summary WHAT: the script's last word and exit status.
xs_summary() {
    if [ "$xs_failures" -ne 0 ]; then
        echo "FAIL: $xs_failures problem(s)"
        exit 1
    fi
    echo "PASS: $*"
    exit 0
}

# xs_require TOOL...: the tools a check needs. A developer without one gets a
# skip that ctest shows (exit 77); CI, where ./test.sh installs every one, fails.
xs_require() {
    local tool missing=""
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
    done
    [ -z "$missing" ] && return 0
    if [ "${CI:-}" = "true" ]; then
        echo "FAIL: missing:$missing (tools/setup.sh lists the packages)"
        exit 1
    fi
    echo "SKIP: missing:$missing (./test.sh installs them)"
    exit 77
}

# --- set-up and clean-up --------------------------------------------------------

xs_init() {
    XS_DIR=$(mktemp -d)
    trap 'xs_cleanup; rm -rf "$XS_DIR" ${XS_BUS_DIR:+"$XS_BUS_DIR"}' EXIT
}

# xs_private_bus SCRIPT [ARG...]: runs the script again in a D-Bus session of
# its own, which ends with it, and returns at once in that second run. The
# accessibility bus, started on demand in a session, keeps its socket in
# $XDG_RUNTIME_DIR, or in ~/.cache where that is unset (root in CI): two such
# sessions at once would share the one path, and the first to end would take
# the other's socket with it. Each session gets a runtime folder of its own,
# which xs_init's clean-up removes.
xs_private_bus() {
    [ -n "${LESSON_IN_PRIVATE_BUS:-}" ] && return 0
    xs_require dbus-run-session
    local runtime
    runtime=$(mktemp -d) || exit 1
    chmod 700 "$runtime"
    LESSON_IN_PRIVATE_BUS=1 XS_BUS_DIR=$runtime XDG_RUNTIME_DIR=$runtime \
        exec dbus-run-session -- bash "$@" 2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry' -e 'xfconfd' >&2)
}

# xs_stop PID: ends a process this library started and reaps it. Safe under
# set -e, and for a process that has ended already.
xs_stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Stops the program, the helpers (window manager, panel, compositor) and the
# server, in that order. Scripts call it from their EXIT trap and between cases.
xs_cleanup() {
    if [ -n "$XS_PROGRAM_PID" ] && kill -0 "$XS_PROGRAM_PID" 2>/dev/null; then
        kill -KILL "$XS_PROGRAM_PID" 2>/dev/null || true
        wait "$XS_PROGRAM_PID" 2>/dev/null || true
    fi
    local pid
    for pid in $XS_HELPER_PIDS; do
        xs_stop "$pid"
    done
    xs_stop "$XS_SERVER_PID"
    XS_PROGRAM_PID="" XS_HELPER_PIDS="" XS_SERVER_PID=""
}

# --- waiting --------------------------------------------------------------------

# xs_poll ATTEMPTS COMMAND...: runs COMMAND until it succeeds, at most ATTEMPTS
# times, a tenth of a second apart; fails when it never did.
xs_poll() {
    local attempts=$1 i
    shift
    for ((i = 0; i < attempts; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# --- the server -----------------------------------------------------------------

# xs_start_server [WIDTHxHEIGHT]: starts Xvfb on the first free display (a
# 1280x1024 screen unless told otherwise) and exports DISPLAY. -noreset keeps
# the server as it is when its last client leaves: a reset would drop what was
# set on the root window and hold up the next program.
xs_start_server() {
    local size=${1:-1280x1024}
    : >"$XS_DIR/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
        3>"$XS_DIR/display" 2>"$XS_DIR/xvfb.log" &
    XS_SERVER_PID=$!
    # Xvfb writes the number once it accepts connections.
    local number=""
    _xs_display_written() {
        read -r number <"$XS_DIR/display" && [ -n "$number" ] && return 0
        kill -0 "$XS_SERVER_PID" 2>/dev/null || return 0
        return 1
    }
    xs_poll "$XS_ATTEMPTS" _xs_display_written
    if [ -z "$number" ]; then
        echo "Xvfb did not start:" >&2
        cat "$XS_DIR/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$number
}

# --- the program ----------------------------------------------------------------

# xs_start_program PROGRAM NAME [ARGUMENTS...]: starts it on the server with a
# fresh runtime directory, in Russian (the language follows the desktop's,
# and the checks find the window by its title) and UTF-8; its output goes to
# $XS_DIR/NAME.log.
xs_start_program() {
    local runtime
    runtime=$(mktemp -d "$XS_DIR/runtime.XXXXXX")
    LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime \
        "$1" "${@:3}" >"$XS_DIR/$2.log" 2>&1 &
    XS_PROGRAM_PID=$!
}

# Prints the id of the program's visible window once it shows; prints nothing
# when it never does. The program that xs_start_program started, when there is
# one, so that a window of an earlier case on its way out is never taken.
xs_find_window() {
    local found=""
    _xs_window_shown() {
        if [ -n "$XS_PROGRAM_PID" ]; then
            found=$(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" --name "$XS_TITLE" 2>/dev/null | head -n 1)
            [ -n "$found" ] && return 0
            # A program that has ended shows nothing: stop waiting.
            kill -0 "$XS_PROGRAM_PID" 2>/dev/null || return 0
            return 1
        fi
        found=$(xdotool search --onlyvisible --name "$XS_TITLE" 2>/dev/null | head -n 1)
        [ -n "$found" ]
    }
    xs_poll "$XS_ATTEMPTS" _xs_window_shown
    [ -n "$found" ] && echo "$found"
}

# xs_wait_exit PID SECONDS: waits for the program to end by itself, polling for
# about SECONDS, and returns its exit status; if it is still running then, kills
# it and returns 124.
xs_wait_exit() {
    local pid=$1
    _xs_ended() { ! kill -0 "$pid" 2>/dev/null; }
    if ! xs_poll $(($2 * 10)) _xs_ended; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid"
}

# xs_windows_titled TITLE: the visible windows of the program xs_start_program
# started whose title begins with TITLE, one id a line. (xdotool's search by
# name does not tell Cyrillic titles apart: "Как пользоваться" finds the
# lesson's window too.)
xs_windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" "" 2>/dev/null); do
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1" && echo "$id"
    done
}

# --- window managers and panels -------------------------------------------------

# The root window's _NET_WORKAREA of the first desktop as "X Y WIDTH HEIGHT",
# or nothing while no window manager has set it.
xs_work_area() {
    xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' |
        awk -F', *' 'NF >= 4 { print $1, $2, $3, $4 }'
}

# Whether an EWMH window manager runs: _NET_SUPPORTING_WM_CHECK names a window
# that exists and names itself (a property left by an earlier one does not).
xs_wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

# xs_start_helper NAME COMMAND...: starts a window manager, panel or compositor
# for the session, its output in $XS_DIR/NAME.log; xs_cleanup stops it.
xs_start_helper() {
    local name=$1
    shift
    "$@" >"$XS_DIR/$name.log" 2>&1 &
    XS_HELPER_PIDS="$XS_HELPER_PIDS $!"
}

# xs_frame WINDOW: the window's frame on the screen as "X Y WIDTH HEIGHT": its
# client area where the X server has it, grown by the _NET_FRAME_EXTENTS its
# window manager declares. (xdotool getwindowgeometry is no help here: under a
# window manager it adds the frame's inset to the position.)
xs_frame() {
    local x y width height extents
    read -r x y width height < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,)
    [ -n "$x" ] && [ -n "$width" ] || return 1
    local left=0 right=0 top=0 bottom=0
    [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}
