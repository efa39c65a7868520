#!/usr/bin/env bash
# The drawn controls as a screen reader sees them: the program runs in a
# private X session (Xvfb + openbox) on a private session bus, where the
# accessibility bus starts on demand, and atspi_test.py drives it by name.
#
#   atspi_test.sh <tavlen-settings> <source-dir> [<script>]
#
# <script> is another scenario run the same way (atspi_test.py by default).
set -euo pipefail

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
    echo "usage: $0 <tavlen-settings> <source-dir> [<script>]" >&2
    exit 2
fi
program=$1
source_dir=$2
script=${3:-$(dirname "$0")/atspi_test.py}

for cmd in dbus-run-session /usr/bin/python3 xdotool; do
    if ! command -v "$cmd" >/dev/null 2>&1; then
        echo "atspi_test: $cmd not found (run scripts/deps.sh)" >&2
        exit 1
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "atspi_test: python3-pyatspi is not installed (run scripts/deps.sh)" >&2
    exit 1
fi

# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$source_dir/scripts/xsession.sh"
xsession_start

# ./test asks for the offscreen platform; the accessibility bus needs xcb.
unset QT_QPA_PLATFORM
# The session bus and the accessibility bus keep their state under HOME and
# XDG_*: point them at the session's throw-away folders before the bus starts.
export HOME="$XSESSION_DIR/home"
export XDG_CONFIG_HOME="$XSESSION_DIR/config"
export XDG_CACHE_HOME="$XSESSION_DIR/cache"
export XDG_DATA_HOME="$XSESSION_DIR/data"
export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The tests' own card tree, not the example a user may have edited.
"$source_dir/tests/common/make_pci_tree.sh" "$XSESSION_DIR/pci"
export KOBRIX_PCI_SYSFS="$XSESSION_DIR/pci"

status=0
dbus-run-session -- /usr/bin/python3 "$script" "$program" || status=$?
xsession_stop
exit "$status"
