#include "app/readablered.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr double kReadable = 4.5;

// x to the power 2.4 for x in (0, 1], as x^(1/5) to the 12th, the root by
// Newton's method from above, where each step falls until it cannot. Not
// std::pow: its code and tables lie in four 64 kB stretches of libm that
// nothing else at start reads, and the kernel maps each whole on its first
// touch: about 200 kB of resident memory for the colour of one notice.
double PowerTwoPointFour(double x) {
  double root = 1.0;
  for (int step = 0; step < 64; ++step) {
    const double square = root * root;
    const double next = (4.0 * root + x / (square * square)) / 5.0;
    if (next >= root) break;
    root = next;
  }
  const double fourth = (root * root) * (root * root);
  return fourth * fourth * fourth;
}

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : PowerTwoPointFour((channel + 0.055) / 1.055);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

QColor ReadableRed(std::initializer_list<QColor> backgrounds) {
  const auto reads = [&backgrounds](const QColor& red) {
    return std::all_of(backgrounds.begin(), backgrounds.end(), [&red](const QColor& background) {
      return ContrastRatio(red, background) >= kReadable;
    });
  };
  // From pure red (lightness one half) outwards, darker and lighter in turn;
  // black or white at the ends reads on any background that one of them does.
  constexpr int kSteps = 200;
  for (int step = 0; step <= kSteps; ++step) {
    for (const int sign : {-1, 1}) {
      const QColor red = QColor::fromHslF(0.0F, 1.0F, 0.5F + float(sign * step) / (2.0F * kSteps));
      if (reads(red)) return red.toRgb();
    }
  }
  return QColor(Qt::red);
}

namespace {

// What the style fills a page of tabs with: some (Fusion) draw the pane
// lighter than the window, far lighter in a dark palette. Drawn small, as the
// fill is one colour.
QColor PaneColour(const QTabWidget& tabs, const QPalette& palette) {
  QStyleOptionTabWidgetFrame option;
  option.initFrom(&tabs);
  option.palette = palette;
  option.rect = QRect(0, 0, 32, 32);
  QImage pane(option.rect.size(), QImage::Format_RGB32);
  pane.fill(palette.color(QPalette::Window));
  QPainter painter(&pane);
  tabs.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
  painter.end();
  return pane.pixelColor(option.rect.center());
}

QTabWidget* PagesAround(QWidget& widget) {
  for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs;
  }
  return nullptr;
}

class RedKeeper : public QObject {
 public:
  explicit RedKeeper(QLabel& label) : QObject(&label), label_(label) {
    label.installEventFilter(this);
    Apply();
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Setting the same colours again sends no further change.
    if (event->type() == QEvent::PaletteChange) Apply();
    return false;
  }

 private:
  void Apply() {
    QPalette palette = label_.palette();
    const QColor window = palette.color(QPalette::Window);
    const QTabWidget* tabs = PagesAround(label_);
    const QColor red = ReadableRed({window, tabs ? PaneColour(*tabs, palette) : window});
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::WindowText, red);
    }
    label_.setPalette(palette);
  }

  QLabel& label_;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void KeepTextRedAndReadable(QLabel& label) { new RedKeeper(label); }
