#pragma once

class QWidget;

// The window is laid out for Tahoma. Where it is missing, a face of the same
// widths stands in before the system's wider default does.
void SubstituteMissingTahoma();

// Labels grow to their text, keeping their place and height, so that no
// caption is cut when the face in use is wider than the one the layout was
// made for.
void FitLabelsToText(QWidget& window);
