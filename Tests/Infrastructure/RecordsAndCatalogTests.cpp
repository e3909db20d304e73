/*
 * Checks how the service reads and writes its JSON records: skill manifests, workspace metadata
 * and the category catalogue. One group of tests plants odd or faulty records on disk, reloads and
 * compares the overview or the exact error, including which error wins when there are several.
 * Another group calls the service's own functions directly through a ServiceTestAccess
 * specialisation, to check written bytes, permissions and the rules for names, colours and
 * identifiers. Table tests clear the folders or replace the catalogue before each case, so a fault
 * does not leak into the next one.
 */
#include "WorkspaceFixture.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace oruven;
using namespace oruven::testing;

namespace {
// An empty type used as a template argument. Being in an unnamed namespace, it belongs to this
// file, so the specialisation below cannot clash with one made for another tag.
struct RecordsTag {};
} // namespace

// Forwards to functions of LocalWorkspaceService without adding checks or conversions, so a result
// or an exception seen by a test is the service's own.
template <>
struct oruven::ServiceTestAccess<RecordsTag>
{
    using Service = LocalWorkspaceService;
    static void writeManifest(const SkillManifest &m, const QString &folder) { Service::writeManifest(m, folder); }
    static SkillManifest readManifest(const QString &folder) { return Service::readManifest(folder); }
    static QString name(const QString &text) { return Service::validatedCategoryName(text); }
    static QString color(const QString &text) { return Service::validatedColorHex(text); }
    // existing holds the identifiers already taken; the result avoids them by adding a number.
    static QString identifier(const QString &name, const QSet<QString> &existing)
    {
        return Service::categoryIdentifier(name, existing);
    }
    static QDateTime now() { return Service::currentDate(); }
    // Returns a copy of the configuration. configuration_ is dereferenced without a check, so the
    // service must have been bootstrapped, as RecordsTest::SetUp does.
    static Configuration config(Service &service) { return *service.configuration_; }
    static void writeCatalog(const QList<SkillCategory> &categories, const Configuration &config)
    {
        // The schema version is fixed at 1, the version that the reader accepts.
        Service::writeCategoryCatalog(Service::CategoryCatalog{1, categories}, config);
    }
};

namespace {

using Access = ServiceTestAccess<RecordsTag>;

class RecordsTest : public WorkspaceFixture
{
public:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        bootstrap();
    }
};

TEST_F(RecordsTest, PlainFilesAndHiddenEntriesAmongSkillFoldersAreIgnored)
{
    writeActiveSkill("demo");
    // A plain file, a hidden folder without a manifest and a hidden link are all skipped. The same
    // link under a visible name makes the listing fail, as the next test shows.
    writeBytes(workspace + "/skills/README.md", "readme");
    writeBytes(workspace + "/skills/.git/HEAD", "ref");
    makeSymlink(outside, workspace + "/skills/.hidden-link");
    const WorkspaceOverview overview = reload();
    ASSERT_EQ(overview.skills.size(), 1);
    EXPECT_EQ(overview.skills[0].slug, QString("demo"));
}

