/*
 * These GoogleTest cases drive the workspace service's bootstrap against real folders and check
 * what it leaves on disk, what it returns and which error it raises. A typical case prepares files
 * under the fixture's paths, calls bootstrap(), then compares directory listings, modes or JSON
 * with exact expectations. restartService() stands between two bootstraps where the second has to
 * start from the disk and not from a service already open. reload() serves as a probe after a
 * failure: notBootstrapped means the service stayed closed, while another error means it had
 * opened. The expectations also pin the order of the steps: root checks and lock first, then
 * layout and metadata, then the catalogue, then the overview.
 */
#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/WorkspaceLock.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sys/file.h>

using namespace oruven;
using namespace oruven::testing;

namespace {

class BootstrapTest : public WorkspaceFixture
{
protected:
    QStringList categoryIds(const WorkspaceOverview &overview)
    {
        QStringList ids;
        for (const auto &category : overview.categories)
            ids.append(category.id);
        return ids;
    }
    // A missing or unparsable file gives an empty object, so the caller's expectations on keys and
    // values fail instead of the helper.
    QJsonObject readJson(const QString &path)
    {
        return QJsonDocument::fromJson(readBytes(path)).object();
    }
};

TEST_F(BootstrapTest, AMissingWorkspaceIsLaidOut)
{
    const WorkspaceOverview overview = bootstrap();
    // The listings are compared whole, hidden names included, so a stray temporary file left by
    // bootstrap fails the test as surely as a missing folder.
    EXPECT_EQ(entriesOf(workspace), (QStringList{".oruven", "skills"}));
    EXPECT_EQ(entriesOf(workspace + "/.oruven"),
              (QStringList{"categories.json", "events", "history", "lock", "recovery", "staging", "trash", "workspace.json"}));
    // The empty string stands for the workspace root itself; the mode must leave group and others
    // without access at every level, not just at the top.
    for (const QString folder : {"", "/skills", "/.oruven", "/.oruven/history", "/.oruven/trash", "/.oruven/staging",
                                 "/.oruven/recovery", "/.oruven/events"})
        EXPECT_EQ(permissionsOf(workspace + folder), 0700u) << folder.toStdString();
    EXPECT_EQ(permissionsOf(workspace + "/.oruven/categories.json"), 0600u);
    EXPECT_EQ(permissionsOf(workspace + "/.oruven/lock"), 0600u);
    EXPECT_EQ(overview.workspaceURL, workspace);
    EXPECT_TRUE(overview.skills.isEmpty());
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
    QStringList names;
    for (const auto &category : overview.categories)
        names.append(category.name);
    // The overview's order is not the stored one: names come alphabetically except that "Autre",
    // which would sort first, is kept last. The file itself starts with development, as the legacy
    // test below shows.
    EXPECT_EQ(names, (QStringList{"Connaissance", "Design", "Développement", "Opérations", "Qualité", "Autre"}));
    // The assistants' folders are not created.
    EXPECT_FALSE(pathExists(claude));
    EXPECT_FALSE(pathExists(codex));

    const QJsonObject metadata = readJson(workspace + "/.oruven/workspace.json");
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever the order in the
    // file. Being exact, it also fails when a key is added.
    EXPECT_EQ(metadata.keys(), (QStringList{"createdAt", "displayName", "resourceCopyThresholdBytes", "schemaVersion",
                                            "workspaceID"}));
    EXPECT_EQ(metadata.value("displayName").toString(), QString("ORUVEN"));
    // 25 × 1024 × 1024, that is 25 MiB.
    EXPECT_EQ(metadata.value("resourceCopyThresholdBytes").toInteger(), 26214400);
    EXPECT_TRUE(isCanonicalUuidText(metadata.value("workspaceID").toString()));
    EXPECT_TRUE(metadata.value("createdAt").toString().endsWith(QLatin1Char('Z')));
    const QJsonObject catalog = readJson(workspace + "/.oruven/categories.json");
    EXPECT_EQ(catalog.keys(), (QStringList{"categories", "schemaVersion"}));
    EXPECT_EQ(catalog.value("categories").toArray().size(), 6);
}

TEST_F(BootstrapTest, TheMetadataFileKeepsTheDefaultMode)
{
    // The umask belongs to the whole process and would otherwise come from whoever runs the tests.
    // With 022 fixed, a file created with 0666 ends up as 0644; the old mask is put back before
    // the check so that later tests are not affected.
    const mode_t previous = ::umask(022);
    bootstrap();
    ::umask(previous);
    EXPECT_EQ(permissionsOf(workspace + "/.oruven/workspace.json"), 0644u);
}

TEST_F(BootstrapTest, ASecondBootstrapOnlyReads)
{
    bootstrap();
    const QByteArray metadata = readBytes(workspace + "/.oruven/workspace.json");
    const QByteArray catalog = readBytes(workspace + "/.oruven/categories.json");
    struct stat before, after;
    ::stat((workspace + "/.oruven/categories.json").toUtf8().constData(), &before);
    restartService();
    bootstrap();
    ::stat((workspace + "/.oruven/categories.json").toUtf8().constData(), &after);
    EXPECT_EQ(readBytes(workspace + "/.oruven/workspace.json"), metadata);
    EXPECT_EQ(readBytes(workspace + "/.oruven/categories.json"), catalog);
    // Equal bytes would not reveal a rewrite with the same content. An atomic write publishes a
    // new file under the old name, which changes the inode, so an equal inode shows that the
    // catalogue was not replaced.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(BootstrapTest, MetadataFileDecoding)
{
    bootstrap();
    const QString file = workspace + "/.oruven/workspace.json";
    QJsonObject metadata = readJson(file);
    // A different schema version and an unknown key are both tolerated. The copies made below
    // inherit them, so the failures there come from the removed key alone.
    metadata.insert("schemaVersion", 2);
    metadata.insert("extra", "kept out");
    writeBytes(file, QJsonDocument(metadata).toJson());
    restartService();
    EXPECT_NO_THROW(bootstrap());

    const char *broken[] = {"workspaceID", "createdAt", "displayName"};
    for (const char *key : broken) {
        // Each round starts again from the complete object, so exactly one key is missing at a
        // time.
        QJsonObject without = metadata;
        without.remove(key);
        writeBytes(file, QJsonDocument(without).toJson());
        restartService();
        // Damaged metadata surfaces as a platform error code, not as a workspace error, hence the
        // other helper.
        EXPECT_NE(platformErrorOf([&] { bootstrap(); }), 0) << key;
        EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::notBootstrapped());
    }
    // Present but not a date: the value has to parse, not merely exist.
    metadata.insert("createdAt", "yesterday");
    writeBytes(file, QJsonDocument(metadata).toJson());
    EXPECT_NE(platformErrorOf([&] { bootstrap(); }), 0);
    writeBytes(file, "not json");
    EXPECT_NE(platformErrorOf([&] { bootstrap(); }), 0);
}

// Overlap is refused in both directions and after paths are normalised and links resolved. It is
// also reported ahead of the link check: the Codex root that is a link into the workspace yields
// overlappingRoots, not symlinkUnsupported.
TEST_F(BootstrapTest, RootsThatCoincideOrNestAreRefused)
{
    QDir().mkpath(root + "/a/skills");
    // "skills" is a textual prefix of "skills2" although the folders are siblings. This is the one
    // accepted case, and it would fail if nesting were tested with a plain startsWith on the
    // paths.
    QDir().mkpath(root + "/a/skills2");
    QDir().mkpath(outside + "/codex-real");
    // The target comes first and the link second. The link's own path lies outside the workspace,
    // so only resolving it reveals the overlap.
    makeSymlink(workspace + "/inner", root + "/codex-into-workspace");
    struct Case { QString workspace, claude, codex; bool overlapping; };
    const Case cases[] = {
        {workspace, claude, claude, true},
        {workspace, workspace + "/claude", codex, true},
        {workspace + "/.", workspace + "/x/../claude", codex, true},
        {claude + "/ws", claude, codex, true},
        {workspace, root + "/a/skills", root + "/a/skills2", false},
        {workspace, claude, root + "/codex-into-workspace", true},
        // Every folder lies inside "/".
        {QStringLiteral("/"), claude, codex, true},
        {workspace, QStringLiteral("/"), codex, true},
    };
    for (const Case &c : cases) {
        // The accepted case leaves a bootstrapped service behind; without a fresh one, the
        // reload() probe of the next refused case would not report notBootstrapped.
        restartService();
        if (c.overlapping) {
            const auto error = workspaceErrorOf([&] { wait(service->bootstrap(c.workspace, c.claude, c.codex)); });
            // Stops here when nothing was thrown, since the next line dereferences the optional.
            ASSERT_TRUE(error) << c.workspace.toStdString();
            EXPECT_EQ(*error, ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots))
                << c.workspace.toStdString() << " " << c.claude.toStdString() << " " << c.codex.toStdString();
            EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::notBootstrapped());
        } else {
            EXPECT_NO_THROW(wait(service->bootstrap(c.workspace, c.claude, c.codex)));
        }
    }
}

