#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QMap>

#include <algorithm>

namespace oruven {

namespace {

// The reason of a blocked entry for the error that stopped its scan.
QString blockedReason(const ORUVENWorkspaceError &error)
{
    switch (error.kind()) {
    case ORUVENWorkspaceError::Kind::invalidPath:
        return QStringLiteral("invalidPath");
    case ORUVENWorkspaceError::Kind::symlinkUnsupported:
        return QStringLiteral("symlinkUnsupported");
    case ORUVENWorkspaceError::Kind::missingSkillFile:
        return QStringLiteral("missingSkillFile");
    case ORUVENWorkspaceError::Kind::unsafeImport:
        return QStringLiteral("unsafeContent");
    default:
        return QStringLiteral("unreadable");
    }
}

} // namespace

QFuture<ImportPlan> LocalWorkspaceService::scanImports()
{
    return runBootstrapped<ImportPlan>([this](const Configuration &config) {
        return scanImportsNow(config);
    });
}

ImportPlan LocalWorkspaceService::scanImportsNow(const Configuration &config)
{
    QSet<QString> excluding;
    for (const SkillRecord &record : activeManifests(config))
        excluding.insert(TextRules::caseKey(record.manifest.slug));

    const SourceScan claude = scanSource(config.claude, TargetKind::claude, excluding);
    const SourceScan codex = scanSource(config.codex, TargetKind::codex, excluding);

    QHash<QString, ImportCandidate> claudeByKey;
    QHash<QString, ImportCandidate> codexByKey;
    for (const ImportCandidate &candidate : claude.valid)
        claudeByKey.insert(TextRules::caseKey(candidate.slug), candidate);
    for (const ImportCandidate &candidate : codex.valid)
        codexByKey.insert(TextRules::caseKey(candidate.slug), candidate);
    QStringList keys = claudeByKey.keys();
    for (const QString &key : codexByKey.keys())
        if (!claudeByKey.contains(key))
            keys.append(key);
    std::sort(keys.begin(), keys.end(), TextRules::plainLess);

    ImportPlan plan;
    for (const QString &key : keys) {
        const auto onClaude = claudeByKey.constFind(key);
        const auto onCodex = codexByKey.constFind(key);
        if (onCodex == codexByKey.cend()) {
            plan.candidates.append(*onClaude);
        } else if (onClaude == claudeByKey.cend()) {
            plan.candidates.append(*onCodex);
        } else if (onClaude->digest == onCodex->digest) {
            ImportCandidate identical = *onClaude;
            identical.id = QUuid::createUuid();
            identical.classification = ImportClassification::identical;
            plan.candidates.append(identical);
        } else {
            ImportCollision collision;
            collision.id = QUuid::createUuid();
            collision.slug = onClaude->slug;
            collision.claude = *onClaude;
            collision.claude.id = QUuid::createUuid();
            collision.claude.classification = ImportClassification::singleSource;
            collision.codex = *onCodex;
            collision.codex.id = QUuid::createUuid();
            collision.codex.classification = ImportClassification::singleSource;
            plan.collisions.append(collision);
        }
    }
    std::stable_sort(plan.candidates.begin(), plan.candidates.end(),
                     [](const ImportCandidate &lhs, const ImportCandidate &rhs) {
                         return TextRules::plainLess(lhs.slug, rhs.slug);
                     });
    std::stable_sort(plan.collisions.begin(), plan.collisions.end(),
                     [](const ImportCollision &lhs, const ImportCollision &rhs) {
                         return TextRules::plainLess(lhs.slug, rhs.slug);
                     });
    plan.blocked = claude.blocked + codex.blocked;
    std::stable_sort(plan.blocked.begin(), plan.blocked.end(),
                     [](const BlockedImport &lhs, const BlockedImport &rhs) {
                         const int byName = TextRules::plainCompare(lhs.name, rhs.name);
                         if (byName != 0)
                             return byName < 0;
                         return TextRules::plainLess(toRawValue(lhs.source), toRawValue(rhs.source));
                     });
    plan.id = QUuid::createUuid();
    plan.revision = 1;
    pendingPlan_ = plan;
    return plan;
}

LocalWorkspaceService::SourceScan LocalWorkspaceService::scanSource(const QString &root, TargetKind source,
                                                                    const QSet<QString> &excluding)
{
    SourceScan result;
    // Any link at the root is refused, also one whose target is missing.
    if (fs::linkStatus(root).kind == fs::Kind::none)
        return result;
    rejectRootSymlink(root);
    const std::shared_ptr<fs::HeldFolder> held = holdRoot(root);

    // Listed in plain text order: the first of two names differing only in case wins.
    const QList<fs::DirectoryEntry> entries = fs::listDirectory(root);
    QSet<QString> taken;
    for (const fs::DirectoryEntry &entry : entries) {
        if (entry.rawName.startsWith('.'))
            continue;
        if (entry.status.kind == fs::Kind::symlink) {
            result.blocked.append({source, entry.name, QStringLiteral("symlinkUnsupported")});
            continue;
        }
        if (entry.status.kind != fs::Kind::directory)
            continue;
        const QString folder = fs::join(root, entry.name);
        try {
            if (!entry.validName)
                throw ORUVENWorkspaceError::invalidPath(PathViolation::invalidSlug);
            WorkspaceValidation::validateSlug(entry.name);
            const QString key = TextRules::caseKey(entry.name);
            if (excluding.contains(key) || taken.contains(key))
                continue;
            taken.insert(key);
            if (!fs::exists(fs::join(folder, QStringLiteral("SKILL.md"))))
                throw ORUVENWorkspaceError::missingSkillFile(entry.name);
            const FileTreeSnapshot snapshot = SecureFileTree::snapshot(folder, TreeFilter::excludingManifest);
            ImportCandidate candidate;
            candidate.id = QUuid::createUuid();
            candidate.slug = entry.name;
            candidate.source = source;
            candidate.digest = snapshot.digest;
            candidate.classification = ImportClassification::singleSource;
            candidate.sourceURL = folder;
            result.valid.append(candidate);
        } catch (const ORUVENWorkspaceError &error) {
            result.blocked.append({source, entry.name, blockedReason(error)});
        } catch (...) {
            result.blocked.append({source, entry.name, QStringLiteral("unreadable")});
        }
    }
    return result;
}

} // namespace oruven
