/*
 * Tests how a skill's files travel through the workspace's staging folder into history snapshots
 * and into the Claude and Codex copies, and what is left on disk when a step fails. The staging
 * tests call the service's internal helpers with the configuration of a bootstrapped service,
 * while the sync tests use the service's own operations and read the resulting state from an
 * overview. Both inject errors with scoped fault hooks, then look into the history, staging and
 * recovery folders. A bootstrap must come first in either case, since it supplies the
 * configuration and the folders.
 */
#include "WorkspaceFixture.h"

#include <cerrno>

using namespace oruven;
using namespace oruven::testing;

namespace {
// An empty type that selects this file's own specialisation of the access template. Being in an
// unnamed namespace, it cannot clash with a tag of the same name in another test file.
struct SyncTag {};
} // namespace

// Forwards to service internals that the tests need to call directly. It stands outside the
// unnamed namespace because a specialisation must be declared in a namespace that encloses the
// template.
template <>
struct oruven::ServiceTestAccess<SyncTag>
{
    using Service = LocalWorkspaceService;
    // Dereferences the stored configuration, so the service must have been bootstrapped. The
    // caller gets a copy.
    static Configuration config(Service &service) { return *service.configuration_; }
    static QString makeStage(const Configuration &config) { return Service::makeStage(config); }
    static void createSnapshot(const SkillManifest &m, const QString &url, const Configuration &config)
    {
        Service::createSnapshot(m, url, config);
    }
    // A skill named by excluding does not count as a clash with itself; without an id, all skills
    // are compared.
    static void ensureUnique(const QString &slug, const Configuration &config, std::optional<QUuid> excluding = {})
    {
        Service::ensureUnique(slug, config, excluding);
    }
    static bool hasSnapshot(const SkillManifest &m, const Configuration &config) { return Service::hasSnapshot(m, config); }
};

namespace {

using Access = ServiceTestAccess<SyncTag>;

// Holds a copy of the configuration so that the static helpers can be called without going through
// the service's operations.
class StagingTest : public WorkspaceFixture
{
public:
    void SetUp() override
    {
        // The order matters: the base prepares the service, the bootstrap fills its configuration,
        // and then that can be read.
        WorkspaceFixture::SetUp();
        bootstrap();
        config = Access::config(*service);
    }
    Configuration config;
};

TEST_F(StagingTest, StagesAreFreshPathsInsideTheStagingFolderAndAreNotCreated)
{
    // Making a stage merely chooses a path; creating the folder is left to whoever fills it.
    const QString first = Access::makeStage(config);
    const QString second = Access::makeStage(config);
    EXPECT_NE(first, second);
    for (const QString &stage : {first, second}) {
        EXPECT_EQ(fs::parentPath(stage), workspace + "/.oruven/staging");
        EXPECT_TRUE(isCanonicalUuidText(fs::fileName(stage)));
        EXPECT_FALSE(pathExists(stage));
    }
}

TEST_F(StagingTest, SnapshotsAreFullVisibleCopiesNamedByRevision)
{
    // One hidden file, one hidden folder and one visible nested file; only the visible parts,
    // along with the manifest oruven.json, may reach the snapshot.
    const SkillManifest manifest = writeActiveSkill(
        makeManifest("demo"), Files{{"SKILL.md", "s"}, {".hidden", "h"}, {".hidden-dir/x", "x"}, {"docs/a.md", "a"}});
    Access::createSnapshot(manifest, skillFolder("demo"), config);
    // The same revision is recorded twice on purpose: the second snapshot neither replaces the
    // first nor is refused.
    Access::createSnapshot(manifest, skillFolder("demo"), config);
    const QString history = workspace + "/.oruven/history/" + uuidText(manifest.id);
    const QStringList snapshots = entriesOf(history);
    ASSERT_EQ(snapshots.size(), 2);
    for (const QString &name : snapshots) {
        // A name is the revision, a hyphen and a UUID. The revision here is 1, so the UUID starts
        // at index 2, after "1-".
        EXPECT_TRUE(name.startsWith("1-"));
        EXPECT_TRUE(isCanonicalUuidText(name.mid(2)));
        EXPECT_EQ(entriesOf(history + "/" + name), (QStringList{"SKILL.md", "docs", "oruven.json"}));
    }
    EXPECT_EQ(permissionsOf(history), 0700u);
}

TEST_F(StagingTest, ASnapshotOfASkillHoldingALinkLeavesNoSnapshotFolder)
{
    const SkillManifest manifest = writeActiveSkill("demo");
    // The link has a hidden name, which a snapshot would leave out, yet it still makes the whole
    // snapshot fail.
    makeSymlink(outside, skillFolder("demo") + "/.venv");
    EXPECT_EQ(*workspaceErrorOf([&] { Access::createSnapshot(manifest, skillFolder("demo"), config); }),
              ORUVENWorkspaceError::symlinkUnsupported(".venv"));
    EXPECT_EQ(entriesOf(workspace + "/.oruven/history/" + uuidText(manifest.id)), QStringList{});
}

TEST_F(StagingTest, FaultsWhileRecordingASnapshotLeaveNoPartialSnapshot)
{
    const SkillManifest manifest = writeActiveSkill("demo");
    const QString history = workspace + "/.oruven/history/" + uuidText(manifest.id);
    {
        // First fault: the skill's history folder cannot be made, so the path must not exist
        // afterwards.
        fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::makeDirectory && path == history ? EACCES : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { Access::createSnapshot(manifest, skillFolder("demo"), config); }), EACCES);
    }
    EXPECT_FALSE(pathExists(history));
    {
        // Second fault: the copy breaks off at one file. The history folder may exist by now but
        // must hold no entry.
        fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::write && path.endsWith("/scripts/run.sh") ? ENOSPC : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { Access::createSnapshot(manifest, skillFolder("demo"), config); }), ENOSPC);
    }
    EXPECT_EQ(entriesOf(history), QStringList{});
    // With the hooks gone the same call succeeds, so the earlier failures left nothing that blocks
    // a later snapshot.
    Access::createSnapshot(manifest, skillFolder("demo"), config);
    EXPECT_EQ(entriesOf(history).size(), 1);
}

