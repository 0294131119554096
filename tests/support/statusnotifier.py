#!/usr/bin/python3
"""Does on the session bus what a status-notifier panel does with the icon of
one process: finds it among the registered items, sends it the panel's
clicks, reads its exported menu and picks an entry of it.

Usage: statusnotifier.py COMMAND PID [ARG...]
  registered PID               exits 0 when PID's item is registered
  host                         exits 0 when a panel hosts the items
  click PID METHOD X Y         Activate, ContextMenu or SecondaryActivate
  menu PID                     the exported menu's shown entries, indented by
                               level; exits 3 when the item exports none
  pick PID LABEL...            what the panel sends when the user picks the
                               entry reached through those labels
"""
import sys

import dbus

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
NO_MENU = "/NO_DBUSMENU"

bus = dbus.SessionBus()


def watcher_property(name):
    watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher")
    return watcher.Get(WATCHER, name, dbus_interface=dbus.PROPERTIES_IFACE)


def item_of(pid):
    """The (bus name, object path) of the registered item that pid owns."""
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for entry in watcher_property("RegisteredStatusNotifierItems"):
        # "NAME/PATH", "NAME@/PATH" (GNOME's extension) or a bare NAME.
        entry = str(entry)
        name, slash, path = entry.partition("/")
        name = name.rstrip("@")
        path = slash + path if slash else "/StatusNotifierItem"
        try:
            owner = daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus")
        except dbus.DBusException:
            continue
        if int(owner) == pid:
            return name, path
    return None


def item_or_exit(pid):
    found = item_of(pid)
    if found is None:
        sys.exit("no registered item of process %d" % pid)
    return found


def menu_of(pid):
    name, path = item_or_exit(pid)
    item = bus.get_object(name, path)
    menu_path = str(item.Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE))
    if menu_path == NO_MENU:
        return None
    return bus.get_object(name, menu_path)


def shown_label(properties):
    if properties.get("type") == "separator":
        return "-----"
    # "_" marks a mnemonic and "__" stands for one "_", as panels draw it.
    return str(properties.get("label", "")).replace("__", "\0").replace("_", "").replace("\0", "_")


def shown_entries(layout, depth=0):
    """(depth, id, label) of each shown entry below layout, in order."""
    for child in layout[2]:
        entry_id, properties, _ = child
        if not bool(properties.get("visible", True)):
            continue
        yield depth, int(entry_id), shown_label(properties)
        yield from shown_entries(child, depth + 1)


def layout(menu):
    menu.AboutToShow(0, dbus_interface=MENU)
    return menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)[1]


def main():
    command = sys.argv[1]
    if command == "host":
        return 0 if bool(watcher_property("IsStatusNotifierHostRegistered")) else 1
    pid = int(sys.argv[2])
    if command == "registered":
        return 0 if item_of(pid) else 1
    if command == "click":
        name, path = item_or_exit(pid)
        method, x, y = sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
        bus.get_object(name, path).get_dbus_method(method, ITEM)(x, y)
        return 0
    menu = menu_of(pid)
    if menu is None:
        return 3
    if command == "menu":
        for depth, _, label in shown_entries(layout(menu)):
            print("  " * depth + label)
        return 0
    if command == "pick":
        wanted = sys.argv[3:]
        trail = []
        for depth, entry_id, label in shown_entries(layout(menu)):
            trail[depth:] = [label]
            if trail == wanted:
                menu.Event(entry_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                           dbus_interface=MENU)
                return 0
        sys.exit("the exported menu has no entry %s" % " / ".join(wanted))
    sys.exit(__doc__)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except dbus.DBusException as error:
        sys.exit(str(error))
