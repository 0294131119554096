// The yardstick for the launcher's pop-up: a plain Qt program with a tray icon
// and one menu holding what the launcher's holds with the maximum-size file
// (the 20 main menus' submenus of 75 to 76 entries, then 76 entries, the
// catalog's pictures), popped up on a left click; no window. What Qt does
// unaided with the same entries.
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <vector>

#include "maxfile.h"

namespace {

QIcon CatalogIcon(int number) {
  return QIcon(QStringLiteral(":/catalog/%1.xpm").arg(number, 2, 10, QLatin1Char('0')));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMenu menu;
  std::vector<QMenu*> mainMenus;
  for (int k = 0; k < kMaximumSizeMainMenus; ++k) {
    mainMenus.push_back(menu.addMenu(MaximumSizeMainMenuCaption(k)));
  }
  for (const MaximumSizeItem& item : MaximumSizeItems()) {
    QMenu* under =
        item.item >= 0 && item.item < kMaximumSizeMainMenus ? mainMenus[size_t(item.item)] : &menu;
    under->addAction(CatalogIcon(item.icon), item.name)->setIconVisibleInMenu(true);
  }
  QSystemTrayIcon icon{QIcon(QStringLiteral(":/tray.xpm"))};
  QObject::connect(&icon, &QSystemTrayIcon::activated, &menu,
                   [&menu](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu.popup(QCursor::pos());
                   });
  icon.show();
  return application.exec();
}
