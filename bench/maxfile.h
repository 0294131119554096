#pragma once

#include <QString>
#include <vector>

// Writes dir/lunki.ini at the largest size the launcher reads whole: section
// names that fill the 16,384-character section list exactly, each item with
// comand, icon and item, and a main list of 20 keys. Code page 1251 with CRLF
// endings, as files made on Windows come. Returns the file's path.
QString WriteMaximumSizeFile(const QString& dir);

// How many sections that file holds, the main list included.
int MaximumSizeFileSections();

// Writes dir/lunki.ini as a runaway script leaves it: the same main list and
// items as above, then item after item until the file holds 100,000,000
// bytes, about a million short sections. Returns the file's path.
QString WriteRunawayFile(const QString& dir);

// The launcher's menu with that file: main menus "Меню 0" to "Меню 19", then
// each item under the main menu its "item" names, or at the top after them
// where it names none (-1).
constexpr int kMaximumSizeMainMenus = 20;
struct MaximumSizeItem {
  QString name;
  int icon;
  int item;
};
std::vector<MaximumSizeItem> MaximumSizeItems();
QString MaximumSizeMainMenuCaption(int k);
