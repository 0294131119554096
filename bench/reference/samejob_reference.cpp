// The yardstick for start-up that does the same job: a Qt Widgets window with
// the controls of the program's form (a two-page tab widget, the same kinds
// and numbers of controls at the same places, Tahoma 8 pt with the same
// stand-ins), a tray icon and a 40-entry menu with pictures made beforehand
// that pops up on a left click; the window hides after 100 ms. With
// --maximum-size-pop-up, the menu holds as many entries as the launcher's
// pop-up with the maximum-size file, 20 submenus of 40 entries and then 76
// entries, to tell what Qt's drawing of that many entries costs.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

namespace {

template <class Control>
Control* Place(QWidget* parent, int x, int y, int width, int height, const QString& text = {}) {
  auto* control = new Control(parent);
  control->setGeometry(x, y, width, height);
  if constexpr (std::is_same_v<Control, QLabel> || std::is_same_v<Control, QPushButton> ||
                std::is_same_v<Control, QLineEdit>) {
    if (!text.isEmpty()) control->setText(text);
  }
  return control;
}

QPixmap Picture(int number) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setBrush(QColor::fromHsv(number * 9 % 360, 200, 220));
  painter.drawEllipse(1, 1, 13, 13);
  return picture;
}

void BuildMenuPage(QWidget* page) {
  Place<QLabel>(page, 8, 0, 72, 13, QStringLiteral("Главное меню"));
  auto* mainMenus = Place<QListWidget>(page, 8, 15, 105, 210);
  mainMenus->addItems(
      {QStringLiteral("Интернет"), QStringLiteral("Система"), QStringLiteral("Стандартные")});
  Place<QLabel>(page, 120, 0, 99, 13, QStringLiteral("Вложенные пункты"));
  Place<QListWidget>(page, 120, 15, 105, 210);
  auto* mainBox = Place<QGroupBox>(page, 232, 0, 161, 65);
  mainBox->setTitle(QStringLiteral("Свойства главного меню"));
  Place<QLabel>(mainBox, 8, 16, 43, 13, QStringLiteral("Надпись"));
  Place<QLineEdit>(mainBox, 8, 32, 145, 21);
  auto* itemBox = Place<QGroupBox>(page, 232, 64, 161, 161);
  itemBox->setTitle(QStringLiteral("Свойство пункта"));
  Place<QLabel>(itemBox, 8, 16, 37, 13, QStringLiteral("Надись"));
  Place<QLineEdit>(itemBox, 8, 32, 145, 21);
  Place<QLabel>(itemBox, 8, 56, 38, 13, QStringLiteral("Комада"));
  Place<QLineEdit>(itemBox, 8, 72, 97, 21);
  Place<QPushButton>(itemBox, 112, 72, 35, 21, QStringLiteral("..."));
  Place<QLabel>(itemBox, 8, 100, 37, 13, QStringLiteral("Иконка"));
  Place<QComboBox>(itemBox, 8, 115, 145, 22);
  Place<QPushButton>(page, 232, 231, 161, 25, QStringLiteral("Сохранить"));
  for (int x : {8, 64, 120, 176}) Place<QPushButton>(page, x, 232, 49, 25);
  Place<QPushButton>(page, 368, 260, 27, 25);
  Place<QLabel>(page, 8, 272, 353, 13,
                QStringLiteral("Все изменения вступят в силу только после перезагрузки программы"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans Condensed")});
  QWidget window;
  window.setFixedSize(407, 316);
  window.setFont(QFont(QStringLiteral("Tahoma"), 8));
  window.setWindowTitle(QStringLiteral("Reference"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* pages = new QTabWidget(&window);
  layout->addWidget(pages);
  auto* menuPage = new QWidget;
  BuildMenuPage(menuPage);
  pages->addTab(menuPage, QStringLiteral("Настройка меню"));
  auto* aboutPage = new QWidget;
  auto* aboutLayout = new QVBoxLayout(aboutPage);
  auto* about = new QPlainTextEdit(aboutPage);
  about->setReadOnly(true);
  about->setPlainText(QStringLiteral("Программа для запуска программ из области уведомлений."));
  aboutLayout->addWidget(about);
  pages->addTab(aboutPage, QStringLiteral("О программе"));
  window.move(0, 0);
  window.show();

  QMenu menu;
  const bool maximumSize =
      application.arguments().contains(QStringLiteral("--maximum-size-pop-up"));
  for (int k = 0; maximumSize && k < 20; ++k) {
    QMenu* submenu = menu.addMenu(QIcon(Picture(k)), QStringLiteral("Меню %1").arg(k));
    for (int i = 1; i <= 40; ++i) submenu->addAction(QStringLiteral("Пункт %1").arg(i));
  }
  for (int i = 1; i <= (maximumSize ? 76 : 40); ++i) {
    menu.addAction(QIcon(Picture(i)), QStringLiteral("Пункт %1").arg(i))
        ->setIconVisibleInMenu(true);
  }
  QSystemTrayIcon icon{QIcon(Picture(0))};
  QObject::connect(&icon, &QSystemTrayIcon::activated, &menu,
                   [&menu](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu.popup(QCursor::pos());
                   });
  icon.show();
  QTimer::singleShot(100, &window, &QWidget::hide);
  return application.exec();
}
