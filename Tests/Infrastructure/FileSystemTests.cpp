/*
 * Runs the fs functions and Sha256 against real files in a fresh temporary folder per test. A test
 * builds files with the fixture helpers, calls fs, then checks the disk or the errno that
 * platformErrorOf takes out of the thrown error. Failures, races and call records come from a
 * fault hook that fs asks before its operations: 0 lets the call go on, another value makes it
 * fail with that errno. The hook, the umask and the current folder are shared state, so a test
 * that changes one must put it back. The held-folder tests run twice, once for each way of
 * resolving a path.
 */
#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/PlatformError.h"
#include "ORUVENInfrastructure/Workspace/Sha256.h"

#include <QDir>

#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>

using namespace oruven;
using namespace oruven::testing;

namespace {

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked first because root is derived from this path; on an invalid folder the tests
        // would work on paths below nothing.
        ASSERT_TRUE(temporary.isValid());
        // Standardized so that paths built from root compare equal, as plain text, with the paths
        // fs hands back or passes to a hook.
        root = fs::standardize(temporary.path());
    }
    void TearDown() override
    {
        // Cleared before the removal: a hook left behind by a test that stopped early would still
        // be asked during removeTree, and could refer to locals of that test which are gone.
        fs::setFaultHook({});
        fs::removeTree(root);   // QTemporaryDir cannot remove names that are not UTF-8
    }
    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }

    QTemporaryDir temporary;
    QString root;
};

TEST_F(FileSystemTest, ListingKeepsHiddenSpecialAndBrokenEntriesInPlainTextOrder)
{
    writeBytes(path("dir/b.txt"), "bb");
    writeBytes(path("dir/B.txt"), "B");
    writeBytes(path("dir/.hidden"), "h");
    // The escapes are the UTF-8 bytes of the accented letters; the "t" between them is no hex
    // digit, so it ends the escape before it.
    writeBytes(path("dir/\xC3\xA9t\xC3\xA9"), "accent"); // "été"
    QDir().mkpath(path("dir/sub"));
    makeSymlink(path("nowhere"), path("dir/broken"));
    makeFifo(path("dir/pipe"));

    const QList<fs::DirectoryEntry> entries = fs::listDirectory(path("dir"));
    QStringList names;
    for (const auto &entry : entries)
        names.append(entry.name);
    // The order goes by character value, not by language or case: "." (0x2E), "B" (0x42), "b"
    // (0x62), and the accented name last. "b.txt" comes before "broken" because "." is below "r".
    // The indexes used below depend on this order.
    EXPECT_EQ(names, (QStringList{".hidden", "B.txt", "b.txt", "broken", "pipe", "sub", QString::fromUtf8("\xC3\xA9t\xC3\xA9")}));
    EXPECT_EQ(entries[1].status.kind, fs::Kind::regular);
    // Two bytes tell "b.txt" from "B.txt", which holds one, so a swap of the two would show.
    EXPECT_EQ(entries[2].status.size, 2);
    // The link's target does not exist, so the kind can only come from looking at the link itself.
    EXPECT_EQ(entries[3].status.kind, fs::Kind::symlink);
    EXPECT_EQ(entries[4].status.kind, fs::Kind::other);
    EXPECT_EQ(entries[5].status.kind, fs::Kind::directory);
}

TEST_F(FileSystemTest, ListingRefusesALinkToAFolderAndFlagsNamesThatAreNotUtf8)
{
    QDir().mkpath(path("real"));
    writeBytes(path("real/") + QString::fromLatin1("x"), "x");
    makeSymlink(path("real"), path("link"));
    // The link points to a real folder, so a listing that followed it would succeed; refusing it
    // has to give ENOTDIR.
    EXPECT_EQ(platformErrorOf([&] { fs::listDirectory(path("link")); }), ENOTDIR);

    // The byte 0xE9 opens a three-byte sequence in UTF-8, and the name ends right after it, so the
    // name is invalid. It is put together as bytes because a QString could not carry it unchanged.
    const QByteArray bad = (path("real/") .toUtf8()) + QByteArray("caf\xE9");
    // One check covers both calls: if open fails it returns -1, and close(-1) fails too.
    ASSERT_EQ(::close(::open(bad.constData(), O_CREAT | O_WRONLY, 0600)), 0);
    const auto entries = fs::listDirectory(path("real"));
    ASSERT_EQ(entries.size(), 2);
    // "c" sorts before "x", so the invalid name is entry 0. It is listed with a flag, not dropped,
    // and its raw bytes stay available to reach the file.
    EXPECT_FALSE(entries[0].validName);
    EXPECT_EQ(entries[0].rawName, QByteArray("caf\xE9"));
    EXPECT_TRUE(entries[1].validName);
}

