#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program on
# a private X session: it must find its driver library without any
# LD_LIBRARY_PATH, show its main window with the program's icon, and list
# the example card.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2

prefix=$(mktemp -d)
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$source_dir/scripts/xsession.sh"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && xsession_end "$app_pid"
    xsession_stop
    rm -rf "$prefix"
}

fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tavlen-settings lib/tavlen-settings/libkobrix.so.1 share/applications/tavlen-settings.desktop \
    share/icons/hicolor/48x48/apps/tavlen-settings.png; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=tavlen-settings$' "$prefix/share/applications/tavlen-settings.desktop" ||
    fail "the desktop entry does not start tavlen-settings"
# The installed program takes the installed library, not the build tree's.
lib=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/tavlen-settings" | awk '/libkobrix/ {print $3}')
[ "$(readlink -f "$lib")" = "$(readlink -f "$prefix/lib/tavlen-settings/libkobrix.so.1")" ] ||
    fail "the installed program loads its driver library from '$lib'"

# The checklist names the library the program loaded by the folder it lies
# in, without the run path's "bin/.." detour.
check=$(cd / && env -u LD_LIBRARY_PATH KOBRIX_PCI_SYSFS="$source_dir/examples/pci" \
    "$prefix/bin/tavlen-settings" --check || true)
[[ $check == *"The driver library $prefix/lib/tavlen-settings/libkobrix.so.1 is loaded"* ]] ||
    fail "the checklist names the library otherwise: $check"

unset QT_QPA_PLATFORM LD_LIBRARY_PATH
xsession_start
trap cleanup EXIT
(cd / && KOBRIX_PCI_SYSFS="$source_dir/examples/pci" exec "$prefix/bin/tavlen-settings") &
app_pid=$!
wid=""
for ((i = 0; i < 80; i++)); do
    wid=$(xdotool search --onlyvisible --name '^Setup$' 2>/dev/null || true)
    wid=${wid%%$'\n'*}
    [ -n "$wid" ] && break
    xsession_alive "$app_pid" || fail "the installed program ended before its window appeared"
    sleep 0.25
done
[ -n "$wid" ] || fail "the installed program showed no main window"
# The icon may be set a moment after the window is mapped. xprop's whole
# output is taken before it is matched: a reader that stops at the first
# match would kill xprop with a broken pipe and fail the pipeline.
has_icon() {
    local props
    props=$(xprop -id "$wid" _NET_WM_ICON 2>/dev/null || true)
    [[ $props == *'Icon (64 x 64)'* ]]
}
for ((i = 0; i < 40; i++)); do
    has_icon && break
    sleep 0.25
done
has_icon || fail "the main window has no icon"
# The card list comes from the installed library on the example tree.
for ((i = 0; i < 40; i++)); do
    xdotool search --onlyvisible --name '^Tavlen Cards installed$' >/dev/null 2>&1 && break
    sleep 0.25
done
xdotool search --onlyvisible --name '^Tavlen Cards installed$' >/dev/null 2>&1 ||
    fail "no installed-card window"
echo "install test: installed into $prefix and started"
