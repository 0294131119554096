#include "app/panellabel.h"

QString TextForPanelExport(const QString& menuText) {
  const QChar amp = QLatin1Char('&');
  const QChar underscore = QLatin1Char('_');
  QString exported;
  bool marked = false;  // Qt turns the first "&" only
  for (int i = 0; i < menuText.size(); ++i) {
    QChar shown = menuText.at(i);
    bool mnemonic = false;
    if (shown == amp) {
      if (i + 1 == menuText.size()) break;  // a lone "&" at the end shows nothing
      shown = menuText.at(++i);
      mnemonic = shown != amp;
    }
    if (shown == amp) {
      // Qt's first "&" becomes "_", so "&&" reaches the panel as "_&": a shown "&".
      exported += marked ? QStringLiteral("&") : QStringLiteral("&&");
      marked = true;
    } else if (shown == underscore) {
      exported += QStringLiteral("__");
    } else {
      if (mnemonic && !marked) {
        exported += amp;
        marked = true;
      }
      exported += shown;
    }
  }
  return exported;
}
