// The import: scanning both assistant folders, resolving collisions, committing.

#include "OperationsSupport.h"

#include <QFile>

using namespace oruven;
using namespace oruven::testing;

namespace {

// Only SKILL.md varies with the body; notes/a.txt is fixed. Two sources written with the same body
// therefore have equal content, and two different bodies are enough to make a collision.
Files skillFiles(const QString &body)
{
    return Files{{QStringLiteral("SKILL.md"), body.toUtf8()}, {QStringLiteral("notes/a.txt"), "notes"}};
}

// A comparable copy of a plan's blocked entry. The defaulted equality covers source, name and
// reason, so one EXPECT_EQ on two lists checks the entries, their number and their order.
struct Blocked
{
    TargetKind source;
    QString name;
    QString reason;
    bool operator==(const Blocked &other) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Blocked. Without it a failed comparison would print raw bytes instead of source:name:reason.
void PrintTo(const Blocked &blocked, std::ostream *out)
{
    *out << toRawValue(blocked.source).toStdString() << ':' << blocked.name.toStdString() << ':'
         << blocked.reason.toStdString();
}

// Keeps the order of the plan, which the tests rely on to check how the scan sorts.
QList<Blocked> blockedOf(const ImportPlan &plan)
{
    QList<Blocked> list;
    for (const BlockedImport &entry : plan.blocked)
        list.append({entry.source, entry.name, entry.reason});
    return list;
}

// Does not sort, so a comparison with a literal list also checks the order of the candidates.
QStringList slugsOf(const QList<ImportCandidate> &candidates)
{
    QStringList slugs;
    for (const ImportCandidate &candidate : candidates)
        slugs.append(candidate.slug);
    return slugs;
}

} // namespace

// The assistant folders play two parts here: the scan reads them as sources, and a commit writes
// the imported skills back to them as synchronised copies. That is why the source helpers simply
// forward to the fixture's copy helpers.
class ImportTest : public OperationsFixture
{
protected:
    void writeSource(TargetKind target, const QString &slug, const Files &files) { writeCopy(target, slug, files); }
    QString sourceFolder(TargetKind target, const QString &slug) const { return copyFolder(target, slug); }
    // Runs the commit and returns the workspace error it ends with. A commit that succeeds is
    // recorded as a failure here and yields notBootstrapped, which none of the callers expects, so
    // their comparison fails as well instead of reading an empty optional.
    ORUVENWorkspaceError commitError(const QUuid &planID)
    {
        const auto error = workspaceErrorOf([&] { wait(service->commitImport(planID)); });
        EXPECT_TRUE(error);
        return error.value_or(ORUVENWorkspaceError::notBootstrapped());
    }
    // Reads the manifest from the workspace on disk, not from an overview, so the tests see what
    // was really written.
    SkillManifest importedManifest(const QString &slug) const { return manifestIn(skillFolder(slug)); }
};

// One scan over a crowded pair of folders. The entries are written first, then the plan is
// compared as a whole, so an entry that lands in the wrong list, or in two, breaks an expectation.
TEST_F(ImportTest, TheScanSortsCandidatesCollisionsAndBlockedEntries)
{
    bootstrap();
    // An active slug hides a source folder of the same name: claude/taken, written below, turns up
    // neither as a candidate nor as blocked.
    writeActiveSkill(QStringLiteral("taken"));
    // Sets up the case test: the folder "Upper" is not matched with this active skill by ignoring
    // case, but blocked as invalidPath.
    writeActiveSkill(QStringLiteral("upper"));
    // A trashed slug does not hide its source: "old" is still a candidate. The clash only shows at
    // commit time, as duplicateSlug.
    writeTrashedSkill(makeManifest(QStringLiteral("old")), defaultSkillFiles(QStringLiteral("old")));

    const TargetKind cl = TargetKind::claude;
    const TargetKind cx = TargetKind::codex;
    writeSource(cl, QStringLiteral("same"), skillFiles(QStringLiteral("same")));
    // Hidden entries and manifests do not count: still the same content.
    writeSource(cx, QStringLiteral("same"),
                Files{{QStringLiteral("SKILL.md"), "same"}, {QStringLiteral("notes/a.txt"), "notes"},
                      {QStringLiteral(".DS_Store"), "x"}, {QStringLiteral("oruven.json"), "{}"},
                      {QStringLiteral("notes/oruven.json"), "{}"}});
    // Same slug, different bodies: this pair becomes the one collision of the plan.
    writeSource(cl, QStringLiteral("diff"), skillFiles(QStringLiteral("claude side")));
    writeSource(cx, QStringLiteral("diff"), skillFiles(QStringLiteral("codex side")));
    writeSource(cl, QStringLiteral("Upper"), skillFiles(QStringLiteral("upper")));
    // The hidden folder here and the two plain files that follow are passed over silently; none of
    // them appears in the expected blocked list.
    writeSource(cl, QStringLiteral(".hidden-folder"), skillFiles(QStringLiteral("hidden")));
    writeBytes(claude + QStringLiteral("/.DS_Store"), "x");
    writeBytes(claude + QStringLiteral("/README"), "plain file");
    // A visible link in a root is blocked even though it leads to a valid skill, while the hidden,
    // dangling link on the next line is ignored like other hidden entries.
    makeSymlink(sourceFolder(cl, QStringLiteral("same")), claude + QStringLiteral("/linked"));
    makeSymlink(claude + QStringLiteral("/missing"), claude + QStringLiteral("/.hidden-link"));
    // A link is reported even when its name is an active slug, whereas the real folder
    // claude/taken is skipped without a word.
    makeSymlink(sourceFolder(cl, QStringLiteral("same")), codex + QStringLiteral("/taken"));
    writeSource(cl, QStringLiteral("taken"), skillFiles(QStringLiteral("ignored")));
    writeSource(cl, QStringLiteral("inner-link"), skillFiles(QStringLiteral("x")));
    makeSymlink(canary, sourceFolder(cl, QStringLiteral("inner-link")) + QStringLiteral("/ref"));
    writeSource(cl, QStringLiteral("hidden-link"), skillFiles(QStringLiteral("x")));
    // A hidden link directly inside a skill still blocks it, although hidden files are otherwise
    // left out of the content.
    makeSymlink(canary, sourceFolder(cl, QStringLiteral("hidden-link")) + QStringLiteral("/.ref"));
    writeSource(cl, QStringLiteral("deep-hidden"), skillFiles(QStringLiteral("x")));
    // The link sits one level deeper, inside a hidden folder. The scan does not look in there, so
    // "deep-hidden" stays a candidate, unlike "hidden-link".
    QDir().mkpath(sourceFolder(cl, QStringLiteral("deep-hidden")) + QStringLiteral("/.cache"));
    makeSymlink(canary, sourceFolder(cl, QStringLiteral("deep-hidden")) + QStringLiteral("/.cache/ref"));
    writeSource(cl, QStringLiteral("noskill"), Files{{QStringLiteral("a.txt"), "a"}});
    writeSource(cl, QStringLiteral("dangling-skill"), Files{{QStringLiteral("a.txt"), "a"}});
    // A SKILL.md that is a dangling link counts as missing: the expected reason is
    // missingSkillFile, not symlinkUnsupported.
    makeSymlink(claude + QStringLiteral("/nowhere"), sourceFolder(cl, QStringLiteral("dangling-skill")) + QStringLiteral("/SKILL.md"));
    // The name .oruven is refused although it is hidden, here as a file at the top and on the next
    // line as a folder further down. Both give invalidPath.
    writeSource(cl, QStringLiteral("reserved"), Files{{QStringLiteral("SKILL.md"), "r"}, {QStringLiteral(".oruven"), "r"}});
    writeSource(cl, QStringLiteral("nested-reserved"), Files{{QStringLiteral("SKILL.md"), "r"}, {QStringLiteral("sub/.oruven/x"), "r"}});
    writeSource(cl, QStringLiteral("fifo"), skillFiles(QStringLiteral("f")));
    // A pipe is neither file, folder nor link, and gives unsafeContent.
    makeFifo(sourceFolder(cl, QStringLiteral("fifo")) + QStringLiteral("/pipe"));
    writeSource(cl, QStringLiteral("old"), skillFiles(QStringLiteral("old")));
    writeSource(cl, QStringLiteral("half"), skillFiles(QStringLiteral("half")));
    // Both sides hold the same files, but the Codex one gets a link and is blocked. The Claude
    // side then stands alone as a singleSource candidate, so a blocked side takes no part in a
    // collision.
    writeSource(cx, QStringLiteral("half"), skillFiles(QStringLiteral("half")));
    makeSymlink(canary, sourceFolder(cx, QStringLiteral("half")) + QStringLiteral("/ref"));
    // Written in reverse order, b before a and Codex before Claude, so that the sorted result
    // cannot come from the order of creation.
    writeSource(cl, QStringLiteral("b"), Files{{QStringLiteral("a.txt"), "a"}});
    writeSource(cx, QStringLiteral("a"), Files{{QStringLiteral("a.txt"), "a"}});
    writeSource(cl, QStringLiteral("a"), Files{{QStringLiteral("a.txt"), "a"}});

    const ImportPlan plan = wait(service->scanImports());
    EXPECT_EQ(plan.revision, 1);
    EXPECT_EQ(slugsOf(plan.candidates), (QStringList{QStringLiteral("deep-hidden"), QStringLiteral("half"),
                                                     QStringLiteral("old"), QStringLiteral("same")}));
    for (const ImportCandidate &candidate : plan.candidates) {
        EXPECT_EQ(candidate.source, cl);
        EXPECT_EQ(candidate.sourceURL, sourceFolder(cl, candidate.slug));
        // The digest leaves manifests out, which is why the oruven.json files on the Codex side of
        // "same" do not turn it into a collision.
        EXPECT_EQ(candidate.digest, SecureFileTree::snapshot(candidate.sourceURL, TreeFilter::excludingManifest).digest);
        // Identical means that both folders hold the same content, and the Claude side is then the
        // one kept as source. The other three candidates have one usable source.
        EXPECT_EQ(candidate.classification, candidate.slug == QLatin1String("same") ? ImportClassification::identical
                                                                                    : ImportClassification::singleSource);
    }
    ASSERT_EQ(plan.collisions.size(), 1);
    const ImportCollision &collision = plan.collisions.first();
    EXPECT_EQ(collision.slug, QStringLiteral("diff"));
    // No side is picked in advance; the commit refuses the plan until a choice is made.
    EXPECT_FALSE(collision.choice);
    EXPECT_EQ(collision.claude.sourceURL, sourceFolder(cl, QStringLiteral("diff")));
    EXPECT_EQ(collision.codex.sourceURL, sourceFolder(cx, QStringLiteral("diff")));
    EXPECT_EQ(collision.codex.source, cx);
    // A side of a collision is still classified as singleSource; the clash is expressed by its
    // place in the collisions list.
    EXPECT_EQ(collision.codex.classification, ImportClassification::singleSource);
    EXPECT_NE(collision.claude.digest, collision.codex.digest);

    // Sorted by name, then Claude before Codex. Capitals come before small letters, so "Upper"
    // leads the list, and the two entries for "a" show the order within one name.
    const QList<Blocked> expected{
        {cl, QStringLiteral("Upper"), QStringLiteral("invalidPath")},
        {cl, QStringLiteral("a"), QStringLiteral("missingSkillFile")},
        {cx, QStringLiteral("a"), QStringLiteral("missingSkillFile")},
        {cl, QStringLiteral("b"), QStringLiteral("missingSkillFile")},
        {cl, QStringLiteral("dangling-skill"), QStringLiteral("missingSkillFile")},
        {cl, QStringLiteral("fifo"), QStringLiteral("unsafeContent")},
        {cx, QStringLiteral("half"), QStringLiteral("symlinkUnsupported")},
        {cl, QStringLiteral("hidden-link"), QStringLiteral("symlinkUnsupported")},
        {cl, QStringLiteral("inner-link"), QStringLiteral("symlinkUnsupported")},
        {cl, QStringLiteral("linked"), QStringLiteral("symlinkUnsupported")},
        {cl, QStringLiteral("nested-reserved"), QStringLiteral("invalidPath")},
        {cl, QStringLiteral("noskill"), QStringLiteral("missingSkillFile")},
        {cl, QStringLiteral("reserved"), QStringLiteral("invalidPath")},
        {cx, QStringLiteral("taken"), QStringLiteral("symlinkUnsupported")},
    };
    EXPECT_EQ(blockedOf(plan), expected);
    // The scan writes nothing.
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
    // The two skills that were active before the scan are still the only ones.
    EXPECT_EQ(entriesOf(workspace + QStringLiteral("/skills")), (QStringList{QStringLiteral("taken"), QStringLiteral("upper")}));
}

// The limit is inclusive and applies to one file: 26214400 bytes (25 x 1024 x 1024) pass, one byte
// more is unsafeContent. The accepted folder holds 26214401 bytes with its one-byte SKILL.md, so
// the sum of the files is not what is measured.
TEST_F(ImportTest, TheSizeLimitOfOneFile)
{
    bootstrap();
    writeSource(TargetKind::claude, QStringLiteral("at-limit"),
                Files{{QStringLiteral("SKILL.md"), "x"}, {QStringLiteral("big.bin"), QByteArray(26214400, 'a')}});
    writeSource(TargetKind::claude, QStringLiteral("over-limit"),
                Files{{QStringLiteral("SKILL.md"), "x"}, {QStringLiteral("big.bin"), QByteArray(26214401, 'a')}});
    const ImportPlan plan = wait(service->scanImports());
    EXPECT_EQ(slugsOf(plan.candidates), QStringList{QStringLiteral("at-limit")});
    EXPECT_EQ(blockedOf(plan), (QList<Blocked>{{TargetKind::claude, QStringLiteral("over-limit"), QStringLiteral("unsafeContent")}}));
}

// Follows the pending plan through its life: absent, empty, replaced by a newer scan, and kept
// when a later scan fails.
TEST_F(ImportTest, PlansAndFailedScans)
{
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->scanImports()); }), ORUVENWorkspaceError::notBootstrapped());
    // Without a bootstrap this call already reports the missing plan, not the missing workspace,
    // unlike the scan above.
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->resolveCollision(QUuid::createUuid(), CollisionChoice::claude)); }),
              ORUVENWorkspaceError::importPlanNotFound());
    bootstrap();
    // Missing assistant folders are not an error: the scan gives an empty plan, still with
    // revision 1.
    fs::removeTree(claude);
    fs::removeTree(codex);
    const ImportPlan empty = wait(service->scanImports());
    EXPECT_TRUE(empty.candidates.isEmpty() && empty.collisions.isEmpty() && empty.blocked.isEmpty());
    EXPECT_EQ(empty.revision, 1);

    writeSource(TargetKind::claude, QStringLiteral("x"), skillFiles(QStringLiteral("one")));
    writeSource(TargetKind::codex, QStringLiteral("x"), skillFiles(QStringLiteral("two")));
    const ImportPlan first = wait(service->scanImports());
    // A second scan replaces the pending plan even when nothing changed on disk. It has a new id,
    // its revision starts again at 1, and the first id can no longer be committed.
    const ImportPlan second = wait(service->scanImports());
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(second.revision, 1);
    EXPECT_EQ(commitError(first.id), ORUVENWorkspaceError::importPlanNotFound());

    // A root that is a link fails the scan; the pending plan stays.
    const QString real = root + QStringLiteral("/real-claude");
    QDir().rename(claude, real);
    makeSymlink(real, claude);
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->scanImports()); }), ORUVENWorkspaceError::symlinkUnsupported(claude));
    // Resolving a collision of the second plan proves that the failed scan did not discard it:
    // same id, and the revision goes from 1 to 2.
    const ImportPlan resolved = wait(service->resolveCollision(second.collisions.first().id, CollisionChoice::codex));
    EXPECT_EQ(resolved.id, second.id);
    EXPECT_EQ(resolved.revision, 2);
    // With a plan pending, an unknown collision id gives collisionNotFound carrying that id, where
    // the same call without a plan gave importPlanNotFound.
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->resolveCollision(QUuid(), CollisionChoice::codex)); }),
              ORUVENWorkspaceError::collisionNotFound(QUuid()));
}

