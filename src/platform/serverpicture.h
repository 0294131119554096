#pragma once

#include <QImage>

class QWindow;

// Makes pixels, a picture of the whole window in device pixels, the window's
// background in the X server: whenever the window maps, or a part of it comes
// into view, the server paints that part from its copy at once, before the
// program draws. The server holds the copy (width x height x 4 bytes) until it
// is dropped or the window goes. False, and the background left as it was,
// where the windows are not on X or the pixels do not fit the window (its size,
// depth or the server's byte order).
bool KeepPictureInServer(QWindow& window, const QImage& pixels);

// Gives the window no background again: the server leaves what comes into
// view to the program. Nothing happens off X.
void DropPictureInServer(QWindow& window);
