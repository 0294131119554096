#include "launcher/qtmenu.h"

#include <QAction>
#include <QPixmap>
#include <vector>

#include "launcher/accelerators.h"
#include "launcher/iconcatalog.h"
#include "launcher/separators.h"

namespace {

constexpr int kPictureSize = 16;

bool IsSeparator(const TMenuItem& entry) { return entry.Caption == QLatin1String("-"); }

// Entries without a picture carry a transparent one, so that every caption of
// a menu starts after the same picture column.
QIcon BlankPicture() {
  QPixmap blank(kPictureSize, kPictureSize);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

void Fill(QMenu& target, const TMenuItem& root, const TImageList& images, const QIcon& blank) {
  std::vector<bool> isSeparator;
  QStringList captions;
  for (int i = 0; i < root.Count(); ++i) {
    const TMenuItem& entry = *root.Items(i);
    isSeparator.push_back(IsSeparator(entry));
    if (!isSeparator.back()) captions.append(entry.Caption);
  }
  const std::vector<bool> shown = ShownEntries(isSeparator);
  const QStringList texts = WithAutomaticAccelerators(captions);

  int text = 0;
  for (int i = 0; i < root.Count(); ++i) {
    TMenuItem* entry = root.Items(i);
    if (isSeparator[static_cast<size_t>(i)]) {
      target.addSeparator()->setVisible(shown[static_cast<size_t>(i)]);
      continue;
    }
    const QIcon picture =
        IsCatalogPicture(entry->ImageIndex) ? images.Icon(entry->ImageIndex) : blank;
    QAction* action = nullptr;
    if (entry->Count() > 0) {
      // Opening the submenu runs nothing: hovering must not start programs.
      auto* submenu = new QMenu(texts.at(text), &target);
      submenu->setIcon(picture);
      Fill(*submenu, *entry, images, blank);
      action = target.addMenu(submenu);
    } else {
      action = target.addAction(picture, texts.at(text));
      QObject::connect(action, &QAction::triggered, action, [entry] { entry->Click(); });
    }
    action->setIconVisibleInMenu(true);
    ++text;
  }
}

}  // namespace

void FillQMenu(QMenu& target, const TMenuItem& root, const TImageList& images) {
  target.clear();
  // Submenus of an earlier fill are children of the menu, not its actions.
  for (QMenu* old : target.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
  Fill(target, root, images, BlankPicture());
}
