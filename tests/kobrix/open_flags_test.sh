#!/usr/bin/env bash
# The driver library opens a card's resourceN file for reading only: a
# range's file written to writes the card's ports. strace records the flags
# of every open while the port-read tests run, with the file each returned
# descriptor stands for (-y). Each open of a resourceN file must be
# O_RDONLY, and there must be some, or the check proves nothing. The
# library looks at the name first without following a link or opening what
# it names (O_PATH|O_NOFOLLOW), and opens only what that look found,
# through /proc/self/fd: an open of resourceN by its name with anything
# else would follow a link or open a device.
#
#   open_flags_test.sh <kobrix_tests>
set -euo pipefail

tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# LeakSanitizer (in the sanitizer build) checks for leaks at exit by
# stopping the process's threads with ptrace, which a process already traced
# by strace refuses: it would end every run with a fatal error of its own.
# Leaks are its business in the same program's ordinary run (kobrix_tests);
# here only the opens are.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -qq -y -e trace=open,openat,openat2,creat -o "$work/trace" \
    "$tests" --gtest_filter='FakeTrees/PortReads.*:PortReads.*' >"$work/out" 2>&1 || {
    cat "$work/out" >&2
    echo "open_flags_test: the port-read tests failed under strace" >&2
    exit 1
}

# Opens that name a resourceN file, or whose descriptor stands for one.
opens=$(grep -E '"([^"]*/)?resource[0-9]+"|= [0-9]+<[^>]*/resource[0-9]+>$' "$work/trace" || true)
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
# The library names the file relative to its device folder's descriptor;
# the tests name their own files by full path, and clearing a tree away
# opens folders only (O_DIRECTORY), neither of which is the library's read.
by_name=$(printf '%s\n' "$library" | grep -E 'openat[0-9]*\([0-9]+<[^>]*>, "resource[0-9]+"' |
    grep -v 'O_DIRECTORY' || true)
if [ -z "$by_name" ]; then
    echo "open_flags_test: the library named no resourceN file; nothing was checked" >&2
    exit 1
fi
unlooked=$(printf '%s\n' "$by_name" | grep -vE 'O_NOFOLLOW.*O_PATH|O_PATH.*O_NOFOLLOW' || true)
if [ -n "$unlooked" ]; then
    echo "open_flags_test: a resourceN file was opened by its name before its type was known:" >&2
    printf '%s\n' "$unlooked" >&2
    exit 1
fi
reopened=$(printf '%s\n' "$library" | grep -cE '"/proc/self/fd/[0-9]+"' || true)
if [ "$reopened" -eq 0 ]; then
    echo "open_flags_test: no resourceN file was opened for reading after the look" >&2
    exit 1
fi
echo "open_flags_test: $(printf '%s\n' "$library" | wc -l) opens of resourceN files, all O_RDONLY;" \
    "$reopened of them reopen a regular file that was looked at first"