TEST_F(FileSystemTest, ReadsRefuseLinksSpecialFilesAndAnythingOverTheLimit)
{
    // The two sizes sit on either side of the limit of 10: ten bytes are still accepted, eleven
    // are too many.
    writeBytes(path("exact"), QByteArray(10, 'a'));
    writeBytes(path("over"), QByteArray(11, 'a'));
    makeSymlink(path("exact"), path("link"));
    makeFifo(path("pipe"));

    fs::ReadResult exact = fs::readFile(path("exact"), 10, true, true);
    EXPECT_EQ(exact.outcome, fs::ReadOutcome::ok);
    EXPECT_EQ(exact.data, QByteArray(10, 'a'));
    EXPECT_EQ(exact.sha256, Sha256::hexDigest(QByteArray(10, 'a')));
    EXPECT_EQ(fs::readFile(path("over"), 10, false, true).outcome, fs::ReadOutcome::tooLarge);
    // readFile reports a refusal as an outcome and does not throw. The link's target is within the
    // limit and readable, so only the link itself can be the cause.
    EXPECT_EQ(fs::readFile(path("link"), 10, true, false).outcome, fs::ReadOutcome::symlink);
    // A FIFO neither blocks nor is read.
    EXPECT_EQ(fs::readFile(path("pipe"), 10, true, false).outcome, fs::ReadOutcome::notRegular);
    // readWholeFile has no outcome to return, so the same refusal arrives as an error: ELOOP for a
    // link, ENOENT for a missing file.
    EXPECT_EQ(platformErrorOf([&] { fs::readWholeFile(path("link")); }), ELOOP);
    EXPECT_EQ(platformErrorOf([&] { fs::readWholeFile(path("missing")); }), ENOENT);
}

TEST_F(FileSystemTest, AFileThatGrowsAfterItWasMeasuredIsRefused)
{
    writeBytes(path("growing"), QByteArray(8, 'a'));
    // The hook runs between the caller's measurement and the read itself.
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        // Both the operation and the path are compared, so that nothing but the read of this one
        // file makes it grow.
        if (operation == fs::Operation::read && target == path("growing")) {
            QFile file(target);
            if (file.open(QIODevice::Append))
                file.write(QByteArray(8, 'b'));
        }
        // Zero lets the read go on, now with a file of 16 bytes.
        return 0;
    });
    // The 8 bytes measured at first are within the limit of 10, so that check passes. The read
    // then meets 8 + 8 = 16 bytes and must notice the excess itself; relying on the first size
    // would return ok.
    EXPECT_EQ(fs::readFile(path("growing"), 10, true, true).outcome, fs::ReadOutcome::tooLarge);
}

TEST_F(FileSystemTest, AtomicWritesReplaceAFinalLinkInsteadOfWritingThroughIt)
{
    writeBytes(path("outside/target"), "precious");
    makeSymlink(path("outside/target"), path("file"));
    fs::writeFileAtomically(path("file"), "new", 0600u);
    // The new content takes over the name "file", so the link is gone while its target below keeps
    // its text. Opening the path for writing would have changed "precious" instead.
    EXPECT_FALSE(isSymlink(path("file")));
    EXPECT_EQ(readBytes(path("file")), QByteArray("new"));
    EXPECT_EQ(readBytes(path("outside/target")), QByteArray("precious"));
    EXPECT_EQ(permissionsOf(path("file")), 0600u);
    EXPECT_EQ(entriesOf(root), (QStringList{"file", "outside"}));   // no temporary left

    // The umask belongs to the whole process. It is set to a known value so the result does not
    // depend on who starts the tests, and put back before the check.
    const mode_t previous = ::umask(022);
    // Without a requested mode the umask decides as for any new file: 0666 & ~022 = 0644.
    fs::writeFileAtomically(path("default"), "d", std::nullopt);
    ::umask(previous);
    EXPECT_EQ(permissionsOf(path("default")), 0644u);
}

TEST_F(FileSystemTest, AFailedAtomicWriteLeavesTheOldFileAndNoTemporary)
{
    writeBytes(path("file"), "old");
    fs::ScopedFaultHook hook([](fs::Operation operation, const QString &) {
        // Failing the sync stops the write after the new content exists but before it takes the
        // name. The old text surviving below shows that the content is synced before the
        // replacement.
        return operation == fs::Operation::sync ? EIO : 0;
    });
    EXPECT_EQ(platformErrorOf([&] { fs::writeFileAtomically(path("file"), "new"); }), EIO);
    EXPECT_EQ(readBytes(path("file")), QByteArray("old"));
    // The temporary would be a sibling of "file", so a leftover would appear in this list.
    EXPECT_EQ(entriesOf(root), QStringList{"file"});
}

