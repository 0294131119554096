#include "launcher/qtmenu.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pictures.h"
#include "printers.h"

namespace {

bool FullyTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

class QtMenuTest : public ::testing::Test {
 protected:
  TMenuItem* Add(TMenuItem& parent, const QString& caption, int picture = -1) {
    // menu_ owns the entry, while the tree and the tests use a plain pointer to it, which must not
    // be used after menu_ is gone.
    TMenuItem* entry = menu_.Own(std::make_unique<TMenuItem>());
    entry->Caption = caption;
    entry->ImageIndex = picture;
    // Records the entry's own caption, not the action's text, so an accelerator mark added to the
    // action does not appear in clicked_.
    entry->OnClick = [this](TMenuItem* sender) { clicked_.append(sender->Caption); };
    parent.Add(entry);
    return entry;
  }
  TMenuItem* Add(const QString& caption, int picture = -1) {
    return Add(menu_.Items(), caption, picture);
  }

  void Fill() { FillQMenu(target_, menu_.Items(), images_); }

  QStringList Texts(const QMenu& menu) const {
    QStringList texts;
    for (QAction* action : menu.actions())
      texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
  }

  TPopupMenu menu_;
  TImageList images_;
  // Declared after menu_ and images_, so it is destroyed before the entries and pictures it was
  // filled from.
  QMenu target_;
  QStringList clicked_;
};

TEST_F(QtMenuTest, SeparatorsStandOnlyBetweenEntriesAndOncePerRun) {
  for (const char* caption : {"-", "A", "-", "-", "B", "-", "-"}) Add(QLatin1String(caption));
  Fill();
  const QList<QAction*> actions = target_.actions();
  ASSERT_EQ(actions.size(), 7) << testing::PrintToString(Texts(target_));
  const bool separator[] = {true, false, true, true, false, true, true};
  const bool visible[] = {false, true, true, false, true, false, false};
  for (int i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->isSeparator(), separator[i]) << i;
    EXPECT_EQ(actions[i]->isVisible(), visible[i]) << i;
  }
  for (QAction* action : actions) action->trigger();
  EXPECT_EQ(clicked_, (QStringList{QStringLiteral("A"), QStringLiteral("B")}))
      << "a separator cannot be chosen";
}

TEST_F(QtMenuTest, AutomaticAcceleratorsAreUniquePerMenuAndStableAcrossFills) {
  for (const char16_t* caption :
       {u"Alpha", u"Avocado", u"Игры", u"&Beta", u"Banana", u"Tom && Jerry"})
    Add(QString::fromUtf16(caption));
  TMenuItem* folder = Add(QStringLiteral("Folder"));
  Add(*folder, QStringLiteral("Alpha"));
  Add(*folder, QStringLiteral("-"));
  Add(*folder, QStringLiteral("Atlas"));
  const QStringList expected = {QStringLiteral("&Alpha"),    QStringLiteral("A&vocado"),
                                QString::fromUtf16(u"Игры"), QStringLiteral("&Beta"),
                                QStringLiteral("Ba&nana"),   QStringLiteral("&Tom && Jerry"),
                                QStringLiteral("&Folder")};
  const QStringList expectedInFolder = {QStringLiteral("&Alpha"), QStringLiteral("-"),
                                        QStringLiteral("A&tlas")};
  for (int fill = 0; fill < 2; ++fill) {
    SCOPED_TRACE(fill);
    Fill();
    EXPECT_EQ(Texts(target_), expected);
    QMenu* submenu = target_.actions().constLast()->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(Texts(*submenu), expectedInFolder);
    EXPECT_EQ(target_.findChildren<QMenu*>().size(), 1) << "an earlier fill's submenu is gone";
    QSet<QKeySequence> mnemonics;
    QStringList withoutMnemonic;
    for (QAction* action : target_.actions()) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
      if (mnemonic.isEmpty()) {
        withoutMnemonic.append(action->text());
        continue;
      }
      EXPECT_FALSE(mnemonics.contains(mnemonic)) << action->text().toStdString();
      mnemonics.insert(mnemonic);
    }
    EXPECT_EQ(withoutMnemonic, QStringList{QString::fromUtf16(u"Игры")});
  }
}

