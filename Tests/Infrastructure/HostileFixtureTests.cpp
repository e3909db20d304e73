// A hostile assistant folder and skill: links inside, outside and dangling, a FIFO,
// a name that is not UTF-8, an oversized file and ".oruven" entries. Each must be
// refused with its own error, and nothing outside the three roots may change.

#include "WorkspaceFixture.h"

using namespace oruven;
using namespace oruven::testing;

namespace {

// Starts each test from a workspace with one skill, "demo", already synchronized, so that a later
// failure comes from the planted entry. The manifest is kept because the tests synchronize by its
// id and write the same skill again from it.
class HostileFixtureTest : public WorkspaceFixture
{
public:
    void SetUp() override
    {
        // The base sets up the folders and the service used below, so it has to run first.
        WorkspaceFixture::SetUp();
        bootstrap();
        manifest = writeActiveSkill("demo");
        wait(service->synchronize(manifest.id));
        // The witness outside the roots: links point at or above it, and the tests compare its
        // content afterwards.
        writeBytes(outside + "/secret/data.txt", "outside data");
    }

    // Puts one hostile entry into the Claude copy of the skill.
    void plant(const QString &relative, const std::function<void(const QString &)> &make)
    {
        // The copy is removed and written anew each time, so an entry from the round before is
        // gone and exactly one hostile entry is present.
        const QString copy = copyFolder(TargetKind::claude, "demo");
        fs::removeTree(copy);
        writeCopy(TargetKind::claude, "demo", defaultSkillFiles("demo"));
        make(copy + "/" + relative);
    }

    SkillManifest manifest;
};

struct Hostile
{
    const char *name;
    // Relative to the skill folder and empty for the name that is not UTF-8, which a QString
    // cannot carry; make then adds the raw bytes itself.
    const char *relative;
    std::function<void(const QString &at, const QString &outside)> make;
    // Compared as a whole, including the path or target it carries, so the right kind of error for
    // the wrong entry still fails.
    ORUVENWorkspaceError expected;
};

// Built anew on each call. The tests run through the list with the same expectations whether an
// entry sits in the canonical skill or in a copy.
std::vector<Hostile> hostileEntries()
{
    return {
        {"link to outside", "escape", [](const QString &at, const QString &out) { makeSymlink(out + "/secret", at); },
         ORUVENWorkspaceError::symlinkUnsupported("escape")},
        {"link inside", "scripts/again", [](const QString &at, const QString &) { makeSymlink("run.sh", at); },
         ORUVENWorkspaceError::symlinkUnsupported("scripts/again")},
        {"dangling link", "dangling", [](const QString &at, const QString &out) { makeSymlink(out + "/none", at); },
         ORUVENWorkspaceError::symlinkUnsupported("dangling")},
        {"hidden link", ".venv", [](const QString &at, const QString &out) { makeSymlink(out, at); },
         ORUVENWorkspaceError::symlinkUnsupported(".venv")},
        {"fifo", "pipe", [](const QString &at, const QString &) { makeFifo(at); }, ORUVENWorkspaceError::unsafeImport("pipe")},
        {"not UTF-8", "", [](const QString &at, const QString &) {
             // The relative path is empty, so "at" already ends in a slash and the name can follow
             // directly. The byte 0xFF occurs nowhere in UTF-8; the expected error shows it as
             // U+FFFD, whose bytes are EF BF BD.
             const QByteArray name = at.toUtf8() + QByteArray("bad\xFF");
             ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0600));
         }, ORUVENWorkspaceError::unsafeImport(QString::fromUtf8("bad\xEF\xBF\xBD"))},
        {"oversized", "big.bin", [](const QString &at, const QString &) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // One byte over the limit. Resizing sets the length without writing that much data.
             ASSERT_TRUE(file.resize(SecureFileTree::maximumFileSize + 1));
         }, ORUVENWorkspaceError::unsafeImport("big.bin")},
        {".oruven file", ".oruven", [](const QString &at, const QString &) { writeBytes(at, "x"); },
         ORUVENWorkspaceError::invalidPath(PathViolation::reserved)},
        {".oruven folder", "scripts/.oruven", [](const QString &at, const QString &) { writeBytes(at + "/x", "x"); },
         ORUVENWorkspaceError::invalidPath(PathViolation::reserved)},
    };
}

