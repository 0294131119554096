#include "launcher/qtmenu.h"

#include <QAction>
#include <QBackingStore>
#include <QChildEvent>
#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <memory>
#include <vector>

#include "launcher/accelerators.h"
#include "launcher/iconcatalog.h"
#include "launcher/imagelist.h"
#include "launcher/menutypeahead.h"
#include "launcher/separatorclicks.h"
#include "launcher/separators.h"
#include "platform/serverpicture.h"
#include "platform/sharedpixels.h"

namespace {

bool IsSeparator(const TMenuItem& entry) { return entry.Caption == QLatin1String("-"); }

// Entries without a picture carry a transparent one, so that every caption of
// a menu starts after the same picture column; at every size of the
// catalog's, so that the exported menu's pictures are all of one size.
QIcon BlankPicture() {
  QIcon blank;
  for (const int size : kPictureSizes) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    blank.addPixmap(picture);
  }
  return blank;
}

// Gives target's actions, one per entry of root, the texts with automatic
// accelerators and the separators' visibility.
void WorkOutOpening(QMenu& target, const TMenuItem& root) {
  std::vector<bool> isSeparator;
  QStringList captions;
  for (int i = 0; i < root.Count(); ++i) {
    const TMenuItem& entry = *root.Items(i);
    isSeparator.push_back(IsSeparator(entry));
    if (!isSeparator.back()) captions.append(entry.Caption);
  }
  const std::vector<bool> shown = ShownEntries(isSeparator);
  const QStringList texts = WithAutomaticAccelerators(captions);
  const QList<QAction*> actions = target.actions();
  int text = 0;
  for (int i = 0; i < root.Count() && i < actions.size(); ++i) {
    // Both setters return at once when nothing changes, so the menu keeps its layout.
    if (isSeparator[size_t(i)]) {
      actions[i]->setVisible(shown[size_t(i)]);
      continue;
    }
    if (QMenu* submenu = actions[i]->menu()) {
      submenu->setTitle(texts.at(text));
    } else {
      actions[i]->setText(texts.at(text));
    }
    ++text;
  }
}

// How a submenu gets its entries: all at once with its owner, or at its first opening.
enum class SubmenuFill { WithOwner, AtFirstOpening };

void Fill(QMenu& target, const TMenuItem& root, const TImageList& images, const QIcon& blank,
          SubmenuFill submenus) {
  InstallTypeAhead(target);
  KeepOpenOnSeparators(target);
  for (int i = 0; i < root.Count(); ++i) {
    TMenuItem* entry = root.Items(i);
    if (IsSeparator(*entry)) {
      target.addSeparator();
      continue;
    }
    const QIcon picture =
        IsCatalogPicture(entry->ImageIndex) ? images.Icon(entry->ImageIndex) : blank;
    QAction* action = nullptr;
    if (entry->Count() > 0) {
      // Opening the submenu runs nothing: hovering must not start programs.
      auto* submenu = new QMenu(entry->Caption, &target);
      submenu->setIcon(picture);
      if (submenus == SubmenuFill::WithOwner) Fill(*submenu, *entry, images, blank, submenus);
      // Its copy of the blank picture is implicitly shared: one pointer per submenu.
      QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                       [submenu, entry, &images, blank, submenus] {
                         if (submenu->actions().isEmpty()) {
                           Fill(*submenu, *entry, images, blank, submenus);
                         } else {
                           WorkOutOpening(*submenu, *entry);
                         }
                       });
      action = target.addMenu(submenu);
    } else {
      action = target.addAction(picture, entry->Caption);
      QObject::connect(action, &QAction::triggered, action, [entry] { entry->Click(); });
    }
    action->setIconVisibleInMenu(true);
  }
  WorkOutOpening(target, root);
}

// Draws each entry of menu into an image one entry large, so that its
// pictures are decoded and its texts' glyphs and the style's pixmaps are in
// Qt's caches when the menu is first drawn on the screen, without holding a
// picture of the whole menu.
void DrawEveryEntryOffScreen(QMenu& menu) {
  const QList<QAction*> actions = menu.actions();
  QSize largest;
  for (QAction* action : actions) largest = largest.expandedTo(menu.actionGeometry(action).size());
  if (largest.isEmpty()) return;
  QImage entry(largest * menu.devicePixelRatio(), QImage::Format_RGB32);
  entry.setDevicePixelRatio(menu.devicePixelRatio());
  for (QAction* action : actions) {
    const QRect place = menu.actionGeometry(action);
    if (!place.isEmpty()) menu.render(&entry, QPoint(), QRegion(place));
  }
}

// The pixels a store draws into, where they are an image (Qt's X11 and
// raster stores); null otherwise.
const QImage* StorePixels(QBackingStore& store) {
  QPaintDevice* device = store.paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(device);
}

// The pixels of a store, given back where they are memory shared with the X
// server, keeping the store itself: made again, it would cost a new segment
// and two round trips to the server at the next opening.
bool GiveStorePixelsBack(QBackingStore& store) {
  const QImage* pixels = StorePixels(store);
  return pixels && GiveSharedPixelsBack(*pixels);
}

