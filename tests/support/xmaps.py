#!/usr/bin/python3
"""Records what happens to the top-level windows of the X screen ($DISPLAY),
as the server tells it, one line each, written at once:
    SECONDS map WINDOW
    SECONDS unmap WINDOW
    SECONDS reparent WINDOW PARENT
SECONDS counts from the moment it listens, which it says first with "ready";
windows are decimal ids, as xdotool gives them. A window mapped for a moment
is seen however short the moment, where a look at the screen can miss it."""
import ctypes
import sys
import time

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
UNMAP_NOTIFY, MAP_NOTIFY, REPARENT_NOTIFY = 18, 19, 21


class WindowEvent(ctypes.Structure):
    """The fields a map, unmap and reparent notice share; the third is the
    new parent of a reparent notice."""

    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("parent", ctypes.c_ulong),
    ]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit(2)
xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
xlib.XSync(display, 0)
start = time.monotonic()
print("ready", flush=True)
# An XEvent is a union of 24 longs.
event = (ctypes.c_long * 24)()
notice = ctypes.cast(event, ctypes.POINTER(WindowEvent)).contents
names = {MAP_NOTIFY: "map", UNMAP_NOTIFY: "unmap", REPARENT_NOTIFY: "reparent"}
while True:
    xlib.XNextEvent(display, event)
    name = names.get(notice.type)
    if not name:
        continue
    line = f"{time.monotonic() - start:.3f} {name} {notice.window}"
    if notice.type == REPARENT_NOTIFY:
        line += f" {notice.parent}"
    print(line, flush=True)
