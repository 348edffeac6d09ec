#!/usr/bin/env bash
# Start-up time and peak memory of the lesson window against an empty window of
# the same size, on X (a private Xvfb unless DISPLAY is set).
#   bench/startup.sh [runs]        # default 20 of each
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_build startup_bench startup_probe startup_floor
bench_display
"$BUILD_DIR/bench/startup_bench" --runs "${1:-20}"
