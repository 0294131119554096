#pragma once

// The largest scale of the monitors of a GNOME (Mutter) session, as its shell
// draws its panel and the menus it draws for the tray icon; 1 where there is
// no such session or it does not answer soon. The program cannot see that
// scale itself where it runs through XWayland, which GNOME scales for it.
int ShellMonitorScale();
