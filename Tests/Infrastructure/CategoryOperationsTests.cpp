// Creating, changing and deleting categories, and moving skills between them.

#include "OperationsSupport.h"

#include <QJsonArray>

#include <atomic>
#include <limits>

using namespace oruven;
using namespace oruven::testing;

namespace {

// Runs category creation, change, deletion and skill assignment through the service on a real
// workspace folder, then compares the files on disk with what the operation promises. A typical
// test calls bootstrap() first, writes skills straight to disk, waits on the service's future, and
// reads back the catalogue, the manifests and the history snapshots. Refusals are compared as
// whole error values, French sentence included. The batch tests at the end also record or fail
// single file system calls, to pin down where an operation over several skills stops and what it
// leaves behind. Their rounds share one fixture, so each round has to empty the lists of written
// skills, remove the workspace and restart the service before it writes a new batch.
const QString nameTaken = QStringLiteral("Une catégorie porte déjà ce nom.");
const QString notFound = QStringLiteral("Catégorie introuvable.");
const QString badName = QStringLiteral("Le nom de la catégorie doit contenir entre 1 et 40 caractères.");
const QString badColor = QStringLiteral("La couleur est invalide.");

} // namespace

// Adds the helpers shared by the tests below. They go to the files rather than to the service, so
// a mistake in the service's in-memory state cannot hide one on disk.
class CategoryOperationsTest : public OperationsFixture
{
protected:
    QList<SkillCategory> storedCategories() const
    {
        // Parses the catalogue afresh at each call. A missing or malformed file gives an empty
        // list, because the parse then yields an empty object.
        QList<SkillCategory> categories;
        const QJsonObject catalog =
            QJsonDocument::fromJson(readBytes(workspace + QStringLiteral("/.oruven/categories.json"))).object();
        // An entry that cannot be read becomes a default category instead of being dropped, so
        // sizes and positions still match the file and the comparison fails at the right index.
        for (const QJsonValue &value : catalog.value(QLatin1String("categories")).toArray())
            categories.append(SkillCategory::fromJson(value).value_or(SkillCategory{}));
        return categories;
    }
    // The wait happens inside the callback, so an exception carried by the future is thrown where
    // workspaceErrorOf can turn it into a value. Callers test the optional to tell a refusal from
    // a success.
    std::optional<ORUVENWorkspaceError> errorOf(QFuture<WorkspaceOverview> future)
    {
        return workspaceErrorOf([&] { wait(future); });
    }
    // The revision is set before the skill is written, so the stored manifest starts from it. The
    // return value is the manifest as written, which tests use as the state before the operation.
    SkillManifest skillWithCategory(const QString &slug, const QString &category, qint64 revision = 1)
    {
        SkillManifest manifest = makeManifest(slug, slug, category);
        manifest.revision = revision;
        return writeActiveSkill(manifest, defaultSkillFiles(slug));
    }
};

TEST_F(CategoryOperationsTest, CreationChecksInOrderAndAppends)
{
    bootstrap();
    // Several rows break two rules at once to fix the order of the checks. A blank name with the
    // colour "nope" reports the name, so length comes before colour; "Design" with "#12345"
    // reports the colour, so colour comes before uniqueness. " AUTRE " shows that the name is
    // trimmed and compared without regard to case, and 41 letters is one more than the limit of
    // 40.
    const struct
    {
        QString name, color, sentence;
    } refusals[] = {
        {QStringLiteral("Design"), QStringLiteral("#112233"), nameTaken},
        {QStringLiteral(" AUTRE "), QStringLiteral("112233"), nameTaken},
        {QStringLiteral("   "), QStringLiteral("nope"), badName},
        {QString(41, u'é'), QStringLiteral("112233"), badName},
        {QStringLiteral("Design"), QStringLiteral("#12345"), badColor},
        {QStringLiteral("Neuf"), QStringLiteral("11 2233"), badColor},
    };
    // Comparing raw bytes also catches a refusal that rewrites the catalogue with the same content
    // in another form.
    const QByteArray before = readBytes(workspace + QStringLiteral("/.oruven/categories.json"));
    for (const auto &row : refusals) {
        const auto error = errorOf(service->createCategory(row.name, row.color));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(row.sentence)) << row.name.toStdString();
    }
    EXPECT_EQ(readBytes(workspace + QStringLiteral("/.oruven/categories.json")), before);

    // The order of these creations matters, since an id depends on those already taken. "Qualite"
    // is accepted beside the default "Qualité" because an accent makes a different name.
    wait(service->createCategory(QStringLiteral(" Outils "), QStringLiteral("#21d6d1")));
    wait(service->createCategory(QStringLiteral("Qualite"), QStringLiteral("FFFFFF")));
    wait(service->createCategory(QStringLiteral("Été"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("Ete"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("Qualité Web"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("!!!"), QStringLiteral("000000")));
    wait(service->createCategory(QStringLiteral("???"), QStringLiteral("000000")));
    const WorkspaceOverview overview = wait(service->createCategory(QStringLiteral("a -- b"), QStringLiteral("000000")));
    const QList<SkillCategory> stored = storedCategories();
    // Six defaults and the eight categories created above.
    ASSERT_EQ(stored.size(), 14);
    // New categories go after the defaults, whose order and content stay as they were.
    EXPECT_EQ(stored.mid(0, 6), SkillCategory::defaults());
    // The name is stored trimmed, and the colour loses its "#" and is put in upper case: " Outils
    // " with "#21d6d1" is kept as "Outils" with "21D6D1".
    EXPECT_EQ(stored[6], (SkillCategory{QStringLiteral("outils"), QStringLiteral("Outils"), QStringLiteral("21D6D1"), false}));
    QStringList ids;
    for (const SkillCategory &category : stored.mid(7))
        ids.append(category.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("qualite"), QStringLiteral("ete"), QStringLiteral("ete-2"),
                                QStringLiteral("qualite-web"), QStringLiteral("categorie"), QStringLiteral("categorie-2"),
                                QStringLiteral("a-b")}));
    EXPECT_EQ(overview.categories.size(), 14);
}

