// Creating, changing and deleting categories, and moving skills between them.

#include "OperationsSupport.h"

#include <QJsonArray>

#include <limits>

using namespace oruven;
using namespace oruven::testing;

namespace {

const QString nameTaken = QStringLiteral("Une catégorie porte déjà ce nom.");
const QString notFound = QStringLiteral("Catégorie introuvable.");
const QString badName = QStringLiteral("Le nom de la catégorie doit contenir entre 1 et 40 caractères.");
const QString badColor = QStringLiteral("La couleur est invalide.");

} // namespace

class CategoryOperationsTest : public OperationsFixture
{
protected:
    QList<SkillCategory> storedCategories() const
    {
        QList<SkillCategory> categories;
        const QJsonObject catalog =
            QJsonDocument::fromJson(readBytes(workspace + QStringLiteral("/.oruven/categories.json"))).object();
        for (const QJsonValue &value : catalog.value(QLatin1String("categories")).toArray())
            categories.append(SkillCategory::fromJson(value).value_or(SkillCategory{}));
        return categories;
    }
    std::optional<ORUVENWorkspaceError> errorOf(QFuture<WorkspaceOverview> future)
    {
        return workspaceErrorOf([&] { wait(future); });
    }
    SkillManifest skillWithCategory(const QString &slug, const QString &category, qint64 revision = 1)
    {
        SkillManifest manifest = makeManifest(slug, slug, category);
        manifest.revision = revision;
        return writeActiveSkill(manifest, defaultSkillFiles(slug));
    }
};

TEST_F(CategoryOperationsTest, CreationChecksInOrderAndAppends)
{
    bootstrap();
    const struct
    {
        QString name, color, sentence;
    } refusals[] = {
        {QStringLiteral("Design"), QStringLiteral("#112233"), nameTaken},
        {QStringLiteral(" AUTRE "), QStringLiteral("112233"), nameTaken},
        {QStringLiteral("   "), QStringLiteral("nope"), badName},
        {QString(41, u'é'), QStringLiteral("112233"), badName},
        {QStringLiteral("Design"), QStringLiteral("#12345"), badColor},
        {QStringLiteral("Neuf"), QStringLiteral("11 2233"), badColor},
    };
    const QByteArray before = readBytes(workspace + QStringLiteral("/.oruven/categories.json"));
    for (const auto &row : refusals) {
        const auto error = errorOf(service->createCategory(row.name, row.color));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(row.sentence)) << row.name.toStdString();
    }
    EXPECT_EQ(readBytes(workspace + QStringLiteral("/.oruven/categories.json")), before);

    wait(service->createCategory(QStringLiteral(" Outils "), QStringLiteral("#21d6d1")));
    wait(service->createCategory(QStringLiteral("Qualite"), QStringLiteral("FFFFFF")));
    wait(service->createCategory(QStringLiteral("Été"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("Ete"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("Qualité Web"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("!!!"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("???"), QStringLiteral("000000")));
    const WorkspaceOverview overview = wait(service->createCategory(QStringLiteral("a -- b"), QStringLiteral("000000")));
    const QList<SkillCategory> stored = storedCategories();
    ASSERT_EQ(stored.size(), 14);
    EXPECT_EQ(stored.mid(0, 6), SkillCategory::defaults());
    EXPECT_EQ(stored[6], (SkillCategory{QStringLiteral("outils"), QStringLiteral("Outils"), QStringLiteral("21D6D1"), false}));
    QStringList ids;
    for (const SkillCategory &category : stored.mid(7))
        ids.append(category.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("qualite"), QStringLiteral("ete"), QStringLiteral("ete-2"),
                                QStringLiteral("qualite-web"), QStringLiteral("categorie"), QStringLiteral("categorie-2"),
                                QStringLiteral("a-b")}));
    EXPECT_EQ(overview.categories.size(), 14);
}

TEST_F(CategoryOperationsTest, ChangesKeepTheIdAndPlace)
{
    bootstrap();
    const struct
    {
        QString id, name, color, sentence;
    } refusals[] = {
        {QStringLiteral("Design"), QStringLiteral("X"), QStringLiteral("000000"), notFound},
        {QStringLiteral("nope"), QString(), QStringLiteral("bad"), notFound},
        {QStringLiteral("design"), QStringLiteral("Qualité"), QStringLiteral("000000"), nameTaken},
        {QStringLiteral("design"), QString(), QStringLiteral("bad"), badName},
        {QStringLiteral("design"), QStringLiteral("Qualité"), QStringLiteral("bad"), badColor},
    };
    for (const auto &row : refusals) {
        const auto error = errorOf(service->updateCategory(row.id, row.name, row.color));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(row.sentence)) << row.id.toStdString();
    }
    wait(service->updateCategory(QStringLiteral("design"), QStringLiteral("DESIGN"), QStringLiteral("#abcdef")));
    wait(service->updateCategory(QStringLiteral("other"), QStringLiteral("Divers"), QStringLiteral("123456")));
    const QList<SkillCategory> stored = storedCategories();
    EXPECT_EQ(stored[3], (SkillCategory{QStringLiteral("design"), QStringLiteral("DESIGN"), QStringLiteral("ABCDEF"), false}));
    EXPECT_EQ(stored[5], (SkillCategory{QStringLiteral("other"), QStringLiteral("Divers"), QStringLiteral("123456"), true}));
    reload();  // the catalogue still passes its checks
}

