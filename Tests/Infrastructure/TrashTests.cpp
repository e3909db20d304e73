// Moving skills to the trash, restoring them, deleting them for good.

#include "OperationsSupport.h"

#include <limits>

using namespace oruven;
using namespace oruven::testing;

// These tests drive an asynchronous workspace service that trashes, restores and deletes skills,
// then compare the overview it returns with what is on disk. A test bootstraps the workspace, sets
// up folders, links or a fault rule, starts a call and waits on its future, so a failure surfaces
// at the wait as a workspace error or a platform error. Faults come from a scoped recorder whose
// rule sees an operation with its path and returns an errno, or 0 to let it through; for renames
// the rules match the destination. The batch fixture further down repeats the moves with several
// skills, to check their order, where they stop and how often they sync.
class TrashTest : public OperationsFixture
{
protected:
    // The service call has already started when its future arrives here; only the wait runs inside
    // the catching helper. Callers dereference the result directly, so use this for calls that
    // must fail with a workspace error. Failures carrying an errno go through platformErrorOf
    // instead.
    std::optional<ORUVENWorkspaceError> errorOf(QFuture<WorkspaceOverview> future)
    {
        return workspaceErrorOf([&] { wait(future); });
    }
    // Replaces the manifest's id with a fixed one, so that a test can decide where the skill falls
    // in UUID order. The text must be a well-formed UUID, since QUuid::fromString returns a null
    // id for anything else.
    SkillManifest withId(const QString &slug, const char *uuid)
    {
        SkillManifest manifest = makeManifest(slug);
        manifest.id = QUuid::fromString(QLatin1String(uuid));
        return manifest;
    }
};

TEST_F(TrashTest, MovingToTheTrashRemovesBothCopies)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const WorkspaceOverview overview = wait(service->moveToTrash(created.id()));
    EXPECT_TRUE(overview.skills.isEmpty());
    ASSERT_EQ(overview.trashedSkills.size(), 1);
    EXPECT_EQ(overview.trashedSkills.first().syncState, SyncState::unknown);
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("demo"))));
    // The manifest must come through the move unchanged, revision included. Only the way back from
    // the trash raises the revision.
    EXPECT_EQ(manifestIn(trashFolder(created.id())), created.manifest);
    // Looping over the enum's cases keeps this check complete if another assistant target is
    // added.
    for (const TargetKind target : allCases<TargetKind>())
        EXPECT_FALSE(pathExists(copyFolder(target, QStringLiteral("demo"))));
    EXPECT_TRUE(recoveryNames().isEmpty());
    // The skill is now in the trash and no longer active, so a second move finds nothing under
    // that id. An empty selection, just below, is no error: it returns the current overview.
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())), ORUVENWorkspaceError::skillNotFound(created.id()));
    EXPECT_TRUE(wait(service->moveToTrash(QSet<QUuid>{})).skills.isEmpty());
}

TEST_F(TrashTest, ASelectionGoesInUuidOrderAndStopsAtTheFirstFailure)
{
    bootstrap();
    const SkillManifest first = writeActiveSkill(withId(QStringLiteral("first"), "10000000-0000-4000-8000-000000000000"),
                                                 defaultSkillFiles(QStringLiteral("first")));
    const QUuid missing = QUuid::fromString(QLatin1String("20000000-0000-4000-8000-000000000000"));
    const SkillManifest third = writeActiveSkill(withId(QStringLiteral("third"), "A0000000-0000-4000-8000-000000000000"),
                                                 defaultSkillFiles(QStringLiteral("third")));
    // The ids begin with 1, 2 and A, and the set is filled in another order on purpose, since QSet
    // promises no iteration order. The service has to sort: 1 moves, 2 is unknown and ends the
    // run, A is never reached.
    EXPECT_EQ(*errorOf(service->moveToTrash(QSet<QUuid>{third.id, missing, first.id})),
              ORUVENWorkspaceError::skillNotFound(missing));
    EXPECT_TRUE(pathExists(trashFolder(first.id)));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("third"))));
}

TEST_F(TrashTest, CopiesThatCannotBeRemoved)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    // The Codex copy replaced by a link: the Claude copy goes, the link stays.
    fs::removeTree(copyFolder(TargetKind::codex, QStringLiteral("demo")));
    makeSymlink(outside, copyFolder(TargetKind::codex, QStringLiteral("demo")));
    // Only the target that failed is named. The two copies are handled independently, so the
    // Claude copy is gone even though the call as a whole fails and the skill stays active.
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    // The failure is still visible after a reload, so it does not live only in the error that was
    // returned.
    EXPECT_EQ(findSkill(reload().skills, created.id())->syncState, SyncState::failed);

    // A link whose target is missing counts as no copy at all, and a moved skill
    // forgets its failed copies.
    ::unlink(copyFolder(TargetKind::codex, QStringLiteral("demo")).toUtf8().constData());
    makeSymlink(root + QStringLiteral("/nowhere"), copyFolder(TargetKind::codex, QStringLiteral("demo")));
    // This wait would throw if the dangling link were treated as a copy that cannot be removed.
    // The link is neither followed nor deleted.
    wait(service->moveToTrash(created.id()));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    ::unlink(copyFolder(TargetKind::codex, QStringLiteral("demo")).toUtf8().constData());
    // The dangling link was unlinked first so that the restore finds a free place for the Codex
    // copy. The earlier failure must not reappear, because the successful move to the trash
    // cleared it.
    wait(service->restore(created.id()));
    EXPECT_NE(findSkill(reload().skills, created.id())->syncState, SyncState::failed);
}

TEST_F(TrashTest, AFolderAlreadyInTheTrash)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    // A plain file stands in for an assistant copy, and is removed like one.
    fs::removeTree(copyFolder(TargetKind::claude, QStringLiteral("demo")));
    writeBytes(copyFolder(TargetKind::claude, QStringLiteral("demo")), "file");
    // An empty folder without a manifest is enough to occupy the trash path.
    QDir().mkpath(trashFolder(created.id()));
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le skill existe déjà dans la corbeille.")));
    // The copies go before the trash path is refused, so this error leaves the skill active but
    // with no assistant copies. The assertions pin that order: both copies are absent while
    // SKILL.md is still in the skill folder.
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")));
}

