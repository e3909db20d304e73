/*
 * Pins down how a folder tree is listed, digested, narrowed by a filter and copied, using real
 * files in a temporary directory. The fixture gives a test an empty tree, and further sources and
 * copies are made beside it under the same root. Copies are mostly judged by taking a snapshot of
 * the result and comparing its digest with that of the source. Failures come either from what is
 * put on disk or from a fault hook, which can also count calls or change files midway; the error
 * is caught as a value and compared, and the destination must then be gone.
 */
#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/PlatformError.h"
#include "ORUVENInfrastructure/Workspace/SecureFileTree.h"
#include "ORUVENInfrastructure/Workspace/Sha256.h"

#include <cerrno>
#include <map>

using namespace oruven;
using namespace oruven::testing;

namespace {

// The digest expected when no entry is left to list: such a tree still has a digest, not an empty
// string.
const QString emptyDigest = QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

class SecureFileTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        // Standardised once, because tests compare whole paths built from root with the urls and
        // messages that come back.
        root = fs::standardize(temporary.path());
        tree = root + QStringLiteral("/tree");
        QDir().mkpath(tree);
    }
    void TearDown() override
    {
        // The hook goes first, otherwise one still in place would also act on the calls made by
        // the removal.
        fs::setFaultHook({});
        fs::removeTree(root);   // QTemporaryDir cannot remove names that are not UTF-8
    }
    QString at(const QString &relative) const { return tree + QLatin1Char('/') + relative; }

    QTemporaryDir temporary;
    QString root;
    QString tree;
};

// Keeps the order of the entries and does not sort, so comparing its result checks the order as
// well as the names.
QStringList pathsOf(const FileTreeSnapshot &snapshot)
{
    QStringList paths;
    for (const auto &entry : snapshot.entries)
        paths.append(entry.relativePath);
    return paths;
}

TEST_F(SecureFileTreeTest, DigestOfTheWorkedExampleAndOfAnEmptyTree)
{
    writeBytes(at("SKILL.md"), "abc");
    QDir().mkpath(at("docs"));
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(snapshot), (QStringList{"SKILL.md", "docs"}));
    EXPECT_EQ(snapshot.digest, QString("f7f1f7521d99526ba9e15f07a8635a9aa6352a61e4154557932603919726b062"));
    // docs is an entry of the snapshot, but relativeFiles() leaves folders out, and the folder has
    // no digest of its own.
    EXPECT_EQ(snapshot.relativeFiles(), QStringList{"SKILL.md"});
    EXPECT_EQ(snapshot.entries[0].size, 3);
    EXPECT_EQ(snapshot.entries[1].fileDigest, std::nullopt);

    // The folder is not empty on disk: both names begin with a dot, so the filter leaves nothing
    // and the digest is that of an empty listing.
    QDir().mkpath(root + "/empty/.git");
    writeBytes(root + "/empty/.DS_Store", "x");
    const FileTreeSnapshot empty = SecureFileTree::snapshot(root + "/empty", TreeFilter::allVisible);
    EXPECT_TRUE(empty.entries.isEmpty());
    EXPECT_EQ(empty.digest, emptyDigest);
}

TEST_F(SecureFileTreeTest, EntryOrderIsPlainTextOrderOfRelativePaths)
{
    // The whole relative path is compared, slash included. "-" (0x2D) comes before "/" (0x2F), so
    // docs-b falls between docs and docs/a.txt: a folder's contents do not always follow it
    // directly. Capitals come before small letters, which puts Zeta first.
    writeTree(tree, Files{{"docs/a.txt", "a"}, {"docs-b", "b"}, {"Zeta", "z"}, {"alpha", "a"},
                          {"scripts/run.sh", "r"}, {"a/b/c.txt", "c"}});
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(snapshot), (QStringList{"Zeta", "a", "a/b", "a/b/c.txt", "alpha", "docs", "docs-b",
                                              "docs/a.txt", "scripts", "scripts/run.sh"}));
    EXPECT_EQ(snapshot.relativeFiles(), (QStringList{"Zeta", "a/b/c.txt", "alpha", "docs-b", "docs/a.txt",
                                                     "scripts/run.sh"}));

    // Composed forms decide the order; the paths keep the bytes the file system gave.
    const QString decomposed = QString::fromUtf8("e\xCC\x81.md");   // e + U+0301, after "f.md" once composed
    // Compared as stored, the name would begin with e (0x65) and come before f (0x66). Composed,
    // it begins with U+00E9 and comes after.
    writeTree(root + "/accents", Files{{decomposed, "e"}, {"f.md", "f"}});
    const FileTreeSnapshot accents = SecureFileTree::snapshot(root + "/accents", TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(accents), (QStringList{"f.md", decomposed}));
    EXPECT_EQ(accents.entries[1].relativePath.toUtf8(), QByteArray("e\xCC\x81.md"));
}