TEST_F(StagingTest, ASnapshotCutShortNeverReachesTheHistory)
{
    const SkillManifest manifest = writeActiveSkill("demo");
    const QString history = workspace + "/.oruven/history/" + uuidText(manifest.id);
    const QString staging = workspace + "/.oruven/staging";
    // A process killed in the middle of the copy: a file fails and nothing is cleaned up.
    {
        // Two faults work together: the write ends the copy and the failing removals keep the
        // clean-up from hiding the traces. The caller must still see ENOSPC, the first error, and
        // not the clean-up's EIO.
        fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
            if (operation == fs::Operation::write && path.endsWith("/scripts/run.sh"))
                return ENOSPC;
            return operation == fs::Operation::remove ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { Access::createSnapshot(manifest, skillFolder("demo"), config); }), ENOSPC);
    }
    EXPECT_EQ(entriesOf(history), QStringList{});
    EXPECT_FALSE(Access::hasSnapshot(manifest, config));
    EXPECT_EQ(entriesOf(staging).size(), 1);   // the leftover lies in the staging folder only
    // Emptied by hand so that the later checks for an empty staging folder speak only about the
    // next attempts.
    fs::removeTree(staging + "/" + entriesOf(staging).first());

    // The publishing move fails: no snapshot and no stage left.
    {
        // The path tested is the destination of the move from staging to history. The copy itself
        // is complete at this point, and clean-up works again.
        fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::rename && path.startsWith(history + "/") ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { Access::createSnapshot(manifest, skillFolder("demo"), config); }), EIO);
    }
    EXPECT_EQ(entriesOf(history), QStringList{});
    EXPECT_EQ(entriesOf(staging), QStringList{});

    Access::createSnapshot(manifest, skillFolder("demo"), config);
    EXPECT_TRUE(Access::hasSnapshot(manifest, config));
    const QStringList snapshots = entriesOf(history);
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(entriesOf(history + "/" + snapshots.first()), (QStringList{"SKILL.md", "oruven.json", "scripts"}));
    // Snapshots are private to the user: 0700 for the folder and 0600 for its files.
    EXPECT_EQ(permissionsOf(history + "/" + snapshots.first()), 0700u);
    EXPECT_EQ(permissionsOf(history + "/" + snapshots.first() + "/SKILL.md"), 0600u);
    EXPECT_EQ(entriesOf(staging), QStringList{});
}