TEST_F(TrashTest, ADanglingLinkAtTheTrashPathFailsTheMove)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    // A link to nothing counts as absent; the move that never replaces refuses it.
    makeSymlink(root + QStringLiteral("/nowhere"), trashFolder(created.id()));
    // The refusal comes from the file system as a plain errno, not as the integrity error that a
    // real folder at this path gives. Nothing may be created through the link either, hence the
    // check on its target.
    EXPECT_EQ(platformErrorOf([&] { wait(service->moveToTrash(created.id())); }), EEXIST);
    EXPECT_TRUE(isSymlink(trashFolder(created.id())));
    EXPECT_FALSE(pathExists(root + QStringLiteral("/nowhere")));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")));
}

TEST_F(TrashTest, RestoringRaisesTheRevisionAndRecordsASnapshot)
{
    bootstrap();
    SkillManifest manifest = makeManifest(QStringLiteral("demo"));
    // Starting from 3 rather than the default shows that the restore adds one to the stored
    // revision: 3 becomes 4, and the snapshot is filed under 4. The creation date stays, while the
    // update date must move strictly forward.
    manifest.revision = 3;
    writeTrashedSkill(manifest, defaultSkillFiles(QStringLiteral("demo")));
    const WorkspaceOverview overview = wait(service->restore(manifest.id));
    ASSERT_EQ(overview.skills.size(), 1);
    const SkillManifest restored = manifestIn(skillFolder(QStringLiteral("demo")));
    EXPECT_EQ(restored.revision, 4);
    EXPECT_EQ(restored.createdAt, manifest.createdAt);
    EXPECT_GT(restored.updatedAt, manifest.updatedAt);
    EXPECT_EQ(snapshotsOf(manifest.id, 4), 1);
    EXPECT_FALSE(pathExists(trashFolder(manifest.id)));
    // The test wrote the skill only into the trash, so being in sync means the restore produced
    // the assistant copies itself.
    EXPECT_EQ(overview.skills.first().syncState, SyncState::inSync);

    EXPECT_EQ(*errorOf(service->restore(manifest.id)), ORUVENWorkspaceError::skillNotFound(manifest.id));
}

TEST_F(TrashTest, RestoreRefusals)
{
    bootstrap();
    writeActiveSkill(QStringLiteral("demo"));
    const SkillManifest twin = writeTrashedSkill(makeManifest(QStringLiteral("demo")), defaultSkillFiles(QStringLiteral("demo")));
    // The raw bytes are kept, not a parsed manifest, to show that a refused restore does not
    // rewrite the file at all. The duplicate slug has to be noticed before the revision is raised.
    const QByteArray twinBefore = readBytes(trashFolder(twin.id) + QStringLiteral("/oruven.json"));
    EXPECT_EQ(*errorOf(service->restore(twin.id)), ORUVENWorkspaceError::duplicateSlug(QStringLiteral("demo")));
    EXPECT_EQ(readBytes(trashFolder(twin.id) + QStringLiteral("/oruven.json")), twinBefore);

    // A trash folder named after another id: the folder is checked by itself.
    const SkillManifest other = makeManifest(QStringLiteral("other"));
    const QUuid folderId = QUuid::createUuid();
    writeTree(trashFolder(folderId), defaultSkillFiles(QStringLiteral("other")));
    // The folder carries one id and the manifest inside it another. The restore is asked for by
    // the folder's id, so it finds the folder and must then reject the content.
    writeBytes(trashFolder(folderId) + QStringLiteral("/oruven.json"), manifestBytes(other));
    EXPECT_EQ(*errorOf(service->restore(folderId)),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("L’identifiant de la corbeille ne correspond pas au manifeste.")));
    // A mismatched folder makes the listing of the whole trash fail, as EmptyingTheTrash shows, so
    // it has to go before the next case.
    fs::removeTree(trashFolder(folderId));

    SkillManifest last = makeManifest(QStringLiteral("last"));
    // A restore adds one to the revision, which would overflow here. The service must refuse
    // before writing, and the stored value is checked to be still the maximum.
    last.revision = std::numeric_limits<qint64>::max();
    writeTrashedSkill(last, defaultSkillFiles(QStringLiteral("last")));
    EXPECT_EQ(*errorOf(service->restore(last.id)),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La révision du skill a atteint sa valeur maximale.")));
    EXPECT_EQ(manifestIn(trashFolder(last.id)).revision, last.revision);
}

TEST_F(TrashTest, RestoreFailuresAfterTheMove)
{
    bootstrap();
    const SkillManifest snapshotless = writeTrashedSkill(makeManifest(QStringLiteral("nosnap")),
                                                         defaultSkillFiles(QStringLiteral("nosnap")));
    {
        // Only directory creation under this skill's history fails, so the restore gets as far as
        // recording its snapshot. The recorder lives in its own block so that the fault is lifted
        // before the disk is checked.
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::makeDirectory && path.startsWith(historyOf(snapshotless.id)) ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->restore(snapshotless.id)); }), EIO);
    }
    // Back in the trash, with the raised revision.
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("nosnap"))));
    // The manifest is rewritten before the snapshot is taken, and undoing the move does not undo
    // that write. The revision therefore reads 2 although the restore failed.
    EXPECT_EQ(manifestIn(trashFolder(snapshotless.id)).revision, 2);

    const SkillManifest halfSynced = writeTrashedSkill(makeManifest(QStringLiteral("half")),
                                                       defaultSkillFiles(QStringLiteral("half")));
    // With a plain file where the Claude folder should be, no copy can be written below it, while
    // the Codex side stays usable.
    fs::removeTree(claude);
    writeBytes(claude, "not a folder");
    // Unlike a failed snapshot, a failed copy does not send the skill back to the trash. It stays
    // active, the other target gets its copy, and the error names the target that is missing.
    EXPECT_EQ(*errorOf(service->restore(halfSynced.id)), ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("half"))));
    EXPECT_FALSE(pathExists(trashFolder(halfSynced.id)));
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::codex, QStringLiteral("half"))));
}