TEST_F(SecureFileTreeTest, ANameBeginningWithAByteOrderMarkKeepsIt)
{
    // U+FEFF is a character of the name like any other: "\uFEFFSKILL.md" is not SKILL.md.
    const QString bom(QChar(0xFEFF));
    // If the mark were dropped on reading a name, two entries would both be called SKILL.md. The
    // contents have 4 and 6 bytes so that the sizes show which file each entry stands for.
    writeTree(tree, Files{{"SKILL.md", "real"}, {bom + "SKILL.md", "other!"}, {bom + "docs/a.md", "a"}});
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(snapshot), (QStringList{"SKILL.md", bom + "SKILL.md", bom + "docs", bom + "docs/a.md"}));
    EXPECT_EQ(snapshot.entries[0].size, 4);
    EXPECT_EQ(snapshot.entries[1].size, 6);
    EXPECT_EQ(snapshot.entries[1].url, at(bom + "SKILL.md"));

    // The copy has to open and create the marked names too; a lost mark would make the two files
    // collide in the destination.
    SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible);
    EXPECT_EQ(readBytes(root + "/copy/SKILL.md"), QByteArray("real"));
    EXPECT_EQ(readBytes(root + "/copy/" + bom + "SKILL.md"), QByteArray("other!"));
    EXPECT_EQ(readBytes(root + "/copy/" + bom + "docs/a.md"), QByteArray("a"));
    EXPECT_EQ(SecureFileTree::snapshot(root + "/copy", TreeFilter::allVisible).digest, snapshot.digest);
}

TEST_F(SecureFileTreeTest, FiltersLeaveOutHiddenEntriesAndTheManifestAtEveryDepth)
{
    struct Case { const char *path; bool all; bool excluding; };
    // The filter works on the text of the path. A dot at the start of any component hides it,
    // while the manifest is matched on the last component only and with its exact case:
    // sub/oruven.json is left out, oruven.json/inner and Oruven.json are not. The empty component
    // in a//b does no harm.
    const Case cases[] = {
        {"SKILL.md", true, true},          {"oruven.json", true, false},
        {"sub/oruven.json", true, false},  {"oruven.json/inner", true, true},
        {"Oruven.json", true, true},       {".git", false, false},
        {"a/.github/x", false, false},     {"a//b", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TreeFilter::allVisible.includes(c.path), c.all) << c.path;
        EXPECT_EQ(TreeFilter::excludingManifest.includes(c.path), c.excluding) << c.path;
    }

    writeTree(tree, Files{{"SKILL.md", "s"}, {"oruven.json", "{}"}, {"sub/oruven.json", "{}"},
                          {"oruven.json-dir/x", "x"}, {".git/config", "c"}, {"sub/.hidden", "h"}});
    const auto all = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    const auto excluding = SecureFileTree::snapshot(tree, TreeFilter::excludingManifest);
    EXPECT_EQ(pathsOf(all), (QStringList{"SKILL.md", "oruven.json", "oruven.json-dir", "oruven.json-dir/x", "sub",
                                         "sub/oruven.json"}));
    // sub stays although nothing in it passes the filter: a folder is listed for itself, not for
    // what it holds.
    EXPECT_EQ(pathsOf(excluding), (QStringList{"SKILL.md", "oruven.json-dir", "oruven.json-dir/x", "sub"}));
    EXPECT_NE(all.digest, excluding.digest);
}