TEST_F(CategoryOperationsTest, ChangesKeepTheIdAndPlace)
{
    bootstrap();
    // The id is looked up first and by exact case: "Design" is not found although "design" exists,
    // and "nope" is reported as missing despite its empty name and bad colour. The later checks
    // run in the same order as for a creation, which the last two rows show: the name's length
    // before the colour, the colour before uniqueness.
    const struct
    {
        QString id, name, color, sentence;
    } refusals[] = {
        {QStringLiteral("Design"), QStringLiteral("X"), QStringLiteral("000000"), notFound},
        {QStringLiteral("nope"), QString(), QStringLiteral("bad"), notFound},
        {QStringLiteral("design"), QStringLiteral("Qualité"), QStringLiteral("000000"), nameTaken},
        {QStringLiteral("design"), QString(), QStringLiteral("bad"), badName},
        {QStringLiteral("design"), QStringLiteral("Qualité"), QStringLiteral("bad"), badColor},
    };
    for (const auto &row : refusals) {
        const auto error = errorOf(service->updateCategory(row.id, row.name, row.color));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::integrityFailure(row.sentence)) << row.id.toStdString();
    }
    // The new name differs from the old one by case alone, so the uniqueness check has to leave
    // out the category being changed or it would refuse this.
    wait(service->updateCategory(QStringLiteral("design"), QStringLiteral("DESIGN"), QStringLiteral("#abcdef")));
    // "other" may be renamed and recoloured even though it cannot be deleted.
    wait(service->updateCategory(QStringLiteral("other"), QStringLiteral("Divers"), QStringLiteral("123456")));
    const QList<SkillCategory> stored = storedCategories();
    // Read by position: the two categories keep places 3 and 5 and their ids, although "Divers"
    // would give another id at creation. The last field stays true for "other".
    EXPECT_EQ(stored[3], (SkillCategory{QStringLiteral("design"), QStringLiteral("DESIGN"), QStringLiteral("ABCDEF"), false}));
    EXPECT_EQ(stored[5], (SkillCategory{QStringLiteral("other"), QStringLiteral("Divers"), QStringLiteral("123456"), true}));
    reload();  // the catalogue still passes its checks
}

