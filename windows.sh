#!/usr/bin/env bash
# The lesson as a Windows program: installs what is missing (MinGW-w64), builds
# build-windows/array-lesson.exe, one self-contained file to copy to any
# Windows from 7 on, and prints its path.
#
# usage: ./windows.sh [--run [ARGUMENT...]]
#   --run   also starts it under Wine (installed when missing), with the
#           arguments given (--lang en, --scale 1.5, --interval 0.5, --step 40)
set -euo pipefail
case $0 in */*) cd "${0%/*}" ;; esac
. tools/setup.sh

run=false
if [ "${1:-}" = "--run" ]; then
    run=true
    shift
fi

# The tree is the one CI tests the Windows build in (tools/windows_engine.sh),
# with its options, so neither configures it anew for the other.
packages="cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest"
$run && packages="$packages wine64 fonts-wine"
ensure_packages $packages
configure_tree build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLESSON_ENGINE_ONLY=ON -DLESSON_WERROR=ON
ninja -C build-windows --quiet array-lesson
echo "$PWD/build-windows/array-lesson.exe"
$run || exit 0

# Debian's wine64 without its wrapper package: the loader is not on PATH.
wine=${WINE:-/usr/lib/wine/wine64}
# Wine does not look in Debian's folder of its own fonts for Tahoma; a
# prefix's Fonts folder it searches.
prefix=${WINEPREFIX:-$HOME/.wine}
if [ ! -f "$prefix/drive_c/windows/Fonts/tahoma.ttf" ]; then
    WINEDEBUG=-all "$wine" wineboot --init >/dev/null 2>&1 || :
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
fi
WINEDEBUG=${WINEDEBUG:--all} exec "$wine" build-windows/array-lesson.exe "$@"
