#!/usr/bin/python3
"""Reads an application's accessibility tree as a screen reader does, with
Debian's AT-SPI client, and prints it as JSON: for each object its role,
name, description, states, actions and children, and for a table its size
and headers.
    atspi_tree.py APPLICATION_NAME [TIMEOUT_SECONDS]
Exits with 1 when no application of that name shows up in time."""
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


def main():
    app = find_application(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10.0)
    if app is None:
        print("null")
        return 1
    print(json.dumps(describe(app)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
