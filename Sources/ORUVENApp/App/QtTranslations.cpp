/*
 * Loads Qt's French catalogues into translators that belong to the application, with the combined
 * catalogue as a fallback.
 */
#include "ORUVENApp/App/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace oruven::QtTranslations {

namespace {

QTranslator *installed(QCoreApplication &application, const QString &catalogue, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    // The application owns the translator from its creation, so one that fails to load or install
    // is deleted here rather than kept until exit.
    if (translator->load(catalogue, directory) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QList<QTranslator *> installFrench(QCoreApplication &application, const QString &directory)
{
    QList<QTranslator *> translators;
    // With an empty directory, load() would search relative to the working directory.
    if (directory.isEmpty())
        return translators;
    for (const QString &catalogue : {QStringLiteral("qtbase_fr"), QStringLiteral("qtdeclarative_fr")}) {
        if (QTranslator *translator = installed(application, catalogue, directory))
            translators.append(translator);
    }
    // One of the two installed is enough to leave the combined catalogue out.
    if (translators.isEmpty()) {
        if (QTranslator *translator = installed(application, QStringLiteral("qt_fr"), directory))
            translators.append(translator);
    }
    return translators;
}

QList<QTranslator *> installFrench(QCoreApplication &application)
{
    return installFrench(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace oruven::QtTranslations
