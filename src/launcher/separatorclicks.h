#pragma once

class QMenu;

// A click on one of menu's separator lines leaves the menu open; Qt's menu
// would close as if an entry had been chosen. Nothing runs either way.
// Installing it again on the same menu changes nothing.
void KeepOpenOnSeparators(QMenu& menu);
