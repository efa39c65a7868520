#!/usr/bin/env bash
# Plants one violation at a time in a copy of the tree and checks that
# `check-sources.sh layering` rejects it and names where it is, and that the
# untouched copy and includes the rules allow pass.
#
#   tests/sources/layering_rules_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "${1:?usage: $0 SOURCE_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/scripts"
    cp "$source_dir/scripts/check-sources.sh" "$work/tree/scripts/"
    cp -r "$source_dir/vcl" "$source_dir/SetupCtrls" "$source_dir/card" "$source_dir/sheet" "$source_dir/template" \
        "$source_dir/LLKOBRIX" "$source_dir/kobrix" "$source_dir/Settings.cpp" "$work/tree/"
}

failures=0
# name | file to plant in (empty: none) | line to add | expected: pass or the
# file:line the report must name
cases=(
    "untouched tree|||pass"
    "leaf includes the root by a relative path|vcl/core/Types.cpp|#include \"../Forms.h\"|vcl/core/Types.cpp"
    "leaf includes the root from the top|vcl/graphics/Jpeg.cpp|#include \"vcl/Application.h\"|vcl/graphics/Jpeg.cpp"
    "formats include the root|vcl/formats/RtfReader.h|#include \"vcl/Controls.h\"|vcl/formats/RtfReader.h"
    "leaf includes another leaf|vcl/formats/RtfReader.cpp|#include \"vcl/core/Strings.h\"|pass"
    "leaf includes its own folder|vcl/graphics/Picture.cpp|#include \"Graphics.h\"|pass"
    "root includes a leaf|vcl/Forms.cpp|#include \"vcl/graphics/Graphics.h\"|pass"
    "program name in the control model|vcl/Forms.cpp|// as Tavlen Settings shows it|vcl/Forms.cpp"
    "maker name in a leaf, in capitals|vcl/core/Strings.h|// MORVIK|vcl/core/Strings.h"
    "driver library named in a leaf|vcl/formats/Printers.cpp|const char* lib = \"libkobrix.so.1\";|vcl/formats/Printers.cpp"
    "toolkit name above the component layer|SetupCtrls/board/BoardImage.cpp|QWidget* w = nullptr;|SetupCtrls/board/BoardImage.cpp"
    "card core includes the control model|card/CardList.cpp|#include \"vcl/Forms.h\"|card/CardList.cpp"
    "card core includes a window by a relative path|card/Reports.h|#include \"../SetupCtrls/support/LinesForm.h\"|card/Reports.h"
    "card core includes the sheet|card/PortCheck.cpp|#include \"sheet/SetupSheet.h\"|card/PortCheck.cpp"
    "toolkit header in the card core|card/LineVerdicts.h|#include <QString>|card/LineVerdicts.h"
    "card core includes the component core|card/CardList.cpp|#include \"vcl/core/Strings.h\"|pass"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name file planted expected <<<"$entry"
    fresh_copy
    if [ -n "$file" ]; then
        echo "$planted" >>"$work/tree/$file"
        line=$(wc -l <"$work/tree/$file")
    fi
    status=0
    "$work/tree/scripts/check-sources.sh" layering 2>"$work/report" || status=$?
    if [ "$expected" = pass ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL: $name: rejected (status $status):" >&2
            cat "$work/report" >&2
            failures=$((failures + 1))
        else
            echo "ok: $name"
        fi
    elif [ "$status" -ne 1 ]; then
        echo "FAIL: $name: status $status, expected 1" >&2
        cat "$work/report" >&2
        failures=$((failures + 1))
    elif ! grep -qF "$expected:$line:" "$work/report"; then
        echo "FAIL: $name: the report does not name $expected:$line:" >&2
        cat "$work/report" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done
exit $((failures > 0))