TEST_F(TrashTest, AFolderSwappedForALinkJustBeforeItsMoveGoesBackAndTheWorkspaceStillOpens)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QUuid id = created.id();
    const QString folder = skillFolder(QStringLiteral("demo"));
    const QString away = root + QStringLiteral("/away");
    // At the moment of the move, `item` is moved away and a link to it takes its place.
    const auto swapWhenMovedTo = [&](const QString &destination, const QString &item) {
        // The rule is stored as a function object and may be copied, so the flag sits behind a
        // shared pointer for the copies to agree on. The inner lambda captures by value because it
        // outlives the parameters it uses.
        auto swapped = std::make_shared<bool>(false);
        return [=](fs::Operation operation, const QString &path) {
            // The swap happens once, on the rename whose destination is the expected one, just
            // before it runs. Returning 0 afterwards lets that rename proceed, so what the service
            // actually moves is the link.
            if (operation == fs::Operation::rename && path == destination && !*swapped) {
                *swapped = true;
                // The system calls are used directly, so the swap itself does not pass through the
                // operations the recorder watches.
                EXPECT_EQ(::rename(item.toUtf8().constData(), away.toUtf8().constData()), 0);
                EXPECT_EQ(::symlink(away.toUtf8().constData(), item.toUtf8().constData()), 0);
            }
            return 0;
        };
    };
    // The user puts the folder back in place of the link.
    const auto undoSwap = [&](const QString &item) {
        // ASSERT macros return from the enclosing function, here only from this lambda; the test
        // itself carries on. The link must be unlinked first, because a folder cannot be renamed
        // onto something that is not a folder.
        ASSERT_TRUE(isSymlink(item));
        ASSERT_EQ(::unlink(item.toUtf8().constData()), 0);
        ASSERT_EQ(::rename(away.toUtf8().constData(), item.toUtf8().constData()), 0);
    };

    {
        FileSystemRecorder swapping(swapWhenMovedTo(trashFolder(id), folder));
        // The service finds out after the move that it carried a link, puts the link back where it
        // was and reports the source path. The trash must then be empty, or the next bootstrap
        // would meet a stray link there.
        EXPECT_EQ(*errorOf(service->moveToTrash(id)), ORUVENWorkspaceError::symlinkUnsupported(folder));
    }
    EXPECT_EQ(entriesOf(workspace + QStringLiteral("/.oruven/trash")), QStringList{});
    undoSwap(folder);
    // A new service instance has to open the workspace from disk alone, so nothing the first one
    // held in memory can hide a leftover. The move is then repeated without the swap and must
    // succeed.
    restartService();
    ASSERT_NO_THROW(bootstrap());
    ASSERT_EQ(wait(service->moveToTrash(id)).trashedSkills.size(), 1);

    {
        // The same swap in the other direction: the destination is now the skill folder, and the
        // item replaced by a link is the trash folder.
        FileSystemRecorder swapping(swapWhenMovedTo(folder, trashFolder(id)));
        EXPECT_EQ(*errorOf(service->restore(id)), ORUVENWorkspaceError::symlinkUnsupported(trashFolder(id)));
    }
    EXPECT_EQ(entriesOf(workspace + QStringLiteral("/skills")), QStringList{});
    undoSwap(trashFolder(id));
    restartService();
    ASSERT_NO_THROW(bootstrap());
    const WorkspaceOverview restored = wait(service->restore(id));
    ASSERT_EQ(restored.skills.size(), 1);
    EXPECT_TRUE(restored.trashedSkills.isEmpty());
}

TEST_F(TrashTest, DeletingForGoodTakesTheHistoryToo)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    wait(service->moveToTrash(created.id()));
    // Without this, the later check that the history is gone would also pass if there had never
    // been one.
    ASSERT_TRUE(pathExists(historyOf(created.id())));
    const SkillDetail active = create(QStringLiteral("active"));
    // Permanent deletion looks only in the trash. The id of an active skill counts as unknown, and
    // the folder of that skill must not be touched.
    EXPECT_EQ(*errorOf(service->deletePermanently(active.id())), ORUVENWorkspaceError::skillNotFound(active.id()));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("active"))));

    const WorkspaceOverview overview = wait(service->deletePermanently(created.id()));
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
    EXPECT_FALSE(pathExists(trashFolder(created.id())));
    EXPECT_FALSE(pathExists(historyOf(created.id())));
    // Deleted items pass through the recovery folder on their way out, so a successful deletion
    // has to leave it empty.
    EXPECT_TRUE(recoveryNames().isEmpty());
    EXPECT_EQ(*errorOf(service->deletePermanently(created.id())), ORUVENWorkspaceError::skillNotFound(created.id()));

    // Without a history folder.
    const SkillManifest bare = writeTrashedSkill(makeManifest(QStringLiteral("bare")), defaultSkillFiles(QStringLiteral("bare")));
    wait(service->deletePermanently(bare.id));
    EXPECT_FALSE(pathExists(trashFolder(bare.id)));
}

