#pragma once

#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

#include "app/desktop.h"
#include "app/mappedhide.h"
#include "app/messages.h"
#include "launcher/imagelist.h"
#include "launcher/menuitem.h"
#include "launcher/qtmenu.h"
#include "ui_Main.h"

class QMenu;
class QTimer;

// The program's only window. The controls of both pages come from the form
// description (resources/Main.ui) and are fields of this class by their names.
class TMainForm : public QWidget, public Ui::TMainForm {
  Q_OBJECT

 public:
  // desktop: the seam to the desktop, the real one unless a test passes its own.
  explicit TMainForm(std::unique_ptr<Desktop> desktop = std::make_unique<Desktop>(),
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  TPopupMenu Menu;          // the launcher menu
  TPopupMenu PopupMenu;     // the service menu
  TMenuItem* N1 = nullptr;  // "О программе"
  TMenuItem* N2 = nullptr;  // "Выход"
  TMenuItem* N3 = nullptr;  // "Настройка"
  QTimer* Timer = nullptr;
  TImageList ImageList;

  // Shell (Main.cpp; the two message handlers in Main_messages.cpp).
  void FormCreate(QObject* sender);       // builds the launcher menu, makes the tray icon
  void FormClose(QObject* sender);        // takes the tray icon away
  void N1Click(TMenuItem* sender);        // «О программе»: the window on its about page
  void N2Click(TMenuItem* sender);        // «Выход»: ends the program
  void N3Click(TMenuItem* sender);        // «Настройка»: the window on the menu editor
  void TimerTimer(QObject* sender);       // start-up over: hides into the tray if there is one
  void SysCommandHandler(TMessage& msg);  // minimise goes to the tray, the rest as usual
  void TrayIconHandler(TMessage& msg);    // left press: launcher menu; right release: service

  // Menu editor page (Main_editor.cpp), over the file commands of src/editor.
  // A main menu chosen in the list: shows its caption and lists its items.
  void mainmenuClick(QObject* sender);
  // An item chosen in the list: shows its caption, command and picture.
  void ListmenuClick(QObject* sender);
  // «Добавить новое меню»: appends a main menu to the file's main list.
  void BitBtn1Click(QObject* sender);
  // «Удалить выбранное меню»: deletes the chosen main menu and its items, asking first
  // when it has any.
  void BitBtn2Click(QObject* sender);
  // «Добавить новый путкт»: adds a new item under the chosen main menu (or the top level).
  void BitBtn3Click(QObject* sender);
  // «Удалить Выбранный пункт»: deletes the chosen item.
  void BitBtn4Click(QObject* sender);
  // «Сохранить»: writes the chosen main menu's caption and the chosen item as shown.
  void savebuttonClick(QObject* sender);
  // «...»: picks the item's command in a file dialog.
  void Button1Click(QObject* sender);
  // «Перезапустить»: starts a new copy of the program and closes this one once it runs.
  void BitBtn5Click(QObject* sender);

  Desktop& desktop() { return *desktop_; }
  QSystemTrayIcon* trayIcon() const { return trayIcon_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Wires the editor page's controls to its handlers (Main_connect.cpp).
  void ConnectEditorPage();

  void BuildServiceMenu();
  // Makes the tray icon in the mode of the panel there is now, and shows it.
  void CreateTrayIcon(const SessionTray& tray);
  // A tray host may have come: the icon is made if it waited for one, and the
  // window left on the screen for want of a tray hides as at start.
  void TrayHostChanged();
  // Gives the tray icon's activations to TrayIconHandler as its mouse messages.
  void TranslateTrayActivation(QSystemTrayIcon::ActivationReason reason);
  void SendTrayMessage(qintptr mouseMessage);
  // What the window does with a system command that is not its own.
  void DefaultSysCommand(const TMessage& msg);
  void ShowOnPage(int page);
  // Shows the window anew when the window system refused to activate it:
  // it has not been active since ShowOnPage asked.
  void ShowAnewUnlessActivated();

  std::unique_ptr<Desktop> desktop_;
  // The Qt pop-ups of Menu and PopupMenu, kept from the first for the next clicks.
  TKeptQMenu launcherQMenu_{Menu.Items(), ImageList};
  TKeptQMenu serviceQMenu_{PopupMenu.Items(), ImageList};
  QSystemTrayIcon* trayIcon_ = nullptr;
  QPointer<QMenu> shownMenu_;            // the tray menu that is up, if any
  QPointer<QObject> rightReleaseWatch_;  // while the right button held on the icon is followed
  bool minimizingByDefault_ = false;     // the window minimises itself: not a request to translate
  bool waitingForTray_ = false;          // left on the screen at start for want of a tray
  bool activatedSinceShown_ = false;     // active since ShowOnPage asked the window system
  QString lastChosenFile_;               // what the browse dialog opens with
  // Whether a tray shows the icon, as asked while the window was built and
  // again whenever a host may have come before the timer's tick, which goes
  // by it: asking is a round trip to the panel, and a busy one at login
  // would hold the window on the screen and the program still until it
  // answers (25 s at most).
  bool trayAtStart_ = false;
  // The hiding at start, carried out once the window is mapped.
  MappedHide* startHide_ = new MappedHide(*this);
};

// The main window instance.
extern TMainForm* MainForm;
