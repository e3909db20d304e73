#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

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
    const QString skillHistory = fs::join(config.historyFolder(), uuidText(manifest.id));
    fs::makeDirectories(skillHistory, 0700);
    const QString name = QString::number(manifest.revision) + QLatin1Char('-') + uuidText(QUuid::createUuid());
    SecureFileTree::copyTree(skillURL, fs::join(skillHistory, name), TreeFilter::allVisible);
}

void LocalWorkspaceService::ensureUnique(const QString &slug, const Configuration &config,
                                         const std::optional<QUuid> &excludingTrashID)
{
    const QString key = TextRules::canonical(TextRules::lowercased(slug));
    bool taken = false;
    for (const SkillRecord &record : activeManifests(config))
        if (TextRules::canonical(TextRules::lowercased(record.manifest.slug)) == key)
            taken = true;
    // The trash is always read, so that its listing errors are reported as well.
    for (const SkillRecord &record : trashedManifests(config)) {
        if (excludingTrashID && record.manifest.id == *excludingTrashID)
            continue;
        if (TextRules::canonical(TextRules::lowercased(record.manifest.slug)) == key)
            taken = true;
    }
    if (taken)
        throw ORUVENWorkspaceError::duplicateSlug(slug);
}

} // namespace oruven
