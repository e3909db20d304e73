#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QStringDecoder>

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

void LocalWorkspaceService::installTargetCopy(const SkillManifest &manifest, const QString &skillURL,
                                              TargetKind target, const Configuration &config,
                                              const std::optional<QString> &priorDigest)
{
    checkTargetRoot(target, config);
    const QString root = config.root(target);
    fs::makeDirectories(root, 0700);
    const QString destination = fs::join(root, manifest.slug);

    const FileTreeSnapshot skill = SecureFileTree::snapshot(skillURL, TreeFilter::excludingManifest);
    std::optional<QString> existingDigest;
    if (fs::exists(destination)) {
        // A copy that cannot be digested is never replaced: this throws.
        existingDigest = SecureFileTree::snapshot(destination, TreeFilter::excludingManifest).digest;
        if (*existingDigest == skill.digest)
            return;
    }

    const QString stage = makeStage(config);
    const QString parking = fs::join(config.recoveryFolder(),
                                     uuidText(QUuid::createUuid()) + QLatin1Char('-')
                                         + toRawValue(target) + QLatin1Char('-') + manifest.slug);
    bool parked = false;
    try {
        SecureFileTree::copyTree(skillURL, stage, TreeFilter::excludingManifest);
        if (fs::exists(destination)) {
            fs::move(destination, parking);
            parked = true;
        }
        fs::move(stage, destination);
    } catch (...) {
        if (parked) {
            try {
                if (fs::exists(parking) && fs::linkStatus(destination).kind == fs::Kind::none)
                    fs::move(parking, destination);
            } catch (...) {
            }
        }
        // Whatever part of the stage was made goes again (the copy may have failed
        // after creating its folder).
        try {
            fs::removeTree(stage);
        } catch (...) {
        }
        throw;
    }
    // A parked copy that held content found nowhere else (edited by hand, or a
    // foreign folder of the same name) stays in the recovery folder.
    const bool disposable = parked && existingDigest && priorDigest && *existingDigest == *priorDigest;
    if (disposable) {
        try {
            fs::removeTree(parking);
        } catch (...) {
        }
    }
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
    synchronize(manifest, skillURL, config, current);
}

void LocalWorkspaceService::synchronize(const SkillManifest &manifest, const QString &skillURL,
                                        const Configuration &config,
                                        const std::optional<QString> &priorDigest)
{
    QList<TargetKind> failed;
    for (const TargetKind target : allCases<TargetKind>()) {
        try {
            installTargetCopy(manifest, skillURL, target, config, priorDigest);
        } catch (...) {
            failed.append(target);
        }
    }
    if (failed.isEmpty()) {
        failedSyncTargets_.remove(manifest.id);
        return;
    }
    failedSyncTargets_.insert(manifest.id, QSet<TargetKind>(failed.cbegin(), failed.cend()));
    throw ORUVENWorkspaceError::partialSync(failed);
}

SyncState LocalWorkspaceService::syncState(const SkillManifest &manifest, const QString &skillURL,
                                           const Configuration &config) const
{
    const auto remembered = failedSyncTargets_.constFind(manifest.id);
    if (remembered != failedSyncTargets_.cend() && !remembered->isEmpty())
        return SyncState::failed;

    // The canonical folder must be digestible: its error fails the caller.
    const QString digest = SecureFileTree::snapshot(skillURL, TreeFilter::excludingManifest).digest;
    bool missing = false;
    bool drifted = false;
    bool undigestible = false;
    for (const TargetKind target : allCases<TargetKind>()) {
        const QString copy = fs::join(config.root(target), manifest.slug);
        try {
            if (!fs::exists(copy)) {
                missing = true;
                continue;
            }
            const QString copyDigest = SecureFileTree::snapshot(copy, TreeFilter::excludingManifest).digest;
            if (copyDigest != digest)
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
    const QByteArray bytes = fs::readWholeFile(file, SecureFileTree::maximumFileSize);
    // The text as stored: an initial byte-order mark is kept, not dropped.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw PlatformError::fromErrno(EILSEQ, QStringLiteral("read"), file);
    const FileTreeSnapshot tree = SecureFileTree::snapshot(skillURL, TreeFilter::allVisible);
    SkillDetail detail;
    detail.manifest = manifest;
    detail.skillMD = text;
    detail.relativeFiles = tree.relativeFiles();
    detail.contentRevision = tree.digest;
    detail.syncState = syncState(manifest, skillURL, config);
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
