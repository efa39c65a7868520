"""The drawn controls through the accessibility bus, as a screen reader
meets them: found by name and role, read, and pressed.

Run by atspi_test.sh inside an X session and a session bus:

    atspi_test.py <tavlen-settings>

Every wait polls with a deadline; a failure names what was expected and
what the bus showed, then the program is ended and the exit status is 1.
"""

import re
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20.0


class Failure(Exception):
    pass


def poll(what, probe, timeout=TIMEOUT):
    """Calls probe until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree changes under us while we read
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out waiting for {what}{detail}")
        time.sleep(0.1)


def holds(what, probe, period=1.5):
    """Checks that probe stays true for the whole period, failing at the
    first moment it is not: a wait for something that must not happen."""
    deadline = time.monotonic() + period
    while time.monotonic() < deadline:
        try:
            held = probe()
        except Exception:  # the tree changes under us while we read
            held = True
        if not held:
            raise Failure(what)
        time.sleep(0.1)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def fresh(acc):
    # Names change when a jumper moves; read them from the program, not from
    # what the client library remembers.
    acc.clear_cache()
    return acc


def descendants(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name, only_showing=True):
    """The first descendant with the role whose name matches (a string for
    equality, a compiled pattern for a full match)."""
    for acc in descendants(fresh(root)):
        if acc.getRole() != role:
            continue
        matches = name.fullmatch(acc.name) if isinstance(name, re.Pattern) else acc.name == name
        if matches and (showing(acc) or not only_showing):
            return acc
    return None


def window(app, name):
    for frame in fresh(app):
        if frame is not None and frame.name == name and showing(frame):
            return frame
    return None


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{acc.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2, e


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, timeout=10)


def close_window(app, name):
    """Closes a window as a user would: Alt+F4 while it is active."""
    ids = subprocess.run(["xdotool", "search", "--name", f"^{re.escape(name)}$"],
                         capture_output=True, text=True, timeout=10).stdout.split()
    if not ids:
        raise Failure(f"no X window named {name!r}")
    for _ in range(5):
        xdotool("windowactivate", "--sync", ids[-1])
        xdotool("key", "--clearmodifiers", "alt+F4")
        try:
            poll(f"{name!r} to close", lambda: not window(app, name), timeout=2)
            return
        except Failure:
            pass
    raise Failure(f"{name!r} did not close on Alt+F4")


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(program, scenario):
    proc = subprocess.Popen([program])
    try:
        scenario(proc)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def program_on_bus(proc):
    """The program's application on the accessibility bus, once it is there;
    a program that exits first fails the test."""
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if proc.poll() is not None:
            raise SystemExit(f"FAIL: the program exited early with {proc.returncode}")
        for app in desktop:
            if app is not None and app.get_process_id() == proc.pid:
                return app
        return None

    return poll("the program on the accessibility bus", application)


def start(proc):
    """The program on the bus with the windows that greet the user closed, and
    the pointer parked in the main window's corner: the application, the main
    window, its extents and that corner."""
    app = program_on_bus(proc)
    main = poll("the main window 'Setup'", lambda: window(app, "Setup"))
    frame = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The pointer starts in the middle of the screen, which may be over a
    # ring: a ring under it would open its popup by hover alone.
    corner = str(frame.x + 5), str(frame.y + frame.height - 5)
    xdotool("mousemove", *corner)

    # The windows that open on top at start: the card list has a Close
    # button, the help window only its frame's close box.
    cards = poll("the card window", lambda: window(app, "Tavlen Cards installed"))
    press(poll("the card window's Close button", lambda: find(cards, pyatspi.ROLE_PUSH_BUTTON, "Close")))
    poll("the card window to close", lambda: not window(app, "Tavlen Cards installed"))
    poll("the help window", lambda: window(app, "Instructions for Settings utility"))
    close_window(app, "Instructions for Settings utility")
    return app, main, frame, corner


def scenario(proc):
    app, main, frame, corner = start(proc)
    print("ok - help and card windows closed")

    # A ring: a button named by its title, on screen inside the main window.
    ring = poll("a ring 'Pull Down/Up'", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Pull Down/Up"))
    x, y, ext = centre(ring)
    check(ext.width > 0 and ext.height > 0
          and frame.x <= ext.x and ext.x + ext.width <= frame.x + frame.width
          and frame.y <= ext.y and ext.y + ext.height <= frame.y + frame.height,
          f"the ring's rectangle {ext.x, ext.y, ext.width, ext.height} is not inside the main "
          f"window's {frame.x, frame.y, frame.width, frame.height}")
    check(window(app, "Pull Down/Up") is None, "the popup shows before the ring was pressed")
    press(ring)
    popup = poll("the popup 'Pull Down/Up'", lambda: window(app, "Pull Down/Up"))
    # Pinned: it stays when the pointer passes over the ring and leaves, which
    # closes a popup that only the pointer opened.
    xdotool("mousemove", str(x), str(y))
    holds("the popup closed while the pointer was over its ring",
          lambda: window(app, "Pull Down/Up") is not None, 0.3)
    xdotool("mousemove", *corner)
    holds("the popup closed: pressing the ring did not pin it",
          lambda: window(app, "Pull Down/Up") is not None)
    pull = find(popup, pyatspi.ROLE_PUSH_BUTTON, re.compile(r"Pull jumper: .*"))
    check(pull is not None and pull.name == "Pull jumper: Pull Up",
          f"the pull jumper reads {pull.name if pull else None!r}, expected 'Pull jumper: Pull Up'")
    print("ok - the ring 'Pull Down/Up' pressed, its popup shows and stays pinned")

    # The other group's popup, through its ring, and a jumper in it by name.
    press(poll("the ring 'High Level'", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "High Level")))
    high = poll("the popup 'High Level'", lambda: window(app, "High Level"))
    panel = poll("the panel 'High Level'", lambda: find(high, pyatspi.ROLE_PANEL, "High Level"))
    combo = poll("the list showing 'High 5V'", lambda: find(panel, pyatspi.ROLE_COMBO_BOX, "High 5V"))
    five = poll("the 5V jumper", lambda: find(panel, pyatspi.ROLE_PUSH_BUTTON, re.compile(r"5V jumper, .*")))
    check(five.name == "5V jumper, closed", f"the 5V jumper reads {five.name!r}")
    check(five.getState().contains(pyatspi.STATE_CHECKED), "the closed 5V jumper is not checked")
    check(find(panel, pyatspi.ROLE_LABEL, "3.3V") is not None, "no label '3.3V' in the panel")
    three = find(panel, pyatspi.ROLE_PUSH_BUTTON, "3.3V jumper, open")
    check(three is not None, "no '3.3V jumper, open' in the panel")
    check(not three.getState().contains(pyatspi.STATE_CHECKED), "the open 3.3V jumper is checked")

    press(three)
    poll("'3.3V jumper, closed'", lambda: find(panel, pyatspi.ROLE_PUSH_BUTTON, "3.3V jumper, closed"))
    poll("'5V jumper, open'", lambda: find(panel, pyatspi.ROLE_PUSH_BUTTON, "5V jumper, open"))
    poll("the list to show 'High 3.3V'", lambda: fresh(combo).name == "High 3.3V")
    three = find(panel, pyatspi.ROLE_PUSH_BUTTON, "3.3V jumper, closed")
    check(three.getState().contains(pyatspi.STATE_CHECKED), "the closed 3.3V jumper is not checked")
    print("ok - the 3.3V jumper pressed: it reads closed, the 5V one open, the list 'High 3.3V'")

    # The rectangle a jumper reports is where it is on screen: a real click
    # there moves the shunt back.
    five = find(panel, pyatspi.ROLE_PUSH_BUTTON, "5V jumper, open")
    x, y, _ = centre(five)
    xdotool("mousemove", str(x), str(y))
    xdotool("click", "1")
    poll("'5V jumper, closed' after a mouse click at its rectangle",
         lambda: find(panel, pyatspi.ROLE_PUSH_BUTTON, "5V jumper, closed"))
    poll("the list to show 'High 5V'", lambda: fresh(combo).name == "High 5V")
    print("ok - a click at the 5V jumper's reported rectangle closes it")


def main(scenario, name):
    if len(sys.argv) != 2:
        print(f"usage: {name}_test.py <tavlen-settings>", file=sys.stderr)
        return 2
    try:
        run(sys.argv[1], scenario)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    print(f"{name}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(scenario, "atspi"))
