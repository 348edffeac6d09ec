# Shared by the benchmark scripts: packages, the build, a display. Sourced, not run.
#   BUILD_DIR   build tree to use (default: build, as run.sh); configured if new
#   DISPLAY     an X display to use; when empty, a private Xvfb is started and
#               stopped again on exit

cd "$(dirname "${BASH_SOURCE[0]}")/.."
. tools/setup.sh

BUILD_DIR=${BUILD_DIR:-build}

# bench_build TARGET...: installs what building needs, then builds only these
# targets (and what they link), so an unrelated broken target does not stop it.
bench_build() {
    ensure_packages $BUILD_PACKAGES
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S . -B "$BUILD_DIR" >/dev/null || return 1
    fi
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "$@" >/dev/null || {
        echo "build of $* failed; rerun: cmake --build $BUILD_DIR --target $*" >&2
        return 1
    }
}

# bench_display: makes sure DISPLAY names a running X server.
BENCH_XVFB=""
BENCH_RUNTIME=""
bench_cleanup() {
    if [ -n "$BENCH_XVFB" ]; then
        kill "$BENCH_XVFB" 2>/dev/null || true
        wait "$BENCH_XVFB" 2>/dev/null || true
    fi
    [ -n "$BENCH_RUNTIME" ] && rm -rf "$BENCH_RUNTIME"
    return 0
}
trap bench_cleanup EXIT

bench_display() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        BENCH_RUNTIME=$(mktemp -d /tmp/bench-runtime.XXXXXX)   # Qt wants one, mode 0700
        export XDG_RUNTIME_DIR=$BENCH_RUNTIME
    fi
    [ -n "${DISPLAY:-}" ] && return 0
    ensure_packages xvfb
    local fifo
    fifo=$(mktemp -u /tmp/bench-xvfb.XXXXXX)
    mkfifo "$fifo"
    # -displayfd: Xvfb picks a free display number itself and writes it once ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    BENCH_XVFB=$!
    local number
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$number
    echo "private Xvfb on DISPLAY $DISPLAY"
}
