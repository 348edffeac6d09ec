#!/usr/bin/env bash
# Start-up of the Windows program under Wine, against its floor: each runs
# in turn, RUNS times (default 15), in one prefix with Wine's null graphics
# driver; prints the median of each, their ratio and the programs' sizes.
# Build first: ninja -C build-windows win32_startup_probe win32_startup_floor
#
# usage: bench/win32/startup.sh [RUNS]   (WINEPREFIX: a prefix set up as
#        tools/windows_engine.sh sets up its own)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
wine=${WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
dir=build-windows/bench/win32
"$wine" "$dir/win32_startup_floor.exe" >/dev/null  # Wine's server and caches warm
lesson=() floor=()
for ((n = 0; n < runs; n++)); do
    lesson+=("$("$wine" "$dir/win32_startup_probe.exe" | tr -d '\r')")
    floor+=("$("$wine" "$dir/win32_startup_floor.exe" | tr -d '\r')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
l=$(median "${lesson[@]}")
f=$(median "${floor[@]}")
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $("$wine" --version), $(date -I), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "lesson: median $l ms (${lesson[*]})"
echo "floor:  median $f ms (${floor[*]})"
awk -v l="$l" -v f="$f" 'BEGIN { printf "ratio %.2f\n", l / f }'
echo "sizes: array-lesson.exe $(stat -c %s build-windows/array-lesson.exe) bytes, the floor $(stat -c %s "$dir/win32_startup_floor.exe") bytes"
