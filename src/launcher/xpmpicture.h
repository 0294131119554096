#pragma once

#include <QImage>
#include <QString>

// The program's pictures are XPM files compiled in from the resources, each
// size in a file of its own.

// Makes the compiled-in pictures reachable by their ":/pictures/..." paths.
void EnsurePictureResources();

// The picture in the XPM file at path; a null image when the file is missing
// or its header promises more lines than it has.
QImage ReadXpm(const QString& path);

// The file of a picture at one of its sizes: the picture's usual size
// (plainSize) has the plain name, every other size carries the size after a dash.
QString SizedPath(const QString& stem, int size, int plainSize);
