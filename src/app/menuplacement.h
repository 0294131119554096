#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a pop-up menu of the given size goes for a click at the point, placed
// beside the point the way the platform's own menu call places it near a
// screen edge: to the right of and below the point when it fits there; when
// it does not fit to the right its right edge is at the point (it opens to the
// left), when it does not fit below its bottom edge is at the point (it opens
// upward). Only along an axis where it fits neither way is it pushed back into
// the area. A click outside the area (on a panel) still gets a menu inside it.
// So the point lies inside the menu only when the menu fits nowhere else.
// Returns the menu's top-left corner; available is the screen's free area.
QPoint MenuPosition(const QPoint& click, const QSize& menu, const QRect& available);
