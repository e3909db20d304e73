// Stages are made durable before the one move that publishes them, and a skill's
// snapshot, staged beside it, fails as if it had been taken after the skill's move.

#include "OperationsSupport.h"

#include <atomic>

using namespace oruven;
using namespace oruven::testing;

namespace {

using Calls = QList<std::pair<fs::Operation, QString>>;

} // namespace

class DurabilityTest : public OperationsFixture
{
protected:
    // A move or exchange into a published place (anything but the staging and
    // recovery folders) must not happen while a file written into a stage has not
    // been made durable yet by a syncfs (the layer reports it as a sync of a stage
    // folder; it covers the whole file system).
    void expectStagesDurableBeforePublishing(const Calls &calls) const
    {
        const QString stagingPrefix = staging() + QLatin1Char('/');
        const QString recoveryPrefix = recovery() + QLatin1Char('/');
        QStringList unsynced;
        int published = 0;
        QString notYetDurable;
        for (const auto &[operation, path] : calls) {
            if (operation == fs::Operation::sync)
                notYetDurable.clear();
            const bool inStaging = path.startsWith(stagingPrefix);
            if (operation == fs::Operation::write && inStaging) {
                unsynced.append(path);
            } else if (operation == fs::Operation::sync && inStaging
                       && !path.mid(stagingPrefix.size()).contains(QLatin1Char('/'))) {
                unsynced.clear();
            } else if ((operation == fs::Operation::rename || operation == fs::Operation::exchange) && !inStaging
                       && !path.startsWith(recoveryPrefix)) {
                ++published;
                notYetDurable = path;
                EXPECT_TRUE(unsynced.isEmpty()) << "published " << path.toStdString() << " before "
                                                << unsynced.value(0).toStdString() << " was durable";
            }
        }
        EXPECT_GT(published, 0);
        // The operation answers only once its last move is durable too.
        EXPECT_TRUE(notYetDurable.isEmpty()) << "no sync after moving " << notYetDurable.toStdString();
    }

    // Runs one operation under a recorder and checks its calls.
    void expectDurable(const char *name, const std::function<void()> &operation)
    {
        SCOPED_TRACE(name);
        Calls calls;
        {
            FileSystemRecorder recorder;
            operation();
            calls = recorder.calls();
        }
        expectStagesDurableBeforePublishing(calls);
    }

    QUuid onlySkillId(const QString &slug) const { return manifestIn(skillFolder(slug)).id; }
};

TEST_F(DurabilityTest, EveryStageIsDurableBeforeItsMove)
{
    bootstrap();
    writeCopy(TargetKind::claude, QStringLiteral("beta"), defaultSkillFiles(QStringLiteral("beta")));
    Files other = defaultSkillFiles(QStringLiteral("beta"));
    other[QStringLiteral("SKILL.md")] = "---\nname: beta\n---\nCodex text\n";
    writeCopy(TargetKind::codex, QStringLiteral("beta"), other);

    for (const QString &slug : {QStringLiteral("gamma"), QStringLiteral("delta")})
        writeCopy(TargetKind::claude, slug, defaultSkillFiles(slug));
    // Last in slug order and found alike on both sides: it needs no copy, so nothing
    // after its own moves syncs them but the end of the commit.
    for (const TargetKind target : {TargetKind::claude, TargetKind::codex})
        writeCopy(target, QStringLiteral("zeta"), defaultSkillFiles(QStringLiteral("zeta")));

    SkillDetail created;
    SkillDetail saved;
    expectDurable("create", [&] { created = create(QStringLiteral("alpha")); });
    expectDurable("save", [&] { saved = wait(service->saveSkill(created.id(), 1, QStringLiteral("new text"))); });
    const ImportPlan plan = wait(service->scanImports());
    ASSERT_EQ(plan.collisions.size(), 1);
    ASSERT_EQ(plan.candidates.size(), 3);
    wait(service->resolveCollision(plan.collisions.first().id, CollisionChoice::claude));
    expectDurable("import", [&] { wait(service->commitImport(plan.id)); });
    expectDurable("trash", [&] { wait(service->moveToTrash(created.id())); });
    expectDurable("restore", [&] { wait(service->restore(created.id())); });
    expectDurable("assign", [&] { wait(service->assignSkills({created.id()}, QStringLiteral("design"))); });

    // What was published is complete.
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("alpha")) + QStringLiteral("/SKILL.md")), QByteArray("new text"));
    EXPECT_EQ(readBytes(copyFolder(TargetKind::codex, QStringLiteral("beta")) + QStringLiteral("/SKILL.md")),
              defaultSkillFiles(QStringLiteral("beta")).value(QStringLiteral("SKILL.md")));
    EXPECT_EQ(snapshotsOf(created.id(), 1), 1);
    EXPECT_EQ(snapshotsOf(created.id(), saved.manifest.revision), 1);
    EXPECT_EQ(snapshotsOf(onlySkillId(QStringLiteral("beta")), 1), 1);
    for (const QString &name : historyNames(created.id()))
        EXPECT_TRUE(pathExists(historyOf(created.id()) + QLatin1Char('/') + name + QStringLiteral("/SKILL.md")));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(DurabilityTest, ASnapshotThatCannotBeStagedFailsAfterTheSkillIsInPlace)
{
    bootstrap();
    const SkillDetail existing = create(QStringLiteral("saved"));
    writeCopy(TargetKind::claude, QStringLiteral("imported"), defaultSkillFiles(QStringLiteral("imported")));
    const ImportPlan plan = wait(service->scanImports());

    const struct
    {
        const char *name;
        QString slug;
        qint64 revision;
        std::function<void()> operation;
    } cases[] = {
        {"create", QStringLiteral("created"), 1, [&] { create(QStringLiteral("created")); }},
        {"save", QStringLiteral("saved"), 2,
         [&] { wait(service->saveSkill(existing.id(), 1, QStringLiteral("second"))); }},
        {"import", QStringLiteral("imported"), 1, [&] { wait(service->commitImport(plan.id)); }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The skill's own stage is the first folder made in the staging folder, its
        // snapshot's stage the second: that one cannot be made.
        std::atomic<int> stagesMade{0};
        const QString stagingFolder = staging();
        {
            FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
                if (operation != fs::Operation::makeDirectory || fs::parentPath(path) != stagingFolder)
                    return 0;
                return ++stagesMade == 2 ? ENOSPC : 0;
            });
            EXPECT_EQ(platformErrorOf(row.operation), ENOSPC);
        }
        const QString folder = skillFolder(row.slug);
        ASSERT_TRUE(pathExists(folder + QStringLiteral("/SKILL.md")));
        const SkillManifest manifest = manifestIn(folder);
        EXPECT_EQ(manifest.revision, row.revision);
        EXPECT_EQ(snapshotsOf(manifest.id, row.revision), 0);
        EXPECT_TRUE(entriesOf(staging()).isEmpty());
    }
    // A new skill whose snapshot failed gets no copies; the saved one keeps its old ones.
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::codex, QStringLiteral("created"))));
    EXPECT_NE(readBytes(copyFolder(TargetKind::codex, QStringLiteral("saved")) + QStringLiteral("/SKILL.md")),
              QByteArray("second"));
}