TEST_F(SecureFileTreeTest, DigestFollowsContentAndNamesButNotTimesModesOrTheRootsPlace)
{
    writeTree(tree, Files{{"SKILL.md", "hello"}, {"docs/x.txt", "x"}});
    const QString before = SecureFileTree::snapshot(tree, TreeFilter::allVisible).digest;
    ::chmod(at("SKILL.md").toUtf8().constData(), 0755);
    QFile(at("docs/x.txt")).setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    EXPECT_EQ(SecureFileTree::snapshot(tree, TreeFilter::allVisible).digest, before);
    // Only paths relative to the root may enter the digest, so moving the whole tree must not
    // change it.
    fs::move(tree, root + "/renamed");
    EXPECT_EQ(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
    // The new content has the same length, so neither the size nor the names can give the change
    // away.
    writeBytes(root + "/renamed/SKILL.md", "hellO");
    EXPECT_NE(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
    // The first content is put back, which leaves the new file name as the only difference in the
    // last comparison.
    writeBytes(root + "/renamed/SKILL.md", "hello");
    fs::move(root + "/renamed/docs/x.txt", root + "/renamed/docs/y.txt");
    EXPECT_NE(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
}

// Each fault is tried with both filters, on a snapshot and on a copy, and the same error is
// expected all four times: a filter decides what is listed, not what is tolerated. Links and the
// reserved name are refused even where the name begins with a dot.
TEST_F(SecureFileTreeTest, TreeFaultsAreRefused)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        ORUVENWorkspaceError expected;
    };
    const QString tooBig = QStringLiteral("big.bin");
    const Case cases[] = {
        {"hidden link", [](const QString &t) { makeSymlink("/etc", t + "/.venv"); },
         ORUVENWorkspaceError::symlinkUnsupported(".venv")},
        {"nested link", [](const QString &t) { QDir().mkpath(t + "/a"); makeSymlink("x", t + "/a/l"); },
         ORUVENWorkspaceError::symlinkUnsupported("a/l")},
        {".oruven file", [](const QString &t) { writeBytes(t + "/.oruven", "x"); },
         ORUVENWorkspaceError::invalidPath(PathViolation::reserved)},
        {".oruven nested folder", [](const QString &t) { QDir().mkpath(t + "/a/.oruven"); },
         ORUVENWorkspaceError::invalidPath(PathViolation::reserved)},
        {"fifo", [](const QString &t) { makeFifo(t + "/pipe"); }, ORUVENWorkspaceError::unsafeImport("pipe")},
        {"oversized", [&](const QString &t) {
             // resize() gives the file its length without writing the data: one byte over the
             // limit is enough to be refused.
             QFile file(t + "/" + tooBig);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(SecureFileTree::maximumFileSize + 1));
         }, ORUVENWorkspaceError::unsafeImport("big.bin")},
        {"not UTF-8", [](const QString &t) {
             // The name is put together as bytes, since a QString would encode the accent as valid
             // UTF-8. 0xE9 alone is not valid, and the error shows the replacement character
             // U+FFFD in its place.
             const QByteArray name = (t + "/caf").toUtf8() + QByteArray("\xE9");
             ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0600));
         }, ORUVENWorkspaceError::unsafeImport(QString::fromUtf8("caf\xEF\xBF\xBD"))},
    };
    int index = 0;
    for (const Case &c : cases) {
        const QString t = root + QStringLiteral("/case%1").arg(index++);
        QDir().mkpath(t);
        writeBytes(t + "/SKILL.md", "s");
        c.make(t);
        for (const TreeFilter filter : {TreeFilter::allVisible, TreeFilter::excludingManifest}) {
            const auto error = workspaceErrorOf([&] { SecureFileTree::snapshot(t, filter); });
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(*error, c.expected) << c.name << ": " << error->what();
            // The copy goes beside the source, not into it. Both filters use the same destination
            // name, so anything left by the first failure would make the second fail with another
            // error.
            const auto copyError = workspaceErrorOf([&] { SecureFileTree::copyTree(t, t + "-copy", filter); });
            ASSERT_TRUE(copyError) << c.name;
            EXPECT_EQ(*copyError, c.expected) << c.name;
            EXPECT_FALSE(pathExists(t + "-copy")) << c.name;
        }
    }
}