TEST_F(StagingTest, SlugsMustBeUniqueAmongActiveAndTrashedSkills)
{
    writeActiveSkill("demo");
    const SkillManifest trashed = writeTrashedSkill(makeManifest("old"), defaultSkillFiles("old"));
    // The comparison ignores case: "Demo" clashes with the active "demo", and the error repeats
    // the slug as it was asked for.
    EXPECT_EQ(*workspaceErrorOf([&] { Access::ensureUnique("Demo", config); }), ORUVENWorkspaceError::duplicateSlug("Demo"));
    EXPECT_EQ(*workspaceErrorOf([&] { Access::ensureUnique("old", config); }), ORUVENWorkspaceError::duplicateSlug("old"));
    // The trashed skill may keep its own slug, as it would need to when it is restored.
    EXPECT_NO_THROW(Access::ensureUnique("old", config, trashed.id));
    EXPECT_NO_THROW(Access::ensureUnique("new", config));
    // Now an active skill holds "old" as well, and excluding the trashed one no longer helps.
    writeActiveSkill("old");
    EXPECT_EQ(*workspaceErrorOf([&] { Access::ensureUnique("old", config, trashed.id); }),
              ORUVENWorkspaceError::duplicateSlug("old"));
    // The trash is read even after an active hit.
    writeTree(workspace + "/.oruven/trash/" + uuidText(QUuid::createUuid()), Files{{"oruven.json", "junk"}});
    // The active "demo" alone would give a duplicate error; getting the malformed manifest instead
    // shows that the trash was read first or in any case.
    EXPECT_EQ(workspaceErrorOf([&] { Access::ensureUnique("demo", config); })->kind(),
              ORUVENWorkspaceError::Kind::malformedManifest);
}

// Starts each test with one active skill, "demo", and no copies of it in either assistant folder.
class SyncTest : public WorkspaceFixture
{
public:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        bootstrap();
        manifest = writeActiveSkill(makeManifest("demo"), files);
    }
    // Asks for a new overview on each call, so the answer reflects the folders at that moment and
    // not the result of an earlier synchronisation.
    SyncState state()
    {
        const WorkspaceOverview overview = reload();
        for (const auto &skill : overview.skills)
            if (skill.id == manifest.id)
                return skill.syncState;
        // The assertions that return early cannot be used in a function with a result, so the
        // failure is recorded and a placeholder state returned.
        ADD_FAILURE() << "skill not listed";
        return SyncState::unknown;
    }
    SkillDetail synchronize() { return wait(service->synchronize(manifest.id)); }
    QStringList recovery() { return entriesOf(workspace + "/.oruven/recovery"); }
    QStringList staging() { return entriesOf(workspace + "/.oruven/staging"); }

    // The skill as stored. The hidden .secret is there to show that it does not reach the copies.
    const Files files{{"SKILL.md", "# Demo\n"}, {"scripts/run.sh", "echo\n"}, {".secret", "hidden"}};
    // What an install should produce from those files: the same without .secret.
    const Files copyFiles{{"SKILL.md", "# Demo\n"}, {"scripts/run.sh", "echo\n"}};
    SkillManifest manifest;
};

TEST_F(SyncTest, ASkillWithoutCopiesIsMissingAndSynchronisingInstallsPlainCopies)
{
    EXPECT_EQ(state(), SyncState::missing);
    const SkillDetail detail = synchronize();
    EXPECT_EQ(detail.syncState, SyncState::inSync);
    EXPECT_EQ(detail.manifest, manifest);
    EXPECT_EQ(detail.skillMD, QString("# Demo\n"));
    // The detail lists the manifest file but not .secret, whereas the installed copies below hold
    // neither.
    EXPECT_EQ(detail.relativeFiles, (QStringList{"SKILL.md", "oruven.json", "scripts/run.sh"}));
    // The revision is the digest of the skill's visible files in the workspace, so it can be
    // recomputed independently here.
    EXPECT_EQ(detail.contentRevision, SecureFileTree::snapshot(skillFolder("demo"), TreeFilter::allVisible).digest);
    for (const TargetKind target : {TargetKind::claude, TargetKind::codex}) {
        EXPECT_EQ(entriesOf(copyFolder(target, "demo")), (QStringList{"SKILL.md", "scripts"}));
        EXPECT_EQ(permissionsOf(copyFolder(target, "demo")), 0700u);
        EXPECT_EQ(permissionsOf(copyFolder(target, "demo") + "/SKILL.md"), 0600u);
    }
    EXPECT_EQ(permissionsOf(claude), 0700u);   // missing roots are created
    EXPECT_EQ(state(), SyncState::inSync);
    EXPECT_TRUE(recovery().isEmpty());
    EXPECT_TRUE(staging().isEmpty());
}