TEST_F(TrashTest, ATrashEntryThatIsALinkIsRemovedAsALink)
{
    bootstrap();
    // Everything behind the links lives outside the workspace.
    const QString elsewhere = outside + QStringLiteral("/skill");
    const SkillManifest manifest = makeManifest(QStringLiteral("linked"));
    writeTree(elsewhere, defaultSkillFiles(QStringLiteral("linked")));
    writeBytes(elsewhere + QStringLiteral("/oruven.json"), manifestBytes(manifest));
    // The link leads to a complete skill whose manifest id matches the link's name, so the entry
    // is listed like any other. Deleting it must remove the link and leave the files behind it
    // alone.
    makeSymlink(elsewhere, trashFolder(manifest.id));
    wait(service->deletePermanently(manifest.id));
    EXPECT_FALSE(pathExists(trashFolder(manifest.id)));
    EXPECT_TRUE(pathExists(elsewhere + QStringLiteral("/SKILL.md")));

    // A history folder that is a link, when the trash is emptied.
    const SkillManifest trashed = writeTrashedSkill(makeManifest(QStringLiteral("emptied")),
                                                    defaultSkillFiles(QStringLiteral("emptied")));
    // This test never went through create, so the parent folder of the history link is made here
    // in case it is not there yet.
    QDir().mkpath(workspace + QStringLiteral("/.oruven/history"));
    makeSymlink(outside, historyOf(trashed.id));
    const WorkspaceOverview overview = wait(service->emptyTrash());
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
    // The content behind the link is shown to exist on the next line, so a false result here means
    // that the link itself is gone and not merely dangling.
    EXPECT_FALSE(pathExists(historyOf(trashed.id)));
    EXPECT_TRUE(pathExists(elsewhere + QStringLiteral("/SKILL.md")));
    EXPECT_TRUE(pathExists(canary));
    EXPECT_TRUE(recoveryNames().isEmpty());
}

TEST_F(TrashTest, EmptyingTheTrash)
{
    bootstrap();
    EXPECT_TRUE(wait(service->emptyTrash()).trashedSkills.isEmpty());
    const SkillDetail one = create(QStringLiteral("one"));
    const SkillDetail two = create(QStringLiteral("two"));
    wait(service->moveToTrash(QSet<QUuid>{one.id(), two.id()}));
    EXPECT_TRUE(wait(service->emptyTrash()).trashedSkills.isEmpty());
    EXPECT_FALSE(pathExists(historyOf(one.id())));
    EXPECT_FALSE(pathExists(historyOf(two.id())));

    // A folder named after no manifest id: the listing fails and nothing goes.
    const SkillManifest kept = writeTrashedSkill(makeManifest(QStringLiteral("kept")), defaultSkillFiles(QStringLiteral("kept")));
    const SkillManifest stray = makeManifest(QStringLiteral("stray"));
    writeTree(trashFolder(QUuid::createUuid()), defaultSkillFiles(QStringLiteral("stray")));
    // The stray folder's id was generated inline and not kept, so the folder is found as the one
    // entry not named after the kept skill. It then receives a manifest with a third id, matching
    // neither name.
    for (const QString &name : entriesOf(workspace + QStringLiteral("/.oruven/trash")))
        if (name != uuidText(kept.id))
            writeBytes(workspace + QStringLiteral("/.oruven/trash/") + name + QStringLiteral("/oruven.json"), manifestBytes(stray));
    // The whole trash is listed and checked before anything is removed. One bad folder therefore
    // protects the valid ones as well, and the kept skill is still there.
    EXPECT_EQ(*errorOf(service->emptyTrash()),
              ORUVENWorkspaceError::integrityFailure(
                  QStringLiteral("Le dossier de corbeille ne correspond pas à l’identifiant du manifeste.")));
    EXPECT_TRUE(pathExists(trashFolder(kept.id)));
}

TEST_F(TrashTest, AFailedRemovalAfterTheMoveLeavesTheItemInTheRecoveryFolder)
{
    bootstrap();
    const SkillManifest trashed = writeTrashedSkill(makeManifest(QStringLiteral("stuck")), defaultSkillFiles(QStringLiteral("stuck")));
    {
        // Only removals below a "-deleted-" name fail. The rename that parks the entry in the
        // recovery folder is let through, so the failure falls after the entry has left the trash.
        FileSystemRecorder failing([](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::remove && path.contains(QLatin1String("-deleted-")) ? EIO : 0;
        });
        // Once the entry is out of the trash the deletion counts as done, so the call succeeds
        // even though the files could not be erased. The remainder can be recognised by the
        // skill's id at the end of its name.
        EXPECT_TRUE(wait(service->deletePermanently(trashed.id)).trashedSkills.isEmpty());
    }
    EXPECT_FALSE(pathExists(trashFolder(trashed.id)));
    ASSERT_EQ(recoveryNames().size(), 1);
    EXPECT_TRUE(recoveryNames().first().endsWith(QStringLiteral("-deleted-") + uuidText(trashed.id)));
}

TEST_F(TrashTest, AnEditedCopyLeavesTheAssistantFolderButIsKept)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    writeBytes(copyFolder(TargetKind::codex, QStringLiteral("demo")) + QStringLiteral("/SKILL.md"), "edited by hand");
    wait(service->moveToTrash(created.id()));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    // Both copies leave the assistants' folders, but only the one whose content was changed is
    // kept. The single entry shows that the untouched Claude copy was discarded, and its name ends
    // with the target and the slug.
    const QStringList kept = recoveryNames();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.first().endsWith(QStringLiteral("-removed-codex-demo")));
    EXPECT_EQ(readBytes(recovery() + QLatin1Char('/') + kept.first() + QStringLiteral("/SKILL.md")),
              QByteArray("edited by hand"));
}

TEST_F(TrashTest, AnAssistantFolderThatIsALinkFailsItsTarget)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QString real = root + QStringLiteral("/real-codex");
    // The whole Codex folder moves aside and a link takes its name, so the copy is still reachable
    // through the usual path. The service must not work through that link.
    QDir().rename(codex, real);
    makeSymlink(real, codex);
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_TRUE(pathExists(real + QStringLiteral("/demo/SKILL.md")));
    // A target that fails keeps the skill out of the trash, although the Claude copy has already
    // been removed.
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("demo"))));
}

