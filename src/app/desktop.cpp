#include "app/desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>

#include "app/application.h"
#include "app/errortext.h"
#include "app/nosettingsfile.h"
#include "app/panelmenu.h"
#include "config/configpath.h"
#include "launcher/newcopy.h"
#include "launcher/shellopen.h"
#include "platform/statusnotifier.h"
#include "platform/trayhostwatch.h"

namespace {

class DesktopOpenPlatform : public SystemOpenPlatform {
 public:
  // Shown from an event of its own, so that the error box comes after the
  // menu that chose the command has closed, and no code of the menu's or the
  // handler process's is cut short.
  void RaiseLater(const EOpenFailed& error) override {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [error] { ShowError(error); }, Qt::QueuedConnection);
  }
};

// Starts the new copy as every program is started, keeping its process id
// for the watch over its first second.
class NewCopyPlatform : public DesktopOpenPlatform {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments, QString(), &pid);
  }
  qint64 pid = 0;
};

// Qt's Wayland platforms ("wayland", "wayland-egl", ...).
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// One for the program: a handler still running refers to it when it ends.
DesktopOpenPlatform& OpenPlatformOfTheProgram() {
  static DesktopOpenPlatform platform;
  return platform;
}

DesktopSignals SessionDesktopSignals() {
  return ReadDesktopSignals(StatusNotifierHostServesTray(), StatusNotifierWatcherProgram());
}

}  // namespace

QString Desktop::ConfigFilePath() { return ::ConfigFilePath(); }

void Desktop::Open(const QString& command) { OpenCommand(command, OpenPlatformOfTheProgram()); }

QPoint Desktop::CursorPos() { return QCursor::pos(); }

QRect Desktop::AvailableArea(const QPoint& at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

Qt::MouseButtons Desktop::MouseButtons() { return QGuiApplication::mouseButtons(); }

void Desktop::Popup(QMenu& menu, const QPoint& topLeft) {
  // On Wayland a pop-up needs a window of the program's under the pointer;
  // without one Qt shows the menu as a window of its own, which the
  // compositor places. Its size is fixed so that a tiling compositor floats
  // it rather than stretching it over the screen.
  if (OnWayland()) menu.setFixedSize(menu.sizeHint());
  menu.exec(topLeft);
}

bool Desktop::TrayAvailable() {
  // Asking Qt makes it decide for good whether to serve icons over D-Bus.
  return !::TrayIconWaitsForHost() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool Desktop::TrayIconWaitsForHost() { return ::TrayIconWaitsForHost(); }

void Desktop::WatchTrayHost(QObject& owner, std::function<void()> changed) {
  new TrayHostWatch(owner, std::move(changed));
}

bool Desktop::ActivationMayBeRefused() { return OnWayland(); }

SessionTray Desktop::ReadSessionTray() {
  const DesktopSignals session = SessionDesktopSignals();
  return {ChooseTrayMode(session),
          StatusNotifierIconSizes(session, qRound(qApp->devicePixelRatio()))};
}

bool Desktop::ChooseFile(QWidget* parent, QString& fileName) {
  KeepQtSettingsOffDisk();
  QFileDialog dialog(parent);
  dialog.setNameFilter(QStringLiteral("Все файлы (*)"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = dialog.selectedFiles().constFirst();
  return true;
}

bool Desktop::Confirm(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  question, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void Desktop::StartExecutable(const QString& path, std::function<void()> running,
                              std::function<void(const ERestartFailed&)> failed) {
  NewCopyPlatform platform;
  StartAnew(path, platform);
  WatchNewCopy(path, platform.pid, kNewCopyTrial, *QCoreApplication::instance(), std::move(running),
               std::move(failed));
}