TEST_F(QtMenuTest, EveryEntryLeavesRoomForAPictureDrawnOnlyForCatalogNumbers) {
  const int pictures[] = {-1, 0, 5, 40, 41, -7, 99};
  for (int picture : pictures) Add(QStringLiteral("n%1").arg(picture), picture);
  Add(QStringLiteral("-"));
  TMenuItem* folder = Add(QStringLiteral("folder"), 25);
  Add(*folder, QStringLiteral("inside"), 3);
  Fill();
  const QList<QAction*> actions = target_.actions();
  ASSERT_EQ(actions.size(), 9) << testing::PrintToString(Texts(target_));
  auto expectPicture = [this](QAction* action, int picture) {
    SCOPED_TRACE(action->text().toStdString());
    EXPECT_TRUE(action->isIconVisibleInMenu());
    const QPixmap shown = action->icon().pixmap(16, 16);
    ASSERT_EQ(shown.size(), QSize(16, 16));
    if (picture >= 0 && picture <= 40) {
      EXPECT_EQ(Argb(shown), Argb(images_.Picture(picture)));
    } else {
      EXPECT_TRUE(FullyTransparent(Argb(shown)));
    }
  };
  for (int i = 0; i < 7; ++i) expectPicture(actions[i], pictures[i]);
  EXPECT_TRUE(actions[7]->icon().isNull()) << "a separator has no picture";
  expectPicture(actions[8], 25);
  ASSERT_NE(actions[8]->menu(), nullptr);
  expectPicture(actions[8]->menu()->actions().constFirst(), 3);
}

TEST_F(QtMenuTest, AnEntryWithChildrenOpensASubmenuAndRunsNothingItself) {
  TMenuItem* folder = Add(QStringLiteral("Folder"));
  Add(*folder, QStringLiteral("One"));
  Add(*folder, QStringLiteral("Two"));
  Add(QStringLiteral("Plain"));
  Fill();
  QAction* folderAction = target_.actions().at(0);
  QMenu* submenu = folderAction->menu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(Texts(*submenu), (QStringList{QStringLiteral("&One"), QStringLiteral("&Two")}));
  // Neither triggering the folder's action nor opening its submenu may run the folder's own
  // OnClick, which Add set as for any other entry.
  folderAction->trigger();
  submenu->popup(QPoint(0, 0));
  submenu->hide();
  EXPECT_TRUE(clicked_.isEmpty()) << "opening the submenu chose its owner";
  submenu->actions().at(1)->trigger();
  target_.actions().at(1)->trigger();
  EXPECT_EQ(clicked_, (QStringList{QStringLiteral("Two"), QStringLiteral("Plain")}));
}

TEST_F(QtMenuTest, EitherMouseButtonChoosesAnEntry) {
  Add(QStringLiteral("First"));
  Add(QStringLiteral("Second"));
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    SCOPED_TRACE(button);
    clicked_.clear();
    Fill();
    target_.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target_));
    // The position is in the menu's own coordinates, as mouseClick expects, and is read after the
    // menu is shown, when its layout is settled.
    const QPoint at = target_.actionGeometry(target_.actions().at(1)).center();
    QTest::mouseClick(&target_, button, Qt::NoModifier, at);
    EXPECT_EQ(clicked_, QStringList{QStringLiteral("Second")});
    target_.hide();
  }
}

}  // namespace

class KeptQMenuTest : public QtMenuTest {};

