#include "LocalWorkspaceService.h"

#include "AuthoringRules.h"
#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cerrno>

namespace oruven {

void LocalWorkspaceService::checkTargetRoot(TargetKind target, const Configuration &config) const
{
    const QString root = config.root(target);
    rejectRootSymlink(root);
    // An assistant folder may have become a link into the workspace (or one of its
    // parents may have) since the bootstrap checked the topology.
    const QString resolvedRoot = fs::resolveExisting(root);
    const QString resolvedWorkspace = fs::resolveExisting(config.workspace);
    if (SecureFileTree::isInside(resolvedRoot, resolvedWorkspace)
        || SecureFileTree::isInside(resolvedWorkspace, resolvedRoot))
        throw ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots);
}

std::optional<LocalWorkspaceService::PreparedCopy>
LocalWorkspaceService::prepareTargetCopy(const SkillManifest &manifest, const QString &skillURL, TargetKind target,
                                         const Configuration &config, std::optional<QString> &skillDigest)
{
    checkTargetRoot(target, config);
    const QString root = config.root(target);
    fs::makeDirectories(root, 0700);
    PreparedCopy copy;
    copy.root = holdRoot(root);
    copy.target = target;
    copy.destination = fs::join(root, manifest.slug);

    if (!skillDigest)
        skillDigest = SecureFileTree::snapshot(skillURL, TreeFilter::excludingManifest).digest;
    if (fs::exists(copy.destination)) {
        try {
            copy.existingDigest = SecureFileTree::snapshot(copy.destination, TreeFilter::excludingManifest).digest;
            if (*copy.existingDigest == *skillDigest)
                return std::nullopt;
        } catch (const ORUVENWorkspaceError &) {
            // A copy whose SKILL.md was made a link by hand has drifted from its
            // skill: it is parked whole (a move never follows the link) and replaced,
            // and kept in the recovery folder, having no digest to be found elsewhere.
            // A copy that is itself a link, or that cannot be digested for any other
            // reason, is never replaced.
            if (fs::linkStatus(copy.destination).kind != fs::Kind::directory
                || fs::linkStatus(fs::join(copy.destination, QStringLiteral("SKILL.md"))).kind != fs::Kind::symlink)
                throw;
        }
    }

    copy.stage = makeStage(config);
    copy.parking = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid()) + QLatin1Char('-')
                                                         + toRawValue(target) + QLatin1Char('-') + manifest.slug);
    try {
        // Made durable by the caller, with the other target's stage, before publishing.
        SecureFileTree::copyTree(skillURL, copy.stage, TreeFilter::excludingManifest, false);
    } catch (...) {
        // Whatever part of the stage was made goes again (the copy may have failed
        // after creating its folder).
        fs::removeTreeQuietly(copy.stage);
        throw;
    }
    return copy;
}

bool LocalWorkspaceService::holdsOwnEntries(const QString &copy) noexcept
{
    // The digests compare only what a copy receives from its skill; whatever else it
    // holds (hidden entries, an "oruven.json") exists only there. A copy that cannot
    // be listed to the end is taken to hold more.
    try {
        return SecureFileTree::holdsEntriesLeftOut(copy, TreeFilter::excludingManifest);
    } catch (...) {
        return true;
    }
}

bool LocalWorkspaceService::publishTargetCopy(const PreparedCopy &copy, const QStringList &keptDigests)
{
    bool parked = false;
    try {
        if (fs::exists(copy.destination)) {
            fs::move(copy.destination, copy.parking, false);
            parked = true;
        }
        fs::move(copy.stage, copy.destination, false);
    } catch (...) {
        if (parked) {
            try {
                if (fs::exists(copy.parking) && fs::linkStatus(copy.destination).kind == fs::Kind::none)
                    fs::move(copy.parking, copy.destination);
            } catch (...) {
            }
        }
        fs::removeTreeQuietly(copy.stage);
        throw;
    }
    // A parked copy that held content found nowhere else (edited by hand, a foreign
    // folder of the same name, or entries the skill never has, such as hidden files)
    // stays in the recovery folder.
    if (parked && copy.existingDigest && keptDigests.contains(*copy.existingDigest)
        && !holdsOwnEntries(copy.parking))
        fs::removeTreeQuietly(copy.parking);
    return parked;
}