// Three skills, in the order a selection and the trash listing take them (their
// ids' texts), for the operations on many skills at once.
class TrashBatchTest : public TrashTest
{
protected:
    // Writes each skill with a copy for each assistant and returns them in id order, so index 0 is
    // the first one the service handles. The list order is what the batch tests use to tell
    // earlier skills from later ones.
    QList<SkillManifest> writeSkills()
    {
        QList<SkillManifest> skills;
        // The leading digits 1, 5 and A give the id order. By slug the order would be one, three,
        // two, so a service that sorted by name would be caught.
        const std::pair<const char *, const char *> fixture[] = {{"one", "10000000-0000-4000-8000-000000000000"},
                                                                 {"two", "50000000-0000-4000-8000-000000000000"},
                                                                 {"three", "A0000000-0000-4000-8000-000000000000"}};
        for (const auto &[slug, uuid] : fixture) {
            const QString name = QLatin1String(slug);
            skills.append(writeActiveSkill(withId(name, uuid), defaultSkillFiles(name)));
            for (const TargetKind target : allCases<TargetKind>())
                writeCopy(target, name, defaultSkillFiles(name));
        }
        return skills;
    }
    // The same skills in the trash, each with one snapshot in its history.
    QList<SkillManifest> writeTrashedSkills()
    {
        QList<SkillManifest> skills;
        for (const char *uuid : {"10000000-0000-4000-8000-000000000000", "50000000-0000-4000-8000-000000000000",
                                 "A0000000-0000-4000-8000-000000000000"}) {
            // The slug comes from the first character of the id, giving s1, s5 and sa. The order
            // by slug and the order by id therefore agree here.
            const QString slug = QStringLiteral("s") + QChar(QLatin1Char(uuid[0])).toLower();
            skills.append(writeTrashedSkill(withId(slug, uuid), defaultSkillFiles(slug)));
            writeTree(historyOf(skills.last().id) + QStringLiteral("/1-snapshot"), defaultSkillFiles(slug));
        }
        return skills;
    }
    // Turning the list into a set drops its order, so the order seen in a test comes from the
    // service and not from the caller.
    QSet<QUuid> idsOf(const QList<SkillManifest> &skills) const
    {
        QSet<QUuid> ids;
        for (const SkillManifest &skill : skills)
            ids.insert(skill.id);
        return ids;
    }
    // The state diskState should report for an untouched copy: relative paths mapped to file
    // bytes, with a marker in place of bytes for a folder. The map holds no oruven.json, so a copy
    // that contained the manifest would not compare equal.
    static QMap<QString, QByteArray> copyOf(const QString &slug)
    {
        QMap<QString, QByteArray> state;
        state.insert(QStringLiteral("SKILL.md"), defaultSkillFiles(slug).value(QStringLiteral("SKILL.md")));
        state.insert(QStringLiteral("scripts"), "<folder>");
        state.insert(QStringLiteral("scripts/run.sh"), defaultSkillFiles(slug).value(QStringLiteral("scripts/run.sh")));
        return state;
    }
    // Counts the sync operations in the recorder's log, which lists operation and path pairs in
    // the order they were called.
    int syncCalls(const FileSystemRecorder &recorder) const
    {
        int syncs = 0;
        for (const auto &call : recorder.calls())
            if (call.first == fs::Operation::sync)
                ++syncs;
        return syncs;
    }
};

