/*
 * Pins down the pure rules behind the new-skill sheet and the skill editor, mostly as tables of
 * inputs and expected results. It follows a skill from the proposed slug, form check and creation
 * request to the labels, file tree and editor pane shown for it. The draft comparison and
 * character count come last. The rules are called directly with no model or view, so the tables
 * state the exact texts and orders the screens depend on.
 */
#include "SkillAuthoringRules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace oruven;
using namespace oruven::SkillAuthoring;

namespace {

// Lists one level of nodes without descending; callers flatten a tree first when they want all of
// it.
QStringList paths(const QList<SkillFileNode> &nodes)
{
    QStringList out;
    for (const SkillFileNode &node : nodes)
        out.append(node.path);
    return out;
}

// A file has no children list at all, while a folder has one that may be empty. This difference
// alone tells them apart.
SkillFileNode file(const QString &name, const QString &path) { return {name, path, std::nullopt}; }
SkillFileNode folder(const QString &name, const QString &path, QList<SkillFileNode> children = {})
{
    return {name, path, std::move(children)};
}

// Deliberately out of display order, so the tree tests show that sorting and folders-first really
// happen.
const QStringList exampleTree = {QStringLiteral("SKILL.md"), QStringLiteral("assets/logo.png"),
                                 QStringLiteral("scripts/run.py"), QStringLiteral("scripts/lib/util.py")};

} // namespace

// --- Slug proposal -------------------------------------------------------------------