// One bad folder makes the whole reload throw; the listing does not skip it and return the rest.
// Each case plants its fault and names the exact error, path included where the error carries one.
TEST_F(RecordsTest, InconsistentSkillFoldersFailEveryListing)
{
    struct Case
    {
        const char *name;
        std::function<void(RecordsTest &)> make;
        // A function, not a value, because some errors contain paths that are known only from the
        // running fixture.
        std::function<ORUVENWorkspaceError(RecordsTest &)> expected;
    };
    // The cases capture this by reference, so it has to be declared before them and live as long
    // as they do.
    const auto manifestPath = [](RecordsTest &t, const QString &slug) { return t.skillFolder(slug) + "/oruven.json"; };
    const Case cases[] = {
        {"visible link", [](RecordsTest &t) { makeSymlink(t.outside, t.workspace + "/skills/linked"); },
         [](RecordsTest &t) { return ORUVENWorkspaceError::symlinkUnsupported(t.workspace + "/skills/linked"); }},
        {"no manifest", [](RecordsTest &t) { writeTree(t.skillFolder("bare"), Files{{"SKILL.md", "x"}}); },
         [&](RecordsTest &t) { return ORUVENWorkspaceError::malformedManifest(manifestPath(t, "bare")); }},
        {"schema 2", [](RecordsTest &t) { auto m = makeManifest("two"); m.schemaVersion = 2; t.writeActiveSkill(m, {}); },
         [&](RecordsTest &t) { return ORUVENWorkspaceError::malformedManifest(manifestPath(t, "two")); }},
        {"revision 0", [](RecordsTest &t) { auto m = makeManifest("zero"); m.revision = 0; t.writeActiveSkill(m, {}); },
         [&](RecordsTest &t) { return ORUVENWorkspaceError::malformedManifest(manifestPath(t, "zero")); }},
        {"not JSON", [](RecordsTest &t) { writeTree(t.skillFolder("junk"), Files{{"oruven.json", "{oops"}}); },
         [&](RecordsTest &t) { return ORUVENWorkspaceError::malformedManifest(manifestPath(t, "junk")); }},
        {"manifest is a link", [](RecordsTest &t) {
             // The manifest behind the link is valid, so the link itself is the reason for the
             // refusal.
             const auto m = makeManifest("linked-manifest");
             writeBytes(t.outside + "/m.json", manifestBytes(m));
             QDir().mkpath(t.skillFolder(m.slug));
             makeSymlink(t.outside + "/m.json", t.skillFolder(m.slug) + "/oruven.json");
         }, [&](RecordsTest &t) { return ORUVENWorkspaceError::malformedManifest(manifestPath(t, "linked-manifest")); }},
        {"folder differs from slug", [](RecordsTest &t) {
             // The slug is valid and the manifest is readable; only the folder's extra "-2" is
             // wrong.
             const auto m = makeManifest("my-skill");
             writeTree(t.workspace + "/skills/my-skill-2", Files{{"oruven.json", manifestBytes(m)}});
         }, [](RecordsTest &) {
             return ORUVENWorkspaceError::integrityFailure("Le dossier canonique ne correspond pas au slug du manifeste.");
         }},
        {"slug breaks the rule", [](RecordsTest &t) {
             // The folder name "bad" does not match the slug either, yet the invalid slug is what
             // gets reported: the slug rule is checked before the folder is compared with it.
             auto m = makeManifest("Bad Slug");
             writeTree(t.workspace + "/skills/bad", Files{{"oruven.json", manifestBytes(m)}});
         }, [](RecordsTest &) { return ORUVENWorkspaceError::invalidPath(PathViolation::invalidSlug); }},
        {"same slug in two cases", [](RecordsTest &t) {
             // Folder names may differ from the slug in case, so each folder is acceptable alone
             // and the repeated slug is what remains. The case needs a file system that keeps
             // "skill" and "Skill" apart.
             writeTree(t.workspace + "/skills/skill", Files{{"oruven.json", manifestBytes(makeManifest("skill"))}});
             writeTree(t.workspace + "/skills/Skill", Files{{"oruven.json", manifestBytes(makeManifest("skill"))}});
         }, [](RecordsTest &) { return ORUVENWorkspaceError::integrityFailure("Un slug de skill est dupliqué."); }},
        {"same id twice (ids first)", [](RecordsTest &t) {
             // Two faults at once: alpha and alpha-2 share an id, and the two gamma folders share
             // a slug. The expected error names the id, so ids are compared before slugs.
             auto a = makeManifest("alpha");
             auto b = a;
             b.slug = "alpha-2";
             t.writeActiveSkill(a, {});
             t.writeActiveSkill(b, {});
             auto c = makeManifest("gamma");
             writeTree(t.workspace + "/skills/Gamma", Files{{"oruven.json", manifestBytes(c)}});
             writeTree(t.workspace + "/skills/gamma", Files{{"oruven.json", manifestBytes(makeManifest("gamma"))}});
         }, [](RecordsTest &) { return ORUVENWorkspaceError::integrityFailure("Un identifiant de skill est dupliqué."); }},
        {"trash folder named in lower case", [](RecordsTest &t) {
             const auto m = makeManifest("trashed");
             // Unlike a skill folder, a trash folder must match in case as well: the id is right,
             // and lower case alone is enough to be refused.
             writeTree(t.workspace + "/.oruven/trash/" + uuidText(m.id).toLower(), Files{{"oruven.json", manifestBytes(m)}});
         }, [](RecordsTest &) {
             return ORUVENWorkspaceError::integrityFailure(
                 "Le dossier de corbeille ne correspond pas à l’identifiant du manifeste.");
         }},
    };
    for (const Case &c : cases) {
        // Both trees are emptied and created again, so that a case fails for its own fault and not
        // for one left by the case before.
        fs::removeTree(workspace + "/skills");
        fs::removeTree(workspace + "/.oruven/trash");
        QDir().mkpath(workspace + "/skills");
        QDir().mkpath(workspace + "/.oruven/trash");
        c.make(*this);
        const auto error = workspaceErrorOf([&] { reload(); });
        // Stops here when nothing was thrown, since the next line dereferences the error.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, c.expected(*this)) << c.name << ": " << error->what();
    }
}

