#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace oruven {

namespace {

const QString notFound = QStringLiteral("Catégorie introuvable.");
const QString nameTaken = QStringLiteral("Une catégorie porte déjà ce nom.");

qsizetype indexOfCategory(const QList<SkillCategory> &categories, const QString &id)
{
    for (qsizetype i = 0; i < categories.size(); ++i)
        if (TextRules::canonicallyEqual(categories.at(i).id, id))
            return i;
    return -1;
}

} // namespace

QFuture<WorkspaceOverview> LocalWorkspaceService::createCategory(const QString &name, const QString &colorHex)
{
    return runBootstrapped<WorkspaceOverview>([this, name, colorHex](const Configuration &config) {
        CategoryCatalog catalog = readCategoryCatalog(config);
        const QString validName = validatedCategoryName(name);
        const QString validColor = validatedColorHex(colorHex);
        QSet<QString> ids;
        for (const SkillCategory &category : catalog.categories) {
            if (TextRules::caselessEqual(category.name, validName))
                throw ORUVENWorkspaceError::integrityFailure(nameTaken);
            ids.insert(category.id);
        }
        SkillCategory created;
        created.id = categoryIdentifier(validName, ids);
        created.name = validName;
        created.colorHex = validColor;
        created.isProtected = false;
        catalog.categories.append(created);
        catalog.schemaVersion = 1;
        writeCategoryCatalog(catalog, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::updateCategory(const QString &id, const QString &name,
                                                                 const QString &colorHex)
{
    return runBootstrapped<WorkspaceOverview>([this, id, name, colorHex](const Configuration &config) {
        CategoryCatalog catalog = readCategoryCatalog(config);
        const qsizetype index = indexOfCategory(catalog.categories, id);
        if (index < 0)
            throw ORUVENWorkspaceError::integrityFailure(notFound);
        const QString validName = validatedCategoryName(name);
        const QString validColor = validatedColorHex(colorHex);
        for (qsizetype i = 0; i < catalog.categories.size(); ++i)
            if (i != index && TextRules::caselessEqual(catalog.categories.at(i).name, validName))
                throw ORUVENWorkspaceError::integrityFailure(nameTaken);
        catalog.categories[index].name = validName;
        catalog.categories[index].colorHex = validColor;
        writeCategoryCatalog(catalog, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::deleteCategory(const QString &id)
{
    return runBootstrapped<WorkspaceOverview>([this, id](const Configuration &config) {
        CategoryCatalog catalog = readCategoryCatalog(config);
        const qsizetype index = indexOfCategory(catalog.categories, id);
        if (index < 0)
            throw ORUVENWorkspaceError::integrityFailure(notFound);
        if (catalog.categories.at(index).isProtected)
            throw ORUVENWorkspaceError::integrityFailure(
                QStringLiteral("La catégorie Autre est nécessaire au classement."));
        QList<Recategorization> skills;
        OverviewHints hints;
        for (const SkillRecord &record : activeManifests(config)) {
            hints.manifests.insert(fs::fileName(record.url), record.manifest);
            if (TextRules::canonicallyEqual(record.manifest.category, id))
                skills.append({record, true});
        }
        // The trash is listed now, but a listing error is reported only once the active
        // skills are moved, as when the trash is listed after them: their change does
        // not alter the trash.
        std::exception_ptr trashListing;
        try {
            for (const SkillRecord &record : trashedManifests(config))
                if (TextRules::canonicallyEqual(record.manifest.category, id))
                    skills.append({record, false});
        } catch (...) {
            trashListing = std::current_exception();
        }
        recategorize(skills, QStringLiteral("other"), config, &hints);
        if (trashListing)
            std::rethrow_exception(trashListing);
        // Only once every moved skill is durable: a crash before leaves the category
        // in the catalogue, and deleting it again moves whatever is left.
        catalog.categories.removeAt(index);
        writeCategoryCatalog(catalog, config);
        return makeOverview(config, &hints);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::assignSkills(const QSet<QUuid> &ids, const QString &to)
{
    return runBootstrapped<WorkspaceOverview>([this, ids, to](const Configuration &config) {
        const CategoryCatalog catalog = readCategoryCatalog(config);
        if (indexOfCategory(catalog.categories, to) < 0)
            throw ORUVENWorkspaceError::integrityFailure(notFound);
        const QList<QUuid> ordered = inUuidOrder(ids);
        // One listing serves the whole selection: the skills are all changed after it,
        // and changing one changes no other's manifest. An id without an active skill
        // ends the selection there; the skills before it are still moved.
        std::optional<QList<SkillRecord>> active;
        QList<Recategorization> skills;
        std::optional<QUuid> missing;
        for (const QUuid &id : ordered) {
            if (!active)
                active = activeManifests(config);
            const auto found = std::find_if(active->cbegin(), active->cend(),
                                            [&](const SkillRecord &record) { return record.manifest.id == id; });
            if (found == active->cend()) {
                missing = id;
                break;
            }
            if (!TextRules::canonicallyEqual(found->manifest.category, to))
                skills.append({*found, true});
        }
        // The overview takes the manifests just read, and the changed skills' from the
        // batch: nothing else wrote to the skills folder meanwhile.
        OverviewHints hints;
        if (active)
            for (const SkillRecord &record : *active)
                hints.manifests.insert(fs::fileName(record.url), record.manifest);
        recategorize(skills, to, config, &hints);
        if (missing)
            throw ORUVENWorkspaceError::skillNotFound(*missing);
        return makeOverview(config, &hints);
    });
}

void LocalWorkspaceService::recategorize(const QList<Recategorization> &skills, const QString &category,
                                         const Configuration &config, OverviewHints *hints)
{
    // One skill at a time, each manifest made durable before its snapshot and each
    // snapshot before the next skill, would cost several fsyncs per skill. Instead, in
    // two barriers: every new manifest is written to a temporary file beside the old
    // one and every snapshot copied into a stage (in parallel); one syncfs makes them
    // all durable; then, in order, each manifest replaces the old one and its snapshot
    // moves into the history, without folder syncs; one more syncfs before answering.
    // A crash leaves each manifest old or new, never partly written (the data is on
    // disk before its rename), and leftovers only where the atomic write and the
    // stages leave them (hidden temporaries, the staging folder).
    //
    // What a failure leaves is what changing the skills one by one would leave: the
    // skills before the first failing one (in order) are changed, the failing one as
    // far as it got (a failed snapshot leaves its new manifest in place, as the
    // snapshot comes after the write), the ones after it untouched. A failed barrier
    // fails the whole batch before anything is published.
    struct Change
    {
        SkillManifest manifest;
        QString file;
        QByteArray bytes;
        QString temporary;
        QString stage;
        QString madeHistory;               // the skill's history folder, when made by this batch
        QString digest;                    // the skill's excludingManifest digest, from its snapshot
        std::exception_ptr error;          // the skill stays as it was
        std::exception_ptr snapshotError;  // its new manifest is kept, without a snapshot
    };
    QList<Change> changes(skills.size());
    if (changes.isEmpty())
        return;
    // Every skill, trash entry, stage and history folder is reached from these.
    const QList<std::shared_ptr<fs::HeldFolder>> held = holdFolders(
        {config.skillsFolder(), config.trash(), config.stagingFolder(), config.historyFolder()});
    const QString manifestName = QStringLiteral("oruven.json");
    const Change *const first = changes.constData();
    const auto stageOne = [&](Change &change) {
        const Recategorization &skill = skills[&change - first];
        try {
            change.manifest = skill.record.manifest;
            change.manifest.category = category;
            change.manifest.revision = AuthoringRules::raisedRevision(change.manifest.revision);
            change.manifest.updatedAt = currentDate();
            change.file = fs::join(skill.record.url, manifestName);
            change.bytes = jsonEncoder(change.manifest.toJson());
            change.temporary = fs::writeTemporaryFile(change.file, change.bytes, 0600u);
        } catch (...) {
            change.error = std::current_exception();
            return;
        }
        if (!skill.recordSnapshot)
            return;
        try {
            // A link planted in place of the skill's history would take the snapshot
            // outside the workspace: refused before anything is copied.
            const QString history = fs::join(config.historyFolder(), uuidText(change.manifest.id));
            const fs::Kind there = fs::linkStatus(history).kind;
            if (there == fs::Kind::symlink)
                throw ORUVENWorkspaceError::symlinkUnsupported(history);
            // Made here, in parallel, rather than while publishing one skill after the
            // other; removed again when the skill is left untouched.
            if (there == fs::Kind::none) {
                fs::makeDirectories(history, 0700);
                change.madeHistory = history;
            }
            // The snapshot holds the new manifest, as a snapshot taken after the write
            // would; the rest is copied from the skill (not synced here: the barrier
            // below makes it durable). copyTree removes what it made when it fails.
            const QString stage = makeStage(config);
            FileTreeSnapshot copied;
            SecureFileTree::copyTree(skill.record.url, stage, TreeFilter::allVisible, false, nullptr, &change.bytes,
                                     &copied);
            change.stage = stage;
            change.digest = SecureFileTree::narrowed(copied, TreeFilter::excludingManifest).digest;
        } catch (...) {
            if (!change.stage.isEmpty())
                fs::removeTreeQuietly(change.stage);
            change.stage.clear();
            change.snapshotError = std::current_exception();
        }
    };
    QtConcurrent::blockingMap(changes, stageOne);

    const auto discard = [&](qsizetype from) {
        for (qsizetype i = from; i < changes.size(); ++i) {
            if (!changes[i].temporary.isEmpty())
                fs::removeTreeQuietly(changes[i].temporary);
            if (!changes[i].stage.isEmpty())
                fs::removeTreeQuietly(changes[i].stage);
            if (!changes[i].madeHistory.isEmpty())
                fs::removeTreeQuietly(changes[i].madeHistory);
            changes[i].temporary.clear();
            changes[i].stage.clear();
            changes[i].madeHistory.clear();
        }
    };
    // The first failure in order ends the batch there.
    qsizetype count = changes.size();
    std::exception_ptr stopped;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (changes[i].error || changes[i].snapshotError) {
            stopped = changes[i].error ? changes[i].error : changes[i].snapshotError;
            count = changes[i].error ? i : i + 1;
            break;
        }
    }
    discard(count);
    if (count == 0)
        std::rethrow_exception(stopped);

    // Every file system the batch writes to: the skills' and the trash's (manifests),
    // the staging folder's and the history's (snapshots). The first barrier names a
    // stage, where the snapshots' files were written.
    const QStringList fileSystems{config.skillsFolder(), config.trash(), config.stagingFolder(),
                                  config.historyFolder()};
    QStringList staged = fileSystems;
    for (qsizetype i = 0; i < count; ++i) {
        if (!changes[i].stage.isEmpty()) {
            staged.prepend(changes[i].stage);
            break;
        }
    }
    try {
        fs::syncFileSystems(staged);
    } catch (...) {
        discard(0);
        throw;
    }
    const auto fillHints = [&] {
        if (!hints)
            return;
        for (qsizetype i = 0; i < count; ++i) {
            if (!skills[i].recordSnapshot)
                continue;   // in the trash: the overview reads the trash itself
            hints->manifests.insert(fs::fileName(skills[i].record.url), changes[i].manifest);
            if (!changes[i].digest.isEmpty())
                hints->digests.insert(changes[i].manifest.id, changes[i].digest);
        }
    };
    // The old manifests the swaps left under the temporaries' names, removed on every
    // core once the changes are durable: their blocks are then freed (a synchronous
    // discard on some disks) after the barrier rather than by it. One a crash leaves
    // is a temporary like any other, cleared at the next start.
    QStringList oldManifests(count);
    const auto removeOldManifests = [&] {
        QtConcurrent::blockingMap(oldManifests, [](const QString &old) {
            if (!old.isEmpty())
                fs::removeTreeQuietly(old);
        });
    };
    const auto finish = [&] {
        if (stopped) {
            // What was changed before the failure is made durable all the same.
            try {
                fs::syncFileSystems(fileSystems);
            } catch (...) {
            }
            removeOldManifests();
            std::rethrow_exception(stopped);
        }
        try {
            fs::syncFileSystems(fileSystems);
        } catch (...) {
            removeOldManifests();
            throw;
        }
        removeOldManifests();
        fillHints();
    };

    // Where the file system swaps two names in one step, the skills are published on
    // every core: each new manifest swapped with the old one, which waits under the
    // temporary's name (its blocks not yet freed), then the snapshot moved into the
    // history. A skill that fails stops the batch where the ordered loop below would
    // stop it: every skill after it in order is put back as it was (its snapshot and
    // the history folder made for it removed first, then its old manifest swapped
    // back). The old manifests of the skills that stay changed are removed last (see
    // removeOldManifests). The first skill is swapped alone, to learn whether swaps
    // are supported.
    struct Published
    {
        bool swapped = false;      // the new manifest in place, the old one at the temporary's name
        QString snapshot;          // the snapshot's folder in the history, once moved there
        std::exception_ptr error;  // the skill could not be published (as far as swapped says)
    };
    QList<Published> published(count);
    bool swapping = true;
    try {
        swapping = fs::exchange(changes[0].temporary, changes[0].file, false);
        published[0].swapped = swapping;
    } catch (...) {
        published[0].error = std::current_exception();
    }
    if (swapping) {
        QList<qsizetype> indexes;
        for (qsizetype i = 0; i < count; ++i)
            indexes.append(i);
        QtConcurrent::blockingMap(indexes, [&](qsizetype i) {
            Change &change = changes[i];
            Published &outcome = published[i];
            if (i > 0 && published[0].error)
                return;   // the batch stops at its first skill
            if (i > 0) {
                try {
                    if (!fs::exchange(change.temporary, change.file, false))
                        throw PlatformError::fromErrno(EXDEV, QStringLiteral("rename"), change.file);
                    outcome.swapped = true;
                } catch (...) {
                    outcome.error = std::current_exception();
                }
            }
            if (outcome.error || change.snapshotError || change.stage.isEmpty())
                return;
            try {
                // Removes the stage when it fails.
                outcome.snapshot = publishSnapshot(change.manifest, std::exchange(change.stage, QString()), config,
                                                   false);
            } catch (...) {
                outcome.error = std::current_exception();
            }
        });
        // The skills from `kept` on are put back; a failed skill whose manifest is in
        // place keeps it (its snapshot failed after the write, as one by one).
        qsizetype kept = count;
        for (qsizetype i = 0; i < count; ++i) {
            if (published[i].error) {
                stopped = published[i].error;
                kept = published[i].swapped ? i + 1 : i;
                break;
            }
            if (changes[i].snapshotError) {
                kept = i + 1;   // the last of the batch: stopped says why
                break;
            }
        }
        QtConcurrent::blockingMap(indexes, [&](qsizetype i) {
            Change &change = changes[i];
            const Published &outcome = published[i];
            if (i < kept) {
                if (outcome.swapped)
                    oldManifests[i] = std::exchange(change.temporary, QString());
                return;
            }
            if (!outcome.snapshot.isEmpty())
                fs::removeTreeQuietly(outcome.snapshot);
            try {
                if (outcome.swapped && !fs::exchange(change.temporary, change.file, false))
                    throw PlatformError::fromErrno(EXDEV, QStringLiteral("rename"), change.file);
            } catch (...) {
                // Cannot be put back: it keeps its new manifest, without a snapshot.
                fs::removeTreeQuietly(std::exchange(change.temporary, QString()));
            }
        });
        discard(kept);
        finish();
        return;
    }
    // Each skill in order; false once the batch stops.
    const auto publishOne = [&](qsizetype i) {
        Change &change = changes[i];
        try {
            const QString temporary = std::exchange(change.temporary, QString());
            fs::publishTemporaryFile(temporary, change.file);
        } catch (...) {
            discard(i);
            stopped = std::current_exception();
            return false;
        }
        if (change.snapshotError)
            return false;
        if (change.stage.isEmpty())
            return true;
        try {
            // Removes the stage when it fails.
            publishSnapshot(change.manifest, std::exchange(change.stage, QString()), config, false);
        } catch (...) {
            discard(i + 1);
            stopped = std::current_exception();
            return false;
        }
        return true;
    };
    // Each replaced manifest is pinned while the renames run, so that freeing its old
    // file (a synchronous discard on some disks) happens when the pins are dropped, on
    // every core, and not in the ordered loop. By stretches, to bound the descriptors.
    constexpr qsizetype stretch = 256;
    bool going = true;
    for (qsizetype from = 0; going && from < count; from += stretch) {
        const qsizetype to = std::min(count, from + stretch);
        std::vector<fs::Pin> pins(size_t(to - from));
        QList<qsizetype> indexes;
        for (qsizetype i = from; i < to; ++i)
            indexes.append(i);
        QtConcurrent::blockingMap(indexes, [&](qsizetype i) { pins[size_t(i - from)] = fs::Pin(changes[i].file); });
        for (qsizetype i = from; going && i < to; ++i)
            going = publishOne(i);
        QtConcurrent::blockingMap(pins, [](fs::Pin &pin) { pin.release(); });
    }
    finish();
}

} // namespace oruven