TEST(SlugProposal, FoldsAndJoinsRunsWithOneDash)
{
    // Accents are folded, composed or not, and a run of other characters becomes one dash, with
    // none at either end: "  Revue : API 3 !  " gives "revue-api-3". Letters without an ASCII
    // base, such as Greek, Cyrillic, "Æ" or "ß", are dropped and not transliterated, so a name may
    // give an empty slug.
    const struct
    {
        const char *name;
        const char *slug;
    } cases[] = {
        {"Audit de sécurité", "audit-de-securite"},
        {"  Revue : API 3 !  ", "revue-api-3"},
        {"!!!", ""},
        {"", ""},
        {"Ελληνικά Кириллица", ""},
        {"Crème brûlée", "creme-brulee"},
        {"e\u0301te\u0301", "ete"},
        {"Déjà--vu__2024", "deja-vu-2024"},
        {"ÆØ ß", ""},
        {"ABC", "abc"},
        {"a\tb\nc", "a-b-c"},
        {"emoji 🚀 go", "emoji-go"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(proposedSlug(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug)) << c.name;
}

TEST(SlugProposal, HasNoLengthLimit)
{
    // The proposal is not cut, although the form check refuses slugs over 80 characters; a long
    // name therefore needs its slug shortened by hand.
    const QString name(120, QLatin1Char('a'));
    EXPECT_EQ(proposedSlug(name), name);
}

// --- Form validity --------------------------------------------------------------------

TEST(FormCheck, TestsTheNameFirstThenTheSlug)
{
    // A blank name hides any slug problem: the row with both wrong expects the name hint. The slug
    // is tested as typed, so a leading space fails it, while spaces around the name are allowed.
    // The length limit is shown on both sides, 80 accepted and 81 refused.
    const struct
    {
        const char *name;
        QString slug;
        bool valid;
        QString hint;
    } cases[] = {
        {"Audit", QStringLiteral("audit"), true, QString()},
        {"", QStringLiteral("audit"), false, nameRequiredHint},
        {"   \n\t", QStringLiteral("audit"), false, nameRequiredHint},
        {"", QStringLiteral("Bad Slug"), false, nameRequiredHint},
        {"Audit", QString(), false, slugHint},
        {"Audit", QStringLiteral("Audit Securite"), false, slugHint},
        {"Audit", QStringLiteral(" audit"), false, slugHint},
        {"Audit", QStringLiteral("-audit"), false, slugHint},
        {"Audit", QStringLiteral("audit-"), false, slugHint},
        {"Audit", QStringLiteral("au--dit"), false, slugHint},
        {"Audit", QString(81, QLatin1Char('a')), false, slugHint},
        {"Audit", QString(80, QLatin1Char('a')), true, QString()},
        {"  Audit  ", QStringLiteral("a-1"), true, QString()},
    };
    for (const auto &c : cases) {
        // One call gives both the verdict and the hint, and a valid form must come with an empty
        // hint.
        const FormCheck check = checkForm(QString::fromUtf8(c.name), c.slug);
        EXPECT_EQ(check.isValid, c.valid) << c.name << " / " << c.slug.toStdString();
        EXPECT_EQ(check.hint, c.hint) << c.name << " / " << c.slug.toStdString();
    }
}

// --- Request ----------------------------------------------------------------------------

TEST(CreationRequest, TrimsNameAndSummaryKeepsSlugAndSplitsTags)
{
    const CreateSkillRequest request =
        creationRequest(QStringLiteral("  Audit \n"), QStringLiteral("audit "), QStringLiteral("\tRésumé  "),
                        QStringLiteral("quality"), QString::fromUtf8(", sécurité ,audit,, Audit ,"), Maturity::ready);
    EXPECT_EQ(request.displayName, QStringLiteral("Audit"));
    // The slug passes through with its trailing space, since building a request neither trims nor
    // checks it; checkForm has to be asked beforehand.
    EXPECT_EQ(request.slug, QStringLiteral("audit "));
    EXPECT_EQ(request.summary, QString::fromUtf8("Résumé"));
    EXPECT_EQ(request.category, QStringLiteral("quality"));
    // The text splits into six pieces, of which three are blank and dropped. The others are
    // trimmed, and "audit" and "Audit" both stay because case counts.
    EXPECT_EQ(request.tags, (QStringList{QString::fromUtf8("sécurité"), QStringLiteral("audit"), QStringLiteral("Audit")}));
    EXPECT_EQ(request.maturity, Maturity::ready);
    // Left unset, so the request carries no skill text of its own.
    EXPECT_FALSE(request.skillMD.has_value());
}

TEST(CreationRequest, TagsKeepRepeatsAndDropBlankPieces)
{
    EXPECT_EQ(splitTags(QString()), QStringList());
    EXPECT_EQ(splitTags(QStringLiteral(" , ,\n,")), QStringList());
    // Spaces are removed around a tag but kept inside it, as in "b c", and the repeated "a" stays.
    EXPECT_EQ(splitTags(QStringLiteral("a,a, b c ,A")),
              (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("A")}));
}

TEST(InitialCategory, FallsBackToTheListsFirstCategory)
{
    const QList<SkillCategory> defaults = SkillCategory::defaults();
    EXPECT_EQ(initialCategory(QStringLiteral("development"), defaults), QStringLiteral("development"));
    // Drops the first default category, which must be "development" for the fallback below to be
    // exercised.
    QList<SkillCategory> withoutDevelopment = defaults.mid(1);
    EXPECT_EQ(initialCategory(QStringLiteral("development"), withoutDevelopment), withoutDevelopment.first().id);
    // With no category to fall back to, the wanted id comes back unchanged, so the result is not
    // certain to be in the list.
    EXPECT_EQ(initialCategory(QStringLiteral("development"), {}), QStringLiteral("development"));
}

// --- Labels -------------------------------------------------------------------------------

TEST(EditorLabels, MaturityAndSyncTables)
{
    // The editor and the sheet word the same maturity differently: the editor uses feminine forms,
    // and obsolete reads "Archivée" there but "Obsolète" in the sheet. Keep the two label columns
    // separate.
    const struct
    {
        Maturity maturity;
        const char *label;
        const char *tone;
        const char *sheetLabel;
    } maturities[] = {
        {Maturity::draft, "Brouillon", "neutral", "Brouillon"},
        {Maturity::ready, "Prête", "info", "Prêt"},
        {Maturity::active, "Active", "success", "Actif"},
        {Maturity::obsolete, "Archivée", "warning", "Obsolète"},
    };
    // Asserted first, because the loop indexes the choices by row and would read past a shorter
    // list.
    ASSERT_EQ(sheetMaturityChoices().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto &c = maturities[i];
        EXPECT_EQ(editorMaturityLabel(c.maturity), QString::fromUtf8(c.label));
        EXPECT_EQ(editorMaturityTone(c.maturity), QString::fromUtf8(c.tone));
        // Position matters as well: the sheet must offer the choices in the order of this table.
        EXPECT_EQ(sheetMaturityChoices()[i].maturity, c.maturity);
        EXPECT_EQ(sheetMaturityChoices()[i].label, QString::fromUtf8(c.sheetLabel));
    }
    // Missing and failed share the danger color, so the caption is what tells them apart. Colors
    // are names and not values.
    const struct
    {
        SyncState state;
        const char *caption;
        const char *color;
    } syncs[] = {
        {SyncState::unknown, "ÉTAT INCONNU", "textSecondary"},
        {SyncState::inSync, "À JOUR", "success"},
        {SyncState::drifted, "MISE À JOUR NÉCESSAIRE", "warning"},
        {SyncState::missing, "À RECONNECTER", "danger"},
        {SyncState::failed, "À RÉPARER", "danger"},
    };
    for (const auto &c : syncs) {
        EXPECT_EQ(syncCaption(c.state), QString::fromUtf8(c.caption));
        EXPECT_EQ(syncColorName(c.state), QString::fromUtf8(c.color));
    }
}

TEST(EditorLabels, RevisionHasNoGroupingAndCountIsFrenchWhateverTheLocale)
{
    // A default-constructed locale is the current default, kept here to restore it after the loop
    // so that later tests are not affected.
    const QLocale before;
    // The three locales group digits differently or have other separators, so text that followed
    // the default locale would fail in at least one round.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(revisionText(1), QStringLiteral("R1"));
        EXPECT_EQ(revisionText(1234), QStringLiteral("R1234"));
        EXPECT_EQ(characterCountText(0), QString::fromUtf8("0 caractères"));
        // The thousands separator is U+202F, a narrow no-break space, which looks like a plain
        // space but does not compare equal to one.
        EXPECT_EQ(characterCountText(1500), QString::fromUtf8("1\u202f500 caractères"));
        EXPECT_EQ(characterCountText(12345), QString::fromUtf8("12\u202f345 caractères"));
    }
    QLocale::setDefault(before);
}

