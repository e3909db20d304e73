#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

namespace oruven {

QFuture<SkillDetail> LocalWorkspaceService::loadSkill(const QUuid &id)
{
    return runBootstrapped<SkillDetail>([this, id](const Configuration &config) {
        const SkillRecord record = activeRecord(id, config);
        return readSkillDetail(record.manifest, record.url, config);
    });
}

QFuture<SkillDetail> LocalWorkspaceService::saveSkill(const QUuid &id, qint64 expectedRevision,
                                                      const QString &skillMD)
{
    return runBootstrapped<SkillDetail>([this, id, expectedRevision, skillMD](const Configuration &config) {
        return saveSkillNow(id, expectedRevision, skillMD, config);
    });
}

SkillDetail LocalWorkspaceService::saveSkillNow(const QUuid &id, qint64 expectedRevision,
                                                const QString &skillMD, const Configuration &config)
{
    const SkillRecord record = activeRecord(id, config);
    if (record.manifest.revision != expectedRevision)
        throw ORUVENWorkspaceError::revisionConflict(expectedRevision, record.manifest.revision);
    if (TextRules::trimmed(skillMD).isEmpty())
        throw ORUVENWorkspaceError::missingSkillFile(record.manifest.slug);
    AuthoringRules::checkSkillTextSize(skillMD);

    SkillManifest saved = record.manifest;
    saved.revision = AuthoringRules::raisedRevision(saved.revision);
    saved.updatedAt = currentDate();

    const QString stage = makeStage(config);
    QStringList keptDigests;
    std::optional<QString> keptAs;
    const StagedSnapshot snapshot = publishStage(
        stage, config,
        [&] {
            // The assistants' copies are compared with the skill as it stood before.
            keptDigests.append(SecureFileTree::snapshot(record.url, TreeFilter::excludingManifest).digest);
            SecureFileTree::copyTree(record.url, stage, TreeFilter::allVisible, false);
            writeSkillMD(skillMD, stage);
            writeStagedManifest(saved, stage);
        },
        [&] {
            keptAs = replaceCanonical(record.url, stage, config, [&](const QString &old) {
                return !matchesLatestSnapshot(record.manifest, old, config);
            });
        });
    if (keptAs) {
        // The folder changed outside the application is kept in recovery; the copies
        // the assistants hold of the skill as last written are found in its history
        // (its latest snapshot, looked at before this save's own joins it).
        for (const QString &kept : latestSnapshots(record.manifest, config)) {
            try {
                keptDigests.append(SecureFileTree::snapshot(kept, TreeFilter::excludingManifest).digest);
            } catch (...) {
            }
        }
    }
    recordStagedSnapshot(saved, snapshot, record.url, config);
    QString notice;
    if (keptAs) {
        notice = QStringLiteral("Le skill « %1 » avait été modifié en dehors d’ORUVEN : l’ancienne version "
                                "est conservée dans .oruven/recovery/%2.")
                     .arg(saved.displayName, *keptAs);
    }
    try {
        synchronize(saved, record.url, config, keptDigests);
    } catch (const ORUVENWorkspaceError &error) {
        // The save itself stands; the user still learns where the old version went.
        if (notice.isEmpty())
            throw;
        throw error.withNotice(notice);
    }
    SkillDetail detail = readSkillDetail(saved, record.url, config);
    detail.notice = notice;
    return detail;
}

bool LocalWorkspaceService::matchesLatestSnapshot(const SkillManifest &manifest, const QString &folder,
                                                  const Configuration &config) noexcept
{
    // What the service itself last wrote of the skill is its latest history snapshot
    // (several of one revision are all its own). A folder that equals one of them,
    // with nothing a snapshot leaves out (hidden entries), holds nothing that is not
    // kept there. Anything that cannot be read or compared counts as a difference.
    try {
        const QStringList candidates = latestSnapshots(manifest, config);
        if (candidates.isEmpty() || SecureFileTree::holdsEntriesLeftOut(folder, TreeFilter::allVisible))
            return false;
        const QString digest = SecureFileTree::snapshot(folder, TreeFilter::allVisible).digest;
        for (const QString &candidate : candidates)
            if (SecureFileTree::snapshot(candidate, TreeFilter::allVisible).digest == digest)
                return true;
    } catch (...) {
    }
    return false;
}

QStringList LocalWorkspaceService::latestSnapshots(const SkillManifest &manifest, const Configuration &config) noexcept
{
    try {
        const QString history = fs::join(config.historyFolder(), uuidText(manifest.id));
        if (fs::linkStatus(history).kind != fs::Kind::directory)
            return {};
        qint64 latest = -1;
        QStringList candidates;
        for (const fs::DirectoryEntry &entry : fs::listDirectory(history, false)) {
            const qsizetype dash = entry.name.indexOf(QLatin1Char('-'));
            if (dash <= 0 || entry.status.kind != fs::Kind::directory)
                continue;
            bool number = false;
            const qint64 revision = entry.name.left(dash).toLongLong(&number);
            if (!number || revision < latest)
                continue;
            if (revision > latest)
                candidates.clear();
            latest = revision;
            candidates.append(fs::join(history, entry.name));
        }
        return candidates;
    } catch (...) {
    }
    return {};
}

std::optional<QString> LocalWorkspaceService::replaceCanonical(const QString &destination, const QString &staged,
                                                               const Configuration &config,
                                                               const std::function<bool(const QString &)> &keep)
{
    const QString name = uuidText(QUuid::createUuid()) + QStringLiteral("-canonical-") + fs::fileName(destination);
    const QString parked = fs::join(config.recoveryFolder(), name);
    // The old folder is looked at where it lies once it is out of the skill's place,
    // so what is kept is exactly what was replaced (made durable there by the syncfs
    // that follows the swap).
    const auto release = [&]() -> std::optional<QString> {
        if (keep && keep(parked))
            return name;
        fs::removeTreeQuietly(parked);
        return std::nullopt;
    };
    // One atomic swap: the canonical path always holds a complete skill folder. The
    // exchange answers false where the file system does not support it.
    if (fs::exchange(staged, destination)) {
        // The old folder now lies at the staged path; it leaves through the
        // recovery folder. A failed clean-up keeps it where it is. Either place is
        // a leftover, so this move needs no folder sync of its own.
        try {
            fs::move(staged, parked, false);
        } catch (...) {
            return std::nullopt;
        }
        return release();
    }

    // Without an exchange: park the old folder, move the new one in, release.
    fs::move(destination, parked);
    try {
        fs::move(staged, destination);
    } catch (...) {
        try {
            if (fs::linkStatus(destination).kind == fs::Kind::none)
                fs::move(parked, destination);
        } catch (...) {
        }
        throw;
    }
    return release();
}

} // namespace oruven
