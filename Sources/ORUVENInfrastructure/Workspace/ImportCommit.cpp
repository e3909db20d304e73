#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <algorithm>

namespace oruven {

namespace AuthoringRules {

QString titleCasedSlug(const QString &slug)
{
    QStringList words;
    for (const QString &piece : slug.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        // The first character, not the first UTF-16 unit: a surrogate pair stays whole.
        const qsizetype head = piece.at(0).isHighSurrogate() && piece.size() > 1 ? 2 : 1;
        words.append(piece.left(head).toUpper() + piece.mid(head));
    }
    return words.join(QLatin1Char(' '));
}

FrontmatterMetadata frontmatterMetadata(const QString &text, const QString &slug)
{
    std::optional<QString> name;
    std::optional<QString> summary;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // A file written with CR LF line ends gives its lines as well.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("name:")))
            name = TextRules::trimmed(line.mid(5));
        else if (line.startsWith(QLatin1String("description:")))
            summary = TextRules::trimmed(line.mid(12));
    }
    FrontmatterMetadata metadata;
    metadata.name = name && !name->isEmpty() ? *name : titleCasedSlug(slug);
    metadata.summary = summary.value_or(QString());
    return metadata;
}

} // namespace AuthoringRules

// The skills read once for a whole commit: items are imported one at a time on the
// serial executor, so the listings change only by the skills the commit adds.
struct LocalWorkspaceService::ImportListing
{
    std::optional<QList<SkillRecord>> active;
    std::optional<QList<SkillRecord>> trashed;

    QList<SkillRecord> &activeRecords(const Configuration &config)
    {
        if (!active)
            active = activeManifests(config);
        return *active;
    }
    const QList<SkillRecord> &trashedRecords(const Configuration &config)
    {
        if (!trashed)
            trashed = trashedManifests(config);
        return *trashed;
    }
};