// The three roots are tried in turn, each link being removed before the next is made so that only
// one root is at fault.
TEST_F(BootstrapTest, ARootThatIsALinkIsRefusedEvenWhenItDangles)
{
    QDir().mkpath(outside + "/real-codex");
    makeSymlink(outside + "/real-codex", codex);
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }), ORUVENWorkspaceError::symlinkUnsupported(codex));
    QFile::remove(codex);
    // The target does not exist, so a check that follows links would take this root for a missing
    // folder. The link itself has to be examined.
    makeSymlink(outside + "/gone", claude);
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }), ORUVENWorkspaceError::symlinkUnsupported(claude));
    // Both assistant roots are checked before anything is laid out, so neither refusal has created
    // the workspace.
    EXPECT_FALSE(pathExists(workspace));
    QFile::remove(claude);
    QDir().mkpath(outside + "/real-workspace");
    makeSymlink(outside + "/real-workspace", workspace);
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }), ORUVENWorkspaceError::symlinkUnsupported(workspace));
    // Refused before the layout, otherwise "skills" and ".oruven" would have appeared inside the
    // link's target.
    EXPECT_TRUE(entriesOf(outside + "/real-workspace").isEmpty());
}

// Every folder of the layout is replaced by a link in turn, because creating or filling it blindly
// would put workspace files in the link's target.
TEST_F(BootstrapTest, ALayoutFolderThatIsALinkIsRefusedAndNothingIsWrittenThroughIt)
{
    const QStringList layout = {"skills", ".oruven", ".oruven/history", ".oruven/trash", ".oruven/staging",
                                ".oruven/recovery", ".oruven/events"};
    for (const QString &folder : layout) {
        fs::removeTree(workspace);
        // replace() changes the string in place, hence the copy. ".oruven/history" becomes
        // "target-.oruven_history", a single folder name distinct for each case.
        const QString target = outside + "/target-" + QString(folder).replace('/', '_');
        QDir().mkpath(target);
        // Creates the real parents only, so the link under test is the sole irregular entry: for
        // ".oruven/history", ".oruven" is an ordinary folder.
        QDir().mkpath(fs::parentPath(workspace + "/" + folder));
        makeSymlink(target, workspace + "/" + folder);
        restartService();
        const auto error = workspaceErrorOf([&] { bootstrap(); });
        ASSERT_TRUE(error) << folder.toStdString();
        EXPECT_EQ(*error, ORUVENWorkspaceError::symlinkUnsupported(workspace + "/" + folder));
        EXPECT_TRUE(entriesOf(target).isEmpty()) << folder.toStdString();
        EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::notBootstrapped());
    }
}

