#!/usr/bin/env bash
# The driver library opens a card's resourceN file for reading only: a
# range's file written to writes the card's ports. strace records the flags
# of every open while the port-read tests run; each open of a resourceN file
# must be O_RDONLY, and there must be some, or the check proves nothing.
#
#   open_flags_test.sh <kobrix_tests>
set -euo pipefail

tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

strace -f -qq -e trace=open,openat,openat2,creat -o "$work/trace" \
    "$tests" --gtest_filter='FakeTrees/PortReads.*:PortReads.*' >"$work/out" 2>&1 || {
    cat "$work/out" >&2
    echo "open_flags_test: the port-read tests failed under strace" >&2
    exit 1
}

opens=$(grep -E '"([^"]*/)?resource[0-9]+"' "$work/trace" || true)
if [ -z "$opens" ]; then
    echo "open_flags_test: no resourceN file was opened; nothing was checked" >&2
    exit 1
fi
# The tests' own fixture makes the files first, always with O_CREAT, which
# the library never asks for: every other open must be read-only.
library=$(printf '%s\n' "$opens" | grep -v 'O_CREAT' || true)
if [ -z "$library" ]; then
    echo "open_flags_test: the library opened no resourceN file" >&2
    exit 1
fi
bad=$(printf '%s\n' "$library" | grep -vE '"[^"]*", O_RDONLY(\||\))' || true)
if [ -n "$bad" ]; then
    echo "open_flags_test: a resourceN file was opened otherwise than read-only:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
echo "open_flags_test: $(printf '%s\n' "$library" | wc -l) opens of resourceN files, all O_RDONLY"