TEST_F(CategoryOperationsTest, NamesEqualIgnoringCaseAreRefusedWhereverLowerCasingChangesTheLength)
{
    // The creation and change checks and the catalogue's reader compare names with
    // one key: a name they let in never makes the catalogue unreadable.
    bootstrap();
    // Each pair is one name under the shared key, though the code points differ and often their
    // number too. A plain lower-casing would miss some of them: "ß" stays one letter while "SS"
    // becomes "ss".
    const struct
    {
        QString first, second;
    } twins[] = {
        {QStringLiteral("I\u0307\u03A3"), QStringLiteral("i\u0307\u03C2")},   // dotted I, final sigma
        {QStringLiteral("\u0130\u03A3"), QStringLiteral("i\u0307\u03C3")},    // İΣ / i̇σ
        {QStringLiteral("Stra\u00DFe"), QStringLiteral("STRASSE")},           // ß / SS
        {QStringLiteral("\u01C5emal"), QStringLiteral("\u01C6EMAL")},         // ǅ / ǆ
        {QStringLiteral("\u0386\u03A3\u03A4\u03A1\u039F"), QStringLiteral("\u03AC\u03C3\u03C4\u03C1\u03BF")},  // with tonos
        {QStringLiteral("\u039F\u0394\u039F\u03A3"), QStringLiteral("\u03BF\u03B4\u03BF\u03C3")},  // without tonos
        {QStringLiteral("Qualit\u00E9s"), QStringLiteral("QUALITE\u0301S")},  // NFC / NFD
    };
    for (const auto &row : twins) {
        SCOPED_TRACE(row.second.toStdString());
        const WorkspaceOverview created = wait(service->createCategory(row.first, QStringLiteral("112233")));
        // Taken after the first name is stored and before its twin is tried, so both refusals
        // below are measured against a catalogue that holds the first name.
        const QByteArray before = readBytes(workspace + QStringLiteral("/.oruven/categories.json"));
        const auto byCreate = errorOf(service->createCategory(row.second, QStringLiteral("112233")));
        ASSERT_TRUE(byCreate);
        EXPECT_EQ(*byCreate, ORUVENWorkspaceError::integrityFailure(nameTaken));
        // The same twin is tried as a new name for another category, because creation and change
        // each make the comparison on their own path.
        const auto byRename = errorOf(service->updateCategory(QStringLiteral("design"), row.second, QStringLiteral("112233")));
        ASSERT_TRUE(byRename);
        EXPECT_EQ(*byRename, ORUVENWorkspaceError::integrityFailure(nameTaken));
        EXPECT_EQ(readBytes(workspace + QStringLiteral("/.oruven/categories.json")), before);
        // A fresh service has to read the catalogue from disk again, so this checks that the
        // reader accepts what creation let in.
        restartService();
        ASSERT_NO_THROW(bootstrap());
        for (const SkillCategory &category : created.categories)
            if (category.name == row.first)
                wait(service->deleteCategory(category.id));
    }
    // Accents still count: a Greek word with and without its tonos are two names.
    wait(service->createCategory(QStringLiteral("\u0386\u03C3\u03C4\u03C1\u03BF"), QStringLiteral("112233")));
    wait(service->createCategory(QStringLiteral("\u0391\u03C3\u03C4\u03C1\u03BF"), QStringLiteral("112233")));
    // The two names also have to pass the reader's duplicate check, not just the one made at
    // creation.
    restartService();
    EXPECT_NO_THROW(bootstrap());
}

TEST_F(CategoryOperationsTest, DeletingMovesItsSkillsToOther)
{
    bootstrap();
    // Refused because the skills of any deleted category are moved to "other", which must
    // therefore exist.
    const auto protectedError = errorOf(service->deleteCategory(QStringLiteral("other")));
    ASSERT_TRUE(protectedError);
    EXPECT_EQ(*protectedError,
              ORUVENWorkspaceError::integrityFailure(QStringLiteral("La catégorie Autre est nécessaire au classement.")));
    EXPECT_EQ(*errorOf(service->deleteCategory(QStringLiteral("Design"))), ORUVENWorkspaceError::integrityFailure(notFound));

    // Starting at revision 3 rather than 1 shows that the revision is raised by one, to 4, and not
    // set to a fixed number.
    const SkillManifest first = skillWithCategory(QStringLiteral("first"), QStringLiteral("design"), 3);
    const SkillManifest second = skillWithCategory(QStringLiteral("second"), QStringLiteral("design"));
    const SkillManifest kept = skillWithCategory(QStringLiteral("kept"), QStringLiteral("quality"));
    const SkillManifest trashed =
        writeTrashedSkill(makeManifest(QStringLiteral("trashed"), {}, QStringLiteral("design")),
                          defaultSkillFiles(QStringLiteral("trashed")));
    // This skill belongs to another category. Its bytes are kept to show that the deletion does
    // not even rewrite it.
    const QByteArray keptBefore = readBytes(skillFolder(QStringLiteral("kept")) + QStringLiteral("/oruven.json"));

    const WorkspaceOverview overview = wait(service->deleteCategory(QStringLiteral("design")));
    const SkillManifest firstAfter = manifestIn(skillFolder(QStringLiteral("first")));
    EXPECT_EQ(firstAfter.category, QStringLiteral("other"));
    EXPECT_EQ(firstAfter.revision, 4);
    EXPECT_GT(firstAfter.updatedAt, first.updatedAt);
    EXPECT_EQ(firstAfter.createdAt, first.createdAt);
    // The move leaves one snapshot, filed under the new revision and not under the one it
    // replaces.
    EXPECT_EQ(snapshotsOf(first.id, 4), 1);
    // The snapshot holds the manifest as it is after the move, so the newest history entry and the
    // live skill agree.
    EXPECT_EQ(manifestIn(historyOf(first.id) + QLatin1Char('/') + historyNames(first.id).first()), firstAfter);
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("second"))).revision, 2);
    EXPECT_EQ(snapshotsOf(second.id, 2), 1);
    const SkillManifest trashedAfter = manifestIn(trashFolder(trashed.id));
    EXPECT_EQ(trashedAfter.category, QStringLiteral("other"));
    EXPECT_EQ(trashedAfter.revision, 2);
    // A trashed skill changes category and revision like an active one but gets no history, so not
    // even its history folder is created.
    EXPECT_FALSE(pathExists(historyOf(trashed.id)));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("kept")) + QStringLiteral("/oruven.json")), keptBefore);
    EXPECT_FALSE(pathExists(historyOf(kept.id)));
    for (const SkillCategory &category : storedCategories())
        EXPECT_NE(category.id, QStringLiteral("design"));
    // Six defaults less "design".
    EXPECT_EQ(overview.categories.size(), 5);
}