TEST_F(DurabilityTest, AFailedSyncOfTheStagePublishesNothing)
{
    bootstrap();
    const SkillDetail existing = create(QStringLiteral("saved"));
    const QString stagingFolder = staging();
    const auto failStageSync = [&](fs::Operation operation, const QString &path) {
        return operation == fs::Operation::sync && fs::parentPath(path) == stagingFolder ? EIO : 0;
    };
    {
        FileSystemRecorder failing(failStageSync);
        EXPECT_EQ(platformErrorOf([&] { create(QStringLiteral("created")); }), EIO);
        EXPECT_EQ(platformErrorOf([&] { wait(service->saveSkill(existing.id(), 1, QStringLiteral("second"))); }),
                  EIO);
    }
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("created"))));
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("saved"))).revision, 1);
    EXPECT_EQ(snapshotsOf(existing.id(), 2), 0);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(DurabilityTest, ASnapshotNeverGoesThroughALinkAtTheHistoryFolder)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    fs::removeTree(historyOf(created.id()));
    makeSymlink(outside, historyOf(created.id()));
    const ORUVENWorkspaceError refused = ORUVENWorkspaceError::symlinkUnsupported(historyOf(created.id()));

    // Saving: the new folder is in place, its snapshot refused.
    auto error = workspaceErrorOf([&] { wait(service->saveSkill(created.id(), 1, QStringLiteral("second"))); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, refused);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), QByteArray("second"));
    // A change of category records its snapshot in one step.
    error = workspaceErrorOf([&] { wait(service->assignSkills({created.id()}, QStringLiteral("design"))); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, refused);
    EXPECT_EQ(entriesOf(outside), QStringList{QStringLiteral("canary.txt")});
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(DurabilityTest, AFailedSyncOfTheCopiesStagesFailsBothTargetsAndKeepsTheOldCopies)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QByteArray oldText = readBytes(copyFolder(TargetKind::claude, QStringLiteral("demo")) + QStringLiteral("/SKILL.md"));
    // The save's own stage is synced first; the second sync of a stage is the one
    // of the two copies' stages.
    std::atomic<int> stageSyncs{0};
    const QString stagingFolder = staging();
    {
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            if (operation != fs::Operation::sync || fs::parentPath(path) != stagingFolder)
                return 0;
            return ++stageSyncs == 2 ? EIO : 0;
        });
        const auto error = workspaceErrorOf([&] { wait(service->saveSkill(created.id(), 1, QStringLiteral("second"))); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::partialSync({TargetKind::claude, TargetKind::codex}));
    }
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), QByteArray("second"));
    EXPECT_EQ(snapshotsOf(created.id(), 2), 1);
    for (const TargetKind target : {TargetKind::claude, TargetKind::codex})
        EXPECT_EQ(readBytes(copyFolder(target, QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), oldText);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
    EXPECT_EQ(findSkill(reload().skills, created.id())->syncState, SyncState::failed);

    // A later synchronisation installs both.
    wait(service->synchronize(created.id()));
    for (const TargetKind target : {TargetKind::claude, TargetKind::codex})
        EXPECT_EQ(readBytes(copyFolder(target, QStringLiteral("demo")) + QStringLiteral("/SKILL.md")),
                  QByteArray("second"));
}
