#!/usr/bin/python3
"""What a status-notifier panel is given to draw the icon of one process and
the pictures of its exported menu.

Usage: icon_pictures.py icon PID   the IconName, then the size of each of
                                   the icon's IconPixmap pictures, a line each
       icon_pictures.py menu PID   the size of each picture of the exported
                                   menu's entries and the entry's label, a
                                   line each
"""
import struct
import sys

import dbus

sys.path.insert(0, sys.path[0] + "/../../support")
import statusnotifier  # noqa: E402

ITEM = "org.kde.StatusNotifierItem"


def png_size(data):
    width, height = struct.unpack(">II", bytes(data[16:24]))
    return width, height


def menu_pictures(layout):
    _, properties, children = layout
    if "icon-data" in properties:
        yield png_size(properties["icon-data"]) + (str(properties.get("label", "")),)
    for child in children:
        yield from menu_pictures(child)


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    name, path = statusnotifier.item_or_exit(pid)
    item = statusnotifier.bus.get_object(name, path)
    if command == "icon":
        print(item.Get(ITEM, "IconName", dbus_interface=dbus.PROPERTIES_IFACE))
        for width, height, _ in item.Get(ITEM, "IconPixmap", dbus_interface=dbus.PROPERTIES_IFACE):
            print("%dx%d" % (width, height))
    else:
        menu_path = str(item.Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE))
        menu = statusnotifier.bus.get_object(name, menu_path)
        _, layout = menu.GetLayout(0, -1, ["icon-data", "label"], dbus_interface=statusnotifier.MENU)
        for width, height, label in menu_pictures(layout):
            print("%dx%d %s" % (width, height, label))


if __name__ == "__main__":
    main()
