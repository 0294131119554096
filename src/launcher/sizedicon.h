#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>
#include <vector>

// An icon offering a square picture at each of sizes that decodes each size
// only when Qt first draws it or asks for its pixmap, so that a screen of
// normal density never decodes the larger ones. picture(size) gives the
// picture at one of sizes. Qt picks among the sizes as for an icon holding
// all of them: the smallest that covers the request, else the largest, and
// derives the other modes (disabled, selected) from it with the style.
QIcon SizedIcon(std::vector<int> sizes, std::function<QPixmap(int)> picture);
