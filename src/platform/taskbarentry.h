#pragma once

class QWidget;

// Asks the window manager to show window neither on the taskbar nor on the
// pager: an error box belongs to the program's window, or to the program in
// the tray, and is no application window of its own. Taskbars list a box
// that is transient for a window they do not list (the hidden main window,
// Qt's hidden leader window) as a second entry otherwise. X11 only (no
// Wayland protocol offers it); called before the window first shows, and the
// state is set as it shows, before it is mapped: Qt keeps the state it finds
// on a window it maps.
void KeepOffTaskbar(QWidget& window);
