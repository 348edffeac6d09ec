#!/usr/bin/env bash
# What a release ships comes out the same, byte for byte, wherever and
# whenever it is built: the Windows program, the page and the Debian package
# that CI built and tested in SOURCE_DIR (build-windows/, build-web/,
# build/deb/) are compared with the ones ./release.sh builds from a second
# copy of the same tree, in another folder, minutes later. The first builds
# are reused; only the second costs time. Files that were already reproduced
# so are not built a third time.
#
# usage: reproducible_check.sh SOURCE_DIR
#   the copy is made in SOURCE_DIR/build/reproduce/, and kept when the files
#   differ, to be compared further (diffoscope FIRST SECOND names the bytes).
set -u
source_dir=$(cd "$1" && pwd) || exit 1
. "$(dirname "$0")/results.sh"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb=array-lesson_${version#*:}_$(dpkg --print-architecture).deb
first=("$source_dir/build-windows/array-lesson.exe" "$source_dir/build-web/array-lesson.html" "$source_dir/build/deb/$deb")
for made in "${first[@]}"; do
    [ -f "$made" ] || { echo "FAIL: $made is not built; the Windows, page and package builds come first"; exit 1; }
done

# The files' sums, and those of the scripts that build a release, noted once
# the files were reproduced: the same bytes again, made the same way, need no
# second build.
stamp=$source_dir/build/.reproduced
{
    sha256sum "${first[@]}"
    (cd "$source_dir" && sha256sum release.sh windows.sh web.sh tools/setup.sh tests/package/deb_build.sh tests/package/reproducible_check.sh)
} | sed 's/ .*\// /' >"$scratch/sums"
if cmp -s "$scratch/sums" "$stamp" 2>/dev/null; then
    finish "" "the release's files are the ones the last check built the same from a second copy: $(head -n ${#first[@]} "$scratch/sums" | cut -d' ' -f2 | tr '\n' ' ')"
fi

# The copy: a clone of the commit at a longer path, with the tree's changes
# not yet committed (and its new files git does not ignore) laid over it, so
# that it holds what the first builds were made from.
copy=$source_dir/build/reproduce/a-second-copy-at-another-path/array-lesson
rm -rf "$source_dir/build/reproduce" "$stamp"
mkdir -p "$(dirname "$copy")"
if ! git clone -q --shared --no-checkout "$source_dir" "$copy" ||
    ! git -C "$copy" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"; then
    echo "FAIL: could not clone $source_dir into $copy"
    exit 1
fi
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -C "$copy" -xf -
(cd "$source_dir" && git ls-files -z --deleted) | (cd "$copy" && xargs -0 rm -f --)

started=$SECONDS
echo "Building the release again in $copy"
if ! "$copy/release.sh" >"$scratch/release.log" 2>&1; then
    tail -n 40 "$scratch/release.log"
    echo "FAIL: ./release.sh failed in the copy"
    exit 1
fi
echo "    built in $((SECONDS - started)) s"

second=("$copy/dist/array-lesson.exe" "$copy/dist/array-lesson.html" "$copy/dist/$deb")
for i in "${!first[@]}"; do
    name=$(basename "${first[$i]}")
    if [ ! -f "${second[$i]}" ]; then
        fail "./release.sh made no $name"
    elif cmp -s "${first[$i]}" "${second[$i]}"; then
        echo "PASS: $name: the same $(stat -c %s "${first[$i]}") bytes"
    else
        fail "$name differs between the two builds: $(cmp "${first[$i]}" "${second[$i]}" 2>&1 | head -n 1)
    diffoscope ${first[$i]} ${second[$i]}"
    fi
done
if [ "$failures" -eq 0 ]; then
    mv "$scratch/sums" "$stamp"
    rm -rf "$source_dir/build/reproduce"
fi
finish "the release's reproducibility" "the Windows program, the page and the package come out the same from a second copy of the tree"
