#!/usr/bin/env bash
# Builds the Debian package from the build, checks what it holds and what it
# declares, has lintian, appstreamcli and desktop-file-validate look at it,
# then unpacks it into a temporary root and starts the program from there on
# a private X session: with a card tree of its own it must show the card list,
# with the driver library taken from the unpacked package through the
# program's run path alone.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION PRIVATE_LIBDIR
set -euo pipefail
build=$1
source_dir=$2
version=$3
libdir=$4 # the driver library's folder under usr/, e.g. lib/tavlen-settings

fail() {
    echo "package test: $*" >&2
    exit 1
}

unpacked=$(mktemp -d)
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xsession.sh
source "$source_dir/scripts/xsession.sh"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && xsession_end "$app_pid"
    xsession_stop
    rm -rf "$unpacked"
}
trap cleanup EXIT

deb=$("$source_dir/scripts/package.sh" "$build" 2>"$unpacked.log") ||
    { cat "$unpacked.log" >&2; rm -f "$unpacked.log"; fail "scripts/package.sh failed"; }
rm -f "$unpacked.log"
deb=${deb##*$'\n'}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tavlen-settings_${version}_${arch}.deb" ] || fail "the package is named $deb"

# --- The control fields ------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavlen-settings ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is at $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
# Every library the program and the driver library need, except the
# package's own, must come from a package that Depends names, and Depends
# names nothing else: the field is worked out from the binaries.
dpkg-deb -x "$deb" "$unpacked"
program="$unpacked/usr/bin/tavlen-settings"
library="$unpacked/usr/$libdir/libkobrix.so.1"
[ -x "$program" ] || fail "no usr/bin/tavlen-settings in the package"
[ -f "$library" ] || fail "no usr/$libdir/libkobrix.so.1 in the package"
# Where the loader finds each library, as ldd reports it for the object.
declare -A found_at
needed_packages=()
for object in "$program" "$library"; do
    found_at=()
    while read -r soname arrow path _; do
        if [ "$arrow" = '=>' ]; then
            found_at[$soname]=$path
        elif [[ $soname == /* ]]; then # the loader itself is listed by its path
            found_at[${soname##*/}]=$soname
        fi
    done < <(env -u LD_LIBRARY_PATH ldd "$object")
    while read -r soname; do
        [ "$soname" = libkobrix.so.1 ] && continue
        path=${found_at[$soname]:-}
        [ -n "$path" ] || fail "cannot find $soname, which $(basename "$object") needs"
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null) ||
            fail "no installed package holds $path ($soname)"
        owner=${owner%%$'\n'*}
        needed_packages+=("${owner%%:*}")
    done < <(readelf -d "$object" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
# adduser makes the group tavlen in the postinst; the toolkit's own
# translations serve the standard dialogs in German and Bokmål.
needed_packages+=(adduser qt6-translations-l10n)
mapfile -t needed_packages < <(printf '%s\n' "${needed_packages[@]}" | LC_ALL=C sort -u)
mapfile -t depended < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | LC_ALL=C sort -u)
[ "${needed_packages[*]}" = "${depended[*]}" ] ||
    fail "Depends names '${depended[*]}', the binaries and the postinst need '${needed_packages[*]}'"
# Worked out means versioned where the libraries' symbols say so.
[[ $depends == *'libc6 (>= '* ]] || fail "Depends has no versioned libc6: $depends"