TEST_F(TrashBatchTest, ASelectionStopsAtItsFirstFailureAsOneSkillAtATimeWould)
{
    // Each kind of failure, met by each skill of the selection in turn. The skills
    // before it are in the trash, the failing one has lost what it loses alone, the
    // ones after it are untouched.
    enum class Copies { bothGone, claudeKept, codexParked };
    struct Failure
    {
        const char *name;
        // The fault rule for the failing skill (or a change of the fixture before).
        std::function<FileSystemRecorder::Rule(const SkillManifest &)> arrange;
        std::optional<ORUVENWorkspaceError> error;   // else a PlatformError with errorCode
        int errorCode;
        Copies copies;
        // Whether the failing skill shows a failed state after a reload. That is expected when a
        // copy could not be dealt with, not when the skill folder itself could not move.
        bool failedSyncState;
    };
    // Builds a rule that fails one kind of operation on matching paths with EIO and lets the rest
    // through. The predicate is captured by value because the rule is used after this lambda has
    // returned.
    const auto failingWith = [](fs::Operation operation, std::function<bool(const QString &)> matches) {
        return FileSystemRecorder::Rule([operation, matches](fs::Operation called, const QString &path) {
            return called == operation && matches(path) ? EIO : 0;
        });
    };
    const Failure failures[] = {
        {"the Claude copy cannot leave its folder",
         [&](const SkillManifest &skill) {
             // For a rename the path is the destination, so this blocks the step that parks the
             // Claude copy under its recovery name. The Codex copy is still removed, as each
             // target is tried on its own.
             return failingWith(fs::Operation::rename, [slug = skill.slug](const QString &path) {
                 return path.endsWith(QStringLiteral("-removed-claude-") + slug);
             });
         },
         ORUVENWorkspaceError::partialSync({TargetKind::claude}), 0, Copies::claudeKept, true},
        {"the parked Codex copy cannot be removed",
         [&](const SkillManifest &skill) {
             // Here the match is on part of the path, not its end, so that removals of files
             // inside the parked folder fail too. The copy then stays complete in the recovery
             // folder.
             return failingWith(fs::Operation::remove, [slug = skill.slug](const QString &path) {
                 return path.contains(QStringLiteral("-removed-codex-") + slug);
             });
         },
         ORUVENWorkspaceError::partialSync({TargetKind::codex}), 0, Copies::codexParked, true},
        {"the skill cannot move into the trash",
         [&](const SkillManifest &skill) {
             // By the time this rename runs, both copies are already gone. The failing skill
             // therefore stays active without copies, yet its state is not failed.
             return failingWith(fs::Operation::rename,
                                [folder = trashFolder(skill.id)](const QString &path) { return path == folder; });
         },
         std::nullopt, EIO, Copies::bothGone, false},
        {"a folder is already in the trash",
         [&](const SkillManifest &skill) {
             // This obstacle is a change on disk, made when the function is called; the empty rule
             // it returns injects no fault.
             QDir().mkpath(trashFolder(skill.id));
             return FileSystemRecorder::Rule{};
         },
         ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le skill existe déjà dans la corbeille.")), 0,
         Copies::bothGone, false},
        {"a dangling link is at the trash path",
         [&](const SkillManifest &skill) {
             makeSymlink(root + QStringLiteral("/nowhere"), trashFolder(skill.id));
             return FileSystemRecorder::Rule{};
         },
         std::nullopt, EEXIST, Copies::bothGone, false},
    };
    for (const Failure &failure : failures) {
        // Each failure is tried at each position, which makes five times three runs. The first,
        // middle and last positions check the skills before and after the failing one separately.
        for (int failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(std::string(failure.name) + ", skill " + std::to_string(failing + 1));
            // The framework has already run SetUp once for this test, so each round tears down
            // first and then starts again with a fresh workspace.
            TearDown();
            SetUp();
            bootstrap();
            const QList<SkillManifest> skills = writeSkills();
            {
                // The arrangement runs here, after the skills are on disk and before the move
                // starts. The wait below stays inside this block, so the fault holds for the whole
                // asynchronous call.
                FileSystemRecorder recorder(failure.arrange(skills[failing]));
                QFuture<WorkspaceOverview> trashing = service->moveToTrash(idsOf(skills));
                if (failure.error)
                    EXPECT_EQ(*errorOf(trashing), *failure.error);
                else
                    EXPECT_EQ(platformErrorOf([&] { wait(trashing); }), failure.errorCode);
            }
            // What stood in the failing skill's way goes, so that the workspace lists.
            if (!pathExists(trashFolder(skills[failing].id) + QStringLiteral("/oruven.json")))
                fs::removeTree(trashFolder(skills[failing].id));
            const WorkspaceOverview overview = reload();
            // With the Claude failure at index 1, for example, skill one is in the trash, two is
            // still active with its Claude copy but no Codex copy, and three has both copies and
            // is in sync.
            for (int i = 0; i < 3; ++i) {
                const SkillManifest &skill = skills[i];
                SCOPED_TRACE(skill.slug.toStdString());
                const QString claudeCopy = copyFolder(TargetKind::claude, skill.slug);
                const QString codexCopy = copyFolder(TargetKind::codex, skill.slug);
                QStringList parked;
                // Recovery names end with the slug, so this picks out what was parked for this
                // skill alone.
                for (const QString &name : recoveryNames())
                    if (name.endsWith(QLatin1Char('-') + skill.slug))
                        parked.append(name);
                if (i < failing) {
                    EXPECT_EQ(manifestIn(trashFolder(skill.id)), skill);
                    EXPECT_FALSE(pathExists(skillFolder(skill.slug)));
                    EXPECT_FALSE(pathExists(claudeCopy));
                    EXPECT_FALSE(pathExists(codexCopy));
                    EXPECT_TRUE(parked.isEmpty());
                    continue;
                }
                EXPECT_EQ(manifestIn(skillFolder(skill.slug)), skill);
                const SkillSummary *summary = findSkill(overview.skills, skill.id);
                ASSERT_NE(summary, nullptr);
                if (i > failing) {
                    // Both tests are needed: a dangling link does not count as an existing path,
                    // so pathExists alone would miss one left in the trash.
                    EXPECT_FALSE(isSymlink(trashFolder(skill.id)) || pathExists(trashFolder(skill.id)));
                    EXPECT_EQ(diskState(claudeCopy), copyOf(skill.slug));
                    EXPECT_EQ(diskState(codexCopy), copyOf(skill.slug));
                    EXPECT_TRUE(parked.isEmpty());
                    EXPECT_EQ(summary->syncState, SyncState::inSync);
                    continue;
                }
                if (failure.copies == Copies::claudeKept)
                    EXPECT_EQ(diskState(claudeCopy), copyOf(skill.slug));
                else
                    EXPECT_FALSE(pathExists(claudeCopy));
                // The Codex copy has left the assistant's folder in each of the five cases, even
                // when the Claude copy could not.
                EXPECT_FALSE(pathExists(codexCopy));
                if (failure.copies == Copies::codexParked) {
                    ASSERT_EQ(parked.size(), 1);
                    EXPECT_TRUE(parked.first().endsWith(QStringLiteral("-removed-codex-") + skill.slug));
                    EXPECT_EQ(diskState(recovery() + QLatin1Char('/') + parked.first()), copyOf(skill.slug));
                } else {
                    EXPECT_TRUE(parked.isEmpty());
                }
                // Comparing two booleans checks both directions: a failed state must appear where
                // it is expected and must be absent elsewhere.
                EXPECT_EQ(summary->syncState == SyncState::failed, failure.failedSyncState);
            }
            EXPECT_TRUE(entriesOf(staging()).isEmpty());
        }
    }
}

