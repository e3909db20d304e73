/*
 * Checks how a resource bundle picks its root folder and how its path and URL lookups behave,
 * using real temporary folders. The lookup test first creates files with touch, then builds a
 * bundle on their folder and compares the answers with the paths it made itself.
 */
#include "ORUVENApp/App/ORUVENResources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// The assertion inside ends this helper but not the calling test, which goes on to its own checks.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(ResourceBundleTest, CompiledBundleComesFirstThenTheFolderBesideTheProgram)
{
    QTemporaryDir compiled;
    QTemporaryDir program;
    QDir(program.path()).mkdir(ORUVENResources::bundleName);
    // filePath joins the names without looking at the disk; the mkdir above is what lets the
    // second locate find this folder.
    const QString beside = program.filePath(ORUVENResources::bundleName);

    EXPECT_EQ(ResourceBundle::locate(compiled.path(), program.path()).root(), compiled.path());
    EXPECT_EQ(ResourceBundle::locate(compiled.filePath("missing"), program.path()).root(), beside);
    // The second folder exists but holds no bundle folder, so neither candidate fits and the root
    // stays empty.
    EXPECT_EQ(ResourceBundle::locate(compiled.filePath("missing"), compiled.path()).root(), QString());
}

TEST(ResourceBundleTest, LookupsAnswerNoneForMissingResources)
{
    QTemporaryDir root;
    touch(root.filePath("Fonts/Brand.ttf"));
    touch(root.filePath("Backdrop.png"));
    const ResourceBundle bundle(root.path());

    EXPECT_EQ(bundle.path("Brand", "ttf", "Fonts"), root.filePath("Fonts/Brand.ttf"));
    // The file exists under Fonts, but without that argument the search stays at the root.
    EXPECT_FALSE(bundle.path("Brand", "ttf"));
    EXPECT_EQ(bundle.path("Backdrop", "png"), root.filePath("Backdrop.png"));
    EXPECT_FALSE(bundle.path("Backdrop", "jpg"));
    EXPECT_FALSE(bundle.path("Fonts", ""));         // a folder is no resource
    EXPECT_FALSE(bundle.path("../Backdrop", "png")); // names stay inside the bundle
    EXPECT_EQ(bundle.url("Backdrop", "png"), QUrl::fromLocalFile(root.filePath("Backdrop.png")).toString());

    const ResourceBundle empty;
    EXPECT_FALSE(empty.path("Backdrop", "png"));
    EXPECT_FALSE(empty.url("Backdrop", "png"));
}

TEST(ResourceBundleTest, TheSharedBundleIsDeterminedOnce)
{
    const ResourceBundle &first = ORUVENResources::bundle();
    const ResourceBundle &second = ORUVENResources::bundle();
    EXPECT_EQ(&first, &second);
    // Without compiled resources yet, every lookup degrades to none.
    EXPECT_FALSE(first.path("no-such-resource", "png"));
}

} // namespace
