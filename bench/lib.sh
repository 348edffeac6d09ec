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
    # A new tree, or one that make built, is configured for Ninja with the
    # options it had.
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        local options=""
        [ -f "$BUILD_DIR/.configured-with" ] && read -r options <"$BUILD_DIR/.configured-with" || :
        # shellcheck disable=SC2086
        configure_tree "$BUILD_DIR" $options >/dev/null || return 1
    fi
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "$@" >/dev/null || {
        echo "build of $* failed; rerun: cmake --build $BUILD_DIR --target $*" >&2
        return 1
    }
}

# bench_display: makes sure DISPLAY names a running X server, starting a
# private Xvfb with the tests' helpers when none is given.
BENCH_RUNTIME=""
XS_DIR=""
. tests/x11/xsession.sh
bench_cleanup() {
    xs_cleanup
    [ -n "$XS_DIR" ] && rm -rf "$XS_DIR"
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
    XS_DIR=$(mktemp -d /tmp/bench-xvfb.XXXXXX)
    xs_start_server || return 1
    echo "private Xvfb on DISPLAY $DISPLAY"
}
