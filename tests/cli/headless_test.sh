#!/usr/bin/env bash
# The command line's reports start no toolkit: run under strace, none of
# --cards, --check and --lines opens a platform plugin, a font or the font
# configuration (the libraries the program links are loaded at its start
# whatever it does), and each still answers.
#
#   headless_test.sh PROGRAM MAKE_PCI_TREE
set -euo pipefail
program=${1:?usage: $0 PROGRAM MAKE_PCI_TREE}
make_tree=${2:?usage: $0 PROGRAM MAKE_PCI_TREE}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_tree" "$work/pci"

failures=0
for report in --cards --check --lines; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KOBRIX_PCI_SYSFS="$work/pci" \
        strace -f -qq -e trace=open,openat,openat2 -o "$work/trace" \
        "$program" "$report" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" -gt 1 ] || ! grep -q "Tavlen" "$work/out"; then
        echo "FAIL: $report: status $status, output:" >&2
        cat "$work/out" "$work/err" >&2
        failures=$((failures + 1))
        continue
    fi
    opened=$(grep -E '/platforms/|/fonts/|fonts\.conf|\.(ttf|otf|pcf)' "$work/trace" || true)
    if [ -n "$opened" ]; then
        echo "FAIL: $report opened what only windows need:" >&2
        echo "$opened" >&2
        failures=$((failures + 1))
    else
        echo "ok: $report"
    fi
done
exit $((failures > 0))