TEST_F(RecordsTest, InAFolderOfManySkillsTheFirstFaultInListingOrderDecides)
{
    // Enough skill folders for their manifests to be read in parallel.
    QList<SkillManifest> manifests;
    // Three digits, skill-000 to skill-079, keep the order by name equal to the order by number,
    // and manifests[i] belongs to the folder with number i.
    for (int i = 0; i < 80; ++i)
        manifests.append(writeActiveSkill(makeManifest(QStringLiteral("skill-%1").arg(i, 3, 10, QLatin1Char('0'))), {}));
    const QString skills = workspace + "/skills";
    const auto listed = [](const WorkspaceOverview &overview) {
        QStringList slugs;
        for (const auto &skill : overview.skills)
            slugs.append(skill.slug);
        return slugs;
    };
    QStringList expected;
    for (const auto &m : manifests)
        expected.append(m.slug);
    EXPECT_EQ(listed(reload()), expected);

    // A bad manifest early and a link late: the manifest decides; and the other way round.
    writeBytes(skills + "/skill-010/oruven.json", "{oops");
    // The name sorts after skill-070, so the broken manifest of skill-010 comes first in the
    // listing.
    makeSymlink(outside, skills + "/skill-070-link");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }),
              ORUVENWorkspaceError::malformedManifest(skills + "/skill-010/oruven.json"));
    // Writing the original manifest back repairs skill-010. The link at 070 stays, so the next
    // reload faces three faults, at 005, 060 and 070, and must name the first.
    writeBytes(skills + "/skill-010/oruven.json", manifestBytes(manifests[10]));
    makeSymlink(outside, skills + "/skill-005-link");
    writeBytes(skills + "/skill-060/oruven.json", "{oops");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::symlinkUnsupported(skills + "/skill-005-link"));
    ::unlink((skills + "/skill-005-link").toUtf8().constData());
    ::unlink((skills + "/skill-070-link").toUtf8().constData());
    // With both links gone, the broken manifest of skill-060 is the one fault left.
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }),
              ORUVENWorkspaceError::malformedManifest(skills + "/skill-060/oruven.json"));
    // A slug that breaks the rule late, a missing manifest earlier: the earlier one.
    auto bad = makeManifest("Bad Slug");
    // The manifest of skill-060 is now readable and fails on its slug instead, a different check
    // from the missing file at skill-030. The earlier folder must still win, so a check may not
    // run over the whole list before another one starts.
    writeBytes(skills + "/skill-060/oruven.json", manifestBytes(bad));
    fs::removeTree(skills + "/skill-030/oruven.json");
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }),
              ORUVENWorkspaceError::malformedManifest(skills + "/skill-030/oruven.json"));
}

TEST_F(RecordsTest, AFolderWhoseNameDiffersOnlyInCaseIsAccepted)
{
    const auto m = makeManifest("my-skill");
    writeTree(workspace + "/skills/My-Skill", Files{{"oruven.json", manifestBytes(m)}, {"SKILL.md", "x"}});
    const WorkspaceOverview overview = reload();
    ASSERT_EQ(overview.skills.size(), 1);
    // The slug comes from the manifest, not from the folder name "My-Skill".
    EXPECT_EQ(overview.skills[0].slug, QString("my-skill"));
}