TEST_F(SyncTest, StatePrecedence)
{
    // Each case starts from two equal copies, and make damages them before the state is read.
    struct Case { const char *name; std::function<void(SyncTest &)> make; SyncState expected; };
    // The order shown is failed, then missing, then drifted, then in sync. For example, an edited
    // Codex copy with no Claude copy is missing, and a FIFO in one copy with the other absent is
    // failed.
    const Case cases[] = {
        {"both equal", [](SyncTest &) {}, SyncState::inSync},
        {"hidden file and manifest in a copy", [](SyncTest &t) {
             // Hidden files and files called oruven.json, at the top or in a subfolder, do not
             // count in the comparison.
             writeBytes(t.copyFolder(TargetKind::claude, "demo") + "/.DS_Store", "x");
             writeBytes(t.copyFolder(TargetKind::codex, "demo") + "/scripts/oruven.json", "{}");
             writeBytes(t.copyFolder(TargetKind::codex, "demo") + "/oruven.json", "{}");
         }, SyncState::inSync},
        {"codex edited", [](SyncTest &t) { writeBytes(t.copyFolder(TargetKind::codex, "demo") + "/SKILL.md", "edited"); },
         SyncState::drifted},
        {"codex edited, claude missing", [](SyncTest &t) {
             writeBytes(t.copyFolder(TargetKind::codex, "demo") + "/SKILL.md", "edited");
             fs::removeTree(t.copyFolder(TargetKind::claude, "demo"));
         }, SyncState::missing},
        {"copy path is a link to a folder", [](SyncTest &t) {
             fs::removeTree(t.copyFolder(TargetKind::claude, "demo"));
             writeTree(t.outside + "/copy", t.copyFiles);
             makeSymlink(t.outside + "/copy", t.copyFolder(TargetKind::claude, "demo"));
         }, SyncState::failed},
        {"a plain file in place of the copy", [](SyncTest &t) {
             fs::removeTree(t.copyFolder(TargetKind::codex, "demo"));
             writeBytes(t.copyFolder(TargetKind::codex, "demo"), "file");
         }, SyncState::failed},
        {"a FIFO inside a copy, other copy missing", [](SyncTest &t) {
             makeFifo(t.copyFolder(TargetKind::claude, "demo") + "/pipe");
             fs::removeTree(t.copyFolder(TargetKind::codex, "demo"));
         }, SyncState::failed},
        {"a dangling link as the copy", [](SyncTest &t) {
             // A link whose target is gone counts as no copy at all, unlike the link to a real
             // folder above, which is a failure.
             fs::removeTree(t.copyFolder(TargetKind::codex, "demo"));
             makeSymlink(t.outside + "/gone", t.copyFolder(TargetKind::codex, "demo"));
         }, SyncState::missing},
    };
    for (const Case &c : cases) {
        for (const TargetKind target : {TargetKind::claude, TargetKind::codex}) {
            // A case may leave a link, a plain file or nothing at this path, so it is cleared
            // before good copies are written again.
            fs::removeTree(copyFolder(target, "demo"));
            writeCopy(target, "demo", copyFiles);
        }
        c.make(*this);
        EXPECT_EQ(state(), c.expected) << c.name;
    }
}

TEST_F(SyncTest, AnUndigestibleCopySurvivesARestartWithoutBreakingTheWorkspace)
{
    synchronize();
    // The link lies inside an otherwise good copy and makes it impossible to digest.
    makeSymlink(outside, copyFolder(TargetKind::claude, "demo") + "/escape");
    EXPECT_EQ(state(), SyncState::failed);
    // The new service has to find the failure again, and its bootstrap must return an overview and
    // not throw because of one bad copy.
    restartService();
    const WorkspaceOverview overview = bootstrap();
    ASSERT_EQ(overview.skills.size(), 1);
    EXPECT_EQ(overview.skills[0].syncState, SyncState::failed);
    // Its install fails too, and the link is left where it was.
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    // The failed install must not have moved or deleted the old copy.
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::claude, "demo") + "/escape"));
}

