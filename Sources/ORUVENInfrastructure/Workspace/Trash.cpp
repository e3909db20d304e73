#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <algorithm>

namespace oruven {

QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QUuid &id)
{
    return runBootstrapped<WorkspaceOverview>([this, id](const Configuration &config) {
        moveToTrash(id, config, nullptr);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QSet<QUuid> &ids)
{
    return runBootstrapped<WorkspaceOverview>([this, ids](const Configuration &config) {
        const QList<QUuid> ordered = inUuidOrder(ids);
        // One listing serves the whole selection: each id is looked up once, and
        // only the skills already moved have changed since.
        std::optional<QList<SkillRecord>> listing;
        for (const QUuid &id : ordered) {
            if (!listing)
                listing = activeManifests(config);
            moveToTrash(id, config, &*listing);
        }
        return makeOverview(config);
    });
}

void LocalWorkspaceService::moveToTrash(const QUuid &id, const Configuration &config,
                                        const QList<SkillRecord> *listing)
{
    SkillRecord record;
    if (listing) {
        const auto found = std::find_if(listing->cbegin(), listing->cend(),
                                        [&](const SkillRecord &entry) { return entry.manifest.id == id; });
        if (found == listing->cend())
            throw ORUVENWorkspaceError::skillNotFound(id);
        record = *found;
    } else {
        record = activeRecord(id, config);
    }

    // A copy that differs from the skill (edited by hand, or a foreign folder of the
    // same name) leaves the assistant folder all the same, but is kept in the
    // recovery folder instead of being deleted.
    std::optional<QString> digest;
    try {
        digest = SecureFileTree::snapshot(record.url, TreeFilter::excludingManifest).digest;
    } catch (...) {
    }
    QList<TargetKind> failed;
    for (const TargetKind target : allCases<TargetKind>()) {
        try {
            removeTargetCopy(record.manifest.slug, target, config, digest);
        } catch (...) {
            failed.append(target);
        }
    }
    if (!failed.isEmpty()) {
        failedSyncTargets_.insert(id, QSet<TargetKind>(failed.cbegin(), failed.cend()));
        throw ORUVENWorkspaceError::partialSync(failed);
    }

    const QString trashFolder = fs::join(config.trash(), uuidText(id));
    // Existence follows links: a dangling link there fails the move below instead.
    if (fs::exists(trashFolder))
        throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le skill existe déjà dans la corbeille."));
    fs::move(record.url, trashFolder);
    failedSyncTargets_.remove(id);
}

void LocalWorkspaceService::removeTargetCopy(const QString &slug, TargetKind target, const Configuration &config,
                                             const std::optional<QString> &skillDigest)
{
    WorkspaceValidation::validateSlug(slug);
    const QString root = config.root(target);
    if (fs::linkStatus(root).kind == fs::Kind::none)
        return;
    // A link at the root (dangling too), or a root that now resolves into or around
    // the workspace, is refused.
    checkTargetRoot(target, config);
    const std::shared_ptr<fs::HeldFolder> held = holdRoot(root);
    const QString copy = fs::join(root, slug);
    if (!SecureFileTree::isInside(copy, root))
        throw ORUVENWorkspaceError::invalidPath(PathViolation::outsideRoot);
    if (!fs::exists(copy))
        return;
    if (fs::linkStatus(copy).kind == fs::Kind::symlink)
        throw ORUVENWorkspaceError::symlinkUnsupported(copy);
    const QString parked = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid())
                                                                 + QStringLiteral("-removed-") + toRawValue(target)
                                                                 + QLatin1Char('-') + slug);
    fs::move(copy, parked);
    bool disposable = false;
    try {
        disposable = skillDigest && SecureFileTree::snapshot(parked, TreeFilter::excludingManifest).digest == *skillDigest;
    } catch (...) {
    }
    if (disposable)
        fs::removeTree(parked);
}

QFuture<WorkspaceOverview> LocalWorkspaceService::restore(const QUuid &id)
{
    return runBootstrapped<WorkspaceOverview>([this, id](const Configuration &config) {
        return restoreNow(id, config);
    });
}

WorkspaceOverview LocalWorkspaceService::restoreNow(const QUuid &id, const Configuration &config)
{
    const QString trashFolder = fs::join(config.trash(), uuidText(id));
    if (!fs::exists(trashFolder))
        throw ORUVENWorkspaceError::skillNotFound(id);
    SkillManifest manifest = readManifest(trashFolder);
    if (manifest.id != id)
        throw ORUVENWorkspaceError::integrityFailure(
            QStringLiteral("L’identifiant de la corbeille ne correspond pas au manifeste."));
    ensureUnique(manifest.slug, config, id);
    manifest.revision = AuthoringRules::raisedRevision(manifest.revision);
    manifest.updatedAt = currentDate();
    writeManifest(manifest, trashFolder);

    const QString destination = fs::join(config.skillsFolder(), manifest.slug);
    fs::move(trashFolder, destination);
    try {
        createSnapshot(manifest, destination, config);
    } catch (...) {
        try {
            if (fs::linkStatus(trashFolder).kind == fs::Kind::none)
                fs::move(destination, trashFolder);
        } catch (...) {
        }
        throw;
    }
    // The content is the one the skill had in the trash.
    synchronize(manifest, destination, config);
    return makeOverview(config);
}

QFuture<WorkspaceOverview> LocalWorkspaceService::deletePermanently(const QUuid &id)
{
    return runBootstrapped<WorkspaceOverview>([this, id](const Configuration &config) {
        if (!fs::exists(fs::join(config.trash(), uuidText(id))))
            throw ORUVENWorkspaceError::skillNotFound(id);
        deleteTrashed(id, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::emptyTrash()
{
    return runBootstrapped<WorkspaceOverview>([this](const Configuration &config) {
        QList<QUuid> ids;
        for (const SkillRecord &record : trashedManifests(config))
            ids.append(record.manifest.id);
        for (const QUuid &id : ids)
            deleteTrashed(id, config);
        return makeOverview(config);
    });
}

void LocalWorkspaceService::deleteTrashed(const QUuid &id, const Configuration &config)
{
    // The trash entry, then the history, each leave in one move, so an interrupted
    // removal never leaves half a skill behind; each is then removed from the
    // recovery folder as an item (a link is removed as a link, nothing behind it is
    // touched). A failure of that last removal leaves the parked item there.
    const auto removeThroughRecovery = [&](const QString &path, const QString &kind) {
        const QString parked = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid()) + kind
                                                                     + uuidText(id));
        fs::move(path, parked);
        fs::removeTreeQuietly(parked);
    };
    removeThroughRecovery(fs::join(config.trash(), uuidText(id)), QStringLiteral("-deleted-"));
    const QString history = fs::join(config.historyFolder(), uuidText(id));
    if (fs::linkStatus(history).kind != fs::Kind::none)
        removeThroughRecovery(history, QStringLiteral("-history-"));
    failedSyncTargets_.remove(id);
}

} // namespace oruven