// The limit itself is allowed: maximumFileSize passes here, and maximumFileSize + 1 is refused in
// TreeFaultsAreRefused.
TEST_F(SecureFileTreeTest, AFileOfExactlyTheLimitIsAccepted)
{
    QFile file(at("big.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(SecureFileTree::maximumFileSize));
    file.close();
    const auto snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    ASSERT_EQ(snapshot.entries.size(), 1);
    EXPECT_EQ(snapshot.entries[0].size, SecureFileTree::maximumFileSize);
}

// The three bad roots give three different answers. A missing one is the system's own ENOENT, a
// plain file is an integrity failure, and a link is refused as a link even though it leads to a
// good tree. The link is named by its whole path here, as there is no relative one for a root.
TEST_F(SecureFileTreeTest, RootFaults)
{
    EXPECT_EQ(platformErrorOf([&] { SecureFileTree::snapshot(root + "/missing", TreeFilter::allVisible); }), ENOENT);
    writeBytes(root + "/plain", "x");
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::snapshot(root + "/plain", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La racine n’est pas un dossier : plain")));
    makeSymlink(tree, root + "/link");
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::snapshot(root + "/link", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::symlinkUnsupported(root + "/link"));
}

TEST_F(SecureFileTreeTest, CopiesRecreateTheTreeWithPrivateModes)
{
    // A name ending in a slash stands for an empty folder.
    writeTree(tree, Files{{"SKILL.md", "s"}, {"empty.txt", ""}, {"empty-dir/", ""}, {"scripts/run.sh", "#!"},
                          {"oruven.json", "{}"}, {".git/HEAD", "h"}});
    ::chmod(at("scripts/run.sh").toUtf8().constData(), 0755);
    const QString copy = root + "/copy";
    SecureFileTree::copyTree(tree, copy, TreeFilter::excludingManifest);
    // The copy is read with the wider filter: if the manifest or .git had been copied, they would
    // change the listing or be found by the checks below.
    EXPECT_EQ(SecureFileTree::snapshot(copy, TreeFilter::allVisible).digest,
              SecureFileTree::snapshot(tree, TreeFilter::excludingManifest).digest);
    EXPECT_FALSE(pathExists(copy + "/oruven.json"));
    EXPECT_FALSE(pathExists(copy + "/.git"));
    EXPECT_TRUE(QFileInfo(copy + "/empty-dir").isDir());
    EXPECT_EQ(permissionsOf(copy), 0700u);
    EXPECT_EQ(permissionsOf(copy + "/scripts"), 0700u);
    // The source had 0755. Modes are not carried over, so the copied script is no longer
    // executable.
    EXPECT_EQ(permissionsOf(copy + "/scripts/run.sh"), 0600u);
    EXPECT_EQ(permissionsOf(copy + "/empty.txt"), 0600u);
}

// Cleaning up after a failure must be limited to what the copy made itself: a destination that was
// there before keeps its contents.
TEST_F(SecureFileTreeTest, CopyOntoAnExistingDestinationLeavesItUntouched)
{
    writeBytes(at("SKILL.md"), "s");
    writeBytes(root + "/existing/keep", "k");
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/existing", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La destination existe déjà : existing")));
    EXPECT_EQ(entriesOf(root + "/existing"), QStringList{"keep"});
    // A test that follows links would report this name as free, since its target does not exist.
    // The copy must refuse it all the same.
    makeSymlink(root + "/nowhere", root + "/dangling");
    EXPECT_TRUE(workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/dangling", TreeFilter::allVisible); }));
}

TEST_F(SecureFileTreeTest, AFileSwappedForALinkDuringACopyFailsAndLeavesNoDestination)
{
    // SKILL.md sorts before z-last.txt, so the second file is still to be copied when the hook
    // meets the write of the first.
    writeTree(tree, Files{{"SKILL.md", "s"}, {"z-last.txt", "z"}});
    writeBytes(root + "/secret", "secret");
    bool swapped = false;
    // The swap happens after the copy's own listing, right before the file is re-tested.
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        // Acting on the write of the destination's SKILL.md places the swap in the middle of the
        // copy. The flag keeps it to one swap.
        if (!swapped && operation == fs::Operation::write && target.endsWith("/copy/SKILL.md")) {
            swapped = true;
            QFile::remove(at("z-last.txt"));
            makeSymlink(root + "/secret", at("z-last.txt"));
        }
        return 0;
    });
    // The error is the one a snapshot gives for a link in the tree, with the relative name, so
    // callers need not tell the two moments apart.
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::symlinkUnsupported("z-last.txt"));
    // Shows that the hook was reached: without the swap, the test would not be about a file
    // changed midway.
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(pathExists(root + "/copy"));
}

TEST_F(SecureFileTreeTest, AFailedWriteDuringACopyRemovesTheDestination)
{
    writeTree(tree, Files{{"SKILL.md", "s"}, {"b.txt", "b"}});
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        // A value other than 0 makes the call fail with that errno. SKILL.md sorts before b.txt,
        // so the destination already exists when the fault comes and has to be removed.
        return operation == fs::Operation::write && target.endsWith("/copy/b.txt") ? ENOSPC : 0;
    });
    EXPECT_EQ(platformErrorOf([&] { SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible); }), ENOSPC);
    EXPECT_FALSE(pathExists(root + "/copy"));
}

TEST_F(SecureFileTreeTest, ACopyBelowAHeldFolderReachesEachEntryThroughItsOpenParent)
{
    // Below a held folder every path is resolved from the held descriptor: a copy that
    // reached each file by its path would resolve its whole way again, several times
    // per file. Copying ten times as many files costs no more look-ups, only the
    // reads and writes of the files themselves.
    const fs::HeldFolder held(root);
    // Copies a tree of the given number of files and returns how often each kind of call was made.
    // The depth a/b/c is the same for each number, so a difference in look-ups can only come from
    // the files.
    const auto copyCalls = [&](int files) {
        const QString source = root + QStringLiteral("/deep-%1").arg(files);
        for (int i = 0; i < files; ++i)
            writeBytes(source + QStringLiteral("/a/b/c/f%1.txt").arg(i), QByteArray::number(i));
        // Taken before the hook is set, and the copy is read back after it is gone, so the calls
        // of these snapshots are not counted.
        const QString expected = SecureFileTree::snapshot(source, TreeFilter::allVisible).digest;
        std::map<fs::Operation, int> calls;
        QString digest;
        {
            fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &) {
                ++calls[operation];
                return 0;
            });
            SecureFileTree::copyTree(source, source + QStringLiteral("-copy"), TreeFilter::allVisible, false,
                                     &digest);
        }
        // The digest handed back by the copy must be the one a separate snapshot computes, before
        // and after.
        EXPECT_EQ(digest, expected);
        EXPECT_EQ(SecureFileTree::snapshot(source + QStringLiteral("-copy"), TreeFilter::allVisible).digest, expected);
        return calls;
    };
    auto few = copyCalls(3);
    auto many = copyCalls(30);
    // Equal counts for 3 and 30 files mean that none of these calls is made per file. A kind that
    // was not met counts as 0, because operator[] adds the missing key.
    for (const fs::Operation operation : {fs::Operation::resolve, fs::Operation::status, fs::Operation::list,
                                          fs::Operation::makeDirectory})
        EXPECT_EQ(many[operation], few[operation]) << fs::operationName(operation).toStdString();
    // 30 - 3 = 27 more files cost 27 more reads and 27 more writes, one of each per file. Taking
    // the difference cancels calls that do not depend on the number of files.
    EXPECT_EQ(many[fs::Operation::read] - few[fs::Operation::read], 27);
    EXPECT_EQ(many[fs::Operation::write] - few[fs::Operation::write], 27);
}

