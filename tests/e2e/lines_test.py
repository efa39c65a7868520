"""The installed-card check through real input, on the tests' own tree (one
Tavlen whose lines all read high, made by tests/common/make_pci_tree.sh): File > Check Installed Card by the
keyboard, the verdict read as a screen reader reads it, the pull choice
changed in its popup with mouse and keyboard, and the new verdict.

Run by atspi_test.sh inside an X session and a session bus:

    atspi_test.sh <tavlen-settings> <source-dir> tests/e2e/lines_test.py
"""

import re
import subprocess
import sys

import pyatspi

from atspi_test import Failure, centre, check, find, fresh, main, poll, start, window, xdotool

CHECK_WINDOW = "Check Installed Tavlen Card"
PULL_UP = "All 48 lines rest high, as Pull Up expects; a card that does not answer reads the same"
PULL_DOWN = ("All 48 lines rest high; Pull Down expects low: check the pull jumpers of chip 1 "
             "ports A, B and C and chip 2 ports A, B and C (JP1, JP2, JP3, JP4, JP5 and JP6 on "
             "the photograph)")


def x_window(name):
    ids = subprocess.run(["xdotool", "search", "--name", f"^{re.escape(name)}$"],
                         capture_output=True, text=True, timeout=10).stdout.split()
    if not ids:
        raise Failure(f"no X window named {name!r}")
    return ids[-1]


def verdict(lines, expected):
    return poll(f"the verdict {expected!r}",
                lambda: find(lines, pyatspi.ROLE_LABEL, expected))


def scenario(proc):
    app, main, frame, _ = start(proc)

    # File, then the item's underlined letter.
    xdotool("windowactivate", "--sync", x_window("Setup"))
    xdotool("key", "--clearmodifiers", "alt+f")
    xdotool("key", "--clearmodifiers", "i")
    lines = poll("the check window", lambda: window(app, CHECK_WINDOW))
    verdict(lines, PULL_UP)
    lamp = poll("the lamps of port B of chip 2",
                lambda: find(lines, pyatspi.ROLE_IMAGE, re.compile(r"Chip 2 port B \(JP5\): .*")))
    check(lamp.name == "Chip 2 port B (JP5): FF, all lines high",
          f"the lamps of port B of chip 2 read {lamp.name!r}")
    print("ok - File > Check Installed Card shows the card's lines and verdict")

    # Out of the way of the photograph, whose ring opens the popup.
    check_id = x_window(CHECK_WINDOW)
    xdotool("windowmove", check_id, "0", str(frame.y + frame.height - 380))
    ring = poll("the ring 'Pull Down/Up'", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Pull Down/Up"))
    x, y, _ = centre(ring)
    xdotool("mousemove", str(x), str(y))
    xdotool("click", "1")
    popup = poll("the popup 'Pull Down/Up'", lambda: window(app, "Pull Down/Up"))
    combo = poll("the pull list showing 'Pull Up'",
                 lambda: find(popup, pyatspi.ROLE_COMBO_BOX, "Pull Up"))
    # The list opened with the mouse, the next choice taken with the keyboard.
    cx, cy, _ = centre(combo)
    xdotool("mousemove", str(cx), str(cy))
    xdotool("click", "1")
    xdotool("key", "--clearmodifiers", "Down")
    xdotool("key", "--clearmodifiers", "Return")
    poll("the pull list to show 'Pull Down'", lambda: fresh(combo).name == "Pull Down")
    verdict(lines, PULL_DOWN)
    print("ok - choosing Pull Down in the popup turns the verdict at once")


if __name__ == "__main__":
    sys.exit(main(scenario, "lines"))