TEST_F(FileSystemTest, ATemporaryFileReplacesItsTargetOnlyWhenPublishedAndIsNeverSyncedByItself)
{
    writeBytes(path("outside/target"), "precious");
    makeSymlink(path("outside/target"), path("file"));
    // Collects the operations of both the write and the publication, so that the absence of a sync
    // can be checked once for the pair. Making the content durable is left to the caller.
    QList<fs::Operation> calls;
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &) {
        calls.append(operation);
        return 0;
    });
    // From here until the publication the caller owns the temporary; the target has not been
    // touched.
    const QString temporary = fs::writeTemporaryFile(path("file"), "new", 0600u);
    // Hidden beside the target, as the atomic write names its own.
    EXPECT_EQ(fs::parentPath(temporary), root);
    EXPECT_TRUE(fs::fileName(temporary).startsWith(".file.tmp-"));
    EXPECT_EQ(readBytes(temporary), QByteArray("new"));
    // Checked between the two steps: writing the temporary alone must leave the old link in place.
    EXPECT_TRUE(isSymlink(path("file")));
    // Being in the same folder as the target, the temporary can take its name by a rename, which
    // replaces the link and not what it points to.
    fs::publishTemporaryFile(temporary, path("file"));
    EXPECT_FALSE(calls.contains(fs::Operation::sync));
    EXPECT_FALSE(isSymlink(path("file")));
    EXPECT_EQ(readBytes(path("file")), QByteArray("new"));
    EXPECT_EQ(permissionsOf(path("file")), 0600u);
    EXPECT_EQ(readBytes(path("outside/target")), QByteArray("precious"));
    EXPECT_EQ(entriesOf(root), (QStringList{"file", "outside"}));
}

TEST_F(FileSystemTest, AFailedTemporaryWriteOrPublicationLeavesTheOldFileAndNoTemporary)
{
    writeBytes(path("file"), "old");
    const struct
    {
        // A failing write stops inside writeTemporaryFile, before there is a path to publish. A
        // failing rename stops inside publishTemporaryFile, when the temporary is complete.
        fs::Operation failing;
    } rows[] = {{fs::Operation::write}, {fs::Operation::rename}};
    for (const auto &row : rows) {
        // Declared inside the loop so that each row's hook is gone before the next row installs
        // its own.
        fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &) {
            return operation == row.failing ? EIO : 0;
        });
        // The temporary's path exists only as an argument here, so the test could not clean up
        // after a failure; each function has to remove the temporary itself before it throws.
        EXPECT_EQ(platformErrorOf([&] { fs::publishTemporaryFile(fs::writeTemporaryFile(path("file"), "new"), path("file")); }),
                  EIO);
        EXPECT_EQ(readBytes(path("file")), QByteArray("old"));
        EXPECT_EQ(entriesOf(root), QStringList{"file"});
    }
}

TEST_F(FileSystemTest, SeveralPathsOfOneFileSystemAreSyncedOnce)
{
    QDir().mkpath(path("a/b"));
    QStringList synced;
    // Shared by both parts of the test. It records the path given to each sync and lets every
    // operation go on.
    const auto record = [&](fs::Operation operation, const QString &at) {
        if (operation == fs::Operation::sync)
            synced.append(at);
        return 0;
    };
    {
        fs::ScopedFaultHook hook(record);
        fs::syncFileSystems({path("a"), path("a/b"), root});
    }
    // All three paths lie on one file system, so the first one given stands for the others.
    EXPECT_EQ(synced, QStringList{path("a")});
    // On Linux this is normally a memory file system of its own, apart from the one holding root.
    // Where the folder cannot be made, this part is left out and the rest still runs.
    QTemporaryDir other(QStringLiteral("/dev/shm/oruven-sync-XXXXXX"));
    if (other.isValid() && fs::linkStatus(QStringLiteral("/dev/shm")).kind == fs::Kind::directory) {
        synced.clear();
        fs::ScopedFaultHook hook(record);
        fs::syncFileSystems({path("a"), other.path(), root});
        // Three paths on two file systems give two syncs, in the order in which each file system
        // first appears; root adds none because "a" already covers it.
        EXPECT_EQ(synced, (QStringList{path("a"), other.path()}));
    }
    // A path that cannot be looked up is an error, not silently left out of the set.
    EXPECT_EQ(platformErrorOf([&] { fs::syncFileSystems({path("missing")}); }), ENOENT);
}

