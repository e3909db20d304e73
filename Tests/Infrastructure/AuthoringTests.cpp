// Skill creation, loading and saving.

#include "OperationsSupport.h"

#include "ORUVENInfrastructure/Workspace/AuthoringRules.h"

#include <limits>

using namespace oruven;
using namespace oruven::testing;

namespace {

// The refusal tests compare whole error values, message included, so these texts must match the
// ones the service gives character for character.
const QString emptyName = QStringLiteral("Le nom du skill est vide.");
const QString unknownCategory = QStringLiteral("Catégorie introuvable.");
const QString maximumRevision = QStringLiteral("La révision du skill a atteint sa valeur maximale.");

} // namespace

TEST(AuthoringRulesTest, TagsAreTrimmedDeduplicatedIgnoringCaseAndSorted)
{
    // Of two spellings the first given stays: "b" comes before "B ", and "A" before "a", so the
    // result is "A", "b". Blank tags vanish. Accents do make a difference: "ete" is kept beside
    // "Été", while "été" is dropped as a repeat of it.
    const struct
    {
        QStringList given;
        QStringList stored;
    } cases[] = {
        {{QStringLiteral(" b"), QStringLiteral("A"), QStringLiteral("a"), QString(), QStringLiteral("B ")},
         {QStringLiteral("A"), QStringLiteral("b")}},
        {{QStringLiteral("  "), QStringLiteral("\n")}, {}},
        {{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("beta")},
         {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("zeta")}},
        {{QStringLiteral("Été"), QStringLiteral("été"), QStringLiteral("ete")}, {QStringLiteral("ete"), QStringLiteral("Été")}},
    };
    for (const auto &row : cases)
        EXPECT_EQ(AuthoringRules::normalizedTags(row.given), row.stored) << row.given.join(u'|').toStdString();
}

TEST(AuthoringRulesTest, CategoryIsTrimmedLowerCasedAndDefaultsToOther)
{
    EXPECT_EQ(AuthoringRules::normalizedCategory(QStringLiteral(" Design ")), QStringLiteral("design"));
    EXPECT_EQ(AuthoringRules::normalizedCategory(QString()), QStringLiteral("other"));
    // A category of nothing but white space counts as none given, because trimming comes before
    // the default.
    EXPECT_EQ(AuthoringRules::normalizedCategory(QStringLiteral(" \t\n")), QStringLiteral("other"));
}

TEST(AuthoringRulesTest, DefaultSkillTextToTheByte)
{
    // The name line takes the slug and the heading takes the trimmed display name, so the two
    // differ here on purpose.
    SkillManifest manifest = makeManifest(QStringLiteral("my-skill"), QStringLiteral("  Mon skill "));
    manifest.summary = QString();
    // An empty summary still leaves the "description: " line with its final space, and the text
    // ends without a line feed. The literal is split after the two bytes of é because the c that
    // follows would otherwise be read as another hexadecimal digit.
    EXPECT_EQ(AuthoringRules::defaultSkillMD(manifest).toUtf8(),
              QByteArray("---\nname: my-skill\ndescription: \n---\n\n# Mon skill\n\n"
                         "D\xc3\xa9" "crivez ici le fonctionnement de cette comp\xc3\xa9tence."));
    manifest.summary = QStringLiteral(" Revue ");
    EXPECT_TRUE(AuthoringRules::defaultSkillMD(manifest).startsWith(
        QStringLiteral("---\nname: my-skill\ndescription: Revue\n---\n")));
}

TEST(AuthoringRulesTest, FrontmatterNameAndSummary)
{
    // The fallback for a missing or empty name: this slug becomes "My First Skill". A missing
    // summary has no fallback and stays empty.
    const QString slug = QStringLiteral("my-first-skill");
    // A key counts only at the very start of a line, so the indented name is passed over. The
    // dashes are not needed and the closing ones do not end the search: with A inside the block
    // and B after it, the last one, B, is taken.
    const struct
    {
        const char *text;
        const char *name;
        const char *summary;
    } cases[] = {
        {"---\nname:    Revue de code   \ndescription: Relit\n---\n", "Revue de code", "Relit"},
        {"---\n  name: Indented\n---\n", "My First Skill", ""},
        {"---\nname: A\n---\n\nname: B\n", "B", ""},
        {"name:\ndescription:\n", "My First Skill", ""},
        {"name: \"Quoted\"\ndescription: first\ndescription: last\n", "Quoted", "last"},
        {"# no front matter\n", "My First Skill", ""},
        // Lines written with CR LF line ends.
        {"---\r\nname: Windows\r\ndescription: Written on Windows\r\n---\r\n", "Windows", "Written on Windows"},
        {"name: One CR only\r\r\n", "One CR only", ""},
    };
    for (const auto &row : cases) {
        const AuthoringRules::FrontmatterMetadata metadata =
            AuthoringRules::frontmatterMetadata(QString::fromUtf8(row.text), slug);
        EXPECT_EQ(metadata.name, QString::fromUtf8(row.name)) << row.text;
        EXPECT_EQ(metadata.summary, QString::fromUtf8(row.summary)) << row.text;
    }
}

