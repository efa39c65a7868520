#!/usr/bin/env bash
# Start-up of tavlen-settings against the smallest Qt program that shows the
# same first screen (BareWindow.cpp beside this script), on one Xvfb +
# openbox session, the two started alternately N times (default 20).
#
#   tests/bench/startup_vs_bare.sh [N]
#
# A run is timed from starting the process until the card photograph is on
# the screen (wait_for_pixels reads a few of its pixels back from the X
# server), and the process's peak memory (VmHWM) is read at that moment.
# The first start of each program only finds where its photograph lies and
# warms the caches; it is not counted.

set -euo pipefail
runs=${1:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

# shellcheck source=tests/bench/bench-common.sh
source "$(dirname "$0")/bench-common.sh"
# shellcheck source=scripts/xsession.sh
source "$BENCH_ROOT/scripts/xsession.sh"

bench_build tavlen-settings bare_window wait_for_pixels
program=$BENCH_BUILD/tavlen-settings
bare=$BENCH_BUILD/tests/bench/bare_window

xsession_start
# The card list is built from an empty PCI tree, whatever the machine has.
work=$(mktemp -d)
trap 'rm -rf "$work"; xsession_stop' EXIT
mkdir "$work/pci"
export KOBRIX_PCI_SYSFS=$work/pci

read -r px py < <("$BENCH_WATCH" locate "$BENCH_PHOTO" -- "$program")
read -r bx by < <("$BENCH_WATCH" locate "$BENCH_PHOTO" -- "$bare")
echo "photograph at $px,$py in tavlen-settings, at $bx,$by in the bare window"

for ((i = 1; i <= runs; i++)); do
    "$BENCH_WATCH" startup "$BENCH_PHOTO" "$px" "$py" -- "$program" >>"$work/program"
    "$BENCH_WATCH" startup "$BENCH_PHOTO" "$bx" "$by" -- "$bare" >>"$work/bare"
done

pt=$(cut -d' ' -f1 "$work/program" | bench_median)
pm=$(cut -d' ' -f2 "$work/program" | bench_median)
bt=$(cut -d' ' -f1 "$work/bare" | bench_median)
bm=$(cut -d' ' -f2 "$work/bare" | bench_median)
pc=$(cut -d' ' -f3 "$work/program" | bench_median)
bc=$(cut -d' ' -f3 "$work/bare" | bench_median)
awk -v runs="$runs" -v pt="$pt" -v pm="$pm" -v bt="$bt" -v bm="$bm" -v pc="$pc" -v bc="$bc" 'BEGIN {
    printf "%d runs each, medians:\n", runs
    printf "  %-16s %8.1f ms %9.1f MB peak %8.1f ms processor\n", "tavlen-settings", pt, pm / 1024, pc
    printf "  %-16s %8.1f ms %9.1f MB peak %8.1f ms processor\n", "bare window", bt, bm / 1024, bc
    printf "  %-16s %8.2f x    %9.2f x       %8.2f x\n", "ratio", pt / bt, pm / bm, pc / bc
}'