TEST_F(TrashBatchTest, EmptyingStopsAtItsFirstFailedMoveAsOneSkillAtATimeWould)
{
    // What remains of a skill. The trash entry goes before its history, so history without an
    // entry can occur, but the reverse is not a case here.
    enum class Left { both, historyOnly, none };
    struct Failure
    {
        const char *name;
        const char *parkedKind;       // the recovery name part of the move or removal that fails
        fs::Operation operation;
        Left left;                    // what stays of the failing skill
        // A rename that fails stops the run and is reported. A removal that fails comes after the
        // item has left its place, so the run continues and succeeds.
        bool fails;                   // the operation reports the failure
    };
    const Failure failures[] = {
        {"the trash entry cannot move", "-deleted-", fs::Operation::rename, Left::both, true},
        {"the history cannot move", "-history-", fs::Operation::rename, Left::historyOnly, true},
        {"the parked entry cannot be removed", "-deleted-", fs::Operation::remove, Left::none, false},
    };
    for (const Failure &failure : failures) {
        for (int failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(std::string(failure.name) + ", skill " + std::to_string(failing + 1));
            TearDown();
            SetUp();
            bootstrap();
            const QList<SkillManifest> skills = writeTrashedSkills();
            // The kind plus the id ties the fault to one step of one skill. For the second case it
            // reads "-history-" followed by the id.
            const QString suffix = QLatin1String(failure.parkedKind) + uuidText(skills[failing].id);
            {
                FileSystemRecorder recorder([&](fs::Operation operation, const QString &path) {
                    return operation == failure.operation && path.contains(suffix) ? EIO : 0;
                });
                if (failure.fails)
                    EXPECT_EQ(platformErrorOf([&] { wait(service->emptyTrash()); }), EIO);
                else
                    EXPECT_TRUE(wait(service->emptyTrash()).trashedSkills.isEmpty());
            }
            for (int i = 0; i < 3; ++i) {
                const SkillManifest &skill = skills[i];
                SCOPED_TRACE(skill.slug.toStdString());
                // The table describes only the failing skill; the others follow from their
                // position. With the history failure at index 1, the first skill leaves nothing,
                // the second its history, and the third both, because the run stopped before it.
                Left left = failure.left;
                if (i < failing)
                    left = Left::none;
                else if (i > failing)
                    left = failure.fails ? Left::both : Left::none;
                EXPECT_EQ(pathExists(trashFolder(skill.id)), left == Left::both);
                // History survives both when nothing was moved and when only the entry went, so
                // the test is against none rather than for one value.
                EXPECT_EQ(pathExists(historyOf(skill.id) + QStringLiteral("/1-snapshot/SKILL.md")), left != Left::none);
            }
            // Only a removal that failed leaves its item behind.
            const QStringList kept = recoveryNames();
            if (failure.operation == fs::Operation::remove) {
                ASSERT_EQ(kept.size(), 1);
                EXPECT_TRUE(kept.first().endsWith(suffix));
            } else {
                // A run that stops still clears what it had already parked. This includes the
                // failing skill's own trash entry when its history was the part that could not
                // move.
                EXPECT_TRUE(kept.isEmpty());
            }
        }
    }
}

TEST_F(TrashBatchTest, ManySkillsAreMadeDurableTogetherNotOneByOne)
{
    bootstrap();
    // As many durability calls for eight skills as for two, moving them to the trash
    // and emptying the trash.
    const auto syncsOf = [&](int count, const QString &prefix) {
        // The prefix keeps the slugs of the two rounds apart. Each round must also leave the trash
        // empty, because the size check below counts everything in it.
        QSet<QUuid> ids;
        for (int i = 0; i < count; ++i) {
            const QString slug = prefix + QString::number(i);
            const QUuid id = writeActiveSkill(makeManifest(slug), defaultSkillFiles(slug)).id;
            ids.insert(id);
            for (const TargetKind target : allCases<TargetKind>())
                writeCopy(target, slug, defaultSkillFiles(slug));
            writeTree(historyOf(id) + QStringLiteral("/1-snapshot"), defaultSkillFiles(slug));
        }
        std::pair<int, int> syncs;
        {
            // A recorder without a rule only logs. Each phase has its own, so the syncs of the
            // move are not mixed with those of the emptying.
            FileSystemRecorder recorder;
            EXPECT_EQ(wait(service->moveToTrash(ids)).trashedSkills.size(), count);
            syncs.first = syncCalls(recorder);
        }
        {
            FileSystemRecorder recorder;
            EXPECT_TRUE(wait(service->emptyTrash()).trashedSkills.isEmpty());
            syncs.second = syncCalls(recorder);
        }
        for (int i = 0; i < count; ++i)
            for (const TargetKind target : allCases<TargetKind>())
                EXPECT_FALSE(pathExists(copyFolder(target, prefix + QString::number(i))));
        EXPECT_TRUE(entriesOf(workspace + QStringLiteral("/.oruven/history")).isEmpty());
        EXPECT_TRUE(recoveryNames().isEmpty());
        return syncs;
    };
    const std::pair<int, int> two = syncsOf(2, QStringLiteral("a"));
    const std::pair<int, int> eight = syncsOf(8, QStringLiteral("b"));
    // The two counts are compared with each other and not with a fixed number, so the service may
    // change how many syncs it needs as long as that does not grow with the number of skills.
    EXPECT_EQ(eight.first, two.first);
    EXPECT_EQ(eight.second, two.second);
}

TEST_F(TrashBatchTest, CopiesLeaveDurablyBeforeAnySkillMovesAndAFailedBarrierChangesNothing)
{
    bootstrap();
    QList<SkillManifest> skills = writeSkills();
    {
        // Every copy is parked, then made durable, before the first skill moves.
        FileSystemRecorder recorder;
        wait(service->moveToTrash(idsOf(skills)));
        const auto calls = recorder.calls();
        // An index of -1 means not seen. The last parking is overwritten at each match, while the
        // other two keep their first match, which is what the order check needs.
        qsizetype lastPark = -1, firstSync = -1, firstSkillMove = -1;
        for (qsizetype i = 0; i < calls.size(); ++i) {
            const auto &[operation, path] = calls[i];
            if (operation == fs::Operation::rename && path.contains(QLatin1String("-removed-")))
                lastPark = i;
            if (operation == fs::Operation::sync && firstSync < 0)
                firstSync = i;
            if (operation == fs::Operation::rename && path.startsWith(workspace + QStringLiteral("/.oruven/trash/"))
                && firstSkillMove < 0)
                firstSkillMove = i;
        }
        // Without this guard the next comparison would also hold if no copy had been parked, since
        // -1 is below any index. Once it holds, a sync or a move that never happened fails the
        // comparisons by itself.
        EXPECT_GE(lastPark, 0);
        EXPECT_LT(lastPark, firstSync);
        EXPECT_LT(firstSync, firstSkillMove);
    }
    for (const SkillManifest &skill : skills)
        EXPECT_TRUE(pathExists(trashFolder(skill.id)));

    // A barrier that fails leaves every skill of the batch as it was.
    TearDown();
    SetUp();
    bootstrap();
    skills = writeSkills();
    {
        // Every sync fails, so the run ends at its first barrier, before any skill folder has
        // moved.
        FileSystemRecorder failing([](fs::Operation operation, const QString &) {
            return operation == fs::Operation::sync ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->moveToTrash(idsOf(skills))); }), EIO);
    }
    for (const SkillManifest &skill : skills) {
        SCOPED_TRACE(skill.slug.toStdString());
        EXPECT_EQ(manifestIn(skillFolder(skill.slug)), skill);
        // The first half shows that copies are parked before the first sync. Finding them here
        // again, with the recovery folder empty, means the service put them back after the
        // failure.
        EXPECT_EQ(diskState(copyFolder(TargetKind::claude, skill.slug)), copyOf(skill.slug));
        EXPECT_EQ(diskState(copyFolder(TargetKind::codex, skill.slug)), copyOf(skill.slug));
    }
    EXPECT_TRUE(recoveryNames().isEmpty());

    // The same check for emptying the trash: if the barrier fails, each entry and its history must
    // be in place again and nothing may remain parked.
    TearDown();
    SetUp();
    bootstrap();
    skills = writeTrashedSkills();
    {
        FileSystemRecorder failing([](fs::Operation operation, const QString &) {
            return operation == fs::Operation::sync ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->emptyTrash()); }), EIO);
    }
    for (const SkillManifest &skill : skills) {
        EXPECT_EQ(manifestIn(trashFolder(skill.id)), skill);
        EXPECT_TRUE(pathExists(historyOf(skill.id) + QStringLiteral("/1-snapshot/SKILL.md")));
    }
    EXPECT_TRUE(recoveryNames().isEmpty());
}

