#!/usr/bin/env bash
# The parity test: the same actions through the desktop window and through
# the page, and after every action the two must show the same: the same
# records (the core's state, the predict mode's among it, and what each
# frontend shows of the page, the help, full screen, the focus and the
# predict mode's strip and frame), notes aside.
#
# usage: compare.sh DESKTOP_PARITY ACTIONS_FILE
#        compare.sh DESKTOP_PARITY --random COUNT
#   DESKTOP_PARITY: the desktop's side (tests/parity/desktop_parity)
#   LESSON_RANDOM_SEED: the random actions' seed, a number from 0 to
#   4294967295; without it, a fixed one. It is printed first, to replay a
#   failure with.
#   LESSON_NODE, LESSON_PAGE, LESSON_NODE_MODULES, LESSON_CHROMIUM: as for the
#   page's other tests
#
# Tab and Shift+Tab are actions like any other, but at the edge of the
# keyboard order: a Tab from the last control of the order (a Shift+Tab from
# the first) takes a window's focus round to the other end (shown smaller or
# full screen too) and hands a page's to the browser, each as it should; and in the help, whose controls are each frontend's own.
# Both sides leave such a Tab out and record "skipped:"
# (web/tests/browser/parity.mjs says how each finds the edge), so that the
# records still compare, and say that both orders end at the same controls.
# Ctrl+Tab and Ctrl+Shift+Tab are in. A browser keeps them for its own tabs,
# and the page's help does not list them, but a page that is given one (as
# here, through the browser's input) hands it to the core as it does every
# key, and the core turns to the other page, as the window's tab control
# does: both frontends are meant to agree on them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
desktop=$1
shift
node=${LESSON_NODE:-node}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lesson-parity.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "$1" = "--random" ]; then
    seed=${LESSON_RANDOM_SEED:-20261215}
    if ! [[ $seed =~ ^[0-9]{1,10}$ ]] || [ "$seed" -gt 4294967295 ]; then
        echo "compare.sh: LESSON_RANDOM_SEED must be a number from 0 to 4294967295, not '$seed'" >&2
        exit 2
    fi
    echo "parity: LESSON_RANDOM_SEED=$seed, $2 random actions"
    "$node" "$here/../browser/parity.mjs" --random "$seed" "$2" >"$scratch/actions"
else
    cp "$1" "$scratch/actions"
    echo "parity: $(grep -c -v -E '^\s*(#|$)' "$scratch/actions") actions of $1"
fi

"$desktop" "$scratch/actions" >"$scratch/desktop.raw"
"$node" "$here/../browser/parity.mjs" "$scratch/actions" >"$scratch/page.raw"
grep -v '^note:' "$scratch/desktop.raw" >"$scratch/desktop"
grep -v '^note:' "$scratch/page.raw" >"$scratch/page"
if ! cmp -s "$scratch/desktop" "$scratch/page"; then
    # Where the two part, and what each said there.
    first=$(cmp "$scratch/desktop" "$scratch/page" || true)
    first=$(printf "%s" "$first" | sed -n 's/.* line \([0-9]*\)$/\1/p')
    action=$(head -n "$first" "$scratch/desktop" | grep '^# action' | tail -1)
    echo "FAIL: the desktop and the page differ after $action"
    diff -u --label desktop --label page "$scratch/desktop" "$scratch/page" | head -60
    exit 1
fi
echo "PASS: $(grep -c '^# action' "$scratch/desktop") records the same"