TEST(AuthoringRulesTest, FrontmatterValuesAreDecodedAsYamlScalars)
{
    const QString slug = QStringLiteral("my-first-skill");
    // A value that cannot be read in the form it opens with is not an error: its first line is
    // kept as written, as with the open quote of "Unclosed or the header |x. Trimming comes after
    // decoding, so '  spaced  ' loses its quotes first and its spaces next, and the final empty
    // lines kept by |+ go as well.
    const struct
    {
        const char *what;
        const char *text;
        const char *name;
        const char *summary;
    } cases[] = {
        {"plain values stay as written", "name: Plain: value\ndescription: It's plain # not cut\n", "Plain: value",
         "It's plain # not cut"},
        {"single-quoted, '' is a quote", "name: 'It''s quoted'\ndescription: '  spaced  '\n", "It's quoted", "spaced"},
        {"double-quoted with escapes", "name: \"Caf\\u00e9 \\\"Noir\\\"\"\ndescription: \"a\\tb\\\\c\\nd\"\n",
         "Caf\xc3\xa9 \"Noir\"", "a\tb\\c\nd"},
        {"a comment after the closing quote", "name: \"Named\"   # comment\n", "Named", ""},
        {"a quote left open carries on over the indented lines", "description: \"Starts here\n  and ends here\"\n",
         "My First Skill", "Starts here and ends here"},
        {"> folds its lines", "---\ndescription: >\n  Folded\n  lines\n\n  New paragraph\n---\n", "My First Skill",
         "Folded lines\nNew paragraph"},
        {">- folds and strips", "description: >-\n  one\n  two\nname: N\n", "N", "one two"},
        {"| keeps its lines", "description: |\n  line one\n    indented\n  line three\n", "My First Skill",
         "line one\n  indented\nline three"},
        {"|+ keeps its inner empty lines, the final ones are trimmed", "description: |+\n  a\n\n  b\n\n\n", "My First Skill",
         "a\n\nb"},
        {"a block header with a comment", "description: > # folded\n  text\n", "My First Skill", "text"},
        {"a block ends at the next key", "description: |\n  Block text\nname: After the block\n",
         "After the block", "Block text"},
        {"a block without lines is empty", "name: >\ndescription: |-\n---\n", "My First Skill", ""},
        {"CR LF line ends inside a block", "description: |\r\n  one\r\n  two\r\n", "My First Skill", "one\ntwo"},
        {"the last line wins, block or not", "description: >\n  first\ndescription: 'second'\n", "My First Skill",
         "second"},
        {"an empty quoted name is the title-cased slug", "name: ''\ndescription: \"\"\n", "My First Skill", ""},
        {"a malformed quote stays as written", "name: \"Unclosed\ndescription: 'ok' trailing\n", "\"Unclosed",
         "'ok' trailing"},
        {"a quote left open up to the next key stays as written", "name: 'open\n  still open\nnext: x\n", "'open", ""},
        {"a malformed block header stays as written", "description: |x\n  text\n", "My First Skill", "|x"},
        {"a block that YAML refuses stays as written", "description: |\n    deep\n  shallow\n", "My First Skill", "|"},
        {"a lone CR is not a line end", "name: 'A'\rdescription: b\r", "'A'\rdescription: b", ""},
        {"nor is U+2028", "name: 'A'\xe2\x80\xa8" "description: b\n", "'A'\xe2\x80\xa8" "description: b", ""},
    };
    for (const auto &row : cases) {
        // Names the row in a failure, since many rows expect the same fallback name and the values
        // alone would not tell them apart.
        SCOPED_TRACE(row.what);
        const AuthoringRules::FrontmatterMetadata metadata =
            AuthoringRules::frontmatterMetadata(QString::fromUtf8(row.text), slug);
        EXPECT_EQ(metadata.name, QString::fromUtf8(row.name));
        EXPECT_EQ(metadata.summary, QString::fromUtf8(row.summary));
    }
}

TEST(AuthoringRulesTest, TitleCasingUpperCasesTheFirstCharacterOfEachPiece)
{
    // The slug is split at hyphens and empty pieces are dropped, so "--x--y-" gives two words.
    // U+10428 takes two UTF-16 units, so its capital U+10400 comes out only if the whole character
    // is raised and not its first unit. The rest of each piece stays as it is.
    const struct
    {
        QString slug;
        QString title;
    } cases[] = {
        {QStringLiteral("a-b-c2"), QStringLiteral("A B C2")},
        {QStringLiteral("--x--y-"), QStringLiteral("X Y")},
        {QStringLiteral("\U00010428ab-\u00E9t\u00E9"), QStringLiteral("\U00010400ab \u00C9t\u00E9")},
        {QString(), QString()},
    };
    for (const auto &row : cases)
        EXPECT_EQ(AuthoringRules::titleCasedSlug(row.slug), row.title) << row.slug.toStdString();
}