// Made once: later openings give the same actions back, worked out again, and
// the menu goes with the one that keeps it.
TEST_F(KeptQMenuTest, IsMadeOnceAndWorkedOutAtEachOpening) {
  for (const char* caption : {"-", "Alpha", "-", "-", "Avocado"}) Add(QLatin1String(caption));
  TMenuItem* folder = Add(QStringLiteral("Folder"));
  Add(*folder, QStringLiteral("Atlas"));

  auto keeper = std::make_unique<TKeptQMenu>(menu_.Items(), images_);
  // This call counts as an opening too, so the two rounds below are the second and the third.
  QMenu& first = keeper->Prepared();
  const QList<QAction*> actions = first.actions();
  const QStringList expected = {QStringLiteral("-"),        QStringLiteral("&Alpha"),
                                QStringLiteral("-"),        QStringLiteral("-"),
                                QStringLiteral("A&vocado"), QStringLiteral("&Folder")};
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    QMenu& menu = keeper->Prepared();
    EXPECT_EQ(&menu, &first);
    EXPECT_EQ(menu.actions(), actions) << "the entries were made again";
    EXPECT_EQ(Texts(menu), expected);
    const bool visible[] = {false, true, true, false, true, true};
    for (int i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i]->isVisible(), visible[i]) << i;
    QMenu* submenu = actions.constLast()->menu();
    ASSERT_NE(submenu, nullptr);
    // Emitting the signal by hand fills the submenu as an opening would, without showing a window.
    emit submenu->aboutToShow();
    EXPECT_EQ(Texts(*submenu), QStringList{QStringLiteral("&Atlas")});
  }
  actions.at(1)->trigger();
  EXPECT_EQ(clicked_, QStringList{QStringLiteral("Alpha")});

  // QPointer turns null when the menu is destroyed, so the check below does not touch freed
  // memory.
  QPointer<QMenu> kept(&first);
  keeper.reset();
  EXPECT_TRUE(kept.isNull()) << "the menu outlived the one that keeps it";
}

// Takes what the screen shows, not what the widget would paint if asked. Converting to RGB32
// leaves alpha out of comparisons with other pictures in that format.
QImage OnScreen(const QWidget& window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The bytes of the window's stored picture that are in memory: the resident
// pages its pixels lie on.
qsizetype ResidentPixels(QWidget& window) {
  QPaintDevice* device = window.backingStore()->paintDevice();
  // A missing store, or one not held as an image, counts as 0; the -1 below is kept for a failed
  // mincore call.
  if (!device || device->devType() != QInternal::Image) return 0;
  const auto& pixels = *static_cast<const QImage*>(device);
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  // mincore works on whole pages, so the start is rounded down and the end up. With 4096-byte
  // pages, pixels at 0x1010 of length 0x2000 span 0x1000 to 0x4000, which is three pages.
  const std::uintptr_t first = std::uintptr_t(pixels.constBits()) & ~(page - 1);
  const std::uintptr_t end =
      (std::uintptr_t(pixels.constBits()) + std::uintptr_t(pixels.sizeInBytes()) + page - 1) &
      ~(page - 1);
  std::vector<unsigned char> resident((end - first) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return -1;
  qsizetype bytes = 0;
  for (const unsigned char flags : resident)
    if (flags & 1) bytes += qsizetype(page);
  return bytes;
}

// What the screen shows of a window once it is first drawn after being
// mapped: its first expose while exposed is handled (Qt draws what is dirty
// and puts its store on the screen) and the screen is read before any later
// event can draw it again. Waiting for the window to count as exposed is not
// enough after a hide: the window still counts so until the server's notice
// of the unmapping comes in, and the screen read then shows what lies under it.
// Also what the screen showed before Qt drew: what the server itself put there
// as it mapped the window, which sends the expose only after.
class FirstPictureOnScreen : public QObject {
 public:
  explicit FirstPictureOnScreen(QWidget& window) : window_(window) {
    window.windowHandle()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || !window_.windowHandle()->isExposed()) return false;
    watched->removeEventFilter(this);
    beforeDrawing_ = OnScreen(window_);
    watched->event(event);
    picture_ = OnScreen(window_);
    return true;
  }
  const QImage& Picture() const { return picture_; }
  const QImage& BeforeDrawing() const { return beforeDrawing_; }

 private:
  QWidget& window_;
  QImage beforeDrawing_;
  QImage picture_;
};

// A closed pop-up, the top menu or a submenu made at its first opening, keeps
// no picture of itself, whether its store is made smaller (offscreen) or its
// pixels, shared with the X server, are given back; shown again, it is drawn
// whole, not left blank. Run on both platforms (tests/launcher/CMakeLists.txt).
TEST_F(KeptQMenuTest, AClosedPopupGivesItsPictureBackAndIsDrawnWholeWhenShownAgain) {
  TMenuItem* folder = Add(QStringLiteral("Folder"), 25);
  for (const char* caption : {"Atlas", "Atom"}) Add(*folder, QLatin1String(caption), 3);
  Add(QStringLiteral("Alpha"), 1);
  TKeptQMenu keeper(menu_.Items(), images_);
  QMenu& top = keeper.Prepared();
  top.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  QMenu* submenu = top.actions().at(0)->menu();
  ASSERT_NE(submenu, nullptr);
  submenu->popup(QPoint(300, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
  QCoreApplication::processEvents();

  const qsizetype page = sysconf(_SC_PAGESIZE);
  for (QMenu* menu : {submenu, &top}) {
    SCOPED_TRACE(menu == &top ? "top menu" : "submenu");
    ASSERT_EQ(menu->backingStore()->size(), menu->size());
    const QSize pixels = menu->size() * menu->devicePixelRatio();
    ASSERT_GE(ResidentPixels(*menu), qsizetype(pixels.width()) * pixels.height() * 4 - page);
    menu->hide();
    EXPECT_GE(ResidentPixels(*menu), 0);
    EXPECT_LE(ResidentPixels(*menu), page) << "the closed pop-up still holds its picture";
  }
  for (QMenu* menu : {&keeper.Prepared(), submenu}) {
    SCOPED_TRACE(menu == &top ? "top menu" : "submenu");
    FirstPictureOnScreen shown(*menu);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.Picture().isNull(); }));
    EXPECT_EQ(menu->backingStore()->size(), menu->size());
    EXPECT_EQ(shown.Picture(), menu->grab().toImage().convertToFormat(QImage::Format_RGB32));
    menu->hide();
  }
}

