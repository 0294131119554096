#pragma once

class QAbstractButton;

// Return and the keypad's Enter press button while it has the focus, as
// Space does: once for each press, never for a key held down. Qt's buttons
// outside a dialog take neither key.
void PressOnEnter(QAbstractButton& button);