TEST_F(CategoryOperationsTest, DeletingMovesItsSkillsToOther)
{
    bootstrap();
    const auto protectedError = errorOf(service->deleteCategory(QStringLiteral("other")));
    ASSERT_TRUE(protectedError);
    EXPECT_EQ(*protectedError,
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La catégorie Autre est nécessaire au classement.")));
    EXPECT_EQ(*errorOf(service->deleteCategory(QStringLiteral("Design"))), ORUVENWorkspaceError::integrityFailure(notFound));

    const SkillManifest first = skillWithCategory(QStringLiteral("first"), QStringLiteral("design"), 3);
    const SkillManifest second = skillWithCategory(QStringLiteral("second"), QStringLiteral("design"));
    const SkillManifest kept = skillWithCategory(QStringLiteral("kept"), QStringLiteral("quality"));
    const SkillManifest trashed =
        writeTrashedSkill(makeManifest(QStringLiteral("trashed"), {}, QStringLiteral("design")),
                          defaultSkillFiles(QStringLiteral("trashed")));
    const QByteArray keptBefore = readBytes(skillFolder(QStringLiteral("kept")) + QStringLiteral("/oruven.json"));

    const WorkspaceOverview overview = wait(service->deleteCategory(QStringLiteral("design")));
    const SkillManifest firstAfter = manifestIn(skillFolder(QStringLiteral("first")));
    EXPECT_EQ(firstAfter.category, QStringLiteral("other"));
    EXPECT_EQ(firstAfter.revision, 4);
    EXPECT_GT(firstAfter.updatedAt, first.updatedAt);
    EXPECT_EQ(firstAfter.createdAt, first.createdAt);
    EXPECT_EQ(snapshotsOf(first.id, 4), 1);
    EXPECT_EQ(manifestIn(historyOf(first.id) + QLatin1Char('/') + historyNames(first.id).first()), firstAfter);
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("second"))).revision, 2);
    EXPECT_EQ(snapshotsOf(second.id, 2), 1);
    const SkillManifest trashedAfter = manifestIn(trashFolder(trashed.id));
    EXPECT_EQ(trashedAfter.category, QStringLiteral("other"));
    EXPECT_EQ(trashedAfter.revision, 2);
    EXPECT_FALSE(pathExists(historyOf(trashed.id)));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("kept")) + QStringLiteral("/oruven.json")), keptBefore);
    EXPECT_FALSE(pathExists(historyOf(kept.id)));
    for (const SkillCategory &category : storedCategories())
        EXPECT_NE(category.id, QStringLiteral("design"));
    EXPECT_EQ(overview.categories.size(), 5);
}

TEST_F(CategoryOperationsTest, AssigningInUuidOrderStopsAtTheFirstMissingSkill)
{
    bootstrap();
    SkillManifest low = makeManifest(QStringLiteral("low"), {}, QStringLiteral("design"));
    low.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
    writeActiveSkill(low, defaultSkillFiles(QStringLiteral("low")));
    const QUuid missingHigh = QUuid::fromString(QStringLiteral("FFFFFFFF-0000-4000-8000-000000000001"));
    const QUuid missingLow = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000000"));
    SkillManifest same = makeManifest(QStringLiteral("same"), {}, QStringLiteral("quality"));
    writeActiveSkill(same, defaultSkillFiles(QStringLiteral("same")));
    const QByteArray sameBefore = readBytes(skillFolder(QStringLiteral("same")) + QStringLiteral("/oruven.json"));

    EXPECT_EQ(*errorOf(service->assignSkills({}, QStringLiteral("nope"))), ORUVENWorkspaceError::integrityFailure(notFound));
    EXPECT_EQ(*errorOf(service->assignSkills({low.id, missingLow}, QStringLiteral("quality"))),
              ORUVENWorkspaceError::skillNotFound(missingLow));
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("low"))).category, QStringLiteral("design"));

    EXPECT_EQ(*errorOf(service->assignSkills({low.id, missingHigh, same.id}, QStringLiteral("quality"))),
              ORUVENWorkspaceError::skillNotFound(missingHigh));
    const SkillManifest lowAfter = manifestIn(skillFolder(QStringLiteral("low")));
    EXPECT_EQ(lowAfter.category, QStringLiteral("quality"));
    EXPECT_EQ(lowAfter.revision, 2);
    EXPECT_EQ(snapshotsOf(low.id, 2), 1);
    // Already in the category: nothing written, no history.
    wait(service->assignSkills({same.id}, QStringLiteral("quality")));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("same")) + QStringLiteral("/oruven.json")), sameBefore);
    EXPECT_FALSE(pathExists(historyOf(same.id)));
    // Assigning changes no assistant copy.
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("low"))));
}

TEST_F(CategoryOperationsTest, TheLargestRevisionIsNotRaised)
{
    bootstrap();
    const SkillManifest last =
        skillWithCategory(QStringLiteral("last"), QStringLiteral("design"), std::numeric_limits<qint64>::max());
    const QByteArray before = readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json"));
    const ORUVENWorkspaceError refused =
        ORUVENWorkspaceError::integrityFailure(QStringLiteral("La révision du skill a atteint sa valeur maximale."));
    EXPECT_EQ(*errorOf(service->assignSkills({last.id}, QStringLiteral("quality"))), refused);
    EXPECT_EQ(*errorOf(service->deleteCategory(QStringLiteral("design"))), refused);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json")), before);
    bool present = false;
    for (const SkillCategory &category : storedCategories())
        present = present || category.id == QLatin1String("design");
    EXPECT_TRUE(present);
}