TEST_F(CategoryOperationsTest, AssigningInUuidOrderStopsAtTheFirstMissingSkill)
{
    bootstrap();
    SkillManifest low = makeManifest(QStringLiteral("low"), {}, QStringLiteral("design"));
    // Fixed ids make the order of treatment known: missingLow sorts just before this one, ending
    // in 0 instead of 1, and missingHigh sorts after it.
    low.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
    writeActiveSkill(low, defaultSkillFiles(QStringLiteral("low")));
    const QUuid missingHigh = QUuid::fromString(QStringLiteral("FFFFFFFF-0000-4000-8000-000000000001"));
    const QUuid missingLow = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000000"));
    // Already in "quality", so it is left unchanged whether its own id sorts before or after the
    // missing one.
    SkillManifest same = makeManifest(QStringLiteral("same"), {}, QStringLiteral("quality"));
    writeActiveSkill(same, defaultSkillFiles(QStringLiteral("same")));
    const QByteArray sameBefore = readBytes(skillFolder(QStringLiteral("same")) + QStringLiteral("/oruven.json"));

    // The category is checked before the skills: an unknown one is refused even with no skill to
    // move.
    EXPECT_EQ(*errorOf(service->assignSkills({}, QStringLiteral("nope"))), ORUVENWorkspaceError::integrityFailure(notFound));
    // missingLow comes first in id order, so the operation stops before reaching "low", which the
    // next check finds still in "design".
    EXPECT_EQ(*errorOf(service->assignSkills({low.id, missingLow}, QStringLiteral("quality"))),
              ORUVENWorkspaceError::skillNotFound(missingLow));
    EXPECT_EQ(manifestIn(skillFolder(QStringLiteral("low"))).category, QStringLiteral("design"));

    // Here "low" comes before the missing id, so it is moved and stays moved. The error does not
    // undo the skills already done, and "low" has its new revision and its snapshot.
    EXPECT_EQ(*errorOf(service->assignSkills({low.id, missingHigh, same.id}, QStringLiteral("quality"))),
              ORUVENWorkspaceError::skillNotFound(missingHigh));
    const SkillManifest lowAfter = manifestIn(skillFolder(QStringLiteral("low")));
    EXPECT_EQ(lowAfter.category, QStringLiteral("quality"));
    EXPECT_EQ(lowAfter.revision, 2);
    EXPECT_EQ(snapshotsOf(low.id, 2), 1);
    // Already in the category: nothing written, no history.
    wait(service->assignSkills({same.id}, QStringLiteral("quality")));
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("same")) + QStringLiteral("/oruven.json")), sameBefore);
    EXPECT_FALSE(pathExists(historyOf(same.id)));
    // Assigning changes no assistant copy.
    EXPECT_FALSE(pathExists(copyFolder(TargetKind::claude, QStringLiteral("low"))));
}