// The kept pop-up draws its entries once when it is made; its first drawing on
// the screen must still be what a menu filled and drawn at once shows: no
// entry left highlighted, no picture, caption or arrow out of place.
TEST_F(KeptQMenuTest, FirstOpeningDrawsWhatAFreshlyFilledMenuDraws) {
  TMenuItem* folder = Add(QStringLiteral("Folder"), 25);
  Add(*folder, QStringLiteral("Atlas"), 3);
  Add(QStringLiteral("-"));
  Add(QStringLiteral("Alpha"), 1);
  Add(QStringLiteral("Blank"));
  Add(QStringLiteral("Beta"), 40);
  Fill();
  // This menu is not shown, so it is given its preferred size before grab draws it.
  target_.resize(target_.sizeHint());
  const QImage fresh = target_.grab().toImage().convertToFormat(QImage::Format_RGB32);

  TKeptQMenu keeper(menu_.Items(), images_);
  QMenu& top = keeper.Prepared();
  // An entry left active by the drawing done in advance would appear highlighted.
  EXPECT_EQ(top.activeAction(), nullptr);
  top.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  QCoreApplication::processEvents();
  // fresh is measured in device pixels, so at ratio 2 a picture 400 wide stands for a menu 200
  // wide.
  EXPECT_EQ(top.size(), fresh.size() / top.devicePixelRatio());
  EXPECT_EQ(OnScreen(top), fresh);
  top.hide();
}