void LocalWorkspaceService::synchronize(const SkillManifest &manifest, const QString &skillURL,
                                        const Configuration &config)
{
    std::optional<QString> current;
    try {
        current = SecureFileTree::snapshot(skillURL, TreeFilter::excludingManifest).digest;
    } catch (...) {
        // Every install fails on the same snapshot below.
    }
    synchronize(manifest, skillURL, config, current ? QStringList{*current} : QStringList(), current);
}

void LocalWorkspaceService::synchronize(const SkillManifest &manifest, const QString &skillURL,
                                        const Configuration &config,
                                        const QStringList &keptDigests,
                                        std::optional<QString> skillDigest)
{
    QList<SyncRequest> requests{SyncRequest{manifest, skillURL, keptDigests, std::move(skillDigest)}};
    const QList<TargetKind> failed = synchronizeAll(requests, config).constFirst();
    if (!failed.isEmpty())
        throw ORUVENWorkspaceError::partialSync(failed);
}

QList<QList<TargetKind>> LocalWorkspaceService::synchronizeAll(QList<SyncRequest> &requests,
                                                               const Configuration &config)
{
    // Every copy is staged first (the skills in parallel, each claude then codex),
    // all stages are made durable by one syncfs, the copies are published in request
    // order, and then the folders their moves changed are synced (an assistant folder
    // may lie on another file system than the workspace). Each target of each skill
    // fails on its own, except a failed sync, which fails every copy it was to make
    // durable.
    struct Pending
    {
        QSet<TargetKind> failed;
        QList<PreparedCopy> prepared;
    };
    QList<Pending> pending(requests.size());
    const auto prepare = [&](qsizetype index) {
        SyncRequest &request = requests[index];
        for (const TargetKind target : allCases<TargetKind>()) {
            try {
                if (std::optional<PreparedCopy> copy =
                        prepareTargetCopy(request.manifest, request.skillURL, target, config, request.skillDigest))
                    pending[index].prepared.append(*copy);
            } catch (...) {
                pending[index].failed.insert(target);
            }
        }
    };
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < requests.size(); ++i)
        indexes.append(i);
    if (requests.size() > 1)
        QtConcurrent::blockingMap(indexes, prepare);
    else
        std::for_each(indexes.cbegin(), indexes.cend(), prepare);

    const auto removeStages = [](const QList<PreparedCopy> &copies) {
        for (const PreparedCopy &copy : copies)
            fs::removeTreeQuietly(copy.stage);
    };
    const PreparedCopy *first = nullptr;
    for (const Pending &entry : pending)
        if (!first && !entry.prepared.isEmpty())
            first = &entry.prepared.constFirst();
    if (first) {
        try {
            fs::syncFileSystem(first->stage);
        } catch (...) {
            for (Pending &entry : pending) {
                for (const PreparedCopy &copy : entry.prepared)
                    entry.failed.insert(copy.target);
                removeStages(entry.prepared);
                entry.prepared.clear();
            }
        }
    }
    QList<QList<PreparedCopy>> published(requests.size());
    QStringList changedFolders;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        for (const PreparedCopy &copy : pending[i].prepared) {
            try {
                const bool parked = publishTargetCopy(copy, requests[i].keptDigests);
                published[i].append(copy);
                const QString root = fs::parentPath(copy.destination);
                if (!changedFolders.contains(root))
                    changedFolders.append(root);
                if (parked && !changedFolders.contains(config.recoveryFolder()))
                    changedFolders.append(config.recoveryFolder());
            } catch (...) {
                pending[i].failed.insert(copy.target);
            }
        }
    }
    try {
        for (const QString &folder : changedFolders)
            fs::syncDirectory(folder);
    } catch (...) {
        for (qsizetype i = 0; i < requests.size(); ++i)
            for (const PreparedCopy &copy : published[i])
                pending[i].failed.insert(copy.target);
    }
    QList<QList<TargetKind>> answers;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        QList<TargetKind> failed;
        for (const TargetKind target : allCases<TargetKind>())
            if (pending[i].failed.contains(target))
                failed.append(target);
        if (failed.isEmpty())
            failedSyncTargets_.remove(requests[i].manifest.id);
        else
            failedSyncTargets_.insert(requests[i].manifest.id, QSet<TargetKind>(failed.cbegin(), failed.cend()));
        answers.append(failed);
    }
    return answers;
}

