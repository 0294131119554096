#pragma once

#include <functional>

class QListWidget;

// Calls onClick each time the user selects a row of list: a mouse press on
// a row (the selected one included) or a keyboard move or search onto a row.
// Selections made by the program with the list's signals blocked call nothing.
// While no row is selected, Down, Home and Space select the first row, Up and
// End the last, and taking the focus makes no row current (the focus then
// shows as MarkFocusWithoutCurrentRow draws it).
// A press in the blank area below the rows, or a drag into it, leaves the
// selection as it is.
void WatchListClicks(QListWidget& list, std::function<void()> onClick);
