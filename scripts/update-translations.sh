#!/usr/bin/env bash
# Brings the translation sources up to date with the texts of the program:
# every text wrapped in Tr (or marked with the toolkit's QT_TRANSLATE_NOOP)
# in the sources, and the layouts' texts listed by tools/layout_texts.py.
# New texts arrive unfinished; texts no longer in the program are marked
# vanished. Run from the top of the source tree:
#
#   scripts/update-translations.sh LUPDATE LAYOUT_TEXTS.cpp TS_FILE...
#
# (cmake --build build --target update_translations runs it.)
set -euo pipefail
lupdate=${1:?usage: $0 LUPDATE LAYOUT_TEXTS.cpp TS_FILE...}
layout_texts=${2:?usage: $0 LUPDATE LAYOUT_TEXTS.cpp TS_FILE...}
shift 2
[ "$#" -gt 0 ] || { echo "$0: no translation sources named" >&2; exit 2; }
# Tr(context, text) is read as the toolkit's translate(context, text).
# Locations are left out, so that moving a line changes no catalogue.
"$lupdate" -silent -locations none -tr-function-alias translate+=Tr \
    -extensions cpp,h Settings.cpp template sheet SetupCtrls card LLKOBRIX vcl "$layout_texts" \
    -ts "$@"