// i / 400 spreads the 1500 files over part-0 to part-3, with 400, 400, 400 and 300 files. Numbers
// are padded to four digits so that text order is number order: f0100 lies in part-0 and f1400 in
// part-3, far apart in the entry order.
TEST_F(SecureFileTreeTest, ABigTreeCopiedByStretchesReportsItsFirstFailureInEntryOrder)
{
    // Enough files for several stretches copied side by side.
    for (int i = 0; i < 1500; ++i)
        writeBytes(at(QStringLiteral("part-%1/f%2.txt").arg(i / 400).arg(i, 4, 10, QLatin1Char('0'))),
                   QByteArray::number(i));
    QString digest;
    SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible, false, &digest);
    const auto snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(digest, snapshot.digest);
    // Entries carry full urls, which differ between source and copy. The expected snapshot is the
    // source's with its root replaced, so paths, sizes and digests are compared along with the
    // urls.
    EXPECT_EQ(SecureFileTree::snapshot(root + "/copy", TreeFilter::allVisible), [&] {
        FileTreeSnapshot copied = snapshot;
        for (auto &entry : copied.entries)
            entry.url.replace(tree, root + "/copy");
        return copied;
    }());

    // Two writes fail, in different stretches: whichever thread meets its fault first,
    // the error is the earlier file's, and nothing of the copy stays.
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        if (operation != fs::Operation::write)
            return 0;
        // The two faults have different codes, so the error that comes out tells which file it
        // belongs to. ENOSPC is the earlier file's.
        if (target.endsWith("/again/part-0/f0100.txt"))
            return ENOSPC;
        return target.endsWith("/again/part-3/f1400.txt") ? EDQUOT : 0;
    });
    EXPECT_EQ(platformErrorOf([&] { SecureFileTree::copyTree(tree, root + "/again", TreeFilter::allVisible); }),
              ENOSPC);
    EXPECT_FALSE(pathExists(root + "/again"));
}

TEST_F(SecureFileTreeTest, ACopyGivenAManifestHoldsItAndDescribesWhatItWrote)
{
    // The copy's own top-level manifest comes from the bytes given, the rest from the
    // tree (a manifest deeper down too); the tree and digest answered are the copy's as
    // a snapshot reads it. A source without a manifest gets one all the same.
    const QByteArray manifest = "{\n    \"revision\": 2\n}\n";
    for (const bool withManifest : {true, false}) {
        SCOPED_TRACE(withManifest);
        // The tree is made anew each round, otherwise the manifest of the first would still be
        // there in the round without one.
        fs::removeTree(tree);
        writeBytes(at("SKILL.md"), "skill");
        writeBytes(at("docs/oruven.json"), "nested");
        writeBytes(at(".hidden/file"), "left out");
        if (withManifest)
            writeBytes(at("oruven.json"), "old manifest");
        const QString copy = root + (withManifest ? "/with" : "/without");
        QString digest;
        FileTreeSnapshot copied;
        // digest and copied are filled in by the copy; manifest is only read and takes the place
        // of the source's top-level oruven.json.
        SecureFileTree::copyTree(tree, copy, TreeFilter::allVisible, false, &digest, &manifest, &copied);
        EXPECT_EQ(readBytes(copy + "/oruven.json"), manifest);
        EXPECT_EQ(readBytes(copy + "/docs/oruven.json"), QByteArray("nested"));
        EXPECT_FALSE(pathExists(copy + "/.hidden"));
        // The source keeps its old manifest, or stays without one, in which case readBytes() gives
        // an empty array.
        EXPECT_EQ(readBytes(tree + "/oruven.json"), withManifest ? QByteArray("old manifest") : QByteArray());
        FileTreeSnapshot read = SecureFileTree::snapshot(copy, TreeFilter::allVisible);
        // Urls are cleared on both sides, so the comparison covers what the entries describe and
        // not the place they point to.
        for (auto &entry : read.entries)
            entry.url.clear();
        for (auto &entry : copied.entries)
            entry.url.clear();
        EXPECT_EQ(copied, read);
        EXPECT_EQ(digest, read.digest);
        // Without manifests both trees are alike again: the replaced one is the only difference,
        // and docs/oruven.json is left out on both sides.
        EXPECT_EQ(SecureFileTree::narrowed(copied, TreeFilter::excludingManifest).digest,
                  SecureFileTree::snapshot(tree, TreeFilter::excludingManifest).digest);
    }
}

