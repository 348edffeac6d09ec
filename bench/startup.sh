#!/usr/bin/env bash
# Start-up time and peak memory of the lesson window against the painted floor
# and an empty window, on X (a private Xvfb unless DISPLAY is set).
#   bench/startup.sh [runs] [--compare PROGRAM]...   # default 20 rounds
set -euo pipefail
# A desktop has a session bus; without one, every Qt program would also try to
# start one of its own at start-up.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
bench_build startup_bench startup_probe startup_painted startup_floor
bench_display
runs=${1:-20}
[ $# -gt 0 ] && shift
"$BUILD_DIR/bench/startup_bench" --runs "$runs" "$@"
