# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run.

# What building and running the program needs, from Debian's or Ubuntu's archive.
# qt6-tools-dev and qt6-l10n-tools compile the translations (CMake's
# LinguistTools, lupdate, lrelease). Ninja builds: with nothing changed it
# answers in a few milliseconds, where make took seconds.
BUILD_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-l10n-tools fonts-wine fonts-liberation2 fonts-dejavu-core
    qt6-translations-l10n"
# What the tests need beyond that: GoogleTest, make (the check that configures
# the program alone uses CMake's default generator), an X server for the checks of the
# real program, the tools that drive and photograph it, a D-Bus session with the
# AT-SPI registry and Python's AT-SPI client (a screen reader's view), the
# MinGW resource compiler, the window managers and the panel the window must
# stay clear of (xfwm4 keeps its settings in xfconf), a Wayland compositor
# with Qt's Wayland platform, and what makes and checks the package's documents
# (scdoc for the manual page, appstream's validator).
TEST_PACKAGES="libgtest-dev make xvfb xauth xdotool imagemagick x11-utils binutils-mingw-w64-x86-64
    dpkg-dev desktop-file-utils dbus dbus-daemon at-spi2-core python3-pyatspi
    openbox xfwm4 xfconf icewm tint2 weston qt6-wayland scdoc appstream"
# For CI only, installed by test.sh when CI=true: clang-format for the format
# check; for the Debian package, what builds it (build-essential, which
# dpkg-buildpackage asks for, and debhelper), checks it (lintian, and
# devscripts for hardening-check) and shows its manual page (man-db); the
# engine cross-compiled for Windows and its tests run under Wine
# (tools/windows_engine.sh), with GoogleTest built from source by the same
# compiler.
# What building the browser page needs (./web.sh): Emscripten and Ninja,
# Debian's Python with fontTools and Brotli for the WOFF2 face, and the face
# itself. Emscripten brings node where the machine has none.
WEB_PACKAGES="emscripten ninja-build python3-fonttools python3-brotli fonts-wine"
# What the page's tests need beyond that (test.sh): GoogleTest's sources for
# the core's tests under node, and chromium for the page's; npm is installed
# apart where node came without it.
WEB_TEST_PACKAGES="googletest chromium"
CI_PACKAGES="clang-format build-essential debhelper lintian devscripts man-db
    g++-mingw-w64-x86-64-posix wine64 googletest"
# What ./release.sh needs beyond what ./windows.sh and ./web.sh install: git
# (the commit's date), what builds the Debian package (debian/control's
# Build-Depends, and build-essential, which dpkg-buildpackage asks for) and
# MinGW's windres, which reads the Windows program's version record back.
RELEASE_PACKAGES="git dpkg-dev build-essential debhelper cmake qt6-base-dev qt6-tools-dev
    qt6-l10n-tools scdoc binutils-mingw-w64-x86-64"

# Where ensure_packages notes the lists it found installed, one a line. A
# note holds while dpkg's status file, which every install and removal
# rewrites, is older than it. Read with shell builtins only: with nothing
# changed, ./run.sh forks nothing before the build.
PACKAGES_STAMP=build/.packages-present

# Installs the named packages that are not installed yet; does nothing (and
# needs no network) when all of them are there, and does not even ask dpkg
# while nothing was installed or removed since it last found them there.
ensure_packages() {
    local list="$*" noted=() line
    if [ "$PACKAGES_STAMP" -nt /var/lib/dpkg/status ]; then
        mapfile -t noted <"$PACKAGES_STAMP"
        for line in "${noted[@]}"; do
            [ "$line" = "$list" ] && return 0
        done
    fi
    find_missing_packages "$@" || return 1
    [ -d "${PACKAGES_STAMP%/*}" ] || mkdir -p "${PACKAGES_STAMP%/*}"
    # Written after any install, so it is newer than dpkg's status file.
    printf '%s\n' "${noted[@]}" "$list" >"$PACKAGES_STAMP"
}

find_missing_packages() {
    local missing="" pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing="$missing $pkg"
    done
    [ -z "$missing" ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install:$missing" >&2
        return 1
    fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

# configure_tree DIR [cmake options]: configures DIR for Ninja when it is new,
# its options changed, or make built it before (its cache and rules go; what
# it compiled is compiled again once).
configure_tree() {
    local dir=$1
    shift
    local options="$*" configured=""
    if [ -f "$dir/CMakeCache.txt" ] && [ ! -f "$dir/build.ninja" ]; then
        rm -rf "${dir:?}/CMakeCache.txt" "${dir:?}/CMakeFiles"
    fi
    [ -f "$dir/.configured-with" ] && read -r configured <"$dir/.configured-with" || :
    if [ ! -f "$dir/CMakeCache.txt" ] || [ "$configured" != "$options" ]; then
        cmake -G Ninja -S . -B "$dir" "$@" || return 1
        printf '%s\n' "$options" >"$dir/.configured-with"
    fi
}

# build_in DIR [cmake options]: configures DIR as configure_tree does, then
# builds only what changed.
build_in() {
    configure_tree "$@" || return 1
    cmake --build "$1" -j "$(nproc)"
}

# web_build DIR TARGET [cmake options]: configures DIR with Emscripten when it
# is new or the options changed, then builds TARGET: `page` for the page alone
# (with -DBUILD_TESTING=OFF it needs none of the tests' tools), `all` for the
# page and its tests (-DBUILD_TESTING=ON).
web_build() {
    local dir=$1 target=$2
    shift 2
    local options="$*"
    # Emscripten's JavaScript tools look for their node modules (acorn) in
    # Debian's folder, which a node that is not Debian's does not search.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    if [ ! -f "$dir/CMakeCache.txt" ] || [ "$(cat "$dir/.configured-with" 2>/dev/null)" != "$options" ]; then
        emcmake cmake -S web -B "$dir" -G Ninja "$@" || return 1
        printf '%s' "$options" >"$dir/.configured-with"
    fi
    cmake --build "$dir" --target "$target"
}
