#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace oruven {

namespace {

// A skill folder moved between "skills" and the trash, checked on arrival: an item
// put in its place just before the move goes back (or, when its place is taken
// again, aside into the recovery folder) and the move fails; a link is reported as
// one.
void moveSkillFolder(const QString &from, const QString &to, const Configuration &config, bool syncFolders)
{
    const QString refuge = fs::join(config.recoveryFolder(),
                                    uuidText(QUuid::createUuid()) + QStringLiteral("-moved-") + fs::fileName(from));
    try {
        fs::moveFolder(from, to, refuge, syncFolders);
    } catch (const PlatformError &error) {
        if (error.code() == ELOOP)
            throw ORUVENWorkspaceError::symlinkUnsupported(from);
        throw;
    }
}

} // namespace

struct LocalWorkspaceService::ParkedCopy
{
    TargetKind target = TargetKind::claude;
    QString copy;     // its place in the assistant's folder
    QString parked;   // its place in the recovery folder
    std::shared_ptr<fs::HeldFolder> root;   // the assistant's root, held to the end of the batch
    bool disposable = false;                // equal to the skill: removed, not kept
    bool removalFailed = false;
};

struct LocalWorkspaceService::TrashStep
{
    SkillRecord record;
    std::optional<QString> digest;   // the skill's excludingManifest digest
    QList<ParkedCopy> parked;
    QList<TargetKind> failed;        // copies that could not be removed
    std::exception_ptr error;        // the step's own failure, met once its copies are handled
};

QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QUuid &id)
{
    return runBootstrapped<WorkspaceOverview>([this, id](const Configuration &config) {
        moveToTrashNow({id}, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QSet<QUuid> &ids)
{
    return runBootstrapped<WorkspaceOverview>([this, ids](const Configuration &config) {
        moveToTrashNow(inUuidOrder(ids), config);
        return makeOverview(config);
    });
}

void LocalWorkspaceService::moveToTrashNow(const QList<QUuid> &ordered, const Configuration &config)
{
    if (ordered.isEmpty())
        return;
    // Parked copies back in their assistants' folders, the last first. A copy that
    // cannot go back stays in the recovery folder: out of the assistant's sight,
    // never lost.
    const auto unpark = [](const QList<ParkedCopy> &copies, QStringList &touched) {
        for (auto copy = copies.crbegin(); copy != copies.crend(); ++copy) {
            try {
                fs::move(copy->parked, copy->copy, false);
                touched.append(copy->root->path());
            } catch (...) {
            }
        }
    };
    // One listing serves the whole selection: the skills moved meanwhile are the
    // only ones that change.
    const QList<SkillRecord> listing = activeManifests(config);
    QList<TrashStep> steps;
    for (const QUuid &id : ordered) {
        TrashStep step;
        const auto found = std::find_if(listing.cbegin(), listing.cend(),
                                        [&](const SkillRecord &entry) { return entry.manifest.id == id; });
        if (found == listing.cend()) {
            step.record.manifest.id = id;
            step.error = std::make_exception_ptr(ORUVENWorkspaceError::skillNotFound(id));
            steps.append(step);
            break;
        }
        step.record = *found;
        steps.append(step);
    }

    // A copy that differs from the skill (edited by hand, or a foreign folder of the
    // same name) leaves the assistant folder all the same, but is kept in the
    // recovery folder instead of being deleted. The skills are only read here.
    QtConcurrent::blockingMap(steps, [](TrashStep &step) {
        if (step.error)
            return;
        try {
            step.digest = SecureFileTree::snapshot(step.record.url, TreeFilter::excludingManifest).digest;
        } catch (...) {
        }
    });

    // The copies leave the assistants' folders, skill after skill, up to the first
    // skill that cannot go on; that one is the batch's last.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        TrashStep &step = steps[i];
        if (step.error) {
            steps.resize(i + 1);
            break;
        }
        for (const TargetKind target : allCases<TargetKind>()) {
            try {
                if (std::optional<ParkedCopy> parked = parkTargetCopy(step.record.manifest.slug, target, config))
                    step.parked.append(std::move(*parked));
            } catch (...) {
                step.failed.append(target);
            }
        }
        if (!step.failed.isEmpty()) {
            steps.resize(i + 1);
            break;
        }
        const QString trashFolder = fs::join(config.trash(), uuidText(step.record.manifest.id));
        try {
            // Existence follows links: a dangling link there fails the skill's move
            // instead, which is then the batch's last.
            if (fs::exists(trashFolder))
                throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le skill existe déjà dans la corbeille."));
            if (fs::linkStatus(trashFolder).kind != fs::Kind::none) {
                steps.resize(i + 1);
                break;
            }
        } catch (...) {
            step.error = std::current_exception();
            steps.resize(i + 1);
            break;
        }
    }

    // The copies' moves are durable before any skill moves into the trash, on every
    // file system they touched; a failure here puts the copies back and moves no skill.
    QStringList parkedRoots;
    for (const TrashStep &step : steps)
        for (const ParkedCopy &copy : step.parked)
            parkedRoots.append(copy.root->path());
    if (!parkedRoots.isEmpty()) {
        try {
            fs::syncFileSystems(QStringList{config.recoveryFolder()} + parkedRoots);
        } catch (...) {
            QStringList touched;
            for (auto step = steps.crbegin(); step != steps.crend(); ++step)
                unpark(step->parked, touched);
            throw;
        }
    }
    // The copies equal to their skill are removed, all at once: a removal needs no
    // durability, and its outcome counts below, skill after skill.
    QtConcurrent::blockingMap(steps, [](TrashStep &step) {
        for (ParkedCopy &copy : step.parked) {
            try {
                copy.disposable = step.digest
                                  && SecureFileTree::snapshot(copy.parked, TreeFilter::excludingManifest).digest
                                         == *step.digest
                                  && !holdsOwnEntries(copy.parked);
            } catch (...) {
            }
            if (!copy.disposable)
                continue;
            try {
                fs::removeTree(copy.parked);
            } catch (...) {
                copy.removalFailed = true;
            }
        }
    });

    // Skill after skill: a copy whose removal failed fails that target (what is left
    // of it stays in the recovery folder), else the skill moves into the trash. The
    // first failure stops there.
    std::exception_ptr stopped;
    qsizetype stop = steps.size();
    bool moved = false;
    for (qsizetype i = 0; i < steps.size() && !stopped; ++i) {
        TrashStep &step = steps[i];
        const QUuid id = step.record.manifest.id;
        for (const ParkedCopy &copy : step.parked)
            if (copy.removalFailed)
                step.failed.append(copy.target);
        if (!step.failed.isEmpty()) {
            QList<TargetKind> failed;
            for (const TargetKind target : allCases<TargetKind>())
                if (step.failed.contains(target))
                    failed.append(target);
            failedSyncTargets_.insert(id, QSet<TargetKind>(failed.cbegin(), failed.cend()));
            stopped = std::make_exception_ptr(ORUVENWorkspaceError::partialSync(failed));
        } else if (step.error) {
            stopped = step.error;
        } else {
            try {
                moveSkillFolder(step.record.url, fs::join(config.trash(), uuidText(id)), config, false);
                moved = true;
                failedSyncTargets_.remove(id);
            } catch (...) {
                stopped = std::current_exception();
            }
        }
        if (stopped)
            stop = i;
    }

    // The skills after a failure get their copies back: a kept copy moves back, a
    // removed one (equal to its skill) is installed again from the skill.
    QStringList touched;
    QList<std::pair<qsizetype, PreparedCopy>> reinstalls;
    for (qsizetype i = steps.size() - 1; i > stop; --i) {
        TrashStep &step = steps[i];
        QList<ParkedCopy> kept;
        std::optional<QString> skillDigest;
        for (const ParkedCopy &copy : step.parked) {
            if (!copy.disposable) {
                kept.append(copy);
                continue;
            }
            try {
                if (std::optional<PreparedCopy> prepared = prepareTargetCopy(step.record.manifest, step.record.url,
                                                                             copy.target, config, skillDigest))
                    reinstalls.append({i, std::move(*prepared)});
            } catch (...) {
                failedSyncTargets_[step.record.manifest.id].insert(copy.target);
            }
        }
        unpark(kept, touched);
    }
    if (!reinstalls.isEmpty()) {
        bool durable = true;
        try {
            fs::syncFileSystem(reinstalls.constFirst().second.stage);
        } catch (...) {
            durable = false;
        }
        // A copy that cannot be installed again leaves its target failed.
        for (const auto &[i, prepared] : reinstalls) {
            bool installed = false;
            if (durable) {
                try {
                    publishTargetCopy(prepared, steps[i].digest ? QStringList{*steps[i].digest} : QStringList());
                    touched.append(prepared.root->path());
                    installed = true;
                } catch (...) {
                }
            }
            if (!installed) {
                fs::removeTreeQuietly(prepared.stage);
                failedSyncTargets_[steps[i].record.manifest.id].insert(prepared.target);
            }
        }
    }

    if (moved || !touched.isEmpty()) {
        const QStringList changed = QStringList{config.trash()} + touched;
        if (stopped) {
            // What moved before the failure is made durable all the same.
            try {
                fs::syncFileSystems(changed);
            } catch (...) {
            }
        } else {
            fs::syncFileSystems(changed);
        }
    }
    if (stopped)
        std::rethrow_exception(stopped);
}

std::optional<LocalWorkspaceService::ParkedCopy>
LocalWorkspaceService::parkTargetCopy(const QString &slug, TargetKind target, const Configuration &config)
{
    WorkspaceValidation::validateSlug(slug);
    const QString root = config.root(target);
    if (fs::linkStatus(root).kind == fs::Kind::none)
        return std::nullopt;
    // A link at the root (dangling too), or a root that now resolves into or around
    // the workspace, is refused.
    checkTargetRoot(target, config);
    ParkedCopy parked;
    parked.target = target;
    parked.root = holdRoot(root);
    parked.copy = fs::join(root, slug);
    if (!SecureFileTree::isInside(parked.copy, root))
        throw ORUVENWorkspaceError::invalidPath(PathViolation::outsideRoot);
    if (!fs::exists(parked.copy))
        return std::nullopt;
    if (fs::linkStatus(parked.copy).kind == fs::Kind::symlink)
        throw ORUVENWorkspaceError::symlinkUnsupported(parked.copy);
    parked.parked = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid()) + QStringLiteral("-removed-")
                                                          + toRawValue(target) + QLatin1Char('-') + slug);
    // Made durable with the batch's other moves, before its skills move.
    fs::move(parked.copy, parked.parked, false);
    return parked;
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
    moveSkillFolder(trashFolder, destination, config, true);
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
        deleteTrashedNow({id}, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::emptyTrash()
{
    return runBootstrapped<WorkspaceOverview>([this](const Configuration &config) {
        QList<QUuid> ids;
        for (const SkillRecord &record : trashedManifests(config))
            ids.append(record.manifest.id);
        deleteTrashedNow(ids, config);
        return makeOverview(config);
    });
}

void LocalWorkspaceService::deleteTrashedNow(const QList<QUuid> &ids, const Configuration &config)
{
    // Each trash entry, then its history, leave in one move each, so an interrupted
    // removal never leaves half a skill behind; once all the moves are durable, each
    // is removed from the recovery folder as an item (a link is removed as a link,
    // nothing behind it is touched). A failure of that removal leaves the parked item
    // there. The first failed move stops the batch: the skills before it are gone,
    // the later ones stay in the trash.
    struct Parked
    {
        QString from, to;
    };
    QList<Parked> parked;
    QList<QUuid> deleted;
    std::exception_ptr stopped;
    const auto park = [&](const QString &path, const QString &kind, const QUuid &id) {
        const QString to = fs::join(config.recoveryFolder(), uuidText(QUuid::createUuid()) + kind + uuidText(id));
        fs::move(path, to, false);
        parked.append({path, to});
    };
    for (const QUuid &id : ids) {
        try {
            park(fs::join(config.trash(), uuidText(id)), QStringLiteral("-deleted-"), id);
            const QString history = fs::join(config.historyFolder(), uuidText(id));
            if (fs::linkStatus(history).kind != fs::Kind::none)
                park(history, QStringLiteral("-history-"), id);
        } catch (...) {
            stopped = std::current_exception();
            break;
        }
        deleted.append(id);
    }
    if (!parked.isEmpty()) {
        try {
            fs::syncFileSystem(config.recoveryFolder());
        } catch (...) {
            // Nothing is deleted: everything goes back where it was.
            for (auto item = parked.crbegin(); item != parked.crend(); ++item) {
                try {
                    fs::move(item->to, item->from, false);
                } catch (...) {
                }
            }
            throw;
        }
    }
    for (const QUuid &id : deleted)
        failedSyncTargets_.remove(id);
    QtConcurrent::blockingMap(parked, [](const Parked &item) { fs::removeTreeQuietly(item.to); });
    if (stopped)
        std::rethrow_exception(stopped);
}

} // namespace oruven