// A revision already at the top of its 64-bit range cannot be raised without overflowing. Both
// assigning and deleting must refuse before they write the manifest.
TEST_F(CategoryOperationsTest, TheLargestRevisionIsNotRaised)
{
    bootstrap();
    const SkillManifest last =
        skillWithCategory(QStringLiteral("last"), QStringLiteral("design"), std::numeric_limits<qint64>::max());
    const QByteArray before = readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json"));
    const ORUVENWorkspaceError refused =
        ORUVENWorkspaceError::integrityFailure(QStringLiteral("La révision du skill a atteint sa valeur maximale."));
    EXPECT_EQ(*errorOf(service->assignSkills({last.id}, QStringLiteral("quality"))), refused);
    EXPECT_EQ(*errorOf(service->deleteCategory(QStringLiteral("design"))), refused);
    EXPECT_EQ(readBytes(skillFolder(QStringLiteral("last")) + QStringLiteral("/oruven.json")), before);
    // The refused deletion has to keep the category too, otherwise the skill would name one that
    // no longer exists.
    bool present = false;
    for (const SkillCategory &category : storedCategories())
        present = present || category.id == QLatin1String("design");
    EXPECT_TRUE(present);
}

namespace {

// How far an operation got with one skill: nothing written, the new manifest in place without its
// snapshot, or all steps done. For a trashed skill the last two look the same on disk, since it
// has no snapshot.
enum class Outcome { untouched, manifestOnly, changed };

// Writes numbered batches of skills and checks them by index, so a test can say at which item an
// operation stopped. Items are numbered through the active skills and on into the trashed ones.
class CategoryBatchTest : public CategoryOperationsTest
{
protected:
    // Skills in "design": active ones whose id order is their slug order (so assign and
    // delete take them in the same order), then trashed ones.
    void writeBatch(int activeCount, int trashedCount)
    {
        for (int i = 0; i < activeCount + trashedCount; ++i) {
            const bool trashed = i >= activeCount;
            SkillManifest manifest =
                makeManifest(QStringLiteral("%1%2").arg(trashed ? u't' : u's').arg(i), {}, QStringLiteral("design"));
            // The number is padded to eight digits, so ids sort in the order of i: item 0 gets
            // 00000001 and item 257 gets 00000258.
            manifest.id = QUuid::fromString(QStringLiteral("%1-0000-4000-8000-000000000000").arg(i + 1, 8, 10, QLatin1Char('0')));
            if (trashed)
                trashed_.append(writeTrashedSkill(manifest, defaultSkillFiles(manifest.slug)));
            else
                active_.append(writeActiveSkill(manifest, defaultSkillFiles(manifest.slug)));
        }
    }
    // A set carries no order, so the order in which the skills are treated has to come from the
    // service.
    QSet<QUuid> activeIds() const
    {
        QSet<QUuid> ids;
        for (const SkillManifest &manifest : active_)
            ids.insert(manifest.id);
        return ids;
    }
    // Item k of the batch: the active skills, then the trashed ones.
    const SkillManifest &item(int k) const { return k < active_.size() ? active_[k] : trashed_[k - active_.size()]; }
    // An active skill's folder is named by its slug, a trashed one's by its id.
    QString folderOf(int k) const
    {
        return k < active_.size() ? skillFolder(item(k).slug) : trashFolder(item(k).id);
    }
    // What item k looks like after an operation that moved skills to category.
    void expectItem(int k, Outcome outcome, const QString &category, const QStringList &extraEntries = {})
    {
        SCOPED_TRACE(item(k).slug.toStdString());
        const SkillManifest &before = item(k);
        QStringList entries{QStringLiteral("SKILL.md"), QStringLiteral("oruven.json"), QStringLiteral("scripts")};
        entries.append(extraEntries);
        entries.sort();
        // No temporary manifest is left beside the real one.
        EXPECT_EQ(entriesOf(folderOf(k)), entries);
        if (outcome == Outcome::untouched) {
            // Compared as bytes with the manifest as first written, so a rewrite that changes
            // nothing but the layout counts as a change.
            EXPECT_EQ(readBytes(folderOf(k) + QStringLiteral("/oruven.json")), manifestBytes(before));
            EXPECT_FALSE(pathExists(historyOf(before.id)));
            return;
        }
        const SkillManifest after = manifestIn(folderOf(k));
        EXPECT_EQ(after.category, category);
        EXPECT_EQ(after.revision, before.revision + 1);
        const bool active = k < active_.size();
        if (outcome == Outcome::manifestOnly || !active) {
            // The history folder itself may exist here, for instance when the snapshot's final
            // move failed after the folder was made. What must be absent is a snapshot of the new
            // revision.
            EXPECT_EQ(snapshotsOf(before.id, after.revision), 0);
            if (!active) {
                EXPECT_FALSE(pathExists(historyOf(before.id)));
            }
            return;
        }
        // One entry in all, so a half-made snapshot left beside the finished one would be noticed.
        ASSERT_EQ(historyNames(before.id).size(), 1);
        const QString snapshot = historyOf(before.id) + QLatin1Char('/') + historyNames(before.id).first();
        EXPECT_EQ(snapshotsOf(before.id, after.revision), 1);
        // The snapshot must hold the same manifest bytes as the live skill, revision included.
        EXPECT_EQ(readBytes(snapshot + QStringLiteral("/oruven.json")),
                  readBytes(folderOf(k) + QStringLiteral("/oruven.json")));
        EXPECT_EQ(readBytes(snapshot + QStringLiteral("/SKILL.md")), defaultSkillFiles(before.slug).value(QStringLiteral("SKILL.md")));
    }
    bool catalogueHasDesign() const
    {
        for (const SkillCategory &category : storedCategories())
            if (category.id == QLatin1String("design"))
                return true;
        return false;
    }
    // Counts the durability calls seen since the recorder was created, whatever path they were
    // made for.
    static int syncsIn(const FileSystemRecorder &recorder)
    {
        int syncs = 0;
        for (const auto &call : recorder.calls())
            if (call.first == fs::Operation::sync)
                ++syncs;
        return syncs;
    }