TEST(SecureFileTreePaths, Containment)
{
    struct Case { const char *path; const char *root; bool inside; };
    // A root contains itself and whatever follows it after a slash, so /a/bc is not inside /a/b
    // although the text begins the same. Closing slashes do not count, and .. is resolved first:
    // /a/b/../c becomes /a/c, which is outside. "/" contains every absolute path, itself included.
    const Case cases[] = {
        {"/a/b", "/a/b", true},     {"/a/b/c", "/a/b", true},  {"/a/bc", "/a/b", false},
        {"/a/b/", "/a/b", true},    {"/a/b", "/a/b/", true},   {"/a", "/a/b", false},
        {"/a/b/../c", "/a/b", false}, {"/x", "/", true},        {"/", "/", true},
        {"/a/skills2", "/a/skills", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SecureFileTree::isInside(c.path, c.root), c.inside) << c.path << " in " << c.root;
    EXPECT_EQ(SecureFileTree::normalizedPath("/a/b/"), QString("/a/b"));
    // The closing slash is dropped except here, where it is the whole path.
    EXPECT_EQ(SecureFileTree::normalizedPath("/"), QString("/"));
}

TEST(SecureFileTreeEntries, KindRawValues)
{
    using Kind = FileTreeSnapshot::Entry::Kind;
    EXPECT_EQ(FileTreeSnapshot::Entry::rawValue(Kind::directory), QString("D"));
    EXPECT_EQ(FileTreeSnapshot::Entry::rawValue(Kind::file), QString("F"));
    EXPECT_EQ(FileTreeSnapshot::Entry::kindFromRawValue("F"), Kind::file);
    // Reading back is strict about case and answers nullopt for an unknown letter instead of
    // falling back on a kind.
    EXPECT_EQ(FileTreeSnapshot::Entry::kindFromRawValue("d"), std::nullopt);
}

} // namespace

TEST_F(SecureFileTreeTest, ANarrowedSnapshotEqualsTheSnapshotUnderTheNarrowerFilter)
{
    // dir/oruven.json is a folder here. TreeFilter::includes() looks at the last component and
    // would accept dir/oruven.json/inside.txt taken alone, yet a walk does not enter a folder that
    // is left out. narrowed() therefore has to drop what lies below such a folder as well.
    writeTree(tree, Files{{"SKILL.md", "s"}, {"oruven.json", "{}"}, {"nested/oruven.json", "{}"},
                          {"nested/kept.txt", "k"}, {"oruven.json-b/x", "b"}, {"dir/oruven.json/inside.txt", "i"},
                          {".hidden/f", "h"}});
    const FileTreeSnapshot all = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(SecureFileTree::narrowed(all, TreeFilter::excludingManifest),
              SecureFileTree::snapshot(tree, TreeFilter::excludingManifest));
    // Narrowing to the filter already used must change nothing, urls and digest included.
    EXPECT_EQ(SecureFileTree::narrowed(all, TreeFilter::allVisible), all);
}

