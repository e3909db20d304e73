#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <cerrno>

namespace oruven {

QString LocalWorkspaceService::makeStage(const Configuration &config)
{
    const QString root = config.stagingFolder();
    const QString stage = fs::join(root, uuidText(QUuid::createUuid()));
    if (!SecureFileTree::isInside(stage, root))
        throw ORUVENWorkspaceError::invalidPath(PathViolation::outsideRoot);
    return stage;
}

void LocalWorkspaceService::createSnapshot(const SkillManifest &manifest, const QString &skillURL,
                                           const Configuration &config)
{
    historyFolderOf(manifest, config);
    const QString stage = stageSnapshot(skillURL, config);
    try {
        fs::syncFileSystem(stage);
    } catch (...) {
        fs::removeTreeQuietly(stage);
        throw;
    }
    publishSnapshot(manifest, stage, config, true);
}

QString LocalWorkspaceService::historyFolderOf(const SkillManifest &manifest, const Configuration &config)
{
    const QString folder = fs::join(config.historyFolder(), uuidText(manifest.id));
    // A link planted there would take the snapshot outside the workspace.
    const fs::Kind there = fs::linkStatus(folder).kind;
    if (there == fs::Kind::symlink)
        throw ORUVENWorkspaceError::symlinkUnsupported(folder);
    if (there != fs::Kind::directory)
        fs::makeDirectories(folder, 0700);
    return folder;
}

QString LocalWorkspaceService::stageSnapshot(const QString &sourceFolder, const Configuration &config)
{
    const QString stage = makeStage(config);
    // Not synced here: the caller makes the stage durable before publishing it.
    // copyTree removes what it made when it fails.
    SecureFileTree::copyTree(sourceFolder, stage, TreeFilter::allVisible, false);
    return stage;
}

QString LocalWorkspaceService::publishSnapshot(const SkillManifest &manifest, const QString &stage,
                                               const Configuration &config, bool syncFolders)
{
    // Assembled in a stage and published with one move: the history never holds a
    // partial snapshot, not even after a crash in the middle of the copy (a retried
    // import tells from these names whether a revision already has its snapshot).
    try {
        const QString skillHistory = historyFolderOf(manifest, config);
        const QString name = QString::number(manifest.revision) + QLatin1Char('-') + uuidText(QUuid::createUuid());
        const QString destination = fs::join(skillHistory, name);
        // The move never replaces anything: whatever is found there (a link too) is
        // refused by the move itself, without a look of its own first.
        try {
            fs::move(stage, destination, syncFolders);
        } catch (const PlatformError &error) {
            if (error.code() == EEXIST)
                throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("La destination existe déjà : ") + name);
            throw;
        }
        return destination;
    } catch (...) {
        fs::removeTreeQuietly(stage);
        throw;
    }
}

void LocalWorkspaceService::ensureUnique(const QString &slug, const Configuration &config,
                                         const std::optional<QUuid> &excludingTrashID)
{
    const QString key = TextRules::caseKey(slug);
    bool taken = false;
    for (const SkillRecord &record : activeManifests(config))
        if (TextRules::caseKey(record.manifest.slug) == key)
            taken = true;
    // The trash is always read, so that its listing errors are reported as well.
    for (const SkillRecord &record : trashedManifests(config)) {
        if (excludingTrashID && record.manifest.id == *excludingTrashID)
            continue;
        if (TextRules::caseKey(record.manifest.slug) == key)
            taken = true;
    }
    if (taken)
        throw ORUVENWorkspaceError::duplicateSlug(slug);
}

} // namespace oruven
