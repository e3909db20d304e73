/*
 * Tests how the application's environment is built from a snapshot of the process: folder paths,
 * the settings store and the models made from both. Most environment tests pass a map of variables
 * through build, which adds a fixed home, a fixed process number and a temporary settings folder,
 * so results do not depend on the machine's own variables. Separate tests read the real process
 * and install Qt's French translations. Those translations act on the whole application, so each
 * case removes what it installed.
 */
#include "ModelTestSupport.h"

#include "ORUVENCore/Contracts/WorkspaceLocating.h"

#include "ORUVENApp/App/QtTranslations.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

using namespace oruven;
using namespace oruven::testing;

namespace {

// Gives a constant default workspace, so a test can tell the fallback from a path taken from a
// variable.
class FixedLocator : public WorkspaceLocating
{
public:
    QString defaultWorkspaceURL() const override { return QStringLiteral("/home/ana/ORUVEN"); }
};

class EnvironmentTest : public ::testing::Test
{
protected:
    // Every field is filled in here and nothing is read from the running process. The number 4242
    // reappears in the name of the test-mode settings file.
    ProcessSnapshot process(const QHash<QByteArray, QByteArray> &variables) const
    {
        ProcessSnapshot snapshot;
        snapshot.environment = variables;
        snapshot.homeDirectory = QStringLiteral("/home/ana");
        snapshot.processID = 4242;
        snapshot.defaultsDirectory = folder.path();
        return snapshot;
    }
    AppEnvironment build(const QHash<QByteArray, QByteArray> &variables) const
    {
        return AppEnvironment::live(FixedLocator(), service, process(variables));
    }

    QTemporaryDir folder;
    std::shared_ptr<FakeWorkspaceService> service = std::make_shared<FakeWorkspaceService>();
};

// A case without a value leaves the variable unset, which differs from setting it to an empty
// string.
struct PathCase
{
    const char *label;
    std::optional<QByteArray> value;
    QString expected;
};

TEST_F(EnvironmentTest, PathVariablesAreUsedOnlyWhenUsable)
{
    const QString fallback = QStringLiteral("/home/ana/ORUVEN");
    // Relative, padded, badly encoded or otherwise unusable values give the fallback; usable ones
    // are normalised, so "/srv/a/../w" becomes "/srv/w". The embedded NUL case passes the length 8
    // explicitly (six characters, the NUL and "x"), because the bytes would otherwise end at the
    // NUL.
    const PathCase cases[] = {
        {"absent", std::nullopt, fallback},
        {"empty", QByteArray(""), fallback},
        {"relative", QByteArray("work/ORUVEN"), fallback},
        {"dot relative", QByteArray("./ORUVEN"), fallback},
        {"leading space", QByteArray(" /srv/w"), fallback},
        {"not UTF-8", QByteArray("/srv/\xff\xfe"), fallback},
        {"byte order mark first", QByteArray("\xEF\xBB\xBF/srv/w"), fallback},
        {"embedded NUL", QByteArray("/srv/w\0x", 8), fallback},
        {"plain", QByteArray("/srv/w"), "/srv/w"},
        {"UTF-8 name", QByteArray("/srv/caf\xC3\xA9"), QString::fromUtf8("/srv/caf\xC3\xA9")},
        {"dot-dot resolved", QByteArray("/srv/a/../w"), "/srv/w"},
        {"dot and repeated slashes", QByteArray("//srv/./w//"), "/srv/w"},
        {"dot-dot above the root", QByteArray("/../srv"), "/srv"},
        {"root", QByteArray("/"), "/"},
    };
    for (const PathCase &c : cases) {
        QHash<QByteArray, QByteArray> variables;
        // Inserted only when the case has a value, so that "absent" really means a missing entry.
        if (c.value)
            variables.insert("ORUVEN_WORKSPACE_PATH", *c.value);
        EXPECT_EQ(build(variables).workspaceURL, c.expected) << c.label;
    }
}

TEST_F(EnvironmentTest, PathsAreStandardisedByTextWithoutResolvingLinks)
{
    QTemporaryDir real;
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(real.path(), link));
    // By text alone, "link/./skills/.." shortens to "link". Resolving the link would give the real
    // folder's path instead and fail the comparison.
    const AppEnvironment environment =
        build({{"ORUVEN_CLAUDE_SKILLS_PATH", (link + QStringLiteral("/./skills/..")).toUtf8()}});
    EXPECT_EQ(environment.claudeRoot, link);
}