// The skills are written before the first bootstrap, so there are manifests but no catalogue.
// Categories are trimmed and lower-cased to make ids: "  Data-Science \n" and "data-science" give
// one entry, "Other" and "design" fall on built-in ones, and the empty one adds nothing. Six
// built-in plus "data-science" and "ops" make eight. Trashed skills count too, since "ops" occurs
// only there.
TEST_F(BootstrapTest, LegacyCategoriesComeFromTheManifestsWhenTheCatalogueIsMissing)
{
    writeActiveSkill(makeManifest("one", {}, "  Data-Science \n"), defaultSkillFiles("one"));
    writeActiveSkill(makeManifest("two", {}, ""), defaultSkillFiles("two"));
    writeActiveSkill(makeManifest("three", {}, "Other"), defaultSkillFiles("three"));
    writeActiveSkill(makeManifest("four", {}, "design"), defaultSkillFiles("four"));
    writeTrashedSkill(makeManifest("five", {}, "ops"), defaultSkillFiles("five"));
    writeTrashedSkill(makeManifest("six", {}, "data-science"), defaultSkillFiles("six"));
    const WorkspaceOverview overview = bootstrap();
    const QJsonArray stored = readJson(workspace + "/.oruven/categories.json").value("categories").toArray();
    QStringList ids, names;
    for (const auto &value : stored) {
        ids.append(value.toObject().value("id").toString());
        names.append(value.toObject().value("name").toString());
    }
    EXPECT_EQ(ids, (QStringList{"development", "quality", "operations", "design", "knowledge", "other",
                                "data-science", "ops"}));
    // Derived entries follow the six built-in ones, so they start at index 6. Their names come
    // from the id: hyphens separate words, and each word gets a capital.
    EXPECT_EQ(names.mid(6), (QStringList{"Data Science", "Ops"}));
    EXPECT_EQ(stored[6].toObject().value("colorHex").toString(), QString("FFB347"));
    EXPECT_FALSE(stored[6].toObject().value("isProtected").toBool());
    EXPECT_EQ(overview.categories.size(), 8);
}

