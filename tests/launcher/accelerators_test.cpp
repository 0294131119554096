#include "launcher/accelerators.h"

#include <gtest/gtest.h>

#include <QSet>

#include "printers.h"

namespace {

QStringList Captions(std::initializer_list<const char16_t*> texts) {
  QStringList list;
  for (const char16_t* text : texts) list.append(QString::fromUtf16(text));
  return list;
}

// Ampersands pair up from the left: "&&&x" is one doubled, shown once, then a single mark before
// x, which leaves "&x". A single one at the end is dropped.
TEST(CaptionWithoutMarks, LeavesOutSingleMarksAndShowsDoubledOnesOnce) {
  const struct {
    const char16_t* caption;
    const char16_t* shown;
  } cases[] = {
      {u"", u""},
      {u"Сапер", u"Сапер"},
      {u"&Сапер", u"Сапер"},
      {u"Са&пер", u"Сапер"},
      {u"Tom && Jerry", u"Tom & Jerry"},
      {u"&&&x", u"&x"},
      {u"x&", u"x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptionWithoutMarks(QString::fromUtf16(c.caption)), QString::fromUtf16(c.shown))
        << QString::fromUtf16(c.caption).toStdString();
  }
}

// The character is returned in upper case, Cyrillic included, so marks compare regardless of case.
// A null QChar means there is none.
TEST(AcceleratorMark, FindsTheCharacterAfterASingleAmpersand) {
  const struct {
    const char16_t* caption;
    QChar mark;
  } cases[] = {
      {u"", QChar()},
      {u"Plain", QChar()},
      {u"&File", QLatin1Char('F')},
      {u"a&b", QLatin1Char('B')},
      {u"&&x", QChar()},
      {u"&&&x", QLatin1Char('X')},
      {u"x&", QChar()},
      {u"&файл", QChar(u'Ф')},
      {u"Tom && &Jerry", QLatin1Char('J')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceleratorMark(QString::fromUtf16(c.caption)), c.mark)
        << QString::fromUtf16(c.caption).toStdString();
  }
}

// Captions are served in order, but marks already present are reserved first: "Banana" may not
// take B because "&Beta" comes later, so it gets A. In "&&A" the new mark goes behind the escaped
// pair, giving "&&&A".
TEST(AutomaticAccelerators, MarkTheFirstFreeDigitOrLatinLetter) {
  const struct {
    const char* why;
    QStringList captions;
    QStringList shown;
  } cases[] = {
      {"distinct first letters", Captions({u"Alpha", u"Beta"}), Captions({u"&Alpha", u"&Beta"})},
      {"a taken letter moves on", Captions({u"Apple", u"Avocado"}),
       Captions({u"&Apple", u"A&vocado"})},
      {"case does not make a letter new", Captions({u"abc", u"ABC"}), Captions({u"&abc", u"A&BC"})},
      {"Cyrillic alone gets none", Captions({u"Игры", u"Интернет"}),
       Captions({u"Игры", u"Интернет"})},
      {"digits count", Captions({u"Папка 2", u"7-Zip"}), Captions({u"Папка &2", u"&7-Zip"})},
      {"other letters are skipped", Captions({u"ÄB"}), Captions({u"Ä&B"})},
      {"own mark kept and taken, even later", Captions({u"Banana", u"&Beta"}),
       Captions({u"B&anana", u"&Beta"})},
      {"a Cyrillic own mark stays", Captions({u"&Файл", u"Foo"}), Captions({u"&Файл", u"&Foo"})},
      {"an escaped ampersand is no mark", Captions({u"Tom && Jerry"}),
       Captions({u"&Tom && Jerry"})},
      {"an escaped ampersand stays escaped", Captions({u"&&A"}), Captions({u"&&&A"})},
      {"nothing left to take", Captions({u"AA", u"A", u"a"}), Captions({u"&AA", u"A", u"a"})},
      {"empty caption", Captions({u""}), Captions({u""})},
  };
  for (const auto& c : cases) EXPECT_EQ(WithAutomaticAccelerators(c.captions), c.shown) << c.why;
}

TEST(AutomaticAccelerators, NoTwoEntriesOfAMenuShareOne) {
  const QStringList captions = Captions({u"Notepad", u"Nero", u"Net", u"&Opera", u"Opera 2",
                                         u"Сапер", u"No", u"N", u"on", u"12", u"21"});
  QSet<QChar> seen;
  QStringList unmarked;
  for (const QString& shown : WithAutomaticAccelerators(captions)) {
    const QChar mark = AcceleratorMark(shown);
    if (mark.isNull()) {
      unmarked.append(shown);
      continue;
    }
    EXPECT_FALSE(seen.contains(mark)) << shown.toStdString();
    seen.insert(mark);
  }
  // They have nothing left to take.
  EXPECT_EQ(unmarked, (QStringList{QStringLiteral("Сапер"), QStringLiteral("No"),
                                   QStringLiteral("N"), QStringLiteral("on")}));
}

}  // namespace