// Digests are stored in manifests and compared with the assistants' copies: a tree
// must keep its digest from one version to the next. Each row pins one, computed
// from the canonical listing.
TEST_F(SecureFileTreeTest, DigestsOfTreesWithTrickyNamesStayPinned)
{
    // paths and digest are pinned separately: a wrong order shows in the first, while a change in
    // how the listing is encoded shows only in the second.
    struct Case
    {
        const char *name;
        Files files;
        TreeFilter filter;
        QStringList paths;
        const char *digest;
    };
    const QString e = QString::fromUtf8("\xC3\xA9");                     // é composed
    const QString eDecomposed = QString::fromUtf8("e\xCC\x81");          // e + U+0301
    // U+1112 U+1161 U+11AB: sorts as its NFC form U+D55C, after U+3131.
    const QString hanDecomposed = QString::fromUtf8("\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB");
    const QString kiyeok = QString::fromUtf8("\xE3\x84\xB1");            // U+3131
    const QString privateUse = QString::fromUtf8("\xEE\x80\x80");        // U+E000
    const QString tilde = QString::fromUtf8("\xEF\xBD\x9E");             // U+FF5E
    const QString linearB = QString::fromUtf8("\xF0\x90\x80\x80");       // U+10000
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");        // U+1F600
    // Order is by character, not by value or by folder: skill10.md comes before skill2.md, and
    // after "a" come space (0x20), "-", ".", "/" and "_" (0x5F), in that order. The composed and
    // decomposed rows are ordered alike but have different digests, since the names keep their own
    // bytes. In UTF-16, U+1F600 begins with the unit 0xD83D, which would wrongly put it before
    // U+E000.
    const Case cases[] = {
        {"letter case", Files{{"SKILL.md", "s"}, {"skill.md", "l"}, {"Skill.md", "k"}, {"B.txt", "b"}, {"a.txt", "a"}},
         TreeFilter::allVisible, {"B.txt", "SKILL.md", "Skill.md", "a.txt", "skill.md"},
         "632484b16cac1c7f41498ac2957506dda5b1da450e657ade69459c7a9d6699f8"},
        {"composed accents", Files{{"caf" + e + ".md", "c"}, {"cafe.md", "p"}, {"caf" + e + "s/x.md", "x"}},
         TreeFilter::allVisible, {"cafe.md", "caf" + e + ".md", "caf" + e + "s", "caf" + e + "s/x.md"},
         "accff26ad5f723b08663ed3d42d3716fa47226017f71d9ef70192ebb1a19e7b9"},
        {"decomposed accents",
         Files{{"caf" + eDecomposed + ".md", "c"}, {"cafe.md", "p"}, {"caf" + eDecomposed + "s/x.md", "x"}},
         TreeFilter::allVisible,
         {"cafe.md", "caf" + eDecomposed + ".md", "caf" + eDecomposed + "s", "caf" + eDecomposed + "s/x.md"},
         "74c888e0c57b6cb1fd4280963e0ddefd29d416339c36d9e9cdd34853ecab8e2b"},
        {"mixed forms",
         Files{{e + ".md", "1"}, {eDecomposed + "x.md", "2"}, {"f.md", "3"}, {"E.md", "4"}, {hanDecomposed + ".md", "5"},
               {kiyeok + ".md", "6"}},
         TreeFilter::allVisible, {"E.md", "f.md", e + ".md", eDecomposed + "x.md", kiyeok + ".md", hanDecomposed + ".md"},
         "919782f6c97cbf46190bc75c8ec9837f23f1aff8f162041ced4d2187f6b4ff2b"},
        {"digits", Files{{"skill10.md", "10"}, {"skill2.md", "2"}, {"skill1/x.md", "1"}, {"skill01.md", "01"}, {"9/", ""}},
         TreeFilter::allVisible, {"9", "skill01.md", "skill1", "skill1/x.md", "skill10.md", "skill2.md"},
         "871d2f31adf7c0fd40c9f28cce2549c7c7febc0bd2b86da1864df9b06bce5d4f"},
        {"dots and spaces",
         Files{{"a b.md", "s"}, {"a.b.md", "d"}, {"a-b/c.md", "h"}, {"a/c.md", "f"}, {"a_b/", ""}, {".hidden", "h"},
               {"trailing. ", "t"}},
         TreeFilter::allVisible, {"a", "a b.md", "a-b", "a-b/c.md", "a.b.md", "a/c.md", "a_b", "trailing. "},
         "09dcb51964b69c80c6ad0fdd35e8c6442f233a6262d0f4aef69bb6e444cc2010"},
        // Code points, not UTF-16 units: U+10000 and beyond sort after U+FF5E.
        {"beyond the BMP",
         Files{{tilde + ".md", "w"}, {smiley + ".md", "e"}, {linearB + "/x", "l"}, {privateUse + ".md", "p"}},
         TreeFilter::allVisible, {privateUse + ".md", tilde + ".md", linearB, linearB + "/x", smiley + ".md"},
         "200042fc6c422e83163de9c02640524389497f3128a447e8b140700c737be81f"},
        {"manifests and empty folders",
         Files{{"oruven.json", "{}"}, {"sub/oruven.json", "{}"}, {"sub/keep.md", "k"}, {"empty/", ""},
               {"Oruven.json", "O"}, {"oruven.json-dir/oruven.json/in.md", "i"}},
         TreeFilter::excludingManifest, {"Oruven.json", "empty", "oruven.json-dir", "sub", "sub/keep.md"},
         "6dcd5cdb59c855fb1b57d050e5162b0223f59d7175d2bae343835b75d9b253e6"},
    };
    int index = 0;
    for (const Case &c : cases) {
        const QString t = root + QStringLiteral("/pinned%1").arg(index++);
        writeTree(t, c.files);
        const FileTreeSnapshot snapshot = SecureFileTree::snapshot(t, c.filter);
        EXPECT_EQ(pathsOf(snapshot), c.paths) << c.name;
        EXPECT_EQ(snapshot.digest, QString::fromLatin1(c.digest)) << c.name;
        QString copied;
        // The copy works out a digest as it goes; it is held to the same pinned value, so the two
        // ways cannot drift apart.
        SecureFileTree::copyTree(t, t + "-copy", c.filter, false, &copied);
        EXPECT_EQ(copied, QString::fromLatin1(c.digest)) << c.name;
    }
}

