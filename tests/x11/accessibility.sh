#!/usr/bin/env bash
# The real program as a screen reader meets it: a private D-Bus session with
# the AT-SPI registry, the program on a private Xvfb with accessibility on, and
# accessibility_check.py, which plays steps and reads the lesson from the bus.
#
# usage: accessibility.sh PROGRAM
set -u

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# Everything below runs in a D-Bus session of its own, which ends with it.
if [ -z "${LESSON_IN_PRIVATE_BUS:-}" ]; then
    LESSON_IN_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'dbus-daemon\[' >&2)
fi

XS_DIR=$(mktemp -d)
. "$here/xsession.sh"
trap 'xs_cleanup; rm -rf "$XS_DIR"' EXIT

xs_start_server || exit 1
# Qt speaks to the bus only when a screen reader asks for it, or when told so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xs_start_program "$program" lesson
if [ -z "$(xs_find_window)" ]; then
    echo "FAIL: no visible window titled '$XS_TITLE' within 20 s"
    cat "$XS_DIR/lesson.log"
    exit 1
fi

/usr/bin/python3 "$here/accessibility_check.py" array-lesson
status=$?
if [ "$status" -ne 0 ]; then
    echo "--- program output ---"
    cat "$XS_DIR/lesson.log"
    exit 1
fi
echo "PASS: a screen reader can follow the lesson"
