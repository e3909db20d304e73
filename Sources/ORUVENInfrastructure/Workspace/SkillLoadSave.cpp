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
    std::optional<QString> priorDigest;
    const StagedSnapshot snapshot = publishStage(
        stage, config,
        [&] {
            // The assistants' copies are compared with the skill as it stood before.
            priorDigest = SecureFileTree::snapshot(record.url, TreeFilter::excludingManifest).digest;
            SecureFileTree::copyTree(record.url, stage, TreeFilter::allVisible, false);
            writeSkillMD(skillMD, stage);
            writeStagedManifest(saved, stage);
        },
        [&] { replaceCanonical(record.url, stage, config); });
    recordStagedSnapshot(saved, snapshot, record.url, config);
    synchronize(saved, record.url, config, priorDigest);
    return readSkillDetail(saved, record.url, config);
}

void LocalWorkspaceService::replaceCanonical(const QString &destination, const QString &staged,
                                             const Configuration &config)
{
    const QString parked = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid())
                                                                 + QStringLiteral("-canonical-")
                                                                 + fs::fileName(destination));
    // One atomic swap: the canonical path always holds a complete skill folder. The
    // exchange answers false where the file system does not support it.
    if (fs::exchange(staged, destination)) {
        // The old folder now lies at the staged path; it leaves through the
        // recovery folder. A failed clean-up keeps it where it is. Either place is
        // a leftover, so this move needs no folder sync of its own.
        try {
            fs::move(staged, parked, false);
        } catch (...) {
            return;
        }
        fs::removeTreeQuietly(parked);
        return;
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
    fs::removeTreeQuietly(parked);
}

} // namespace oruven
