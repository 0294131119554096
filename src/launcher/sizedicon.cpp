/*
 * Builds an icon whose pictures are made on demand by a callback. Each request, whether to paint
 * or for a pixmap, goes through BestSize to choose one of the offered sizes, then through Decoded,
 * which calls the callback once per size and keeps the result. The picture is then shrunk if it
 * exceeds the request, and the style derives the modes other than normal from it.
 */
#include "launcher/sizedicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <utility>

namespace {

class SizedIconEngine final : public QIconEngine {
 public:
  SizedIconEngine(std::vector<int> sizes, std::function<QPixmap(int)> picture)
      : sizes_(std::move(sizes)), picture_(std::move(picture)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The request is made in device pixels: a 16x16 rect at ratio 2 asks for 32x32.
    const qreal ratio = painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual(BestSize(size), BestSize(size));
    // Pictures are shrunk but never enlarged. With sizes 16 and 32, a 24x24 request takes 32 and
    // gives 24x24, while a 48x48 request stays at 32x32.
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap picture = Decoded(BestSize(size));
    const QSize actual = actualSize(size, mode, state);
    if (picture.isNull() || actual.isEmpty()) return {};
    if (picture.size() != actual)
      picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Styles belong to QApplication, so under a plain QGuiApplication every mode gets the normal
    // picture.
    if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance()))
      return picture;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    return generated.isNull() ? picture : generated;
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return pixmap(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const int size : sizes_) sizes.append(QSize(size, size));
    return sizes;
  }

  bool isNull() override { return sizes_.empty(); }
  QString key() const override { return QStringLiteral("SizedIconEngine"); }
  QIconEngine* clone() const override { return new SizedIconEngine(*this); }

 private:
  // The smallest size whose area covers the request's, else the largest.
  int BestSize(const QSize& request) const {
    // Multiplied as long long, so that a large request cannot overflow int.
    const long long wanted = static_cast<long long>(request.width()) * request.height();
    int best = 0;
    for (const int size : sizes_) {
      const long long area = static_cast<long long>(size) * size;
      const long long bestArea = static_cast<long long>(best) * best;
      // The order of sizes_ does not matter. For 20x20 (area 400) among 16, 32 and 48: 16 is taken
      // first, 32 replaces it because 256 does not cover 400, and 48 loses because 1024 already
      // covers it with less.
      if (best == 0 || (area >= wanted && (bestArea < wanted || area < bestArea)) ||
          (area < wanted && bestArea < wanted && area > bestArea))
        best = size;
    }
    return best;
  }

  QPixmap Decoded(int size) {
    auto found = decoded_.find(size);
    // A null picture is kept as well, so a size that failed is not asked for again.
    if (found == decoded_.end()) found = decoded_.emplace(size, picture_(size)).first;
    return found->second;
  }

  std::vector<int> sizes_;
  std::function<QPixmap(int)> picture_;
  std::map<int, QPixmap> decoded_;
};

}  // namespace

QIcon SizedIcon(std::vector<int> sizes, std::function<QPixmap(int)> picture) {
  // QIcon takes ownership of the engine.
  return QIcon(new SizedIconEngine(std::move(sizes), std::move(picture)));
}
