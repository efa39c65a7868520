#!/usr/bin/env bash
# Checks the source tree itself:
#
#   scripts/check-sources.sh layering   no toolkit name above the component layer
#   scripts/check-sources.sh format     every source formatted as .clang-format says
#
# The layering rule: code in SetupCtrls/, template/, LLKOBRIX/, kobrix/ and
# Settings.cpp speaks the component layer's vocabulary only. The reflection
# macros (Q_OBJECT, Q_PROPERTY, ...) are how published properties are
# declared and are allowed; any other Q... or q... name is not.
set -euo pipefail
cd "$(dirname "$0")/.."

upper_sources() {
    find SetupCtrls template LLKOBRIX kobrix -name '*.cpp' -o -name '*.h'
    echo Settings.cpp
}

# The tracked sources as they are in the working tree (a file deleted but
# not yet committed is skipped); outside a git checkout, every source.
all_sources() {
    local f
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done
    else
        find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
    fi
}

case "${1:-}" in
layering)
    # grep answers 1 for no match and 2 for a file it could not read: only
    # the first is a pass.
    status=0
    # shellcheck disable=SC2046
    matches=$(grep -nE '\bQ[A-Z][A-Za-z0-9]*\b|\bQt::|\bq[A-Z][A-Za-z]*\b|\bqobject_cast\b|#include <Q' \
        $(upper_sources)) || status=$?
    if [ "$status" -gt 1 ]; then
        echo "check-sources: grep could not read the sources" >&2
        exit 1
    fi
    found=$(grep -vE '\bQ_[A-Z_]+\b[^Q]*$' <<<"$matches" || true)
    if [ -n "$found" ]; then
        echo "toolkit names above the component layer (use the vcl/ vocabulary):" >&2
        echo "$found" >&2
        exit 1
    fi
    ;;
format)
    if ! command -v clang-format >/dev/null 2>&1; then
        echo "check-sources: clang-format is not installed" >&2
        exit 1
    fi
    # shellcheck disable=SC2046
    clang-format --dry-run --Werror $(all_sources)
    ;;
*)
    echo "usage: $0 layering|format" >&2
    exit 2
    ;;
esac
