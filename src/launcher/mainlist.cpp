#include "launcher/mainlist.h"

#include <QStringView>
#include <vector>

#include "config/inifile.h"
#include "config/menunames.h"

QStringList ReadMainMenuCaptions(TIniFile& ini) {
  QStringList lines;
  ini.ReadSectionValues(MainListSection(), lines);
  // One pass, so that a long main list costs no more than reading it.
  const qsizetype count = lines.size();
  QStringList captions(count);
  std::vector<bool> found(static_cast<size_t>(count), false);
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QStringView key = QStringView(line).left(equals < 0 ? line.size() : equals);
    if (key.size() < 2 || key.at(0).toLower() != QLatin1Char('p')) continue;
    bool isNumber = false;
    const int k = key.mid(1).toInt(&isNumber);
    // Only the plain decimal form names a menu: "p07" and "p+7" do not.
    if (!isNumber || k < 0 || k >= count || found[static_cast<size_t>(k)]) continue;
    if (key.compare(MainListKey(k), Qt::CaseInsensitive) != 0) continue;
    found[static_cast<size_t>(k)] = true;
    captions[k] = equals < 0 ? QString() : line.mid(equals + 1);
  }
  return captions;
}