TEST(AuthoringRulesTest, OneUtf8DecoderKeepsOrDropsALeadingByteOrderMarkAsAsked)
{
    const QString mark(QChar(0xFEFF));
    // The byte order mark is three bytes in UTF-8 and one character, U+FEFF, in the text. Dropping
    // takes one mark at the start and no more, so two marks in a row leave one.
    const struct
    {
        const char *name;
        QByteArray bytes;
        LeadingByteOrderMark leading;
        QString text;
        bool valid;
    } cases[] = {
        {"kept", "\xEF\xBB\xBF# T\r\n", LeadingByteOrderMark::keep, mark + "# T\r\n", true},
        {"dropped", "\xEF\xBB\xBFname: T", LeadingByteOrderMark::drop, "name: T", true},
        {"only the first is dropped", "\xEF\xBB\xBF\xEF\xBB\xBF", LeadingByteOrderMark::drop, mark, true},
        {"inside the text it always stays", "a\xEF\xBB\xBF", LeadingByteOrderMark::drop, "a" + mark, true},
        {"empty", "", LeadingByteOrderMark::keep, QStringLiteral(""), true},
        {"Latin-1 is not UTF-8", "caf\xE9", LeadingByteOrderMark::keep, QStringLiteral("caf\uFFFD"), false},
        {"an encoded surrogate is not UTF-8", "\xED\xA0\x80", LeadingByteOrderMark::keep, QString(), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const DecodedUtf8 decoded = decodeUtf8(row.bytes, row.leading);
        EXPECT_EQ(decoded.valid, row.valid);
        // A null text means that only the validity is checked, as for the encoded surrogate.
        // QStringLiteral("") is empty but not null, so the empty row is still compared.
        if (!row.text.isNull()) {
            EXPECT_EQ(decoded.text, row.text);
        }
    }
    // decodeUtf8() reports bad bytes through its flag and still gives a text with replacement
    // characters; decodeSkillText() throws instead, so such a text cannot go on and be saved over
    // the real bytes.
    EXPECT_EQ(AuthoringRules::decodeSkillText("\xEF\xBB\xBFx", QStringLiteral("/f"), LeadingByteOrderMark::keep),
              mark + "x");
    EXPECT_THROW(AuthoringRules::decodeSkillText("\xFF", QStringLiteral("/f"), LeadingByteOrderMark::keep),
                 PlatformError);
}

TEST(AuthoringRulesTest, TheLargestRevisionIsNotRaised)
{
    // One more than the largest qint64 would overflow, which is undefined for signed numbers, so
    // the limit is an error and not a wrap to a negative revision.
    EXPECT_EQ(AuthoringRules::raisedRevision(41), 42);
    const auto error = workspaceErrorOf([] { AuthoringRules::raisedRevision(std::numeric_limits<qint64>::max()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(maximumRevision));
}

class CreationTest : public OperationsFixture
{
};

TEST_F(CreationTest, ValidationComesFirstAndInOrder)
{
    bootstrap();
    // One slug is held by an active skill and one by a skill in the trash; both must block a new
    // skill of the same name.
    writeActiveSkill(QStringLiteral("taken"));
    writeTrashedSkill(makeManifest(QStringLiteral("gone")), defaultSkillFiles(QStringLiteral("gone")));
    const QStringList skillsBefore = entriesOf(workspace + QStringLiteral("/skills"));

    // Most rows break several rules at once, and the expected error shows which is checked first:
    // slug form, then name, then duplicates, then category, then text. The row with "taken",
    // "nope" and an empty text breaks three and must report the duplicate.
    const struct
    {
        QString slug, name, category;
        // No value asks for the default text. An empty or blank one is a text that was given, and
        // is refused.
        std::optional<QString> text;
        ORUVENWorkspaceError expected;
    } cases[] = {
        {QString(), QString(), QString(), std::nullopt, ORUVENWorkspaceError::invalidPath(PathViolation::empty)},
        {QStringLiteral(" demo"), QStringLiteral("Demo"), QString(), std::nullopt,
         ORUVENWorkspaceError::invalidPath(PathViolation::invalidSlug)},
        {QStringLiteral("taken"), QStringLiteral(" \n\t"), QString(), std::nullopt,
         ORUVENWorkspaceError::integrityFailure(emptyName)},
        {QStringLiteral("taken"), QStringLiteral("Taken"), QStringLiteral("nope"), QString(),
         ORUVENWorkspaceError::duplicateSlug(QStringLiteral("taken"))},
        {QStringLiteral("gone"), QStringLiteral("Gone"), QString(), std::nullopt,
         ORUVENWorkspaceError::duplicateSlug(QStringLiteral("gone"))},
        {QStringLiteral("demo"), QStringLiteral("Demo"), QStringLiteral("nope"), QString(),
         ORUVENWorkspaceError::integrityFailure(unknownCategory)},
        {QStringLiteral("demo"), QStringLiteral("Demo"), QStringLiteral("Design"), QString(),
         ORUVENWorkspaceError::missingSkillFile(QStringLiteral("demo"))},
        {QStringLiteral("demo"), QStringLiteral("Demo"), QString(), QStringLiteral(" \n "),
         ORUVENWorkspaceError::missingSkillFile(QStringLiteral("demo"))},
    };
    for (const auto &row : cases) {
        const auto error = workspaceErrorOf([&] {
            wait(service->createSkill(request(row.slug, row.name, row.category, row.text)));
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.expected) << row.slug.toStdString();
    }
    // The refusals must come before any write: the skills folder is as it was, nothing is staged,
    // and the assistant's folder has received nothing.
    EXPECT_EQ(entriesOf(workspace + QStringLiteral("/skills")), skillsBefore);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
    EXPECT_TRUE(entriesOf(claude).isEmpty());
}

TEST_F(CreationTest, ANewSkillWithTheDefaultText)
{
    bootstrap();
    CreateSkillRequest asked = request(QStringLiteral("my-skill"), QStringLiteral("  Mon skill \n"),
                                       QStringLiteral(" Design "));
    asked.summary = QString();
    // The same tags as in the rules test, to show that createSkill() really applies those rules to
    // what it stores.
    asked.tags = {QStringLiteral(" b"), QStringLiteral("A"), QStringLiteral("a"), QString(), QStringLiteral("B ")};
    asked.maturity = Maturity::ready;
    const SkillDetail detail = wait(service->createSkill(asked));

    const SkillManifest &manifest = detail.manifest;
    EXPECT_EQ(manifest.schemaVersion, 1);
    EXPECT_EQ(manifest.slug, QStringLiteral("my-skill"));
    EXPECT_EQ(manifest.displayName, QStringLiteral("Mon skill"));
    EXPECT_EQ(manifest.summary, QString());
    EXPECT_EQ(manifest.category, QStringLiteral("design"));
    EXPECT_EQ(manifest.tags, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(manifest.maturity, Maturity::ready);
    EXPECT_EQ(manifest.revision, 1);
    // A new skill has one time for both fields, in whole seconds.
    EXPECT_EQ(manifest.createdAt, manifest.updatedAt);
    EXPECT_EQ(manifest.createdAt.time().msec(), 0);

    const QString folder = skillFolder(QStringLiteral("my-skill"));
    EXPECT_EQ(readBytes(folder + QStringLiteral("/SKILL.md")),
              QByteArray("---\nname: my-skill\ndescription: \n---\n\n# Mon skill\n\n"
                         "D\xc3\xa9" "crivez ici le fonctionnement de cette comp\xc3\xa9tence."));
    EXPECT_EQ(entriesOf(folder), (QStringList{QStringLiteral("SKILL.md"), QStringLiteral("oruven.json")}));
    // The manifest in the answer must equal the one read back from the disk, so a field lost or
    // altered in writing shows here.
    EXPECT_EQ(manifestIn(folder), manifest);
    // Folder and files are open to their owner alone, whatever text or tags were asked for.
    EXPECT_EQ(permissionsOf(folder), 0700u);
    EXPECT_EQ(permissionsOf(folder + QStringLiteral("/SKILL.md")), 0600u);
    EXPECT_EQ(permissionsOf(folder + QStringLiteral("/oruven.json")), 0600u);

    EXPECT_EQ(detail.relativeFiles, (QStringList{QStringLiteral("SKILL.md"), QStringLiteral("oruven.json")}));
    EXPECT_EQ(detail.syncState, SyncState::inSync);
    // Creating and loading must give the same content revision for the same files; otherwise a
    // skill just made would look changed at its first load.
    EXPECT_EQ(detail.contentRevision, wait(service->loadSkill(manifest.id)).contentRevision);
    EXPECT_EQ(snapshotsOf(manifest.id, 1), 1);
    // The assistants' copies hold the text without oruven.json, which stays in the workspace.
    for (const TargetKind target : allCases<TargetKind>())
        EXPECT_EQ(entriesOf(copyFolder(target, QStringLiteral("my-skill"))), QStringList{QStringLiteral("SKILL.md")});
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(CreationTest, AGivenTextIsStoredExactly)
{
    bootstrap();
    // The leading spaces and the missing final line feed must both survive: a given text is
    // checked for being blank but is not trimmed.
    const QString text = QStringLiteral("  # Heading without a final line feed");
    create(QStringLiteral("exact"), text);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("exact")) + QStringLiteral("/SKILL.md")), text.toUtf8());
}

TEST_F(CreationTest, FailedWritesLeaveNoSkillAndNoStage)
{
    bootstrap();
    // A plain file where the folder must go: the move fails and the stage goes.
    writeBytes(skillFolder(QStringLiteral("blocked")), "not a skill");
    // The error is the one of the failed move, and the file in the way keeps its bytes: an unknown
    // entry is not replaced.
    EXPECT_EQ(platformErrorOf([&] { create(QStringLiteral("blocked")); }), EEXIST);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("blocked"))), QByteArray("not a skill"));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());

    // A manifest that cannot be written into the stage.
    {
        // The callback is asked for each operation; the number it returns is the error that
        // operation fails with, and 0 lets it run. Only the write of the manifest fails here, so
        // the stage already exists and has to be cleared away.
        FileSystemRecorder failing([](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::write && path.endsWith(QLatin1String("/oruven.json")) ? EIO : 0;
        });
        EXPECT_EQ(platformErrorOf([&] { create(QStringLiteral("unwritten")); }), EIO);
    }
    // The skill is moved into place only once its stage is complete, so a write that fails halfway
    // leaves nothing under its final name.
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("unwritten"))));
    EXPECT_TRUE(entriesOf(staging()).isEmpty());

    // The staging folder removed behind the service's back is not made again.
    fs::removeTree(staging());
    // ENOENT comes from the missing staging folder. Creation does not make it again, so the caller
    // gets the error and no skill.
    EXPECT_EQ(platformErrorOf([&] { create(QStringLiteral("nostage")); }), ENOENT);
    EXPECT_FALSE(pathExists(skillFolder(QStringLiteral("nostage"))));
    EXPECT_FALSE(pathExists(staging()));
}

