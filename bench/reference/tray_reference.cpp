// The yardstick for start-up: a Qt program that does nothing but show a tray
// icon with a menu of 50 entries.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMenu menu;
  for (int i = 1; i <= 50; ++i) menu.addAction(QStringLiteral("Entry %1").arg(i));
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  QSystemTrayIcon icon{QIcon(picture)};
  icon.setContextMenu(&menu);
  icon.show();
  return application.exec();
}