// The id keeps its odd hyphens so that manifests still match it; only the display name is
// adjusted. Names must be non-empty, unique and at most 40 characters long.
TEST_F(BootstrapTest, LegacyNamesThatWouldBreakTheCatalogueAreMended)
{
    // 45 characters, five over the limit: the name keeps the first 40, a capital "A" and 39 more.
    const QString longId = QString("a").repeated(45);
    const char *categories[] = {"---", "design-", "-ops--tools-", "ops-tools", "Design--", "x"};
    int index = 0;
    for (const char *category : categories)
        writeActiveSkill(makeManifest(QStringLiteral("s%1").arg(index++), {}, category), defaultSkillFiles("s"));
    writeActiveSkill(makeManifest("long", {}, longId), defaultSkillFiles("long"));
    const WorkspaceOverview overview = bootstrap();
    QMap<QString, QString> names;
    for (const auto &category : overview.categories)
        names.insert(category.id, category.name);
    EXPECT_EQ(names.value("---"), QString("---"));                 // empty name: the id
    EXPECT_EQ(names.value("design-"), QString("Design 2"));        // clashes with the built-in Design
    EXPECT_EQ(names.value("design--"), QString("Design 3"));
    // Empty pieces between hyphens are dropped, so "-ops--tools-" and "ops-tools" both give "Ops
    // Tools" and the second one is numbered.
    EXPECT_EQ(names.value("-ops--tools-"), QString("Ops Tools"));
    EXPECT_EQ(names.value("ops-tools"), QString("Ops Tools 2"));
    EXPECT_EQ(names.value(longId), QString("A") + QString("a").repeated(39));
    EXPECT_EQ(names.value("x"), QString("X"));
    restartService();
    EXPECT_NO_THROW(bootstrap());   // the written catalogue passes its own checks
}

// Both names shorten to the same 40 characters, so the second needs a suffix. " 2" takes two of
// them, leaving 38 for the text: "B" plus 37 "b". Cutting after the suffix was added would remove
// it and bring the clash back.
TEST_F(BootstrapTest, ALongLegacyNameThatClashesKeepsItsSuffixWithinTheLimit)
{
    const QString first = QString("b").repeated(41);
    const QString second = QString("b").repeated(42);
    writeActiveSkill(makeManifest("one", {}, first), defaultSkillFiles("one"));
    writeActiveSkill(makeManifest("two", {}, second), defaultSkillFiles("two"));
    const WorkspaceOverview overview = bootstrap();
    QMap<QString, QString> names;
    for (const auto &category : overview.categories)
        names.insert(category.id, category.name);
    EXPECT_EQ(names.value(first), QString("B") + QString("b").repeated(39));
    EXPECT_EQ(names.value(second), QString("B") + QString("b").repeated(37) + " 2");
}

TEST_F(BootstrapTest, AnUnreadableManifestStopsTheLegacyDerivationAfterTheMetadataFile)
{
    // A skill folder without oruven.json: the missing manifest is reported as malformed, with its
    // full path. The folder is not skipped, which would silently lose its category.
    writeTree(skillFolder("broken"), Files{{"SKILL.md", "x"}});
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }),
              ORUVENWorkspaceError::malformedManifest(skillFolder("broken") + "/oruven.json"));
    EXPECT_TRUE(pathExists(workspace + "/.oruven/workspace.json"));
    // With the catalogue still absent, a later bootstrap derives the categories again instead of
    // trusting a partial list.
    EXPECT_FALSE(pathExists(workspace + "/.oruven/categories.json"));
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::notBootstrapped());
}

