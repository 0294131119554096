#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

// A launcher menu whose entries note their captions in clicked when chosen.
struct RecordingMenu {
  TMenuItem* Add(TMenuItem& parent, const QString& caption) {
    TMenuItem* entry = menu.Own(std::make_unique<TMenuItem>());
    entry->Caption = caption;
    entry->OnClick = [this](TMenuItem* sender) { clicked.append(sender->Caption); };
    parent.Add(entry);
    return entry;
  }
  TMenuItem& Items() { return menu.Items(); }

  TPopupMenu menu;
  TImageList images;
  QStringList clicked;
};
