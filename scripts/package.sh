#!/usr/bin/env bash
# Builds the Debian package tavlen-settings_<version>_<arch>.deb from a build.
#
#   scripts/package.sh [BUILD_DIR]     (default: build)
#
# The package is made with the Debian tools themselves: the build is
# installed into a staging root, dpkg-shlibdeps works out the run-time
# dependencies from the binaries, and dpkg-deb builds the archive. The
# version is the project() version the build was configured with, and it
# must match the top entry of packaging/changelog.
#
# The package lands in BUILD_DIR/package/ and its path is printed last.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)

fail() {
    echo "package: $*" >&2
    exit 1
}

for cmd in cmake dpkg-deb dpkg-shlibdeps dpkg-parsechangelog gzip; do
    command -v "$cmd" >/dev/null 2>&1 || fail "$cmd not found (run scripts/deps.sh)"
done
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build"
[ -x "$build/tavlen-settings" ] || fail "$build/tavlen-settings is not built"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "the build has no project version"
changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "packaging/changelog starts at $changelog_version, the project is at $version"
arch=$(dpkg --print-architecture)
# Dates in the archive come from the changelog, so the same build gives the
# same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# dpkg-shlibdeps recognises the package's own libraries by the layout
# debian/<package>/ under the folder it runs in, so the staging root sits
# there, next to a minimal debian/control.
work="$build/package/work"
root="$work/debian/tavlen-settings"
rm -rf "$work"
mkdir -p "$root"
umask 022

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian's own packages are: no symbols the loader does not use,
# and no compiler notes.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/tavlen-settings"
mapfile -t libraries < <(find "$root/usr/lib" -name 'libkobrix.so*' -type f)
[ "${#libraries[@]}" -eq 1 ] || fail "expected one driver library under usr/lib, found ${#libraries[@]}"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "${libraries[0]}"
doc="$root/usr/share/doc/tavlen-settings"
install -d "$doc"
install -m 0644 "$source_dir/packaging/copyright" "$doc/copyright"
# The package is native (its version has no Debian revision), so its
# changelog is changelog.gz.
gzip -9n <"$source_dir/packaging/changelog" >"$doc/changelog.gz"
for page in "$root"/usr/share/man/man*/*.[1-9]; do
    gzip -9n "$page"
done
# A staging file keeps the mode of its source; make them regular.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/tavlen-settings" "$root/usr/lib/udev/tavlen-card-access"
find "$root" -newermt "@$SOURCE_DATE_EPOCH" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

printf 'Source: tavlen-settings\n\nPackage: tavlen-settings\nArchitecture: any\n' \
    >"$work/debian/control"
# It resolves $ORIGIN in the run path only once the root has its DEBIAN
# folder.
install -d "$root/DEBIAN"
depends=$(cd "$work" && dpkg-shlibdeps -O -edebian/tavlen-settings/usr/bin/tavlen-settings \
    2>"$work/shlibdeps.log") ||
    { cat "$work/shlibdeps.log" >&2; fail "dpkg-shlibdeps failed"; }
depends=${depends#shlibs:Depends=}
[ -n "$depends" ] || fail "dpkg-shlibdeps found no dependencies"
# The postinst makes the group tavlen with addgroup.
depends="$depends, adduser"
# In German and Bokmål the program loads the toolkit's own translations of
# its standard dialogs (file and print dialogs, message box buttons).
depends="$depends, qt6-translations-l10n"
# It names the package's own libraries on standard error when it cannot
# tell they are private; anything it says is worth seeing.
[ -s "$work/shlibdeps.log" ] && cat "$work/shlibdeps.log" >&2

installed_size=$(du -sk --apparent-size --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$arch/" \
    -e "s/@INSTALLED_SIZE@/$installed_size/" -e "s/@DEPENDS@/$depends/" \
    "$source_dir/packaging/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) \
    >"$root/DEBIAN/md5sums"
install -m 0755 "$source_dir/packaging/postinst" "$root/DEBIAN/postinst"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb="$build/package/tavlen-settings_${version}_${arch}.deb"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
