/*
 * Turns a folder of skills into checked records, each pairing a manifest with the folder it was
 * found in. records() lists the folder, reads the manifests and refuses duplicates;
 * activeManifests() and trashedManifests() run it on the skills folder and on the trash, then tie
 * each folder name to the slug or to the id. A failure throws, so a caller gets the complete list
 * or nothing. The JSON that writeManifest() stores is what readManifest() parses back.
 */
#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentMap>
#include <QJsonParseError>

#include <algorithm>
#include <exception>

namespace oruven {

namespace {

const QString manifestFileName = QStringLiteral("oruven.json");

} // namespace

QByteArray LocalWorkspaceService::jsonEncoder(const QJsonObject &object)
{
    // Indented, keys in sorted order, "/" not escaped; dates are ISO-8601 texts
    // already in the values.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void LocalWorkspaceService::writeManifest(const SkillManifest &manifest, const QString &skillFolder)
{
    const QString file = fs::join(skillFolder, manifestFileName);
    // Mode 0600 leaves the manifest readable and writable by its owner alone.
    fs::writeFileAtomically(file, jsonEncoder(manifest.toJson()), 0600u);
}

SkillManifest LocalWorkspaceService::readManifest(const QString &skillFolder)
{
    const QString file = fs::join(skillFolder, manifestFileName);
    std::optional<SkillManifest> manifest;
    QByteArray bytes;
    // Stays false for a file that exists but cannot be read: parsing is then skipped, and the
    // check at the end reports it as malformed too.
    bool read = false;
    try {
        bytes = fs::readWholeFile(file);
        read = true;
    } catch (const PlatformError &) {
        // Only a manifest that cannot be read is looked at: a missing one is malformed,
        // and the error of a look that fails (an unreadable folder) passes through.
        if (!fs::exists(file))
            throw ORUVENWorkspaceError::malformedManifest(file);
    }
    if (read) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error == QJsonParseError::NoError && document.isObject())
            manifest = SkillManifest::fromJson(document.object());
    }
    // Text that is not JSON, or whose root is not an object, leaves manifest empty and so ends in
    // the same error as an unaccepted schemaVersion or a revision below 1.
    if (!manifest || manifest->schemaVersion != 1 || manifest->revision < 1)
        throw ORUVENWorkspaceError::malformedManifest(file);
    return *manifest;
}

QList<LocalWorkspaceService::SkillRecord> LocalWorkspaceService::records(const QString &folder,
                                                                         const QHash<QString, SkillManifest> *known)
{
    // The entries are looked at in listing order up to the first refusal; the
    // manifests of the skill folders before it are then read in parallel, and the
    // first failure in listing order is thrown, as a pass one by one would.
    struct Item
    {
        QString location;
        std::optional<SkillManifest> manifest;
        std::exception_ptr error;
    };
    QList<Item> items;
    // Only the kinds are needed: those the listing gives.
    for (const fs::DirectoryEntry &entry : fs::listDirectory(folder, false)) {
        // Tested before the kind and the name, so a hidden link or a hidden undecodable name is
        // skipped, not refused.
        if (entry.rawName.startsWith('.'))
            continue;
        const QString location = fs::join(folder, entry.name);
        if (entry.status.kind == fs::Kind::symlink) {
            items.append(Item{location, std::nullopt,
                              std::make_exception_ptr(ORUVENWorkspaceError::symlinkUnsupported(location))});
            break;
        }
        if (entry.status.kind != fs::Kind::directory)
            continue;
        // Only folders get this far: a plain file with an invalid name is passed over above.
        if (!entry.validName) {
            items.append(Item{location, std::nullopt,
                              std::make_exception_ptr(ORUVENWorkspaceError::unsafeImport(entry.name))});
            break;
        }
        std::optional<SkillManifest> given;
        // Keyed by folder name, not by slug. A hit spares the read of the manifest, but its slug
        // is still validated below.
        if (known) {
            if (const auto found = known->constFind(entry.name); found != known->cend())
                given = *found;
        }
        items.append(Item{location, std::move(given), nullptr});
    }
    const auto read = [](Item &item) {
        if (item.error)
            return;
        try {
            SkillManifest manifest = item.manifest ? std::move(*item.manifest) : readManifest(item.location);
            WorkspaceValidation::validateSlug(manifest.slug);
            item.manifest = std::move(manifest);
        } catch (...) {
            // Kept in the item rather than thrown from a worker, where the order of completion
            // would decide which failure is reported.
            item.error = std::current_exception();
        }
    };
    // With 31 items the loop stays on the calling thread; from 32 on it is spread over the thread
    // pool.
    constexpr qsizetype parallelFrom = 32;
    if (items.size() >= parallelFrom)
        QtConcurrent::blockingMap(items, read);
    else
        std::for_each(items.begin(), items.end(), read);

    QList<SkillRecord> found;
    found.reserve(items.size());
    for (Item &item : items) {
        if (item.error)
            std::rethrow_exception(item.error);
        // The manifest is set here: read() leaves each item with either a manifest or an error,
        // and errors were rethrown above.
        found.append({std::move(*item.manifest), item.location});
    }
    QSet<QUuid> ids;
    for (const SkillRecord &record : found) {
        if (ids.contains(record.manifest.id))
            throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Un identifiant de skill est dupliqué."));
        ids.insert(record.manifest.id);
    }
    QSet<QString> slugs;
    for (const SkillRecord &record : found) {
        // Compared by case key, so slugs that differ as text but share a key count as duplicates.
        const QString key = TextRules::caseKey(record.manifest.slug);
        if (slugs.contains(key))
            throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Un slug de skill est dupliqué."));
        slugs.insert(key);
    }
    return found;
}

QList<LocalWorkspaceService::SkillRecord> LocalWorkspaceService::activeManifests(const Configuration &config,
                                                                                 const QHash<QString, SkillManifest> *known)
{
    QList<SkillRecord> found = records(config.skillsFolder(), known);
    for (const SkillRecord &record : found) {
        if (!TextRules::caseInsensitiveEqual(fs::fileName(record.url), record.manifest.slug))
            throw ORUVENWorkspaceError::integrityFailure(
                QStringLiteral("Le dossier canonique ne correspond pas au slug du manifeste."));
    }
    return found;
}

QList<LocalWorkspaceService::SkillRecord> LocalWorkspaceService::trashedManifests(const Configuration &config)
{
    QList<SkillRecord> found = records(config.trash());
    for (const SkillRecord &record : found) {
        // Compared exactly, unlike the slug of an active skill: restoring and deleting build this
        // path from uuidText(id).
        if (fs::fileName(record.url) != uuidText(record.manifest.id))
            throw ORUVENWorkspaceError::integrityFailure(
                QStringLiteral("Le dossier de corbeille ne correspond pas à l’identifiant du manifeste."));
    }
    return found;
}

// Goes through the full listing, so a broken manifest in any other skill folder fails this lookup
// too.
LocalWorkspaceService::SkillRecord LocalWorkspaceService::activeRecord(const QUuid &id, const Configuration &config)
{
    for (const SkillRecord &record : activeManifests(config))
        if (record.manifest.id == id)
            return record;
    throw ORUVENWorkspaceError::skillNotFound(id);
}

} // namespace oruven
