#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler and
# reads the object back, so that a broken .rc shows up on any machine.
#
# usage: windows_resources_check.sh WINDRES PREPROCESSOR RC_FILE OUT_DIR VERSION DEFINITION...
#   PREPROCESSOR: a gcc-like compiler driver (run with -E -xc)
#   VERSION:      the project version, a.b.c.d, that the version block must carry
#   DEFINITION:   NAME=VALUE, as the build gives the resource compiler
#                 (LESSON_RC_DEFINITIONS: the version's numbers)
set -u

windres=$1 preprocessor=$2 rc=$3 out=$4 version=$5
shift 5
definitions=()
for definition in "$@"; do definitions+=(-D "$definition"); done
mkdir -p "$out"
object=$out/array-lesson.res.o
listing=$out/array-lesson.res.rc

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The object file is what the linker takes, so it is the thing to inspect.
rm -f "$object" "$listing"
if ! "$windres" --preprocessor="$preprocessor" --preprocessor-arg=-E \
    --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED "${definitions[@]}" \
    -O coff -i "$rc" -o "$object"; then
    echo "FAIL: windres did not compile $rc"
    exit 1
fi
objdump=${windres%windres}objdump
if ! "$objdump" -h "$object" | grep -q '\.rsrc'; then
    fail "the object has no .rsrc section"
fi
# windres decompiles the .rsrc section it reads; a section it cannot parse
# fails here.
if ! "$windres" -J coff -O rc -i "$object" -o "$listing"; then
    echo "FAIL: windres cannot read back $object"
    exit 1
fi

# The icon groups: MAINICON for Explorer, IDI_ICON1 for Qt's window class, each
# with four 32-bit images, largest first.
for name in MAINICON IDI_ICON1; do
    group=$(sed -n "/^\"$name\" 14 /,/^END/p" "$listing")
    if [ -z "$group" ]; then
        fail "no icon group named $name"
        continue
    fi
    sizes=$(printf '%s\n' "$group" | sed -n 's/^ *"\\\([0-7]*\)\\\([0-7]*\)\\000\\000", 1, \([0-9]*\),.*/\1x\2x\3/p' |
        while IFS=x read -r w h bits; do printf '%dx%dx%d ' "0$w" "0$h" "$bits"; done)
    [ "$sizes" = "48x48x32 32x32x32 24x24x32 16x16x32 " ] ||
        fail "$name holds [$sizes], expected 48, 32, 24 and 16 px at 32 bits"
done
[ "$(grep -c '^[0-9]* 3 /\* RT_ICON \*/' "$listing")" -eq 8 ] || fail "expected 8 RT_ICON images, four per group"

# The manifest: resource type 24 (RT_MANIFEST), id 1, byte for byte the file.
manifest_file=$(dirname "$rc")/array-lesson.manifest
embedded=$(sed -n '/^1 24 /,/^END/p' "$listing" | sed -n 's/^  "\(.*\)\\n"$/\1/p' | sed 's/""/"/g')
if [ -z "$embedded" ]; then
    fail "no RT_MANIFEST resource with id 1"
elif [ "$embedded" != "$(cat "$manifest_file")" ]; then
    fail "the embedded manifest differs from $manifest_file"
fi
for needed in 'name="Microsoft.Windows.Common-Controls"' 'version="6.0.0.0"' \
    'publicKeyToken="6595b64144ccf1df"' 'level="asInvoker"' 'uiAccess="false"'; do
    grep -qF "$needed" "$manifest_file" || fail "the manifest lacks $needed"
done
# Qt sets the DPI awareness itself; a manifest entry would override it.
for unwanted in dpiAware dpiAwareness supportedOS compatibility; do
    grep -qi "$unwanted" "$manifest_file" && fail "the manifest has $unwanted"
done

# The version block: numbers and strings both give the project's version.
numbers=${version//./, }
block=$(sed -n '/^1 VERSIONINFO/,/^END/p' "$listing")
printf '%s\n' "$block" | grep -qx " FILEVERSION $numbers" || fail "FILEVERSION is not $numbers"
printf '%s\n' "$block" | grep -qx " PRODUCTVERSION $numbers" || fail "PRODUCTVERSION is not $numbers"
values=$(printf '%s\n' "$block" | grep 'VALUE' | sed 's/^ *//')
expected_values="VALUE \"FileVersion\", \"$version\"
VALUE \"ProductVersion\", \"$version\"
VALUE \"Translation\", 0x419, 1251"
[ "$values" = "$expected_values" ] || fail "the version block holds
$values
expected
$expected_values"

if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures problem(s); the decompiled resources are in $listing"
    exit 1
fi
echo "PASS: $rc compiles; icon group, manifest and version $version are in the object"
