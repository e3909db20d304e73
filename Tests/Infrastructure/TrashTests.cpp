// Moving skills to the trash, restoring them, deleting them for good.

#include "OperationsSupport.h"

#include <limits>

using namespace oruven;
using namespace oruven::testing;

class TrashTest : public OperationsFixture
{
protected:
    std::optional<ORUVENWorkspaceError> errorOf(QFuture<WorkspaceOverview> future)
    {
        return workspaceErrorOf([&] { wait(future); });
    }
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
    EXPECT_EQ(manifestIn(trashFolder(created.id())), created.manifest);
    for (const TargetKind target : allCases<TargetKind>())
        EXPECT_FALSE(pathExists(copyFolder(target, QStringLiteral("demo"))));
    EXPECT_TRUE(recoveryNames().isEmpty());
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
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    EXPECT_EQ(findSkill(reload().skills, created.id())->syncState, SyncState::failed);

    // A link whose target is missing counts as no copy at all, and a moved skill
    // forgets its failed copies.
    ::unlink(copyFolder(TargetKind::codex, QStringLiteral("demo")).toUtf8().constData());
    makeSymlink(root + QStringLiteral("/nowhere"), copyFolder(TargetKind::codex, QStringLiteral("demo")));
    wait(service->moveToTrash(created.id()));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::codex, QStringLiteral("demo"))));
    ::unlink(copyFolder(TargetKind::codex, QStringLiteral("demo")).toUtf8().constData());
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
    QDir().mkpath(trashFolder(created.id()));
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le skill existe déjà dans la corbeille.")));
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
    EXPECT_EQ(platformErrorOf([&] { wait(service->moveToTrash(created.id())); }), EEXIST);
    EXPECT_TRUE(isSymlink(trashFolder(created.id())));
    EXPECT_FALSE(pathExists(root + QStringLiteral("/nowhere")));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")));
}

TEST_F(TrashTest, RestoringRaisesTheRevisionAndRecordsASnapshot)
{
    bootstrap();
    SkillManifest manifest = makeManifest(QStringLiteral("demo"));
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
    EXPECT_EQ(overview.skills.first().syncState, SyncState::inSync);

    EXPECT_EQ(*errorOf(service->restore(manifest.id)), ORUVENWorkspaceError::skillNotFound(manifest.id));
}

TEST_F(TrashTest, RestoreRefusals)
{
    bootstrap();
    writeActiveSkill(QStringLiteral("demo"));
    const SkillManifest twin = writeTrashedSkill(makeManifest(QStringLiteral("demo")), defaultSkillFiles(QStringLiteral("demo")));
    const QByteArray twinBefore = readBytes(trashFolder(twin.id) + QStringLiteral("/oruven.json"));
    EXPECT_EQ(*errorOf(service->restore(twin.id)), ORUVENWorkspaceError::duplicateSlug(QStringLiteral("demo")));
    EXPECT_EQ(readBytes(trashFolder(twin.id) + QStringLiteral("/oruven.json")), twinBefore);

    // A trash folder named after another id: the folder is checked by itself.
    const SkillManifest other = makeManifest(QStringLiteral("other"));
    const QUuid folderId = QUuid::createUuid();
    writeTree(trashFolder(folderId), defaultSkillFiles(QStringLiteral("other")));
    writeBytes(trashFolder(folderId) + QStringLiteral("/oruven.json"), manifestBytes(other));
    EXPECT_EQ(*errorOf(service->restore(folderId)),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("L’identifiant de la corbeille ne correspond pas au manifeste.")));
    fs::removeTree(trashFolder(folderId));

    SkillManifest last = makeManifest(QStringLiteral("last"));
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
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::makeDirectory && path.startsWith(historyOf(snapshotless.id)) ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->restore(snapshotless.id)); }), EIO);
    }
    // Back in the trash, with the raised revision.
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("nosnap"))));
    EXPECT_EQ(manifestIn(trashFolder(snapshotless.id)).revision, 2);

    const SkillManifest halfSynced = writeTrashedSkill(makeManifest(QStringLiteral("half")),
                                                       defaultSkillFiles(QStringLiteral("half")));
    fs::removeTree(claude);
    writeBytes(claude, "not a folder");
    EXPECT_EQ(*errorOf(service->restore(halfSynced.id)), ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("half"))));
    EXPECT_FALSE(pathExists(trashFolder(halfSynced.id)));
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::codex, QStringLiteral("half"))));
}

TEST_F(TrashTest, DeletingForGoodTakesTheHistoryToo)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    wait(service->moveToTrash(created.id()));
    ASSERT_TRUE(pathExists(historyOf(created.id())));
    const SkillDetail active = create(QStringLiteral("active"));
    EXPECT_EQ(*errorOf(service->deletePermanently(active.id())), ORUVENWorkspaceError::skillNotFound(active.id()));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("active"))));

    const WorkspaceOverview overview = wait(service->deletePermanently(created.id()));
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
    EXPECT_FALSE(pathExists(trashFolder(created.id())));
    EXPECT_FALSE(pathExists(historyOf(created.id())));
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
    makeSymlink(elsewhere, trashFolder(manifest.id));
    wait(service->deletePermanently(manifest.id));
    EXPECT_FALSE(pathExists(trashFolder(manifest.id)));
    EXPECT_TRUE(pathExists(elsewhere + QStringLiteral("/SKILL.md")));

    // A history folder that is a link, when the trash is emptied.
    const SkillManifest trashed = writeTrashedSkill(makeManifest(QStringLiteral("emptied")),
                                                    defaultSkillFiles(QStringLiteral("emptied")));
    QDir().mkpath(workspace + QStringLiteral("/.oruven/history"));
    makeSymlink(outside, historyOf(trashed.id));
    const WorkspaceOverview overview = wait(service->emptyTrash());
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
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
    for (const QString &name : entriesOf(workspace + QStringLiteral("/.oruven/trash")))
        if (name != uuidText(kept.id))
            writeBytes(workspace + QStringLiteral("/.oruven/trash/") + name + QStringLiteral("/oruven.json"), manifestBytes(stray));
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
        FileSystemRecorder failing([](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::remove && path.contains(QLatin1String("-deleted-")) ? EIO : 0;
        });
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
    QDir().rename(codex, real);
    makeSymlink(real, codex);
    EXPECT_EQ(*errorOf(service->moveToTrash(created.id())), ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_TRUE(pathExists(real + QStringLiteral("/demo/SKILL.md")));
    EXPECT_TRUE(pathExists(skillFolder(QStringLiteral("demo"))));
}
