#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/PlatformError.h"
#include "ORUVENInfrastructure/Workspace/SecureFileTree.h"
#include "ORUVENInfrastructure/Workspace/Sha256.h"

#include <cerrno>

using namespace oruven;
using namespace oruven::testing;

namespace {

const QString emptyDigest = QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

class SecureFileTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        root = fs::standardize(temporary.path());
        tree = root + QStringLiteral("/tree");
        QDir().mkpath(tree);
    }
    void TearDown() override
    {
        fs::setFaultHook({});
        fs::removeTree(root);   // QTemporaryDir cannot remove names that are not UTF-8
    }
    QString at(const QString &relative) const { return tree + QLatin1Char('/') + relative; }

    QTemporaryDir temporary;
    QString root;
    QString tree;
};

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
    EXPECT_EQ(snapshot.relativeFiles(), QStringList{"SKILL.md"});
    EXPECT_EQ(snapshot.entries[0].size, 3);
    EXPECT_EQ(snapshot.entries[1].fileDigest, std::nullopt);

    QDir().mkpath(root + "/empty/.git");
    writeBytes(root + "/empty/.DS_Store", "x");
    const FileTreeSnapshot empty = SecureFileTree::snapshot(root + "/empty", TreeFilter::allVisible);
    EXPECT_TRUE(empty.entries.isEmpty());
    EXPECT_EQ(empty.digest, emptyDigest);
}

TEST_F(SecureFileTreeTest, EntryOrderIsPlainTextOrderOfRelativePaths)
{
    writeTree(tree, Files{{"docs/a.txt", "a"}, {"docs-b", "b"}, {"Zeta", "z"}, {"alpha", "a"},
                          {"scripts/run.sh", "r"}, {"a/b/c.txt", "c"}});
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(snapshot), (QStringList{"Zeta", "a", "a/b", "a/b/c.txt", "alpha", "docs", "docs-b",
                                              "docs/a.txt", "scripts", "scripts/run.sh"}));
    EXPECT_EQ(snapshot.relativeFiles(), (QStringList{"Zeta", "a/b/c.txt", "alpha", "docs-b", "docs/a.txt",
                                                     "scripts/run.sh"}));

    // Composed forms decide the order; the paths keep the bytes the file system gave.
    const QString decomposed = QString::fromUtf8("e\xCC\x81.md");   // e + U+0301, after "f.md" once composed
    writeTree(root + "/accents", Files{{decomposed, "e"}, {"f.md", "f"}});
    const FileTreeSnapshot accents = SecureFileTree::snapshot(root + "/accents", TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(accents), (QStringList{"f.md", decomposed}));
    EXPECT_EQ(accents.entries[1].relativePath.toUtf8(), QByteArray("e\xCC\x81.md"));
}

TEST_F(SecureFileTreeTest, ANameBeginningWithAByteOrderMarkKeepsIt)
{
    // U+FEFF is a character of the name like any other: "\uFEFFSKILL.md" is not SKILL.md.
    const QString bom(QChar(0xFEFF));
    writeTree(tree, Files{{"SKILL.md", "real"}, {bom + "SKILL.md", "other!"}, {bom + "docs/a.md", "a"}});
    const FileTreeSnapshot snapshot = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(pathsOf(snapshot), (QStringList{"SKILL.md", bom + "SKILL.md", bom + "docs", bom + "docs/a.md"}));
    EXPECT_EQ(snapshot.entries[0].size, 4);
    EXPECT_EQ(snapshot.entries[1].size, 6);
    EXPECT_EQ(snapshot.entries[1].url, at(bom + "SKILL.md"));

    SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible);
    EXPECT_EQ(readBytes(root + "/copy/SKILL.md"), QByteArray("real"));
    EXPECT_EQ(readBytes(root + "/copy/" + bom + "SKILL.md"), QByteArray("other!"));
    EXPECT_EQ(readBytes(root + "/copy/" + bom + "docs/a.md"), QByteArray("a"));
    EXPECT_EQ(SecureFileTree::snapshot(root + "/copy", TreeFilter::allVisible).digest, snapshot.digest);
}

TEST_F(SecureFileTreeTest, FiltersLeaveOutHiddenEntriesAndTheManifestAtEveryDepth)
{
    struct Case { const char *path; bool all; bool excluding; };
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
    fs::move(tree, root + "/renamed");
    EXPECT_EQ(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
    writeBytes(root + "/renamed/SKILL.md", "hellO");
    EXPECT_NE(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
    writeBytes(root + "/renamed/SKILL.md", "hello");
    fs::move(root + "/renamed/docs/x.txt", root + "/renamed/docs/y.txt");
    EXPECT_NE(SecureFileTree::snapshot(root + "/renamed", TreeFilter::allVisible).digest, before);
}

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
             QFile file(t + "/" + tooBig);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(SecureFileTree::maximumFileSize + 1));
         }, ORUVENWorkspaceError::unsafeImport("big.bin")},
        {"not UTF-8", [](const QString &t) {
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
            const auto copyError = workspaceErrorOf([&] { SecureFileTree::copyTree(t, t + "-copy", filter); });
            ASSERT_TRUE(copyError) << c.name;
            EXPECT_EQ(*copyError, c.expected) << c.name;
            EXPECT_FALSE(pathExists(t + "-copy")) << c.name;
        }
    }
}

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
    writeTree(tree, Files{{"SKILL.md", "s"}, {"empty.txt", ""}, {"empty-dir/", ""}, {"scripts/run.sh", "#!"},
                          {"oruven.json", "{}"}, {".git/HEAD", "h"}});
    ::chmod(at("scripts/run.sh").toUtf8().constData(), 0755);
    const QString copy = root + "/copy";
    SecureFileTree::copyTree(tree, copy, TreeFilter::excludingManifest);
    EXPECT_EQ(SecureFileTree::snapshot(copy, TreeFilter::allVisible).digest,
              SecureFileTree::snapshot(tree, TreeFilter::excludingManifest).digest);
    EXPECT_FALSE(pathExists(copy + "/oruven.json"));
    EXPECT_FALSE(pathExists(copy + "/.git"));
    EXPECT_TRUE(QFileInfo(copy + "/empty-dir").isDir());
    EXPECT_EQ(permissionsOf(copy), 0700u);
    EXPECT_EQ(permissionsOf(copy + "/scripts"), 0700u);
    EXPECT_EQ(permissionsOf(copy + "/scripts/run.sh"), 0600u);
    EXPECT_EQ(permissionsOf(copy + "/empty.txt"), 0600u);
}