TEST_F(RecordsTest, WrittenManifestsArePrivateReplacedInOneStepAndReadBackEqual)
{
    SkillManifest manifest = makeManifest("demo");
    // This is 2024-05-01 09:30:00.123 UTC. The 123 milliseconds are there to be lost: the file
    // stores whole seconds.
    manifest.createdAt = QDateTime::fromMSecsSinceEpoch(1714555800123, Qt::UTC);
    manifest.updatedAt = manifest.createdAt.addSecs(60);
    QDir().mkpath(skillFolder("demo"));
    // An older file is already in place, so the write has to replace it and not merely create one.
    writeBytes(skillFolder("demo") + "/oruven.json", "old");
    Access::writeManifest(manifest, skillFolder("demo"));
    // Mode 0600: the owner may read and write, and nobody else has access.
    EXPECT_EQ(permissionsOf(skillFolder("demo") + "/oruven.json"), 0600u);
    // The manifest is the sole entry, so no temporary file is left beside it.
    EXPECT_EQ(entriesOf(skillFolder("demo")), QStringList{"oruven.json"});
    const SkillManifest read = Access::readManifest(skillFolder("demo"));
    SkillManifest expected = manifest;
    // What is read back equals the manifest except for the two dates, which are expected at whole
    // seconds.
    expected.createdAt = wholeSecondsUtc(manifest.createdAt);
    expected.updatedAt = wholeSecondsUtc(manifest.updatedAt);
    EXPECT_EQ(read, expected);
    // Parses the file without the service's reader, so a matching mistake in its writer and reader
    // would not hide a wrong date format.
    const QJsonObject json = QJsonDocument::fromJson(readBytes(skillFolder("demo") + "/oruven.json")).object();
    EXPECT_EQ(json.value("createdAt").toString(), QString("2024-05-01T09:30:00Z"));

    // Writing into a missing folder fails with a system error, and the writer does not create the
    // folder on the way.
    EXPECT_NE(platformErrorOf([&] { Access::writeManifest(manifest, skillFolder("absent")); }), 0);
    EXPECT_FALSE(pathExists(skillFolder("absent")));
}

// Manifests store whole seconds in UTC. A date taken with milliseconds would no longer equal
// itself after being written and read back.
TEST_F(RecordsTest, NowIsTakenInWholeSeconds)
{
    const QDateTime now = Access::now();
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
}

class CatalogTest : public RecordsTest
{
public:
    // Takes raw JSON values and does not go through the service's writer, so a test can store
    // wrong types, wrong versions and invalid categories.
    void writeCatalog(const QJsonValue &categories, const QJsonValue &schemaVersion = 1)
    {
        QJsonObject object;
        object.insert("schemaVersion", schemaVersion);
        object.insert("categories", categories);
        writeBytes(workspace + "/.oruven/categories.json", QJsonDocument(object).toJson());
    }
    static QJsonObject category(const QString &id, const QString &name, const QString &color = "FFB347",
                                bool isProtected = false)
    {
        return QJsonObject{{"id", id}, {"name", name}, {"colorHex", color}, {"isProtected", isProtected}};
    }
    // The entry a valid catalogue must hold: the exact id "other", marked as protected. The cases
    // without it, with it unprotected or with it capitalised are refused.
    static QJsonObject other() { return category("other", "Autre", "FFB347", true); }
};

