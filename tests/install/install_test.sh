#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program on
# a private X session: it must find its driver library without any
# LD_LIBRARY_PATH, show its main window with the program's icon, and list
# the card of a tree of its own.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2

prefix=$(mktemp -d)
tree=$(mktemp -d)
trap 'rm -rf "$prefix" "$tree"' EXIT
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$source_dir/scripts/xsession.sh"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && xsession_end "$app_pid"
    xsession_stop
    rm -rf "$prefix" "$tree"
}

fail() {
    echo "install test: $*" >&2
    exit 1
}

# Runs the command until it succeeds, for up to 10 s, and says whether it
# did. Each check is this one wait and nothing after it: asking once more
# after a success can fail, as xdotool does when any window on the screen
# goes away during its search, and a program starting up opens and closes
# windows.
wait_until() {
    local i
    for ((i = 0; i < 40; i++)); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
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

"$source_dir/tests/common/make_pci_tree.sh" "$tree/pci"
# The checklist names the library the program loaded by the folder it lies
# in, without the run path's "bin/.." detour.
check=$(cd / && env -u LD_LIBRARY_PATH KOBRIX_PCI_SYSFS="$tree/pci" \
    "$prefix/bin/tavlen-settings" --check || true)
[[ $check == *"The driver library $prefix/lib/tavlen-settings/libkobrix.so.1 is loaded"* ]] ||
    fail "the checklist names the library otherwise: $check"
# The installed program finds its catalogues in its data folder.
for wanted in "de_DE.UTF-8|Die Treiberbibliothek $prefix/lib/tavlen-settings/libkobrix.so.1 ist geladen" \
    "nb_NO.UTF-8|Driverbiblioteket $prefix/lib/tavlen-settings/libkobrix.so.1 er lastet"; do
    check=$(cd / && env -u LD_LIBRARY_PATH -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
        LANG="${wanted%%|*}" KOBRIX_PCI_SYSFS="$tree/pci" "$prefix/bin/tavlen-settings" --check || true)
    [[ $check == *"${wanted#*|}"* ]] ||
        fail "under LANG=${wanted%%|*} the installed checklist is not translated: $check"
done

unset QT_QPA_PLATFORM LD_LIBRARY_PATH
xsession_start
trap cleanup EXIT
(cd / && KOBRIX_PCI_SYSFS="$tree/pci" exec "$prefix/bin/tavlen-settings") &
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
wait_until has_icon || fail "the main window has no icon"
# The card list comes from the installed library on the test tree.
card_list_shown() {
    xdotool search --onlyvisible --name '^Tavlen Cards installed$' >/dev/null 2>&1
}
wait_until card_list_shown || fail "no installed-card window"
echo "install test: installed into $prefix and started"