// Two collisions and one plain candidate go through refusal, resolution and commit, and the result
// is then checked in the workspace, in both assistant folders and in the history.
TEST_F(ImportTest, CollisionsAreResolvedAndItemsImportedInSlugOrder)
{
    bootstrap();
    writeSource(TargetKind::claude, QStringLiteral("zeta"), skillFiles(QStringLiteral("---\nname: Zeta\n---\n")));
    writeSource(TargetKind::claude, QStringLiteral("alpha"), skillFiles(QStringLiteral("claude alpha")));
    writeSource(TargetKind::codex, QStringLiteral("alpha"), skillFiles(QStringLiteral("codex alpha")));
    writeSource(TargetKind::claude, QStringLiteral("beta"), skillFiles(QStringLiteral("claude beta")));
    writeSource(TargetKind::codex, QStringLiteral("beta"), skillFiles(QStringLiteral("codex beta")));
    const ImportPlan plan = wait(service->scanImports());
    ASSERT_EQ(plan.collisions.size(), 2);

    // The refusal names the open collisions in plan order and comes before anything is written, as
    // the empty skills folder shows.
    EXPECT_EQ(commitError(plan.id),
              ORUVENWorkspaceError::unresolvedCollisions({plan.collisions[0].id, plan.collisions[1].id}));
    EXPECT_TRUE(entriesOf(workspace + QStringLiteral("/skills")).isEmpty());

    wait(service->resolveCollision(plan.collisions[0].id, CollisionChoice::claude));
    wait(service->resolveCollision(plan.collisions[1].id, CollisionChoice::claude));
    // A choice can be changed until the commit, and the last one counts: alpha goes from Claude to
    // Codex. Each call raises the revision, so the scan's 1 plus three resolutions gives 4.
    const ImportPlan resolved = wait(service->resolveCollision(plan.collisions[0].id, CollisionChoice::codex));
    EXPECT_EQ(resolved.revision, 4);
    // Read before the commit, to show further down that the losing Claude copy really was
    // overwritten and did not hold the Codex text from the start.
    const QByteArray claudeAlphaBefore = readBytes(sourceFolder(TargetKind::claude, QStringLiteral("alpha")) + QStringLiteral("/SKILL.md"));

    // Installed after the scan and the resolutions, so the recorded calls belong to the commit.
    FileSystemRecorder recorder;
    const WorkspaceOverview overview = wait(service->commitImport(plan.id));
    // A skill is published by a rename directly into the skills folder, so those renames give the
    // order of import. Zeta is a plain candidate and still comes after the two resolved
    // collisions: both lists are merged by slug.
    QStringList published;
    for (const auto &[operation, path] : recorder.calls())
        if (operation == fs::Operation::rename && fs::parentPath(path) == workspace + QStringLiteral("/skills"))
            published.append(fs::fileName(path));
    EXPECT_EQ(published, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("zeta")}));
    EXPECT_EQ(overview.skills.size(), 3);

    // The chosen sides, in the workspace and in both assistant folders.
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("alpha")) + QStringLiteral("/SKILL.md")), QByteArray("codex alpha"));
    // The side that lost is replaced too: after the commit both assistant folders hold the chosen
    // text.
    EXPECT_EQ(readBytes(sourceFolder(TargetKind::claude, QStringLiteral("alpha")) + QStringLiteral("/SKILL.md")),
              QByteArray("codex alpha"));
    EXPECT_NE(claudeAlphaBefore, QByteArray("codex alpha"));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("beta")) + QStringLiteral("/SKILL.md")), QByteArray("claude beta"));
    EXPECT_EQ(readBytes(sourceFolder(TargetKind::codex, QStringLiteral("beta")) + QStringLiteral("/SKILL.md")),
              QByteArray("claude beta"));

    // Zeta's front matter has a name but no description, hence the display name "Zeta" and an
    // empty summary. Alpha has no name at all, and its display name comes from the slug: alpha
    // gives "Alpha".
    const SkillManifest zeta = importedManifest(QStringLiteral("zeta"));
    EXPECT_EQ(zeta.displayName, QStringLiteral("Zeta"));
    EXPECT_EQ(zeta.summary, QString());
    EXPECT_EQ(zeta.category, QStringLiteral("other"));
    EXPECT_EQ(zeta.maturity, Maturity::active);
    EXPECT_EQ(zeta.revision, 1);
    EXPECT_TRUE(zeta.tags.isEmpty());
    EXPECT_EQ(zeta.createdAt, zeta.updatedAt);
    EXPECT_EQ(importedManifest(QStringLiteral("alpha")).displayName, QStringLiteral("Alpha"));
    // One snapshot for revision 1, and nothing else in the history.
    EXPECT_EQ(snapshotsOf(zeta.id, 1), 1);
    EXPECT_EQ(historyNames(zeta.id).size(), 1);
    // A commit that succeeds uses up the plan; the same id cannot be committed again.
    EXPECT_EQ(commitError(plan.id), ORUVENWorkspaceError::importPlanNotFound());
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(ImportTest, AnEmptyPlanCommitsToNothing)
{
    bootstrap();
    const ImportPlan plan = wait(service->scanImports());
    // A plan without items is valid. Its commit succeeds and uses it up like any other.
    EXPECT_TRUE(wait(service->commitImport(plan.id)).skills.isEmpty());
    EXPECT_EQ(commitError(plan.id), ORUVENWorkspaceError::importPlanNotFound());
}