TEST_F(CreationTest, AnIncompleteSynchronisationKeepsTheSkill)
{
    bootstrap();
    // The Codex folder cannot be made: a plain file is in its place.
    fs::removeTree(codex);
    writeBytes(codex, "file");
    // The call throws although the skill now exists. Only the target that failed is named; the
    // copy for the other one is in place, and so is the snapshot of revision 1.
    const auto error = workspaceErrorOf([&] { create(QStringLiteral("half")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::partialSync({TargetKind::codex}));
    const SkillManifest manifest = manifestIn(skillFolder(QStringLiteral("half")));
    EXPECT_EQ(snapshotsOf(manifest.id, 1), 1);
    EXPECT_TRUE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("half")) + QStringLiteral("/SKILL.md")));
    // The failure must also be seen by whoever opens the workspace later, not only by the caller
    // who got the error.
    EXPECT_EQ(findSkill(reload().skills, manifest.id)->syncState, SyncState::failed);

    // Trying again after a partial synchronisation is no way to finish it: the slug is taken by
    // the skill that was kept.
    const auto again = workspaceErrorOf([&] { create(QStringLiteral("half")); });
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, ORUVENWorkspaceError::duplicateSlug(QStringLiteral("half")));
}

class SavingTest : public OperationsFixture
{
};

