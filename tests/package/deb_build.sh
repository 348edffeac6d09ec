#!/usr/bin/env bash
# Builds the source and binary packages the Debian way, from a copy of the
# source tree in OUT_DIR, so that the checkout stays as it is (dpkg-buildpackage
# writes into the tree and into its parent folder). The copy holds the files
# git knows (with their changes not yet committed) and new files it does not
# ignore; the upstream tarball is that copy without debian/. Every time the
# package records is SOURCE_DATE_EPOCH, the last commit's unless it is set:
# the same sources make the same bytes, wherever and whenever they are built.
#
# usage: deb_build.sh SOURCE_DIR OUT_DIR
#   leaves in OUT_DIR: array-lesson_<version>.dsc, .debian.tar.xz, the .orig
#   tarball, the .deb and its -dbgsym .deb, .buildinfo, .changes and build.log
set -euo pipefail

source_dir=$(cd "$1" && pwd)
out=$2
# dpkg-deb sets every file's time that is later than SOURCE_DATE_EPOCH to it,
# and keeps an earlier one. dpkg-buildpackage and debhelper would set it to
# the changelog's date, which may lie after the time a checkout gives its
# files; the commit's date lies before it.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
tree=array-lesson-$upstream

rm -rf "$out"
mkdir -p "$out/$tree"
out=$(cd "$out" && pwd)
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$out/$tree" -xf -
# dpkg-deb lowers only the times that lie after SOURCE_DATE_EPOCH, and an
# installed file that is copied from the sources (the menu entry, the icons,
# the copyright) keeps its time: a file that a checkout has not touched since
# before the last commit would carry its own time into the package. In the
# copy, every file has the commit's.
find "$out/$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
tar -C "$out" --exclude="$tree/debian" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --mode=u+rw,go+rX,go-w -cJf "$out/array-lesson_$upstream.orig.tar.xz" "$tree"

echo "Building array-lesson $version in $out"
if ! (cd "$out/$tree" && dpkg-buildpackage -us -uc -J"$(nproc)") >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    echo "FAIL: dpkg-buildpackage failed; its whole output is in $out/build.log"
    exit 1
fi
