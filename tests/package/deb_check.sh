#!/usr/bin/env bash
# Builds the .deb and has lintian check it, installs it on this machine,
# checks what dpkg records, what lands on disk and that man shows its manual
# page, runs the INSTALLED program on a private X server and closes its
# window as a user would, then removes the package again together with
# anything its installation pulled in. Needs root (or sudo), lintian and
# man-db, and changes system packages while it runs, so only CI runs it.
#
# usage: deb_check.sh BUILD_DIR XCLOSE [VERSION]
#   BUILD_DIR: a configured and built tree (it holds CPackConfig.cmake)
#   XCLOSE:    the xclose tool built in tests/x11
#   VERSION:   the version the package must carry; 1.0.0.0 by default
set -u

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) || exit 1
xclose=$(realpath "$2") || exit 1
version=${3:-1.0.0.0}
. "$here/expected.sh"
XS_DIR=$(mktemp -d)
. "$here/../x11/xsession.sh"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive

failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

installed_packages() {
    dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' |
        sed -n 's/ install ok installed$//p' | sort
}

is_installed() {
    dpkg-query -W -f='${Status}' array-lesson 2>/dev/null | grep -q 'install ok installed'
}

# Everything that is installed now and was not before goes again: the
# package itself and any dependency apt had to fetch for it.
remove_installed() {
    local added
    added=$(installed_packages | comm -13 "$XS_DIR/packages.before" -)
    [ -n "$added" ] || return 0
    echo "Removing: $(echo $added)"
    # shellcheck disable=SC2086
    $sudo apt-get remove -y -q --purge $added >"$XS_DIR/remove.log" 2>&1 || {
        cat "$XS_DIR/remove.log"
        return 1
    }
}

touched_packages=false
cleanup() {
    xs_cleanup
    if $touched_packages; then
        remove_installed || echo "FAIL: could not remove what the check installed"
    fi
    rm -rf "$XS_DIR"
}
trap cleanup EXIT

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "FAIL: deb_check: $failures problem(s)"
        exit 1
    fi
    echo "PASS: deb_check: lintian accepts the package; it installs, its manual page shows, it runs, closes cleanly and removes"
    exit 0
}

if is_installed; then
    echo "FAIL: array-lesson is already installed; remove it first, so that this check can leave the machine as it found it"
    exit 1
fi
if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "FAIL: installing a package needs root or sudo"
    exit 1
fi
[ -x "$xclose" ] || { echo "FAIL: $xclose is not an executable"; exit 1; }
for tool in lintian man; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# 1. The package, built in the build directory (it stays there for CI to keep).
deb=array-lesson_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/array-lesson_*.deb
if ! (cd "$build" && cpack -G DEB) >"$XS_DIR/cpack.log" 2>&1; then
    cat "$XS_DIR/cpack.log"
    echo "FAIL: cpack -G DEB failed in $build"
    exit 1
fi
if [ ! -f "$build/$deb" ]; then
    echo "FAIL: cpack made no $deb; it made: $(cd "$build" && echo array-lesson_*.deb)"
    exit 1
fi
pass "cpack made $deb ($(stat -c %s "$build/$deb") bytes)"

# 2. Debian's package checker: any error or warning fails. Its tags are
#    printed either way, the informational ones too.
lintian --fail-on error,warning --display-info "$build/$deb" 2>&1 |
    grep -v '^running with root privileges' >"$XS_DIR/lintian.log"
lintian_status=${PIPESTATUS[0]}
sed 's/^/    /' "$XS_DIR/lintian.log"
if [ "$lintian_status" -eq 0 ]; then
    pass "lintian: no errors or warnings"
else
    fail "lintian found errors or warnings in $deb (exit code $lintian_status)"
fi

# 3. Install it the way a user would; apt fetches missing dependencies.
installed_packages >"$XS_DIR/packages.before"
touched_packages=true
if ! (cd "$build" && $sudo apt-get install -y -q "./$deb") >"$XS_DIR/install.log" 2>&1; then
    cat "$XS_DIR/install.log"
    echo "FAIL: apt-get install ./$deb failed"
    exit 1