QFuture<ImportPlan> LocalWorkspaceService::resolveCollision(const QUuid &id, CollisionChoice choice)
{
    // Looks only at the pending plan: no configuration needed.
    return runSerially<ImportPlan>([this, id, choice]() {
        if (!pendingPlan_)
            throw ORUVENWorkspaceError::importPlanNotFound();
        ImportPlan plan = *pendingPlan_;
        const auto found = std::find_if(plan.collisions.begin(), plan.collisions.end(),
                                        [&](const ImportCollision &collision) { return collision.id == id; });
        if (found == plan.collisions.end())
            throw ORUVENWorkspaceError::collisionNotFound(id);
        found->choice = choice;
        plan.revision += 1;
        pendingPlan_ = plan;
        return plan;
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::commitImport(const QUuid &planID)
{
    return runBootstrapped<WorkspaceOverview>([this, planID](const Configuration &config) {
        return commitImportNow(planID, config);
    });
}

WorkspaceOverview LocalWorkspaceService::commitImportNow(const QUuid &planID, const Configuration &config)
{
    if (!pendingPlan_ || pendingPlan_->id != planID)
        throw ORUVENWorkspaceError::importPlanNotFound();
    const ImportPlan plan = *pendingPlan_;
    QList<QUuid> unresolved;
    for (const ImportCollision &collision : plan.collisions)
        if (!collision.choice)
            unresolved.append(collision.id);
    if (!unresolved.isEmpty())
        throw ORUVENWorkspaceError::unresolvedCollisions(unresolved);

    QList<ImportCandidate> items = plan.candidates;
    for (const ImportCollision &collision : plan.collisions)
        items.append(*collision.choice == CollisionChoice::claude ? collision.claude : collision.codex);
    std::stable_sort(items.begin(), items.end(), [](const ImportCandidate &lhs, const ImportCandidate &rhs) {
        return TextRules::plainLess(lhs.slug, rhs.slug);
    });

    // An item whose copies could not all be installed is imported all the same: it
    // does not stop the others, and the commit reports every failed target at the
    // end. Any other failure stops at once and keeps the plan for a new attempt.
    ImportListing listing;
    QSet<TargetKind> failedTargets;
    try {
        for (const ImportCandidate &item : items) {
            try {
                importCandidate(item, config, listing);
            } catch (const ORUVENWorkspaceError &error) {
                if (error.kind() != ORUVENWorkspaceError::Kind::partialSync)
                    throw;
                for (TargetKind target : error.targets())
                    failedTargets.insert(target);
            }
        }
    } catch (...) {
        // What was moved into place before the failure is made durable all the same.
        try {
            fs::syncFileSystem(config.skillsFolder());
        } catch (...) {
        }
        throw;
    }
    // The last item's moves; a failure keeps the plan for a new attempt.
    fs::syncFileSystem(config.skillsFolder());
    pendingPlan_.reset();
    if (!failedTargets.isEmpty()) {
        QList<TargetKind> ordered;
        for (TargetKind target : allCases<TargetKind>())
            if (failedTargets.contains(target))
                ordered.append(target);
        throw ORUVENWorkspaceError::partialSync(ordered);
    }
    return makeOverview(config);
}

void LocalWorkspaceService::importCandidate(const ImportCandidate &item, const Configuration &config,
                                            ImportListing &listing)
{
    WorkspaceValidation::validateSlug(item.slug);

    QList<SkillRecord> &active = listing.activeRecords(config);
    const auto existing = std::find_if(active.cbegin(), active.cend(), [&](const SkillRecord &record) {
        return TextRules::caseInsensitiveEqual(record.manifest.slug, item.slug);
    });
    if (existing != active.cend()) {
        const SkillRecord record = *existing;
        const QString digest = SecureFileTree::snapshot(record.url, TreeFilter::excludingManifest).digest;
        if (digest != item.digest)
            throw ORUVENWorkspaceError::duplicateSlug(item.slug);
        // Imported by an earlier attempt of this plan.
        if (!hasSnapshot(record.manifest, config))
            createSnapshot(record.manifest, record.url, config);
        synchronize(record.manifest, record.url, config, digest);
        return;
    }

    const QString key = TextRules::caseKey(item.slug);
    for (const SkillRecord &record : listing.trashedRecords(config))
        if (TextRules::caseKey(record.manifest.slug) == key)
            throw ORUVENWorkspaceError::duplicateSlug(item.slug);

    // The source is read from its assistant's root, held as a scan holds it.
    const QString sourceRoot = config.root(item.source);
    rejectRootSymlink(sourceRoot);
    const std::shared_ptr<fs::HeldFolder> source =
        SecureFileTree::isInside(item.sourceURL, sourceRoot) ? holdRoot(sourceRoot) : nullptr;
    const QString stage = makeStage(config);
    const QString destination = fs::join(config.skillsFolder(), item.slug);
    SkillManifest manifest;
    const StagedSnapshot snapshot = publishStage(
        stage, config,
        [&] {
            SecureFileTree::copyTree(item.sourceURL, stage, TreeFilter::excludingManifest, false);
            // What is imported is what was checked: the staged copy itself must still
            // have the digest of the scan.
            if (SecureFileTree::snapshot(stage, TreeFilter::excludingManifest).digest != item.digest)
                throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le contenu de ") + item.slug
                                                             + QStringLiteral(" a changé depuis le scan."));
            const QString skillFile = fs::join(stage, QStringLiteral("SKILL.md"));
            if (!fs::exists(skillFile))
                throw ORUVENWorkspaceError::missingSkillFile(item.slug);
            // Only searched for its name and description lines: a leading byte-order
            // mark would hide a "name:" on the first line.
            const QString text = AuthoringRules::decodeSkillText(fs::readWholeFile(skillFile), skillFile,
                                                                 LeadingByteOrderMark::drop);
            const AuthoringRules::FrontmatterMetadata metadata = AuthoringRules::frontmatterMetadata(text, item.slug);

            manifest.schemaVersion = 1;
            manifest.id = QUuid::createUuid();
            manifest.slug = item.slug;
            manifest.displayName = metadata.name;
            manifest.summary = metadata.summary;
            manifest.category = QStringLiteral("other");
            manifest.tags = {};
            manifest.maturity = Maturity::active;
            manifest.revision = 1;
            manifest.createdAt = currentDate();
            manifest.updatedAt = manifest.createdAt;
            writeStagedManifest(manifest, stage);
        },
        [&] { fs::move(stage, destination, false); });
    active.append({manifest, destination});
    // The two moves become durable with the next syncfs: the next stage's, the
    // copies' (before they are published) or the commit's last one.
    recordStagedSnapshot(manifest, snapshot, destination, config, false);
    synchronize(manifest, destination, config, std::nullopt);
}

bool LocalWorkspaceService::hasSnapshot(const SkillManifest &manifest, const Configuration &config)
{
    const QString folder = fs::join(config.historyFolder(), uuidText(manifest.id));
    if (!fs::exists(folder))
        return false;
    const QString prefix = QString::number(manifest.revision) + QLatin1Char('-');
    for (const fs::DirectoryEntry &entry : fs::listDirectory(folder))
        if (entry.name.startsWith(prefix))
            return true;
    return false;
}

} // namespace oruven
