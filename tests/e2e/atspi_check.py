"""What a screen reader finds of a running program, read through AT-SPI.

    atspi_check.py PID find ROLE NAME [STATE ...]
        waits (up to 15 s) until the program's tree holds an object of that
        role and name (a name ending in "*" matches its start) with every
        state given ("checked", "focused", "-checked" for not checked), and
        prints the path to it; on failure prints what was there.
    atspi_check.py PID listen FILE
        writes "ROLE|NAME" of every object of the program that takes the
        focus into FILE, as a screen reader hears it, until stopped.
"""
import sys
import time

import pyatspi

LIMIT = 15


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def walk(node, path, out):
    """Every object below node but the closed menus' items and the hidden
    places of a table, with its path of roles."""
    try:
        role = node.getRoleName()
        name = node.name or ""
        states = node.getState()
        count = node.childCount
    except Exception:
        return
    if role == "table cell" and not states.contains(pyatspi.STATE_VISIBLE):
        return
    here = path + [f"{role} '{name}'"]
    out.append((role, name, states, here))
    if role in ("menu bar", "table cell", "table column header", "table row header"):
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            walk(child, here, out)


STATE_NAMES = {"checked": pyatspi.STATE_CHECKED, "focused": pyatspi.STATE_FOCUSED,
               "selected": pyatspi.STATE_SELECTED, "showing": pyatspi.STATE_SHOWING}


def matches(obj, role, name, wanted):
    o_role, o_name, states, _ = obj
    if o_role != role:
        return False
    if name.endswith("*") and not o_name.startswith(name[:-1]):
        return False
    if not name.endswith("*") and o_name != name:
        return False
    for w in wanted:
        negate = w.startswith("-")
        has = states.contains(STATE_NAMES[w.lstrip("-")])
        if has == negate:
            return False
    return True


def find(pid, role, name, wanted):
    end = time.monotonic() + LIMIT
    seen = []
    while time.monotonic() < end:
        app = application(pid)
        seen = []
        if app is not None:
            walk(app, [], seen)
            for obj in seen:
                if matches(obj, role, name, wanted):
                    print(" > ".join(obj[3][1:]))
                    return 0
        time.sleep(0.2)
    print(f"no {role} '{name}' {' '.join(wanted)} in the tree of {pid}; found:")
    for o_role, o_name, states, path in seen:
        if o_role != "table cell" or states.contains(pyatspi.STATE_FOCUSED):
            print("   ", "  " * (len(path) - 1) + path[-1],
                  "[focused]" if states.contains(pyatspi.STATE_FOCUSED) else "")
    return 1


def listen(pid, path):
    """Writes the name of every object of the program that takes the focus,
    one a line, as a screen reader hears them, until stopped."""
    out = open(path, "a", buffering=1)

    def on_event(event):
        try:
            if event.detail1 == 1 and event.source.get_process_id() == pid:
                out.write(f"{event.source.getRoleName()}|{event.source.name}\n")
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
    out.write("listening\n")
    pyatspi.Registry.start()


def main():
    pid = int(sys.argv[1])
    if sys.argv[2] == "find":
        return find(pid, sys.argv[3], sys.argv[4], sys.argv[5:])
    if sys.argv[2] == "listen":
        return listen(pid, sys.argv[3])
    print("unknown command", sys.argv[2])
    return 2


sys.exit(main())
