#!/usr/bin/env bash
# Runs a test program as a user other than root, so that file permissions
# bind it: as root, as the user tavlen-check (made here if it does not
# exist); as anyone else, as that user. Exits 77 (skipped) only when no such
# user can be had. The user has no supplementary groups, unless
# TAVLEN_AS_USER_GROUPS names some (group numbers joined by commas): then
# exactly those, as a member of those groups has them after logging in.
#
#   run_as_user.sh <program> [arguments...]
set -euo pipefail

user=tavlen-check
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
if ! id -u "$user" >/dev/null 2>&1; then
    if ! useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null; then
        echo "run_as_user: cannot make the user $user (useradd failed); skipped" >&2
        exit 77
    fi
fi
uid=$(id -u "$user")
gid=$(id -g "$user")
# The program and its libraries must be readable by the user.
if ! setpriv --reuid="$uid" --regid="$gid" --clear-groups test -x "$1"; then
    echo "run_as_user: $user may not run $1 (its folders are closed to others); skipped" >&2
    exit 77
fi
groups=(--clear-groups)
if [ -n "${TAVLEN_AS_USER_GROUPS:-}" ]; then
    groups=(--groups="$TAVLEN_AS_USER_GROUPS")
fi
runtime=$(mktemp -d)
chown "$uid:$gid" "$runtime"
chmod 700 "$runtime"
status=0
env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" TMPDIR=/tmp \
    setpriv --reuid="$uid" --regid="$gid" "${groups[@]}" -- "$@" || status=$?
rm -rf "$runtime"
exit "$status"
