"""The documents against the program and the tree:

- every option that `tavlen-settings --help` prints has an entry of its own
  in the manual page, and every shortcut of the File and Help menus (read
  from the main form's stored layout) is listed there with its menu and
  caption, so a new option or menu entry without a line in the manual fails
  here;
- the manual page renders without a warning;
- every relative link in the Markdown documents points at a file or folder
  that exists, and a link to a heading of a document at a heading it has;
- the README stays a front door: at most 150 lines, with the two commands.

    docs_test.py <tavlen-settings> <source-dir>
"""

import os
import re
import subprocess
import sys

README_MAX_LINES = 150
MENUS = ("File", "Help")

# The layout's key codes: a virtual-key code in the low byte, modifiers in
# the bits above, named as the menus show them.
MODIFIERS = ((0x4000, "Ctrl"), (0x8000, "Alt"), (0x2000, "Shift"))
KEY_NAMES = {0x2D: "Ins", 0x2E: "Del"}

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


def key_name(code):
    vk = code & 0xFF
    if ord("A") <= vk <= ord("Z") or ord("0") <= vk <= ord("9"):
        key = chr(vk)
    elif 0x70 <= vk <= 0x87:
        key = f"F{vk - 0x6F}"
    elif vk in KEY_NAMES:
        key = KEY_NAMES[vk]
    else:
        raise ValueError(f"key code {code} names a key this test cannot name; teach it")
    return "+".join([name for bit, name in MODIFIERS if code & bit] + [key])


def layout_string(value):
    """A quoted layout value ('It''s', #13#10 runs) as plain text."""
    text = ""
    for quoted, char in re.findall(r"'((?:[^']|'')*)'|#(\d+)", value):
        text += chr(int(char)) if char else quoted.replace("''", "'")
    return text


def menu_shortcuts(layout_path):
    """(menu, caption, key) of every File and Help entry that has a key."""
    found = []
    stack = []  # (object name, class, properties) from the root down
    with open(layout_path, encoding="utf-8") as layout:
        for line in layout:
            words = line.strip()
            match = re.match(r"(object|inherited|inline)\s+(\w+)\s*:\s*(\w+)", words)
            if match:
                stack.append({"class": match.group(3), "props": {}})
            elif words == "end":
                item = stack.pop()
                parent = stack[-1] if stack else None
                grandparent = stack[-2] if len(stack) > 1 else None
                if (item["class"] == "TMenuItem" and parent and grandparent
                        and parent["class"] == "TMenuItem"
                        and grandparent["class"] == "TMainMenu"
                        and "ShortCut" in item["props"]):
                    menu = layout_string(parent["props"].get("Caption", ""))
                    menu = menu.replace("&&", "\0").replace("&", "").replace("\0", "&")
                    if menu in MENUS:
                        caption = layout_string(item["props"].get("Caption", ""))
                        caption = caption.replace("&&", "\0").replace("&", "").replace("\0", "&")
                        found.append((menu, caption, key_name(int(item["props"]["ShortCut"]))))
            elif stack:
                prop = re.match(r"(\w+)\s*=\s*(.*)", words)
                if prop:
                    stack[-1]["props"][prop.group(1)] = prop.group(2)
    return found


def render_manual(path):
    """The manual page as text on wide lines, without hyphenation."""
    env = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run(
        ["groff", "-man", "-Tutf8", "-ww", "-rLL=400n", "-rHY=0", "-P-cbou", path],
        capture_output=True, text=True, env=env, check=False)
    if run.returncode != 0 or run.stderr.strip():
        fail(f"the manual page does not render cleanly (status {run.returncode}): {run.stderr.strip()}")
    # groff may draw a hyphen-minus as a Unicode minus or hyphen.
    return run.stdout.replace("\u2212", "-").replace("\u2010", "-")


def check_manual(program, source_dir):
    manual = render_manual(os.path.join(source_dir, "data", "tavlen-settings.1"))
    flat = " ".join(manual.split())

    usage = subprocess.run([program, "--help"], capture_output=True, text=True, check=False,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage.stdout)))
    if usage.returncode != 0 or len(options) < 2:
        fail(f"--help ended with status {usage.returncode} and named {options}")
    for option in options:
        # An entry of its own: a line of the rendered page starts with it.
        if not re.search(rf"^\s+{re.escape(option)}(\s|$)", manual, re.MULTILINE):
            fail(f"the manual page has no entry for {option}, which --help lists")

    shortcuts = menu_shortcuts(os.path.join(source_dir, "template", "MainForm.layout"))
    if not shortcuts:
        fail("no shortcut found in the File and Help menus of the stored layout")
    for menu, caption, key in shortcuts:
        entry = f"{key} {menu} > {caption}"
        if entry not in flat:
            fail(f"the manual page does not list '{entry}'")
    print(f"manual page: {len(options)} options and {len(shortcuts)} shortcuts listed: "
          + ", ".join(options + [key for _, _, key in shortcuts]))


def documents(source_dir):
    """The Markdown files of the tree, build folders left out."""
    for folder, subfolders, files in os.walk(source_dir):
        subfolders[:] = [d for d in subfolders if not d.startswith(".")
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))]
        for name in files:
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def without_code(text):
    """The text without code blocks and spans: they hold commands, not links."""
    text = re.sub(r"```.*?```", "", text, flags=re.DOTALL)
    return re.sub(r"`[^`\n]*`", "", text)


def anchors(path):
    """The places a link can name in a Markdown document: its headings, as
    the usual renderers make them (lower case, punctuation dropped, spaces
    as hyphens)."""
    with open(path, encoding="utf-8") as document:
        text = re.sub(r"```.*?```", "", document.read(), flags=re.DOTALL)
    found = set()
    for heading in re.findall(r"^#{1,6}\s+(.*?)\s*#*\s*$", text, flags=re.MULTILINE):
        slug = re.sub(r"[^\w\- ]", "", heading.lower().replace("`", "")).replace(" ", "-")
        found.add(slug)
    return found


def check_links(source_dir):
    count = 0
    for path in sorted(documents(source_dir)):
        with open(path, encoding="utf-8") as document:
            text = without_code(document.read())
        targets = re.findall(r"\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)", text)
        targets += re.findall(r"^\s*\[[^\]]+\]:\s*(\S+)", text, flags=re.MULTILINE)
        for target in targets:
            if re.match(r"[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
                continue  # a web address or another scheme
            file_part, _, place = target.partition("#")
            where = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) \
                if file_part else path
            count += 1
            if not os.path.exists(where):
                fail(f"{os.path.relpath(path, source_dir)} links to {target}, which is not there")
            elif place and where.endswith(".md") and place not in anchors(where):
                fail(f"{os.path.relpath(path, source_dir)} links to {target}, "
                     "a heading that document does not have")
    print(f"documents: {count} relative links checked")


def check_readme(source_dir):
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    lines = text.count("\n")
    if lines > README_MAX_LINES:
        fail(f"the README has {lines} lines; it is the front door, at most {README_MAX_LINES}: "
             "move the detail into a document for its reader")
    for command in ("./run", "./test"):
        if not re.search(rf"^{re.escape(command)}\b", text, re.MULTILINE):
            fail(f"the README does not give the command {command} on a line of its own")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, source_dir = sys.argv[1], os.path.realpath(sys.argv[2])
    check_manual(program, source_dir)
    check_links(source_dir)
    check_readme(source_dir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