// The sentence depends on how far reading gets: first whether the JSON has the expected fields and
// types, then the version and a non-empty list, then repeats and the "other" entry. Names and
// colours have sentences of their own.
TEST_F(CatalogTest, TheReaderRefusesAnInvalidCatalogueWithItsSentence)
{
    const QString unreadable = "Le catalogue de catégories ne peut pas être lu.";
    const QString invalid = "Le catalogue de catégories est invalide.";
    const QString duplicates = "Le catalogue de catégories contient des doublons.";
    const QString badName = "Le nom de la catégorie doit contenir entre 1 et 40 caractères.";
    const QString badColor = "La couleur est invalide.";
    // The same word in two Unicode forms: here e followed by a combining accent, below a single é.
    // They differ in bytes and length but are canonically equivalent.
    const QString decomposed = QString::fromUtf8("cafe\xCC\x81");
    const QString composed = QString::fromUtf8("caf\xC3\xA9");
    struct Case { const char *name; std::function<void(CatalogTest &)> write; QString sentence; };
    const Case cases[] = {
        {"missing", [](CatalogTest &t) { QFile::remove(t.workspace + "/.oruven/categories.json"); }, unreadable},
        {"empty object", [](CatalogTest &t) { writeBytes(t.workspace + "/.oruven/categories.json", "{}"); }, unreadable},
        {"version as text", [](CatalogTest &t) { t.writeCatalog(QJsonArray{other()}, "1"); }, unreadable},
        {"category without flag", [](CatalogTest &t) {
             // A missing flag is not taken as false; the catalogue counts as unreadable.
             QJsonObject broken = other();
             broken.remove("isProtected");
             t.writeCatalog(QJsonArray{broken});
         }, unreadable},
        {"version 2", [](CatalogTest &t) { t.writeCatalog(QJsonArray{other()}, 2); }, invalid},
        {"no categories", [](CatalogTest &t) { t.writeCatalog(QJsonArray{}); }, invalid},
        {"other unprotected", [](CatalogTest &t) { t.writeCatalog(QJsonArray{category("other", "Autre")}); }, duplicates},
        {"no other", [](CatalogTest &t) { t.writeCatalog(QJsonArray{category("design", "Design", "FFFFFF", true)}); }, duplicates},
        {"Other capitalised", [](CatalogTest &t) { t.writeCatalog(QJsonArray{category("Other", "Autre", "FFB347", true)}); }, duplicates},
        {"names differing in case", [](CatalogTest &t) {
             // The ids differ, so the clash is between the names, which are compared without
             // regard to case.
             t.writeCatalog(QJsonArray{other(), category("a", "Design"), category("b", "design")});
         }, duplicates},
        {"ids composed and decomposed", [&](CatalogTest &t) {
             // The names differ, so the clash is between the ids, which must be compared by
             // Unicode equivalence and not byte by byte.
             t.writeCatalog(QJsonArray{other(), category(composed, "One"), category(decomposed, "Two")});
         }, duplicates},
        {"duplicate before a bad colour", [](CatalogTest &t) {
             // The bad colour stands before the repeated id, yet the repeat is reported: repeats
             // are looked for across the list before a colour is judged.
             t.writeCatalog(QJsonArray{other(), category("a", "A", "XYZ"), category("a", "B")});
         }, duplicates},
        {"blank name", [](CatalogTest &t) { t.writeCatalog(QJsonArray{other(), category("a", "   ")}); }, badName},
        {"41 characters", [](CatalogTest &t) { t.writeCatalog(QJsonArray{other(), category("a", QString(41, 'x'))}); }, badName},
        {"bad colour", [](CatalogTest &t) { t.writeCatalog(QJsonArray{other(), category("a", "A", "12345")}); }, badColor},
    };
    for (const Case &c : cases) {
        // Each case replaces or removes the whole file, so nothing has to be reset in between.
        c.write(*this);
        const auto error = workspaceErrorOf([&] { reload(); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(c.sentence)) << c.name << ": " << error->what();
    }
}

TEST_F(CatalogTest, StoredValuesAreReturnedAsStoredAndSortedOnlyInTheAnswer)
{
    // These values are valid but not in the form that the name and colour rules return: spaces
    // around names, a hash and lower case in a colour. Reading must accept them without tidying
    // them.
    writeCatalog(QJsonArray{other(), category("b", " Beta ", "#ffb347"), category("a", "alpha"),
                            category("design", "design ", "D152F0")});
    const QByteArray before = readBytes(workspace + "/.oruven/categories.json");
    const WorkspaceOverview overview = reload();
    QStringList names;
    for (const auto &c : overview.categories)
        names.append(c.name);
    // " Beta " comes before "alpha" because its leading space takes part in the comparison;
    // trimmed, it would come second. "Autre" is last because it is protected.
    EXPECT_EQ(names, (QStringList{" Beta ", "alpha", "design ", "Autre"}));
    EXPECT_EQ(overview.categories[0].colorHex, QString("#ffb347"));
    // A reload leaves the file byte for byte as it was, with neither the new order nor changed
    // values written back.
    EXPECT_EQ(readBytes(workspace + "/.oruven/categories.json"), before);
}

TEST(CategoryRules, NamesColoursAndIdentifiers)
{
    EXPECT_EQ(Access::name(" Tests "), QString("Tests"));
    // Forty é take 80 bytes in UTF-8, so the limit cannot be a count of bytes.
    EXPECT_EQ(Access::name(QString(40, QChar(0xE9))), QString(40, QChar(0xE9)));
    QString combining;
    // Forty pairs of e and accent make 80 UTF-16 units. The name passes and comes back in the same
    // decomposed form.
    for (int i = 0; i < 40; ++i)
        combining += QString::fromUtf8("e\xCC\x81");
    EXPECT_EQ(Access::name(combining), combining);   // 40 user-perceived characters
    const QString nameError = "Le nom de la catégorie doit contenir entre 1 et 40 caractères.";
    // One character too many, a name that is empty once trimmed, and a null string all give the
    // same sentence.
    for (const QString &bad : {QString(41, QChar(0xE9)), QString("   "), QString()})
        EXPECT_EQ(*workspaceErrorOf([&] { Access::name(bad); }), ORUVENWorkspaceError::integrityFailure(nameError));

    // Spaces and hashes at either end are dropped, and the digits are returned in upper case
    // without a hash.
    for (const char *good : {"ffb347", "#FFB347", " #ffb347 ", "##FFB347##"})
        EXPECT_EQ(Access::color(good), QString("FFB347")) << good;
    // Refused in turn: five digits, seven digits, a space inside, a letter that is not
    // hexadecimal, a trailing tab, which is not trimmed as a space is, and a hash with no digits.
    for (const char *bad : {"FFB34", "FFB3477", "FF B347", "FFB34G", "FFB347\t", "#"})
        EXPECT_EQ(*workspaceErrorOf([&] { Access::color(bad); }),
                  ORUVENWorkspaceError::integrityFailure("La couleur est invalide.")) << bad;

    struct Case { QString name; QSet<QString> existing; QString id; };
    // Accents are dropped, letters lowered and a run of other characters becomes one hyphen. A
    // name with nothing left gives "categorie", and a taken identifier gets the first free number
    // from 2. The length stops at 40: 39 times a followed by " b" would give 41 characters, and
    // the cut leaves the hyphen at the end.
    const Case cases[] = {
        {QString::fromUtf8("Qualité Web"), {}, "qualite-web"},
        {"Design", {"design"}, "design-2"},
        {"Design", {"design", "design-2"}, "design-3"},
        {"!!!", {}, "categorie"},
        {"!!!", {"categorie"}, "categorie-2"},
        {"a -- b", {}, "a-b"},
        {QString(50, 'X'), {}, QString(40, 'x')},
        {QString(39, 'a') + " b", {}, QString(39, 'a') + "-"},
        {QString::fromUtf8("Éclair"), {}, "eclair"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Access::identifier(c.name, c.existing), c.id) << c.name.toStdString();
}

} // namespace

namespace {

// The keys stand in the file's text in the given order, one per indented line.
void expectPrettySortedKeys(const QByteArray &text, const QStringList &keys)
{
    // A line break, four spaces and a quote must occur somewhere, which compact JSON would not
    // contain.
    EXPECT_TRUE(text.contains("\n    \"")) << text.constData();
    // Starting at -1 also catches a missing key: indexOf() then returns -1, which is not greater
    // than the previous position, even for the first key.
    qsizetype previous = -1;
    for (const QString &key : keys) {
        // Finds the first occurrence, with the colon and the space after it as part of the search,
        // so a value that equals a key name is not taken for the key.
        const qsizetype at = text.indexOf(("\"" + key + "\": ").toUtf8());
        EXPECT_GT(at, previous) << key.toStdString() << " in " << text.constData();
        previous = at;
    }
}

TEST_F(RecordsTest, TheServiceFilesArePrettyPrintedWithSortedKeysAndPlainSlashes)
{
    // The category and the summary both contain a slash, to give the writer something it could
    // escape.
    SkillManifest manifest = makeManifest("demo", "Demo", "ci/cd");
    manifest.summary = "Builds docs/guide.md";
    QDir().mkpath(skillFolder("demo"));
    Access::writeManifest(manifest, skillFolder("demo"));
    const QByteArray manifestText = readBytes(skillFolder("demo") + "/oruven.json");
    expectPrettySortedKeys(manifestText, {"category", "createdAt", "displayName", "id", "maturity", "revision",
                                          "schemaVersion", "slug", "summary", "tags", "updatedAt"});
    EXPECT_TRUE(manifestText.contains("\"Builds docs/guide.md\"")) << manifestText.constData();

    // This file was written by bootstrap() in SetUp, not by the test.
    const QByteArray metadataText = readBytes(workspace + "/.oruven/workspace.json");
    expectPrettySortedKeys(metadataText, {"createdAt", "displayName", "resourceCopyThresholdBytes", "schemaVersion",
                                          "workspaceID"});

    Access::writeCatalog({SkillCategory{"ci/cd", "CI/CD", "FFB347", false}, SkillCategory{"other", "Autre", "FFB347", true}},
                         Access::config(*service));
    const QByteArray catalogText = readBytes(workspace + "/.oruven/categories.json");
    // The keys of the outer object and of a category are checked as one sequence. That works
    // because "categories" opens the file, the first category's keys follow, and "schemaVersion"
    // comes after the list.
    expectPrettySortedKeys(catalogText, {"categories", "colorHex", "id", "isProtected", "name", "schemaVersion"});
    EXPECT_TRUE(catalogText.contains("\"CI/CD\"")) << catalogText.constData();
    EXPECT_EQ(permissionsOf(workspace + "/.oruven/categories.json"), 0600u);
    // JSON allows a slash to be written with a backslash before it; none of the three files may
    // use that form.
    for (const QByteArray &text : {manifestText, metadataText, catalogText})
        EXPECT_FALSE(text.contains("\\/"));
}

} // namespace
