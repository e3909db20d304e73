/*
 * Checks the overview that a reload returns: the order of skills, trashed skills and categories,
 * the sync state given to a skill, and which failure is reported when several are present. The
 * tests lay files, links and copies straight on disk, call reload() and compare the answer. The
 * last test goes the other way: it runs service operations that answer with an overview and
 * compares that answer with one read by a restarted service. The workspace is bootstrapped in
 * SetUp, so a test's own files are added to a workspace that has already been opened once.
 */
#include "WorkspaceFixture.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace oruven;
using namespace oruven::testing;

namespace {

class OverviewTest : public WorkspaceFixture
{
public:
    void SetUp() override
    {
        // The base set-up comes first because bootstrap() opens the workspace that the fixture
        // prepares.
        WorkspaceFixture::SetUp();
        bootstrap();
    }
    // Keeps the order of the list, so one comparison checks both which skills are present and how
    // they are sorted.
    static QStringList displayNames(const QList<SkillSummary> &skills)
    {
        QStringList names;
        for (const auto &skill : skills)
            names.append(skill.displayName);
        return names;
    }
};

// Numbers inside names compare by value and case is ignored. A plain character comparison would
// put "Skill 10" before "Skill 2", since '1' is below '2', and "Beta" before "alpha", since
// capitals come first.
TEST_F(OverviewTest, SkillsAreOrderedByDisplayNameAsAFileBrowserWould)
{
    writeActiveSkill("s1", "Skill 10");
    writeActiveSkill("s2", "Skill 2");
    writeActiveSkill("s3", "Beta");
    writeActiveSkill("s4", "alpha");
    // The escapes spell é in UTF-8. By code point é comes after the ASCII letters and would end
    // the list; the expected place is between "Beta" and "Skill 2".
    writeActiveSkill("s5", QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(displayNames(reload().skills),
              (QStringList{"alpha", "Beta", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "Skill 2", "Skill 10"}));
}

TEST_F(OverviewTest, EqualDisplayNamesKeepTheListingOrder)
{
    // The skill that must come second is written first, so the order of creation cannot produce
    // the expected result. With equal names, the folder aaa is listed before bbb.
    const SkillManifest b = writeActiveSkill("bbb", "Same");
    const SkillManifest a = writeActiveSkill("aaa", "Same");
    const WorkspaceOverview overview = reload();
    ASSERT_EQ(overview.skills.size(), 2);
    EXPECT_EQ(overview.skills[0].id, a.id);
    EXPECT_EQ(overview.skills[1].id, b.id);
}

TEST_F(OverviewTest, TrashedSkillsAreUnknownWhateverTheAssistantsHold)
{
    const SkillManifest trashed = writeTrashedSkill(makeManifest("gone", "Zed"), defaultSkillFiles("gone"));
    writeTrashedSkill(makeManifest("older", "Abc"), defaultSkillFiles("older"));
    // Claude gets a copy with the same files as the trashed skill and Codex gets a link in place
    // of a copy. Neither may turn the state into anything but unknown.
    writeCopy(TargetKind::claude, "gone", defaultSkillFiles("gone"));
    // The Codex folder has to exist before a link can be made inside it.
    QDir().mkpath(codex);
    makeSymlink(outside, copyFolder(TargetKind::codex, "gone"));
    const WorkspaceOverview overview = reload();
    // "Zed" was written first, so this order shows that the trash is sorted by display name too.
    EXPECT_EQ(displayNames(overview.trashedSkills), (QStringList{"Abc", "Zed"}));
    for (const auto &skill : overview.trashedSkills)
        EXPECT_EQ(skill.syncState, SyncState::unknown);
    // Index 1 is "Zed" after sorting, the skill whose slug the assistants hold.
    EXPECT_EQ(overview.trashedSkills[1].id, trashed.id);
    EXPECT_TRUE(overview.skills.isEmpty());
}

// Unprotected categories come first and protected ones after them, each group by name. "aa"
// precedes "Zz" because case is ignored, and "Archive" precedes "Autre", so the file order other,
// zz, aa, p becomes aa, zz, p, other.
TEST_F(OverviewTest, AProtectedCategoryFirstInTheFileComesLast)
{
    QJsonArray categories;
    categories.append(QJsonObject{{"id", "other"}, {"name", "Autre"}, {"colorHex", "FFB347"}, {"isProtected", true}});
    categories.append(QJsonObject{{"id", "zz"}, {"name", "Zz"}, {"colorHex", "000000"}, {"isProtected", false}});
    categories.append(QJsonObject{{"id", "aa"}, {"name", "aa"}, {"colorHex", "000000"}, {"isProtected", false}});
    categories.append(QJsonObject{{"id", "p"}, {"name", "Archive"}, {"colorHex", "000000"}, {"isProtected", true}});
    // Replaces the whole catalogue, so the answer holds just these four categories.
    writeBytes(workspace + "/.oruven/categories.json",
               QJsonDocument(QJsonObject{{"schemaVersion", 1}, {"categories", categories}}).toJson());
    QStringList ids;
    for (const auto &category : reload().categories)
        ids.append(category.id);
    EXPECT_EQ(ids, (QStringList{"aa", "zz", "p", "other"}));
}

TEST_F(OverviewTest, ALinkInACopyOfASkillWithoutARememberedFailureMarksItFailedAndTheRestGoesOn)
{
    writeActiveSkill("one", "One");
    writeActiveSkill("two", "Two");
    // Index 0 is "One" and index 1 is "Two" by display name. Both are synchronised first, so the
    // link added below is the sole reason for a failed state.
    wait(service->synchronize(reload().skills[0].id));
    wait(service->synchronize(reload().skills[1].id));
    // The link sits inside the copy and leads out of it. The reload reports this on the one skill
    // instead of throwing, and the other skill keeps its own state.
    makeSymlink(outside, copyFolder(TargetKind::codex, "one") + "/escape");
    const WorkspaceOverview overview = reload();
    EXPECT_EQ(overview.skills[0].syncState, SyncState::failed);
    EXPECT_EQ(overview.skills[1].syncState, SyncState::inSync);
    // Removes the link itself, not what it points to. The next reload gives inSync again without a
    // new synchronisation, so the failed state was worked out from the disk.
    QFile::remove(copyFolder(TargetKind::codex, "one") + "/escape");
    EXPECT_EQ(reload().skills[0].syncState, SyncState::inSync);
}

TEST_F(OverviewTest, TheFirstFailureInListingOrderDecides)
{
    // Two digits with a leading zero, skill-00 to skill-39, make the order by name the same as the
    // order by number.
    for (int i = 0; i < 40; ++i)
        writeActiveSkill(QStringLiteral("skill-%1").arg(i, 2, 10, QLatin1Char('0')));
    // The later fault is planted first, so the order of creation does not favour the expected
    // answer.
    makeSymlink(outside, skillFolder("skill-31") + "/late");
    makeFifo(skillFolder("skill-07") + "/early");
    // Repeated because an answer that depended on timing could be right once by chance. The FIFO
    // in skill-07 must win over the link in skill-31 in each round.
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::unsafeImport("early"));
    // The active listing fails before any sync state; the trash before the catalogue.
    writeTree(trashFolder(QUuid::createUuid()), Files{{"oruven.json", "junk"}});
    writeBytes(workspace + "/.oruven/categories.json", "junk");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::unsafeImport("early"));
    QFile::remove(skillFolder("skill-07") + "/early");
    QFile::remove(skillFolder("skill-31") + "/late");
    // With both skill faults gone, the junk manifest in the trash is what gets reported. The kind
    // alone is compared, because the path contains a random UUID that the test did not keep.
    EXPECT_EQ(workspaceErrorOf([&] { reload(); })->kind(), ORUVENWorkspaceError::Kind::malformedManifest);
}

