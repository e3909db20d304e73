#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>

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

    // One batch: the items are checked in order, the new ones staged in parallel
    // (each copied once, its digest taken while copying, its history copy staged
    // beside it), all the stages made durable by one syncfs, then published in item
    // order, and finally all their assistants' copies installed together. The first
    // item that fails, in item order, stops the commit there: the items before it
    // are imported (with their copies), the ones after are not. An item whose copies
    // could not all be installed is imported all the same: it does not stop the
    // others, and the commit reports every failed target at the end. Any failure
    // keeps the plan for a new attempt.
    // The staging, skills and history folders are held for the whole batch: every
    // stage, skill and history folder is then reached from them in one step.
    const QList<std::shared_ptr<fs::HeldFolder>> held =
        holdFolders({config.stagingFolder(), config.skillsFolder(), config.historyFolder()});
    ImportListing listing;
    std::exception_ptr stopped;
    QList<ImportStep> steps;
    for (const ImportCandidate &item : items) {
        try {
            steps.append(checkImport(item, config, listing));
        } catch (...) {
            stopped = std::current_exception();
            break;
        }
    }

    // Each source is read from its assistant's root, held as a scan holds it.
    QHash<TargetKind, std::shared_ptr<fs::HeldFolder>> sourceRoots;
    QHash<TargetKind, std::exception_ptr> sourceFailures;
    for (const ImportStep &step : steps) {
        const TargetKind source = step.item->source;
        if (step.existing || sourceRoots.contains(source) || sourceFailures.contains(source))
            continue;
        try {
            rejectRootSymlink(config.root(source));
            sourceRoots.insert(source, holdRoot(config.root(source)));
        } catch (...) {
            sourceFailures.insert(source, std::current_exception());
        }
    }
    const auto stageOne = [&](ImportStep &step) {
        if (step.existing)
            return;
        if (const auto failure = sourceFailures.constFind(step.item->source); failure != sourceFailures.cend()) {
            step.error = *failure;
            return;
        }
        try {
            stageImport(step, config);
        } catch (...) {
            step.error = std::current_exception();
        }
    };
    QtConcurrent::blockingMap(steps, stageOne);

    // The first failure in item order ends the batch there.
    qsizetype limit = steps.size();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i].error) {
            limit = i;
            stopped = steps[i].error;
            break;
        }
    }
    const auto discardFrom = [&](qsizetype from) {
        for (qsizetype i = from; i < steps.size(); ++i) {
            if (!steps[i].stage.isEmpty())
                fs::removeTreeQuietly(steps[i].stage);
            discardStagedSnapshot(steps[i].snapshot);
            if (!steps[i].madeHistory.isEmpty())
                fs::removeTreeQuietly(steps[i].madeHistory);
        }
    };
    discardFrom(limit);
    steps.resize(limit);

    QList<SyncRequest> copies;
    try {
        const auto firstStage = std::find_if(steps.cbegin(), steps.cend(),
                                             [](const ImportStep &step) { return !step.stage.isEmpty(); });
        if (firstStage != steps.cend()) {
            try {
                fs::syncFileSystem(firstStage->stage);
            } catch (...) {
                discardFrom(0);
                throw;
            }
        }
        for (qsizetype i = 0; i < steps.size(); ++i) {
            ImportStep &step = steps[i];
            try {
                if (step.existing) {
                    // Imported by an earlier attempt of this plan.
                    if (!hasSnapshot(step.record.manifest, config))
                        createSnapshot(step.record.manifest, step.record.url, config);
                    copies.append({step.record.manifest, step.record.url, QStringList{step.existingDigest}, step.existingDigest});
                    continue;
                }
                const QString destination = fs::join(config.skillsFolder(), step.item->slug);
                try {
                    fs::move(step.stage, destination, false);
                } catch (...) {
                    fs::removeTreeQuietly(step.stage);
                    discardStagedSnapshot(step.snapshot);
                    if (!step.madeHistory.isEmpty())
                        fs::removeTreeQuietly(step.madeHistory);
                    throw;
                }
                listing.activeRecords(config).append({step.manifest, destination});
                // The skill's digest is the one its stage was checked against, taken
                // from the bytes copied: its copies are compared without reading it again.
                copies.append({step.manifest, destination, QStringList(), step.item->digest});
                // Made durable by the copies' syncfs or the commit's last one.
                recordStagedSnapshot(step.manifest, step.snapshot, destination, config, false);
            } catch (...) {
                discardFrom(i + 1);
                throw;
            }
        }
    } catch (...) {
        if (!stopped)
            stopped = std::current_exception();
    }

    QSet<TargetKind> failedTargets;
    // A skill whose two copies were both found equal or installed from it is in sync:
    // the overview takes that, its manifest and its digest from here.
    OverviewHints hints;
    const QList<QList<TargetKind>> failures = synchronizeAll(copies, config);
    for (qsizetype i = 0; i < failures.size(); ++i) {
        for (const TargetKind target : failures[i])
            failedTargets.insert(target);
        const SyncRequest &request = copies[i];
        if (failures[i].isEmpty())
            hints.states.insert(request.manifest.id, SyncState::inSync);
        if (request.skillDigest)
            hints.digests.insert(request.manifest.id, *request.skillDigest);
    }
    if (stopped) {
        // What was moved into place before the failure is made durable all the same.
        try {
            fs::syncFileSystem(config.skillsFolder());
        } catch (...) {
        }
        std::rethrow_exception(stopped);
    }
    // The last moves; a failure keeps the plan for a new attempt.
    fs::syncFileSystem(config.skillsFolder());
    pendingPlan_.reset();
    if (!failedTargets.isEmpty()) {
        QList<TargetKind> ordered;
        for (TargetKind target : allCases<TargetKind>())
            if (failedTargets.contains(target))
                ordered.append(target);
        throw ORUVENWorkspaceError::partialSync(ordered);
    }
    if (listing.active)
        for (const SkillRecord &record : *listing.active)
            hints.manifests.insert(fs::fileName(record.url), record.manifest);
    return makeOverview(config, &hints);
}

