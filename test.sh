#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once as
# built for use, once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

# Every seeded random walk takes its seed from the commit under test, unless
# one is given to replay a failure: a run of one commit is the same run again,
# and each new commit explores new sequences.
if [ -z "${LESSON_RANDOM_SEED:-}" ] && commit=$(git rev-parse HEAD 2>/dev/null); then
    LESSON_RANDOM_SEED=$((16#${commit:0:8}))
    export LESSON_RANDOM_SEED
    echo "Random walks: LESSON_RANDOM_SEED=$LESSON_RANDOM_SEED (commit ${commit:0:8}); set it to replay one"
fi

packages="$BUILD_PACKAGES $TEST_PACKAGES"
[ "${CI:-}" = "true" ] && packages="$packages $CI_PACKAGES"
ensure_packages $packages

# CI treats every warning as an error; so does anyone who asks for it.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

# In CI, the sources must be formatted as .clang-format says.
if [ "${CI:-}" = "true" ]; then
    tools/format.sh --check
fi

export QT_QPA_PLATFORM=offscreen
build_in build -DBUILD_TESTING=ON -DLESSON_BENCHMARKS=ON -DLESSON_PACKAGE_DOCS=ON -DLESSON_WERROR="$werror"
ctest --test-dir build --output-on-failure -j "$jobs"

# In CI only, as it installs a system package for a moment: the packages are
# built the Debian way from a copy of the tree (in build/deb, without the
# tests), checked, installed, run from the menu entry, closed and purged.
if [ "${CI:-}" = "true" ]; then
    tests/package/deb_check.sh . build/deb build/tests/x11/xclose
fi

# In CI only, as MinGW-w64 and Wine are a large install that developers need
# not make: the core cross-compiled for Windows passes the same tests there.
if [ "${CI:-}" = "true" ]; then
    tools/windows_engine.sh build/tests -DLESSON_WERROR="$werror"
fi

# The lesson as a web page: built with Emscripten, the core's tests run under
# node, the page's tests in chromium, against the desktop window built above.
# CI installs every tool and fails without one. Elsewhere the page is tested
# where Emscripten is there (./web.sh installs it), and its test tools are
# installed then; a machine without it skips the page with a word.
if [ "${CI:-}" = "true" ]; then
    ensure_packages $WEB_PACKAGES
fi
if [ "${CI:-}" = "true" ] || command -v emcmake >/dev/null; then
    ensure_packages $WEB_TEST_PACKAGES
    command -v npm >/dev/null || ensure_packages npm
    web_build build-web all -DBUILD_TESTING=ON -DLESSON_WERROR="$werror" \
        -DLESSON_DESKTOP_PROGRAM="$PWD/build/desktop/array-lesson" \
        -DLESSON_DESKTOP_PARITY="$PWD/build/tests/parity/desktop_parity"
    ctest --test-dir build-web --output-on-failure -j "$jobs"
else
    echo "Skipping the web page: Emscripten is missing (./web.sh installs it)"
fi

# In CI only, after the Windows program, the page and the package above: the
# release's files come out the same, byte for byte, when ./release.sh builds
# them again from a second copy of the tree at another path. Only that second
# build costs time, and only when one of the files or the scripts that make
# them changed since the last check.
if [ "${CI:-}" = "true" ]; then
    tests/package/reproducible_check.sh .
fi

# Any sanitizer report, a leak at exit included, fails the test that caused it.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
build_in build-asan -DBUILD_TESTING=ON -DLESSON_WERROR="$werror" -DLESSON_SANITIZE=ON -DLESSON_BENCHMARKS=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"
