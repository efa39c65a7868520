#!/usr/bin/env bash
# Runs an end-to-end test binary inside a private X session (Xvfb + openbox):
#
#   run_e2e.sh <test-binary> [args...]
#
# The binary sees DISPLAY and E2E_DISPLAY set to that session and Qt on xcb;
# its exit status is passed on.
set -euo pipefail

if [ "$#" -lt 1 ]; then
    echo "usage: $0 <test-binary> [args...]" >&2
    exit 2
fi

# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
xsession_start

# ./test asks for the offscreen platform; these tests need the real X server.
unset QT_QPA_PLATFORM
export E2E_DISPLAY="$DISPLAY"

status=0
"$@" || status=$?
xsession_stop
exit "$status"