TEST_F(HostileFixtureTest, HostileEntriesInACanonicalSkillAreRefusedByTheOverviewAndTheSynchronisation)
{
    for (const Hostile &entry : hostileEntries()) {
        const QString folder = skillFolder("demo");
        entry.make(folder + "/" + entry.relative, outside);
        const auto error = workspaceErrorOf([&] { reload(); });
        // Must stop the test when no error came, because the next line reads the value.
        ASSERT_TRUE(error) << entry.name;
        EXPECT_EQ(*error, entry.expected) << entry.name << ": " << error->what();
        // The canonical folder is the source for both assistants, so one bad entry there fails
        // both targets.
        EXPECT_EQ(*workspaceErrorOf([&] { wait(service->synchronize(manifest.id)); }),
                  ORUVENWorkspaceError::partialSync({TargetKind::claude, TargetKind::codex}))
            << entry.name;
        // Remove the entry again (names Qt cannot handle included) and start over.
        fs::removeTree(folder);
        // Written from the same manifest, so the id stays valid for the next round.
        writeActiveSkill(manifest, defaultSkillFiles("demo"));
        // The next round begins with a new service on the restored files, not with what the old
        // one knew of the bad folder.
        restartService();
        bootstrap();
        EXPECT_EQ(readBytes(outside + "/secret/data.txt"), QByteArray("outside data")) << entry.name;
    }
}

TEST_F(HostileFixtureTest, HostileEntriesInAnAssistantCopyFailThatSkillOnlyAndAreNeverReplaced)
{
    // Never synchronized, so its expected state is missing. It shows that the bad copy of "demo"
    // does not change the result for another skill.
    writeActiveSkill("other");
    for (const Hostile &entry : hostileEntries()) {
        const QString copy = copyFolder(TargetKind::claude, "demo");
        // The entry needs the outside folder as well, which plant does not pass on, so the lambda
        // adds it.
        plant(entry.relative, [&](const QString &at) { entry.make(at, outside); });
        const WorkspaceOverview overview = reload();
        for (const auto &skill : overview.skills)
            EXPECT_EQ(skill.syncState, skill.slug == "demo" ? SyncState::failed : SyncState::missing) << entry.name;
        // The copy that cannot be digested is left as it is; Codex's copy is fine.
        EXPECT_EQ(*workspaceErrorOf([&] { wait(service->synchronize(manifest.id)); }),
                  ORUVENWorkspaceError::partialSync({TargetKind::claude}))
            << entry.name;
        // The ordinary file beside the hostile entry is still there, so the copy was neither
        // removed nor emptied.
        EXPECT_TRUE(pathExists(copy + "/SKILL.md")) << entry.name;
        // A failed synchronization must also clear what it had prepared in the staging folder.
        EXPECT_TRUE(entriesOf(workspace + "/.oruven/staging").isEmpty()) << entry.name;
        EXPECT_EQ(readBytes(outside + "/secret/data.txt"), QByteArray("outside data")) << entry.name;
        // The content check would miss a file added through a link, so the names are compared too.
        EXPECT_EQ(entriesOf(outside + "/secret"), QStringList{"data.txt"}) << entry.name;
    }
}

TEST_F(HostileFixtureTest, HostileEntriesInTheSkillsFolderAndTheTrash)
{
    // Here the link takes the place of a whole skill folder. The error carries the full path,
    // whereas inside a skill it is relative to that skill.
    makeSymlink(outside + "/secret", workspace + "/skills/escape");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }),
              ORUVENWorkspaceError::symlinkUnsupported(workspace + "/skills/escape"));
    // Removes the link and not its target, so that the next reload can fail only because of the
    // trash.
    QFile::remove(workspace + "/skills/escape");
    makeSymlink(outside + "/none", workspace + "/.oruven/trash/dangling");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }),
              ORUVENWorkspaceError::symlinkUnsupported(workspace + "/.oruven/trash/dangling"));
    QFile::remove(workspace + "/.oruven/trash/dangling");
    makeFifo(workspace + "/skills/pipe");   // not a folder: ignored like any plain file
    // Only "demo" is counted: the FIFO neither becomes a skill nor makes the reload fail, unlike
    // the links above.
    EXPECT_EQ(reload().skills.size(), 1);
}

} // namespace