// --- File tree ---------------------------------------------------------------------------------

TEST(FileTree, ExampleGivesFoldersFirstAtEveryLevel)
{
    // Intermediate folders are not in the input; they are derived from the paths, so
    // "scripts/lib/util.py" yields "scripts" and "scripts/lib" as well.
    const QList<SkillFileNode> nodes = buildFileNodes(exampleTree);
    const QList<SkillFileNode> expected = {
        folder(QStringLiteral("assets"), QStringLiteral("assets"),
               {file(QStringLiteral("logo.png"), QStringLiteral("assets/logo.png"))}),
        folder(QStringLiteral("scripts"), QStringLiteral("scripts"),
               {folder(QStringLiteral("lib"), QStringLiteral("scripts/lib"),
                       {file(QStringLiteral("util.py"), QStringLiteral("scripts/lib/util.py"))}),
                file(QStringLiteral("run.py"), QStringLiteral("scripts/run.py"))}),
        file(QStringLiteral("SKILL.md"), QStringLiteral("SKILL.md")),
    };
    EXPECT_EQ(nodes, expected);
    // Flattening lists a folder directly before its contents, at every depth, which is the order
    // of a fully opened tree.
    EXPECT_EQ(paths(flattenedFileNodes(nodes)),
              (QStringList{"assets", "assets/logo.png", "scripts", "scripts/lib", "scripts/lib/util.py",
                           "scripts/run.py", "SKILL.md"}));
    // With a folder given, the result is that folder's children, and their paths still start from
    // the root: "scripts/run.py", not "run.py".
    EXPECT_EQ(buildFileNodes(exampleTree, QStringLiteral("scripts")), expected[1].children.value());
}