// Items are imported in slug order and stay imported when a later one fails. The plan survives
// such a stop, so the same id can be committed again once the cause is gone.
TEST_F(ImportTest, ACommitStoppedPartWayIsRepeatedWithoutImportingTwice)
{
    bootstrap();
    for (const QString &slug : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})
        writeSource(TargetKind::claude, slug, skillFiles(slug));
    // The slug of a trashed skill is still taken. The scan accepts "c" all the same, so the commit
    // fails in the middle: a and b are done, d is not reached.
    const SkillManifest trashed = writeTrashedSkill(makeManifest(QStringLiteral("c")), defaultSkillFiles(QStringLiteral("c")));
    const ImportPlan plan = wait(service->scanImports());
    ASSERT_EQ(plan.candidates.size(), 4);

    EXPECT_EQ(commitError(plan.id), ORUVENWorkspaceError::duplicateSlug(QStringLiteral("c")));
    // The ids are kept to tell a recognised item from a newly imported one: a second import would
    // give a new manifest with another id.
    const QUuid a = importedManifest(QStringLiteral("a")).id;
    const QUuid b = importedManifest(QStringLiteral("b")).id;
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("c"))));
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("d"))));

    // Without its first snapshot the item gets it on the next attempt.
    fs::removeTree(historyOf(b));
    // Frees the slug c, the one thing that stopped the first attempt.
    wait(service->deletePermanently(trashed.id));
    const WorkspaceOverview overview = wait(service->commitImport(plan.id));
    EXPECT_EQ(overview.skills.size(), 4);
    EXPECT_EQ(importedManifest(QStringLiteral("a")).id, a);
    EXPECT_EQ(importedManifest(QStringLiteral("b")).id, b);
    // The repeat adds no second snapshot to a, whose history was complete, while b gets back the
    // one removed above.
    EXPECT_EQ(historyNames(a).size(), 1);
    EXPECT_EQ(snapshotsOf(b, 1), 1);
    EXPECT_EQ(importedManifest(QStringLiteral("d")).revision, 1);
}