    // The manifests as they were written, which expectItem takes as the state before the
    // operation. writeBatch appends to these lists, so they must be cleared between rounds or the
    // indices would point at skills of an earlier round.
    QList<SkillManifest> active_;
    QList<SkillManifest> trashed_;
};

TEST_F(CategoryBatchTest, ACategoryChangeMakesItsSkillsDurableTogetherNotOneByOne)
{
    bootstrap();
    // The number of durability calls does not grow with the skills changed.
    const auto syncsOf = [&](int activeCount, int trashedCount, bool deleting) {
        active_.clear();
        trashed_.clear();
        fs::removeTree(workspace);
        restartService();
        bootstrap();
        writeBatch(activeCount, trashedCount);
        // Created after the batch is written, so the calls made to set it up are not counted.
        FileSystemRecorder recorder;
        if (deleting)
            wait(service->deleteCategory(QStringLiteral("design")));
        else
            wait(service->assignSkills(activeIds(), QStringLiteral("quality")));
        const int syncs = syncsIn(recorder);
        // A manifest is renamed into place only once its new bytes are durable: a sync
        // comes between its write and its rename.
        QSet<QString> written, durable;
        // Replays the calls in order. A sync is taken to cover all that was written before it, so
        // one sync may serve many manifests. The lookup relies on a manifest's write and its
        // rename being recorded under the same path.
        for (const auto &[operation, path] : recorder.calls()) {
            if (operation == fs::Operation::write)
                written.insert(path);
            else if (operation == fs::Operation::sync)
                durable.unite(written);
            else if ((operation == fs::Operation::rename || operation == fs::Operation::exchange)
                     && path.endsWith(QLatin1String("/oruven.json"))) {
                EXPECT_TRUE(durable.contains(path)) << "renamed before durable: " << path.toStdString();
            }
        }
        // The savings must not cost any result: each skill still gets its own revision and
        // snapshot.
        for (int k = 0; k < activeCount; ++k)
            expectItem(k, Outcome::changed, deleting ? QStringLiteral("other") : QStringLiteral("quality"));
        for (int k = activeCount; k < activeCount + trashedCount; ++k)
            expectItem(k, deleting ? Outcome::changed : Outcome::untouched, QStringLiteral("other"));
        EXPECT_TRUE(entriesOf(staging()).isEmpty());
        return syncs;
    };
    // Two and eight skills must need the same number of syncs. One sync per skill would add six to
    // the larger batch.
    EXPECT_EQ(syncsOf(8, 0, false), syncsOf(2, 0, false));
    // A deletion also goes through the trash and the catalogue, so it is compared with itself, at
    // eleven skills and at three.
    EXPECT_EQ(syncsOf(8, 3, true), syncsOf(2, 1, true));
    EXPECT_FALSE(catalogueHasDesign());
}

TEST_F(CategoryBatchTest, AFailureStopsTheSkillsWhereOneByOneTheyWouldHaveStopped)
{
    // The step made to fail. Those up to snapshotMove strike one skill, while the two syncs and
    // the catalogue concern the whole batch.
    enum class Fault { manifestWrite, manifestRename, historyFolder, snapshotCopy, snapshotMove, firstSync, secondSync, catalogue };
    const Outcome U = Outcome::untouched, M = Outcome::manifestOnly, C = Outcome::changed;
    // Skills before the failing one are done and later ones are untouched; the failing one depends
    // on the step. With historyFolder at item 1, the manifest is already in place when the folder
    // cannot be made, giving C, M, U. With manifestWrite at item 2 nothing of that skill is
    // visible yet, giving C, C, U. A failed first sync leaves all six untouched, because no
    // manifest is put in place before it. Assigning does not reach items 4 and 5.
    const struct
    {
        bool deleting;
        Fault fault;
        int k;                      // the item the fault hits: active skills 0-3, trashed 4-5
        QList<Outcome> outcomes;    // the six items afterwards
    } rows[] = {
        {false, Fault::manifestWrite, 0, {U, U, U, U, U, U}},
        {false, Fault::manifestWrite, 2, {C, C, U, U, U, U}},
        {false, Fault::manifestRename, 1, {C, U, U, U, U, U}},
        {false, Fault::manifestRename, 3, {C, C, C, U, U, U}},
        {false, Fault::historyFolder, 1, {C, M, U, U, U, U}},
        {false, Fault::snapshotCopy, 0, {M, U, U, U, U, U}},
        {false, Fault::snapshotCopy, 3, {C, C, C, M, U, U}},
        {false, Fault::snapshotMove, 2, {C, C, M, U, U, U}},
        {false, Fault::firstSync, 0, {U, U, U, U, U, U}},
        {true, Fault::manifestWrite, 1, {C, U, U, U, U, U}},
        {true, Fault::snapshotCopy, 2, {C, C, M, U, U, U}},
        {true, Fault::snapshotMove, 3, {C, C, C, M, U, U}},
        {true, Fault::manifestWrite, 4, {C, C, C, C, U, U}},
        {true, Fault::manifestRename, 5, {C, C, C, C, C, U}},
        {true, Fault::firstSync, 0, {U, U, U, U, U, U}},
        {true, Fault::catalogue, 0, {C, C, C, C, C, C}},
        // The barrier after the skills' moves: they are all in place, but the operation
        // fails before the catalogue is written, so the category stays.
        {true, Fault::secondSync, 0, {C, C, C, C, C, C}},
        {false, Fault::secondSync, 0, {C, C, C, C, U, U}},
    };
    // Published on every core where the file system swaps names, one by one in order
    // where it does not: a failure stops the batch at the same place.
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapping" : "renaming");
        int rowNumber = 0;
        for (const auto &row : rows) {
            SCOPED_TRACE(rowNumber++);
            active_.clear();
            trashed_.clear();
            fs::removeTree(workspace);
            restartService();
            bootstrap();
            writeBatch(4, 2);
            // A reference into the batch lists, which stay unchanged until the next round clears
            // them.
            const SkillManifest &hit = item(row.k);
            const QString manifest = folderOf(row.k) + QStringLiteral("/oruven.json");
            QStringList extra;
            // This fault is prepared on disk instead of being answered by the hook below. The link
            // stays in the folder afterwards, so it is added to the expected entries of that one
            // skill.
            if (row.fault == Fault::snapshotCopy) {
                // A link, even a hidden one, makes the skill's snapshot fail.
                makeSymlink(QStringLiteral("SKILL.md"), folderOf(row.k) + QStringLiteral("/.link"));
                extra.append(QStringLiteral(".link"));
            }
            // Atomic because the hook may be called from several threads when skills are published
            // on every core.
            std::atomic<int> syncs = 0;
            // The hook returns an error number to fail the call, or 0 to let it go on. It is set
            // up after the batch is written, so it cannot fail the preparation and the sync count
            // starts with the operation.
            FileSystemRecorder recorder([&](fs::Operation operation, const QString &path) {
                if (!swaps && operation == fs::Operation::exchange)
                    return EINVAL;   // as a file system without swaps answers
                switch (row.fault) {
                case Fault::manifestWrite:
                    return operation == fs::Operation::write && path == manifest ? EIO : 0;
                case Fault::manifestRename:
                    // Put in place by a rename or, where the file system swaps, a swap.
                    return (operation == fs::Operation::rename || operation == fs::Operation::exchange) && path == manifest
                               ? EIO
                               : 0;
                case Fault::historyFolder:
                    return operation == fs::Operation::makeDirectory && path == historyOf(hit.id) ? EIO : 0;
                case Fault::snapshotMove:
                    // The trailing slash limits the match to entries moved inside this skill's
                    // history folder, leaving out the folder itself and other skills.
                    return operation == fs::Operation::rename && path.startsWith(historyOf(hit.id) + QLatin1Char('/')) ? EIO : 0;
                case Fault::firstSync:
                    // The counter is reached for sync calls alone, as the left side is tested
                    // first. Its old value is compared, so 0 is the first sync and, in the next
                    // case, 1 is the second.
                    return operation == fs::Operation::sync && syncs++ == 0 ? EIO : 0;
                case Fault::secondSync:
                    return operation == fs::Operation::sync && syncs++ == 1 ? EIO : 0;
                case Fault::catalogue:
                    // The catalogue is written after the skills, so this failure finds all six
                    // moved and the category still listed.
                    return operation == fs::Operation::write && path.endsWith(QLatin1String("/categories.json")) ? EIO : 0;
                case Fault::snapshotCopy:
                    return 0;
                }
                return 0;
            });
            const QString category = row.deleting ? QStringLiteral("other") : QStringLiteral("quality");
            bool failed = false;
            try {
                if (row.deleting)
                    wait(service->deleteCategory(QStringLiteral("design")));
                else
                    wait(service->assignSkills(activeIds(), category));
            } catch (const std::exception &) {
                failed = true;
            }
            EXPECT_TRUE(failed);
            // Each item is checked, not just the failing one, since the point is where the batch
            // stopped on both sides of it.
            for (int k = 0; k < 6; ++k)
                expectItem(k, row.outcomes[k], category, k == row.k ? extra : QStringList{});
            EXPECT_TRUE(entriesOf(staging()).isEmpty());
            // True for an assignment, which leaves the catalogue alone, and for a failed deletion,
            // which must not drop the category before its whole work is done.
            EXPECT_TRUE(catalogueHasDesign());
        }
    }
}

