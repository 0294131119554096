#pragma once

#include <QMenu>

#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

// Makes target (emptied first) show root's entries, as it is done every time a
// menu pops up: separators, accelerators, the picture column and submenus.
// Choosing an entry fires that entry's Click().
void FillQMenu(QMenu& target, const TMenuItem& root, const TImageList& images);