// Of several faults in a tree, the one met first walking each folder's names in the
// standard order (case-insensitive, digits by value), a folder's contents right
// after it, is the one reported.
TEST_F(SecureFileTreeTest, OfSeveralFaultsTheFirstInTheStandardOrderOfEachFolderIsReported)
{
    // Each row puts several special entries in one tree, with different errors, so that the error
    // shows which one was met first.
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        ORUVENWorkspaceError expected;
    };
    // This order is not the entry order of a snapshot. As plain text item10 comes before item9,
    // Beta before alpha and a-b before a/z; here item9, alpha and a/z are met first. A hidden
    // folder is not entered, so the link in .git goes unseen, while a hidden link is itself a
    // fault.
    const Case cases[] = {
        {"digits by value", [](const QString &t) { makeSymlink("x", t + "/item10"); makeFifo(t + "/item9"); },
         ORUVENWorkspaceError::unsafeImport("item9")},
        {"letter case ignored", [](const QString &t) { makeFifo(t + "/Beta"); makeSymlink("x", t + "/alpha"); },
         ORUVENWorkspaceError::symlinkUnsupported("alpha")},
        {"a folder's contents before its next sibling",
         [](const QString &t) { QDir().mkpath(t + "/a"); makeSymlink("x", t + "/a/z"); makeFifo(t + "/a-b"); },
         ORUVENWorkspaceError::symlinkUnsupported("a/z")},
        {"nothing in a hidden folder is met",
         [](const QString &t) { QDir().mkpath(t + "/.git"); makeSymlink("x", t + "/.git/a"); makeFifo(t + "/z"); },
         ORUVENWorkspaceError::unsafeImport("z")},
        {"a hidden link is met in its place",
         [](const QString &t) { makeFifo(t + "/b"); makeSymlink("x", t + "/.a"); },
         ORUVENWorkspaceError::symlinkUnsupported(".a")},
        {"the reserved name among others",
         [](const QString &t) { makeFifo(t + "/zz"); QDir().mkpath(t + "/docs/.oruven"); makeSymlink("x", t + "/docs/z"); },
         ORUVENWorkspaceError::invalidPath(PathViolation::reserved)},
    };
    int index = 0;
    for (const Case &c : cases) {
        const QString t = root + QStringLiteral("/faults%1").arg(index++);
        // Ordinary files are added so that the faults are met among good entries, inside and
        // beside folders.
        writeTree(t, Files{{"SKILL.md", "s"}, {"m/n.md", "n"}});
        c.make(t);
        const auto error = workspaceErrorOf([&] { SecureFileTree::snapshot(t, TreeFilter::excludingManifest); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, c.expected) << c.name << ": " << error->what();
        // The copy must report the same first fault as the snapshot, and leave nothing behind.
        const auto copyError = workspaceErrorOf([&] { SecureFileTree::copyTree(t, t + "-copy", TreeFilter::allVisible); });
        ASSERT_TRUE(copyError) << c.name;
        EXPECT_EQ(*copyError, c.expected) << c.name;
        EXPECT_FALSE(pathExists(t + "-copy")) << c.name;
    }
}

TEST_F(SecureFileTreeTest, TwoNamesOfOneComposedFormAreBothKeptWithTheirOwnBytes)
{
    // The entry order cannot tell them apart; they follow each other, in the order of
    // the folder's listing.
    const QString composed = QString::fromUtf8("\xC3\xA9.md");
    const QString decomposed = QString::fromUtf8("e\xCC\x81.md");
    // The twins have 1 and 2 bytes, so taking one for the other shows in the size. The file system
    // must accept both names as different files, which the count of 3 entries confirms.
    writeTree(tree, Files{{composed, "1"}, {decomposed, "22"}, {"f.md", "3"}});
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    ASSERT_EQ(snapshot.entries.size(), 3);
    EXPECT_EQ(snapshot.entries[0].relativePath, QStringLiteral("f.md"));
    const QStringList twins{snapshot.entries[1].relativePath, snapshot.entries[2].relativePath};
    // The folder's listing decides which twin comes first, and that differs between file systems,
    // so both orders are accepted. f.md is certain to be first, as U+00E9 comes after f.
    EXPECT_TRUE(twins == (QStringList{composed, decomposed}) || twins == (QStringList{decomposed, composed}));
    // Reads each file through its url: an entry holding the other twin's bytes as its name would
    // open the wrong file and give the wrong size.
    for (const FileTreeSnapshot::Entry &entry : snapshot.entries)
        EXPECT_EQ(entry.size, readBytes(entry.url).size()) << entry.relativePath.toStdString();
    // However the tie falls, it falls the same way for an unchanged folder, otherwise the digest
    // would vary from one snapshot to the next.
    EXPECT_EQ(SecureFileTree::snapshot(tree, TreeFilter::allVisible), snapshot);
}