TEST_F(FileSystemTest, FoldersGetTheirModeWhateverTheUmask)
{
    const mode_t previous = ::umask(0077);
    // The intermediate folders get the mode too: "a" is checked below as well as "a/b/c".
    fs::makeDirectories(path("a/b/c"), 0700);
    ::umask(0777 & ~0700);
    // The umask in force is 0777 & ~0700 = 0077, so a plain mkdir would yield 0755 & ~0077 = 0700.
    // Getting 0755 requires setting the mode after the creation.
    fs::makeDirectory(path("d"), 0755);
    ::umask(previous);
    EXPECT_EQ(permissionsOf(path("a")), 0700u);
    EXPECT_EQ(permissionsOf(path("a/b/c")), 0700u);
    EXPECT_EQ(permissionsOf(path("d")), 0755u);
    // makeDirectory insists on creating the folder itself, whereas makeDirectories is content with
    // one that is already there.
    EXPECT_EQ(platformErrorOf([&] { fs::makeDirectory(path("d")); }), EEXIST);
    fs::makeDirectories(path("a/b"));   // existing: accepted
    writeBytes(path("file"), "f");
    // Only an existing folder is accepted; a file of that name is still an error.
    EXPECT_EQ(platformErrorOf([&] { fs::makeDirectories(path("file")); }), EEXIST);
}

TEST_F(FileSystemTest, AFolderMadeMeanwhileByAnotherThreadIsAccepted)
{
    // Parallel stages of one operation create an assistant folder together: the
    // folder appearing between the two looks of makeDirectories is no error.
    const QString target = path("made");
    // Counts the status calls for the target alone; the parents are looked at too and must not
    // advance it.
    int looks = 0;
    fs::setFaultHook([&](fs::Operation operation, const QString &at) {
        // The count is last in the condition, so it rises only when operation and path match. On
        // the second look the folder is made just before the status is taken: the first look found
        // nothing, the second finds a folder. A direct mkdir keeps this step out of the hook.
        if (operation == fs::Operation::status && at == target && ++looks == 2)
            ::mkdir(target.toUtf8().constData(), 0700);
        return 0;
    });
    fs::makeDirectories(target, 0700);
    // Removed by hand, since the hook was not installed through the scoped type and refers to
    // locals of this test.
    fs::setFaultHook({});
    EXPECT_EQ(fs::linkStatus(target).kind, fs::Kind::directory);
    // A dangling link is still refused.
    ASSERT_EQ(::symlink("nowhere", path("dangling").toUtf8().constData()), 0);
    // The name exists but leads nowhere, so it must not pass for a folder made by someone else.
    EXPECT_EQ(platformErrorOf([&] { fs::makeDirectories(path("dangling")); }), ENOENT);
}

TEST_F(FileSystemTest, MovesNeverReplaceAnExistingDestinationNotEvenAnEmptyFolder)
{
    writeBytes(path("source/file"), "s");
    QDir().mkpath(path("empty"));
    // A plain rename may put a folder in place of an empty one, so the empty destination is the
    // case that shows whether replacing is really ruled out.
    EXPECT_EQ(platformErrorOf([&] { fs::move(path("source"), path("empty")); }), EEXIST);
    EXPECT_TRUE(pathExists(path("source/file")));
    fs::move(path("source"), path("moved"));
    EXPECT_EQ(readBytes(path("moved/file")), QByteArray("s"));
    EXPECT_FALSE(pathExists(path("source")));
}

TEST_F(FileSystemTest, AMoveSyncsBothFoldersUnlessItsCallerSyncsLater)
{
    writeBytes(path("a/source/file"), "s");
    QDir().mkpath(path("b"));
    QStringList synced;
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        if (operation == fs::Operation::sync)
            synced.append(target);
        return 0;
    });
    // With false as the last argument the move records no sync at all; the caller then has to sync
    // both parents itself.
    fs::move(path("a/source"), path("b/first"), false);
    EXPECT_EQ(synced, QStringList{});
    fs::move(path("b/first"), path("a/second"));
    // The destination's parent "a" is synced before the source's parent "b". In that order a crash
    // between the two cannot make the loss of the old name durable ahead of the new one.
    EXPECT_EQ(synced, (QStringList{path("a"), path("b")}));
    EXPECT_EQ(readBytes(path("a/second/file")), QByteArray("s"));
}

