#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

using namespace oruven;

// The journeys' fixture: fresh folders for the three roots, skills written
// into them, models on the real workspace service over those folders, and
// what is on disk afterwards. Paths it takes are absolute, or relative to the
// current folders' base (`base`).
class Journey : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString base READ base NOTIFY foldersChanged)
    Q_PROPERTY(QString workspaceRoot READ workspaceRoot NOTIFY foldersChanged)
    Q_PROPERTY(QString claudeRoot READ claudeRoot NOTIFY foldersChanged)
    Q_PROPERTY(QString codexRoot READ codexRoot NOTIFY foldersChanged)
    // The workspace's folders of active skills (a folder per skill, named by
    // its slug) and of trashed ones (named by id).
    Q_PROPERTY(QString skillsFolder READ skillsFolder NOTIFY foldersChanged)
    Q_PROPERTY(QString trashFolder READ trashFolder NOTIFY foldersChanged)

public:
    QString base() const { return m_base; }
    QString workspaceRoot() const { return m_base.isEmpty() ? QString() : m_base + QStringLiteral("/workspace"); }
    QString claudeRoot() const { return m_base.isEmpty() ? QString() : m_base + QStringLiteral("/claude/skills"); }
    QString codexRoot() const { return m_base.isEmpty() ? QString() : m_base + QStringLiteral("/codex/skills"); }
    QString skillsFolder() const { return workspaceRoot() + QStringLiteral("/skills"); }
    QString trashFolder() const { return workspaceRoot() + QStringLiteral("/.oruven/trash"); }

    // Fresh, empty folders: the Claude and Codex roots exist, the workspace
    // folder does not yet (the service makes it). Earlier folders stay until
    // the run ends, so that views still open on them keep working.
    Q_INVOKABLE bool makeFolders()
    {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return false;
        m_base = QFileInfo(folder->path()).canonicalFilePath();
        m_folders.push_back(std::move(folder));
        emit foldersChanged();
        return QDir().mkpath(claudeRoot()) && QDir().mkpath(codexRoot());
    }

    // Writes a skill folder `slug` into an assistant folder ("claude",
    // "codex", or a path): SKILL.md holds skillMD, and `files` maps further
    // relative paths to their texts. Answers the skill folder's path, or an
    // empty text when a write failed.
    Q_INVOKABLE QString writeSkill(const QString &assistant, const QString &slug, const QString &skillMD,
                                   const QVariantMap &files = {})
    {
        const QString root = assistant == QLatin1String("claude")  ? claudeRoot()
                             : assistant == QLatin1String("codex") ? codexRoot()
                                                                   : absolute(assistant);
        const QString folder = root + QLatin1Char('/') + slug;
        if (!writeFile(folder + QStringLiteral("/SKILL.md"), skillMD))
            return {};
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!writeFile(folder + QLatin1Char('/') + it.key(), it.value().toString()))
                return {};
        }
        return folder;
    }

    // Writes text (UTF-8) to path, making its parent folders.
    Q_INVOKABLE bool writeFile(const QString &path, const QString &text)
    {
        const QString file = absolute(path);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return false;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = text.toUtf8();
        return out.write(bytes) == bytes.size();
    }

    // Removes a file or a folder with everything in it (a link, not what it
    // points to); only inside the current folders' base. True when nothing is
    // left at path.
    Q_INVOKABLE bool removeTree(const QString &path)
    {
        const QString target = QDir::cleanPath(absolute(path));
        if (m_base.isEmpty() || !target.startsWith(m_base + QLatin1Char('/')))
            return false;
        std::error_code error;
        std::filesystem::remove_all(target.toStdString(), error);
        return !error && !QFileInfo(target).exists() && !QFileInfo(target).isSymLink();
    }

    // Brings a workspace to the state of one whose first import is done:
    // bootstraps the current folders with a service of its own, imports what
    // the assistant folders hold (no collision may be left) and releases the
    // workspace again. Answers false, with a warning, when a step fails.
    Q_INVOKABLE bool importAssistantSkills()
    {
        try {
            LocalWorkspaceService service;
            service.bootstrap(workspaceRoot(), claudeRoot(), codexRoot()).waitForFinished();
            const ImportPlan plan = service.scanImports().result();
            if (!plan.isReadyToCommit()) {
                qWarning("Journey.importAssistantSkills: the assistant folders hold collisions");
                return false;
            }
            service.commitImport(plan.id).waitForFinished();
            return true;
        } catch (const std::exception &error) {
            qWarning("Journey.importAssistantSkills: %s", error.what());
            return false;
        }
    }

    // A window's model on a real workspace service over the current folders,
    // with a defaults store of its own that says whether the onboarding is
    // done. Not started: the root view starts it when shown (or call
    // startFromView()). The model lives until the run ends.
    Q_INVOKABLE QObject *makeModel(bool onboarded)
    {
        auto defaults = std::make_shared<QSettings>(
            m_base + QStringLiteral("/defaults-%1.conf").arg(m_models.size()), QSettings::IniFormat);
        defaults->setValue(onboardingCompletedKey(), onboarded);
        defaults->sync();
        auto service = std::make_shared<LocalWorkspaceService>();
        auto model = AppModel::make(service, workspaceRoot(), claudeRoot(), codexRoot(), defaults);
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
        m_models.push_back(model);
        return model.get();
    }

    // Waits until every model's pending service calls and what follows them
    // have run. tryCompare(model, "isWorking", false) is usually enough.
    Q_INVOKABLE void finishPendingTasks()
    {
        for (const auto &model : m_models)
            model->finishPendingTasks();
    }

    Q_INVOKABLE bool exists(const QString &path) const { return QFileInfo::exists(absolute(path)); }
    Q_INVOKABLE bool isFolder(const QString &path) const { return QFileInfo(absolute(path)).isDir(); }

    // The file's text (UTF-8), or undefined when it cannot be read.
    Q_INVOKABLE QVariant readText(const QString &path) const
    {
        QFile in(absolute(path));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(in.readAll());
    }

    // The file's bytes in lower-case hexadecimal, or undefined when it
    // cannot be read.
    Q_INVOKABLE QVariant readHex(const QString &path) const
    {
        QFile in(absolute(path));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(in.readAll().toHex());
    }

    // The UTF-8 bytes of text in lower-case hexadecimal.
    Q_INVOKABLE QString utf8Hex(const QString &text) const { return QString::fromLatin1(text.toUtf8().toHex()); }

    // The names of a folder's entries, hidden ones included, in plain text
    // order; empty when it is no folder.
    Q_INVOKABLE QStringList entries(const QString &path) const
    {
        QStringList names = QDir(absolute(path)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Everything below a folder, hidden entries included, by relative path: a
    // file's bytes (as Latin-1 text), "<folder>" for a folder, "-> target" for
    // a link (never followed). Two calls compare equal when nothing changed.
    Q_INVOKABLE QVariantMap tree(const QString &path) const
    {
        QVariantMap state;
        const QString top = absolute(path);
        const std::function<void(const QString &, const QString &)> walk = [&](const QString &folder,
                                                                             const QString &relative) {
            for (const QString &name : entries(folder)) {
                const QString item = folder + QLatin1Char('/') + name;
                const QString key = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
                const QFileInfo info(item);
                if (info.isSymLink()) {
                    state.insert(key, QStringLiteral("-> ") + info.symLinkTarget());
                } else if (info.isDir()) {
                    state.insert(key, QStringLiteral("<folder>"));
                    walk(item, key);
                } else {
                    QFile in(item);
                    state.insert(key, in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll())
                                                                   : QStringLiteral("<unreadable>"));
                }
            }
        };
        walk(top, QString());
        return state;
    }

    // The JSON object a file holds, or undefined when it is missing or no
    // object.
    Q_INVOKABLE QVariant readJson(const QString &path) const
    {
        QFile in(absolute(path));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
        if (!document.isObject())
            return {};
        return document.object().toVariantMap();
    }

    // The manifest ("oruven.json") of the skill whose folder is `folder`.
    Q_INVOKABLE QVariant manifest(const QString &folder) const
    {
        return readJson(absolute(folder) + QStringLiteral("/oruven.json"));
    }

    // The manifests of every skill folder under `parent` (skillsFolder or
    // trashFolder by default: skillsFolder), in slug order; each carries the
    // folder's name under "folderName".
    Q_INVOKABLE QVariantList manifests(const QString &parent = {}) const
    {
        const QString folder = parent.isEmpty() ? skillsFolder() : absolute(parent);
        QVariantList list;
        for (const QString &name : entries(folder)) {
            QVariant value = manifest(folder + QLatin1Char('/') + name);
            if (!value.isValid())
                continue;
            QVariantMap map = value.toMap();
            map.insert(QStringLiteral("folderName"), name);
            list.append(map);
        }
        std::stable_sort(list.begin(), list.end(), [](const QVariant &a, const QVariant &b) {
            return a.toMap().value(QStringLiteral("slug")).toString()
                   < b.toMap().value(QStringLiteral("slug")).toString();
        });
        return list;
    }

signals:
    void foldersChanged();

private:
    QString absolute(const QString &path) const
    {
        return QDir::isAbsolutePath(path) ? path : m_base + QLatin1Char('/') + path;
    }

    QString m_base;
    std::vector<std::unique_ptr<QTemporaryDir>> m_folders;
    std::vector<std::shared_ptr<AppModel>> m_models;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        BrandFontRegistrar::registerBrandFont();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        installDesignSystem(engine);
        journey = std::make_unique<Journey>();
        QQmlEngine::setObjectOwnership(journey.get(), QQmlEngine::CppOwnership);
        qmlRegisterSingletonInstance("ORUVENJourney", 1, 0, "Journey", journey.get());
    }
    void cleanupTestCase()
    {
        // No workspace operation is cut short when the run ends.
        journey->finishPendingTasks();
    }

private:
    std::unique_ptr<Journey> journey;
};

QUICK_TEST_MAIN_WITH_SETUP(ORUVENJourneyTests, Setup)

#include "main.moc"
