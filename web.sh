#!/usr/bin/env bash
# Installs what is missing, then builds the lesson as one self-contained web
# page, build-web/array-lesson.html, and prints its path.
#   ./web.sh          build
#   ./web.sh --open   build, then open the page in the desktop's browser
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

open=false
for arg in "$@"; do
    case $arg in
    --open) open=true ;;
    -h | --help)
        sed -n '2,5s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *)
        echo "web.sh: unknown argument: $arg" >&2
        exit 2
        ;;
    esac
done

# The page alone: no test tools (./test.sh installs and runs those).
ensure_packages $WEB_PACKAGES
web_build build-web page -DBUILD_TESTING=OFF
page=$PWD/build-web/array-lesson.html
echo "$page"
if $open; then
    xdg-open "$page" >/dev/null 2>&1 &
fi
