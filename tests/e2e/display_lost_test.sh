#!/usr/bin/env bash
# The display goes away under the running program (the X server dies, the
# user logs out, a forwarded connection drops): the program must end by
# itself with one line and status 1, not with a crash or a core file.
#
#   display_lost_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
app=$1
source_dir=$2

# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && xsession_end "$app_pid"
    xsession_stop
    rm -rf "$work"
}
fail() {
    echo "display lost test: $*" >&2
    exit 1
}

unset QT_QPA_PLATFORM
xsession_start
trap cleanup EXIT

"$source_dir/tests/common/make_pci_tree.sh" "$work/pci"
# A crash would leave a core file in the program's folder.
ulimit -c unlimited
(cd "$work" && KOBRIX_PCI_SYSFS="$work/pci" exec "$app" 2>"$work/stderr") &
app_pid=$!
shown=""
for ((i = 0; i < 80; i++)); do
    if [ -n "$(xdotool search --onlyvisible --name '^Instructions for Settings utility$' 2>/dev/null || true)" ]; then
        shown=1
        break
    fi
    xsession_alive "$app_pid" || fail "the program ended before its windows appeared"
    sleep 0.25
done
[ -n "$shown" ] || fail "the program's windows did not appear"

kill -KILL "$XSESSION_XVFB_PID"
ended=""
for ((i = 0; i < 100; i++)); do
    if ! xsession_alive "$app_pid"; then
        ended=1
        break
    fi
    sleep 0.1
done
[ -n "$ended" ] || fail "the program still runs 10 s after its display went away"
status=0
wait "$app_pid" || status=$?
app_pid=""
cat "$work/stderr" >&2
[ "$status" -lt 128 ] || fail "the program died of signal $((status - 128))"
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
cores=$(find "$work" -name 'core*' -print)
[ -z "$cores" ] || fail "the program left a core file: $cores"
grep -q 'connection to the display was lost' "$work/stderr" ||
    fail "the program did not say that the display was lost"
echo "display lost test: the program ended with status 1 and said why"
