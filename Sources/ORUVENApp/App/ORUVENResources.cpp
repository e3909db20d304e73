/*
 * Finds resource files under one root folder and hands them out as paths or as URLs. The root is
 * chosen once by locate() and shared through bundle(), which the QML lookup also reads; url()
 * builds on path(), so both accept and refuse the same names.
 */
#include "ORUVENApp/App/ORUVENResources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace oruven {

std::optional<QString> ResourceBundle::path(const QString &name, const QString &extension,
                                            const QString &subdirectory) const
{
    // A name must be a bare file name: a slash or ".." would let it point outside the chosen
    // folder.
    if (m_root.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return std::nullopt;
    QString candidate = m_root;
    if (!subdirectory.isEmpty())
        candidate += QLatin1Char('/') + subdirectory;
    // With root ":/ORUVEN_ORUVENApp.bundle", "Fonts", "Oxanium-Variable" and "ttf", this ends as
    // ":/ORUVEN_ORUVENApp.bundle/Fonts/Oxanium-Variable.ttf".
    candidate += QLatin1Char('/') + name;
    if (!extension.isEmpty())
        candidate += QLatin1Char('.') + extension;
    const QFileInfo info(candidate);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return candidate;
}

std::optional<QString> ResourceBundle::url(const QString &name, const QString &extension,
                                           const QString &subdirectory) const
{
    const std::optional<QString> found = path(name, extension, subdirectory);
    if (!found)
        return std::nullopt;
    // Compiled resources are no local files: ":/a.png" becomes "qrc:/a.png", while a disk path
    // becomes a "file:" URL.
    if (found->startsWith(QLatin1String(":/")))
        return QStringLiteral("qrc") + *found;
    return QUrl::fromLocalFile(*found).toString();
}

ResourceBundle ResourceBundle::locate(const QString &compiledRoot, const QString &applicationDirectory)
{
    if (QFileInfo(compiledRoot).isDir())
        return ResourceBundle(compiledRoot);
    if (!applicationDirectory.isEmpty()) {
        const QString beside = applicationDirectory + QLatin1Char('/') + ORUVENResources::bundleName;
        if (QFileInfo(beside).isDir())
            return ResourceBundle(beside);
    }
    return ResourceBundle();
}

const ResourceBundle &ORUVENResources::bundle()
{
    // The first call settles the answer: made before the application object exists, it leaves the
    // folder beside the executable untried for good.
    static const ResourceBundle located = ResourceBundle::locate(
        QStringLiteral(":/") + bundleName,
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
    return located;
}

QString ResourceLookup::url(const QString &name, const QString &extension, const QString &subdirectory) const
{
    return ORUVENResources::bundle().url(name, extension, subdirectory).value_or(QString());
}

} // namespace oruven
