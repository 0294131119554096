#include "app/desktop.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>

#include "app/panelmenu.h"
#include "config/configpath.h"
#include "launcher/shellopen.h"

QString Desktop::ConfigFilePath() { return ::ConfigFilePath(); }

void Desktop::Open(const QString& command) { OpenCommand(command, SystemOpenPlatform()); }

QPoint Desktop::CursorPos() { return QCursor::pos(); }

void Desktop::Popup(QMenu& menu, const QPoint& at) { menu.exec(at); }

bool Desktop::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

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

void Desktop::StartExecutable(const QString& path) { QProcess::startDetached(path, {}); }
