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
#include "app/panelmenu.h"
#include "config/configpath.h"
#include "launcher/shellopen.h"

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

}  // namespace

QString Desktop::ConfigFilePath() { return ::ConfigFilePath(); }

void Desktop::Open(const QString& command) {
  // One for the program: a handler still running refers to it when it ends.
  static DesktopOpenPlatform platform;
  OpenCommand(command, platform);
}

QPoint Desktop::CursorPos() { return QCursor::pos(); }

QRect Desktop::AvailableArea(const QPoint& at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

Qt::MouseButtons Desktop::MouseButtons() { return QGuiApplication::mouseButtons(); }

void Desktop::Popup(QMenu& menu, const QPoint& topLeft) { menu.exec(topLeft); }

bool Desktop::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool Desktop::ActivationMayBeRefused() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

TrayMode Desktop::SessionTrayMode() {
  return ChooseTrayMode(ReadDesktopSignals(StatusNotifierHostServesTray()));
}

bool Desktop::ChooseFile(QWidget* parent, QString& fileName) {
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

void Desktop::StartExecutable(const QString& path) { QProcess::startDetached(path, {}); }
