#pragma once

#include <QString>

#include "launcher/menuitem.h"

// Opens one text the way the desktop does; the seam between the launcher and
// the desktop shell.
class CommandOpener {
 public:
  virtual ~CommandOpener() = default;
  virtual void Open(const QString& command) = 0;
};

// The launcher menu's entry: a menu item with the command it opens.
class TMymenu : public TMenuItem {
 public:
  explicit TMymenu(CommandOpener& shell) : shell_(shell) {}

  QString Command;
  // Opens this entry's Command; the sender is not looked at.
  void ItemClick(TMenuItem* sender);

 private:
  CommandOpener& shell_;
};
