#pragma once

class QMenu;

// Lets the keyboard find menu's entries by the beginning of their captions
// (TypeAhead) while it is open: a printable key that no accelerator of the
// menu takes moves the highlight, and opens nothing; accelerators, Enter and
// the other keys work as before. Installing it again on the same menu changes nothing.
void InstallTypeAhead(QMenu& menu);
