#include "AuthoringRules.h"
#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/ORUVENProduct.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>

namespace oruven {

namespace {

constexpr qint64 resourceCopyThresholdBytes = 26214400;
const QString legacyColor = QStringLiteral("FFB347");

// Reads "workspace.json": all five keys are required with their types.
void decodeWorkspaceMetadata(const QString &file)
{
    const QByteArray bytes = fs::readWholeFile(file);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw PlatformError::json(file, parseError.errorString());
    if (!document.isObject())
        throw PlatformError::json(file, QStringLiteral("not an object"));
    const QJsonObject object = document.object();
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const auto integer = [&](const char *key) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isDouble() || value.toInteger(sentinel) == sentinel)
            throw PlatformError::json(file, QStringLiteral("\"%1\": integer expected").arg(QLatin1String(key)));
    };
    const auto text = [&](const char *key) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString())
            throw PlatformError::json(file, QStringLiteral("\"%1\": string expected").arg(QLatin1String(key)));
        return value.toString();
    };
    integer("schemaVersion");
    if (!parseUuidText(text("workspaceID")))
        throw PlatformError::json(file, QStringLiteral("\"workspaceID\": UUID expected"));
    text("displayName");
    if (!parseIsoDate(text("createdAt")))
        throw PlatformError::json(file, QStringLiteral("\"createdAt\": date expected"));
    integer("resourceCopyThresholdBytes");
}

QJsonObject newWorkspaceMetadata(const QDateTime &now)
{
    QJsonObject object;
    object.insert(QLatin1String("schemaVersion"), 1);
    object.insert(QLatin1String("workspaceID"), uuidText(QUuid::createUuid()));
    object.insert(QLatin1String("displayName"), ORUVENProduct::name);
    object.insert(QLatin1String("createdAt"), formatIsoDate(now));
    object.insert(QLatin1String("resourceCopyThresholdBytes"), resourceCopyThresholdBytes);
    return object;
}

// The first `count` user-perceived characters of text.
QString leftGraphemes(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        position = next;
        ++seen;
    }
    return text.left(position);
}

// A folder of the layout: refused when it is a link, else created as needed.
void makeLayoutFolder(const QString &path)
{
    if (fs::linkStatus(path).kind == fs::Kind::symlink)
        throw ORUVENWorkspaceError::symlinkUnsupported(path);
    fs::makeDirectories(path, 0700);
}

// The service's own leftovers of an interrupted operation, each known by its exact
// name: the stages of ".oruven/staging" (named by a UUID text), and the temporary
// files of an atomic write left beside a manifest (skills and trash entries) or
// beside the catalogue and the metadata file. Nothing else is touched; the recovery
// folder stays as it is, since what it holds may exist nowhere else. A clean-up
// that fails leaves the leftover where it is, without a word.
// One stage is not a leftover: the old folder of a skill that a save had already
// swapped out when it was interrupted (`replaced` tells it); it may hold a change
// made by hand, so it goes to the recovery folder as the save would have put it
// (`replaced` answers its skill's folder name).
void removeLeftovers(const Configuration &config,
                     const std::function<std::optional<QString>(const QString &)> &replaced)
{
    static const QRegularExpression stageName(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    static const QRegularExpression manifestTemporary(QStringLiteral("^\\.oruven\\.json\\.tmp-[0-9a-f]{12}$"));
    static const QRegularExpression metadataTemporary(
        QStringLiteral("^\\.(categories|workspace)\\.json\\.tmp-[0-9a-f]{12}$"));
    const auto removeMatching = [](const QString &folder, const QRegularExpression &name, bool filesOnly) {
        try {
            for (const fs::DirectoryEntry &entry : fs::listDirectory(folder, false)) {
                if (!entry.validName || !name.match(entry.name).hasMatch())
                    continue;
                if (filesOnly && entry.status.kind != fs::Kind::regular)
                    continue;
                fs::removeTreeQuietly(fs::join(folder, entry.name));
            }
        } catch (...) {
        }
    };
    try {
        for (const fs::DirectoryEntry &entry : fs::listDirectory(config.stagingFolder(), false)) {
            if (!entry.validName || !stageName.match(entry.name).hasMatch())
                continue;
            const QString stage = fs::join(config.stagingFolder(), entry.name);
            if (entry.status.kind == fs::Kind::directory) {
                if (const std::optional<QString> skill = replaced(stage)) {
                    fs::move(stage, fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid())
                                                                         + QStringLiteral("-canonical-") + *skill));
                    continue;
                }
            }
            fs::removeTreeQuietly(stage);
        }
    } catch (...) {
    }
    removeMatching(config.metadataFolder(), metadataTemporary, true);
    // Every skill folder is listed: on the pool's threads, each folder on its own.
    QStringList skillFolders;
    for (const QString &parent : {config.skillsFolder(), config.trash()}) {
        try {
            for (const fs::DirectoryEntry &entry : fs::listDirectory(parent, false))
                if (entry.status.kind == fs::Kind::directory && entry.validName && !entry.rawName.startsWith('.'))
                    skillFolders.append(fs::join(parent, entry.name));
        } catch (...) {
        }
    }
    // Compiled once here, before the threads share it.
    manifestTemporary.optimize();
    QtConcurrent::blockingMap(skillFolders,
                              [&](const QString &folder) { removeMatching(folder, manifestTemporary, true); });
}

} // namespace