TEST_F(CategoryBatchTest, AFailureInALargeBatchStopsThereWhateverStretchItFallsIn)
{
    // Without swaps the renames run by stretches of skills, with them all at once on
    // every core: either way a failure on either side of a stretch's end leaves the
    // skills before it changed and every later one untouched.
    const int count = 258;
    for (const bool swaps : {false, true}) {
        for (const int k : {255, 256}) {
            SCOPED_TRACE(k);
            SCOPED_TRACE(swaps ? "swapping" : "renaming");
            active_.clear();
            trashed_.clear();
            fs::removeTree(workspace);
            restartService();
            bootstrap();
            writeBatch(count, 0);
            const QString manifest = folderOf(k) + QStringLiteral("/oruven.json");
            // With swaps refused, the service's rename of the same manifest is what fails; with
            // swaps allowed, the swap does. The batch must stop at item k both ways.
            FileSystemRecorder recorder([&](fs::Operation operation, const QString &path) {
                if (operation == fs::Operation::exchange && !swaps)
                    return EINVAL;
                return (operation == fs::Operation::rename || operation == fs::Operation::exchange) && path == manifest
                           ? EIO
                           : 0;
            });
            EXPECT_THROW(wait(service->assignSkills(activeIds(), QStringLiteral("quality"))), std::exception);
            // Where the skills are published all at once, later ones may be under way when item k
            // fails, yet they must end up with their old manifest and no history.
            for (int i = 0; i < count; ++i)
                expectItem(i, i < k ? Outcome::changed : Outcome::untouched, QStringLiteral("quality"));
            EXPECT_TRUE(entriesOf(staging()).isEmpty());
        }
    }
}

