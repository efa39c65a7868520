#!/usr/bin/env python3
"""Every text the program marks for translation is translated in every
language, and the translations keep what the program fills in.

    check_translations.py SOURCE_DIR LUPDATE

lupdate runs over the sources and the layouts' texts into copies of the
catalogues, as scripts/update-translations.sh does for the translators; the
copies must then hold no unfinished text (a new text, or one whose English
changed) and no vanished one (a text the program no longer has). Each
translation must keep the source's placeholders (%1, %2, ...) and, where the
source has a mnemonic (&), have exactly one.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def message_text(element):
    """The element's text with <byte value="xd"/> as a carriage return."""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value").lstrip("x"), 16))
        text += child.tail or ""
    return text


def placeholders(text):
    return sorted(re.findall(r"%\d", text))


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def check_catalogue(path, problems):
    tree = ET.parse(path)
    name = os.path.basename(path)
    count = 0
    for context in tree.getroot().iter("context"):
        context_name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message_text(message.find("source"))
            translation = message.find("translation")
            kind = translation.get("type")
            where = f"{name}: {context_name}: {source!r}"
            if kind == "unfinished":
                problems.append(f"{where}: not translated")
                continue
            if kind in ("vanished", "obsolete"):
                problems.append(f"{where}: no longer in the program (run update_translations)")
                continue
            text = message_text(translation)
            if placeholders(text) != placeholders(source):
                problems.append(f"{where}: the translation {text!r} has placeholders "
                                f"{placeholders(text)}, the source {placeholders(source)}")
            if mnemonics(source) and mnemonics(text) != 1:
                problems.append(f"{where}: the translation {text!r} has {mnemonics(text)} "
                                "mnemonics, not one")
    return count


def unscanned_sources(source_dir):
    """Program sources that call Tr but lie outside the folders that
    scripts/update-translations.sh hands to lupdate: their texts would
    never reach a catalogue."""
    with open(os.path.join(source_dir, "scripts", "update-translations.sh"), encoding="utf-8") as f:
        match = re.search(r"-extensions cpp,h (.*?) \"\$layout_texts\"", f.read())
    scanned = match.group(1).split() if match else []
    found = []
    for folder, dirs, files in os.walk(source_dir):
        relative = os.path.relpath(folder, source_dir)
        top = relative.split(os.sep)[0]
        if relative != "." and (top.startswith(("build", ".")) or top in ("tests", "tools")):
            dirs[:] = []
            continue
        for name in files:
            path = os.path.normpath(os.path.join(relative, name))
            if not name.endswith((".cpp", ".h")) or path.split(os.sep)[0] in scanned:
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                if re.search(r"\bTr\(\"", f.read()):
                    found.append(path)
    return found


def main(source_dir, lupdate):
    problems = [f"{path}: calls Tr, but lupdate does not read it (add its folder to "
                "scripts/update-translations.sh)" for path in unscanned_sources(source_dir)]
    catalogues = sorted(glob.glob(os.path.join(source_dir, "translations", "*.ts")))
    if not catalogues:
        sys.exit("no catalogues in translations/")
    with tempfile.TemporaryDirectory() as work:
        layout_texts = os.path.join(work, "layout_texts.cpp")
        with open(layout_texts, "w", encoding="utf-8") as out:
            subprocess.run([sys.executable, os.path.join(source_dir, "tools", "layout_texts.py"),
                            os.path.join(source_dir, "template", "MainForm.layout")],
                           stdout=out, check=True)
        copies = []
        for path in catalogues:
            copy = os.path.join(work, os.path.basename(path))
            shutil.copyfile(path, copy)
            copies.append(copy)
        subprocess.run([os.path.join(source_dir, "scripts", "update-translations.sh"), lupdate,
                        layout_texts] + copies, cwd=source_dir, check=True)
        for copy in copies:
            count = check_catalogue(copy, problems)
            print(f"{os.path.basename(copy)}: {count} texts")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
