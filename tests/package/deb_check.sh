#!/usr/bin/env bash
# Builds the source and binary packages the Debian way in OUT_DIR, has
# lintian check them, installs the .deb on this machine, checks its hardening,
# its AppStream metadata, what dpkg records, what lands on disk and that man
# shows its manual page, starts the INSTALLED program as its menu entry does
# on a private X server and closes its window as a user would, then purges
# the package together with anything its installation pulled in and checks
# that nothing of it is left. Needs root (or sudo), debhelper, lintian,
# devscripts (hardening-check), appstream and man-db, and changes system
# packages while it runs, so only CI runs it.
#
# usage: deb_check.sh SOURCE_DIR OUT_DIR XCLOSE
#   SOURCE_DIR: the source tree (it is copied, not built in)
#   OUT_DIR:    where the packages are built and stay (emptied first)
#   XCLOSE:     the xclose tool built in tests/x11
set -u

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$1" && pwd) || exit 1
out=$2
xclose=$(realpath "$3") || exit 1
. "$here/expected.sh"
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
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
    echo "PASS: deb_check: built the Debian way, lintian accepts it, it is hardened; it installs, runs from its menu entry, closes cleanly and purges without a trace"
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
for tool in dpkg-buildpackage dh lintian hardening-check appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# 1. The packages, built from a copy of the tree; the time it takes is what
#    the Debian build adds to a CI run.
started=$SECONDS
"$here/deb_build.sh" "$source_dir" "$out" || exit 1
out=$(cd "$out" && pwd)
arch=$(dpkg --print-architecture)
deb=array-lesson_${version}_$arch.deb
changes=$out/array-lesson_${version}_$arch.changes
for made in "$deb" "array-lesson-dbgsym_${version}_$arch.deb" "array-lesson_$version.dsc"; do
    [ -f "$out/$made" ] || fail "dpkg-buildpackage made no $made"
done
[ -f "$out/$deb" ] || finish
pass "dpkg-buildpackage made $deb ($(stat -c %s "$out/$deb") bytes), its -dbgsym package and the source package in $((SECONDS - started)) s"

# 2. Debian's package checker, pedantic, on everything the upload holds (the
#    source package, both .deb files, the .buildinfo): any error or warning
#    fails. Its tags are printed either way, the informational ones too, and
#    then the ones debian/ overrides, with the reason (lintian's own
#    --show-overrides would count them as failures).
lintian --pedantic --fail-on error,warning --display-info "$changes" 2>&1 |
    grep -v '^running with root privileges' >"$XS_DIR/lintian.log"
lintian_status=${PIPESTATUS[0]}
sed 's/^/    /' "$XS_DIR/lintian.log"
if [ "$lintian_status" -eq 0 ]; then
    pass "lintian --pedantic: no errors or warnings"
else
    fail "lintian --pedantic found errors or warnings in $(basename "$changes") (exit code $lintian_status)"