// Only the top level is made with the pop-up: a submenu gets its entries as it
// first opens and keeps them; every opening works its accelerators and
// separators out again from the entries.
TEST_F(KeptQMenuTest, ASubmenuIsFilledAtItsFirstOpeningAndKept) {
  TMenuItem* folder = Add(QStringLiteral("Folder"));
  Add(*folder, QStringLiteral("Atlas"));
  for (const char* caption : {"-", "-"}) Add(*folder, QLatin1String(caption));
  TMenuItem* alpha = Add(*folder, QStringLiteral("Alpha"));
  TMenuItem* inner = Add(*folder, QStringLiteral("Inner"));
  Add(*inner, QStringLiteral("Deep"));
  Add(*folder, QStringLiteral("-"));

  TKeptQMenu keeper(menu_.Items(), images_);
  QMenu* submenu = keeper.Prepared().actions().at(0)->menu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_TRUE(submenu->actions().isEmpty()) << "the submenu was made before it opened";

  emit submenu->aboutToShow();
  const QList<QAction*> actions = submenu->actions();
  EXPECT_EQ(Texts(*submenu),
            (QStringList{QStringLiteral("&Atlas"), QStringLiteral("-"), QStringLiteral("-"),
                         QStringLiteral("A&lpha"), QStringLiteral("&Inner"), QStringLiteral("-")}));
  ASSERT_EQ(actions.size(), 6);
  const bool visible[] = {true, true, false, true, true, false};
  for (int i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i]->isVisible(), visible[i]) << i;
  QMenu* innerMenu = actions.at(4)->menu();
  ASSERT_NE(innerMenu, nullptr);
  EXPECT_TRUE(innerMenu->actions().isEmpty()) << "a submenu of a submenu waits for its own opening";

  // What an opening works out is done again from the entries, on the same actions.
  alpha->Caption = QStringLiteral("Atom");
  // With the new caption above, this gives the next opening two things to put right: the text must
  // be read from the entry again, and the separator shown by hand must be hidden again. Atlas
  // still holds A, so Atom gets t.
  actions.at(2)->setVisible(true);
  emit submenu->aboutToShow();
  EXPECT_EQ(submenu->actions(), actions) << "the entries were made again";
  EXPECT_EQ(actions.at(3)->text(), QStringLiteral("A&tom"));
  for (int i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i]->isVisible(), visible[i]) << i;

  emit innerMenu->aboutToShow();
  EXPECT_EQ(Texts(*innerMenu), QStringList{QStringLiteral("&Deep")});
  innerMenu->actions().at(0)->trigger();
  actions.at(0)->trigger();
  EXPECT_EQ(clicked_, (QStringList{QStringLiteral("Deep"), QStringLiteral("Atlas")}));
}

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// One opening of a pop-up at the same place: what the server showed as it
// mapped the window, before Qt drew, and what Qt drew; the pop-up is left open
// until the events that Qt's drawing queued have run.
struct Shown {
  QImage beforeDrawing;
  QImage drawn;
};

Shown Open(QMenu& menu, QAction* highlighted = nullptr) {
  menu.winId();  // the native window, which the first opening would make
  FirstPictureOnScreen shown(menu);
  menu.popup(QPoint(10, 10));
  if (highlighted) menu.setActiveAction(highlighted);
  const bool drawn = QTest::qWaitFor([&shown] { return !shown.Picture().isNull(); });
  EXPECT_TRUE(drawn) << "the pop-up was not drawn";
  QCoreApplication::processEvents();
  return {shown.BeforeDrawing(), shown.Picture()};
}

class KeptPictureTest : public KeptQMenuTest {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "the picture is kept in an X server only";
    TMenuItem* folder = Add(QStringLiteral("Folder"), 25);
    Add(*folder, QStringLiteral("Atlas"), 3);
    Add(QStringLiteral("-"));
    alpha_ = Add(QStringLiteral("Alpha"), 1);
    Add(QStringLiteral("Blank"));
    Add(QStringLiteral("Beta"), 40);
  }

  TMenuItem* alpha_ = nullptr;
};

