#!/usr/bin/env bash
# The real program as a screen reader meets it: a private D-Bus session with
# the AT-SPI registry, the program on a private Xvfb with accessibility on, and
# accessibility_check.py, which plays steps and reads the lesson from the bus.
#
# usage: accessibility.sh PROGRAM
set -u

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xsession.sh"
xs_require Xvfb xdotool dbus-run-session dbus-send /usr/bin/python3
if [ ! -d /usr/lib/python3/dist-packages/pyatspi ] ||
    ! { command -v at-spi-bus-launcher || [ -x /usr/libexec/at-spi-bus-launcher ]; } >/dev/null 2>&1; then
    [ "${CI:-}" = "true" ] && echo "FAIL: missing: at-spi2-core or python3-pyatspi" && exit 1
    echo "SKIP: missing: at-spi2-core or python3-pyatspi (./test.sh installs them)"
    exit 77
fi

# Everything below runs in a D-Bus session of its own, which ends with it.
xs_private_bus "$0" "$@"

xs_init

xs_start_server || exit 1

# The accessibility bus and its registry start on first use. On a busy machine
# that takes long enough for a client's first call to time out, and a program
# that cannot reach the bus as it starts stays silent for good: start both
# here, and wait until they answer.
a11y_bus=""
_a11y_bus_up() {
    a11y_bus=$(dbus-send --session --print-reply=literal --reply-timeout=10000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$a11y_bus" ]
}
_registry_up() {
    dbus-send --bus="$a11y_bus" --print-reply --reply-timeout=10000 --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
if ! xs_poll "$XS_ATTEMPTS" _a11y_bus_up || ! xs_poll "$XS_ATTEMPTS" _registry_up; then
    echo "FAIL: the accessibility bus or its registry did not start (bus: '$a11y_bus')"
    exit 1
fi
# Qt speaks to the bus only when a screen reader asks for it, or when told so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# check NAME [CHECK-OPTION [PROGRAM-OPTION...]]: starts the program, with the
# options given, and runs the check on it. Now and then the bus never brings
# the program's events to the client at all (the check says so before any
# step, with status 3): that is the session, not the program, and a new
# program in the same session is tried, twice at most.
check() {
    local name=$1 option=${2:-} status
    for attempt in 1 2 3; do
        xs_start_program "$program" "$name" "${@:3}"
        if [ -z "$(xs_find_window)" ]; then
            echo "FAIL: no visible window titled '$XS_TITLE'"
            cat "$XS_DIR/$name.log"
            return 1
        fi
        /usr/bin/python3 "$here/accessibility_check.py" array-lesson $option
        status=$?
        xs_stop "$XS_PROGRAM_PID"
        XS_PROGRAM_PID=""
        [ "$status" -eq 3 ] && [ "$attempt" -lt 3 ] || break
        echo "the bus brought no event: starting the program again"
    done
    if [ "$status" -ne 0 ]; then
        echo "--- program output ($name) ---"
        cat "$XS_DIR/$name.log"
        return 1
    fi
}

check lesson || exit 1
# The options that put the lesson somewhere at start, through the real program.
check options --step-40-interval-2 --step 40 --interval 2 || exit 1
pass "a screen reader can follow the lesson"
