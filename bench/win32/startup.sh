#!/usr/bin/env bash
# Start-up of the Windows program under Wine, against its floor: each runs
# in turn, RUNS times (default 15), in one prefix with Wine's null graphics
# driver; prints the median of each, their ratio, the median of each
# pair's ratio and the programs' sizes.
# First it checks that the floor paints the lesson's frame: a floor that
# paints less (it once stopped at a fault half-way) would make any ratio
# meaningless.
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
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$wine" "$dir/win32_startup_probe.exe" "$shots/lesson.bmp" >/dev/null
"$wine" "$dir/win32_startup_floor.exe" "$shots/floor.bmp" >/dev/null
# The share of pixels that differ by more than a shade: the disabled
# buttons' images, the tabs' and scroll bar's exact theme parts and the
# text's last pixel may differ; a missing part would not.
python3 - "$shots/lesson.bmp" "$shots/floor.bmp" <<'END'
import struct, sys
def pixels(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    return width, abs(height), data[offset:]
(w, h, a), (w2, h2, b) = pixels(sys.argv[1]), pixels(sys.argv[2])
if (w, h) != (w2, h2):
    sys.exit(f"the floor's frame is {w2} x {h2}, the lesson's {w} x {h}")
stride = (w * 3 + 3) & ~3
differ = sum(1 for y in range(h) for x in range(w * 3)
             if abs(a[y * stride + x] - b[y * stride + x]) > 48) // 3
share = 100 * differ / (w * h)
print(f"frames: the floor's differs from the lesson's in {share:.1f} % of pixels")
if share > 3:
    sys.exit("the floor does not paint the lesson's frame: no ratio")
END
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
# Each lesson run beside the floor run after it: on a machine that others
# share, the load drifts from run to run, and a pair's two runs drift least.
pairs=()
for ((n = 0; n < runs; n++)); do
    pairs+=("$(awk -v l="${lesson[n]}" -v f="${floor[n]}" 'BEGIN { printf "%.3f", l / f }')")
done
echo "median of the pairs' ratios: $(median "${pairs[@]}")"
echo "sizes: array-lesson.exe $(stat -c %s build-windows/array-lesson.exe) bytes, the floor $(stat -c %s "$dir/win32_startup_floor.exe") bytes"
