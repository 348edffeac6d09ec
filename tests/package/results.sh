# The start and the end that the package checks share (sourced): a scratch
# folder of their own, removed on exit; fail(), which counts; and finish, the
# script's last word and exit status.

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# finish WHAT-WAS-CHECKED PASSED: "FAIL: N problem(s) in WHAT-WAS-CHECKED" and
# exit 1 after any failure; "PASS: PASSED" and exit 0 otherwise.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "FAIL: $failures problem(s) in $1"
        exit 1
    fi
    echo "PASS: $2"
    exit 0
}
