#!/usr/bin/env bash
# What ./run.sh configures: the program alone, without the tests and the
# benchmarks. It must configure where GoogleTest is missing (here: hidden from
# CMake) and offer no test program to build, nor the package's documents,
# whose manual page needs scdoc.
#
# usage: program_only_build.sh SOURCE_DIR
set -u
source_dir=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

if ! cmake -S "$source_dir" -B "$tree" -DBUILD_TESTING=OFF -DLESSON_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tree/configure.log" 2>&1; then
    cat "$tree/configure.log"
    echo "FAIL: the program alone does not configure without GoogleTest"
    exit 1
fi
targets=$(cmake --build "$tree" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
failures=0
printf '%s\n' "$targets" | grep -qx array-lesson || { echo "FAIL: no array-lesson target"; failures=1; }
unwanted=$(printf '%s\n' "$targets" | grep -E '_tests$|_bench$|^man_page$' | tr '\n' ' ')
[ -z "$unwanted" ] || { echo "FAIL: tests, benchmarks or package documents in the program's build: $unwanted"; failures=1; }
[ "$failures" -eq 0 ] && echo "PASS: the program configures alone, without GoogleTest, tests or benchmarks"
exit "$failures"
