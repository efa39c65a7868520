#!/usr/bin/env bash
# Checks the source tree itself:
#
#   scripts/check-sources.sh layering   the layers keep to their own vocabulary
#   scripts/check-sources.sh format     every source formatted as .clang-format says
#
# The layering rules:
# - code in SetupCtrls/, card/, sheet/, template/, LLKOBRIX/, kobrix/ and
#   Settings.cpp speaks the component layer's vocabulary only. The reflection macros
#   (Q_OBJECT, Q_PROPERTY, ...) are how published properties are declared and
#   are allowed; any other Q... or q... name is not;
# - the component layer (vcl/) names no card, maker or program: whatever it
#   says about the product is passed in from above;
# - vcl/core/, vcl/graphics/ and vcl/formats/ include nothing from vcl/'s
#   own folder (the control model), so that they can be read, tested and
#   fuzzed without it;
# - the card core (card/) includes nothing of the control model, the setup
#   controls, the sheet or the main window (and, as above, no Qt): what is
#   about the card is asked of it, it asks no window.
set -euo pipefail
cd "$(dirname "$0")/.."

upper_sources() {
    find SetupCtrls card sheet template LLKOBRIX kobrix -name '*.cpp' -o -name '*.h'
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

# Every file of the component layer, whatever its kind.
component_layer_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files vcl | while read -r f; do [ -f "$f" ] && echo "$f"; done
    else
        find vcl -type f
    fi
}

# Prints each quoted include of a file under the FOLDERs that names a path
# matching the regular expression PATTERN, as file:line: text. An include is
# looked up beside the file first and then from the top of the tree, as the
# compiler does here.
#
#   includes_matching PATTERN FOLDER...
includes_matching() {
    local pattern=$1 file line number path target
    shift
    find "$@" \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null |
        while read -r file; do
            { grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true; } |
                while IFS= read -r line; do
                    number=${line%%:*}
                    path=$(sed -E 's/^[^"]*"([^"]*)".*$/\1/' <<<"${line#*:}")
                    if [ -e "$(dirname "$file")/$path" ]; then
                        target=$(realpath -m --relative-to=. "$(dirname "$file")/$path")
                    else
                        target=$(realpath -m --relative-to=. "$path")
                    fi
                    if [[ "$target" =~ $pattern ]]; then
                        echo "$file:$number: ${line#*:}"
                    fi
                done
        done
}

case "${1:-}" in
layering)
    failed=0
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
        failed=1
    fi
    status=0
    # shellcheck disable=SC2046
    found=$(grep -niE 'tavlen|morvik|kobrix' $(component_layer_files)) || status=$?
    if [ "$status" -gt 1 ]; then
        echo "check-sources: grep could not read the component layer" >&2
        exit 1
    fi
    if [ -n "$found" ]; then
        echo "product names in the component layer (pass them in from above):" >&2
        echo "$found" >&2
        failed=1
    fi
    found=$(includes_matching '^vcl/[^/]+$' vcl/core vcl/graphics vcl/formats)
    if [ -n "$found" ]; then
        echo "vcl/core, vcl/graphics and vcl/formats include the control model:" >&2
        echo "$found" >&2
        failed=1
    fi
    found=$(includes_matching '^(vcl/[^/]+|SetupCtrls/.*|sheet/.*|template/.*|Settings\.cpp)$' card)
    if [ -n "$found" ]; then
        echo "the card core (card/) includes the control model or a window:" >&2
        echo "$found" >&2
        failed=1
    fi
    exit "$failed"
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