# --- The file list -----------------------------------------------------------
expected=(
    usr/bin/tavlen-settings
    "usr/$libdir/libkobrix.so.1"
    usr/lib/udev/rules.d/60-tavlen-settings.rules
    usr/lib/udev/tavlen-card-access
    usr/share/applications/tavlen-settings.desktop
    usr/share/doc/tavlen-settings/changelog.gz
    usr/share/doc/tavlen-settings/copyright
    usr/share/icons/hicolor/128x128/apps/tavlen-settings.png
    usr/share/icons/hicolor/16x16/apps/tavlen-settings.png
    usr/share/icons/hicolor/24x24/apps/tavlen-settings.png
    usr/share/icons/hicolor/32x32/apps/tavlen-settings.png
    usr/share/icons/hicolor/48x48/apps/tavlen-settings.png
    usr/share/icons/hicolor/64x64/apps/tavlen-settings.png
    usr/share/man/man1/tavlen-settings.1.gz
    usr/share/metainfo/com.morvik.tavlen_settings.metainfo.xml
    usr/share/tavlen-settings/translations/tavlen-settings_de.qm
    usr/share/tavlen-settings/translations/tavlen-settings_nb.qm
)
mapfile -t expected < <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
mapfile -t files < <(cd "$unpacked" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "${files[*]}" != "${expected[*]}" ]; then
    diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${files[@]}") >&2 || true
    fail "the package holds other files than expected (- expected, + found)"
fi
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -t --numeric-owner -v | awk '{print $2}' | LC_ALL=C sort -u)
[ "$owners" = 0/0 ] || fail "files in the package belong to $owners, not root"

# --- The group and the udev rule ----------------------------------------------
# The rule: for the maker's vendor ID (the driver library's) and the Tavlen's
# device ID, it runs our script with the device's folder and nothing else.
rule="$unpacked/usr/lib/udev/rules.d/60-tavlen-settings.rules"
mapfile -t rule_lines < <(grep -v '^#' "$rule" | grep -v '^$')
[ "${#rule_lines[@]}" -eq 1 ] || fail "the udev rule has ${#rule_lines[@]} rules, not 1"
vendor=$(sed -n 's/^#define KOBRIX_DEFAULT_VENDOR_ID 0x\([0-9A-Fa-f]*\)u\?$/\1/p' "$source_dir/kobrix/kobrix.h")
[ -n "$vendor" ] || fail "cannot find the driver library's vendor ID in kobrix/kobrix.h"
wanted_rule="ACTION==\"add|change\", SUBSYSTEM==\"pci\", ATTR{vendor}==\"0x${vendor,,}\", ATTR{device}==\"0x0c40\", RUN+=\"tavlen-card-access \$sys\$devpath\""
[ "${rule_lines[0]}" = "$wanted_rule" ] || fail "the udev rule is: ${rule_lines[0]}"
script_mode=$(stat -c %a "$unpacked/usr/lib/udev/tavlen-card-access")
[ "$script_mode" = 755 ] || fail "the rule's script has mode $script_mode"
# The postinst makes the system group, once, and applies the rule to the
# cards already there.
dpkg-deb -e "$deb" "$unpacked/DEBIAN"
postinst="$unpacked/DEBIAN/postinst"
[ "$(stat -c %a "$postinst")" = 755 ] || fail "the postinst is not executable"
sh -n "$postinst" || fail "the postinst is not a valid shell script"
grep -qx '    if ! getent group tavlen >/dev/null; then' "$postinst" || fail "the postinst does not look for the group first"
grep -qx '        addgroup --system --quiet tavlen' "$postinst" || fail "the postinst does not make the system group tavlen"
grep -q 'udevadm trigger --subsystem-match=pci --attr-match=device=0x0c40' "$postinst" ||
    fail "the postinst does not apply the rule to the cards already there"

# --- What the Debian and desktop tools say -----------------------------------
# lintian: no errors and no warnings (informational tags are allowed).
lint=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
problems=$(grep -E '^[EW]: ' <<<"$lint" || true)
[ -z "$problems" ] || fail "lintian reports: $problems"
metainfo="$unpacked/usr/share/metainfo/com.morvik.tavlen_settings.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$unpacked/appstream.log" 2>&1 ||
    { cat "$unpacked/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
desktop="$unpacked/usr/share/applications/tavlen-settings.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# The metainfo launches the desktop entry the package holds.
[[ $(<"$metainfo") == *'<launchable type="desktop-id">tavlen-settings.desktop</launchable>'* ]] ||
    fail "the metainfo does not name tavlen-settings.desktop"
manual=$(MANWIDTH=80 man --warnings=all -l "$unpacked/usr/share/man/man1/tavlen-settings.1.gz" 2>&1) ||
    fail "man cannot format the manual page"
[[ $manual == *'TAVLEN-SETTINGS(1)'* && $manual != *warning* ]] || fail "the manual page formats badly: $manual"

# --- The driver library through the run path ----------------------------------
# The run path is relative to the program, so the unpacked program finds the
# unpacked library as the installed one finds the installed library.
runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = "\$ORIGIN/../$libdir" ] || fail "the program's RUNPATH is '$runpath'"
resolved=$(cd / && env -u LD_LIBRARY_PATH ldd "$program" | awk '/libkobrix/ {print $3}')
[ "$(readlink -f "$resolved")" = "$(readlink -f "$library")" ] ||
    fail "the unpacked program loads its driver library from '$resolved'"

