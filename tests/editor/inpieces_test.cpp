#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/codepage1251.h"
#include "config/exception.h"
#include "config/filerest.h"
#include "config/inifile.h"
#include "config/menupart.h"
#include "editor/menufile.h"
#include "inifolder.h"
#include "launcher/mainlist.h"

namespace {

// Files read in pieces from this size on: small fixtures then show what a
// runaway file of a hundred megabytes would.
constexpr qsizetype kPieces = 4096;

// How a fixture's text becomes bytes, line by line.
struct Shape {
  enum class Encoding { Utf8, Utf8WithBom, Cp1251, Utf8ButTheLastByte } encoding;
  enum class Endings { Lf, CrLf, Mixed } endings;
  bool lastLineEnds = true;
};

QByteArray Encoded(const QStringList& lines, const Shape& shape) {
  QString text;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    text += lines.at(i);
    if (i + 1 == lines.size() && !shape.lastLineEnds) break;
    const bool crlf = shape.endings == Shape::Endings::CrLf ||
                      (shape.endings == Shape::Endings::Mixed && i % 3 == 1);
    text += crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  }
  switch (shape.encoding) {
    case Shape::Encoding::Utf8:
      return text.toUtf8();
    case Shape::Encoding::Utf8WithBom:
      return "\xEF\xBB\xBF" + text.toUtf8();
    case Shape::Encoding::Cp1251:
      return EncodeCp1251(text);
    case Shape::Encoding::Utf8ButTheLastByte:
      break;
  }
  return text.toUtf8() + "\xC0";
}

QStringList Item(const QString& name, int n) {
  return {u'[' + name + u']', QStringLiteral("comand=prog%1.exe --flag").arg(n),
          QStringLiteral("icon=%1").arg(n % 41), QStringLiteral("item=%1").arg(n % 4 - 1)};
}

// Long, so that few of them fill the section list; in Latin letters where
// the file is read in another encoding than it was written in.
QString ItemName(int n, bool latin = false) {
  return latin ? QStringLiteral("Item %1 ").arg(n) + QString(90, u'p')
               : QStringLiteral("Пункт %1 ").arg(n) + QString(90, u'п');
}

// How the names fill the section list: exactly, or overrun by a last name
// whose cut form names the next section, or none.
enum class ListEnd { Exact, CutNamingTheNext, CutNamingNone };

// A main list, then items whose names fill the section list, a few comments
// and unknown lines among them, then many more items with the lines of
// middle among them, then those of end: all of it read in pieces but for the
// beginning and the last sections (end's, where sections added go).
QStringList Lines(const QStringList& middle, const QStringList& end = {},
                  ListEnd listEnd = ListEnd::Exact, bool latin = false) {
  QStringList lines{QStringLiteral("; меню"), QStringLiteral("[mainlist]"),
                    QStringLiteral("p0=Игры"), QStringLiteral("p1=Сеть"),
                    QStringLiteral("p2=Работа")};
  qsizetype room = 16383 - 9;  // "mainlist" and its separator
  int n = 0;
  for (; room > 120; ++n) {
    const QString name = ItemName(n, latin);
    lines += Item(name, n);
    if (n % 50 == 7) lines += {QStringLiteral("; заметка %1").arg(n), QStringLiteral("строка")};
    room -= name.size() + 1;
  }
  if (listEnd == ListEnd::Exact) {
    lines += Item(QString(room - 1, u'L'), n++);
  } else {
    lines += Item(QString(room + 20, u'L'), n++);
  }
  if (listEnd == ListEnd::CutNamingTheNext) lines += Item(QString(room - 1, u'L'), n++);
  const auto later = [&](int count) {
    for (const int last = n + count; n < last; ++n) {
      lines += Item(QStringLiteral("Дальше %1").arg(n), n);
    }
  };
  later(3000);
  lines += middle;
  later(6000);
  return lines + end;
}