TEST_F(ImportTest, AChangedSourceIsRefused)
{
    bootstrap();
    writeSource(TargetKind::claude, QStringLiteral("edited"), skillFiles(QStringLiteral("before")));
    const ImportPlan plan = wait(service->scanImports());
    // Edited between scan and commit: the content no longer has the digest stored in the plan, and
    // the commit must not import text the user did not see in the scan.
    writeBytes(sourceFolder(TargetKind::claude, QStringLiteral("edited")) + QStringLiteral("/SKILL.md"), "after");
    const ORUVENWorkspaceError changed =
        ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le contenu de edited a changé depuis le scan."));
    EXPECT_EQ(commitError(plan.id), changed);
    // The refusal leaves neither a skill folder nor remains in staging.
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("edited"))));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

// Covers the narrower gap inside the commit itself: the content that counts is the bytes actually
// copied, not the state of the source a moment earlier.
TEST_F(ImportTest, WhatIsImportedIsWhatWasChecked)
{
    bootstrap();
    const QString source = sourceFolder(TargetKind::claude, QStringLiteral("racy"));
    writeSource(TargetKind::claude, QStringLiteral("racy"), skillFiles(QStringLiteral("checked")));
    const ImportPlan plan = wait(service->scanImports());
    // Another program edits the file after the copy listed it, before its bytes
    // are read.
    int reads = 0;
    FileSystemRecorder editing([&](fs::Operation operation, const QString &path) {
        // The counter is raised only for a read of this very file, because && stops earlier for
        // other calls. The edit therefore happens once, just before the first such read.
        if (operation == fs::Operation::read && path == source + QStringLiteral("/SKILL.md") && ++reads == 1) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write("edited meanwhile");
        }
        // Zero lets the read go ahead, so it picks up the edited bytes instead of failing.
        return 0;
    });
    EXPECT_EQ(commitError(plan.id),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le contenu de racy a changé depuis le scan.")));
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("racy"))));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(ImportTest, TheImportedFolderAndItsText)
{
    bootstrap();
    // Covers CRLF line ends, a foreign manifest at the top and in a subfolder, and a hidden file.
    // Only SKILL.md and ref/doc.md are to reach the workspace as content.
    writeSource(TargetKind::claude, QStringLiteral("windows"),
                Files{{QStringLiteral("SKILL.md"), "---\r\nname: Revue\r\ndescription: Relit le code\r\n---\r\n"},
                      {QStringLiteral("oruven.json"), "{\"foreign\": true}"},
                      {QStringLiteral(".secret"), "hidden"},
                      {QStringLiteral("ref/oruven.json"), "{}"},
                      {QStringLiteral("ref/doc.md"), "doc"}});
    // The last byte, 0xE9, opens a multi-byte sequence that never continues, so the text is not
    // valid UTF-8.
    writeSource(TargetKind::codex, QStringLiteral("latin"), Files{{QStringLiteral("SKILL.md"), "caf\xe9"}});
    // A leading byte-order mark does not hide the first line's name, and stays in the file.
    writeSource(TargetKind::codex, QStringLiteral("marked"),
                Files{{QStringLiteral("SKILL.md"), "\xEF\xBB\xBFname: Marqu\xC3\xA9\ndescription: BOM\n"}});
    ImportPlan plan = wait(service->scanImports());
    // The scan does not judge the encoding: "latin" is a candidate, and the error comes at commit.
    ASSERT_EQ(plan.candidates.size(), 3);

    // Not UTF-8: the commit stops at that item, before the other.
    EXPECT_EQ(platformErrorOf([&] { wait(service->commitImport(plan.id)); }), EILSEQ);
    // "latin" sorts before "marked" and "windows", so the stop leaves all three unpublished.
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("latin"))));
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("marked"))));
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("windows"))));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());

    // The pending plan still lists "latin", so a new scan is needed once the folder is gone.
    fs::removeTree(sourceFolder(TargetKind::codex, QStringLiteral("latin")));
    plan = wait(service->scanImports());
    wait(service->commitImport(plan.id));
    const QString folder = skillFolder(QStringLiteral("windows"));
    // The oruven.json here is the one written by the import, as the manifest read below shows. The
    // hidden file and the nested manifest were not copied.
    EXPECT_EQ(entriesOf(folder), (QStringList{QStringLiteral("SKILL.md"), QStringLiteral("oruven.json"), QStringLiteral("ref")}));
    EXPECT_EQ(entriesOf(folder + QStringLiteral("/ref")), QStringList{QStringLiteral("doc.md")});
    const SkillManifest manifest = importedManifest(QStringLiteral("windows"));
    // The carriage return is not part of the value: "Revue", not "Revue" plus CR.
    EXPECT_EQ(manifest.displayName, QStringLiteral("Revue"));
    EXPECT_EQ(manifest.summary, QStringLiteral("Relit le code"));
    // This file has no --- lines, so the name is also found without a front matter block.
    EXPECT_EQ(importedManifest(QStringLiteral("marked")).displayName, QStringLiteral("Marqué"));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("marked")) + QStringLiteral("/SKILL.md")),
              QByteArray("\xEF\xBB\xBFname: Marqu\xC3\xA9\ndescription: BOM\n"));
    // The Claude folder, the source, is left as it was.
    EXPECT_EQ(readBytes(sourceFolder(TargetKind::claude, QStringLiteral("windows")) + QStringLiteral("/oruven.json")),
              QByteArray("{\"foreign\": true}"));
    EXPECT_TRUE(pathExists(sourceFolder(TargetKind::claude, QStringLiteral("windows")) + QStringLiteral("/.secret")));
}

