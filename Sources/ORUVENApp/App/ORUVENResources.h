#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace oruven {

// The application's resource bundle: a folder of resources, compiled into the
// program (":/ORUVEN_ORUVENApp.bundle") or, failing that, a folder of that name
// beside the executable. Without either it is empty and every lookup answers
// none, so callers degrade as if the one resource were missing.
class ResourceBundle
{
public:
    ResourceBundle() = default;
    explicit ResourceBundle(QString root) : m_root(std::move(root)) {}

    // The folder, or an empty text for the empty bundle.
    const QString &root() const { return m_root; }

    // The path of resource `name`.`extension` in `subdirectory` (or at the
    // root), or none when the bundle holds no such file.
    std::optional<QString> path(const QString &name, const QString &extension,
                                const QString &subdirectory = QString()) const;
    // The same as a URL that QML can load ("qrc:" or "file:").
    std::optional<QString> url(const QString &name, const QString &extension,
                               const QString &subdirectory = QString()) const;

    static ResourceBundle locate(const QString &compiledRoot, const QString &applicationDirectory);

private:
    QString m_root;
};

namespace ORUVENResources {

inline const QString bundleName = QStringLiteral("ORUVEN_ORUVENApp.bundle");

// Determined once, on first use (thread-safe), then shared.
const ResourceBundle &bundle();

} // namespace ORUVENResources

// The bundle as QML reads it.
class ResourceLookup : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENResources)
    QML_SINGLETON

public:
    using QObject::QObject;

    // A loadable URL of the resource, or an empty text when it is missing.
    Q_INVOKABLE QString url(const QString &name, const QString &extension,
                            const QString &subdirectory = QString()) const;
};

} // namespace oruven