struct Fixture {
  const char* what;
  QByteArray bytes;
  bool streams;  // the commands hold less than the whole file
};

std::vector<Fixture> Fixtures() {
  const QStringList twins =
      QStringList{QStringLiteral("[mainlist]"), QStringLiteral("p0=Двойник")} +
      Item(ItemName(5), 900) + Item(ItemName(9).toUpper(), 901) +
      QStringList{QStringLiteral("[Новое пункт]"), QStringLiteral("icon=4")};
  const QStringList far = Item(QStringLiteral("Far target"), 77);
  // Over the last sections' size: no header starts there.
  const QStringList longComment{u';' + QString(300000, u'x')};
  const QStringList longHeader{u'[' + QString(1100000, u'x')};
  const Shape crlf{Shape::Encoding::Utf8, Shape::Endings::CrLf};
  return {
      {"UTF-8, CRLF", Encoded(Lines(far), crlf), true},
      {"code page 1251, LF", Encoded(Lines(far), {Shape::Encoding::Cp1251, Shape::Endings::Lf}),
       true},
      {"a byte-order mark, mixed endings",
       Encoded(Lines(far), {Shape::Encoding::Utf8WithBom, Shape::Endings::Mixed}), true},
      {"the last line without an ending",
       Encoded(Lines(far), {Shape::Encoding::Cp1251, Shape::Endings::CrLf, false}), true},
      {"code page 1251 known at the last byte",
       Encoded(Lines(far, {}, ListEnd::Exact, true),
               {Shape::Encoding::Utf8ButTheLastByte, Shape::Endings::Lf}),
       true},
      {"twins in the middle: the main list, items, names folding alike, the new item",
       Encoded(Lines(far + twins), crlf), true},
      {"twins among the last sections", Encoded(Lines({}, far + twins), crlf), true},
      {"twins in the middle and at the end", Encoded(Lines(far + twins, twins), crlf), true},
      {"a cut name whose section follows it",
       Encoded(Lines(far, {}, ListEnd::CutNamingTheNext), crlf), true},
      {"a cut name naming no section", Encoded(Lines(far, {}, ListEnd::CutNamingNone), crlf), true},
      {"no last sections, no last ending",
       Encoded(Lines(far, longComment), {Shape::Encoding::Utf8, Shape::Endings::Lf, false}), true},
      {"a line too long to be told from a header", Encoded(Lines(far, longHeader), crlf), true},
      {"no main list", Encoded(Lines(far).mid(5), crlf), true},
      {"fewer names than the list holds",
       Encoded(QStringList{QStringLiteral("[mainlist]"), QStringLiteral("p0=Игры")} + far +
                   QStringList{u';' + QString(600000, u'c')},
               crlf),
       false},
  };
}

// What a command gave, or the error it raised, in words to compare.
std::string Outcome(const std::function<QStringList()>& command) {
  try {
    return command().join(u'|').toStdString();
  } catch (const Exception& error) {
    return std::string("error: ") + error.what();
  }
}

QStringList Fields(const ItemFields& fields) {
  return QStringList{fields.keys.comand, QString::number(fields.keys.icon),
                     QString::number(fields.keys.item),
                     fields.inFile ? QStringLiteral("in file") : QStringLiteral("absent")} +
         fields.lines;
}

QStringList MainMenus(const QString& path) {
  TIniFile ini(path);
  return ReadMainMenuCaptions(ini);
}

// The first of the items under main menu 0 that the page lists, the n-th one.
QString Listed(const QString& path, int n) { return ReadItemsOfMainMenu(path, 0).value(n); }

ItemSave Save(const QString& path, const QString& previous, const QString& caption) {
  ItemSave save;
  save.previousCaption = previous;
  save.caption = caption;
  save.shown = ReadItemFields(path, previous);
  save.keys = save.shown.keys;
  save.keys.comand = QStringLiteral("новая команда");
  save.keys.icon = 12;
  return save;
}