// A failed copy to one assistant is reported at the end and does not undo the import. Unlike the
// duplicate slug above, this error uses up the plan.
TEST_F(ImportTest, AnIncompleteSynchronisationDoesNotStopTheCommit)
{
    bootstrap();
    // The Codex copy of x is a link to Claude's: installing it fails every time.
    writeSource(TargetKind::claude, QStringLiteral("x"), skillFiles(QStringLiteral("x")));
    QDir().mkpath(codex);
    makeSymlink(sourceFolder(TargetKind::claude, QStringLiteral("x")), sourceFolder(TargetKind::codex, QStringLiteral("x")));
    writeSource(TargetKind::claude, QStringLiteral("y"), skillFiles(QStringLiteral("y")));
    const ImportPlan plan = wait(service->scanImports());
    EXPECT_EQ(slugsOf(plan.candidates), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    EXPECT_EQ(commitError(plan.id), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    // Every item is imported and the plan is done.
    const SkillManifest x = importedManifest(QStringLiteral("x"));
    const SkillManifest y = importedManifest(QStringLiteral("y"));
    EXPECT_EQ(snapshotsOf(x.id, 1), 1);
    // y comes after x in slug order, so its Codex copy shows that the failure on x did not end the
    // synchronisation.
    EXPECT_EQ(readBytes(sourceFolder(TargetKind::codex, QStringLiteral("y")) + QStringLiteral("/SKILL.md")), QByteArray("y"));
    EXPECT_EQ(commitError(plan.id), ORUVENWorkspaceError::importPlanNotFound());
    // Kept in a variable because findSkill returns a pointer into its list.
    const WorkspaceOverview overview = reload();
    EXPECT_EQ(findSkill(overview.skills, x.id)->syncState, SyncState::failed);
    EXPECT_EQ(findSkill(overview.skills, y.id)->syncState, SyncState::inSync);
    // The link is neither replaced nor removed by the failed installation.
    EXPECT_TRUE(isSymlink(sourceFolder(TargetKind::codex, QStringLiteral("x"))));
}

// The place of the failure decides: a skill folder that cannot be listed is blocked alone, an
// assistant folder that cannot be listed fails the whole scan.
TEST_F(ImportTest, ReadFailuresBlockOneEntryOrFailTheScan)
{
    bootstrap();
    writeSource(TargetKind::claude, QStringLiteral("locked"), skillFiles(QStringLiteral("locked")));
    writeSource(TargetKind::claude, QStringLiteral("open"), skillFiles(QStringLiteral("open")));
    {
        // Lives in its own block, so this rule is gone before the second recorder is installed.
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::list && path == sourceFolder(TargetKind::claude, QStringLiteral("locked")) ? EACCES : 0;
        });
        const ImportPlan plan = wait(service->scanImports());
        EXPECT_EQ(slugsOf(plan.candidates), QStringList{QStringLiteral("open")});
        EXPECT_EQ(blockedOf(plan), (QList<Blocked>{{TargetKind::claude, QStringLiteral("locked"), QStringLiteral("unreadable")}}));
    }
    FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
        return operation == fs::Operation::list && path == claude ? EACCES : 0;
    });
    // The errno reaches the caller as a platform error, not as a blocked entry or a workspace
    // error.
    EXPECT_EQ(platformErrorOf([&] { wait(service->scanImports()); }), EACCES);
}

