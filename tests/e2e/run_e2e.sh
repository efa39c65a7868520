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
# The card tree the tests list from unless they make their own: the tests'
# own, not the example a user may have edited. It goes with the session.
"$(dirname "$0")/../common/make_pci_tree.sh" "$XSESSION_DIR/pci"
export E2E_PCI_TREE="$XSESSION_DIR/pci"

status=0
"$@" || status=$?
xsession_stop
exit "$status"
