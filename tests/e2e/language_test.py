"""The program in the desktop's language, through the accessibility bus: the
main window, its menu bar, the windows that greet the user and a ring's
popup with its jumper, all named in the language LANG asks for, and the
checklist of --check in it too.

Run by atspi_test.sh inside an X session and a session bus, with LANG set
to de_DE.UTF-8 or nb_NO.UTF-8:

    atspi_test.sh <tavlen-settings> <source-dir> tests/e2e/language_test.py
"""

import os
import re
import subprocess
import sys

import pyatspi

from atspi_test import (Failure, check, close_window, find, main, poll, press, program_on_bus,
                        window, xdotool)

# What each language names; the English of each is in atspi_test.py.
WORDS = {
    "de": {
        "main": "Einrichtung",
        "menus": ["Datei", "Einstellungen", "Hilfe"],
        "cards": "Eingebaute Tavlen-Karten",
        "close": "Schließen",
        "help": "Anleitung zum Einstellprogramm",
        "ring": "Pull-down/-up",
        "jumper": "Jumper Pull: Pull-up",
        "check": "Warum wird meine Karte nicht aufgeführt?",
        "passed": "[bestanden] Die Treiberbibliothek ",
    },
    "nb": {
        "main": "Oppsett",
        "menus": ["Fil", "Innstillinger", "Hjelp"],
        "cards": "Installerte Tavlen-kort",
        "close": "Lukk",
        "help": "Veiledning for innstillingsprogrammet",
        "ring": "Pull-down/-up",
        "jumper": "Jumper Pull: Pull-up",
        "check": "Hvorfor vises ikke kortet mitt?",
        "passed": "[bestått] Driverbiblioteket ",
    },
}


def language():
    code = os.environ.get("LANG", "")[:2]
    if code not in WORDS:
        raise SystemExit(f"FAIL: LANG={os.environ.get('LANG')!r} names no language of this test")
    return WORDS[code]


def scenario(proc):
    words = language()
    app = program_on_bus(proc)
    main_window = poll(f"the main window {words['main']!r}", lambda: window(app, words["main"]))
    frame = main_window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(frame.x + 5), str(frame.y + frame.height - 5))
    bar = poll("the menu bar", lambda: find(main_window, pyatspi.ROLE_MENU_BAR, re.compile(".*")))
    poll(f"the menus {words['menus']}",
         lambda: [item.name for item in bar if item is not None] == words["menus"])
    print(f"ok - the main window {words['main']!r} with the menus {words['menus']}")

    cards = poll(f"the card window {words['cards']!r}", lambda: window(app, words["cards"]))
    press(poll(f"its button {words['close']!r}",
               lambda: find(cards, pyatspi.ROLE_PUSH_BUTTON, words["close"])))
    poll("the card window to close", lambda: not window(app, words["cards"]))
    poll(f"the help window {words['help']!r}", lambda: window(app, words["help"]))
    close_window(app, words["help"])
    print("ok - the card and help windows in the language, closed")

    ring = poll(f"the ring {words['ring']!r}",
                lambda: find(main_window, pyatspi.ROLE_PUSH_BUTTON, words["ring"]))
    press(ring)
    popup = poll(f"the popup {words['ring']!r}", lambda: window(app, words["ring"]))
    jumper = poll(f"the jumper {words['jumper']!r}",
                  lambda: find(popup, pyatspi.ROLE_PUSH_BUTTON, words["jumper"]))
    check(jumper is not None, "no jumper")
    print(f"ok - the popup {words['ring']!r} with {words['jumper']!r}")

    report = subprocess.run([proc.args[0], "--check"], capture_output=True, text=True,
                            timeout=30)
    check(report.stdout.startswith(words["check"] + "\n") and words["passed"] in report.stdout,
          f"--check does not speak the language:\n{report.stdout}{report.stderr}")
    print("ok - --check speaks the language")


if __name__ == "__main__":
    sys.exit(main(scenario, "language"))