unset QT_QPA_PLATFORM LD_LIBRARY_PATH

# --- Without a display ---------------------------------------------------------
# One line that says what to do: how to reach a display and the reports
# that need none, and ./run only where it is at hand, in the build tree.
#   program | the line must hold | and must not hold
reports="over SSH connect with ssh -X to bring the display along; without a display, tavlen-settings --cards, --check and --lines print"
no_display_cases=(
    "$build/tavlen-settings|$reports the card list, the checklist and the card's input lines; in the source folder, ./run starts|--cards or"
    "$program|$reports|./run"
)
for case in "${no_display_cases[@]}"; do
    IFS='|' read -r binary wanted unwanted <<<"$case"
    status=0
    said=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$binary" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "$binary without a display ended with status $status"
    [[ $said == "tavlen-settings: no X display (DISPLAY is not set); "*"$wanted"* && $said != *"$unwanted"* &&
        $said != *$'\n'* ]] || fail "$binary without a display says: $said"
done

# --- Installed, where the test may install ------------------------------------
# As root on a machine without the package: dpkg installs it, which makes the
# group, and installing it again keeps that one group; then it is purged,
# and a group the test made is removed, so the machine is left as it was.
if [ "$(id -u)" -eq 0 ] && ! dpkg -s tavlen-settings >/dev/null 2>&1; then
    had_group=$(getent group tavlen || true)
    dpkg -i "$deb" >"$unpacked/dpkg.log" 2>&1 || { cat "$unpacked/dpkg.log" >&2; fail "dpkg -i failed"; }
    group_line=$(getent group tavlen) || fail "installing the package made no group tavlen"
    gid=$(cut -d: -f3 <<<"$group_line")
    [ "$gid" -lt 1000 ] || fail "the group tavlen ($gid) is not a system group"
    [ -f /usr/lib/udev/rules.d/60-tavlen-settings.rules ] || fail "the rule is not installed"
    dpkg -i "$deb" >"$unpacked/dpkg.log" 2>&1 || { cat "$unpacked/dpkg.log" >&2; fail "installing again failed"; }
    [ "$(getent group tavlen)" = "$group_line" ] || fail "installing again changed the group"
    dpkg --purge tavlen-settings >"$unpacked/dpkg.log" 2>&1 || { cat "$unpacked/dpkg.log" >&2; fail "dpkg --purge failed"; }
    [ -n "$had_group" ] || groupdel tavlen
else
    echo "package test: not root, or the package is installed: installing it is not tried" >&2
fi

# --- Started from the unpacked package ----------------------------------------
xsession_start
trap cleanup EXIT
"$source_dir/tests/common/make_pci_tree.sh" "$XSESSION_DIR/pci"
(cd / && KOBRIX_PCI_SYSFS="$XSESSION_DIR/pci" exec "$program") &
app_pid=$!
shown=""
for ((i = 0; i < 80; i++)); do
    if xdotool search --onlyvisible --name '^Tavlen Cards installed$' >/dev/null 2>&1; then
        shown=1
        break
    fi
    xsession_alive "$app_pid" || fail "the unpacked program ended before its card list appeared"
    sleep 0.25
done
[ -n "$shown" ] || fail "the unpacked program showed no installed-card window"
maps=$(cat "/proc/$app_pid/maps")
[[ $maps == *"$(readlink -f "$library")"* ]] || fail "the running program has not mapped the package's driver library"
echo "package test: $deb checked, unpacked and started"
