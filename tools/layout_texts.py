#!/usr/bin/env python3
"""Lists the texts of stored layouts for the translators' tools.

    tools/layout_texts.py LAYOUT... > layout_texts.cpp

The layouts are data, which lupdate cannot read; this writes each text a user
reads from them as a QT_TRANSLATE_NOOP line in the context of the class the
layout lays out, which is what the layout reader asks the catalogue for. The
properties counted as texts are those the reader translates (IsText in
vcl/LayoutReader.cpp): keep the two lists alike.
"""
import re
import sys

TEXT_PROPERTIES = {"Caption", "Title", "Hint", "CallHow", "Lines", "Items"}


def read_string(text, pos):
    """Reads quoted parts, #codes and '+' continuations from pos; returns
    (value, new pos)."""
    value = ""
    while True:
        while pos < len(text) and text[pos] in "'#":
            if text[pos] == "#":
                m = re.match(r"#(\d+)", text[pos:])
                if not m:
                    raise ValueError("invalid character code")
                value += chr(int(m.group(1)))
                pos += len(m.group(0))
                continue
            pos += 1
            while True:
                if pos >= len(text) or text[pos] == "\n":
                    raise ValueError("unterminated string")
                if text[pos] == "'":
                    if text[pos + 1 : pos + 2] == "'":
                        value += "'"
                        pos += 2
                        continue
                    pos += 1
                    break
                value += text[pos]
                pos += 1
        m = re.match(r"\s*\+\s*(?=['#])", text[pos:])
        if not m:
            return value, pos
        pos += len(m.group(0))


def texts(layout):
    m = re.match(r"\s*object\s+\w+\s*:\s*(\w+)", layout)
    if not m:
        raise ValueError("the layout does not start with 'object Name: TClass'")
    context = m.group(1)
    found = []
    prop = re.compile(r"^[ \t]*([\w.]+)[ \t]*=[ \t]*", re.M)
    for p in prop.finditer(layout):
        path = p.group(1).split(".")
        if path[0] not in TEXT_PROPERTIES:
            continue
        if len(path) == 1 or path == [path[0], "Strings"]:
            pos = p.end()
            if path[-1] == "Strings":
                pos = layout.index("(", pos) + 1
                while True:
                    while layout[pos].isspace():
                        pos += 1
                    if layout[pos] == ")":
                        break
                    value, pos = read_string(layout, pos)
                    found.append(value)
            elif layout[pos] in "'#":
                found.append(read_string(layout, pos)[0])
    return context, [t for t in found if t]


def c_string(value):
    out = []
    for ch in value:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def main(paths):
    print("// Made by tools/layout_texts.py from the stored layouts; not compiled.")
    for path in paths:
        with open(path, encoding="utf-8") as f:
            context, found = texts(f.read())
        print(f"// {path}")
        seen = set()
        for value in found:
            if value in seen:
                continue
            seen.add(value)
            print(f"QT_TRANSLATE_NOOP({c_string(context)}, {c_string(value)});")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
