/*
 * Sets Brazilian Portuguese as the default locale, then tries to load Qt's own Portuguese
 * translations and install them on the running application.
 */
#include "core/base/TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sicom {

QTranslator* InstalarTraducaoQt()
{
    // This is done before the application check, so the locale is set even when there is no
    // application or no translation.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // Parented to the application, which deletes it.
    auto* translator = new QTranslator(application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        // Qt's dialogs then speak English; everything of ours is Portuguese anyway.
        qWarning("Traduções do Qt (qtbase_pt_BR) não encontradas em %s.", qPrintable(folder));
        // A translator that was not installed has no other owner, so it is freed here.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace sicom
