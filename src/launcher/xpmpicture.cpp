#include "launcher/xpmpicture.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <vector>

// The widget library is static: without an explicit call the linker would drop
// the compiled-in resources from programs that link it.
static void RegisterPictureResources() { Q_INIT_RESOURCE(vikhrelist); }

void EnsurePictureResources() {
  static const bool registered = (RegisterPictureResources(), true);
  (void)registered;
}

namespace {

// The colour a colour line gives its key: the value after its "c", a colour
// name or #RRGGBB, or None for transparent. False when the line has none.
bool ColourOfLine(const QByteArray& line, int charsPerPixel, QRgb& colour) {
  const QList<QByteArray> words = line.mid(charsPerPixel).simplified().split(' ');
  for (qsizetype w = 0; w + 1 < words.size(); w += 2) {
    if (words.at(w) != "c") continue;
    const QByteArray value = words.mid(w + 1).join(' ');
    if (value.compare("None", Qt::CaseInsensitive) == 0) {
      colour = 0;
      return true;
    }
    const QColor named = QColor::fromString(QLatin1StringView(value));
    if (!named.isValid()) return false;
    colour = named.rgb();
    return true;
  }
  return false;
}

// The picture of lines, a header and then colours and rows, as an image of
// up to 256 colours. Not Qt's own reader of the format: it reads the header
// with sscanf, which lies in a stretch of libc that nothing else at start
// reads, mapped whole at its first touch.
QImage DecodeXpm(const std::vector<QByteArray>& lines) {
  const QList<QByteArray> header = lines.front().simplified().split(' ');
  if (header.size() < 4) return {};
  int numbers[4] = {};
  for (int n = 0; n < 4; ++n) {
    bool ok = false;
    numbers[n] = header.at(n).toInt(&ok);
    if (!ok || numbers[n] <= 0) return {};
  }
  const int width = numbers[0], height = numbers[1], colours = numbers[2];
  const int charsPerPixel = numbers[3];
  if (colours > 256 || lines.size() - 1 < size_t(colours) + size_t(height)) return {};
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return {};
  image.setColorCount(colours);
  QHash<QByteArray, uchar> keys;
  for (int c = 0; c < colours; ++c) {
    const QByteArray& line = lines[size_t(1 + c)];
    QRgb colour = 0;
    if (line.size() < charsPerPixel || !ColourOfLine(line, charsPerPixel, colour)) return {};
    image.setColor(c, colour);
    keys.insert(line.left(charsPerPixel), uchar(c));
  }
  for (int y = 0; y < height; ++y) {
    const QByteArray& row = lines[size_t(1 + colours + y)];
    if (row.size() < qsizetype(width) * charsPerPixel) return {};
    uchar* pixels = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Looked up in place: a copy of each pixel's key would cost an allocation a pixel.
      const auto found = keys.constFind(
          QByteArray::fromRawData(row.constData() + qsizetype(x) * charsPerPixel, charsPerPixel));
      if (found == keys.constEnd()) return {};
      pixels[x] = *found;
    }
  }
  return image;
}

}  // namespace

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
  if (lines.empty()) return {};
  return DecodeXpm(lines);
}

QString SizedPath(const QString& stem, int size, int plainSize) {
  return size == plainSize ? stem + QStringLiteral(".xpm")
                           : QStringLiteral("%1-%2.xpm").arg(stem).arg(size);
}