void LocalWorkspaceService::validateRootTopology(const Configuration &config)
{
    const QString workspace = fs::resolveExisting(config.workspace);
    const QString claude = fs::resolveExisting(config.claude);
    const QString codex = fs::resolveExisting(config.codex);
    const std::pair<QString, QString> pairs[] = {{workspace, claude}, {workspace, codex}, {claude, codex}};
    for (const auto &[first, second] : pairs) {
        if (SecureFileTree::isInside(first, second) || SecureFileTree::isInside(second, first))
            throw ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots);
    }
}

QString LocalWorkspaceService::legacyCategoryName(const QString &id)
{
    return AuthoringRules::titleCasedSlug(id);
}

void LocalWorkspaceService::createWorkspaceStructure(const Configuration &config)
{
    makeLayoutFolder(config.skillsFolder());
    makeLayoutFolder(config.metadataFolder());
    for (const QString &folder : {config.historyFolder(), config.trash(), config.stagingFolder(),
                                  config.recoveryFolder(), config.eventsFolder()})
        makeLayoutFolder(folder);

    const QString metadata = config.workspaceMetadataFile();
    if (fs::exists(metadata))
        decodeWorkspaceMetadata(metadata);
    else
        fs::writeFileAtomically(metadata, jsonEncoder(newWorkspaceMetadata(currentDate())), std::nullopt);

    if (fs::exists(config.categories())) {
        readCategoryCatalog(config);
        return;
    }

    QList<SkillRecord> all = activeManifests(config);
    all.append(trashedManifests(config));
    QSet<QString> seen;
    for (const SkillCategory &category : SkillCategory::defaults())
        seen.insert(TextRules::canonical(category.id));
    QStringList legacyIds;
    for (const SkillRecord &record : all) {
        QString id = TextRules::lowercased(TextRules::trimmed(record.manifest.category));
        if (id.isEmpty())
            id = QStringLiteral("other");
        const QString key = TextRules::canonical(id);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        legacyIds.append(id);
    }
    std::stable_sort(legacyIds.begin(), legacyIds.end(), TextRules::plainLess);

    CategoryCatalog catalog;
    catalog.schemaVersion = 1;
    catalog.categories = SkillCategory::defaults();
    QSet<QString> names;
    for (const SkillCategory &category : catalog.categories)
        names.insert(TextRules::caselessKey(category.name));
    for (const QString &id : legacyIds) {
        // Names the catalogue accepts: never empty, at most 40 characters, unique
        // ignoring case.
        QString base = TextRules::trimmed(legacyCategoryName(id));
        if (base.isEmpty())
            base = id;
        base = TextRules::trimmed(leftGraphemes(base, 40));
        QString name = base;
        for (qint64 suffix = 2; names.contains(TextRules::caselessKey(name)); ++suffix) {
            const QString tail = QLatin1Char(' ') + QString::number(suffix);
            name = TextRules::trimmed(leftGraphemes(base, 40 - tail.size())) + tail;
        }
        names.insert(TextRules::caselessKey(name));
        catalog.categories.append(SkillCategory{id, name, legacyColor, false});
    }
    writeCategoryCatalog(catalog, config);
}

WorkspaceOverview LocalWorkspaceService::bootstrapNow(const QString &workspaceURL, const QString &claudeRoot,
                                                      const QString &codexRoot)
{
    const Configuration config{fs::standardize(workspaceURL), fs::standardize(claudeRoot),
                               fs::standardize(codexRoot)};
    validateRootTopology(config);
    rejectRootSymlink(config.workspace);
    rejectRootSymlink(config.claude);
    rejectRootSymlink(config.codex);
    // One process per workspace: the lock is kept as long as this service uses it.
    std::shared_ptr<WorkspaceLock> lock = WorkspaceLock::acquire(config.workspace);
    // The workspace folder is made (with its missing parents) and then held: the
    // layout and the first overview are made inside that folder.
    fs::makeDirectories(config.workspace, 0700);
    const std::shared_ptr<fs::HeldFolder> workspace = holdRoot(config.workspace);
    // The lock inside the workspace, before anything of it is read: another
    // process reaching the same folder by another path or with another runtime
    // folder is refused here.
    makeLayoutFolder(config.metadataFolder());
    std::shared_ptr<WorkspaceLock> folderLock = WorkspaceLock::acquireInside(config.lockFile());
    createWorkspaceStructure(config);
    // This process has just taken the workspace, and nothing of it works there yet:
    // what an interrupted process was preparing is no one's. (A lock shared with
    // another service of this process is not cleared again: that one may be working.)
    if (folderLock->claimFirstUse())
        removeLeftovers(config, [&](const QString &stage) -> std::optional<QString> {
            // A whole skill folder whose manifest is older than the skill of the
            // same id and slug now in place.
            try {
                const SkillManifest old = readManifest(stage);
                const SkillManifest current = readManifest(fs::join(config.skillsFolder(), old.slug));
                if (current.id == old.id && current.revision > old.revision)
                    return old.slug;
            } catch (...) {
            }
            return std::nullopt;
        });

    configuration_ = config;
    pendingPlan_.reset();
    failedSyncTargets_.clear();
    workspaceLock_ = std::move(lock);
    folderLock_ = std::move(folderLock);
    return makeOverview(config);
}

QFuture<WorkspaceOverview> LocalWorkspaceService::bootstrap(const QString &workspaceURL, const QString &claudeRoot,
                                                            const QString &codexRoot)
{
    return runSerially<WorkspaceOverview>([this, workspaceURL, claudeRoot, codexRoot] {
        return bootstrapNow(workspaceURL, claudeRoot, codexRoot);
    });
}

} // namespace oruven