TEST_F(OverviewTest, SummariesCarryTheManifest)
{
    SkillManifest manifest = makeManifest("demo", "Demo", "design");
    manifest.tags = {"b", "a"};
    manifest.revision = 7;
    manifest.maturity = Maturity::ready;
    writeActiveSkill(manifest, defaultSkillFiles("demo"));
    const WorkspaceOverview overview = reload();
    ASSERT_EQ(overview.skills.size(), 1);
    // No assistant holds a copy of this skill, hence the state missing.
    EXPECT_EQ(overview.skills[0], SkillSummary(manifest, SyncState::missing));
    EXPECT_EQ(overview.workspaceURL, workspace);
}

} // namespace

namespace {

// Skills in every sync state, one with entries its digest leaves out, same display
// names (the listing order decides), a skill in the trash, and sources to import.
class OverviewAfterOperationTest : public OverviewTest
{
protected:
    // Appends to designed and others, so both lists must be cleared before a second call. The
    // skills are written without the service, which has to read them from disk.
    void writeMixedWorkspace()
    {
        // "synced" gets equal copies in both assistants, "drifted" gets two copies of which one is
        // changed below, and "half" has a copy in Claude alone.
        for (const QString &slug : {QStringLiteral("synced"), QStringLiteral("drifted"), QStringLiteral("half")}) {
            designed.append(writeActiveSkill(makeManifest(slug, QStringLiteral("Same"), QStringLiteral("design")),
                                             defaultSkillFiles(slug)));
            writeCopy(TargetKind::claude, slug, defaultSkillFiles(slug));
            if (slug != QLatin1String("half"))
                writeCopy(TargetKind::codex, slug, defaultSkillFiles(slug));
        }
        writeBytes(copyFolder(TargetKind::codex, QStringLiteral("drifted")) + QStringLiteral("/SKILL.md"), "changed");
        // The extra entries go into the canonical folder but not into the two copies, so the
        // folders differ on disk while their digests agree.
        Files hidden = defaultSkillFiles(QStringLiteral("hidden"));
        hidden.insert(QStringLiteral(".cache/state"), "kept out of every digest");
        hidden.insert(QStringLiteral("docs/oruven.json"), "{}");
        designed.append(writeActiveSkill(makeManifest(QStringLiteral("hidden"), {}, QStringLiteral("design")), hidden));
        writeCopy(TargetKind::claude, QStringLiteral("hidden"), defaultSkillFiles(QStringLiteral("hidden")));
        writeCopy(TargetKind::codex, QStringLiteral("hidden"), defaultSkillFiles(QStringLiteral("hidden")));
        // Goes into others, so a test can assign the designed skills and leave this one alone. It
        // has no copies.
        others.append(writeActiveSkill(QStringLiteral("untouched"), QStringLiteral("Same")));
        writeTrashedSkill(makeManifest(QStringLiteral("binned"), {}, QStringLiteral("design")),
                          defaultSkillFiles(QStringLiteral("binned")));
        // These slugs have no folder among the skills, which makes them sources to import: "fresh"
        // from one assistant, "both" with the same content in two.
        for (const QString &slug : {QStringLiteral("fresh"), QStringLiteral("both")})
            writeCopy(TargetKind::claude, slug, defaultSkillFiles(slug));
        writeCopy(TargetKind::codex, QStringLiteral("both"), defaultSkillFiles(QStringLiteral("both")));
        Files other = defaultSkillFiles(QStringLiteral("split"));
        writeCopy(TargetKind::claude, QStringLiteral("split"), other);
        // Changed after Claude's copy was written, so the two sides of "split" differ and the
        // import has a collision to resolve.
        other[QStringLiteral("SKILL.md")] = "---\nname: split\n---\nCodex side\n";
        writeCopy(TargetKind::codex, QStringLiteral("split"), other);
    }
    QSet<QUuid> idsOf(const QList<SkillManifest> &manifests) const
    {
        QSet<QUuid> ids;
        for (const SkillManifest &manifest : manifests)
            ids.insert(manifest.id);
        return ids;
    }

