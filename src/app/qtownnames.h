#pragma once

class QWidget;

// Qt names the scroll buttons of a tab bar once, as it makes them, in the
// translation in use then; Qt's Russian loads later, when the window first
// opens. Names those of window's tab bars anew now and whenever the
// translation changes, so that a screen reader reads them in Russian too.
void KeepQtOwnNamesTranslated(QWidget& window);