fi
pass "apt-get installed ./$deb"

# 4. What dpkg records.
status=$(dpkg -s array-lesson)
printf '%s\n' "$status" | grep -qx 'Status: install ok installed' || fail "dpkg does not list array-lesson as installed"
installed_version=$(printf '%s\n' "$status" | sed -n 's/^Version: //p')
if [ "$installed_version" = "$version" ]; then
    pass "dpkg -s: Version $installed_version"
else
    fail "dpkg -s: Version is '$installed_version', expected $version"
fi
depends=$(printf '%s\n' "$status" | sed -n 's/^Depends: //p')
missing=$(deb_missing_depends "$depends")
if [ -z "$missing" ]; then
    pass "dpkg -s: Depends: $depends"
else
    fail "dpkg -s: Depends lacks $missing(it is: $depends)"
fi

# 5. The files, each on disk and owned by the package.
before_files=$failures
while IFS= read -r file; do
    if [ ! -f "/$file" ]; then
        fail "/$file is missing"
    elif [ "$(dpkg -S "/$file" 2>/dev/null | cut -d: -f1)" != array-lesson ]; then
        fail "/$file does not belong to array-lesson"
    fi
done <<<"$DEB_FILES"
[ -x /usr/bin/array-lesson ] || fail "/usr/bin/array-lesson is not executable"
[ "$(command -v array-lesson)" = /usr/bin/array-lesson ] || fail "array-lesson on PATH is '$(command -v array-lesson)'"
[ "$failures" -eq "$before_files" ] && pass "installed files: $(echo $DEB_FILES | wc -w) in place"

# 6. man finds the installed page and shows it, NAME line and version.
man_path=$(man -w array-lesson 2>&1)
if [ "$man_path" != /usr/share/man/man1/array-lesson.1.gz ]; then
    fail "man -w array-lesson gives '$man_path', not the package's page"
elif ! MANPAGER=cat MANWIDTH=80 man array-lesson >"$XS_DIR/man.txt" 2>&1; then
    fail "man array-lesson failed:"
    cat "$XS_DIR/man.txt"
elif ! grep -q '^ *array-lesson - ' "$XS_DIR/man.txt" || ! grep -q "array-lesson $version " "$XS_DIR/man.txt"; then
    fail "man array-lesson shows no NAME line or no version $version:"
    cat "$XS_DIR/man.txt"
else
    pass "man array-lesson shows the installed manual page ($(wc -l <"$XS_DIR/man.txt") lines)"
fi

# 7. The installed program starts, shows its window and ends with exit code 0
#    when the window is closed. It runs from / with a clean library path, so
#    nothing from the build tree can stand in for what the package installed.
if xs_start_server; then
    unset LD_LIBRARY_PATH QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH
    cd /
    xs_start_program /usr/bin/array-lesson installed
    window=$(xs_find_window)
    if [ -z "$window" ]; then
        fail "the installed program showed no window titled '$XS_TITLE' within 20 s"
        cat "$XS_DIR/installed.log"
    else
        pass "the installed program shows its window (0x$(printf '%x' "$window"))"
        "$xclose" "$window" || fail "xclose could not ask the window to close"
        xs_wait_exit "$XS_PROGRAM_PID" 5
        code=$?
        XS_PROGRAM_PID=""
        if [ "$code" -eq 0 ]; then
            pass "closed through WM_DELETE_WINDOW, the program ended with exit code 0"
        else
            if [ "$code" -eq 124 ]; then
                fail "the program was still running 5 s after the close request (killed)"
            else
                fail "the program ended with exit code $code"
            fi
            cat "$XS_DIR/installed.log"
        fi
    fi
    xs_cleanup
else
    fail "could not start Xvfb"
fi

# 8. Leave the machine as it was.
touched_packages=false
if remove_installed && ! is_installed && [ ! -e /usr/bin/array-lesson ]; then
    pass "removed array-lesson; the installed package set is as before"
else
    fail "array-lesson (or what it pulled in) is still installed"
fi
[ "$(installed_packages | comm -3 "$XS_DIR/packages.before" -)" = "" ] ||
    fail "the installed packages differ from before the check"

finish