TEST_F(SyncTest, ACanonicalFolderThatCannotBeDigestedStillFailsTheOverview)
{
    makeSymlink(outside, skillFolder("demo") + "/escape");
    // A link in the skill's own folder makes the whole overview throw, while one in a copy merely
    // marks that skill as failed.
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::symlinkUnsupported("escape"));
    // Neither copy can be built from such a source, so both targets are named in the error.
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }),
              ORUVENWorkspaceError::partialSync({TargetKind::claude, TargetKind::codex}));
    fs::removeTree(skillFolder("demo") + "/escape");
    // The failed entry now makes the state failed, whatever the folders hold.
    EXPECT_EQ(state(), SyncState::failed);
    makeSymlink(outside, skillFolder("demo") + "/escape");
    // The link that made the overview throw at first no longer does: the recorded failure settles
    // the state before the folder would have to be digested.
    EXPECT_EQ(state(), SyncState::failed);
}

TEST_F(SyncTest, SynchronisingAnInSyncSkillWritesNothing)
{
    synchronize();
    // A hidden file does not make the copy differ, so nothing is installed and the note must
    // survive.
    writeBytes(copyFolder(TargetKind::codex, "demo") + "/.note", "mine");
    struct stat before;
    ::stat(copyFolder(TargetKind::claude, "demo").toUtf8().constData(), &before);
    {
        // Any write or rename would fail with EROFS, so a synchronisation that succeeds under this
        // hook has done neither.
        fs::ScopedFaultHook hook([](fs::Operation operation, const QString &) {
            return operation == fs::Operation::write || operation == fs::Operation::rename ? EROFS : 0;
        });
        EXPECT_EQ(synchronize().syncState, SyncState::inSync);   // nothing to write
    }
    struct stat after;
    ::stat(copyFolder(TargetKind::claude, "demo").toUtf8().constData(), &after);
    // The same inode shows that the folder was left in place and not swapped for an equal one.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(readBytes(copyFolder(TargetKind::codex, "demo") + "/.note"), QByteArray("mine"));
}

TEST_F(SyncTest, AClaudeRootThatIsALinkFailsOnlyClaudeUntilASynchronisationSucceeds)
{
    QDir().mkpath(outside + "/real-claude");
    makeSymlink(outside + "/real-claude", claude);
    // The targets are handled separately: the linked Claude root is refused, while Codex still
    // gets its copy.
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::codex, "demo") + "/SKILL.md"));
    EXPECT_TRUE(entriesOf(outside + "/real-claude").isEmpty());
    EXPECT_EQ(state(), SyncState::failed);
    QFile::remove(claude);
    // Removing the link is not enough: the recorded failure stands until a synchronisation
    // succeeds.
    EXPECT_EQ(state(), SyncState::failed);
    EXPECT_EQ(synchronize().syncState, SyncState::inSync);
    EXPECT_EQ(state(), SyncState::inSync);
}

TEST_F(SyncTest, AnAssistantFolderThatBecameALinkIntoTheWorkspaceIsNeverWritten)
{
    synchronize();
    // Since the bootstrap, Codex's folder became a link to a folder inside the workspace.
    fs::removeTree(codex);
    makeSymlink(workspace + "/.oruven/events", codex);
    // Changing the skill makes Claude's copy out of date as well, so its update below shows that
    // the refusal is confined to Codex.
    writeBytes(skillFolder("demo") + "/SKILL.md", "# Demo v2\n");
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    // Following the link would have put the skill into the workspace's own events folder.
    EXPECT_TRUE(entriesOf(workspace + "/.oruven/events").isEmpty());
    EXPECT_EQ(readBytes(copyFolder(TargetKind::claude, "demo") + "/SKILL.md"), QByteArray("# Demo v2\n"));
    // The failed Codex install decides the state although Claude's copy is up to date.
    EXPECT_EQ(state(), SyncState::failed);
}

