/*
 * Matches the keys typed so far against the menu's captions, going round the list once from the
 * highlight or the entry after it. The typed text and the time of the last key carry over between
 * calls to Type.
 */
#include "launcher/typeahead.h"

#include <QElapsedTimer>
#include <memory>
#include <utility>

#include "launcher/accelerators.h"

namespace {

constexpr qint64 kOneSearchMs = 1000;

TypeAhead::Clock SteadyClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return timer->elapsed(); };
}

// "сс" and "Сс" are one letter typed twice, not the beginning of a caption.
bool OneLetterRepeated(const QString& typed) {
  if (typed.size() < 2) return false;
  for (const QChar c : typed)
    if (c.toCaseFolded() != typed.at(0).toCaseFolded()) return false;
  return true;
}

}  // namespace

TypeAhead::TypeAhead() : TypeAhead(SteadyClock()) {}

TypeAhead::TypeAhead(Clock clock) : clock_(std::move(clock)) {}

int TypeAhead::Type(const QStringList& captions, int current, const QString& text) {
  const qint64 now = clock_();
  if (now - lastKey_ > kOneSearchMs) typed_.clear();
  lastKey_ = now;
  typed_ += text;

  // After "с", a second "с" searches for "с" alone from current + 1, while "со" searches for both
  // letters from current.
  const bool stepOn = typed_.size() == text.size() || OneLetterRepeated(typed_);
  const QString prefix = OneLetterRepeated(typed_) ? typed_.left(1) : typed_;
  const int count = static_cast<int>(captions.size());
  const int first = current < 0 ? 0 : (stepOn ? current + 1 : current);
  for (int k = 0; k < count; ++k) {
    // current + 1 may equal count; the remainder wraps it to the first entry.
    const int i = (first + k) % count;
    const QString& caption = captions.at(i);
    if (!caption.isEmpty() && CaptionWithoutMarks(caption).startsWith(prefix, Qt::CaseInsensitive))
      return i;
  }
  return -1;
}

void TypeAhead::Reset() { typed_.clear(); }
