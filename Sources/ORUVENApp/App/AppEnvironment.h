#pragma once

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace oruven {

class AppModel;
class WorkspaceLocating;
class WorkspaceServicing;

// The reverse-domain prefix of the application's defaults keys and suites.
inline const QString applicationKeyPrefix = QStringLiteral("app.oruven.desktop");

// The defaults key of the flag set when the first import is committed.
QString onboardingCompletedKey();

// What the environment is built from, taken once from the running process.
struct ProcessSnapshot
{
    // Variable names to their raw bytes, exactly as the process holds them.
    QHash<QByteArray, QByteArray> environment;
    // The current user's home folder.
    QString homeDirectory;
    qint64 processID = 0;
    // The folder holding the per-user defaults stores.
    QString defaultsDirectory;

    static ProcessSnapshot current();
};

// The fixed environment every window works in, built once at launch.
struct AppEnvironment
{
    QString workspaceURL;
    QString claudeRoot;
    QString codexRoot;
    std::shared_ptr<WorkspaceServicing> workspaceService;
    std::shared_ptr<QSettings> defaults;

    static AppEnvironment live(const WorkspaceLocating &workspaceLocator,
                               std::shared_ptr<WorkspaceServicing> workspaceService);
    static AppEnvironment live(const WorkspaceLocating &workspaceLocator,
                               std::shared_ptr<WorkspaceServicing> workspaceService,
                               const ProcessSnapshot &process);

    // A new model for one window; every model shares the service and the store.
    std::shared_ptr<AppModel> makeAppModel() const;

    // The folder an environment value names, or none when the value is
    // unusable: absent, empty, not UTF-8, holding NUL, or not absolute. The
    // path is standardised lexically ("." and ".." resolved, repeated and
    // trailing slashes removed); links are not resolved.
    static std::optional<QString> usableFolder(const QByteArray *rawValue);

    // path with "." and ".." components resolved by text alone.
    static QString standardizedPath(const QString &absolutePath);
};

} // namespace oruven