TEST_F(FileSystemTest, MovesAcrossFileSystemsCopyWithoutFollowingLinks)
{
    // A rename cannot cross file systems, so a destination here forces the move to copy the tree
    // and then remove the source.
    QTemporaryDir other(QStringLiteral("/dev/shm/oruven-move-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system";
    writeBytes(path("source/sub/file"), "payload");
    writeBytes(path("elsewhere"), "elsewhere");
    makeSymlink(path("elsewhere"), path("source/link"));
    const QString destination = other.path() + QStringLiteral("/moved");
    fs::move(path("source"), destination);
    EXPECT_EQ(readBytes(destination + QStringLiteral("/sub/file")), QByteArray("payload"));
    // The link arrives as a link. Following it would have left a regular file with the text of
    // "elsewhere".
    EXPECT_TRUE(isSymlink(destination + QStringLiteral("/link")));
    EXPECT_FALSE(pathExists(path("source")));
    EXPECT_EQ(entriesOf(other.path()), QStringList{"moved"});   // no hidden sibling left
    // Removing the source tree took away the link in it, not the file it pointed to.
    EXPECT_EQ(readBytes(path("elsewhere")), QByteArray("elsewhere"));
}

TEST_F(FileSystemTest, RemovalNeverFollowsALinkAtTheTopOrInside)
{
    writeBytes(path("keep/precious"), "p");
    makeSymlink(path("keep"), path("top-link"));
    writeBytes(path("tree/file"), "f");
    makeSymlink(path("keep"), path("tree/inner-link"));
    // Removes the link and nothing else, although it points to a folder with content.
    fs::removeTree(path("top-link"));
    fs::removeTree(path("tree"));
    // A path that does not exist is no error, so a removal can be repeated.
    fs::removeTree(path("absent"));
    EXPECT_FALSE(pathExists(path("top-link")));
    EXPECT_FALSE(pathExists(path("tree")));
    EXPECT_EQ(readBytes(path("keep/precious")), QByteArray("p"));
}

TEST_F(FileSystemTest, RemovalRefusesAPathThatIsNotAbsolute)
{
    // An empty or relative path would name the process's current folder or a place in
    // it: refused, and nothing there is touched.
    writeBytes(path("current/precious"), "p");
    // The current folder belongs to the whole process. The three results are therefore kept in
    // variables and compared only after it has been put back.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("current")));
    const int empty = platformErrorOf([] { fs::removeTree(QString()); });
    // Taken relative to the current folder, this would name the real file written above, so a
    // missing check would delete it.
    const int relative = platformErrorOf([] { fs::removeTree(QStringLiteral("precious")); });
    const int dot = platformErrorOf([] { fs::removeTree(QStringLiteral(".")); });
    // The quiet form reports nothing, so the surviving file at the end is what tests it.
    fs::removeTreeQuietly(QString());
    QDir::setCurrent(before);
    EXPECT_EQ(empty, EINVAL);
    EXPECT_EQ(relative, EINVAL);
    EXPECT_EQ(dot, EINVAL);
    EXPECT_EQ(readBytes(path("current/precious")), QByteArray("p"));
}

TEST_F(FileSystemTest, ExchangeSwapsTwoFolders)
{
    writeBytes(path("a/file"), "a");
    writeBytes(path("b/file"), "b");
    // False means that this file system cannot swap two names in one step; the test is then
    // skipped, not failed.
    if (!fs::exchange(path("a"), path("b")))
        GTEST_SKIP() << "exchange unsupported here";
    EXPECT_EQ(readBytes(path("a/file")), QByteArray("b"));
    EXPECT_EQ(readBytes(path("b/file")), QByteArray("a"));
}

TEST_F(FileSystemTest, TheFaultHookFailsTheNamedCallWithItsErrno)
{
    writeBytes(path("file"), "f");
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        // For a rename the hook is given the destination, not the source, which is why the
        // comparison is with "destination".
        return operation == fs::Operation::rename && target == path("destination") ? ENOSPC : 0;
    });
    // ENOSPC has to reach the caller as it is; the move must not take it as a reason to try
    // another way.
    EXPECT_EQ(platformErrorOf([&] { fs::move(path("file"), path("destination")); }), ENOSPC);
    EXPECT_TRUE(pathExists(path("file")));
    // The hook is still installed, but this destination does not match, so the move succeeds.
    fs::move(path("file"), path("other"));
    EXPECT_TRUE(pathExists(path("other")));
}

TEST_F(FileSystemTest, PathTexts)
{
    // Works on the text alone: the empty part and "." drop out, ".." takes "c" with it, and the
    // final slash goes, leaving a, b and d.
    EXPECT_EQ(fs::standardize("/a//b/./c/../d/"), QString("/a/b/d"));
    EXPECT_EQ(fs::standardize("/"), QString("/"));
    // There is nothing above the root, so ".." stays there.
    EXPECT_EQ(fs::standardize("/.."), QString("/"));
    EXPECT_EQ(fs::fileName("/a/b/"), QString("b"));
    EXPECT_EQ(fs::parentPath("/a"), QString("/"));
    EXPECT_EQ(fs::join("/", "a"), QString("/a"));

    QDir().mkpath(path("real/inner"));
    makeSymlink(path("real"), path("link"));
    // The part that exists, "link/inner", is resolved to "real/inner"; "not/yet" does not exist
    // and is appended unchanged.
    EXPECT_EQ(fs::resolveExisting(path("link/inner/not/yet")), path("real/inner/not/yet"));
}