namespace {

// Compares the sync calls of a two-item commit with those of an eight-item one. A sync per item
// would make the second number larger.
TEST_F(ImportTest, ACommitMakesItsItemsDurableTogetherNotOneByOne)
{
    bootstrap();
    // The number of durability calls of a commit does not grow with its items.
    const auto syncsOfImporting = [&](const QStringList &slugs) {
        for (const QString &slug : slugs)
            writeSource(TargetKind::claude, slug, skillFiles(slug));
        const ImportPlan plan = wait(service->scanImports());
        // In the second round a1 and a2 are active skills and are skipped, so the plan holds the
        // eight new slugs and not ten.
        EXPECT_EQ(plan.candidates.size(), slugs.size());
        // Created after the scan, so the count covers the commit alone.
        FileSystemRecorder recorder;
        wait(service->commitImport(plan.id));
        int syncs = 0;
        for (const auto &call : recorder.calls())
            if (call.first == fs::Operation::sync)
                ++syncs;
        return syncs;
    };
    const int two = syncsOfImporting({QStringLiteral("a1"), QStringLiteral("a2")});
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight.append(QStringLiteral("b%1").arg(i));
    EXPECT_EQ(syncsOfImporting(eight), two);
    // An equal count would prove nothing if items had been left out, so the manifest, Codex copy
    // and first snapshot of each are checked.
    for (const QString &slug : eight) {
        EXPECT_EQ(importedManifest(slug).slug, slug);
        EXPECT_EQ(readBytes(copyFolder(TargetKind::codex, slug) + QStringLiteral("/SKILL.md")),
                  skillFiles(slug).value(QStringLiteral("SKILL.md")));
        EXPECT_EQ(snapshotsOf(importedManifest(slug).id, 1), 1);
    }
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

} // namespace