// By the time the overview is built the service is already open, so reload() repeats the
// overview's own error and not notBootstrapped. Contrast this with the failure during the legacy
// derivation above.
TEST_F(BootstrapTest, ABootstrapThatFailsInItsOverviewLeavesTheServiceBootstrapped)
{
    bootstrap();
    writeActiveSkill("demo");
    makeSymlink(outside, skillFolder("demo") + "/linked");
    restartService();
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }), ORUVENWorkspaceError::symlinkUnsupported("linked"));
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::symlinkUnsupported("linked"));
}

TEST_F(BootstrapTest, ASkillMdThatIsALinkIsNamedWithItsSkillsFolder)
{
    bootstrap();
    writeActiveSkill("demo");
    const QString skillMD = skillFolder("demo") + "/SKILL.md";
    fs::removeTree(skillMD);
    makeSymlink(canary, skillMD);
    // The path starts with the skill's folder here, whereas a link elsewhere in the skill, as in
    // the previous test, is named relative to that folder.
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::symlinkUnsupported("demo/SKILL.md"));
}

// Cleaning goes by place and full name: a UUID-named folder directly in staging, or the temporary
// prefix plus twelve hex digits directly beside the file it was meant to replace. Each kept path
// misses one of these conditions.
TEST_F(BootstrapTest, TheLeftoversOfAnInterruptedOperationAreRemovedByTheirExactNamesOnly)
{
    bootstrap();
    const SkillManifest active = writeActiveSkill("demo");
    const SkillManifest trashed = writeTrashedSkill(makeManifest("gone"), defaultSkillFiles("gone"));
    const QString staging = workspace + "/.oruven/staging/";
    const QString recovery = workspace + "/.oruven/recovery/";
    // The capitals matter: the same UUID in lower case is among the kept paths.
    const QString stage = "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9";
    const QStringList leftovers = {
        staging + stage + "/SKILL.md",
        skillFolder("demo") + "/.oruven.json.tmp-0123456789ab",
        trashFolder(trashed.id) + "/.oruven.json.tmp-ba9876543210",
        workspace + "/.oruven/.categories.json.tmp-00112233aabb",
    };
    const QStringList kept = {
        staging + "notes.txt",
        staging + "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9/SKILL.md",   // not our UUID text
        recovery + stage + "-canonical-demo/SKILL.md",                 // recovery keeps everything
        recovery + ".oruven.json.tmp-0123456789ab",
        skillFolder("demo") + "/.oruven.json.tmp-notours",
        skillFolder("demo") + "/.oruven.json.tmp-0123456789ab.bak",
        skillFolder("demo") + "/.env",
        skillFolder("demo") + "/scripts/.oruven.json.tmp-0123456789ab",   // not beside the manifest
        skillFolder("demo") + "/.oruven.json.tmp-aaaaaaaaaaaa/inside",   // a folder, not our file
    };
    for (const QString &path : leftovers + kept) {
        QDir().mkpath(fs::parentPath(path));
        writeBytes(path, "x");
    }
    // And the temporaries an atomic write really leaves when the process dies
    // before publishing them.
    const QStringList written = {fs::writeTemporaryFile(skillFolder("demo") + "/oruven.json", "{}"),
                                 fs::writeTemporaryFile(workspace + "/.oruven/categories.json", "{}")};
    for (const QString &path : written)
        ASSERT_TRUE(pathExists(path));
    restartService();
    ASSERT_NO_THROW(bootstrap());
    for (const QString &path : leftovers + written)
        EXPECT_FALSE(pathExists(path)) << path.toStdString();
    // The loop above only proves that the file is gone; the stage folder must go with it.
    EXPECT_FALSE(pathExists(staging + stage));
    for (const QString &path : kept)
        EXPECT_TRUE(pathExists(path)) << path.toStdString();
    EXPECT_EQ(wait(service->loadSkill(active.id)).manifest, active);
}

