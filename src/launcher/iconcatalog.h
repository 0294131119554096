#pragma once

#include <QString>
#include <QStringList>

// The captions of the picture catalog, row n naming picture n; made from
// resources/catalog-captions.txt, as the number of pictures is.
const QStringList& IconCatalogCaptions();

// Whether a picture number selects a picture: 0 up to one less than the
// number of captions; anything else, -1 included, means the entry is drawn
// without one.
bool IsCatalogPicture(int index);
