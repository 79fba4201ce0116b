/*
 * Loads Qt's Japanese texts and installs them into the application, remembering success in a
 * static pointer so that later calls do nothing.
 */
#include "platform/ui/qt_translations.h"

#include "platform/core/platform_report.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The application owns the translator as its parent.
  auto* translator = new QTranslator(app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
    PlatformReport("Qt's Japanese translation (qtbase_ja) not found in %s", folder.toLocal8Bit().constData());
    delete translator;
    return false;
  }
  app->installTranslator(translator);
  // Set only on success, so a call that failed can be repeated.
  installed = translator;
  return true;
}
