#include "app/busywait.h"

#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <initializer_list>
#include <set>
#include <vector>

#include "formfixture.h"
#include "otherlockholder.h"

namespace {

// Counts the events of the given types a widget gets, and keeps them from it.
class EventCatcher : public QObject {
 public:
  explicit EventCatcher(std::set<QEvent::Type> types) : types_(std::move(types)) {}
  std::vector<QEvent::Type> caught;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (types_.count(event->type()) == 0) return false;
    caught.push_back(event->type());
    event->ignore();  // a window stays open
    return true;
  }

 private:
  std::set<QEvent::Type> types_;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

using BusyWaitTest = FormFixture;

// Another copy holds the lock while the user saves: meanwhile the page is
// drawn again when asked to and shows the busy cursor, a click on another
// command is dropped rather than run inside the save, and the save goes
// through once the lock is free; clicks work again after it.
TEST_F(BusyWaitTest, WaitingForAnotherCopyKeepsTheWindowDrawnAndBusy) {
  TMainForm& page = Open("[mainlist]\np0=Игры\n[Сапер]\ncomand=mines\nicon=1\nitem=0\n");
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  SelectMainMenu(0);
  SelectItem(0);
  page.comand->setText(QStringLiteral("gnome-mines"));
  const ScopedCommitWait busy(BusyWindowWait());

  const OtherLockHolder other(Folder(), std::chrono::milliseconds(800));
  ASSERT_TRUE(other.Held());

  PaintCounter counter;
  std::optional<Qt::CursorShape> cursorWhileWaiting;
  int paintsBeforeAsked = -1;
  QTimer::singleShot(200, &page, [&] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor) cursorWhileWaiting = cursor->shape();
    paintsBeforeAsked = counter.paints;
    page.installEventFilter(&counter);
    page.update();
    QTest::mouseClick(page.BitBtn1, Qt::LeftButton);  // would add a main menu
  });
  QTest::mouseClick(page.savebutton, Qt::LeftButton);

  EXPECT_EQ(paintsBeforeAsked, 0) << "the timer did not run while the save waited";
  EXPECT_GT(counter.paints, 0) << "the window was not drawn while the save waited";
  EXPECT_EQ(cursorWhileWaiting, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(testApp().shownErrors.isEmpty());
  EXPECT_EQ(IniText(), "[mainlist]\np0=Игры\n[Сапер]\ncomand=gnome-mines\nicon=1\nitem=0\n");
  QTest::mouseClick(page.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(page.mainmenu->count(), 2);
}

// An error box raised from the event loop while the save waits takes the
// user's click: the wait drops input only to the windows that were there.
TEST_F(BusyWaitTest, ABoxOpenedWhileWaitingTakesClicks) {
  TMainForm& page = Open("[mainlist]\np0=Игры\n");
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  const ScopedCommitWait busy(BusyWindowWait());
  const OtherLockHolder other(Folder(), std::chrono::milliseconds(800));
  ASSERT_TRUE(other.Held());

  bool clicked = false;
  QTimer::singleShot(100, &page, [&] {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("vikhrelist"), QStringLiteral("ошибка"),
                    QMessageBox::Ok, &page);
    QTimer::singleShot(50, &box,
                       [&box] { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
    // Closes a box that took no click, so that the test ends either way.
    QTimer::singleShot(2000, &box, [&box] { box.done(QMessageBox::Cancel); });
    clicked = box.exec() == QMessageBox::Ok;
  });
  page.BitBtn1Click(page.BitBtn1);

  EXPECT_TRUE(clicked);
  EXPECT_TRUE(testApp().shownErrors.isEmpty());
  EXPECT_EQ(IniText(), "[mainlist]\np0=Игры\np1=Новое меню\n");
}

// What reaches the program during a wait other than as clicks and keys: a
// drop, an input method's text and a tray activation are dropped, and the
// window manager's close comes once the wait is over (the main window's
// close would end the program mid-save). A wait begun inside another ends
// without ending the outer one's.
TEST_F(BusyWaitTest, WhatComesFromOutsideTheWindowsWaitsOrIsDropped) {
  TMainForm& page = Open(kFixtureIni);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EventCatcher edit({QEvent::DragEnter, QEvent::DragMove, QEvent::Drop});
  page.comand->installEventFilter(&edit);
  EventCatcher window({QEvent::Close});
  page.installEventFilter(&window);
  const QString before = page.comand->text();
  const auto arrive = [&] {
    QMimeData text;
    text.setText(QStringLiteral("gnome-mines"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &drop}) {
      QCoreApplication::sendEvent(page.comand, event);
    }
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("ввод"));
    QCoreApplication::sendEvent(page.comand, &typed);
    TMessage press{wm::TrayNotify, 1, wm::LButtonDown, 0};
    page.TrayIconHandler(press);
    page.windowHandle()->close();
  };

  CommitWait wait = BusyWindowWait();
  wait.began();
  wait.began();
  wait.ended();
  EXPECT_TRUE(CommitWaitUnderway());
  arrive();
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit.caught.empty());
  EXPECT_EQ(page.comand->text(), before);
  EXPECT_TRUE(desktop().popups.empty());
  EXPECT_TRUE(window.caught.empty()) << "the close came during the wait";
  wait.ended();
  EXPECT_FALSE(CommitWaitUnderway());
  EXPECT_TRUE(window.caught.empty()) << "the close came before the command that waited ended";
  QCoreApplication::processEvents();
  EXPECT_EQ(window.caught, std::vector<QEvent::Type>{QEvent::Close});

  window.caught.clear();
  arrive();
  EXPECT_FALSE(edit.caught.empty());
  EXPECT_EQ(desktop().popups.size(), 1u);
  EXPECT_EQ(window.caught, std::vector<QEvent::Type>{QEvent::Close});
}

}  // namespace
