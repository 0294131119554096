#pragma once

// Qt makes the window of an icon embedded in a classic notification area
// (XEmbed) 22 of its own pixels wide and high. With QT_SCALE_FACTOR=2 that is
// 44 of the screen's: the area widens the icon's slot to 44 and draws the
// picture off its centre. Once the icon is shown, its window is made 22 of the
// screen's pixels, the slot the area holds, so that the picture drawn for that
// size fills it at any scale. Nothing changes at a scale of 1 or without such
// a window.
void FitEmbeddedTrayWindow();
