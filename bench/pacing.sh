#!/usr/bin/env bash
# Pacing of a whole Auto run in real time, on X (a private Xvfb unless DISPLAY
# is set). At the program's 1000 ms it takes a little over 2 minutes.
#   bench/pacing.sh [--interval MS] [--csv FILE]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_build pacing_bench
bench_display
"$BUILD_DIR/bench/pacing_bench" "$@"
