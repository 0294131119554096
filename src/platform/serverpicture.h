#pragma once

#include <QImage>
#include <QtGlobal>

class QWindow;

// A picture kept in the X server for a window to show as its background;
// 0 for none.
using ServerPicture = quint32;

// Copies pixels, a picture of the whole window in device pixels, into the X
// server, which holds it (width x height x 4 bytes) until it is dropped. 0,
// and nothing kept, where the windows are not on X or the pixels do not fit
// the window (its size, depth or the server's byte order).
ServerPicture KeepPictureInServer(QWindow& window, const QImage& pixels);

// Makes picture the window's background, or none for 0: whenever the window
// maps, or a part of it comes into view, the server paints that part from the
// picture at once, before the program draws. The window keeps it until it is
// given another or goes; a native window made anew has none.
void ShowPictureUnder(QWindow& window, ServerPicture picture);

// Frees the server's copy; a window still showing it keeps it until it is
// given no background or goes.
void DropPictureInServer(ServerPicture picture);
