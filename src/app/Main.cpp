#include "app/Main.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

#include "app/embeddedtraywindow.h"
#include "app/guarded.h"
#include "app/idlethreads.h"
#include "app/panelmenu.h"
#include "app/programpictures.h"
#include "app/qtownnames.h"
#include "app/qttranslation.h"
#include "app/readablered.h"
#include "app/windowfont.h"
#include "launcher/menubuild.h"
#include "platform/freedmemory.h"

TMainForm* MainForm = nullptr;

namespace {
// How long a compositor has to activate the window before it is shown anew:
// an activation takes a few round trips to it.
constexpr int kActivationWait = 400;
}  // namespace

TMainForm::TMainForm(std::unique_ptr<Desktop> desktop, QWidget* parent)
    : QWidget(parent), desktop_(std::move(desktop)) {
  // The one global, naming the window from the start of its building; the
  // window's own handlers reach it through this, not through the global.
  MainForm = this;
  desktop_->WatchTrayHost(*this, Guarded([this] { TrayHostChanged(); }));
  const bool iconAtStart = !desktop_->TrayIconWaitsForHost();
  const SessionTray tray = iconAtStart ? desktop_->ReadSessionTray() : SessionTray{};
  // On an X tray the icon comes first: the tray host embeds it while the form
  // is built, and it is drawn before the form. A panel drawing the menus
  // itself is handed them with the icon, which then waits for the build.
  if (iconAtStart && tray.mode == TrayMode::Clicks) CreateTrayIcon(tray);
  SubstituteMissingTahoma();
  setupUi(this);
  KeepQtOwnNamesTranslated(*this);
  FitLabelsToText(*this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(ApplicationIcon());
  move(0, 0);

  QPalette memoPalette = Memo1->palette();
  memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Window));
  Memo1->setPalette(memoPalette);
  KeepTextRedAndReadable(*Label7);

  // Counts from before the launcher is built, so a slow build never delays
  // the hiding beyond the first pass of the event loop.
  Timer = new QTimer(this);
  Timer->setInterval(100);
  connect(Timer, &QTimer::timeout, this, Guarded([this] { TimerTimer(Timer); }));
  Timer->start();

  BuildServiceMenu();
  ConnectEditorPage();
  FormCreate(this);
  if (iconAtStart && !trayIcon_) CreateTrayIcon(tray);
  // A window that hides after its interval takes no focus as it shows: a
  // window manager that maps it late (a busy one, at login) would move the
  // keyboard to it from a menu or box the user opened meanwhile, and give it
  // to no one as the window hides, so that Qt closes the menu and the box
  // misses the user's key.
  trayAtStart_ = desktop_->TrayAvailable();
  setAttribute(Qt::WA_ShowWithoutActivating, trayAtStart_);
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BuildServiceMenu() {
  auto entry = [this](const QString& caption, int imageIndex,
                      void (TMainForm::*handler)(TMenuItem*)) {
    TMenuItem* item = PopupMenu.Own(std::make_unique<TMenuItem>());
    item->Caption = caption;
    item->ImageIndex = imageIndex;
    item->OnClick = Guarded([this, handler](TMenuItem* sender) { (this->*handler)(sender); });
    PopupMenu.Items().Add(item);
    return item;
  };
  N1 = entry(QStringLiteral("О программе"), -1, &TMainForm::N1Click);
  N3 = entry(QStringLiteral("Настройка"), -1, &TMainForm::N3Click);
  N2 = entry(QStringLiteral("Выход"), 0, &TMainForm::N2Click);
}

void TMainForm::FormCreate(QObject* /*sender*/) {
  QStringList mainmenuRows;
  BuildLauncherMenu(desktop_->ConfigFilePath(), Menu, *desktop_, mainmenuRows);
  mainmenu->addItems(mainmenuRows);
}

