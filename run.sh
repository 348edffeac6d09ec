#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else), and starts
# the lesson. Arguments are passed on to the program.
set -euo pipefail
case $0 in */*) cd "${0%/*}" ;; esac
. tools/setup.sh

ensure_packages $BUILD_PACKAGES
# A new tree builds without the tests and benchmarks; a tree that ./test.sh
# made keeps its settings, and only the program is brought up to date.
options="-DBUILD_TESTING=OFF -DLESSON_BENCHMARKS=OFF"
[ -f build/.configured-with ] && read -r options <build/.configured-with || :
# shellcheck disable=SC2086
configure_tree build $options
# Ninja itself: with nothing changed, cmake --build would only add its own start.
ninja -C build --quiet array-lesson
exec build/desktop/array-lesson "$@"
