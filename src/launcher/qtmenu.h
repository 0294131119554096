#pragma once

#include <QMenu>
#include <QObject>

#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

// Makes target (emptied first) show root's entries: separators, accelerators,
// the picture column and submenus. Choosing an entry fires that entry's Click().
void FillQMenu(QMenu& target, const TMenuItem& root, const TImageList& images);

// The Qt menu of root, made at the first call and kept, as a child of owner,
// for root's entries never change while the program runs. Each call works out
// again what depends on the moment of opening, the automatic accelerators and
// which separators show. A submenu gets its entries at its first opening
// (aboutToShow), keeps them, and works them out again at every later opening:
// a large menu costs only its top level until its submenus are used.
QMenu& PreparedQMenu(QObject& owner, const TMenuItem& root, const TImageList& images);
