#!/usr/bin/env bash
# Installs what is missing, builds, and starts the lesson.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

ensure_packages $BUILD_PACKAGES
build_in build
if [ -x build/app/array-lesson ]; then
    exec build/app/array-lesson "$@"
fi
echo "Built the lesson engine; the window is not part of this build yet."
