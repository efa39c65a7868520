#!/usr/bin/env bash
# One run of every benchmark in this folder, printed as the README's
# performance table (Markdown) with the machine's load before and after:
# start-up and peak memory against the bare window at scale 2 and at scale 1,
# the rings against a plain copy of their pixels at both scales, and hover to
# popup at both scales. Medians of N runs each (default 9).
#
#   tests/bench/table.sh [N]

set -euo pipefail
runs=${1:-9}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/bench/bench-common.sh
source "$here/bench-common.sh"
bench_build tavlen-settings bare_window wait_for_pixels highlight_bench
export BENCH_SKIP_BUILD=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dense_photo=$BENCH_ROOT/template/CardPhoto@2x.jpg

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

XSESSION_SCREEN=2560x1600x24 QT_SCALE_FACTOR=2 BENCH_PHOTO=$dense_photo \
    "$here/startup_vs_bare.sh" "$runs" >"$work/start2"
XSESSION_SCREEN=1280x1024x24 "$here/startup_vs_bare.sh" "$runs" >"$work/start1"
"$BENCH_BUILD/tests/bench/highlight_bench" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true >"$work/rings" 2>/dev/null
XSESSION_SCREEN=2560x1600x24 QT_SCALE_FACTOR=2 BENCH_PHOTO=$dense_photo \
    "$here/hover_latency.sh" "$runs" >"$work/hover2"
XSESSION_SCREEN=1280x1024x24 "$here/hover_latency.sh" "$runs" >"$work/hover1"

load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# "  tavlen-settings  91.0 ms  51.6 MB peak  56.1 ms processor": fields 2, 4, 7.
startup_rows() {
    awk -v scale="$2" -v screen="$3" '
        $1 == "tavlen-settings" { pt = $2; pm = $4; pc = $7 }
        $1 == "bare" { bt = $3; bm = $5; bc = $8 }
        END {
            printf "| start-up to the photograph on screen, scale %s, %s | %.1f ms | %.1f ms | %.2fx |\n", scale, screen, pt, bt, pt / bt
            printf "| peak memory, same runs | %.1f MB | %.1f MB | %.2fx |\n", pm, bm, pm / bm
            printf "| processor time up to the photograph, same runs | %.1f ms | %.1f ms | %.2fx |\n", pc, bc, pc / bc
        }' "$1"
}

# Google Benchmark's aggregate rows: "NAME_median  TIME us  CPU us  ITERATIONS".
median_us() {
    awk -v name="$1_median" '$1 == name { print $2 }' "$work/rings"
}

ring_rows() {
    local r1 r2 m1 m2
    r1=$(median_us BM_RenderSevenHighlights/1)
    r2=$(median_us BM_RenderSevenHighlights/2)
    m1=$(median_us BM_CopySevenHighlightsMemcpy/1)
    m2=$(median_us BM_CopySevenHighlightsMemcpy/2)
    awk -v r1="$r1" -v r2="$r2" -v m1="$m1" -v m2="$m2" 'BEGIN {
        printf "| seven rings x three looks, scale 1 | %.0f us | memcpy %.1f us | %.1fx |\n", r1, m1, r1 / m1
        printf "| seven rings x three looks, scale 2 | %.0f us | memcpy %.1f us | %.1fx (%.2fx the scale-1 time) |\n", r2, m2, r2 / m2, r2 / r1
    }'
}

hover_row() {
    awk -v scale="$2" '/median/ {
        for (i = 1; i <= NF; i++) if ($i == "median") m = $(i + 1)
        printf "| hover to popup painted, scale %s | %s ms median | | |\n", scale, m }' "$1"
}

echo "Medians of $runs runs each; load average (1, 5, 15 min) $load_before before, $load_after after."
echo
echo "| Measure | tavlen-settings | Bare window or floor | Ratio |"
echo "| --- | --- | --- | --- |"
startup_rows "$work/start2" 2 "2560 x 1600"
startup_rows "$work/start1" 1 "1280 x 1024"
ring_rows
hover_row "$work/hover2" 2
hover_row "$work/hover1" 1
