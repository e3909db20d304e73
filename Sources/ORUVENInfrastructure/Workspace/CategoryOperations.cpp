#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <algorithm>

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
            if (TextRules::caseInsensitiveEqual(category.name, validName))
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
            if (i != index && TextRules::caseInsensitiveEqual(catalog.categories.at(i).name, validName))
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
        const QString other = QStringLiteral("other");
        for (const SkillRecord &record : activeManifests(config))
            if (TextRules::canonicallyEqual(record.manifest.category, id))
                recategorize(record.manifest, record.url, other, true, config);
        for (const SkillRecord &record : trashedManifests(config))
            if (TextRules::canonicallyEqual(record.manifest.category, id))
                recategorize(record.manifest, record.url, other, false, config);
        catalog.categories.removeAt(index);
        writeCategoryCatalog(catalog, config);
        return makeOverview(config);
    });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::assignSkills(const QSet<QUuid> &ids, const QString &to)
{
    return runBootstrapped<WorkspaceOverview>([this, ids, to](const Configuration &config) {
        const CategoryCatalog catalog = readCategoryCatalog(config);
        if (indexOfCategory(catalog.categories, to) < 0)
            throw ORUVENWorkspaceError::integrityFailure(notFound);
        const QList<QUuid> ordered = inUuidOrder(ids);
        // One listing serves the whole selection: each id is looked up once, and
        // only the skills already handled have changed since.
        std::optional<QList<SkillRecord>> active;
        for (const QUuid &id : ordered) {
            if (!active)
                active = activeManifests(config);
            const auto found = std::find_if(active->cbegin(), active->cend(),
                                            [&](const SkillRecord &record) { return record.manifest.id == id; });
            if (found == active->cend())
                throw ORUVENWorkspaceError::skillNotFound(id);
            if (TextRules::canonicallyEqual(found->manifest.category, to))
                continue;
            recategorize(found->manifest, found->url, to, true, config);
        }
        return makeOverview(config);
    });
}

void LocalWorkspaceService::recategorize(SkillManifest manifest, const QString &folder, const QString &category,
                                         bool recordSnapshot, const Configuration &config)
{
    manifest.category = category;
    manifest.revision = AuthoringRules::raisedRevision(manifest.revision);
    manifest.updatedAt = currentDate();
    writeManifest(manifest, folder);
    if (recordSnapshot)
        createSnapshot(manifest, folder, config);
}

} // namespace oruven
