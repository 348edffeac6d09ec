#!/usr/bin/env bash
# Checks a built .deb without installing it (no root needed): its control
# fields against debian/, its files, and its documents.
#
# usage: deb_contents.sh DEB SOURCE_DIR
set -u
deb=$1 source_dir=$2
. "$(dirname "$0")/expected.sh"
. "$(dirname "$0")/results.sh"

changelog=$source_dir/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
field() { dpkg-deb -f "$deb" "$1"; }
control_field() { sed -n "s/^$1: //p" "$source_dir/debian/control"; }
[ "$(field Package)" = array-lesson ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ "$(field Maintainer)" = "$(control_field Maintainer)" ] || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Homepage)" = "$(control_field Homepage)" ] || fail "Homepage is '$(field Homepage)'"
missing=$(deb_missing_names "$(field Depends)" $DEB_DEPENDS_NAMES)
[ -z "$missing" ] || fail "Depends lacks: $missing(it is: $(field Depends))"
missing=$(deb_missing_names "$(field Recommends)" $DEB_RECOMMENDS_NAMES)
[ -z "$missing" ] || fail "Recommends lacks: $missing(it is: $(field Recommends))"
# The description is English; the lesson's Russian title appears only quoted.
field Description | sed 's/"[^"]*"//g' | LC_ALL=C.UTF-8 grep -qP '\p{Cyrillic}' &&
    fail "the description has Russian beyond a quoted title"

# Exactly the expected files: nothing missing, nothing from other targets.
files=$(dpkg-deb -c "$deb" | grep -v '^d' | sed 's/.* \.\///' | sort)
[ "$files" = "$(printf '%s\n' "$DEB_FILES" | sort)" ] || fail "the package holds
$files
expected
$DEB_FILES"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
check_installed_tree "$root" "$changelog"
cmp -s "$root/usr/share/doc/array-lesson/copyright" "$source_dir/debian/copyright" ||
    fail "the package's copyright file is not debian/copyright"
gzip -dc "$root/usr/share/doc/array-lesson/changelog.Debian.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "the package's changelog.Debian.gz does not start with $version"

finish "$deb" "$(basename "$deb"): $(stat -c %s "$deb") bytes, fields and files as expected"