TEST_F(SecureFileTreeTest, CopyOntoAnExistingDestinationLeavesItUntouched)
{
    writeBytes(at("SKILL.md"), "s");
    writeBytes(root + "/existing/keep", "k");
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/existing", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La destination existe déjà : existing")));
    EXPECT_EQ(entriesOf(root + "/existing"), QStringList{"keep"});
    makeSymlink(root + "/nowhere", root + "/dangling");
    EXPECT_TRUE(workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/dangling", TreeFilter::allVisible); }));
}

TEST_F(SecureFileTreeTest, AFileSwappedForALinkDuringACopyFailsAndLeavesNoDestination)
{
    writeTree(tree, Files{{"SKILL.md", "s"}, {"z-last.txt", "z"}});
    writeBytes(root + "/secret", "secret");
    bool swapped = false;
    // The swap happens after the copy's own listing, right before the file is re-tested.
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        if (!swapped && operation == fs::Operation::write && target.endsWith("/copy/SKILL.md")) {
            swapped = true;
            QFile::remove(at("z-last.txt"));
            makeSymlink(root + "/secret", at("z-last.txt"));
        }
        return 0;
    });
    EXPECT_EQ(*workspaceErrorOf([&] { SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible); }),
              ORUVENWorkspaceError::symlinkUnsupported("z-last.txt"));
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(pathExists(root + "/copy"));
}

TEST_F(SecureFileTreeTest, AFailedWriteDuringACopyRemovesTheDestination)
{
    writeTree(tree, Files{{"SKILL.md", "s"}, {"b.txt", "b"}});
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &target) {
        return operation == fs::Operation::write && target.endsWith("/copy/b.txt") ? ENOSPC : 0;
    });
    EXPECT_EQ(platformErrorOf([&] { SecureFileTree::copyTree(tree, root + "/copy", TreeFilter::allVisible); }), ENOSPC);
    EXPECT_FALSE(pathExists(root + "/copy"));
}

TEST(SecureFileTreePaths, Containment)
{
    struct Case { const char *path; const char *root; bool inside; };
    const Case cases[] = {
        {"/a/b", "/a/b", true},     {"/a/b/c", "/a/b", true},  {"/a/bc", "/a/b", false},
        {"/a/b/", "/a/b", true},    {"/a/b", "/a/b/", true},   {"/a", "/a/b", false},
        {"/a/b/../c", "/a/b", false}, {"/x", "/", true},        {"/", "/", true},
        {"/a/skills2", "/a/skills", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SecureFileTree::isInside(c.path, c.root), c.inside) << c.path << " in " << c.root;
    EXPECT_EQ(SecureFileTree::normalizedPath("/a/b/"), QString("/a/b"));
    EXPECT_EQ(SecureFileTree::normalizedPath("/"), QString("/"));
}

TEST(SecureFileTreeEntries, KindRawValues)
{
    using Kind = FileTreeSnapshot::Entry::Kind;
    EXPECT_EQ(FileTreeSnapshot::Entry::rawValue(Kind::directory), QString("D"));
    EXPECT_EQ(FileTreeSnapshot::Entry::rawValue(Kind::file), QString("F"));
    EXPECT_EQ(FileTreeSnapshot::Entry::kindFromRawValue("F"), Kind::file);
    EXPECT_EQ(FileTreeSnapshot::Entry::kindFromRawValue("d"), std::nullopt);
}

} // namespace

TEST_F(SecureFileTreeTest, ANarrowedSnapshotEqualsTheSnapshotUnderTheNarrowerFilter)
{
    writeTree(tree, Files{{"SKILL.md", "s"}, {"oruven.json", "{}"}, {"nested/oruven.json", "{}"},
                          {"nested/kept.txt", "k"}, {"oruven.json-b/x", "b"}, {"dir/oruven.json/inside.txt", "i"},
                          {".hidden/f", "h"}});
    const FileTreeSnapshot all = SecureFileTree::snapshot(tree, TreeFilter::allVisible);
    EXPECT_EQ(SecureFileTree::narrowed(all, TreeFilter::excludingManifest),
              SecureFileTree::snapshot(tree, TreeFilter::excludingManifest));
    EXPECT_EQ(SecureFileTree::narrowed(all, TreeFilter::allVisible), all);
}
