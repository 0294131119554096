/*
 * Wraps an icon so that a pixmap asked for at one size comes back factor times larger in pixels.
 * Painting and the list of available sizes pass through to the wrapped icon unchanged.
 */
#include "app/scaledpicture.h"

#include <QIconEngine>
#include <QPainter>
#include <utility>

namespace {

class ScaledPictureEngine final : public QIconEngine {
 public:
  ScaledPictureEngine(QIcon icon, int factor) : icon_(std::move(icon)), factor_(factor) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon_.paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // With factor 2, a request for 16x16 fetches 32x32 pixels; the ratio of 1.0 keeps the screen's
    // density from enlarging it again.
    return icon_.pixmap(size * factor_, 1.0, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon_.availableSizes(mode, state);
  }

  bool isNull() override { return icon_.isNull(); }
  QString key() const override { return QStringLiteral("ScaledPictureEngine"); }
  QIconEngine* clone() const override { return new ScaledPictureEngine(*this); }

 private:
  QIcon icon_;
  int factor_;
};

}  // namespace

QIcon PictureAtScale(const QIcon& icon, int factor) {
  if (icon.isNull() || factor <= 1) return icon;
  // The QIcon takes ownership of the engine.
  return QIcon(new ScaledPictureEngine(icon, factor));
}