TEST_F(SavingTest, TheRevisionIsCheckedBeforeTheText)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QUuid id = created.id();
    // Blank lines and spaces at both ends, so that any trimming on the way to the answer, the disk
    // or the copies would show.
    const QString text = QStringLiteral("\n  Nouveau texte  \n");
    const SkillDetail saved = wait(service->saveSkill(id, 1, text));
    EXPECT_EQ(saved.manifest.revision, 2);
    EXPECT_EQ(saved.skillMD, text);
    EXPECT_EQ(saved.manifest.createdAt, created.manifest.createdAt);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), text.toUtf8());
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("demo"))), saved.manifest);
    EXPECT_EQ(readBytes(copyFolder(TargetKind::codex, QStringLiteral("demo")) + QStringLiteral("/SKILL.md")),
              text.toUtf8());

    // The conflict carries the revision given and then the one stored. A number too high, 3
    // against 2, is refused like one too low. Blank text with a wrong revision still gives the
    // conflict; only with the right revision, 2, does the text get looked at.
    const struct
    {
        qint64 revision;
        QString text;
        ORUVENWorkspaceError expected;
    } refusals[] = {
        {1, QStringLiteral("other"), ORUVENWorkspaceError::revisionConflict(1, 2)},
        {1, QString(), ORUVENWorkspaceError::revisionConflict(1, 2)},
        {3, QStringLiteral(" \n\t "), ORUVENWorkspaceError::revisionConflict(3, 2)},
        {2, QStringLiteral(" \n\t "), ORUVENWorkspaceError::missingSkillFile(QStringLiteral("demo"))},
    };
    for (const auto &row : refusals) {
        const auto error = workspaceErrorOf([&] { wait(service->saveSkill(id, row.revision, row.text)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.expected);
    }
    // After four refusals the file and the revision are those of the last good save, so the caller
    // can go on from revision 2.
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), text.toUtf8());
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("demo"))).revision, 2);

    // The same text again still makes a revision and a snapshot.
    const SkillDetail again = wait(service->saveSkill(id, 2, text));
    EXPECT_EQ(again.manifest.revision, 3);
    // One snapshot for each of the three revisions, the unchanged one included.
    EXPECT_EQ(snapshotsOf(id, 1) + snapshotsOf(id, 2) + snapshotsOf(id, 3), 3);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
    EXPECT_TRUE(recoveryNames().isEmpty());
}

TEST_F(SavingTest, HiddenEntriesAreDroppedAndTheRestCarriedOver)
{
    bootstrap();
    // The length is given because the first byte is zero: without it the array would end before
    // its first byte. Three bytes, a space and six letters make 10.
    const QByteArray binary("\x00\x01\xff binary", 10);
    // The names cover the cases of carrying over: a hidden file, a file in a hidden folder, binary
    // data in a subfolder, and, with the final slash, a folder without files.
    const SkillManifest manifest = writeActiveSkill(
        makeManifest(QStringLiteral("demo")),
        Files{{QStringLiteral("SKILL.md"), "old"},
              {QStringLiteral(".hidden"), "secret"},
              {QStringLiteral(".cache/x"), "x"},
              {QStringLiteral("docs/data.bin"), binary},
              {QStringLiteral("empty/"), {}}});
    ::chmod((skillFolder(QStringLiteral("demo")) + QStringLiteral("/docs/data.bin")).toUtf8().constData(), 0755);
    const SkillDetail saved = wait(service->saveSkill(manifest.id, 1, QStringLiteral("new")));
    const QString folder = skillFolder(QStringLiteral("demo"));
    // Saving builds a new folder and does not edit the old one, so what is not carried over is
    // gone from the skill: the hidden file and the hidden folder. The empty folder does come
    // along.
    EXPECT_EQ(entriesOf(folder), (QStringList{QStringLiteral("SKILL.md"), QStringLiteral("docs"),
                                              QStringLiteral("empty"), QStringLiteral("oruven.json")}));
    EXPECT_EQ(readBytes(folder + QStringLiteral("/docs/data.bin")), binary);
    // The bytes are carried over but not the mode: the 0755 set above comes back as 0600.
    EXPECT_EQ(permissionsOf(folder + QStringLiteral("/docs/data.bin")), 0600u);
    // Lists files only, so the empty folder that is on the disk does not appear here.
    EXPECT_EQ(saved.relativeFiles, (QStringList{QStringLiteral("SKILL.md"), QStringLiteral("docs/data.bin"),
                                                QStringLiteral("oruven.json")}));
}