TEST_F(EnvironmentTest, DefaultsComeFromTheHomeFolderAndTheLocator)
{
    const AppEnvironment environment = build({});
    EXPECT_EQ(environment.workspaceURL, QStringLiteral("/home/ana/ORUVEN"));
    EXPECT_EQ(environment.claudeRoot, QStringLiteral("/home/ana/.claude/skills"));
    EXPECT_EQ(environment.codexRoot, QStringLiteral("/home/ana/.codex/skills"));
    // Compares shared pointers, so it must be the very service passed in.
    EXPECT_EQ(environment.workspaceService, service);
}

TEST_F(EnvironmentTest, EachPathVariableReplacesItsOwnFolder)
{
    // The three values differ, so a variable applied to the wrong folder would show. The trailing
    // slash of the last one also has to disappear.
    const AppEnvironment environment = build({{"ORUVEN_WORKSPACE_PATH", "/a/w"},
                                              {"ORUVEN_CLAUDE_SKILLS_PATH", "/a/claude"},
                                              {"ORUVEN_CODEX_SKILLS_PATH", "/a/codex/"}});
    EXPECT_EQ(environment.workspaceURL, QStringLiteral("/a/w"));
    EXPECT_EQ(environment.claudeRoot, QStringLiteral("/a/claude"));
    EXPECT_EQ(environment.codexRoot, QStringLiteral("/a/codex"));
}

struct TestModeCase
{
    const char *label;
    std::optional<QByteArray> value;
    bool suite;
};

TEST_F(EnvironmentTest, OnlyTheValueOneSelectsTheProcessSuite)
{
    // Outside test mode the settings file has a fixed name; in test mode the name carries the
    // process number, which keeps concurrent test processes apart.
    const QString standard = folder.filePath(QStringLiteral("app.oruven.desktop.conf"));
    const QString suite = folder.filePath(QStringLiteral("app.oruven.desktop.ui-test.4242.conf"));
    // The value is compared exactly: "01", " 1" and "true" all leave the standard store in use.
    const TestModeCase cases[] = {
        {"absent", std::nullopt, false}, {"one", QByteArray("1"), true},   {"true", QByteArray("true"), false},
        {"01", QByteArray("01"), false},  {"space one", QByteArray(" 1"), false}, {"empty", QByteArray(""), false},
    };
    for (const TestModeCase &c : cases) {
        QHash<QByteArray, QByteArray> variables{{"ORUVEN_CLAUDE_SKILLS_PATH", "/a/claude"}};
        if (c.value)
            variables.insert("ORUVEN_TEST_MODE", *c.value);
        const AppEnvironment environment = build(variables);
        EXPECT_EQ(environment.defaults->fileName(), c.suite ? suite : standard) << c.label;
        // The path variables work with or without the test mode.
        EXPECT_EQ(environment.claudeRoot, QStringLiteral("/a/claude")) << c.label;
    }
}

TEST_F(EnvironmentTest, ATestModeProcessDoesNotSeeTheStandardFlag)
{
    {
        // The inner scope and the sync put the flag on disk and close this environment before the
        // test-mode one is built in the same folder.
        const AppEnvironment standard = build({});
        standard.defaults->setValue(onboardingCompletedKey(), true);
        standard.defaults->sync();
    }
    const AppEnvironment testMode = build({{"ORUVEN_TEST_MODE", "1"}});
    auto model = testMode.makeAppModel();
    model->start();
    service->answer(service->last(), overviewOf({}));
    drain();
    // The stored flag says that onboarding is done, so reaching the onboarding phase shows that
    // the test-mode store did not pick it up.
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
    model.reset();
    drain();
}

TEST_F(EnvironmentTest, AnUnreadableSuiteFallsBackToTheStandardStore)
{
    const QString suite = folder.filePath(QStringLiteral("app.oruven.desktop.ui-test.4242.conf"));
    QFile file(suite);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An unclosed section header, an unclosed quote and control bytes are meant to make QSettings
    // report a format error.
    file.write("[General\nbroken = \"unterminated\n\x01\x02");
    file.close();
    const AppEnvironment environment = build({{"ORUVEN_TEST_MODE", "1"}});
    // Whether this content counts as a format error is up to Qt. If the file was accepted, there
    // is no fallback to test, so the test is skipped rather than failed.
    if (environment.defaults->fileName() == suite) {
        GTEST_SKIP() << "this Qt reads the file without a format error";
    }
    EXPECT_EQ(environment.defaults->fileName(), folder.filePath(QStringLiteral("app.oruven.desktop.conf")));
}

