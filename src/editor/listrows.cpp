/*
 * Reads and edits the rows of a QListWidget on the page's behalf. Each function that changes the
 * list holds a QSignalBlocker until it returns, so a listener on the list's signals, such as the
 * click watcher, takes no such change for the user's.
 */
#include "editor/listrows.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <limits>

#include "editor/listerror.h"

int SelectedRow(const QListWidget& list) {
  const QListWidgetItem* current = list.currentItem();
  return current && current->isSelected() ? list.row(current) : -1;
}

QStringList RowTexts(const QListWidget& list) {
  QStringList texts;
  texts.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) texts.append(list.item(row)->text());
  return texts;
}

void EnsureCanAppend(const QListWidget& list) {
  if (list.count() == std::numeric_limits<int>::max()) throw EListError::CannotInsert();
}

void AppendRowQuietly(QListWidget& list, const QString& text) {
  const QSignalBlocker blocker(list);
  list.addItem(text);
}

void ReplaceRowsQuietly(QListWidget& list, const QStringList& texts) {
  const QSignalBlocker blocker(list);
  list.clear();
  list.addItems(texts);
}

void MatchRowsQuietly(QListWidget& list, const QStringList& texts) {
  const QSignalBlocker blocker(list);
  // Taken before any row goes or changes: takeItem can move the current row to a neighbour, and
  // setText would spoil the comparison of old text with new.
  const int selected = SelectedRow(list);
  const bool keepSelection =
      selected >= 0 && selected < texts.size() && list.item(selected)->text() == texts.at(selected);
  while (list.count() > texts.size()) delete list.takeItem(list.count() - 1);
  for (int row = 0; row < texts.size(); ++row) {
    if (row == list.count()) {
      list.addItem(texts.at(row));
    } else if (list.item(row)->text() != texts.at(row)) {
      list.item(row)->setText(texts.at(row));
    }
  }
  // With B selected in A, B, C and new texts A, C, row 1 now reads C, so the selection goes rather
  // than pass to another entry.
  if (selected >= 0 && !keepSelection) {
    list.clearSelection();
    list.setCurrentItem(nullptr);
  }
}

void RemoveRowQuietly(QListWidget& list, int row) {
  const QSignalBlocker blocker(list);
  // takeItem hands the item to the caller, who must delete it.
  delete list.takeItem(row);
}

void SetRowTextQuietly(QListWidget& list, int row, const QString& text) {
  const QSignalBlocker blocker(list);
  list.item(row)->setText(text);
}

void ClearSelectionQuietly(QListWidget& list) {
  const QSignalBlocker blocker(list);
  list.clearSelection();
  list.setCurrentItem(nullptr);
}
