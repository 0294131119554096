#pragma once

#include <QString>
#include <QStringList>

// The captions of the picture catalog, row n naming picture n.
const QStringList& IconCatalogCaptions();

// Whether a picture number selects a picture: 0 .. 40; anything else, -1
// included, means the entry is drawn without one.
bool IsCatalogPicture(int index);