TEST_F(SyncTest, AnAssistantFolderWhoseParentBecameALinkIntoTheWorkspaceIsNeverWritten)
{
    // Here the assistant folder itself is never a link; its parent becomes one. A check of the
    // last path component alone would miss that.
    const QString nested = root + "/parent/assistant";
    QDir().mkpath(nested);
    restartService();
    // The nested folder takes the place of the Codex root and is a real folder at the time of the
    // bootstrap.
    wait(service->bootstrap(workspace, claude, nested));
    fs::removeTree(root + "/parent");
    // The old path now leads to "assistant" inside the events folder, which does not exist;
    // creating it as a missing root would write into the workspace.
    makeSymlink(workspace + "/.oruven/events", root + "/parent");
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    EXPECT_TRUE(entriesOf(workspace + "/.oruven/events").isEmpty());
}

TEST_F(SyncTest, AReplacedCopyIsKeptInRecoveryWhenItHeldContentFoundNowhereElse)
{
    synchronize();
    // The hand-made text exists in this copy alone, so replacing the copy without keeping it would
    // lose it.
    writeBytes(copyFolder(TargetKind::codex, "demo") + "/SKILL.md", "edited by hand");
    EXPECT_EQ(synchronize().syncState, SyncState::inSync);
    QStringList kept = recovery();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].endsWith("-codex-demo"));
    // A UUID takes 36 characters, 32 digits and 4 hyphens; the target and the slug follow it.
    EXPECT_TRUE(isCanonicalUuidText(kept[0].left(36)));
    EXPECT_EQ(readBytes(workspace + "/.oruven/recovery/" + kept[0] + "/SKILL.md"), QByteArray("edited by hand"));
    EXPECT_EQ(readBytes(copyFolder(TargetKind::codex, "demo") + "/SKILL.md"), QByteArray("# Demo\n"));
    // The stage was moved into place, so nothing of it remains.
    EXPECT_TRUE(staging().isEmpty());
}

TEST_F(SyncTest, AForeignFolderOfTheSameNameIsKeptInRecovery)
{
    // This folder holds none of the skill's files and was not installed by the service; its name
    // alone puts it in the way of the install.
    writeCopy(TargetKind::claude, "demo", Files{{"notes.txt", "someone else's skill"}});
    synchronize();
    const QStringList kept = recovery();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(workspace + "/.oruven/recovery/" + kept[0] + "/notes.txt"), QByteArray("someone else's skill"));
}

TEST_F(SyncTest, FaultsDuringAnInstallLeaveTheCopyAsItWas)
{
    synchronize();
    // Claude's copy now differs and has to be replaced, while Codex's is in sync. The errors below
    // therefore name Claude alone.
    writeBytes(copyFolder(TargetKind::claude, "demo") + "/SKILL.md", "old copy");
    const QString claudeCopy = copyFolder(TargetKind::claude, "demo");
    struct Case { const char *name; fs::FaultHook hook; };
    // The cases follow the steps of an install: fill the stage, set its mode, park the old copy in
    // recovery, move the stage into place.
    const Case cases[] = {
        {"stage copy", [&](fs::Operation op, const QString &path) {
             return op == fs::Operation::write && path.contains("/.oruven/staging/") ? ENOSPC : 0;
         }},
        {"stage folder mode", [&](fs::Operation op, const QString &path) {
             // The stage folder is made, then its mode cannot be set.
             return op == fs::Operation::setPermissions && path.contains("/.oruven/staging/") ? EPERM : 0;
         }},
        {"parking", [&](fs::Operation op, const QString &path) {
             return op == fs::Operation::rename && path.contains("/.oruven/recovery/") ? EIO : 0;
         }},
        {"final move", [&, failed = std::make_shared<bool>(false)](fs::Operation op, const QString &path) {
             // Only the stage's move fails; the parked copy can go back.
             if (op == fs::Operation::rename && path == claudeCopy && !*failed) {
                 *failed = true;
                 // Putting the old copy back is a rename to this same path, so the fault must
                 // strike once. The flag is shared because the stored hook may be copied, and all
                 // copies have to see that it has fired.
                 return EIO;
             }
             return 0;
         }},
    };
    for (const Case &c : cases) {
        {
            // The hook ends with this block, before the checks, so that they and the next case run
            // on a working file system.
            fs::ScopedFaultHook hook(c.hook);
            EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::partialSync({TargetKind::claude}))
                << c.name;
        }
        EXPECT_EQ(readBytes(claudeCopy + "/SKILL.md"), QByteArray("old copy")) << c.name;
        EXPECT_TRUE(staging().isEmpty()) << c.name;
        // Empty also after the final move failed, which shows that the parked copy was moved back
        // and not duplicated.
        EXPECT_TRUE(recovery().isEmpty()) << c.name;
        // The contents alone would make this drifted; the recorded failure takes precedence.
        EXPECT_EQ(state(), SyncState::failed) << c.name;
    }
    // Clean-up failures after a good install are passed over.
    {
        fs::ScopedFaultHook hook([&](fs::Operation op, const QString &path) {
            return op == fs::Operation::remove && path.contains("/.oruven/recovery/") ? EIO : 0;
        });
        // A new version is needed, or there would be nothing to install and so no clean-up to
        // fail.
        writeBytes(skillFolder("demo") + "/SKILL.md", "# Demo v2\n");
        EXPECT_NO_THROW(synchronize());
    }
    EXPECT_EQ(readBytes(claudeCopy + "/SKILL.md"), QByteArray("# Demo v2\n"));
}

