#!/usr/bin/env bash
# The private X session's own rules, on displays of their own (from :200 up,
# clear of the ones the tests use):
#  - a session whose shell is killed outright takes Xvfb and openbox with it;
#  - a display whose lock file names a process that is gone is taken over;
#  - a display whose lock names a running process is left alone.
#
#   xsession_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

fail() {
    echo "xsession test: $*" >&2
    exit 1
}

alive() {
    [ -d "/proc/$1" ] && [[ $(cat "/proc/$1/stat" 2>/dev/null) != *") Z "* ]]
}

# Waits up to 10 s for a command to succeed; false when it never did.
eventually() {
    local i
    for ((i = 0; i < 100; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

free_display() {
    local n
    for ((n = 200; n < 260; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || {
            echo "$n"
            return 0
        }
    done
    return 1
}

work=$(mktemp -d)
fake_lock=""
session="" xvfb="" wm=""
# Whatever a failed case leaves running is ended here.
cleanup() {
    local pid
    for pid in $session $wm $xvfb; do
        alive "$pid" && kill -TERM "$pid" 2>/dev/null
    done
    rm -rf "$work"
    [ -z "$fake_lock" ] || rm -f "$fake_lock"
}
trap cleanup EXIT

# Runs a session in the background on one display and writes what it
# started to $work/started; then waits to be killed.
start_session() {
    XSESSION_DISPLAY_FIRST=$1 XSESSION_DISPLAY_LAST=$1 bash -c '
        source "$1/scripts/xsession.sh"
        xsession_start || exit 1
        echo "$XSESSION_DISPLAY $XSESSION_XVFB_PID $XSESSION_WM_PID" >"$2.part"
        mv "$2.part" "$2"
        exec sleep 600' _ "$source_dir" "$work/started" &
    session=$!
}

# --- a session killed outright ends its server and window manager
n=$(free_display) || fail "no free display from :200"
rm -f "$work/started"
start_session "$n"
eventually test -s "$work/started" || fail "the session on :$n did not start"
read -r display xvfb wm <"$work/started"
[ "$display" = "$n" ] || fail "the session took :$display instead of :$n"
kill -KILL "$session"
wait "$session" 2>/dev/null || true
eventually bash -c "! [ -d /proc/$xvfb ] && ! [ -d /proc/$wm ]" ||
    fail "Xvfb ($xvfb) or openbox ($wm) still runs after its session was killed"
[ ! -e "/tmp/.X$n-lock" ] || fail "the lock of :$n is left behind"
echo "ok - a killed session ends its X server and window manager"

# --- a lock naming a process that is gone: the display is taken over
n=$(free_display) || fail "no free display from :200"
true &
dead=$!
wait "$dead"
alive "$dead" && fail "process $dead should be gone"
fake_lock="/tmp/.X$n-lock"
printf '%10d\n' "$dead" >"$fake_lock"
rm -f "$work/started"
start_session "$n"
eventually test -s "$work/started" || fail "no session took over :$n, whose lock names a dead process"
read -r display xvfb wm <"$work/started"
[ "$display" = "$n" ] || fail "the session took :$display instead of :$n"
lock_pid=$(tr -d ' \n' <"$fake_lock")
[ "$lock_pid" = "$xvfb" ] || fail "the lock of :$n names $lock_pid, not the new Xvfb ($xvfb)"
kill -TERM "$session"
wait "$session" 2>/dev/null || true
eventually bash -c "! [ -d /proc/$xvfb ]" || fail "Xvfb on :$n did not end"
fake_lock=""
echo "ok - a display whose lock names a dead process is taken over"

# --- a lock naming a running process: the display stays its owner's
n=$(free_display) || fail "no free display from :200"
fake_lock="/tmp/.X$n-lock"
printf '%10d\n' "$$" >"$fake_lock"
status=0
out=$(XSESSION_DISPLAY_FIRST=$n XSESSION_DISPLAY_LAST=$n bash -c '
    source "$1/scripts/xsession.sh"
    xsession_start' _ "$source_dir" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "a session started on :$n, whose lock names a running process"
[[ $out == *"no free display"* ]] || fail "unexpected failure: $out"
[ "$(tr -d ' \n' <"$fake_lock")" = "$$" ] || fail "the live lock of :$n was changed"
echo "ok - a display whose lock names a running process is left alone"