LocalWorkspaceService::ImportStep LocalWorkspaceService::checkImport(const ImportCandidate &item,
                                                                     const Configuration &config,
                                                                     ImportListing &listing)
{
    WorkspaceValidation::validateSlug(item.slug);
    ImportStep step;
    step.item = &item;

    QList<SkillRecord> &active = listing.activeRecords(config);
    const auto existing = std::find_if(active.cbegin(), active.cend(), [&](const SkillRecord &record) {
        return TextRules::caseInsensitiveEqual(record.manifest.slug, item.slug);
    });
    if (existing != active.cend()) {
        const QString digest = SecureFileTree::snapshot(existing->url, TreeFilter::excludingManifest).digest;
        if (digest != item.digest)
            throw ORUVENWorkspaceError::duplicateSlug(item.slug);
        step.existing = true;
        step.record = *existing;
        step.existingDigest = digest;
        return step;
    }
    const QString key = TextRules::caseKey(item.slug);
    for (const SkillRecord &record : listing.trashedRecords(config))
        if (TextRules::caseKey(record.manifest.slug) == key)
            throw ORUVENWorkspaceError::duplicateSlug(item.slug);
    return step;
}

void LocalWorkspaceService::stageImport(ImportStep &step, const Configuration &config)
{
    const ImportCandidate &item = *step.item;
    step.stage = makeStage(config);
    try {
        // What is imported is what was checked: the bytes copied into the stage must
        // still have the digest of the scan.
        QString digest;
        SecureFileTree::copyTree(item.sourceURL, step.stage, TreeFilter::excludingManifest, false, &digest);
        if (digest != item.digest)
            throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le contenu de ") + item.slug
                                                         + QStringLiteral(" a changé depuis le scan."));
        const QString skillFile = fs::join(step.stage, QStringLiteral("SKILL.md"));
        if (!fs::exists(skillFile))
            throw ORUVENWorkspaceError::missingSkillFile(item.slug);
        // Only searched for its name and description lines: a leading byte-order
        // mark would hide a "name:" on the first line.
        const QString text = AuthoringRules::decodeSkillText(fs::readWholeFile(skillFile), skillFile,
                                                             LeadingByteOrderMark::drop);
        const AuthoringRules::FrontmatterMetadata metadata = AuthoringRules::frontmatterMetadata(text, item.slug);

        SkillManifest &manifest = step.manifest;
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
        writeStagedManifest(manifest, step.stage);
        step.snapshot = stageSnapshotOf(step.stage, config);
        if (!step.snapshot.failure) {
            // Made here, in parallel, rather than while publishing one skill after the
            // other; a failure is the snapshot's, met where its move would meet it.
            try {
                step.madeHistory = historyFolderOf(manifest, config);
            } catch (...) {
                discardStagedSnapshot(step.snapshot);
                step.snapshot = StagedSnapshot{QString(), std::current_exception()};
            }
        }
    } catch (...) {
        fs::removeTreeQuietly(step.stage);
        step.stage.clear();
        discardStagedSnapshot(step.snapshot);
        step.snapshot = StagedSnapshot();
        if (!step.madeHistory.isEmpty())
            fs::removeTreeQuietly(step.madeHistory);
        step.madeHistory.clear();
        throw;
    }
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
