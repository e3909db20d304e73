// Content found nowhere else is kept in the recovery folder: a canonical folder
// changed by hand before a save, an assistant's copy holding entries its skill never
// has (hidden ones above all), a copy whose SKILL.md is a link; and a new skill never
// takes the place of a folder an assistant already holds.

#include "OperationsSupport.h"

using namespace oruven;
using namespace oruven::testing;

namespace {

const QString pluginPath = QStringLiteral(".claude-plugin/plugin.json");
const QByteArray pluginBytes("{\"name\": \"plugged\"}\n");

QString canonicalNotice(const QString &name, const QString &folder)
{
    return QStringLiteral("Le skill « ") + name
           + QStringLiteral(" » avait été modifié en dehors d’ORUVEN : l’ancienne version est conservée dans "
                            ".oruven/recovery/")
           + folder + QStringLiteral(".");
}

} // namespace

class RecoveryTest : public OperationsFixture
{
protected:
    QString skillFile(const QString &slug = QStringLiteral("demo")) const
    {
        return skillFolder(slug) + QStringLiteral("/SKILL.md");
    }
    // The recovery entries whose name ends with suffix.
    QStringList recoveryEndingWith(const QString &suffix) const
    {
        QStringList found;
        for (const QString &name : recoveryNames())
            if (name.endsWith(suffix))
                found.append(name);
        return found;
    }
    QString inRecovery(const QString &name, const QString &relative) const
    {
        return recovery() + QLatin1Char('/') + name + QLatin1Char('/') + relative;
    }
};

// --- A save keeps a canonical folder changed outside the application -----------

TEST_F(RecoveryTest, ASaveKeepsTheOldFolderWhenItWasChangedByHand)
{
    const struct
    {
        const char *name;
        QString relative;   // written by hand into the canonical folder before the save
        QByteArray bytes;
        bool append;
        bool exchange;      // the file system swaps the folders in one step
    } cases[] = {
        {"a line appended to SKILL.md", QStringLiteral("SKILL.md"), "\nAdded from a terminal.\n", true, true},
        {"the same without an exchange", QStringLiteral("SKILL.md"), "\nAdded from a terminal.\n", true, false},
        {"a file added by hand", QStringLiteral("notes/todo.txt"), "only here", false, true},
        {"a hidden file added by hand", QStringLiteral(".env.example"), "KEY=value\n", false, true},
        {"a file in a hidden folder", QStringLiteral(".github/workflows/ci.yml"), "on: push\n", false, false},
    };
    bootstrap();
    int index = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString slug = QStringLiteral("skill-%1").arg(++index);
        const SkillDetail created = create(slug);
        const QString target = skillFolder(slug) + QLatin1Char('/') + row.relative;
        const QByteArray handMade = row.append ? readBytes(target) + row.bytes : row.bytes;
        writeBytes(target, handMade);

        SkillDetail saved;
        {
            FileSystemRecorder recorder([&](fs::Operation operation, const QString &) {
                return operation == fs::Operation::exchange && !row.exchange ? EINVAL : 0;
            });
            saved = wait(service->saveSkill(created.id(), 1, QStringLiteral("typed in the editor")));
        }
        // The save itself went through.
        EXPECT_EQ(saved.manifest.revision, 2);
        EXPECT_EQ(readBytes(skillFile(slug)), QByteArray("typed in the editor"));
        EXPECT_EQ(snapshotsOf(created.id(), 2), 1);
        EXPECT_EQ(saved.syncState, SyncState::inSync);
        // The old folder, as the hand left it, is in the recovery folder, and the
        // detail says where.
        const QStringList kept = recoveryEndingWith(QStringLiteral("-canonical-") + slug);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(isCanonicalUuidText(kept.first().left(36)));
        EXPECT_EQ(readBytes(inRecovery(kept.first(), row.relative)), handMade);
        EXPECT_EQ(readBytes(inRecovery(kept.first(), QStringLiteral("SKILL.md"))),
                  row.append && row.relative == QLatin1String("SKILL.md") ? handMade : created.skillMD.toUtf8());
        EXPECT_EQ(saved.notice, canonicalNotice(QStringLiteral("Demo"), kept.first()));
        EXPECT_TRUE(entriesOf(staging()).isEmpty());
        // The assistants' copies were the skill as last saved, kept in its history:
        // they are replaced without being parked.
        for (const QString &name : recoveryNames())
            EXPECT_FALSE(name.contains(QStringLiteral("-claude-")) || name.contains(QStringLiteral("-codex-")))
                << name.toStdString();
    }
}

