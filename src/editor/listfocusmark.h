#pragma once

class QListWidget;

// While list has the keyboard focus and no current row, draws the style's
// focus mark where its first row is (the inside of the list when it has no
// rows), as the style marks a current row; nothing once a row is current or
// the focus leaves. Without it such a list shows no sign of the focus.
void MarkFocusWithoutCurrentRow(QListWidget& list);
