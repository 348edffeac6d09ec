#!/usr/bin/env bash
# The parity test: the same actions through the desktop window and through
# the page, and after every action the two must show the same: the same
# records (the core's state and what each frontend shows of the page, the
# help, full screen and the focus), notes aside.
#
# usage: compare.sh DESKTOP_PARITY ACTIONS_FILE
#        compare.sh DESKTOP_PARITY --random SEED COUNT
#   DESKTOP_PARITY: the desktop's side (tests/parity/desktop_parity)
#   LESSON_NODE, LESSON_PAGE, LESSON_NODE_MODULES, LESSON_CHROMIUM: as for the
#   page's other tests
#
# Random actions leave out Tab and Shift+Tab: past the last control a page
# hands the focus to the browser, where a window keeps it, as each should.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
desktop=$1
shift
node=${LESSON_NODE:-node}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lesson-parity.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "$1" = "--random" ]; then
    # Twice as many drawn as asked, so that COUNT remain once Tab is out.
    # (Through a file and awk, with no pipe that closes early under pipefail.)
    "$node" "$here/../browser/parity.mjs" --random "$2" "$(($3 * 2))" >"$scratch/drawn"
    awk -v count="$3" '!/^key (Shift\+)?Tab$/ && kept++ < count' "$scratch/drawn" >"$scratch/actions"
    echo "parity: $(wc -l <"$scratch/actions") random actions of seed $2"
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
