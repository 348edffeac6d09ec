#!/usr/bin/env bash
# Time of one step with its painting, on X (a private Xvfb unless DISPLAY is set).
#   bench/step.sh [step_bench options]     # e.g. --runs 50, --mode program
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_build step_bench
bench_display
"$BUILD_DIR/bench/step_bench" "$@"
