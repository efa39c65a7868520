#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test tavlen-settings.
# Only what is missing gets installed, so a prepared machine pays nothing.
#
#   scripts/deps.sh [extra-package ...]        run it
#   source scripts/deps.sh                     or source it; extra packages
#                                              then come from TAVLEN_EXTRA_PACKAGES

TAVLEN_PACKAGES=(
    cmake g++ make pkg-config clang-format git
    qt6-base-dev libxkbcommon-dev libjpeg62-turbo-dev libx11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxtst-dev
    xvfb xauth xdotool openbox x11-utils imagemagick fonts-dejavu-core fonts-liberation2 dbus
    xfwm4 fluxbox icewm
    pciutils
    at-spi2-core dbus-x11 python3 python3-pyatspi
    poppler-utils strace
    dpkg-dev binutils lintian appstream desktop-file-utils man-db groff-base
    xclip
    libcups2-dev cups cups-client cups-bsd cups-filters qpdf locales
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)

deps_is_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]
}

deps_ensure() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "deps: no dpkg here; install the equivalents of: ${TAVLEN_PACKAGES[*]} $*" >&2
        return 0
    fi

    local missing=() pkg
    for pkg in "${TAVLEN_PACKAGES[@]}" "$@"; do
        deps_is_installed "$pkg" || missing+=("$pkg")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "deps: missing ${missing[*]} and not root (no sudo either)" >&2
            return 1
        fi
    fi

    echo "deps: installing ${missing[*]}" >&2
    # The package lists on a fresh machine are empty or stale, so refresh them
    # once before installing. The lock timeout rides out a concurrent apt run.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update -qq || { echo "deps: apt-get update failed" >&2; return 1; }
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null \
        || { echo "deps: apt-get install failed" >&2; return 1; }
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    deps_ensure "$@"
else
    # Sourced: the caller's positional parameters are not ours to read.
    # shellcheck disable=SC2086
    deps_ensure ${TAVLEN_EXTRA_PACKAGES:-}
fi
