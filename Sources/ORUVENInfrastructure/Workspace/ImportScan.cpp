/*
 * Compares the skill folders found in the two assistants' roots and builds an import plan from
 * them. scanImports queues the work on the service's executor; scanImportsNow collects the slugs
 * already in use, runs scanSource on each root, then pairs the results by case key into
 * candidates, collisions and blocked entries. The finished plan is both returned and kept in
 * pendingPlan_, replacing the one before it. Within scanSource, names are judged one after another
 * and only the reading of folders is spread over threads.
 */
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QMap>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>

namespace oruven {

namespace {

// The reason of a blocked entry for the error that stopped its scan.
QString blockedReason(const ORUVENWorkspaceError &error)
{
    // A kind without a case of its own shares "unreadable" with the failures that are not
    // workspace errors at all (see scanSource).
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

// Must run on the executor, because it writes pendingPlan_ without a lock.
ImportPlan LocalWorkspaceService::scanImportsNow(const Configuration &config)
{
    // Kept as case keys, so a folder whose name differs from an active skill's slug only in case
    // is skipped too.
    QSet<QString> excluding;
    for (const SkillRecord &record : activeManifests(config))
        excluding.insert(TextRules::caseKey(record.manifest.slug));

    const SourceScan claude = scanSource(config.claude, TargetKind::claude, excluding);
    const SourceScan codex = scanSource(config.codex, TargetKind::codex, excluding);

    // scanSource lets a case key through once per root, so no insert here overwrites an earlier
    // candidate.
    QHash<QString, ImportCandidate> claudeByKey;
    QHash<QString, ImportCandidate> codexByKey;
    for (const ImportCandidate &candidate : claude.valid)
        claudeByKey.insert(TextRules::caseKey(candidate.slug), candidate);
    for (const ImportCandidate &candidate : codex.valid)
        codexByKey.insert(TextRules::caseKey(candidate.slug), candidate);
    // The union of both key sets: {a, b} and {b, c} give a, b, c. Sorting is needed because QHash
    // hands out its keys in no fixed order.
    QStringList keys = claudeByKey.keys();
    for (const QString &key : codexByKey.keys())
        if (!claudeByKey.contains(key))
            keys.append(key);
    std::sort(keys.begin(), keys.end(), TextRules::plainLess);

    ImportPlan plan;
    // With a and b on claude, b and c on codex, and different digests for b, the candidates are a
    // and c and the one collision is b. Each key comes from at least one map, so when one lookup
    // fails the other iterator can be dereferenced.
    for (const QString &key : keys) {
        const auto onClaude = claudeByKey.constFind(key);
        const auto onCodex = codexByKey.constFind(key);
        if (onCodex == codexByKey.cend()) {
            plan.candidates.append(*onClaude);
        } else if (onClaude == claudeByKey.cend()) {
            plan.candidates.append(*onCodex);
        } else if (onClaude->digest == onCodex->digest) {
            // One entry stands for both copies. It keeps claude's slug, source and folder, so only
            // the classification tells that codex has the same content.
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
    // The loop ran in case-key order, while the lists are ordered by the slug as spelled.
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
                         // The same name can be blocked in both roots; the source then decides, so
                         // the order stays fixed.
                         const int byName = TextRules::plainCompare(lhs.name, rhs.name);
                         if (byName != 0)
                             return byName < 0;
                         return TextRules::plainLess(toRawValue(lhs.source), toRawValue(rhs.source));
                     });
    // Set before the plan is stored, so pendingPlan_ and the returned plan carry the same id.
    plan.id = QUuid::createUuid();
    plan.revision = 1;
    pendingPlan_ = plan;
    return plan;
}

// A missing root gives an empty result, and a root that is a link throws and ends the whole scan.
// A failure inside one folder only blocks that entry.
LocalWorkspaceService::SourceScan LocalWorkspaceService::scanSource(const QString &root, TargetKind source,
                                                                    const QSet<QString> &excluding)
{
    SourceScan result;
    // Any link at the root is refused, also one whose target is missing.
    if (fs::linkStatus(root).kind == fs::Kind::none)
        return result;
    rejectRootSymlink(root);
    // Not named again, but its lifetime matters: the root stays held until the return, through the
    // parallel reads as well.
    const std::shared_ptr<fs::HeldFolder> held = holdRoot(root);

    // Listed in plain text order: the first of two names differing only in case wins.
    const QList<fs::DirectoryEntry> entries = fs::listDirectory(root);
    // Each entry gives nothing, a candidate or a blocked entry, in listing order. The
    // names are judged in order first; the folders that remain are read and digested
    // in parallel, each on its own.
    struct Slot
    {
        // Points into entries, which is const and outlives the slots.
        const fs::DirectoryEntry *entry = nullptr;
        QString folder;                      // to digest, when not empty
        std::optional<ImportCandidate> candidate;
        std::optional<QString> reason;
    };
    QList<Slot> listed;
    QSet<QString> taken;
    for (const fs::DirectoryEntry &entry : entries) {
        if (entry.rawName.startsWith('.'))
            continue;
        // Links are reported as blocked, whereas hidden entries and plain files are passed over
        // without a trace.
        if (entry.status.kind == fs::Kind::symlink) {
            listed.append({&entry, QString(), std::nullopt, QStringLiteral("symlinkUnsupported")});
            continue;
        }
        if (entry.status.kind != fs::Kind::directory)
            continue;
        try {
            if (!entry.validName)
                throw ORUVENWorkspaceError::invalidPath(PathViolation::invalidSlug);
            WorkspaceValidation::validateSlug(entry.name);
            const QString key = TextRules::caseKey(entry.name);
            // The key is taken before the folder is read: if that folder turns out to be blocked,
            // a second spelling of its name is still skipped, not tried in its place.
            if (excluding.contains(key) || taken.contains(key))
                continue;
            taken.insert(key);
            listed.append({&entry, fs::join(root, entry.name), std::nullopt, std::nullopt});
        } catch (const ORUVENWorkspaceError &error) {
            listed.append({&entry, QString(), std::nullopt, blockedReason(error)});
        } catch (...) {
            listed.append({&entry, QString(), std::nullopt, QStringLiteral("unreadable")});
        }
    }
    // Runs on several threads without a lock, since each call writes only its own slot. Every
    // exception ends as a reason, so none leaves the map call.
    const auto digestOne = [source](Slot &slot) {
        if (slot.folder.isEmpty())
            return;
        const QString &name = slot.entry->name;
        try {
            if (!fs::exists(fs::join(slot.folder, QStringLiteral("SKILL.md"))))
                throw ORUVENWorkspaceError::missingSkillFile(name);
            const FileTreeSnapshot snapshot = SecureFileTree::snapshot(slot.folder, TreeFilter::excludingManifest);
            ImportCandidate candidate;
            candidate.id = QUuid::createUuid();
            candidate.slug = name;
            candidate.source = source;
            candidate.digest = snapshot.digest;
            candidate.classification = ImportClassification::singleSource;
            candidate.sourceURL = slot.folder;
            slot.candidate = std::move(candidate);
        } catch (const ORUVENWorkspaceError &error) {
            slot.reason = blockedReason(error);
        } catch (...) {
            slot.reason = QStringLiteral("unreadable");
        }
    };
    // blockingMap uses Qt's global pool, not pool_, whose single thread is busy with this
    // operation, and returns once every slot is done.
    if (listed.size() > 1)
        QtConcurrent::blockingMap(listed, digestOne);
    else
        std::for_each(listed.begin(), listed.end(), digestOne);
    // Collected in slot order, so the result does not depend on which thread finished first.
    for (const Slot &slot : listed) {
        if (slot.candidate)
            result.valid.append(*slot.candidate);
        else if (slot.reason)
            result.blocked.append({source, slot.entry->name, *slot.reason});
    }
    return result;
}

} // namespace oruven
