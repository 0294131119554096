#include "app/menuplacement.h"

#include <algorithm>

namespace {

// One axis: the menu covers [start, start + length), the area [first, end).
// Forward it starts just after the point, backward it ends just before it, so
// that a second press at the same point is never a press on the menu.
int Place(int click, int length, int first, int end) {
  const bool fitsForward = click + 1 + length <= end;
  const bool fitsBackward = click - length >= first;
  const int start = fitsForward ? click + 1 : fitsBackward ? click - length : end - length;
  // A menu longer than the area starts at the area's beginning.
  return std::max(first, std::min(start, end - length));
}

}  // namespace

QPoint MenuPosition(const QPoint& click, const QSize& menu, const QRect& available) {
  return {Place(click.x(), menu.width(), available.left(), available.left() + available.width()),
          Place(click.y(), menu.height(), available.top(), available.top() + available.height())};
}
