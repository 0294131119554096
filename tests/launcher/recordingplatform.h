#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <set>

#include "launcher/shellopen.h"

// Records what opening asks of the system; the programs in refused do not
// start, and a .desktop file comes to entryStart.
class RecordingPlatform : public OpenPlatform {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(program);
    started.append(arguments);
    return refused.count(program) == 0;
  }
  EntryStart StartEntry(const QString& path) override {
    entries.append(path);
    const auto own = entryStarts.find(path);
    return own != entryStarts.end() ? own->second : entryStart;
  }
  void OpenWithHandler(const QUrl& url,
                       std::function<void(const HandlerOutcome&)> finished) override {
    handed.append(url.toString(QUrl::FullyEncoded));
    pending = std::move(finished);
  }
  void RaiseLater(const EOpenFailed& error) override { raised.append(error.Message()); }

  std::set<QString> refused;
  QStringList started;    // each program followed by its arguments
  QStringList entries;    // the .desktop files started
  EntryStart entryStart;  // what StartEntry returns for a path not in entryStarts
  std::map<QString, EntryStart> entryStarts;
  QStringList handed;
  std::function<void(const HandlerOutcome&)> pending;
  QStringList raised;
};
