#!/usr/bin/env bash
# Installs a build tree configured with LESSON_PACKAGE_DOCS into a scratch
# folder, as debian/rules does, and checks what lands there; and checks that
# debian/'s own documents agree with the source: the copyright file carries
# LICENSE, and the changelog is signed by the maintainer debian/control names.
# No root and no package tools beyond dpkg-dev are needed.
#
# usage: install_contents.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source_dir=$2
. "$(dirname "$0")/expected.sh"
. "$(dirname "$0")/results.sh"

for tool in appstreamcli identify dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
if ! DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
files=$(cd "$scratch/root" && find . -type f | sed 's|^\./||' | sort)
[ "$files" = "$(printf '%s\n' "$INSTALL_FILES" | sort)" ] || fail "cmake --install puts
$files
expected
$INSTALL_FILES"
check_installed_tree "$scratch/root" "$source_dir/debian/changelog"

# The copyright file's licence text is LICENSE's: the last "License: Expat"
# opens the paragraph with the text, one space in and " ." for an empty line.
license=$source_dir/LICENSE copyright=$source_dir/debian/copyright
notice=$(sed -n 's/^Copyright ([cC]) //p' "$license")
grep -qxF "Copyright: $notice" "$copyright" || fail "debian/copyright lacks 'Copyright: $notice'"
shipped=$(awk '/^License: Expat$/ { text = ""; inside = 1; next }
    inside && /^ / { text = text substr($0, 2) "\n"; next }
    { inside = 0 }
    END { printf "%s", text }' "$copyright" | sed 's/^\.$//')
[ "$shipped" = "$(sed '1,/^Copyright/d' "$license" | sed '/./,$!d')" ] ||
    fail "debian/copyright's licence text is not the one in LICENSE:
$shipped"

# The maintainer is set once, in debian/control; every changelog entry is
# signed with it (dpkg would take another signer for a stranger's upload).
maintainer=$(sed -n 's/^Maintainer: //p' "$source_dir/debian/control")
signers=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" --all -S Maintainer | sort -u)
[ "$signers" = "$maintainer" ] || fail "debian/changelog is signed by '$signers', not by the maintainer '$maintainer'"

finish "what is installed" "cmake --install puts $(echo $INSTALL_FILES | wc -w) files as expected; debian/'s documents agree with the source"
