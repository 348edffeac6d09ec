#!/usr/bin/env bash
# Builds what a user downloads into dist/, from this checkout, and prints what
# it made: the Windows program (array-lesson.exe), the page
# (array-lesson.html), the Debian package (array-lesson_VERSION_ARCH.deb), the
# sources (array-lesson-VERSION.tar.gz) and SHA256SUMS over them. Installs
# what is missing first, as ./run.sh does. Built again from the same commit,
# in another folder or on another day, every file comes out the same, byte
# for byte.
#
# usage: ./release.sh
set -euo pipefail
case $0 in */*) cd "${0%/*}" ;; esac
. tools/setup.sh

if [ $# -gt 0 ]; then
    sed -n '2,10s/^# \{0,1\}//p' "$0"
    case $1 in -h | --help) exit 0 ;; esac
    exit 2
fi
started=$SECONDS
ensure_packages $RELEASE_PACKAGES

# The version has one home, the newest entry of debian/changelog; CMake reads
# it for every program and the page.
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
arch=$(dpkg --print-architecture)
deb=array-lesson_${version#*:}_$arch.deb
source_tarball=array-lesson-$upstream.tar.gz

# Every time written into a file is the last commit's (Debian's
# reproducible-builds practice): dpkg-deb and debhelper take it from here.
if ! commit=$(git rev-parse --verify -q HEAD); then
    echo "release.sh: a release is built from a git checkout with a commit" >&2
    exit 1
fi
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export SOURCE_DATE_EPOCH
# Files git knows, as they are now, and new files it does not ignore: what
# the package is built from (tests/package/deb_build.sh takes the same).
changes=$(git status --porcelain --untracked-files=normal)
if [ -n "$changes" ]; then
    echo "release.sh: WARNING: the tree has changes not committed; dist/ will hold them, and not be commit ${commit:0:8} alone:" >&2
    printf '%s\n' "$changes" | head -n 20 | sed 's/^/    /' >&2
fi

step() { printf '\n==> %s\n' "$*"; }

rm -rf dist
mkdir dist

step "The Windows program (./windows.sh)"
./windows.sh
cp build-windows/array-lesson.exe dist/

step "The page (./web.sh)"
./web.sh
cp build-web/array-lesson.html dist/

step "The sources"
# The files git knows, as they are now, and new files it does not ignore,
# under one folder, with the commit's time and the same owner and modes on
# every machine; gzip -n leaves out its own name and time.
git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh |
    LC_ALL=C sort -z |
    tar --format=gnu --transform="s|^|array-lesson-$upstream/|" --mtime="@$SOURCE_DATE_EPOCH" \
        --owner=0 --group=0 --numeric-owner --mode=u+rw,go+rX,go-w --no-recursion --null -T - -cf - |
    gzip -n -9 >"dist/$source_tarball"

step "The Debian package (tests/package/deb_build.sh, into build/deb)"
# dpkg-buildpackage builds everything anew, minutes of work. The package is
# made of the sources above (their times are SOURCE_DATE_EPOCH), what this
# machine has installed and the DEB_ settings, so a package built from the
# same three is taken again. deb_build.sh empties build/deb, and this note
# with it, whoever runs it.
built_from=$({
    sha256sum <"dist/$source_tarball"
    dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' | sha256sum
    env | grep '^DEB_' | LC_ALL=C sort || :
})
if [ -f "build/deb/$deb" ] && [ "$(cat build/deb/.release-built-from 2>/dev/null)" = "$built_from" ]; then
    echo "build/deb/$deb: built from these sources on this machine before"
else
    tests/package/deb_build.sh . build/deb
    printf '%s\n' "$built_from" >build/deb/.release-built-from
fi
cp "build/deb/$deb" dist/

(cd dist && sha256sum array-lesson.exe array-lesson.html "$deb" "$source_tarball" >SHA256SUMS)

# The version as each file carries it, read back from the file itself.
step "The version in each file"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
agree() {
    if [ "$2" = "$3" ]; then
        printf '  %-56s %s\n' "$1" "$2"
    else
        printf '  %-56s %s, expected %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}
# The .exe's version record, decompiled by MinGW's resource compiler.
x86_64-w64-mingw32-windres -O rc -i dist/array-lesson.exe -o "$scratch/exe.rc"
agree "array-lesson.exe, FileVersion" "$(sed -n 's/^ *VALUE "FileVersion", "\(.*\)"$/\1/p' "$scratch/exe.rc")" "$upstream.0"
agree "array-lesson.exe, ProductVersion" "$(sed -n 's/^ *VALUE "ProductVersion", "\(.*\)"$/\1/p' "$scratch/exe.rc")" "$upstream.0"
# What --version tells in its message box: the one version the program holds
# as text of its own (the record's strings are UTF-16, which strings skips).
agree "array-lesson.exe, --version" "$(strings -a -n 5 dist/array-lesson.exe |
    grep -x '[0-9]\+\.[0-9]\+\.[0-9]\+' | tr '\n' ' ' | sed 's/ $//')" "$upstream"
# The page's help takes its version from the core it carries as WebAssembly.
agree "array-lesson.html, its help" "$(python3 - dist/array-lesson.html <<'EOF'
import base64, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r'"wasm":"([A-Za-z0-9+/=]+)"', page)
wasm = base64.b64decode(found.group(1)) if found else b""
shown = re.search(rb"array-lesson ([0-9]+\.[0-9]+\.[0-9]+)\0", wasm)
print(shown.group(1).decode() if shown else "none")
EOF
)" "$upstream"
agree "$deb, Version" "$(dpkg-deb -f "dist/$deb" Version)" "$version"
dpkg-deb -x "dist/$deb" "$scratch/deb"
agree "$deb, array-lesson --version" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/deb/usr/bin/array-lesson" --version 2>&1 | sed -n 's/^array-lesson //p')" "$upstream"
if [ "$failures" -ne 0 ]; then
    echo "release.sh: $failures file(s) do not carry version $version" >&2
    exit 1
fi

printf '\narray-lesson %s (package %s), from commit %s%s, dated %s (SOURCE_DATE_EPOCH=%s), in %d s:\n' \
    "$upstream" "$version" "${commit:0:12}" "${changes:+ with changes not committed}" \
    "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')" "$SOURCE_DATE_EPOCH" $((SECONDS - started))
while read -r sum name; do
    printf '  dist/%-36s %10s bytes  sha256 %s\n' "$name" "$(stat -c %s "dist/$name")" "$sum"
done <dist/SHA256SUMS
printf '  dist/%-36s %10s bytes\n' SHA256SUMS "$(stat -c %s dist/SHA256SUMS)"