TEST(FileTree, OrdersNamesAndTellsFilesFromFolders)
{
    // Inputs are flattened before comparing, so a row shows both the order and the derived
    // folders. "d//y" becomes "d/y" under a folder "d", and "/z" becomes a top-level "z".
    const struct
    {
        QStringList input;
        QStringList flattened;
    } cases[] = {
        {{}, {}},
        // "a" stays a file beside the folder "ab" and sorts after it.
        {{"a", "ab/x"}, {"ab", "ab/x", "a"}},
        // Standard order: case-insensitive, numbers by value.
        {{"b.md", "A.md", "file10", "file9"}, {"A.md", "b.md", "file9", "file10"}},
        // Duplicates and slashes that lead or double up are passed over.
        {{"x", "x", "d//y", "/z"}, {"d", "d/y", "x", "z"}},
        // A name that is a file and a folder at once is one folder.
        {{"n", "n/m"}, {"n", "n/m"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paths(flattenedFileNodes(buildFileNodes(c.input))), c.flattened) << c.input.join(' ').toStdString();
}

TEST(FileTree, SelectedNodeIsLookedUpByPath)
{
    const QList<SkillFileNode> nodes = buildFileNodes(exampleTree);
    EXPECT_EQ(selectedFileNode(nodes, QStringLiteral("scripts"))->name, QStringLiteral("scripts"));
    EXPECT_TRUE(selectedFileNode(nodes, QStringLiteral("scripts"))->isFolder());
    EXPECT_EQ(selectedFileNode(nodes, QStringLiteral("scripts/lib/util.py"))->name, QStringLiteral("util.py"));
    // No selection and an unknown path both give no node, so callers must test the result before
    // reading it.
    EXPECT_FALSE(selectedFileNode(nodes, std::nullopt));
    EXPECT_FALSE(selectedFileNode(nodes, QStringLiteral("missing")));
    // The whole path is compared, not the name: a SKILL.md inside docs does not answer for the
    // root one.
    EXPECT_FALSE(selectedFileNode(buildFileNodes({QStringLiteral("docs/SKILL.md")}), QStringLiteral("SKILL.md")));
}

TEST(FileTree, IconFollowsTheNameCaseSensitively)
{
    // Being a folder is decided before the name is looked at, so a folder called notes.md gets the
    // folder symbol. Suffixes are case-sensitive: "a.png" is a photo but "a.PNG" falls back to
    // "doc".
    const struct
    {
        SkillFileNode node;
        const char *symbol;
    } cases[] = {
        {folder("notes.md", "notes.md"), "folder"},
        {file("SKILL.md", "SKILL.md"), "doc.text.fill"},
        {file("SKILL.md", "docs/SKILL.md"), "doc.text.fill"},
        {file("guide.md", "guide.md"), "doc.text"},
        {file("README.MD", "README.MD"), "doc"},
        {file("oruven.json", "oruven.json"), "curlybraces"},
        {file("a.swift", "a.swift"), "chevron.left.forwardslash.chevron.right"},
        {file("a.js", "a.js"), "chevron.left.forwardslash.chevron.right"},
        {file("a.ts", "a.ts"), "chevron.left.forwardslash.chevron.right"},
        {file("a.py", "a.py"), "chevron.left.forwardslash.chevron.right"},
        {file("a.png", "a.png"), "photo"},
        {file("a.jpg", "a.jpg"), "photo"},
        {file("a.jpeg", "a.jpeg"), "photo"},
        {file("a.webp", "a.webp"), "photo"},
        {file("a.PNG", "a.PNG"), "doc"},
        {file("Makefile", "Makefile"), "doc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileIcon(c.node), QString::fromUtf8(c.symbol)) << c.node.path.toStdString();
}

TEST(FileTree, EqualityAndHashAreMemberWise)
{
    // Separately built trees must compare equal down through their children, so equality cannot
    // rest on the path alone.
    const SkillFileNode a = folder("d", "d", {file("x", "d/x")});
    EXPECT_EQ(a, folder("d", "d", {file("x", "d/x")}));
    // Equal nodes need equal hashes, or a hash container would fail to find them.
    EXPECT_EQ(qHash(a), qHash(folder("d", "d", {file("x", "d/x")})));
    EXPECT_NE(a, folder("d", "d"));
    // An empty folder and a file share name and path here; the presence of a children list is the
    // one difference, and the hash below reflects it too.
    EXPECT_NE(folder("d", "d"), file("d", "d"));
    EXPECT_NE(qHash(folder("d", "d")), qHash(file("d", "d")));
}

// --- Editor pane -------------------------------------------------------------------------------

TEST(EditorPane, OnlyTheRootSkillFileOpensTheTextEditor)
{
    const QList<SkillFileNode> nodes =
        buildFileNodes({"SKILL.md", "docs/SKILL.md", "oruven.json", "scripts/run.py"});
    // When the editor is shown, the three placeholder texts are empty. Otherwise a found node
    // supplies the title and symbol, the title being the bare name: docs/SKILL.md is titled
    // "SKILL.md". With no node found, the generic title and "doc" are used, whether nothing is
    // selected or the file is gone.
    const struct
    {
        std::optional<QString> selected;
        bool editor;
        const char *title;
        const char *message;
        const char *symbol;
    } cases[] = {
        {QStringLiteral("SKILL.md"), true, "", "", ""},
        {QStringLiteral("scripts"), false, "scripts", "Sélectionnez un fichier.", "folder"},
        {QStringLiteral("oruven.json"), false, "oruven.json", "Fichier associé à cette compétence.", "curlybraces"},
        {QStringLiteral("docs/SKILL.md"), false, "SKILL.md", "Fichier associé à cette compétence.", "doc.text.fill"},
        {std::nullopt, false, "Arborescence", "Fichier associé à cette compétence.", "doc"},
        {QStringLiteral("gone.txt"), false, "Arborescence", "Fichier associé à cette compétence.", "doc"},
    };
    for (const auto &c : cases) {
        const EditorPane pane = editorPane(nodes, c.selected);
        // Names the row in a failure message, with a placeholder for the row that has no
        // selection.
        const std::string label = c.selected.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(pane.showsTextEditor, c.editor) << label;
        EXPECT_EQ(pane.title, QString::fromUtf8(c.title)) << label;
        EXPECT_EQ(pane.message, QString::fromUtf8(c.message)) << label;
        EXPECT_EQ(pane.symbol, QString::fromUtf8(c.symbol)) << label;
    }
    // The root SKILL.md opens the editor even when the skill lacks one.
    EXPECT_TRUE(editorPane({}, QStringLiteral("SKILL.md")).showsTextEditor);
}

// --- Draft text ------------------------------------------------------------------------------------

TEST(DraftText, ModifiedUnderCanonicalEquivalenceWithNothingTrimmed)
{
    // Composed and decomposed accents are equal, but nothing else is smoothed over: case, a
    // trailing space or line end, and CRLF against LF each count as a change.
    const struct
    {
        const char *draft;
        const char *saved;
        bool modified;
    } cases[] = {
        {"", "", false},
        {"abc", "abc", false},
        {"\u00e9t\u00e9", "e\u0301te\u0301", false},
        {"abc ", "abc", true},
        {"abc\n", "abc", true},
        {"abc\r\n", "abc\n", true},
        {"Abc", "abc", true},
        {"", " ", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isModified(QString::fromUtf8(c.draft), QString::fromUtf8(c.saved)), c.modified) << c.draft;
}

TEST(DraftText, CountsExtendedGraphemeClusters)
{
    // Counts what a reader sees as one character, not code units. A family of four joined emoji is
    // 1, two flags made of four regional letters are 2, and a CRLF pair is 1, so "a\\r\\nb" is 3
    // while "a\\n\\nb" is 4.
    const struct
    {
        const char *text;
        qsizetype count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\u00e9", 1},
        {"e\u0301", 1},
        {"👨‍👩‍👧‍👦", 1},
        {"🇫🇷🇧🇪", 2},
        {"👍🏽", 1},
        {"a\r\nb", 3},
        {"a\n\nb", 4},
        {"\r\n\r\n", 2},
        {"\t \u00a0", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(characterCount(QString::fromUtf8(c.text)), c.count) << c.text;
}