// A stage holding a manifest is judged against the live skill with the same id. Revision 2 is
// behind the live 3, so it is the user's former content and is moved to recovery; revision 4 is
// ahead, was never published, and is deleted.
TEST_F(BootstrapTest, TheOldFolderOfAnInterruptedSaveGoesToRecoveryNotAway)
{
    bootstrap();
    SkillManifest current = makeManifest("demo");
    current.revision = 3;
    writeActiveSkill(current, defaultSkillFiles("demo"));
    // The save had swapped its stage in: the stage's place holds the skill as it
    // was (revision 2, with a line added by hand), not yet parked in recovery.
    SkillManifest old = current;
    // Copied from the live manifest, so the id is the same and only the revision tells the two
    // apart.
    old.revision = 2;
    const QString staging = workspace + "/.oruven/staging/";
    const QString swappedOut = staging + "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9";
    writeTree(swappedOut, {{"SKILL.md", "---\nname: demo\n---\nAdded by hand.\n"}});
    writeBytes(swappedOut + "/oruven.json", manifestBytes(old));
    // A stage being prepared (the next revision) is a leftover like any other.
    SkillManifest next = current;
    next.revision = 4;
    const QString prepared = staging + "1F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9";
    writeTree(prepared, {{"SKILL.md", "typed"}});
    writeBytes(prepared + "/oruven.json", manifestBytes(next));

    restartService();
    ASSERT_NO_THROW(bootstrap());
    EXPECT_TRUE(entriesOf(workspace + "/.oruven/staging").isEmpty());
    const QStringList recovered = entriesOf(workspace + "/.oruven/recovery");
    // Exactly one entry: the prepared stage must not have been parked as well.
    ASSERT_EQ(recovered.size(), 1);
    EXPECT_TRUE(recovered.first().endsWith("-canonical-demo"));
    EXPECT_EQ(readBytes(workspace + "/.oruven/recovery/" + recovered.first() + "/SKILL.md"),
              QByteArray("---\nname: demo\n---\nAdded by hand.\n"));
    EXPECT_EQ(wait(service->loadSkill(current.id)).manifest, current);
}

TEST_F(BootstrapTest, AnInvalidCatalogueFailsTheBootstrap)
{
    bootstrap();
    // Valid JSON without the expected keys. A catalogue that exists but cannot be used is an
    // error; only a missing one is rebuilt from the manifests.
    writeBytes(workspace + "/.oruven/categories.json", "{}");
    restartService();
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }),
              ORUVENWorkspaceError::integrityFailure("Le catalogue de catégories ne peut pas être lu."));
}

TEST_F(BootstrapTest, ASecondProcessCannotOpenTheSameWorkspace)
{
    // Another process's lock: flock locks of two open files conflict even in one process.
    QDir().mkpath(workspace);
    const QString lockFile = WorkspaceLock::lockFilePath(workspace);
    // The lock that counts between processes lives in the runtime folder, outside the workspace,
    // so it can be taken before the workspace is touched.
    EXPECT_TRUE(lockFile.startsWith(runtime + "/"));
    const int other = ::open(lockFile.toUtf8().constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    // LOCK_NB makes flock return at once instead of waiting for the holder, which would hang the
    // test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(*workspaceErrorOf([&] { bootstrap(); }),
              ORUVENWorkspaceError::integrityFailure("Le workspace est déjà ouvert par une autre instance d’ORUVEN."));
    EXPECT_EQ(entriesOf(workspace), QStringList{});   // nothing laid out
    ::close(other);
    EXPECT_NO_THROW(bootstrap());
    // Retrying, and a second service of this process, share the lock.
    EXPECT_NO_THROW(bootstrap());
    // Since two separately opened files would conflict even here, this succeeds only if the
    // process reuses the lock it already holds.
    LocalWorkspaceService second;
    EXPECT_NO_THROW(wait(second.bootstrap(workspace, claude, codex)));
    // While this process holds it, another open file cannot take it.
    const int third = ::open(lockFile.toUtf8().constData(), O_RDWR);
    ASSERT_GE(third, 0);
    EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0);
    ::close(third);
}

TEST_F(BootstrapTest, TheLockIsKeyedByTheLinkResolvedWorkspace)
{
    QDir().mkpath(workspace);
    makeSymlink(workspace, root + "/alias");
    // Opening the workspace through an alias must lead to the same lock file, otherwise two
    // processes could each hold a lock of their own on one folder.
    EXPECT_EQ(WorkspaceLock::lockFilePath(root + "/alias"), WorkspaceLock::lockFilePath(workspace));
    // "other" is never created, so the path must also be computable for a workspace that does not
    // exist yet.
    EXPECT_NE(WorkspaceLock::lockFilePath(root + "/other"), WorkspaceLock::lockFilePath(workspace));
}

} // namespace
