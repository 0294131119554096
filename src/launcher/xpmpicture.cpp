#include "launcher/xpmpicture.h"

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <vector>

// The widget library is static: without an explicit call the linker would drop
// the compiled-in resources from programs that link it.
static void RegisterPictureResources() { Q_INIT_RESOURCE(vikhrelist); }

void EnsurePictureResources() {
  static const bool registered = (RegisterPictureResources(), true);
  (void)registered;
}

// QImage parses XPM itself from its lines. Going through QImageReader instead
// would first load every image format plugin installed, to ask each whether it
// reads XPM: a few milliseconds and a few hundred kilobytes at start-up for nothing.
QImage ReadXpm(const QString& path) {
  EnsurePictureResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  std::vector<QByteArray> lines;
  for (qsizetype open = text.indexOf('"'); open >= 0;) {
    const qsizetype close = text.indexOf('"', open + 1);
    if (close < 0) break;
    lines.push_back(text.mid(open + 1, close - open - 1));
    open = text.indexOf('"', close + 1);
  }
  // QImage indexes the lines by what the header declares: make sure they are there.
  int width = 0, height = 0, colours = 0, charsPerPixel = 0;
  if (lines.empty() ||
      std::sscanf(lines.front().constData(), "%d %d %d %d", &width, &height, &colours,
                  &charsPerPixel) != 4 ||
      width <= 0 || height <= 0 || colours <= 0 ||
      lines.size() - 1 < size_t(colours) + size_t(height)) {
    return {};
  }
  std::vector<const char*> rows;
  rows.reserve(lines.size());
  for (const QByteArray& line : lines) rows.push_back(line.constData());
  return QImage(rows.data());
}

QString SizedPath(const QString& stem, int size, int plainSize) {
  return size == plainSize ? stem + QStringLiteral(".xpm")
                           : QStringLiteral("%1-%2.xpm").arg(stem).arg(size);
}
