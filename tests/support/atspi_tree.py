#!/usr/bin/python3
"""Reads an application's accessibility tree as a screen reader does, with
Debian's AT-SPI client, and prints it as JSON: for each object its role,
name, description, states, actions and children, and for a table its size
and headers.
    atspi_tree.py APPLICATION_NAME [TIMEOUT_SECONDS]
Exits with 1 when no application of that name shows up in time.
    atspi_tree.py --events APPLICATION_NAME SECONDS
listens instead, as a screen reader does, to the application's changes of
names and of the focused state: prints "ready" once listening, then after
SECONDS the events heard as JSON (type, the source's role and name, detail1)."""
import json
import sys
import time

import pyatspi


def find_application(name, timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def describe(obj, depth=0):
    node = {
        "role": obj.getRoleName(),
        "name": obj.name,
        "description": obj.description,
        "states": sorted(pyatspi.stateToString(s) for s in obj.getState().getStates()),
    }
    try:
        table = obj.queryTable()
        headers = [table.getColumnHeader(c) for c in range(table.nColumns)]
        rows = [table.getRowHeader(r) for r in range(table.nRows)]
        node["table"] = {
            "rows": table.nRows,
            "columns": table.nColumns,
            "columnHeaders": [h.name if h else None for h in headers],
            "rowHeaders": [h.name if h else None for h in rows],
        }
    except NotImplementedError:
        pass
    try:
        action = obj.queryAction()
        node["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    node["children"] = [describe(obj.getChildAtIndex(i), depth + 1) for i in range(obj.childCount)] if depth < 10 else []
    return node


def listen(name, seconds):
    from gi.repository import GLib

    heard = []

    def on_event(event):
        try:
            if event.host_application is None or event.host_application.name != name:
                return
            heard.append({"type": event.type, "role": event.source.getRoleName(),
                          "name": event.source.name, "detail1": event.detail1})
        except Exception:  # an object gone meanwhile
            pass

    for kind in ("object:property-change:accessible-name", "object:state-changed:focused"):
        pyatspi.Registry.registerEventListener(on_event, kind)

    def ready():
        # The program learns of the new listeners over the bus first.
        print("ready", flush=True)
        return False

    GLib.timeout_add(700, ready)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    print(json.dumps(heard), flush=True)
    return 0


def main():
    if sys.argv[1] == "--events":
        return listen(sys.argv[2], float(sys.argv[3]))
    app = find_application(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10.0)
    if app is None:
        print("null")
        return 1
    print(json.dumps(describe(app)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
