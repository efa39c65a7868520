#!/usr/bin/env bash
# How long a ring's popup takes to show: from the pointer entering the first
# "Pull Down/Up" ring (moved there through XTEST) until the popup window is
# mapped and painted on the screen, N times (default 20), on one Xvfb +
# openbox session. Between runs the pointer moves away, which closes it.
#
#   tests/bench/hover_latency.sh [N]
#   XSESSION_SCREEN=2560x1600x24 QT_SCALE_FACTOR=2 \
#       BENCH_PHOTO=$PWD/template/CardPhoto@2x.jpg tests/bench/hover_latency.sh [N]
#
# The first hover makes the popup and is reported on its own (timed to the
# window being mapped); the median is over the N hovers after it.

set -euo pipefail
runs=${1:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

# shellcheck source=tests/bench/bench-common.sh
source "$(dirname "$0")/bench-common.sh"
# shellcheck source=scripts/xsession.sh
source "$BENCH_ROOT/scripts/xsession.sh"

bench_build tavlen-settings wait_for_pixels

# The first ring's middle on the photograph, in the photograph's own pixels
# (at QT_SCALE_FACTOR=2 the 2x photograph, BENCH_PHOTO, is on the screen, so
# the ring's middle is twice as far in), and a place far from the board and
# from the popups: the left edge, a little above the bottom.
scale=${QT_SCALE_FACTOR:-1}
read -r rx ry < <(awk -v s="$scale" 'BEGIN { printf "%d %d\n", 92 * s, 96 * s }')
ring=("$rx" "$ry")

xsession_start
read -r _ screen_height < <(xdotool getdisplaygeometry)
away=(5 $((screen_height - 229)))
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || xsession_end "$pid"; rm -rf "$work"; xsession_stop' EXIT
mkdir "$work/pci"
xdotool mousemove "${away[@]}"
KOBRIX_PCI_SYSFS=$work/pci "$BENCH_BUILD/tavlen-settings" &
pid=$!

# xdotool walks the window tree and fails when a window goes away under it;
# such a failure says nothing, so it asks again.
visible_window() {
    local err try
    for ((try = 0; try < 20; try++)); do
        err=$(xdotool search --onlyvisible --name "^$1\$" 2>&1 >"$work/found") && {
            head -n1 "$work/found"
            return 0
        }
        [[ $err == *"X Error"* ]] || return 1
    done
    return 1
}

# The start windows come at the program's first idle moment and would cover
# the board: close them as a user would.
for title in "Instructions for Settings utility" "Tavlen Cards installed"; do
    window=""
    for ((i = 0; i < 200; i++)); do
        window=$(visible_window "$title") && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window \"$title\" appeared" >&2; exit 1; }
    xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null
    gone=""
    for ((i = 0; i < 200; i++)); do
        visible_window "$title" >/dev/null || { gone=1; break; }
        sleep 0.05
    done
    [ -n "$gone" ] || { echo "the window \"$title\" did not close on Alt+F4" >&2; exit 1; }
done

"$BENCH_WATCH" hover "$BENCH_PHOTO" "Pull Down/Up" "${ring[@]}" "${away[@]}" "$runs" >"$work/hover"
first=$(sed -n 's/^first //p' "$work/hover")
grep -v '^first' "$work/hover" >"$work/timed"
median=$(bench_median <"$work/timed")
# Read to the end by awk itself: no reader that stops early under pipefail.
read -r low high < <(awk 'NR == 1 || $1 < lo { lo = $1 } NR == 1 || $1 > hi { hi = $1 }
    END { print lo, hi }' "$work/timed")
echo "first hover (makes the popup), until mapped: $first ms"
echo "$runs hovers, pointer in to popup painted: median $median ms (min $low, max $high)"