TEST_F(CategoryBatchTest, AnUnreadableTrashIsReportedOnceTheActiveSkillsAreMoved)
{
    bootstrap();
    writeBatch(2, 1);
    // A trash folder under a new id whose manifest is not valid JSON, beside the batch's one
    // readable trashed skill.
    const QString broken = workspace + QStringLiteral("/.oruven/trash/") + uuidText(QUuid::createUuid());
    writeBytes(broken + QStringLiteral("/oruven.json"), "{ not json");
    const auto error = errorOf(service->deleteCategory(QStringLiteral("design")));
    ASSERT_TRUE(error);
    // The error names the broken manifest itself, so the user can tell which trashed skill is at
    // fault.
    EXPECT_EQ(*error, ORUVENWorkspaceError::malformedManifest(broken + QStringLiteral("/oruven.json")));
    // The active skills keep their move although the deletion failed as a whole.
    expectItem(0, Outcome::changed, QStringLiteral("other"));
    expectItem(1, Outcome::changed, QStringLiteral("other"));
    // This trashed skill can be read, yet it is expected unchanged: one unreadable neighbour stops
    // the work on the trash before any of it is moved.
    expectItem(2, Outcome::untouched, QStringLiteral("other"));
    // The category has to stay, because the trashed skill above still refers to it.
    EXPECT_TRUE(catalogueHasDesign());
}

} // namespace
