#include "app/qttranslation.h"

#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtRussian(QTranslator& translator) {
  return translator.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