TEST_F(RecoveryTest, AnIncompleteSynchronisationAfterSuchASaveStillSaysWhereTheOldVersionIs)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QByteArray handMade = readBytes(skillFile()) + "\nAdded from a terminal.\n";
    writeBytes(skillFile(), handMade);
    // The Codex copy cannot be installed: a plain file stands in place of its folder.
    fs::removeTree(codex);
    writeBytes(codex, "file");

    const auto error = workspaceErrorOf(
        [&] { wait(service->saveSkill(created.id(), 1, QStringLiteral("typed in the editor"))); });
    ASSERT_TRUE(error);
    const QStringList kept = recoveryEndingWith(QStringLiteral("-canonical-demo"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(inRecovery(kept.first(), QStringLiteral("SKILL.md"))), handMade);
    EXPECT_EQ(error->kind(), ORUVENWorkspaceError::Kind::partialSync);
    EXPECT_EQ(error->targets(), QList<TargetKind>{TargetKind::codex});
    EXPECT_EQ(error->errorDescription(), QStringLiteral("Synchronisation incomplète : codex. ")
                                             + canonicalNotice(QStringLiteral("Demo"), kept.first()));
    EXPECT_EQ(readBytes(skillFile()), QByteArray("typed in the editor"));
}

TEST_F(RecoveryTest, ASaveWithoutAnOutsideChangeKeepsNothing)
{
    bootstrap();
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "exchange" : "park and move");
        const QString slug = exchange ? QStringLiteral("swapped") : QStringLiteral("parked");
        const SkillDetail created = create(slug);
        FileSystemRecorder recorder([&](fs::Operation operation, const QString &) {
            return operation == fs::Operation::exchange && !exchange ? EINVAL : 0;
        });
        // Saved twice: the second save compares with the snapshot the first made.
        const SkillDetail first = wait(service->saveSkill(created.id(), 1, QStringLiteral("one")));
        const SkillDetail second = wait(service->saveSkill(created.id(), 2, QStringLiteral("two")));
        EXPECT_TRUE(first.notice.isEmpty());
        EXPECT_TRUE(second.notice.isEmpty());
        EXPECT_EQ(readBytes(skillFile(slug)), QByteArray("two"));
    }
    // A category change rewrites the manifest in place and records its snapshot: the
    // next save finds the folder as the service left it.
    const SkillDetail recategorised = create(QStringLiteral("moved"));
    wait(service->assignSkills({recategorised.id()}, QStringLiteral("quality")));
    const SkillDetail afterMove = wait(service->saveSkill(recategorised.id(), 2, QStringLiteral("after the move")));
    EXPECT_TRUE(afterMove.notice.isEmpty());
    EXPECT_TRUE(recoveryNames().isEmpty());
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(RecoveryTest, ASkillWithoutASnapshotOfItsLatestStateIsKeptOnSave)
{
    // Written straight to disk: no history says what the service last wrote, so the
    // old folder may hold what exists nowhere else.
    bootstrap();
    const SkillManifest manifest = writeActiveSkill(QStringLiteral("unknown"), QStringLiteral("Inconnu"));
    const SkillDetail saved = wait(service->saveSkill(manifest.id, 1, QStringLiteral("new text")));
    const QStringList kept = recoveryEndingWith(QStringLiteral("-canonical-unknown"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(inRecovery(kept.first(), QStringLiteral("scripts/run.sh"))),
              defaultSkillFiles(QStringLiteral("unknown")).value(QStringLiteral("scripts/run.sh")));
    EXPECT_EQ(saved.notice, canonicalNotice(QStringLiteral("Inconnu"), kept.first()));
}

// --- Assistants' copies holding entries their skill never has ----------------

TEST_F(RecoveryTest, ACopyWithAHiddenFileIsKeptBySaveSyncAndTrash)
{
    bootstrap();
    const struct
    {
        const char *name;
        std::function<void(RecoveryTest &, const SkillDetail &)> replaceOrRemove;
        bool copyStays;   // a copy is back in the assistant's folder afterwards
        bool codexKept;   // Codex's plain copy differed from the skill as it stood
    } cases[] = {
        {"save",
         [](RecoveryTest &test, const SkillDetail &skill) {
             wait(test.service->saveSkill(skill.id(), skill.manifest.revision, QStringLiteral("saved")));
         },
         true, false},
        {"synchronise after a change of the skill by hand",
         [](RecoveryTest &test, const SkillDetail &skill) {
             writeBytes(test.skillFolder(skill.manifest.slug) + QStringLiteral("/SKILL.md"), "changed by hand");
             EXPECT_EQ(wait(test.service->synchronize(skill.id())).syncState, SyncState::inSync);
         },
         true, true},
        {"trash",
         [](RecoveryTest &test, const SkillDetail &skill) { wait(test.service->moveToTrash(skill.id())); },
         false, false},
    };
    int index = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString slug = QStringLiteral("plugged-%1").arg(++index);
        const SkillDetail skill = create(slug);
        // The plugin file sits in Claude's copy only; the digests leave it out, so
        // the copy still counts as in sync.
        writeBytes(copyFolder(TargetKind::claude, slug) + QLatin1Char('/') + pluginPath, pluginBytes);
        EXPECT_EQ(wait(service->loadSkill(skill.id())).syncState, SyncState::inSync);

        row.replaceOrRemove(*this, skill);

        const QStringList kept = recoveryEndingWith(QStringLiteral("-claude-") + slug);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readBytes(inRecovery(kept.first(), pluginPath)), pluginBytes);
        // Codex's copy held nothing of its own: kept only when it differed.
        EXPECT_EQ(recoveryEndingWith(QStringLiteral("-codex-") + slug).size(), row.codexKept ? 1 : 0);
        EXPECT_EQ(pathExists(copyFolder(TargetKind::claude, slug)), row.copyStays);
        EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, slug) + QLatin1Char('/') + pluginPath));
    }
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(RecoveryTest, ACopyHoldingAManifestIsKeptToo)
{
    bootstrap();
    const SkillDetail skill = create(QStringLiteral("demo"));
    writeBytes(copyFolder(TargetKind::codex, QStringLiteral("demo")) + QStringLiteral("/oruven.json"), "{}");
    wait(service->saveSkill(skill.id(), 1, QStringLiteral("saved")));
    const QStringList kept = recoveryEndingWith(QStringLiteral("-codex-demo"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(inRecovery(kept.first(), QStringLiteral("oruven.json"))), QByteArray("{}"));
    EXPECT_TRUE(recoveryEndingWith(QStringLiteral("-claude-demo")).isEmpty());
}

TEST_F(RecoveryTest, ACopyEqualToItsSkillIsStillRemovedOnSaveAndTrash)
{
    bootstrap();
    const SkillDetail skill = create(QStringLiteral("demo"));
    wait(service->saveSkill(skill.id(), 1, QStringLiteral("saved")));
    wait(service->moveToTrash(skill.id()));
    EXPECT_TRUE(recoveryNames().isEmpty());
}

// --- A copy whose SKILL.md is a link -------------------------------------------

TEST_F(RecoveryTest, ACopyWhoseSkillMdIsALinkIsParkedAndReplaced)
{
    bootstrap();
    const struct
    {
        const char *name;
        std::function<SkillDetail(RecoveryTest &, const SkillDetail &)> run;
    } cases[] = {
        {"synchronise", [](RecoveryTest &test, const SkillDetail &skill) { return wait(test.service->synchronize(skill.id())); }},
        {"save",
         [](RecoveryTest &test, const SkillDetail &skill) {
             return wait(test.service->saveSkill(skill.id(), skill.manifest.revision, QStringLiteral("saved")));
         }},
    };
    int index = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString slug = QStringLiteral("linked-%1").arg(++index);
        const SkillDetail skill = create(slug);
        const QString copy = copyFolder(TargetKind::codex, slug);
        fs::removeTree(copy + QStringLiteral("/SKILL.md"));
        makeSymlink(canary, copy + QStringLiteral("/SKILL.md"));

        const SkillDetail answered = row.run(*this, skill);
        EXPECT_EQ(answered.syncState, SyncState::inSync);
        EXPECT_FALSE(isSymlink(copy + QStringLiteral("/SKILL.md")));
        EXPECT_EQ(readBytes(copy + QStringLiteral("/SKILL.md")), readBytes(skillFile(slug)));
        // The link is kept as a link; what it points to is untouched (the fixture
        // checks the canary).
        const QStringList kept = recoveryEndingWith(QStringLiteral("-codex-") + slug);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(isSymlink(inRecovery(kept.first(), QStringLiteral("SKILL.md"))));
    }
    // The overview still opens, with both skills in sync.
    for (const SkillSummary &summary : reload().skills)
        EXPECT_EQ(summary.syncState, SyncState::inSync) << summary.slug.toStdString();

    // A link elsewhere in a copy still leaves the copy as it is.
    const SkillDetail other = create(QStringLiteral("other"));
    makeSymlink(QStringLiteral("SKILL.md"), copyFolder(TargetKind::claude, QStringLiteral("other")) + QStringLiteral("/again"));
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->synchronize(other.id())); }),
              ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::claude, QStringLiteral("other")) + QStringLiteral("/again")));
}