SyncState LocalWorkspaceService::syncState(const SkillManifest &manifest, const QString &skillURL,
                                           const Configuration &config,
                                           const std::optional<QString> &skillDigest) const
{
    const auto remembered = failedSyncTargets_.constFind(manifest.id);
    if (remembered != failedSyncTargets_.cend() && !remembered->isEmpty())
        return SyncState::failed;

    // The canonical folder must be digestible: its error fails the caller.
    const QString digest =
        skillDigest ? *skillDigest : SecureFileTree::snapshot(skillURL, TreeFilter::excludingManifest).digest;
    bool missing = false;
    bool drifted = false;
    bool undigestible = false;
    for (const TargetKind target : allCases<TargetKind>()) {
        const QString copy = fs::join(config.root(target), manifest.slug);
        try {
            const std::optional<FileTreeSnapshot> copyTree =
                SecureFileTree::snapshotIfPresent(copy, TreeFilter::excludingManifest);
            if (!copyTree) {
                missing = true;
                continue;
            }
            if (copyTree->digest != digest)
                drifted = true;
        } catch (const QException &) {
            // A copy another program made unreadable (a link, a FIFO, a file in place
            // of the folder) marks this skill only; the overview goes on.
            undigestible = true;
        }
    }
    if (undigestible)
        return SyncState::failed;
    if (missing)
        return SyncState::missing;
    if (drifted)
        return SyncState::drifted;
    return SyncState::inSync;
}

SkillDetail LocalWorkspaceService::readSkillDetail(const SkillManifest &manifest, const QString &skillURL,
                                                   const Configuration &config) const
{
    const QString file = fs::join(skillURL, QStringLiteral("SKILL.md"));
    if (!fs::exists(file))
        throw ORUVENWorkspaceError::missingSkillFile(manifest.slug);
    // The tree first: a SKILL.md that is a link or over the limit is refused as any
    // other entry of the skill would be.
    const FileTreeSnapshot tree = SecureFileTree::snapshot(skillURL, TreeFilter::allVisible);
    // Read with the same refusals, should it have changed since the walk.
    const fs::ReadResult read = fs::readFile(file, SecureFileTree::maximumFileSize, true, false);
    switch (read.outcome) {
    case fs::ReadOutcome::ok:
        break;
    case fs::ReadOutcome::symlink:
        throw ORUVENWorkspaceError::symlinkUnsupported(fs::fileName(file));
    case fs::ReadOutcome::notRegular:
        throw PlatformError::fromErrno(EINVAL, QStringLiteral("read"), file);
    case fs::ReadOutcome::tooLarge:
        throw ORUVENWorkspaceError::unsafeImport(fs::fileName(file));
    }
    // The text exactly as stored, a leading byte-order mark included: the editor
    // saves it back, and unchanged text must give the same bytes.
    const QString text = AuthoringRules::decodeSkillText(read.data, file, LeadingByteOrderMark::keep);
    SkillDetail detail;
    detail.manifest = manifest;
    detail.skillMD = text;
    detail.relativeFiles = tree.relativeFiles();
    detail.contentRevision = tree.digest;
    detail.syncState =
        syncState(manifest, skillURL, config, SecureFileTree::narrowed(tree, TreeFilter::excludingManifest).digest);
    return detail;
}

QFuture<SkillDetail> LocalWorkspaceService::synchronize(const QUuid &id)
{
    return runBootstrapped<SkillDetail>([this, id](const Configuration &config) {
        const SkillRecord record = activeRecord(id, config);
        synchronize(record.manifest, record.url, config);
        return readSkillDetail(record.manifest, record.url, config);
    });
}

} // namespace oruven