// Gives a closed pop-up's backing store back, on the menu it watches and on
// every submenu made under it.
class StoreReturn : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
      auto* window = static_cast<QWidget*>(watched);
      // A closed pop-up is never drawn; as with the hidden main window, Qt
      // draws it whole again when it shows, and meanwhile the memory is free.
      if (window->isWindow() && window->backingStore() &&
          !GiveStorePixelsBack(*window->backingStore())) {
        window->backingStore()->resize(QSize(1, 1));
      }
    }
    return false;
  }
};

// What the top menu's picture depends on beside its entries, compared as it
// shows: the size may change while it is hidden without an event, and a
// change that does come as one may come only after the menu maps.
struct Looks {
  QSize pixels;
  qint64 palette = 0;
  QFont font;
  const QStyle* style = nullptr;
  const QScreen* screen = nullptr;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  static Looks Of(const QMenu& menu) {
    return {menu.size() * menu.devicePixelRatio(),
            menu.palette().cacheKey(),
            menu.font(),
            menu.style(),
            menu.screen(),
            menu.layoutDirection()};
  }
  bool operator==(const Looks& other) const {
    return pixels == other.pixels && palette == other.palette && font == other.font &&
           style == other.style && screen == other.screen && direction == other.direction;
  }
};

// Keeps the top menu's picture in the X server, as Qt drew it whole at an
// opening with no entry highlighted, and gives it to the menu's window as its
// background as it shows: at every later opening the server shows the menu
// as the window maps, while Qt draws the same pixels again into the store
// whose pages were given back. Given at every showing, since closing a menu
// ends its native window and the next is made anew. Only the top menu: each
// picture costs the server as much memory as the store did. Dropped whenever
// it may no longer be what Qt would draw, and taken again at the next such
// opening.
class PictureInServer : public QObject {
 public:
  explicit PictureInServer(QMenu& menu) : menu_(menu) {}
  ~PictureInServer() override { DropPictureInServer(picture_); }
  PictureInServer(const PictureInServer&) = delete;
  PictureInServer& operator=(const PictureInServer&) = delete;

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        ++paints_;
        // Drawn whole on the screen, not off it (render()), with no highlight;
        // read once Qt has put the store on the screen.
        if (!picture_ && menu_.isVisible() && !menu_.activeAction() &&
            (QRegion(menu_.rect()) - static_cast<QPaintEvent*>(event)->region()).isEmpty()) {
          QMetaObject::invokeMethod(
              this, [this, paint = paints_] { Keep(paint); }, Qt::QueuedConnection);
        }
        break;
      case QEvent::Show:
        // Sent before the window maps.
        if (picture_ && !(Looks::Of(menu_) == looks_)) Drop();
        if (picture_) ShowPictureUnder(*menu_.windowHandle(), picture_);
        break;
      case QEvent::ActionAdded:
      case QEvent::ActionRemoved:
      case QEvent::ActionChanged:
      case QEvent::PaletteChange:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::LayoutDirectionChange:
        Drop();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Keeps the store's pixels, unless the menu was drawn again or closed
  // (its pixels given back) since the drawing that paint counted.
  void Keep(unsigned paint) {
    QWindow* window = menu_.windowHandle();
    QBackingStore* store = menu_.backingStore();
    if (picture_ || paint != paints_ || !menu_.isVisible() || !window || !store) return;
    const QImage* pixels = StorePixels(*store);
    if (!pixels) return;
    looks_ = Looks::Of(menu_);
    if (pixels->size() == looks_.pixels) picture_ = KeepPictureInServer(*window, *pixels);
  }

  void Drop() {
    if (!picture_) return;
    // A window that was given it keeps showing it otherwise; asking for the
    // id of a native window not made yet would make one.
    QWindow* window = menu_.windowHandle();
    if (window && window->handle()) ShowPictureUnder(*window, 0);
    DropPictureInServer(picture_);
    picture_ = 0;
  }

  QMenu& menu_;
  unsigned paints_ = 0;
  ServerPicture picture_ = 0;
  Looks looks_;
};

}  // namespace

void FillQMenu(QMenu& target, const TMenuItem& root, const TImageList& images) {
  target.clear();
  // Submenus of an earlier fill are children of the menu, not its actions.
  for (QMenu* old : target.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
  Fill(target, root, images, BlankPicture(), SubmenuFill::WithOwner);
}

TKeptQMenu::TKeptQMenu(const TMenuItem& root, const TImageList& images)
    : root_(root), images_(images) {}

TKeptQMenu::~TKeptQMenu() = default;

QMenu& TKeptQMenu::Prepared() {
  if (!menu_) {
    menu_ = std::make_unique<QMenu>();
    storeReturn_ = std::make_unique<StoreReturn>();
    menu_->installEventFilter(storeReturn_.get());
    pictureInServer_ = std::make_unique<PictureInServer>(*menu_);
    menu_->installEventFilter(pictureInServer_.get());
    Fill(*menu_, root_, images_, BlankPicture(), SubmenuFill::AtFirstOpening);
    // Lays the entries out and draws them once now, which the first opening
    // would do otherwise, between showing the menu and drawing it.
    menu_->ensurePolished();
    menu_->sizeHint();
    DrawEveryEntryOffScreen(*menu_);
  } else {
    WorkOutOpening(*menu_, root_);
  }
  return *menu_;
}
