#pragma once

#include <QIcon>

// An icon whose picture at a size is icon's picture at factor times that size:
// what a panel that draws the exported menu at a scale the program does not
// share is sent, so that it draws a picture made for its size rather than
// enlarging one. Only for a menu that the program never shows itself.
QIcon PictureAtScale(const QIcon& icon, int factor);