void TMainForm::CreateTrayIcon(const SessionTray& tray) {
  const TrayMode mode = tray.mode;
  trayIcon_ = new QSystemTrayIcon(
      mode == TrayMode::Clicks ? TrayIcon() : StatusNotifierTrayIcon(tray.iconSizes), this);
  // Queued: the menus run their own loop, which must not start inside the
  // tray icon's mouse press, whose handling Qt has not finished by then.
  connect(trayIcon_, &QSystemTrayIcon::activated, this,
          Guarded([this](QSystemTrayIcon::ActivationReason reason) {
            TranslateTrayActivation(reason);
          }),
          Qt::QueuedConnection);
  ApplyTrayMode(mode, *trayIcon_, Menu, PopupMenu, ImageList);
  trayIcon_->show();
  if (mode == TrayMode::Clicks) FitEmbeddedTrayWindow();
}

void TMainForm::TrayHostChanged() {
  // A notification area that came (or came back) embeds a window Qt makes
  // anew; CreateTrayIcon has fitted it already in the mode it embeds one.
  bool fitted = false;
  if (!trayIcon_ && !desktop_->TrayIconWaitsForHost()) {
    const SessionTray tray = desktop_->ReadSessionTray();
    CreateTrayIcon(tray);
    fitted = tray.mode == TrayMode::Clicks;
  }
  if (!fitted) FitEmbeddedTrayWindow();
  if (Timer->isActive()) trayAtStart_ = desktop_->TrayAvailable();
  if (waitingForTray_ && desktop_->TrayAvailable()) {
    waitingForTray_ = false;
    startHide_->Request();
  }
}

void TMainForm::FormClose(QObject* /*sender*/) {
  if (trayIcon_) trayIcon_->hide();
}

void TMainForm::TimerTimer(QObject* /*sender*/) {
  // Without a notification area a hidden window could never be reached again.
  if (trayAtStart_) {
    startHide_->Request();
  } else {
    waitingForTray_ = true;
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    UseQtRussian();  // left on the screen: its controls' own menus can show from now on
  }
  Timer->stop();
  // The start-up is over: the pop-ups are made now rather than at the first click.
  launcherQMenu_.Prepared();
  serviceQMenu_.Prepared();
  EndIdlePooledThreads();
  ReturnFreedMemory();
}

void TMainForm::N1Click(TMenuItem* /*sender*/) { ShowOnPage(1); }

void TMainForm::N3Click(TMenuItem* /*sender*/) { ShowOnPage(0); }

void TMainForm::N2Click(TMenuItem* /*sender*/) { close(); }

void TMainForm::ShowOnPage(int page) {
  UseQtRussian();
  PageControl->setCurrentIndex(page);
  startHide_->Cancel();
  const bool wasHidden = isHidden();
  // A window shown again keeps the place it had when it was hidden, and
  // comes back as a normal window when it was hidden by minimising.
  if (wasHidden) setWindowState(windowState() & ~Qt::WindowMinimized);
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  show();
  activateWindow();
  // A Wayland compositor minimises a window without telling the program, so
  // the window still counts as shown, and it may refuse to activate it
  // without a token from the panel (KWin does): it then stays minimised. A
  // window shown anew is a new one to the compositor, which maps it. One that
  // was hidden is new already; showing it anew would only bring back a window
  // the user minimised in the meantime; so would showing anew one that was
  // active since, and is not: the user minimised it as soon as it came, or
  // while the program was busy.
  if (!wasHidden && desktop_->ActivationMayBeRefused()) {
    activatedSinceShown_ = isActiveWindow();
    QTimer::singleShot(kActivationWait, this, Guarded([this] { ShowAnewUnlessActivated(); }));
  }
}

void TMainForm::ShowAnewUnlessActivated() {
  if (!isVisible() || activatedSinceShown_ || isActiveWindow()) return;
  hide();
  show();
  activateWindow();
}

void TMainForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden window is never drawn, so its picture of the controls (half a
  // megabyte) is given back; Qt draws it again whole when the window shows.
  if (!event->spontaneous() && backingStore()) backingStore()->resize(QSize(1, 1));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  FormClose(this);
  event->accept();
  QCoreApplication::quit();
}
