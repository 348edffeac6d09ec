#!/usr/bin/env bash
# Formats the C++ sources with clang-format as .clang-format says.
#   tools/format.sh           # rewrites what is not formatted
#   tools/format.sh --check   # changes nothing; lists what is not formatted, fails if any
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (Debian: apt-get install clang-format)" >&2
    exit 2
fi
# The files the repository holds; without git, every source outside the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if [ "${1:-}" = "--check" ]; then
    unformatted=()
    for file in "${files[@]}"; do
        clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
    done
    if [ "${#unformatted[@]}" -ne 0 ]; then
        echo "Not formatted as .clang-format says (run tools/format.sh):"
        printf '  %s\n' "${unformatted[@]}"
        exit 1
    fi
    echo "Format: ${#files[@]} files as .clang-format says ($(clang-format --version | head -n 1))"
else
    clang-format -i "${files[@]}"
fi