TEST_F(SavingTest, LoadingAndSavingUnchangedTextKeepsTheBytes)
{
    bootstrap();
    // Holds what a careless round trip would lose: a byte order mark, CR LF line ends, a two-byte
    // character and a four-byte one.
    const QByteArray stored("\xEF\xBB\xBF---\r\nname: demo\r\n---\r\n\r\n# Caf\xC3\xA9 \xF0\x9F\x98\x80\r\n");
    const SkillManifest manifest =
        writeActiveSkill(makeManifest(QStringLiteral("demo")), Files{{QStringLiteral("SKILL.md"), stored}});
    const SkillDetail loaded = wait(service->loadSkill(manifest.id));
    // Passes the loaded text straight back. The bytes can match only if loading leaves the mark
    // and the line ends in the text, because saving has no other source for them.
    const SkillDetail saved = wait(service->saveSkill(manifest.id, 1, loaded.skillMD));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), stored);
    EXPECT_EQ(readBytes(copyFolder(TargetKind::claude, QStringLiteral("demo")) + QStringLiteral("/SKILL.md")), stored);
    EXPECT_EQ(saved.skillMD, loaded.skillMD);
}

TEST_F(SavingTest, LoadingRefusals)
{
    bootstrap();
    const SkillManifest trashed =
        writeTrashedSkill(makeManifest(QStringLiteral("gone")), defaultSkillFiles(QStringLiteral("gone")));
    // One skill for each refusal: a folder without SKILL.md, a text that is not UTF-8, and a
    // folder with a symbolic link beside a good text.
    const SkillManifest noText = writeActiveSkill(makeManifest(QStringLiteral("notext")), Files{{QStringLiteral("a.txt"), "a"}});
    const SkillManifest latin1 = writeActiveSkill(makeManifest(QStringLiteral("latin")), Files{{QStringLiteral("SKILL.md"), "caf\xe9"}});
    const SkillManifest linked = writeActiveSkill(QStringLiteral("linked"));
    makeSymlink(canary, skillFolder(QStringLiteral("linked")) + QStringLiteral("/link"));

    auto error = workspaceErrorOf([&] { wait(service->loadSkill(trashed.id)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::skillNotFound(trashed.id));
    error = workspaceErrorOf([&] { wait(service->loadSkill(noText.id)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::missingSkillFile(QStringLiteral("notext")));
    // Bytes that are not UTF-8 give a platform error with EILSEQ, unlike the workspace errors
    // around it, so a caller has to handle both kinds.
    EXPECT_EQ(platformErrorOf([&] { wait(service->loadSkill(latin1.id)); }), EILSEQ);
    // One link anywhere in the folder stops loading and saving alike, even though SKILL.md itself
    // is fine. The error names the link relative to the skill's folder.
    for (const auto &operation : {std::function<void()>([&] { wait(service->loadSkill(linked.id)); }),
                                  std::function<void()>([&] { wait(service->saveSkill(linked.id, 1, QStringLiteral("x"))); })}) {
        error = workspaceErrorOf(operation);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::symlinkUnsupported(QStringLiteral("link")));
    }
    // The refused save must not have raised the revision or left a stage behind.
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("linked"))).revision, 1);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(SavingTest, AFolderNamedSkillMdIsNotReplacedByTheText)
{
    bootstrap();
    // The path makes SKILL.md a folder with a file in it. Writing the new text over it would lose
    // that file, so the save must fail with EISDIR and leave the tree as it was.
    const SkillManifest manifest = writeActiveSkill(
        makeManifest(QStringLiteral("odd")), Files{{QStringLiteral("SKILL.md/notes.txt"), "only here"}});
    EXPECT_EQ(platformErrorOf([&] { wait(service->saveSkill(manifest.id, 1, QStringLiteral("text"))); }), EISDIR);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("odd")) + QStringLiteral("/SKILL.md/notes.txt")),
              QByteArray("only here"));
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("odd"))).revision, 1);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
    EXPECT_TRUE(recoveryNames().isEmpty());
}

