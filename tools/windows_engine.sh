#!/usr/bin/env bash
# The lesson on Windows: cross-compiles the engine, the view, their tests, the
# Windows resources and the Win32 program with its tests with MinGW-w64 in
# build-windows/, then runs lesson_tests.exe and view_tests.exe under Wine,
# the Win32 window's tests with Wine's null graphics driver, and the program
# itself once under Xvfb with real clicks and keys (tests/win32/smoke.sh).
# Part of CI (test.sh with CI=true).
#
# usage: tools/windows_engine.sh [REFERENCE_DIR [CMAKE_OPTION...]]
#   REFERENCE_DIR: the Linux build's folder of lesson_tests and view_tests.
#                 Every test they list must pass on Windows, so a test that is
#                 left out of the Windows build or skipped there fails this too.
#   CMAKE_OPTION: more options for the Windows tree, e.g. -DLESSON_WERROR=ON
#
# Wine runs in a prefix of its own, made for this run and removed after it,
# so no state of an earlier run can hide a fault. Setting one up costs a few
# seconds (wineboot); it is the bulk of the time this takes when nothing
# changed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

reference=${1:-}
[ $# -gt 0 ] && shift

ensure_packages $CI_PACKAGES
# Release, as a Windows build is shipped: without debug information, which
# nobody reads here, a new tree builds in two thirds of the time.
build_in build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLESSON_ENGINE_ONLY=ON "$@"

# Debian's wine64 without its recommended wrapper package: the loader is
# not on PATH.
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=${WINESERVER:-$(dirname "$wine")/wineserver}

# The prefix, and the folder where wineserver keeps its socket (under
# TMPDIR, named anew for every prefix), both go in one folder that is
# removed afterwards.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lesson-wine.XXXXXX")
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$scratch"
}
# Set before the trap, so that it never stops the wineserver of another prefix.
export WINEPREFIX=$scratch/prefix TMPDIR=$scratch/tmp
trap cleanup EXIT
mkdir "$TMPDIR"
# No debug channels; no offer to download Mono or Gecko, which the tests do
# not use; and no display, so a developer's desktop shows no Wine window.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Deadlines far beyond the few seconds each takes, so that a Wine that hangs
# fails the run instead of holding CI until its own limit.
log=build-windows/wine.log
if ! timeout 300 "$wine" wineboot --init >"$log" 2>&1; then
    cat "$log"
    echo "FAIL: Wine could not set up its prefix"
    exit 1
fi
fail() {
    printf '%s\n' "$output"
    echo "FAIL: $*"
    exit 1
}

# run_tests NAME: runs NAME.exe under Wine and compares what passed with the
# tests the Linux build's NAME lists.
run_tests() {
    local name=$1 compare=${2:-compare} status=0 passed expected missing
    # The Win32 window's random walk takes a minute or two of these.
    timeout 900 "$wine" "build-windows/$name.exe" >"$log" 2>&1 || status=$?
    # A Windows program ends its lines with CR LF.
    output=$(tr -d '\r' <"$log")
    [ "$status" -ne 124 ] || fail "$name.exe did not end within 900 s under Wine"
    [ "$status" -eq 0 ] || fail "$name.exe exited with $status under Wine"
    passed=$(printf '%s\n' "$output" | sed -n 's/^\[       OK \] \([^ ]*\) .*/\1/p' | sort)
    [ -n "$passed" ] || fail "$name.exe ran no tests"
    if [ -n "$reference" ] && [ "$compare" = compare ]; then
        # --gtest_list_tests prints each suite, then its tests indented, some
        # followed by a comment on their parameter.
        [ -x "$reference/$name" ] || fail "no test program $reference/$name to compare with"
        expected=$("$reference/$name" --gtest_list_tests | awk '
            /^[^ ]/ { suite = $1 }
            /^  / && (suite $1) !~ /DISABLED_/ { print suite $1 }' | sort)
        missing=$(comm -23 <(printf '%s\n' "$expected") <(printf '%s\n' "$passed"))
        [ -z "$missing" ] || fail "tests of $reference/$name that did not pass on Windows:
$missing"
    fi
    echo "PASS: $name.exe under Wine: $(printf '%s\n' "$passed" | wc -l) tests passed"
}

output=""
run_tests lesson_tests
run_tests view_tests

# The window: Tahoma (Wine looks for it only in the prefix's Fonts; its bold
# is left out, as fonts-wine's draws regular strokes and Wine makes a bolder
# one from the regular face) and Marlett for the title bar's buttons; windows
# that need no window manager (no 2-s wait when one closes); and the null
# graphics driver, with which the window draws into memory that BitBlt reads,
# no X server needed. The driver is read when Wine starts its desktop, so
# the server is restarted.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
settings() {
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Graphics"="%s"\n' "$1"
}
graphics() {
    settings "$1" >"$scratch/settings.reg"
    "$wine" regedit /S "$(winepath_of "$scratch/settings.reg")" >>"$log" 2>&1
    "$wineserver" -k 2>/dev/null || :
}
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
graphics null
run_tests win32_tests alone

# The program itself under an X server, clicked and keyed as a user does.
# Each of its waits is bounded by itself, a minute at most; the deadline,
# beyond all of them together, only stops a check that hangs outside them.
graphics x11
timeout 600 tests/win32/smoke.sh "$wine" build-windows/array-lesson.exe
