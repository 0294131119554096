#pragma once

#include <QMenu>
#include <QObject>
#include <memory>

#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

// Makes target (emptied first) show root's entries: separators, accelerators,
// the picture column and submenus. Choosing an entry fires that entry's Click().
void FillQMenu(QMenu& target, const TMenuItem& root, const TImageList& images);

// The Qt menu of root, made, laid out and drawn once off screen at the first
// Prepared(), so that its first opening finds Qt's caches warm, and kept by the
// one that holds this, for root's entries never change while the program runs. Each
// call works out again what depends on the moment of opening, the automatic
// accelerators and which separators show. A submenu gets its entries at its
// first opening (aboutToShow), keeps them, and works them out again at every
// later opening: a large menu costs only its top level until its submenus are
// used. A closed menu or submenu gives its picture back: on X the pages of its
// pixels, memory shared with the X server, keeping the store; elsewhere the
// store made one pixel large. Qt draws it whole again when it next shows.
// On X the top menu's picture, as Qt drew it whole with no entry highlighted,
// is kept in the server and given to the window as its background as it
// shows, so that a later opening shows at once; it is dropped whenever the
// menu's entries, size, palette, style, font or screen change, and taken again
// at the next such opening. root and images must outlive this.
class TKeptQMenu {
 public:
  TKeptQMenu(const TMenuItem& root, const TImageList& images);
  ~TKeptQMenu();
  TKeptQMenu(const TKeptQMenu&) = delete;
  TKeptQMenu& operator=(const TKeptQMenu&) = delete;

  QMenu& Prepared();

 private:
  const TMenuItem& root_;
  const TImageList& images_;
  std::unique_ptr<QObject> storeReturn_;  // these two outlive the menu they watch
  std::unique_ptr<QObject> pictureInServer_;
  std::unique_ptr<QMenu> menu_;
};
