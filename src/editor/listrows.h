#pragma once

#include <QStringList>

class QListWidget;

// The selected row, -1 when none: the current row counts only while selected.
int SelectedRow(const QListWidget& list);
QStringList RowTexts(const QListWidget& list);
// Raises EListError when the list holds as many rows as it can count.
void EnsureCanAppend(const QListWidget& list);
// The page's own changes to its lists raise no click event.
void AppendRowQuietly(QListWidget& list, const QString& text);
void ReplaceRowsQuietly(QListWidget& list, const QStringList& texts);
// Makes the rows texts, changing only the rows that differ; the selected row
// stays selected while it still holds the text it had.
void MatchRowsQuietly(QListWidget& list, const QStringList& texts);
void RemoveRowQuietly(QListWidget& list, int row);
void SetRowTextQuietly(QListWidget& list, int row, const QString& text);
void ClearSelectionQuietly(QListWidget& list);
