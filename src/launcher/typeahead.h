#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// Finding an entry of an open menu by typing the beginning of its caption.
// Keys typed within a second of each other make one search; after a longer
// pause a key starts a new one.
class TypeAhead {
 public:
  // Milliseconds on a clock that never goes back.
  using Clock = std::function<qint64()>;

  TypeAhead();
  explicit TypeAhead(Clock clock);

  // The entry to highlight once text is typed while current is highlighted
  // (-1: none), or -1 when no caption begins with what was typed, letter case
  // ignored; then the highlight stays where it is. captions keep their marks;
  // an empty one (a separator, a hidden entry) never matches. A new search and
  // the same letter typed again look from the entry after current, so repeating
  // a letter steps through the entries that begin with it; a longer search
  // looks from current on, which keeps the highlight while it still matches.
  int Type(const QStringList& captions, int current, const QString& text);

  // The next key starts a new search, whenever it comes.
  void Reset();

 private:
  Clock clock_;
  QString typed_;
  qint64 lastKey_ = 0;
};
