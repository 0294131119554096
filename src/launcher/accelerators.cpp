/*
 * Gives the captions of one menu their keyboard accelerators and strips the marks again for
 * display. All the scans step over "&" in pairs, so an escaped "&&" is never taken for a mark.
 * Letters are compared upper-cased, so "s" and "S" count as one accelerator.
 */
#include "launcher/accelerators.h"

#include <QSet>

namespace {

const QChar kMark = QLatin1Char('&');

bool CanBeAutomatic(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Position of the first shown character that is free to become the
// accelerator, or -1.
int FirstFreeCandidate(const QString& caption, const QSet<QChar>& taken) {
  for (int i = 0; i < caption.size(); ++i) {
    const QChar c = caption.at(i);
    if (c == kMark) {
      ++i;  // an escaped "&" is shown, never marked
      continue;
    }
    if (CanBeAutomatic(c) && !taken.contains(c.toUpper())) return i;
  }
  return -1;
}

}  // namespace

QChar AcceleratorMark(const QString& caption) {
  // Stops one short of the end, so a lone "&" closing the caption marks nothing.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != kMark) continue;
    const QChar next = caption.at(i + 1);
    if (next != kMark) return next.toUpper();
    ++i;
  }
  return {};
}

QString CaptionWithoutMarks(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    // Skips the mark and keeps what follows it: "A&&B" gives "A&B", and a closing "&" is dropped.
    if (caption.at(i) == kMark && ++i == caption.size()) break;
    shown.append(caption.at(i));
  }
  return shown;
}

QStringList WithAutomaticAccelerators(const QStringList& captions) {
  QSet<QChar> taken;
  // Own marks are gathered from the whole menu first, so an earlier caption cannot take a later
  // one's letter: "Save", "&Stop" become "S&ave", "&Stop".
  for (const QString& caption : captions) {
    const QChar mark = AcceleratorMark(caption);
    if (!mark.isNull()) taken.insert(mark);
  }
  QStringList shown;
  shown.reserve(captions.size());
  for (const QString& caption : captions) {
    QString text = caption;
    if (AcceleratorMark(caption).isNull()) {
      const int at = FirstFreeCandidate(caption, taken);
      if (at >= 0) {
        taken.insert(caption.at(at).toUpper());
        text.insert(at, kMark);
      }
    }
    shown.append(text);
  }
  return shown;
}