fi
for overrides in "$source_dir"/debian/*lintian-overrides; do
    [ -f "$overrides" ] || continue
    echo "    overridden by debian/$(basename "$overrides"):"
    sed 's/^/        /' "$overrides"
done

# The package's fields, files and documents, before it is installed.
bash "$here/deb_contents.sh" "$out/$deb" "$source_dir" || fail "the package's contents are not as expected"

# 3. Install it the way a user would; apt fetches missing dependencies.
installed_packages >"$XS_DIR/packages.before"
touched_packages=true
if ! (cd "$out" && $sudo apt-get install -y -q "./$deb") >"$XS_DIR/install.log" 2>&1; then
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
missing=$(deb_missing_names "$depends" $DEB_DEPENDS_NAMES)
if [ -z "$missing" ]; then
    pass "dpkg -s: Depends: $depends"
else
    fail "dpkg -s: Depends lacks $missing(it is: $depends)"
fi
recommends=$(printf '%s\n' "$status" | sed -n 's/^Recommends: //p')
missing=$(deb_missing_names "$recommends" $DEB_RECOMMENDS_NAMES)
[ -z "$missing" ] || fail "dpkg -s: Recommends lacks $missing(it is: $recommends)"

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

# 6. The installed program is hardened, and software centres accept what
#    the package tells them.
#    Control flow protection (CET) is not asked for: on Debian 12 dpkg offers
#    no such flag and glibc's start files carry no CET marking, so the linker
#    drops it from every program (dpkg and Qt's libraries lack it too).
if hardening-check --nocfprotection "$(readlink -f /usr/bin/array-lesson)" >"$XS_DIR/hardening.log" 2>&1; then
    pass "hardening-check: $(grep -c ': yes' "$XS_DIR/hardening.log") protections, none missing"
else
    fail "hardening-check finds protections missing:"
fi
sed 's/^/    /' "$XS_DIR/hardening.log"
if appstream_validate /usr/share/metainfo/array-lesson.metainfo.xml >"$XS_DIR/appstream.log" 2>&1; then
    pass "appstreamcli validate accepts the installed AppStream metadata"
else
    fail "appstreamcli validate rejects the installed AppStream metadata:"
fi
sed 's/^/    /' "$XS_DIR/appstream.log"

# 7. man finds the installed page and shows it, NAME line and version.
man_path=$(man -w array-lesson 2>&1)
if [ "$man_path" != /usr/share/man/man1/array-lesson.1.gz ]; then
    fail "man -w array-lesson gives '$man_path', not the package's page"
elif ! MANPAGER=cat MANWIDTH=80 man array-lesson >"$XS_DIR/man.txt" 2>&1; then
    fail "man array-lesson failed:"
    cat "$XS_DIR/man.txt"
elif ! grep -q '^ *array-lesson - ' "$XS_DIR/man.txt" || ! grep -q "array-lesson ${version%-*} " "$XS_DIR/man.txt"; then
    fail "man array-lesson shows no NAME line or no version ${version%-*}:"
    cat "$XS_DIR/man.txt"
else
    pass "man array-lesson shows the installed manual page ($(wc -l <"$XS_DIR/man.txt") lines)"
fi

# 8. The installed program, started as its menu entry starts it (the Exec
#    line, its field codes dropped, found on PATH), shows its window and ends
#    with exit code 0 when the window is closed. It runs from / with a clean
#    library path, so nothing from the build tree can stand in for what the
#    package installed.
read -r -a exec_line <<<"$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' \
    /usr/share/applications/array-lesson.desktop | sed 's/ %[a-zA-Z]//g')"
program=$(command -v "${exec_line[0]:-}")
if [ "$program" != /usr/bin/array-lesson ]; then
    fail "the menu entry's Exec line runs '${exec_line[*]}', found at '$program', not the installed program"
elif xs_start_server; then
    unset LD_LIBRARY_PATH QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH
    cd /
    xs_start_program "$program" installed "${exec_line[@]:1}"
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

# 9. Purge it and leave the machine as it was: no package added, and no file
#    or record of array-lesson left behind.
touched_packages=false
if remove_installed && ! is_installed; then
    pass "purged array-lesson and what it pulled in"
else
    fail "array-lesson (or what it pulled in) is still installed"
fi
[ "$(installed_packages | comm -3 "$XS_DIR/packages.before" -)" = "" ] ||
    fail "the installed packages differ from before the check"
left=""
while IFS= read -r file; do
    [ -e "/$file" ] && left="$left /$file"
done <<<"$DEB_FILES"
for dir in /usr/share/doc/array-lesson /usr/share/doc/array-lesson-dbgsym; do
    [ -e "$dir" ] && left="$left $dir"
done
left="$left $(ls /var/lib/dpkg/info/array-lesson.* /var/lib/dpkg/info/array-lesson:* 2>/dev/null | tr '\n' ' ')"
dpkg-query -W array-lesson >/dev/null 2>&1 && left="$left (dpkg still knows array-lesson)"
if [ -z "${left// /}" ]; then
    pass "nothing of array-lesson is left on the machine"
else
    fail "left behind after the purge:$left"
fi

finish
