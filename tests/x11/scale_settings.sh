#!/usr/bin/env bash
# The real program on a 1280x1024 Xvfb with the settings a desktop or a user
# can get wrong: a broken QT_SCALE_FACTOR is left out with one line and the
# window shows as designed; a --scale too large for the screen is lowered to
# the largest that fits, with one line naming it; and with no --lang the
# window speaks the desktop's language, English or Russian.
#
# usage: scale_settings.sh PROGRAM
set -u

program=$(realpath "$1")
. "$(dirname "$0")/xsession.sh"
xs_require Xvfb xdotool
xs_init

russian='Обработка'
english='Processing two-dimensional arrays'

# check NAME SIZE TITLE LINE [ARGUMENTS...]: starts the program with the
# environment in $with, and checks its window's SIZE, that its title starts
# with TITLE, and that the program printed exactly LINE ("" for nothing).
with=()
check() {
    local name=$1 size=$2 title=$3 line=$4 window="" before=$xs_failures
    shift 4
    # Only what the case sets: the desktop's scale and languages of the
    # machine running the test do not count.
    xs_start_program env "$name" -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u QT_SCALE_FACTOR \
        "${with[@]}" "$program" "$@"
    # Found by its process: without a UTF-8 locale (the C locale, or one the
    # machine lacks) Qt writes the title's Cyrillic into WM_NAME as '?'.
    _shown() {
        window=$(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" 2>/dev/null | head -n 1)
        [ -n "$window" ] || ! kill -0 "$XS_PROGRAM_PID" 2>/dev/null
    }
    xs_poll "$XS_ATTEMPTS" _shown
    if [ -z "$window" ]; then
        fail "$name: no visible window"
        cat "$XS_DIR/$name.log"
    else
        local WIDTH="" HEIGHT="" shown
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "${WIDTH}x$HEIGHT" = "$size" ] || fail "$name: the window is ${WIDTH}x$HEIGHT, expected $size"
        shown=$(xdotool getwindowname "$window")
        [[ "$shown" == "$title"* ]] || fail "$name: the window is titled '$shown', expected '$title...'"
    fi
    xs_stop "$XS_PROGRAM_PID"
    XS_PROGRAM_PID=""
    local said
    said=$(cat "$XS_DIR/$name.log")
    [ "$said" = "$line" ] || fail "$name: printed '$said', expected '$line'"
    [ "$xs_failures" -eq "$before" ] && pass "$name"
    with=()
}

xs_start_server 1280x1024 || exit 1

for factor in 0 -1 nan; do
    with=(QT_SCALE_FACTOR=$factor)
    check "QT_SCALE_FACTOR=$factor" 972x672 "$russian" \
        "array-lesson: QT_SCALE_FACTOR '$factor' is not a scale above zero: ignored"
done
with=(QT_SCALE_FACTOR=1.25)
check "QT_SCALE_FACTOR=1.25" 1215x840 "$russian" ""

check "--scale 2, too large" 1264x874 "$russian" \
    "array-lesson: scale 2 does not fit the screen's work area: taking 1.30, the largest that does" --scale 2
check "--scale 1.25, which fits" 1215x840 "$russian" "" --scale 1.25

with=(LANG=en_US.UTF-8)
check "an English desktop" 972x672 "$english" ""
with=(LANG=ru_RU.UTF-8 LC_MESSAGES=en_GB.UTF-8)
check "English messages on a Russian desktop" 972x672 "$english" ""
with=(LANG=de_DE.UTF-8)
check "a German desktop" 972x672 "$russian" ""
with=(LANG=en_US.UTF-8 LANGUAGE=ru)
check "LANGUAGE before LANG" 972x672 "$russian" ""
with=(LANG=en_US.UTF-8)
check "an English desktop, --lang ru" 972x672 "$russian" "" --lang ru
with=(LANG=C)
check "the C locale" 972x672 "$russian" ""

xs_summary "broken and too large scales, and the desktop's language"