TEST_F(EnvironmentTest, ModelsShareTheServiceAndTheStore)
{
    const AppEnvironment environment = build({{"ORUVEN_WORKSPACE_PATH", "/a/w"}});
    auto first = environment.makeAppModel();
    auto second = environment.makeAppModel();
    EXPECT_NE(first, second);
    first->start();
    second->start();
    // An assertion rather than an expectation, because the lines below index both calls.
    ASSERT_EQ(service->calls.size(), 2);
    EXPECT_EQ(service->calls[0].text(), "bootstrap(/a/w, /home/ana/.claude/skills, /home/ana/.codex/skills)");
    EXPECT_EQ(service->calls[1].text(), service->calls[0].text());
    // Both bootstrap calls are still unanswered; they are cancelled while the two models exist.
    service->cancelAll();
    drain();
}

TEST(ProcessSnapshotTest, CurrentReadsTheRealProcess)
{
    // The byte 0xFF can never occur in UTF-8, so getting it back unchanged shows that the snapshot
    // keeps raw bytes without decoding them.
    qputenv("ORUVEN_SNAPSHOT_PROBE", QByteArray("/x/\xff"));
    const ProcessSnapshot snapshot = ProcessSnapshot::current();
    EXPECT_EQ(snapshot.environment.value("ORUVEN_SNAPSHOT_PROBE"), QByteArray("/x/\xff"));
    EXPECT_EQ(snapshot.processID, QCoreApplication::applicationPid());
    EXPECT_FALSE(snapshot.homeDirectory.isEmpty());
    qunsetenv("ORUVEN_SNAPSHOT_PROBE");
}

// Qt's French catalogues, installed at start-up from a folder holding some,
// none or broken ones; "Cancel" is the text of Qt's dialog buttons.
struct TranslationCase
{
    const char *name;
    QStringList realCatalogues;   // copied from this Qt's translations folder
    QStringList brokenCatalogues; // files of that name holding no catalogue
    // Compared as a list, so the order of installation counts as well as the names.
    QStringList installed;
    const char *cancelText;
};

class QtTranslationsTest : public ::testing::TestWithParam<TranslationCase>
{
protected:
    void TearDown() override
    {
        // Installed translators affect the whole application. Left in place, a French catalogue
        // would make later cases that expect "Cancel" see "Annuler".
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QTemporaryDir folder;
    QList<QTranslator *> translators;
};

TEST_P(QtTranslationsTest, InstallsTheCataloguesFound)
{
    const TranslationCase &c = GetParam();
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &name : c.realCatalogues) {
        const QString source = qtFolder + QLatin1Char('/') + name + QStringLiteral(".qm");
        // Real catalogues come from the Qt installation, which may lack them; their absence skips
        // the case instead of failing it.
        if (!QFile::exists(source))
            GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
        ASSERT_TRUE(QFile::copy(source, folder.filePath(name + QStringLiteral(".qm"))));
    }
    for (const QString &name : c.brokenCatalogues) {
        QFile file(folder.filePath(name + QStringLiteral(".qm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object is destroyed at the end of each pass, which writes the text out before
        // the installation below reads the folder.
        file.write("not a catalogue");
    }

    translators = QtTranslations::installFrench(*QCoreApplication::instance(), folder.path());

    QStringList installed;
    // Reduces each path to its bare name, so "qtbase_fr.qm" in the temporary folder compares as
    // "qtbase_fr".
    for (const QTranslator *translator : translators)
        installed.append(QFileInfo(translator->filePath()).completeBaseName());
    EXPECT_EQ(installed, c.installed);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancelText));
}

// In the last case all three files are valid, yet "qt_fr" must not be installed beside the other
// two. Broken files must be passed over without changing the English text. The final function
// names each case, and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, QtTranslationsTest,
    ::testing::Values(
        TranslationCase{"None", {}, {}, {}, "Cancel"},
        TranslationCase{"Broken", {}, {"qtbase_fr", "qtdeclarative_fr", "qt_fr"}, {}, "Cancel"},
        TranslationCase{"BaseOnly", {"qtbase_fr"}, {}, {"qtbase_fr"}, "Annuler"},
        TranslationCase{"AllThree", {"qtbase_fr", "qtdeclarative_fr", "qt_fr"}, {},
                        {"qtbase_fr", "qtdeclarative_fr"}, "Annuler"}),
    [](const ::testing::TestParamInfo<TranslationCase> &info) { return std::string(info.param.name); });

TEST(QtTranslationsDirectoryTest, NoFolderInstallsNothing)
{
    // A null string stands for having no folder at all, unlike the "None" case above, where the
    // folder exists but is empty.
    EXPECT_TRUE(QtTranslations::installFrench(*QCoreApplication::instance(), QString()).isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
