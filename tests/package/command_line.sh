#!/usr/bin/env bash
# The program's command line, as a user meets it: options that are read and
# answered before any window (so no display is needed), and clear refusals.
#
# usage: command_line.sh PROGRAM VERSION
set -u
program=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGUMENTS...: runs the
# program with no display at all; a pattern "" means that stream stays empty.
expect() {
    local name=$1 status=$2 out_pattern=$3 err_pattern=$4 before=$failures
    shift 5
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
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
    [ "$failures" -eq "$before" ] && echo "PASS: $name"
}

expect "--version" 0 "^array-lesson ${version//./\\.}\$" "" -- --version
expect "--help" 0 "^Usage: array-lesson .*--lang ru\|en" "" -- --help
expect "an unknown language" 2 "" "unknown language 'xx' for --lang: use ru or en" -- --lang xx
expect "an unknown language, as --lang=" 2 "" "unknown language 'de'" -- --lang=de
expect "--lang without a language" 2 "" "--lang needs a language" -- --lang
expect "an unknown option" 2 "" "unknown argument '--colour'" -- --colour
expect "a stray argument" 2 "" "unknown argument 'lesson.pas'" -- lesson.pas

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures problem(s)"
    exit 1
fi
echo "PASS: the command line answers and refuses as it should"
