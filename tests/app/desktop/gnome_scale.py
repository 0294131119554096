#!/usr/bin/python3
"""Sets the one monitor of a running GNOME Shell to a scale, as the display
settings do: org.gnome.Mutter.DisplayConfig's current state, applied again
with the new scale for the session (not stored).

Usage: gnome_scale.py SCALE
"""
import sys

import dbus

scale = float(sys.argv[1])
bus = dbus.SessionBus()
config = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                        "org.gnome.Mutter.DisplayConfig")
serial, monitors, logical_monitors, _ = config.GetCurrentState()
if len(monitors) != 1:
    sys.exit("%d monitors, not one" % len(monitors))
(connector, _, _, _), modes, _ = monitors[0]
current = [mode for mode in modes if mode[6].get("is-current")]
if not current:
    sys.exit("monitor %s has no current mode" % connector)
if scale not in [float(s) for s in current[0][5]]:
    sys.exit("monitor %s offers no scale %g at %s" % (connector, scale, current[0][0]))
layout = [dbus.Struct((dbus.Int32(0), dbus.Int32(0), dbus.Double(scale), dbus.UInt32(0), True,
                       [dbus.Struct((connector, current[0][0], dbus.Dictionary({}, signature="sv")))]))]
TEMPORARY = 1
config.ApplyMonitorsConfig(serial, TEMPORARY, layout, dbus.Dictionary({}, signature="sv"))
