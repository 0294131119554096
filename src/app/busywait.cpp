#include "app/busywait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

CommitWait BusyWindowWait() {
  CommitWait wait;
  wait.began = [] { QGuiApplication::setOverrideCursor(Qt::WaitCursor); };
  wait.meanwhile = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  wait.ended = [] { QGuiApplication::restoreOverrideCursor(); };
  return wait;
}