TEST_F(FileSystemTest, Sha256OfKnownTexts)
{
    // Compared with fixed texts because other tests compute their expected digest with hexDigest
    // itself, where an error would cancel out. Empty input is the edge case in which only padding
    // is hashed.
    EXPECT_EQ(Sha256::hexDigest(QByteArray()), QString("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(Sha256::hexDigest("abc"), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

} // namespace

namespace {

// Both ways of reaching a path below a held folder: openat2, and the walk one
// component at a time that kernels without it get.
class HeldFolderTest : public FileSystemTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool walk() const { return GetParam(); }
    // The caller must keep the result alive for the whole test, since destroying it removes the
    // hook. The null pointer of the other variant leaves fs to its normal choice.
    std::unique_ptr<fs::ScopedFaultHook> walkHook()
    {
        if (!walk())
            return nullptr;
        // Failing only the resolve operation with ENOSYS looks like a kernel without openat2, so
        // fs falls back to the walk; the other operations go on.
        return std::make_unique<fs::ScopedFaultHook>(
            [](fs::Operation operation, const QString &) { return operation == fs::Operation::resolve ? ENOSYS : 0; });
    }
};

TEST_P(HeldFolderTest, AHeldFolderReplacedByALinkIsNeverFollowed)
{
    const auto hook = walkHook();
    writeTree(path("held"), Files{{"a.txt", "held a"}, {"sub/b.txt", "held b"}, {"gone/x", "x"}});
    // The names match those in "held" but the texts differ, so a call that followed the link would
    // succeed and give itself away by its content.
    writeTree(path("outside"), Files{{"a.txt", "outside a"}, {"sub/b.txt", "outside b"}, {"gone/x", "x"}});
    const QMap<QString, QByteArray> outsideBefore = diskState(path("outside"));
    const QString held = path("held");
    {
        // Taken before the rename: the hold stays with the folder itself, whatever happens to its
        // name. The inner block ends the hold before the disk is compared.
        const fs::HeldFolder hold(held);
        ASSERT_EQ(::rename(held.toUtf8().constData(), path("held.moved").toUtf8().constData()), 0);
        makeSymlink(path("outside"), held);

        // On disk this path is now a link, so the answer "directory" can only come from the held
        // folder.
        EXPECT_EQ(fs::linkStatus(held).kind, fs::Kind::directory);
        // "held a" has 6 bytes, "outside a" has 9.
        EXPECT_EQ(fs::linkStatus(held + "/a.txt").size, 6);
        EXPECT_TRUE(fs::exists(held + "/sub/b.txt"));
        EXPECT_EQ(fs::readWholeFile(held + "/sub/b.txt"), QByteArray("held b"));
        QStringList names;
        for (const fs::DirectoryEntry &entry : fs::listDirectory(held))
            names.append(entry.name);
        EXPECT_EQ(names, (QStringList{"a.txt", "gone", "sub"}));
        fs::writeFileAtomically(held + "/a.txt", "new a");
        fs::writeNewFile(held + "/sub/c.txt", "c");
        fs::makeDirectories(held + "/made/deeper");
        fs::setPermissions(held + "/sub/c.txt", 0640);
        // After this move "made" has "deeper" and "b.txt" while "sub" keeps only "c.txt". The
        // exchange on the next line swaps the two names, which is what the checks at the end
        // expect.
        fs::move(held + "/sub/b.txt", held + "/made/b.txt");
        fs::exchange(held + "/made", held + "/sub");
        fs::removeTree(held + "/gone");
        // The syncs have no result to compare; they only have to get through without an error
        // while the path on disk is a link.
        fs::syncDirectory(held + "/sub");
        fs::syncFileSystem(held);
        fs::syncFileSystems({held + "/sub", held});
        fs::publishTemporaryFile(fs::writeTemporaryFile(held + "/t.txt", "t"), held + "/t.txt");
        // The held folder itself is never removed through its path.
        EXPECT_EQ(platformErrorOf([&] { fs::removeTree(held); }), EBUSY);
    }
    EXPECT_EQ(diskState(path("outside")), outsideBefore);
    // The changes are looked up under the new name, because that is where the held folder is now.
    const QMap<QString, QByteArray> moved = diskState(path("held.moved"));
    EXPECT_EQ(moved.value("a.txt"), QByteArray("new a"));
    EXPECT_FALSE(moved.contains("gone"));
    EXPECT_EQ(moved.value("t.txt"), QByteArray("t"));
    // After the exchange "sub" holds what was made, "made" the old sub.
    EXPECT_EQ(moved.value("sub/b.txt"), QByteArray("held b"));
    EXPECT_TRUE(moved.contains("sub/deeper"));
    EXPECT_EQ(moved.value("made/c.txt"), QByteArray("c"));
    EXPECT_EQ(permissionsOf(path("held.moved/made/c.txt")), 0640u);
    // Released: the path is followed again as any path outside a held folder.
    EXPECT_EQ(fs::readWholeFile(held + "/a.txt"), QByteArray("outside a"));
}

TEST_P(HeldFolderTest, ALinkBelowAHeldFolderFailsTheCallInsteadOfBeingFollowed)
{
    const auto hook = walkHook();
    writeTree(path("held"), Files{{"inner/a.txt", "a"}});
    writeTree(path("outside"), Files{{"a.txt", "outside"}, {"deep/a.txt", "outside"}});
    makeSymlink(path("outside"), path("held/via"));
    // One link lies directly in the held folder and one a level deeper, so the check must cover
    // every component and not just the first.
    makeSymlink(path("outside"), path("held/inner/via"));
    const QMap<QString, QByteArray> outsideBefore = diskState(path("outside"));
    const fs::HeldFolder hold(path("held"));
    for (const QString &through : {path("held/via"), path("held/inner/via")}) {
        SCOPED_TRACE(through.toStdString());
        // A link as the last component may be looked at; it fails a call only where the path would
        // have to go through it.
        EXPECT_EQ(fs::linkStatus(through).kind, fs::Kind::symlink);
        EXPECT_EQ(platformErrorOf([&] { fs::linkStatus(through + "/deep/a.txt"); }), ELOOP);
        // exists answers false instead of throwing. The file is really there behind the link, so
        // following it would give true.
        EXPECT_FALSE(fs::exists(through + "/a.txt"));
        EXPECT_EQ(platformErrorOf([&] { fs::readWholeFile(through + "/deep/a.txt"); }), ELOOP);
        EXPECT_EQ(platformErrorOf([&] { fs::writeNewFile(through + "/deep/new.txt", "x"); }), ELOOP);
        EXPECT_EQ(platformErrorOf([&] { fs::writeFileAtomically(through + "/deep/a.txt", "x"); }), ELOOP);
        EXPECT_EQ(platformErrorOf([&] { fs::makeDirectory(through + "/deep/dir"); }), ELOOP);
        // The source is an ordinary file in the held folder and only the destination passes the
        // link. The failed move must leave the source alone, as the second round uses it again.
        EXPECT_EQ(platformErrorOf([&] { fs::move(path("held/inner/a.txt"), through + "/deep/moved.txt"); }), ELOOP);
        EXPECT_EQ(platformErrorOf([&] { fs::removeTree(through + "/deep"); }), ELOOP);
        EXPECT_EQ(platformErrorOf([&] { fs::listDirectory(through + "/deep"); }), ELOOP);
    }
    EXPECT_EQ(diskState(path("outside")), outsideBefore);
    // The folder to be held may not be a link itself either.
    EXPECT_EQ(platformErrorOf([&] { fs::HeldFolder link(path("held/via")); }), ELOOP);
}

INSTANTIATE_TEST_SUITE_P(Resolution, HeldFolderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The parameter is what walk() returns, so true names the component
                             // walk.
                             return info.param ? std::string("ComponentWalk") : std::string("Openat2");
                         });

} // namespace

