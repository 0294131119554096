#pragma once

#include <QStringList>

#include "config/exception.h"

// A command refused, with nothing written, because the file's main list is no
// longer the one the page shows.
class EMenuFileChanged : public Exception {
 public:
  explicit EMenuFileChanged(QStringList mainMenus)
      : Exception(QStringLiteral("Файл меню тем временем изменили, и ничего не записано: "
                                 "список главных меню теперь показывает файл")),
        mainMenus_(std::move(mainMenus)) {}

  // The main list as the file holds it now, for the rows to show.
  const QStringList& MainMenus() const { return mainMenus_; }

 private:
  QStringList mainMenus_;
};

// Deleting a main menu refused, with nothing written, because the file's items
// under it are no longer those the page lists: it would erase an item the
// user never saw.
class EMainMenuItemsChanged : public Exception {
 public:
  explicit EMainMenuItemsChanged(QStringList items)
      : Exception(QStringLiteral("Файл меню тем временем изменили, и ничего не удалено: "
                                 "список пунктов этого меню теперь показывает файл")),
        items_(std::move(items)) {}

  // The main menu's items as the file holds them now, for the rows to show.
  const QStringList& Items() const { return items_; }

 private:
  QStringList items_;
};