TEST_F(SavingTest, TheCanonicalFolderIsSwappedInOneStep)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QString folder = skillFolder(QStringLiteral("demo"));
    // Started after create(), so it records the operations of the save and not those of the
    // creation.
    FileSystemRecorder recorder;
    wait(service->saveSkill(created.id(), 1, QStringLiteral("swapped")));
    // One exchange of the stage with the canonical folder; the canonical path is
    // never the destination of a move, so it is never empty.
    EXPECT_TRUE(recorder.called(fs::Operation::exchange, folder));
    EXPECT_FALSE(recorder.called(fs::Operation::rename, folder));
    EXPECT_EQ(readBytes(folder + QStringLiteral("/SKILL.md")), QByteArray("swapped"));
    EXPECT_TRUE(recoveryNames().isEmpty());
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(SavingTest, WithoutAnExchangeTheOldFolderIsParkedAndMovedBackOnFailure)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const QString folder = skillFolder(QStringLiteral("demo"));
    {
        // Makes every exchange fail with EINVAL, as a file system without that operation would.
        // The save must then take the longer way: move the old folder aside and the stage into its
        // place.
        FileSystemRecorder recorder([](fs::Operation operation, const QString &) {
            return operation == fs::Operation::exchange ? EINVAL : 0;
        });
        wait(service->saveSkill(created.id(), 1, QStringLiteral("second")));
        // For a rename the recorded path is the destination, so this shows the new folder arriving
        // by a move. In the test above the same check must be false.
        EXPECT_TRUE(recorder.called(fs::Operation::rename, folder));
    }
    EXPECT_EQ(readBytes(folder + QStringLiteral("/SKILL.md")), QByteArray("second"));
    EXPECT_TRUE(recoveryNames().isEmpty());

    {
        // The stage cannot be moved in; moving the parked folder back can.
        bool failed = false;
        FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
            // A second error number that must also lead to the longer way and not end the save by
            // itself.
            if (operation == fs::Operation::exchange)
                return EOPNOTSUPP;
            // Fails only the first rename onto the canonical folder, which is the stage moving in.
            // The next one is the old folder moving back and has to pass; without the flag the way
            // back would be blocked too.
            if (operation != fs::Operation::rename || path != folder || failed)
                return 0;
            failed = true;
            return EIO;
        });
        EXPECT_EQ(platformErrorOf([&] { wait(service->saveSkill(created.id(), 2, QStringLiteral("third"))); }), EIO);
    }
    // The text and the revision are again those of the second save, and the recovery folder is
    // empty because the old folder was moved back and not copied.
    EXPECT_EQ(readBytes(folder + QStringLiteral("/SKILL.md")), QByteArray("second"));
    EXPECT_EQ(manifestIn(folder).revision, 2);
    EXPECT_TRUE(recoveryNames().isEmpty());
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(SavingTest, AFailedRemovalOfTheOldFolderDoesNotFailTheSave)
{
    bootstrap();
    // Both ways of replacing the folder end with the old one in the recovery folder, so both have
    // to bear a failed removal. Each round uses its own slug.
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "exchange" : "park and move");
        const QString slug = exchange ? QStringLiteral("swapped") : QStringLiteral("parked");
        const SkillDetail created = create(slug);
        SkillDetail saved;
        {
            FileSystemRecorder failing([&](fs::Operation operation, const QString &path) {
                if (operation == fs::Operation::exchange && !exchange)
                    return EINVAL;
                // "-canonical-" is part of the name that the old folder gets in the recovery
                // folder, so other removals, such as clearing a stage, still work.
                return operation == fs::Operation::remove && path.contains(QLatin1String("-canonical-")) ? EIO : 0;
            });
            saved = wait(service->saveSkill(created.id(), 1, QStringLiteral("kept")));
        }
        // The new text is already in place when the removal fails, so the rest has to follow as
        // usual: revision 2, its snapshot and the updated copies. An error here would tell the
        // caller that a finished save had failed.
        EXPECT_EQ(saved.manifest.revision, 2);
        EXPECT_EQ(saved.syncState, SyncState::inSync);
        EXPECT_EQ(snapshotsOf(created.id(), 2), 1);
        EXPECT_EQ(readBytes(copyFolder(TargetKind::claude, slug) + QStringLiteral("/SKILL.md")), QByteArray("kept"));
        // The old folder stays in the recovery folder under its recovery name.
        QStringList parked;
        // Counts only the folder of this round, since the one left by the first round may still
        // lie beside it.
        for (const QString &name : recoveryNames())
            if (name.endsWith(QStringLiteral("-canonical-") + slug))
                parked.append(name);
        ASSERT_EQ(parked.size(), 1);
        // The folder left over must be the old one, with the text from before the save.
        EXPECT_EQ(readBytes(recovery() + QLatin1Char('/') + parked.first() + QStringLiteral("/SKILL.md")),
                  created.skillMD.toUtf8());
    }
}

TEST_F(SavingTest, AFolderNamedInAnotherCaseIsSavedInPlace)
{
    bootstrap();
    SkillManifest manifest = makeManifest(QStringLiteral("my-skill"));
    // Written by hand so that the folder is My-Skill while the manifest says my-skill. Saving has
    // to write into the folder that was found and not into a path built from the slug.
    writeTree(workspace + QStringLiteral("/skills/My-Skill"), defaultSkillFiles(QStringLiteral("my-skill")));
    writeBytes(workspace + QStringLiteral("/skills/My-Skill/oruven.json"), manifestBytes(manifest));
    {
        // The removal fails on purpose: the old folder then stays, and its recovery name can be
        // checked. That name ends in the folder's own spelling, not the slug.
        FileSystemRecorder failing([](fs::Operation operation, const QString &path) {
            return operation == fs::Operation::remove && path.contains(QLatin1String("-canonical-")) ? EIO : 0;
        });
        wait(service->saveSkill(manifest.id, 1, QStringLiteral("in place")));
    }
    EXPECT_EQ(readBytes(workspace + QStringLiteral("/skills/My-Skill/SKILL.md")), QByteArray("in place"));
    ASSERT_EQ(recoveryNames().size(), 1);
    EXPECT_TRUE(recoveryNames().first().endsWith(QStringLiteral("-canonical-My-Skill")));
}