TEST_F(TrashBatchTest, ALaterSkillWhoseCopyCannotComeBackShowsItsTargetFailed)
{
    bootstrap();
    const QList<SkillManifest> skills = writeSkills();
    // The first skill cannot move; the later ones' copies come back, except the Codex
    // copy of the last one.
    const QString first = trashFolder(skills[0].id);
    // As a rename destination this path occurs only when a parked copy is brought back, because
    // the way out has a recovery name as its destination. The fault therefore hits the undo and
    // not the parking.
    const QString lastCodex = copyFolder(TargetKind::codex, skills[2].slug);
    {
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::rename && (path == first || path == lastCodex) ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->moveToTrash(idsOf(skills))); }), EIO);
    }
    const WorkspaceOverview overview = reload();
    for (const SkillManifest &skill : skills)
        EXPECT_EQ(manifestIn(skillFolder(skill.slug)), skill);
    EXPECT_EQ(diskState(copyFolder(TargetKind::claude, skills[1].slug)), copyOf(skills[1].slug));
    EXPECT_EQ(diskState(copyFolder(TargetKind::codex, skills[1].slug)), copyOf(skills[1].slug));
    // The middle skill was never moved and got both copies back, so nothing about the interrupted
    // batch may show in its state.
    EXPECT_EQ(findSkill(overview.skills, skills[1].id)->syncState, SyncState::inSync);
    EXPECT_EQ(diskState(copyFolder(TargetKind::claude, skills[2].slug)), copyOf(skills[2].slug));
    EXPECT_FALSE(pathExists(lastCodex));
    // The last skill is active and its Claude copy is back, but its Codex copy could not return.
    // The user has to see that, so the state is failed even though this skill did not cause the
    // batch to stop.
    EXPECT_EQ(findSkill(overview.skills, skills[2].id)->syncState, SyncState::failed);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(TrashBatchTest, CopiesOnAnotherFileSystemLeaveDurablyThere)
{
    // On Linux /dev/shm is normally a tmpfs mount, separate from the disk. Where the folder cannot
    // be created the test is skipped, not failed.
    QTemporaryDir other(QStringLiteral("/dev/shm/oruven-trash-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system";
    // Both assistant folders are redirected before bootstrap, so the service works with the new
    // paths from its first call.
    claude = other.path() + QStringLiteral("/claude");
    codex = other.path() + QStringLiteral("/codex");
    bootstrap();
    const QList<SkillManifest> skills = writeSkills();
    // One copy is edited so that it has to be kept. A rename cannot cross file systems, so this
    // also checks that its content reaches the recovery folder when the assistants live elsewhere.
    writeBytes(copyFolder(TargetKind::codex, skills[1].slug) + QStringLiteral("/SKILL.md"), "edited by hand");
    {
        FileSystemRecorder recorder;
        wait(service->moveToTrash(idsOf(skills)));
        // The barrier covers the assistants' file system too, before the first skill moves.
        qsizetype rootSync = -1, firstSkillMove = -1;
        const auto calls = recorder.calls();
        for (qsizetype i = 0; i < calls.size(); ++i) {
            const auto &[operation, path] = calls[i];
            // A sync counts only if its path lies on the second file system; syncing the workspace
            // alone would not make the removals there durable.
            if (operation == fs::Operation::sync && path.startsWith(other.path()) && rootSync < 0)
                rootSync = i;
            if (operation == fs::Operation::rename && path.startsWith(workspace + QStringLiteral("/.oruven/trash/"))
                && firstSkillMove < 0)
                firstSkillMove = i;
        }
        // Rules out the case where no such sync happened, in which -1 would pass the comparison
        // below.
        EXPECT_GE(rootSync, 0);
        EXPECT_LT(rootSync, firstSkillMove);
    }
    for (const SkillManifest &skill : skills)
        EXPECT_EQ(manifestIn(trashFolder(skill.id)), skill);
    EXPECT_TRUE(entriesOf(claude).isEmpty());
    EXPECT_TRUE(entriesOf(codex).isEmpty());
    const QStringList kept = recoveryNames();
    // Of the six copies only the edited one remains, filed under codex and the slug two. The five
    // unchanged ones are gone from both assistant folders and from the recovery folder.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.first().endsWith(QStringLiteral("-removed-codex-two")));
    EXPECT_EQ(readBytes(recovery() + QLatin1Char('/') + kept.first() + QStringLiteral("/SKILL.md")),
              QByteArray("edited by hand"));
}
