# shellcheck shell=bash
# What the screen benchmarks share: building what they run (under the shared
# build lock, with the project's own flags) and the numbers they print.
#
#   source tests/bench/bench-common.sh
#   bench_build TARGET...     configures build/ if needed, then builds;
#                             BENCH_SKIP_BUILD=1 uses what is built already
#   bench_median              the median of the numbers on stdin, one a line

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BENCH_BUILD=${BENCH_BUILD:-$BENCH_ROOT/build}
BENCH_LOCK=${BENCH_LOCK:-/tmp/tavlen-build.lock}
# The photograph looked for on the screen; at QT_SCALE_FACTOR=2 both programs
# show the 2x one.
BENCH_PHOTO=${BENCH_PHOTO:-$BENCH_ROOT/template/CardPhoto.jpg}
BENCH_WATCH=$BENCH_BUILD/tests/bench/wait_for_pixels

bench_build() {
    [ "${BENCH_SKIP_BUILD:-0}" = 1 ] && return 0
    if [ ! -f "$BENCH_BUILD/CMakeCache.txt" ]; then
        flock "$BENCH_LOCK" cmake -S "$BENCH_ROOT" -B "$BENCH_BUILD" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
    fi
    flock "$BENCH_LOCK" cmake --build "$BENCH_BUILD" -j2 --target "$@" >/dev/null || {
        echo "bench: building $* failed" >&2
        return 1
    }
}

bench_median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit 1
        if (NR % 2) printf "%.2f\n", v[(NR + 1) / 2]
        else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