QStringList Saved(const SaveResult& result) {
  return QStringList{result.written ? QStringLiteral("written") : QStringLiteral("kept")} +
         result.mainMenus + Fields(result.item);
}

struct Command {
  const char* what;
  std::function<QStringList(const QString& path)> run;
};

const Command kCommands[] = {
    {"the items of a main menu", [](const QString& p) { return ReadItemsOfMainMenu(p, 0); }},
    {"the top-level items", [](const QString& p) { return ReadItemsOfMainMenu(p, -1); }},
    {"a listed item's fields",
     [](const QString& p) { return Fields(ReadItemFields(p, Listed(p, 1))); }},
    {"the fields of an item past the part",
     [](const QString& p) { return Fields(ReadItemFields(p, QStringLiteral("far TARGET"))); }},
    {"adding a main menu", [](const QString& p) { return AddMainMenu(p); }},
    {"deleting a main menu with its items",
     [](const QString& p) {
       return DeleteMainMenu(p, MainMenus(p), 1, ReadItemsOfMainMenu(p, 1),
                             [](int) { return true; })
           .value_or(QStringList{QStringLiteral("declined")});
     }},
    {"adding an item",
     [](const QString& p) {
       AddNewItem(p, MainMenus(p), 0);
       return QStringList();
     }},
    {"deleting a listed item",
     [](const QString& p) {
       DeleteItem(p, Listed(p, 1));
       return QStringList();
     }},
    {"deleting an item past the part",
     [](const QString& p) {
       DeleteItem(p, QStringLiteral("Far target"));
       return QStringList();
     }},
    {"saving a main menu and an item under its own caption",
     [](const QString& p) {
       const QString item = Listed(p, 1);
       return Saved(SaveSelection(p, MainMenus(p), MainMenuSave{0, QStringLiteral("Главное")},
                                  Save(p, item, item), [] { return true; }));
     }},
    {"renaming an item",
     [](const QString& p) {
       return Saved(SaveSelection(p, MainMenus(p), std::nullopt,
                                  Save(p, Listed(p, 2), QStringLiteral("Переименованный")),
                                  [] { return true; }));
     }},
    {"renaming an item to the name of one past the part",
     [](const QString& p) {
       return Saved(SaveSelection(p, MainMenus(p), std::nullopt,
                                  Save(p, Listed(p, 2), QStringLiteral("FAR target")),
                                  [] { return true; }));
     }},
};

class InPiecesTest : public TempIniTest {
 protected:
  struct Run {
    std::string outcome;
    QByteArray file;
  };
  Run RunOn(const QByteArray& bytes, const Command& command, qsizetype piecesFrom) {
    WriteIni(bytes);
    const ScopedReadInPiecesFrom pieces(piecesFrom);
    Run run;
    run.outcome = Outcome([&] { return command.run(IniPath()); });
    run.file = IniBytes();
    return run;
  }
};

// Every command gives, read in pieces and written through, what it gives on
// the file read whole, and leaves the same bytes.
TEST_F(InPiecesTest, EveryCommandComesOutAsOnTheWholeFile) {
  for (const Fixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.what);
    WriteIni(fixture.bytes);
    {
      const ScopedReadInPiecesFrom pieces(kPieces);
      const PartAndRest read = ReadPartAndRest(IniPath(), SystemFileSystem());
      EXPECT_EQ(read.part.whole, !fixture.streams);
      if (fixture.streams) {
        EXPECT_GT(read.rest.size, fixture.bytes.size() / 4);  // not held
      }
    }
    for (const Command& command : kCommands) {
      SCOPED_TRACE(command.what);
      const Run whole = RunOn(fixture.bytes, command, std::numeric_limits<qsizetype>::max());
      const Run inPieces = RunOn(fixture.bytes, command, kPieces);
      EXPECT_EQ(inPieces.outcome, whole.outcome);
      EXPECT_TRUE(inPieces.file == whole.file);
    }
  }
}

}  // namespace