    // Filled in the order synced, drifted, half, hidden; designed.mid(1) therefore leaves out
    // "synced" and keeps the other three.
    QList<SkillManifest> designed;
    QList<SkillManifest> others;
};

} // namespace

TEST_F(OverviewAfterOperationTest, AnOperationsAnswerEqualsAnOverviewReadFreshFromDisk)
{
    // The operations answer with an overview built from what they have just read and
    // written; it must be the one a reload reads from disk right after.
    const struct
    {
        const char *name;
        // The functions capture by reference and run after writeMixedWorkspace() has filled the
        // lists. While the table is being built, designed and others are still empty.
        std::function<WorkspaceOverview()> operation;
    } rows[] = {
        {"assign some", [&] { return wait(service->assignSkills(idsOf(designed.mid(1)), QStringLiteral("quality"))); }},
        {"assign all", [&] { return wait(service->assignSkills(idsOf(designed + others), QStringLiteral("quality"))); }},
        {"assign none", [&] { return wait(service->assignSkills({}, QStringLiteral("quality"))); }},
        {"assign where they are", [&] { return wait(service->assignSkills(idsOf(designed), QStringLiteral("design"))); }},
        {"delete a category", [&] { return wait(service->deleteCategory(QStringLiteral("design"))); }},
        {"import",
         [&] {
             const ImportPlan plan = wait(service->scanImports());
             // Collisions are settled before the commit, under the plan id that the scan returned.
             for (const ImportCollision &collision : plan.collisions)
                 wait(service->resolveCollision(collision.id, CollisionChoice::codex));
             return wait(service->commitImport(plan.id));
         }},
        {"import again after a new copy",
         [&] {
             const ImportPlan first = wait(service->scanImports());
             for (const ImportCollision &collision : first.collisions)
                 wait(service->resolveCollision(collision.id, CollisionChoice::claude));
             wait(service->commitImport(first.id));
             // "later" appears in one assistant only, after the first import is committed, so it
             // brings no collision and the second plan is committed without a choice.
             writeCopy(TargetKind::codex, QStringLiteral("later"), defaultSkillFiles(QStringLiteral("later")));
             return wait(service->commitImport(wait(service->scanImports()).id));
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from nothing: lists emptied, the three folders removed and the service
        // restarted, so no row depends on what the previous one left on disk or in memory.
        designed.clear();
        others.clear();
        fs::removeTree(workspace);
        fs::removeTree(claude);
        fs::removeTree(codex);
        restartService();
        bootstrap();
        writeMixedWorkspace();
        const WorkspaceOverview answered = row.operation();
        // The restart drops what the service held in memory, so the next overview can only come
        // from the disk.
        restartService();
        const WorkspaceOverview fresh = bootstrap();
        EXPECT_EQ(answered, fresh);
        // And the same service's own reload agrees with its answer.
        EXPECT_EQ(reload(), fresh);
        // Two empty overviews would also be equal; this rules out such an empty success.
        EXPECT_FALSE(answered.skills.isEmpty());
    }
}
