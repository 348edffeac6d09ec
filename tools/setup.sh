# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run.

# What building and running the program needs, from Debian's or Ubuntu's archive.
# qt6-tools-dev and qt6-l10n-tools compile the translations (CMake's
# LinguistTools, lupdate, lrelease).
BUILD_PACKAGES="cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-l10n-tools fonts-wine fonts-liberation2 fonts-dejavu-core
    qt6-translations-l10n"
# What the tests need beyond that: GoogleTest, an X server for the checks of the
# real program, the tools that drive and photograph it, a D-Bus session with the
# AT-SPI registry and Python's AT-SPI client (a screen reader's view), the
# MinGW resource compiler, and what makes and checks the package's documents
# (scdoc for the manual page, appstream's validator, dpkg's changelog parser).
TEST_PACKAGES="libgtest-dev xvfb xauth xdotool imagemagick x11-utils binutils-mingw-w64-x86-64
    dpkg-dev desktop-file-utils dbus dbus-daemon at-spi2-core python3-pyatspi scdoc appstream"
# For CI only, installed by test.sh when CI=true: clang-format for the format
# check; for the Debian package, what builds it (build-essential, which
# dpkg-buildpackage asks for, and debhelper), checks it (lintian, and
# devscripts for hardening-check) and shows its manual page (man-db); the
# engine cross-compiled for Windows and its tests run under Wine
# (tools/windows_engine.sh), with GoogleTest built from source by the same
# compiler.
CI_PACKAGES="clang-format build-essential debhelper lintian devscripts man-db
    g++-mingw-w64-x86-64-posix wine64 googletest"

# Installs the named packages that are not installed yet; does nothing (and
# needs no network) when all of them are there.
ensure_packages() {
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

# build_in DIR [cmake options]: configures DIR when it is new or the options
# changed, then builds only what changed.
build_in() {
    local dir=$1
    shift
    local options="$*"
    if [ ! -f "$dir/CMakeCache.txt" ] || [ "$(cat "$dir/.configured-with" 2>/dev/null)" != "$options" ]; then
        cmake -S . -B "$dir" "$@" || return 1
        printf '%s' "$options" >"$dir/.configured-with"
    fi
    cmake --build "$dir" -j "$(nproc)"
}
