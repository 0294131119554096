#include "app/windowfont.h"

#include <QFont>
#include <QLabel>
#include <QStringList>

void SubstituteMissingTahoma() {
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans Condensed")});
}

void FitLabelsToText(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    const int needed = label->sizeHint().width();
    // Only ever widens: a label of 80 pixels needing 95 becomes 95, one of 120 stays 120.
    if (needed > label->width()) label->resize(needed, label->height());
  }
}