TEST_F(SyncTest, SynchronisingATrashedOrUnknownSkillOrOneWithoutSkillMd)
{
    const SkillManifest trashed = writeTrashedSkill(makeManifest("gone"), defaultSkillFiles("gone"));
    // A skill in the trash is answered like an unknown one, although its files still exist.
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->synchronize(trashed.id)); }),
              ORUVENWorkspaceError::skillNotFound(trashed.id));
    const QUuid unknown = QUuid::createUuid();
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->synchronize(unknown)); }), ORUVENWorkspaceError::skillNotFound(unknown));
    QFile::remove(skillFolder("demo") + "/SKILL.md");
    // The error comes from reading the skill back after the installs, which is why both copies
    // hold scripts/run.sh despite it.
    EXPECT_EQ(*workspaceErrorOf([&] { synchronize(); }), ORUVENWorkspaceError::missingSkillFile("demo"));
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::claude, "demo") + "/scripts/run.sh"));
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::codex, "demo") + "/scripts/run.sh"));
}

TEST_F(SyncTest, TheReadBackKeepsTheTextAsStoredAndRefusesWhatIsNotUtf8)
{
    // A byte order mark and a CRLF ending, both of which must come back unchanged.
    writeBytes(skillFolder("demo") + "/SKILL.md", "\xEF\xBB\xBF# Demo\r\n");
    EXPECT_EQ(synchronize().skillMD, QString(QChar(0xFEFF)) + "# Demo\r\n");
    // In UTF-8 the byte E9 opens a three-byte sequence, and here the text ends right after it.
    writeBytes(skillFolder("demo") + "/SKILL.md", "caf\xE9");
    EXPECT_EQ(platformErrorOf([&] { synchronize(); }), EILSEQ);
}

TEST_F(SyncTest, InstallsAcrossFileSystems)
{
    // Normally a memory file system, so a rename from the workspace's staging folder would fail
    // with EXDEV and the install has to get there another way.
    QTemporaryDir other(QStringLiteral("/dev/shm/oruven-sync-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system";
    restartService();
    // Both assistant folders lie on the other file system and do not exist yet.
    wait(service->bootstrap(workspace, other.path() + "/claude", other.path() + "/codex"));
    wait(service->synchronize(manifest.id));
    EXPECT_EQ(readBytes(other.path() + "/claude/demo/SKILL.md"), QByteArray("# Demo\n"));
    writeBytes(other.path() + "/codex/demo/SKILL.md", "edited");
    wait(service->synchronize(manifest.id));
    EXPECT_EQ(readBytes(other.path() + "/codex/demo/SKILL.md"), QByteArray("# Demo\n"));
    // The edited Codex copy was carried back across file systems into the workspace's recovery
    // folder.
    EXPECT_EQ(recovery().size(), 1);
    // No temporary folder may stay beside the copy, where the assistant could take it for a skill.
    EXPECT_EQ(entriesOf(other.path() + "/codex"), QStringList{"demo"});
}

} // namespace
