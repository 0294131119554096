#pragma once

// While it lives, a fatal message from Qt (the application object could reach
// no window system: no DISPLAY or WAYLAND_DISPLAY, or one that does not open)
// is followed on stderr by the program's own word that it needs a graphical
// session, and the program ends with status 1 instead of aborting. Qt's own
// lines are printed as before. Made just before the application object.
class DisplayNeededWord {
 public:
  DisplayNeededWord();
  ~DisplayNeededWord();
  DisplayNeededWord(const DisplayNeededWord&) = delete;
  DisplayNeededWord& operator=(const DisplayNeededWord&) = delete;
};
