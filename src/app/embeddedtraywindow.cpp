#include "app/embeddedtraywindow.h"

#include <QApplication>
#include <QWidget>
#include <QtMath>

void FitEmbeddedTrayWindow() {
  constexpr int kSlotPixels = 22;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The name Qt gives the window it embeds.
    if (window->objectName() != QLatin1String("QSystemTrayIconSys")) continue;
    const qreal scale = window->devicePixelRatioF();
    if (scale <= 1) continue;
    const int side = qCeil(kSlotPixels / scale);
    // The area reads the size it gives the slot from the window's least size.
    window->setMinimumSize(side, side);
    window->resize(side, side);
  }
}
