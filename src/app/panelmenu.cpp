#include "app/panelmenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtMath>
#include <memory>

#include "app/panellabel.h"
#include "app/scaledpicture.h"
#include "launcher/qtmenu.h"
#include "platform/shellscale.h"
#include "platform/statusnotifier.h"

namespace {

// A panel that draws the menu reads each entry's text by its own mnemonic rule.
void ExportTexts(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    action->setText(TextForPanelExport(action->text()));
    if (action->menu()) ExportTexts(*action->menu());
  }
}

// A panel that draws the menu at a larger scale than the program's own is
// sent its pictures at that scale.
void ExportPicturesAtScale(QMenu& menu, int factor) {
  for (QAction* action : menu.actions()) {
    action->setIcon(PictureAtScale(action->icon(), factor));
    if (action->menu()) ExportPicturesAtScale(*action->menu(), factor);
  }
}

// Owns the exported menu and the entries that group the others; a child of
// the tray icon, so it goes when the icon goes.
class PanelMenu : public QObject {
 public:
  PanelMenu(TrayMode mode, QSystemTrayIcon& tray, TPopupMenu& launcher, TPopupMenu& service,
            const TImageList& images)
      : QObject(&tray), menu_(std::make_unique<QMenu>()) {
    if (mode == TrayMode::ServiceMenuExported) {
      for (int i = 0; i < service.Items().Count(); ++i) root_.Add(service.Items().Items(i));
    } else {
      for (int i = 0; i < launcher.Items().Count(); ++i) root_.Add(launcher.Items().Items(i));
      separator_.Caption = QStringLiteral("-");
      root_.Add(&separator_);
      serviceGroup_.Caption = QStringLiteral("Сервис");
      for (int i = 0; i < service.Items().Count(); ++i) serviceGroup_.Add(service.Items().Items(i));
      root_.Add(&serviceGroup_);
    }
    // The entries never change while the program runs, so one fill serves every opening.
    FillQMenu(*menu_, root_, images);
    // The modes of a panel that draws the menu were chosen for a host the
    // session's bus has just named; only on Wayland may the menu be Qt's own.
    if (mode != TrayMode::OneMenuExported || StatusNotifierHostServesTray()) ExportTexts(*menu_);
    // Only the panel draws the menu in this mode: GNOME's shell, which runs
    // at a scale of its own.
    if (mode == TrayMode::PanelMenu) {
      const int factor = qCeil(ShellMonitorScale() / qApp->devicePixelRatio());
      if (factor > 1) ExportPicturesAtScale(*menu_, factor);
    }
    tray.setContextMenu(menu_.get());
  }

 private:
  TMenuItem root_;
  TMenuItem separator_;
  TMenuItem serviceGroup_;
  std::unique_ptr<QMenu> menu_;
};

}  // namespace

void ApplyTrayMode(TrayMode mode, QSystemTrayIcon& tray, TPopupMenu& launcher, TPopupMenu& service,
                   const TImageList& images) {
  if (mode == TrayMode::Clicks) return;
  new PanelMenu(mode, tray, launcher, service, images);
  if (mode == TrayMode::PanelMenu) {
    QObject::disconnect(&tray, &QSystemTrayIcon::activated, nullptr, nullptr);
  }
  // A status-notifier host learns whether an icon has a menu when the icon
  // registers, so an icon already shown registers again.
  if (tray.isVisible()) {
    tray.hide();
    tray.show();
  }
}
