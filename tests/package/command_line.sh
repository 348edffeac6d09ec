#!/usr/bin/env bash
# The program's command line, as a user meets it: options that are read and
# answered before any window (so no display is needed), clear refusals, and one
# clear line, not an abort, where no window can be shown.
#
# usage: command_line.sh PROGRAM VERSION
set -u
program=$(realpath "$1") version=$2
. "$(dirname "$0")/results.sh"

# expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGUMENTS...: runs the
# program in a scratch directory with no display at all, plus the environment
# in $with; a pattern "" means that stream stays empty.
with=()
expect() {
    local name=$1 status=$2 out_pattern=$3 err_pattern=$4 before=$failures
    shift 5
    (cd "$scratch/cwd" && ulimit -c unlimited 2>/dev/null
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${with[@]}" "$program" "$@") \
        >"$scratch/out" 2>"$scratch/err" </dev/null
    local got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
    if [ -z "$out_pattern" ]; then
        [ -s "$scratch/out" ] && fail "$name: printed on stdout: $(head -c 200 "$scratch/out")"
    else
        grep -Eq -- "$out_pattern" "$scratch/out" || fail "$name: stdout lacks /$out_pattern/: $(head -c 300 "$scratch/out")"
    fi
    if [ -z "$err_pattern" ]; then
        [ -s "$scratch/err" ] && fail "$name: printed on stderr: $(head -c 200 "$scratch/err")"
    else
        grep -Eq -- "$err_pattern" "$scratch/err" || fail "$name: stderr lacks /$err_pattern/: $(head -c 300 "$scratch/err")"
    fi
    if ls "$scratch/cwd" | grep -q .; then
        fail "$name: left $(ls "$scratch/cwd" | head -n 3 | tr '\n' ' ')behind"
        rm -rf "${scratch:?}/cwd"/*
    fi
    [ "$failures" -eq "$before" ] && echo "PASS: $name"
}
mkdir "$scratch/cwd"

# one_line NAME: what the last run printed on stderr is a single line.
one_line() {
    local lines
    lines=$(wc -l <"$scratch/err")
    [ "$lines" -eq 1 ] || fail "$1: $lines lines on stderr, expected one: $(head -c 300 "$scratch/err")"
}

expect "--version" 0 "^array-lesson ${version//./\\.}\$" "" -- --version
expect "--help" 0 "^Usage: array-lesson .*--lang ru\|en" "" -- --help
expect "an unknown language" 2 "" "unknown language 'xx' for --lang: use ru or en" -- --lang xx
expect "an unknown language, as --lang=" 2 "" "unknown language 'de'" -- --lang=de
expect "--lang without a language" 2 "" "--lang needs a language" -- --lang
expect "an unknown option" 2 "" "unknown argument '--colour'" -- --colour
expect "a stray argument" 2 "" "unknown argument 'lesson.pas'" -- lesson.pas
expect "a scale below 0.5" 2 "" "bad scale '0.4' for --scale: use a factor from 0.5 to 4, or fit" -- --scale 0.4
expect "a scale above 4" 2 "" "bad scale '4.5'" -- --scale=4.5
expect "a scale that is no number" 2 "" "bad scale 'abc'" -- --scale abc
expect "a scale with a decimal comma" 2 "" "bad scale '1,5'" -- --scale 1,5
expect "--scale without a factor" 2 "" "--scale needs a factor from 0.5 to 4, or fit" -- --scale
expect "an interval below 0.25 s" 2 "" "^array-lesson: bad interval '0.2' for --interval: use a number of seconds from 0.25 to 4\$" -- --interval 0.2
expect "an interval above 4 s" 2 "" "bad interval '5'" -- --interval=5
expect "an interval that is no number" 2 "" "bad interval '1s'" -- --interval 1s
expect "--interval without seconds" 2 "" "--interval needs a number of seconds from 0.25 to 4" -- --interval
# Qt's mirrored layout: the window is designed left to right.
expect "-reverse" 2 "" "^array-lesson: '-reverse' is not supported: the window is designed left to right\$" -- -reverse
one_line "-reverse"
expect "--reverse" 2 "" "'--reverse' is not supported" -- --lang en --reverse

# One dash is Qt's: a typo of the lesson's own options, or any option of Qt's
# docs/options.md does not name, is refused in one line; the ones it names are taken.
for typo in "-lang en:--lang" "-scale 2:--scale" "-interval 0:--interval" "-help:--help" "-version:--version" "-V:--version"; do
    args=${typo%%:*} meant=${typo#*:}
    # shellcheck disable=SC2086 # the arguments are split on purpose
    expect "$args" 2 "" "^array-lesson: unknown option '${args%% *}': did you mean '$meant'\?\$" -- $args
    one_line "$args"
done
expect "-x" 2 "" "^array-lesson: unknown option '-x': 'array-lesson --help' lists the options\$" -- -x
one_line "-x"
expect "Qt's options docs/options.md names" 0 "^array-lesson ${version//./\\.}\$" "" -- -platform offscreen -display :99 \
    -style fusion -style=fusion -stylesheet none.qss -stylesheet=none.qss -platformtheme none -qwindowtitle T \
    -session none -sync -nograb -dograb --version

# What a user gave, shown so that it does nothing to the terminal: the escapes
# that would retitle and recolour it written out, bytes that are not UTF-8 too,
# and a value of 100,000 characters cut.
# plain NAME: stderr holds no control character but line breaks, is UTF-8,
# and is short.
plain() {
    LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$scratch/err" && fail "$1: control characters on stderr: $(od -c "$scratch/err" | head -3)"
    iconv -f UTF-8 -t UTF-8 "$scratch/err" >/dev/null 2>&1 || fail "$1: stderr is not UTF-8"
    [ "$(wc -c <"$scratch/err")" -le 300 ] || fail "$1: $(wc -c <"$scratch/err") bytes on stderr"
}
expect "--lang with a terminal's escapes" 2 "" "unknown language '\\\\x1b\]0;TITLE\\\\x07\\\\x1b\[31mred'" -- --lang $'\e]0;TITLE\a\e[31mred'
plain "--lang with a terminal's escapes"
expect "--scale with bytes that are not UTF-8" 2 "" "bad scale 'a\\\\xff\\\\xfe'" -- --scale $'a\xff\xfe'
plain "--scale with bytes that are not UTF-8"
long=$(head -c 100000 /dev/zero | tr '\0' x)
expect "an argument of 100,000 characters" 2 "" "^array-lesson: unknown argument 'x{60}…'\$" -- "$long"
plain "an argument of 100,000 characters"
with=(QT_SCALE_FACTOR=$'\e[2J')
expect "QT_SCALE_FACTOR with an escape" 1 "" "^array-lesson: QT_SCALE_FACTOR '\\\\x1b\[2J' is not a scale above zero: ignored\$" --
with=()

# A desktop scale too small to show the window is refused as --scale refuses
# one; a broken one (no number above zero) is left out with a word, and the
# program goes on, here to find no display.
with=(QT_SCALE_FACTOR=0.3)
expect "QT_SCALE_FACTOR below 0.5" 2 "" "^array-lesson: bad scale '0.3' in QT_SCALE_FACTOR: use a factor from 0.5 to 4, or unset it\$" --
one_line "QT_SCALE_FACTOR below 0.5"
expect "QT_SCALE_FACTOR below 0.5, with --scale" 1 "" "^array-lesson: no display:" -- --scale 1
for factor in 0 -1 nan inf abc; do
    with=(QT_SCALE_FACTOR=$factor)
    expect "QT_SCALE_FACTOR=$factor" 1 "" "^array-lesson: QT_SCALE_FACTOR '$factor' is not a scale above zero: ignored\$" --
    grep -q "^array-lesson: no display:" "$scratch/err" || fail "QT_SCALE_FACTOR=$factor: did not go on: $(head -c 300 "$scratch/err")"
done
with=()

# Where no window can be shown: one line that names what is missing, exit
# status 1, and no core file (Qt itself aborts there).
expect "no display" 1 "" "^array-lesson: no display: set DISPLAY or WAYLAND_DISPLAY, or run under a desktop\$" --
one_line "no display"
expect "no display, with a scale" 1 "" "^array-lesson: no display:" -- --scale fit
# A display number with no server behind it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
with=(DISPLAY=:$free XDG_RUNTIME_DIR=$scratch)
expect "a display with no X server" 1 "" "^array-lesson: cannot open the display :$free: no X server answers there" --
one_line "a display with no X server"
with=(QT_QPA_PLATFORM=nosuchplatform XDG_RUNTIME_DIR=$scratch)
expect "a window platform Qt lacks" 1 "" "^array-lesson: Qt's window platform 'nosuchplatform' is not installed" --
one_line "a window platform Qt lacks"
with=()

finish "the command line" "the command line answers and refuses as it should"