TEST_F(SavingTest, TheLargestRevisionIsRefused)
{
    bootstrap();
    SkillManifest manifest = makeManifest(QStringLiteral("last"));
    // A manifest with this revision can still be read; it is only the next save that has no number
    // left to use.
    manifest.revision = std::numeric_limits<qint64>::max();
    writeActiveSkill(manifest, defaultSkillFiles(QStringLiteral("last")));
    // Keeps the raw bytes, so that even a manifest rewritten with equal values would show.
    const QByteArray before = readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json"));
    const auto error = workspaceErrorOf([&] {
        wait(service->saveSkill(manifest.id, manifest.revision, QStringLiteral("x")));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(maximumRevision));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json")), before);
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(SavingTest, ATextOverTheFileLimitIsRefusedBeforeAnythingIsStaged)
{
    bootstrap();
    const SkillDetail created = create(QStringLiteral("demo"));
    const qint64 limit = fs::maximumFileSize;
    const ORUVENWorkspaceError tooLarge =
        ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le texte du skill est trop volumineux."));
    // The limit counts UTF-8 bytes, not characters.
    const QString accented = QString(qsizetype(limit / 2), QChar(0x00E9));
    // The second text has only about half as many characters as the limit allows bytes. Each é
    // takes two bytes, so limit / 2 of them fill the limit and the added a goes one byte over; a
    // check of the length in characters would let it pass.
    const struct
    {
        const char *name;
        QString text;
    } oversized[] = {
        {"one ASCII byte over", QString(qsizetype(limit + 1), QLatin1Char('a'))},
        {"two-byte characters, one byte over", accented + QLatin1Char('a')},
    };
    // Covers the whole test root, so a stage, a snapshot or a copy left by a refused text would
    // show wherever it lies.
    const QMap<QString, QByteArray> before = diskState(root);
    for (const auto &row : oversized) {
        SCOPED_TRACE(row.name);
        // Revision 1 is right in every round because no refused save raises it, so the size is the
        // reason for the refusal.
        auto error = workspaceErrorOf([&] { wait(service->saveSkill(created.id(), 1, row.text)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, tooLarge);
        error = workspaceErrorOf([&] { create(QStringLiteral("other"), row.text); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, tooLarge);
        EXPECT_EQ(diskState(root), before);
    }

    // The workspace still opens, and a text of exactly the limit is taken.
    restartService();
    // One skill: the refused creations of "other" left nothing that a fresh start would pick up.
    EXPECT_EQ(bootstrap().skills.size(), 1);
    const SkillDetail saved = wait(service->saveSkill(created.id(), 1, QString(qsizetype(limit), QLatin1Char('b'))));
    EXPECT_EQ(saved.manifest.revision, 2);
    EXPECT_EQ(QFileInfo(skillFolder(QStringLiteral("demo")) + QStringLiteral("/SKILL.md")).size(), limit);
    // The same text without the extra letter is taken, which puts the border exactly at the limit
    // for two-byte characters too.
    const SkillDetail atLimit = create(QStringLiteral("accented"), accented);
    EXPECT_EQ(atLimit.skillMD, accented);
    EXPECT_EQ(reload().skills.size(), 2);
}

TEST_F(SavingTest, ASkillMdThatIsALinkOrTooLargeIsRefusedAsTheTreeRefusesIt)
{
    bootstrap();
    // Each row puts a different bad SKILL.md into a skill that is otherwise in order. The expected
    // error is the one given for such an entry anywhere in the tree, with its name relative to the
    // skill.
    const struct
    {
        const char *name;
        std::function<void(const QString &)> make;
        ORUVENWorkspaceError expected;
    } rows[] = {
        {"a link to a file outside",
         [&](const QString &file) { makeSymlink(canary, file); },
         ORUVENWorkspaceError::symlinkUnsupported(QStringLiteral("SKILL.md"))},
        {"one byte over the limit",
         [](const QString &file) {
             // Sets the size without writing the content. A failed ASSERT leaves only this
             // function, not the test around it.
             QFile big(file);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             ASSERT_TRUE(big.resize(fs::maximumFileSize + 1));
         },
         ORUVENWorkspaceError::unsafeImport(QStringLiteral("SKILL.md"))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Written without a text, since the row puts its own SKILL.md there afterwards.
        const SkillManifest manifest = writeActiveSkill(makeManifest(QStringLiteral("odd")), {});
        row.make(skillFolder(QStringLiteral("odd")) + QStringLiteral("/SKILL.md"));
        auto error = workspaceErrorOf([&] { wait(service->loadSkill(manifest.id)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.expected);
        // Synchronising installs nothing from such a tree; the answer names both assistants.
        error = workspaceErrorOf([&] { wait(service->synchronize(manifest.id)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::partialSync({TargetKind::claude, TargetKind::codex}));
        // A refused tree must not leave even an empty folder with the assistant.
        EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("odd"))));
        EXPECT_TRUE(entriesOf(staging()).isEmpty());
        // Both rows use the slug "odd", so the folder has to go before the next row writes its
        // own.
        fs::removeTree(skillFolder(QStringLiteral("odd")));
    }
}
