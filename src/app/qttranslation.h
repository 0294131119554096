#pragma once

class QTranslator;

// Loads Qt's own Russian texts (the file dialog, the message box buttons, the
// line edits' context menu) from Qt's translations folder into translator.
// False when they are not installed: Qt then keeps its English texts.
bool LoadQtRussian(QTranslator& translator);
