#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else), and starts
# the lesson. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

ensure_packages $BUILD_PACKAGES
# A new tree builds without the tests and benchmarks; a tree that ./test.sh
# made keeps its settings, and only the program is brought up to date.
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DBUILD_TESTING=OFF -DLESSON_BENCHMARKS=OFF
    printf '%s' "-DBUILD_TESTING=OFF -DLESSON_BENCHMARKS=OFF" >build/.configured-with
fi
cmake --build build -j "$(nproc)" --target array-lesson
exec build/desktop/array-lesson "$@"