namespace {

TEST_F(FileSystemTest, AnOpenFolderListsKindsAndReadsItsFilesWithoutFollowingLinks)
{
    writeTree(path("tree"), Files{{"file.txt", "abc"}, {"sub/inner.txt", "x"}});
    writeBytes(path("outside.txt"), "outside");
    makeSymlink(path("outside.txt"), path("tree/link"));
    makeFifo(path("tree/pipe"));
    // Opened once; the listings and reads below start from this open folder and not from its path.
    const fs::Folder folder(path("tree"));
    for (const bool sizes : {false, true}) {
        SCOPED_TRACE(sizes ? "with sizes" : "kinds only");
        QMap<QString, fs::Status> listed;
        for (const fs::DirectoryEntry &entry : folder.list(sizes))
            listed.insert(entry.name, entry.status);
        ASSERT_EQ(listed.keys(), (QStringList{"file.txt", "link", "pipe", "sub"}));
        EXPECT_EQ(listed["file.txt"].kind, fs::Kind::regular);
        // Without sizes the field stays 0, so 0 then means "not asked for" and not an empty file;
        // "abc" gives 3 when sizes are wanted.
        EXPECT_EQ(listed["file.txt"].size, sizes ? 3 : 0);
        EXPECT_EQ(listed["link"].kind, fs::Kind::symlink);
        EXPECT_EQ(listed["pipe"].kind, fs::Kind::other);
        EXPECT_EQ(listed["sub"].kind, fs::Kind::directory);
    }
    QMap<QString, fs::DirectoryEntry> byName;
    for (const fs::DirectoryEntry &entry : folder.list(false))
        byName.insert(entry.name, entry);
    // The entry comes from a listing without sizes and says 0 bytes, yet all three are returned:
    // the read must not take its length from the entry.
    const fs::ReadResult file = folder.readFile(byName["file.txt"], fs::maximumFileSize, true, true);
    EXPECT_EQ(file.data, QByteArray("abc"));
    EXPECT_EQ(file.sha256, QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(folder.readFile(byName["link"], fs::maximumFileSize, true, false).outcome, fs::ReadOutcome::symlink);
    EXPECT_EQ(folder.readFile(byName["pipe"], fs::maximumFileSize, true, false).outcome, fs::ReadOutcome::notRegular);
    // A subfolder is opened from its parent and the listed entry, and its path is the parent's
    // with the name added.
    const fs::Folder sub(folder, byName["sub"]);
    EXPECT_EQ(sub.path(), path("tree/sub"));
    EXPECT_EQ(sub.list(false).size(), 1);
    // The link has a file as its target, and it is refused as a folder with ENOTDIR, as a listing
    // by path does.
    EXPECT_EQ(platformErrorOf([&] { fs::Folder through(folder, byName["link"]); }), ENOTDIR);
}

} // namespace

TEST_F(FileSystemTest, AFolderPathHoldsAFewFoldersOpenAndRefindsTheOthersOnlyIfTheyAreTheSameFolders)
{
    // 30 levels "d", each also holding a file "f" and the first one a spare twin
    // folder with the same content below it.
    QString deepest = path("tree");
    for (int level = 0; level < 30; ++level) {
        deepest += "/d";
        // Each file holds its level, so its text tells which folder was really reached: "0" in the
        // first "d", "29" in the deepest.
        writeBytes(deepest + "/f", QByteArray::number(level));
    }
    // Every open descriptor is an entry there. Listing the folder opens one more, but it does so
    // each time and drops out of the difference. The System flag keeps entries whose link leads to
    // no path, such as sockets and pipes.
    const auto countOpenFiles = [] { return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(); };
    const auto entry = [](const char *name) {
        fs::DirectoryEntry item;
        item.name = QString::fromLatin1(name);
        item.rawName = QByteArray(name);
        return item;
    };
    const qsizetype before = countOpenFiles();
    {
        fs::FolderPath folders(path("tree"));
        for (int level = 0; level < 30; ++level)
            folders.enter(entry("d"));
        // With 30 levels entered, holding every folder open would cost at least 30 descriptors;
        // the window bounds the number whatever the depth.
        EXPECT_LE(countOpenFiles() - before, fs::FolderPath::window + 1);
        EXPECT_EQ(folders.current().readFile(entry("f"), 100, true, false).data, QByteArray("29"));
        // Back up past the window: the folders closed meanwhile are opened again.
        for (int level = 29; level >= 10; --level) {
            // Goes from level 29 back to level 10. The text must match at each step, including in
            // folders that were closed on the way down.
            EXPECT_EQ(folders.current().readFile(entry("f"), 100, true, false).data, QByteArray::number(level));
            folders.leave();
        }
        EXPECT_LE(countOpenFiles() - before, fs::FolderPath::window + 1);
        // A closed folder replaced meanwhile by another of the same name is not taken
        // for it, however alike.
        while (folders.depth() < 29)
            folders.enter(entry("d"));
        const QString third = path("tree/d/d/d");
        ASSERT_EQ(::rename(third.toUtf8().constData(), path("away").toUtf8().constData()), 0);
        // The copy keeps names, contents, modes and times, so a comparison of those would take it
        // for the original; the folder's identity has to decide.
        ASSERT_EQ(::system(QStringLiteral("cp -a '%1' '%2'").arg(path("away"), third).toUtf8().constData()), 0);
        // Goes back far enough that the current folder is no longer open and must be found again
        // through the replaced third level. Leaving does not report the problem; asking for the
        // current folder does.
        for (int level = 29; level >= 3 + fs::FolderPath::window; --level)
            folders.leave();
        EXPECT_EQ(platformErrorOf([&] { folders.current(); }), ESTALE);
    }
    // Leaving the block destroys the FolderPath, also after the ESTALE error, and every descriptor
    // must have been given back.
    EXPECT_EQ(countOpenFiles(), before);
}
