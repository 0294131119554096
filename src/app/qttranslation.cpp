/*
 * Loads Qt's Russian translation at the first call that finds it, and recognises it later by the
 * object name of a translator the application owns.
 */
#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool UseQtRussian() {
  static const QString kName = QStringLiteral("qtbase_ru");
  QCoreApplication* application = QCoreApplication::instance();
  if (application->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly)) return true;
  auto* translator = new QTranslator(application);
  if (!translator->load(kName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  // Named only after a successful load, so a failed call can be repeated.
  translator->setObjectName(kName);
  application->installTranslator(translator);
  return true;
}