TEST_F(RecoveryTest, ACopyThatIsItselfALinkIsStillNeverReplaced)
{
    bootstrap();
    const SkillDetail skill = create(QStringLiteral("demo"));
    fs::removeTree(copyFolder(TargetKind::claude, QStringLiteral("demo")));
    makeSymlink(outside, copyFolder(TargetKind::claude, QStringLiteral("demo")));
    const auto error = workspaceErrorOf([&] { wait(service->synchronize(skill.id())); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::partialSync({TargetKind::claude}));
    EXPECT_TRUE(isSymlink(copyFolder(TargetKind::claude, QStringLiteral("demo"))));
    EXPECT_TRUE(recoveryNames().isEmpty());
}

// --- Creation never takes the place of a folder an assistant holds -------------

TEST_F(RecoveryTest, CreationRefusesASlugAnAssistantFolderHolds)
{
    bootstrap();
    const struct
    {
        const char *name;
        std::function<void(RecoveryTest &)> make;
    } cases[] = {
        {"a folder made by hand in Claude's folder",
         [](RecoveryTest &test) {
             test.writeCopy(TargetKind::claude, QStringLiteral("taken"), Files{{QStringLiteral("SKILL.md"), "mine"}});
         }},
        {"a folder made by hand in Codex's folder",
         [](RecoveryTest &test) {
             test.writeCopy(TargetKind::codex, QStringLiteral("taken"),
                            Files{{QStringLiteral("SKILL.md"), "mine"}, {QStringLiteral(".hidden"), "too"}});
         }},
        {"a plain file of that name",
         [](RecoveryTest &test) { writeBytes(test.copyFolder(TargetKind::claude, QStringLiteral("taken")), "file"); }},
        {"a dangling link of that name",
         [](RecoveryTest &test) {
             makeSymlink(test.root + QStringLiteral("/nowhere"), test.copyFolder(TargetKind::codex, QStringLiteral("taken")));
         }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        fs::removeTree(claude);
        fs::removeTree(codex);
        QDir().mkpath(claude);
        QDir().mkpath(codex);
        row.make(*this);
        const auto before = diskState(root);
        const auto error = workspaceErrorOf([&] { create(QStringLiteral("taken")); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::duplicateSlug(QStringLiteral("taken")));
        EXPECT_EQ(diskState(root), before);
    }
    // Once the folder is gone the slug is free.
    fs::removeTree(copyFolder(TargetKind::codex, QStringLiteral("taken")));
    EXPECT_EQ(create(QStringLiteral("taken")).manifest.slug, QStringLiteral("taken"));
}