// Once Qt has drawn the top menu whole, every later opening is shown by the
// server as the window maps, pixel for pixel what Qt then draws; the first
// opening, before any picture is kept, is not (the test would pass blind
// otherwise).
TEST_F(KeptPictureTest, LaterOpeningsShowQtsPictureBeforeQtDraws) {
  TKeptQMenu keeper(menu_.Items(), images_);
  QMenu& menu = keeper.Prepared();
  const Shown first = Open(menu);
  EXPECT_NE(first.beforeDrawing, first.drawn);
  menu.close();
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    const Shown later = Open(keeper.Prepared());
    EXPECT_EQ(later.drawn, first.drawn);
    EXPECT_EQ(later.beforeDrawing, later.drawn);
    menu.close();
  }
}

// Whatever may change the menu's looks drops the kept picture: the next
// opening never shows the old one, and, drawn whole, is kept for the one after.
TEST_F(KeptPictureTest, AChangeInTheMenuDropsThePictureAndTheNextOpeningKeepsTheNew) {
  struct Change {
    const char* what;
    std::function<void(QMenu&, TMenuItem&)> make;
  };
  const std::vector<Change> changes = {
      {"a caption edited, worked out at the opening",
       [](QMenu&, TMenuItem& entry) { entry.Caption = QStringLiteral("Alpine"); }},
      {"an entry added", [](QMenu& menu, TMenuItem&) { menu.addAction(QStringLiteral("Gamma")); }},
      {"an entry taken away",
       [](QMenu& menu, TMenuItem&) { menu.removeAction(menu.actions().constLast()); }},
      {"the palette",
       [](QMenu& menu, TMenuItem&) {
         QPalette palette = menu.palette();
         palette.setColor(QPalette::Window, Qt::darkCyan);
         menu.setPalette(palette);
       }},
      {"the font",
       [](QMenu& menu, TMenuItem&) {
         QFont font = menu.font();
         font.setItalic(true);
         menu.setFont(font);
       }},
      {"the application's palette",
       [](QMenu&, TMenuItem&) {
         QPalette palette = QApplication::palette();
         palette.setColor(QPalette::Text, Qt::red);
         palette.setColor(QPalette::WindowText, Qt::red);
         palette.setColor(QPalette::ButtonText, Qt::red);
         QApplication::setPalette(palette);
       }},
  };
  const QPalette applicationPalette = QApplication::palette();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    TKeptQMenu keeper(menu_.Items(), images_);
    QMenu& menu = keeper.Prepared();
    const Shown before = Open(menu);
    menu.close();
    change.make(menu, *alpha_);
    QCoreApplication::processEvents();  // as the event loop does before the next click
    const Shown changed = Open(keeper.Prepared());
    EXPECT_NE(changed.drawn, before.drawn) << "the change did not change the menu's looks";
    EXPECT_NE(changed.beforeDrawing, before.drawn) << "the old picture showed";
    menu.close();
    const Shown after = Open(keeper.Prepared());
    EXPECT_EQ(after.beforeDrawing, changed.drawn);
    menu.close();
    alpha_->Caption = QStringLiteral("Alpha");
    QApplication::setPalette(applicationPalette);
  }
}

// A highlighted entry in the first drawing is no picture of the closed menu:
// none is kept from such an opening, and the next one shows no highlight
// before Qt draws; the first drawing without one is kept.
TEST_F(KeptPictureTest, NoPictureIsKeptOfAnOpeningDrawnWithAnEntryHighlighted) {
  TKeptQMenu keeper(menu_.Items(), images_);
  QMenu& menu = keeper.Prepared();
  QAction* alpha = menu.actions().at(2);
  const Shown highlighted = Open(menu, alpha);
  ASSERT_EQ(menu.activeAction(), alpha);
  menu.close();
  const Shown plain = Open(keeper.Prepared());
  ASSERT_EQ(menu.activeAction(), nullptr);
  EXPECT_NE(plain.drawn, highlighted.drawn);
  EXPECT_NE(plain.beforeDrawing, highlighted.drawn) << "the highlighted picture was kept";
  menu.close();
  const Shown later = Open(keeper.Prepared());
  EXPECT_EQ(later.beforeDrawing, plain.drawn);
  menu.close();
}
