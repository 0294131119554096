#pragma once

#include <QImage>

// Gives back the memory pages of pixels that are shared with the X server (a
// window's backing store on Qt's X11 platform), keeping the mapping: the
// kernel frees them for the server's mapping too, and a later drawing finds
// them zeroed. The server reads the pixels when it carries out a drawing
// request, so it is waited for first. False, and nothing given back, where
// the windows are not on X or the pixels are not in such memory.
bool GiveSharedPixelsBack(const QImage& pixels);
