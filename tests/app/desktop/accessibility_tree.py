"""Reads the program's accessibility tree over AT-SPI, as a screen reader does,
and checks what a screen-reader user needs: every control has a Russian name,
no two fields that take text share one, and each field is labelled by the
label the eye sees above it.

Usage: accessibility_tree.py APPLICATION_NAME; exit status 0 when all holds,
1 with the faults on standard error, 2 when the application is not found.
"""

import sys
import time

import pyatspi

# What a user operates; panes, fillers and labels only carry these.
CONTROLS = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "text",
    "entry",
    "password text",
    "list",
    "combo box",
    "page tab",
    "page tab list",
    "spin button",
    "slider",
}
FIELDS = {"text", "entry", "combo box"}

# Fields by what labels them on the page.
LABELS = {
    "Надпись": "text",
    "Надись": "text",
    "Комада": "text",
    "Иконка": "combo box",
}


def find_application(name, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, path=""):
    for child in node:
        if child is None:
            continue
        where = f"{path}/{child.getRoleName()}"
        yield child, where
        # A list's rows are the user's own texts, not controls of the window.
        if child.getRoleName() not in ("list", "table", "tree"):
            yield from walk(child, where)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def cyrillic(text):
    return any("\u0400" <= c <= "\u04ff" for c in text)


def main():
    app = find_application(sys.argv[1])
    if app is None:
        print(f"no application {sys.argv[1]!r} on the accessibility bus", file=sys.stderr)
        return 2
    faults = []
    field_names = {}
    seen = 0
    labels = {}
    for node, where in walk(app):
        role = node.getRoleName()
        if role not in CONTROLS:
            continue
        seen += 1
        name = node.name
        print(f"{where}: {name!r} ({node.description!r}) labelled by {labelled_by(node)}")
        if not name or not cyrillic(name):
            faults.append(f"{where} is named {name!r}")
        if role in FIELDS:
            if name in field_names:
                faults.append(f"{where} and {field_names[name]} are both named {name!r}")
            field_names[name] = where
            for label in labelled_by(node):
                labels.setdefault(label, role)
    for label, role in LABELS.items():
        if labels.get(label) != role:
            faults.append(f"no {role} is labelled by {label!r}")
    if seen < 15:
        faults.append(f"only {seen} controls in the tree")
    for fault in faults:
        print("FAULT:", fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
