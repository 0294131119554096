/*
 * Builds the caption list from the compiled-in UTF-16 table once, on the first call, and tests
 * picture numbers against the same count.
 */
#include "launcher/iconcatalog.h"

#include "catalogcaptions.h"

namespace {

QStringList MakeCaptions() {
  QStringList captions;
  captions.reserve(kCatalogCount);
  for (const char16_t* caption : kCatalogCaptions) captions.append(QString::fromUtf16(caption));
  return captions;
}

}  // namespace

const QStringList& IconCatalogCaptions() {
  static const QStringList captions = MakeCaptions();
  return captions;
}

bool IsCatalogPicture(int index) { return index >= 0 && index < kCatalogCount; }
