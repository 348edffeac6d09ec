#!/usr/bin/env bash
# Builds the .deb from a build tree into a scratch directory and checks its
# control fields and its files without installing it (no root needed).
#
# usage: deb_contents.sh BUILD_DIR OUT_DIR VERSION
set -u

build=$1 out=$2 version=$3
. "$(dirname "$0")/expected.sh"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
deb=$out/array-lesson_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $deb; cpack made:"
    ls "$out"
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = array-lesson ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
missing=$(deb_missing_depends "$(field Depends)")
[ -z "$missing" ] || fail "Depends lacks: $missing(it is: $(field Depends))"
maintainer_form='^[^<>@]+ <[^<>@ ]+@[^<>@ ]+>$'
[[ "$(field Maintainer)" =~ $maintainer_form ]] ||
    fail "Maintainer is '$(field Maintainer)', not 'Name <address>'"

# Exactly the expected files: nothing missing, nothing from other targets.
files=$(dpkg-deb -c "$deb" | grep -v '^d' | sed 's/.* \.\///' | sort)
[ "$files" = "$(printf '%s\n' "$DEB_FILES" | sort)" ] || fail "the package holds
$files
expected
$DEB_FILES"

root=$out/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/array-lesson" ] || fail "usr/bin/array-lesson is not executable"

# The menu entry must point at what the package ships.
desktop=$root/usr/share/applications/array-lesson.desktop
# desktop_key GROUP KEY: the value of KEY in the [GROUP] of the menu entry.
desktop_key() {
    sed -n "/^\[$1\]/,/^\[/ s/^$2=//p" "$desktop"
}
exec_name=$(desktop_key "Desktop Entry" Exec | cut -d' ' -f1)
icon_name=$(desktop_key "Desktop Entry" Icon)
[ -n "$exec_name" ] && [ -x "$root/usr/bin/$exec_name" ] ||
    fail "the desktop entry runs '$exec_name', which the package does not put in /usr/bin"
[ -n "$icon_name" ] && ls "$root"/usr/share/icons/hicolor/*/apps/"$icon_name.png" >/dev/null 2>&1 ||
    fail "the desktop entry's icon '$icon_name' is not among the package's icons"
# Its one action starts the lesson in English, named in both languages.
[ "$(desktop_key "Desktop Entry" Actions)" = "english;" ] || fail "the desktop entry lists no English action"
[ "$(desktop_key "Desktop Action english" Exec)" = "$exec_name --lang en" ] ||
    fail "the English action runs '$(desktop_key "Desktop Action english" Exec)'"
[ -n "$(desktop_key "Desktop Action english" 'Name\[ru\]')" ] || fail "the English action has no Russian name"

# The documents Debian asks for. The changelog's latest entry is this
# version; the manual page is dated by that entry, not by the day it was
# built, so the package builds the same bytes again; the copyright file
# carries the notice and the text of LICENSE.
license=$(dirname "$0")/../../LICENSE
gzip -dc "$root/usr/share/doc/array-lesson/changelog.gz" >"$out/changelog"
changelog() { dpkg-parsechangelog -l "$out/changelog" -S "$1" 2>>"$out/changelog.err"; }
entry="$(changelog Source) $(changelog Version)"
[ "$entry" = "array-lesson $version" ] ||
    fail "the changelog's latest entry is for '$entry', not 'array-lesson $version'"
[ -s "$out/changelog.err" ] && fail "dpkg-parsechangelog: $(cat "$out/changelog.err")"
release=$(date -u -d "$(changelog Date)" +%F)
title=$(gzip -dc "$root/usr/share/man/man1/array-lesson.1.gz" | grep -m 1 '^\.TH ')
[ "$title" = ".TH \"array-lesson\" \"1\" \"$release\" \"array-lesson $version\" \"User Commands\"" ] ||
    fail "the manual page's title line is '$title', expected array-lesson(1), dated $release, of version $version"
copyright=$root/usr/share/doc/array-lesson/copyright
notice=$(sed -n 's/^Copyright ([cC]) //p' "$license")
grep -qxF "Copyright: $notice" "$copyright" || fail "the copyright file lacks 'Copyright: $notice'"
# The last "License: Expat" opens the paragraph with the text, one space in
# and " ." for an empty line.
shipped=$(awk '/^License: Expat$/ { text = ""; inside = 1; next }
    inside && /^ / { text = text substr($0, 2) "\n"; next }
    { inside = 0 }
    END { printf "%s", text }' "$copyright" | sed 's/^\.$//')
[ "$shipped" = "$(sed '1,/^Copyright/d' "$license" | sed '/./,$!d')" ] ||
    fail "the copyright file's licence text is not the one in LICENSE:
$shipped"

# An icon theme takes an icon's size from its directory; they must agree.
if command -v identify >/dev/null; then
    for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
        dir_size=$(basename "$(dirname "$(dirname "$png")")")
        [ "$(identify -format '%wx%h' "$png")" = "$dir_size" ] ||
            fail "${png#"$root"} is $(identify -format '%wx%h' "$png"), not $dir_size"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures problem(s) in $deb"
    exit 1
fi
echo "PASS: $(basename "$deb"): $(stat -c %s "$deb") bytes, fields and files as expected"
