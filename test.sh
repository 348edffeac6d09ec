#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

ensure_packages $BUILD_PACKAGES $TEST_PACKAGES

# CI treats every warning as an error; so does anyone who asks for it.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
build_in build -DLESSON_WERROR="$werror"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
