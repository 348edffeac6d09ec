#!/usr/bin/env bash
# Instructions per step under callgrind: the same steps as step_bench's
# "as the program paints" mode, counted only inside the measured steps, so the
# figure does not drift with the machine's load. Prints the functions that
# cost most.
#   bench/step_callgrind.sh [runs]     # default 3 runs of 124 steps
# Environment: BUILD_DIR as for the other scripts; KEEP=DIR keeps the profile
# there for callgrind_annotate or kcachegrind.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
runs=${1:-3}
# valgrind first: step_bench takes its callgrind macros from valgrind's header.
ensure_packages valgrind
bench_build step_bench
bench_display

work=$(mktemp -d /tmp/bench-callgrind.XXXXXX)
cleanup_work() { rm -rf "$work"; bench_cleanup; }
trap cleanup_work EXIT
profile=$work/callgrind.out

# The window is built uninstrumented; step_bench switches instrumentation on
# once it is shown and toggles collection around each measured step.
valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
    --callgrind-out-file="$profile" \
    "$BUILD_DIR/bench/step_bench" --mode program --runs "$runs" --callgrind >"$work/report" 2>"$work/valgrind.log" || {
    cat "$work/valgrind.log" >&2
    exit 1
}

steps=$(awk '/^callgrind_steps/ {print $2}' "$work/report")
total=$(awk '/^(summary|totals):/ {print $2; exit}' "$profile")
if [ -z "$steps" ] || [ -z "$total" ]; then
    echo "no profile: see $work" >&2
    trap bench_cleanup EXIT
    exit 1
fi

echo "Instructions per step (callgrind), as the program paints"
sed -n 2p "$work/report"   # the machine line
echo "$runs runs x 124 steps after one uncounted warm-up run"
echo
awk -v t="$total" -v s="$steps" 'BEGIN {
    printf "instructions: %d over %d steps = %.0f per step\n", t, s, t / s }'
echo
callgrind_annotate --inclusive=yes --threshold=100 "$profile" >"$work/inclusive" 2>/dev/null
callgrind_annotate --threshold=100 "$profile" >"$work/self" 2>/dev/null
# Rows of an annotation: "count (percent)  file:function [object]".
rows() { awk '$1 ~ /^[0-9,]+$/ && $2 ~ /^\(/' "$1"; }
echo "The program's own functions, inclusive (with what they call):"
rows "$work/inclusive" | grep -E 'TForm1::|lesson::|display::' | awk 'n++ < 15' || true
echo
echo "Where the instructions go, self (without what they call):"
rows "$work/self" | awk 'n++ < 15' || true
echo

if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "$profile" "$KEEP/"
    echo "profile kept in $KEEP/callgrind.out"
fi
