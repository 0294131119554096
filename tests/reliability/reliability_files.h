#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

#include "config/exception.h"
#include "inifolder.h"
#include "launcher/menuitem.h"
#include "printers.h"

// Names in the folder other than the given ones: what a commit left behind.
QStringList OtherEntries(const QString& folder, const QStringList& expected);

// What the launcher build made of a file.
struct BuiltMenu {
  int mainMenus = 0;
  int topLevel = 0;
  int children = 0;
  bool deeperThanTwoLevels = false;
  QStringList topCaptions;
};
BuiltMenu BuildFrom(const QString& path);

// A small menu of the kind users keep.
extern const QByteArray kMenuFile;

// One editor command: the file is written by the commit or not at all.
void SaveItem(const QString& path, const QString& section, const QString& command);

// The store's error from a command; both empty when the command worked.
struct StoreError {
  QString message;
  QString reason;
  bool operator==(const StoreError& other) const {
    return message == other.message && reason == other.reason;
  }
};
inline void PrintTo(const StoreError& error, std::ostream* out) {
  *out << '"' << error.message.toStdString() << "\" / \"" << error.reason.toStdString() << '"';
}

template <class Command>
StoreError ErrorFrom(Command command) {
  try {
    command();
  } catch (const EIniFileException& error) {
    return {error.Message(), error.Reason()};
  }
  return {};
}

// The file as a copy committing numbered versions leaves it: the number, and
// padding of paddingBytes and up so that no single write covers it.
QByteArray NumberedVersion(int number, int paddingBytes);

// Forks a copy that commits NumberedVersion(from), from + 1, ... to path until
// it is killed; returns once its first commit is done, however slow its start.
pid_t StartCommittingVersions(const QString& path, int from, int paddingBytes);

// "Unable to write to" and the path, as the first line of a write error.
QString WriteFailure(const QString& path);

// Runs body in a child process and gives its exit status; a fault set up
// there (a file size limit, a mount, another user) cannot leak into the other
// tests. A failed expectation in the child is printed there; body reports it
// through its result.
template <class Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
