#!/usr/bin/python3
"""A user's pointer, keyboard and screenshots on a headless GNOME Shell on
Wayland, where no X tool reaches: one remote-desktop session of the shell's,
kept open for the whole run (its indicator in the top bar moves the icons
when it comes and goes).

Usage: gnomeinput.py COMMANDS REPLIES
Reads one command a line from the fifo COMMANDS and answers each with one
line on the fifo REPLIES: "ok" or "error: ...".
  shot FILE        a screenshot of the whole screen into FILE
  move X Y         the pointer to X, Y
  click BUTTON     1 left, 3 right: press and release
  key NAME...      presses the keys in turn, then releases them in reverse
"""
import sys

import dbus

BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}
# The keys the tests press, by their evdev codes: the shell's key bindings
# see these as a keyboard's own.
KEYCODES = {"Super_L": 125, "Escape": 1, "Return": 28, "Down": 108, "Up": 103, "Right": 106, "h": 35}

bus = dbus.SessionBus()
# The shell lets only a screenshot tool of its own take pictures: own its name.
bus.request_name("org.gnome.Screenshot")
shell_screenshot = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                                  "org.gnome.Shell.Screenshot")
remote = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
session_path = remote.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", session_path),
                         "org.gnome.Mutter.RemoteDesktop.Session")
session.Start()

# Relative moves only need no screen-cast stream; the pointer starts pushed
# into the bottom-right corner (the top-left one opens the overview), where
# it stops at the last pixel.
width, height = int(sys.argv[3]), int(sys.argv[4])
session.NotifyPointerMotionRelative(dbus.Double(10 * width), dbus.Double(10 * height))
at = [width - 1, height - 1]


def run(words):
    if words[0] == "shot":
        shell_screenshot.Screenshot(False, False, words[1])
    elif words[0] == "move":
        x, y = int(words[1]), int(words[2])
        session.NotifyPointerMotionRelative(dbus.Double(x - at[0]), dbus.Double(y - at[1]))
        at[:] = [x, y]
    elif words[0] == "click":
        session.NotifyPointerButton(BUTTONS[words[1]], True)
        session.NotifyPointerButton(BUTTONS[words[1]], False)
    elif words[0] == "key":
        for name in words[1:]:
            session.NotifyKeyboardKeycode(dbus.UInt32(KEYCODES[name]), True)
        for name in reversed(words[1:]):
            session.NotifyKeyboardKeycode(dbus.UInt32(KEYCODES[name]), False)
    else:
        raise ValueError("no such command: " + words[0])


def main():
    with open(sys.argv[1]) as commands, open(sys.argv[2], "w", buffering=1) as replies:
        for line in commands:
            try:
                run(line.split())
                replies.write("ok\n")
            except (dbus.DBusException, ValueError, KeyError, IndexError) as error:
                replies.write("error: %s\n" % str(error).replace("\n", " "))


if __name__ == "__main__":
    main()
