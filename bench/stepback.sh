#!/usr/bin/env bash
# The worst step back with its painting, on X (a private Xvfb unless DISPLAY is set).
#   bench/stepback.sh [--runs N]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_build stepback_bench
bench_display
"$BUILD_DIR/bench/stepback_bench" "$@"
