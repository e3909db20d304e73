// The child process of the crash test. It works on one fixture folder:
//   <dir>/workspace, <dir>/claude, <dir>/codex  the service's three roots
//   <dir>/fixture                               "<uuid> <slug>" per fixture skill
//   <dir>/journal                               what the last rounds did
//
//   setup <dir>        bootstraps the workspace and creates the fixture skills
//   round <dir> <seed> checks the folders with a fresh service, records the state
//                      it found, prints "ready" and then drives operations until
//                      it is killed
//   check <dir>        only the check
//   batch <dir> <seed> checks the folders of the batch rounds, makes the missing
//                      batch skills, prints "ready", then moves them all to the
//                      trash and empties it, again and again, until it is killed
//   batch-check <dir>  only that check
//   category <dir>     checks the folders of the category rounds, makes the missing
//                      category skills, prints "ready", then moves them all into a
//                      new category and deletes it, again and again, until killed
//   category-check <dir> only that check
//
// The check prints "ok" or "FAIL <reason>" on stdout; the exit status says the same.
// Journal lines: "S <slug> <k>" the version found by the check, "B save <slug> <k>"
// before a save that writes version k, "E" after it.

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace oruven;

namespace {

// Setup creates these five, and the rounds keep them for good: drive empties the trash only when
// none of them lies in it. check wants each one listed exactly once and a fixture file with as
// many entries as this list, so a new slug needs a folder made by a new setup.
const QStringList fixtureSlugs{QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"),
                               QStringLiteral("delta"), QStringLiteral("echo")};
// Unlike the fixture skills these may disappear: emptyTrash removes them and a later import brings
// them back, so check never asks for their presence. The order matters, since drive places the
// last one under both assistants' roots and the others under claude alone.
const QStringList importSlugs{QStringLiteral("imp-one"), QStringLiteral("imp-two")};
// Found again by name, because the id comes from the service. A kill between creating and deleting
// it leaves it in the catalogue, and a later turn then reuses it.
const QString crashCategory = QStringLiteral("Crash");

// The paths are only joined from base; nothing is created or tested here.
struct Folders
{
    QString dir, workspace, claude, codex, fixture, journal;
    explicit Folders(const QString &base)
        : dir(base), workspace(base + QStringLiteral("/workspace")), claude(base + QStringLiteral("/claude")),
          codex(base + QStringLiteral("/codex")), fixture(base + QStringLiteral("/fixture")),
          journal(base + QStringLiteral("/journal"))
    {
    }
};

// Blocks the calling thread until the operation is over. An exception stored in the future is
// thrown again here, which is how a failed operation reaches the catch blocks of the checks and
// the drive loops. No event loop runs in this program, so what is awaited must finish without one.
template <typename T>
T await(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

// The text depends on slug and version alone, byte for byte. versionOf and the checks rebuild it
// and compare it whole, so a change here makes every folder set up earlier fail its check.
QString skillText(const QString &slug, qint64 version)
{
    QString text = QStringLiteral("---\nname: %1\ndescription: crash fixture\n---\n\n# %1\n\nversion %2\n")
                       .arg(slug)
                       .arg(version);
    // Enough bytes that a copy is not a single tiny write.
    for (int i = 0; i < 48; ++i)
        text += QStringLiteral("Line %1 of the body of %2, written again at every save.\n").arg(i).arg(slug);
    return text;
}

// Reads the version and then proves the rest of the text. For "\nversion 12\n" the marker is 9
// characters long, the digits start at at + 9, and end is at + 11, which leaves a length of 2 and
// gives 12.
std::optional<qint64> versionOf(const QString &slug, const QString &text)
{
    const QString marker = QStringLiteral("\nversion ");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1Char('\n'), at + marker.size());
    bool ok = false;
    const qint64 version = text.mid(at + marker.size(), end - at - marker.size()).toLongLong(&ok);
    // The number alone proves little: a file cut off after its heading still has a readable
    // version line. Only equality with the whole rebuilt text rules out a truncated body or a mix
    // of two saves.
    if (!ok || skillText(slug, version) != text)
        return std::nullopt;
    return version;
}

// Carries no version, because the rounds never save an imported skill; the checks can compare it
// directly instead of asking the journal.
QString importText(const QString &slug)
{
    return QStringLiteral("---\nname: %1\ndescription: imported by the crash test\n---\n\nBody of %1.\n").arg(slug);
}

// An append-only record that outlives the process. Lines of all rounds gather in one file, and
// allowedVersions replays them from the start. There is no fsync: a written line survives the kill
// of this process, which is what the test needs.
class Journal
{
public:
    // A failed open is not reported here; the descriptor is then -1, and the first call of line
    // ends the process with status 4.
    explicit Journal(const QString &path)
        : fd_(::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600))
    {
    }
    ~Journal()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // One write per line: a kill leaves whole lines only.
    void line(const QString &text)
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        // A short write counts as a failure too. Ending at once keeps a save from starting without
        // its "B" line, since allowedVersions would not know the version it writes.
        if (::write(fd_, bytes.constData(), size_t(bytes.size())) != bytes.size())
            std::_Exit(4);
    }

private:
    int fd_;
};

// A missing file and an empty one look the same to the caller. For the journal that means no
// rounds yet, for the fixture file it fails the size test in check, and for a SKILL.md it fails
// the comparison of texts.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QHash<QUuid, QString> readFixture(const Folders &folders)
{
    QHash<QUuid, QString> fixture;
    for (const QByteArray &line : readAll(folders.fixture).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The newline at the end of the file yields one empty piece after the split; it has a
        // single part and is passed over here.
        if (parts.size() == 2)
            fixture.insert(QUuid::fromString(QString::fromLatin1(parts[0])), QString::fromLatin1(parts[1]));
    }
    return fixture;
}

// For each fixture slug, the versions its SKILL.md may hold: the one the last check
// found or the last completed save wrote, and the version of a save interrupted
// after that.
QHash<QString, QSet<qint64>> allowedVersions(const Folders &folders)
{
    // Replays the journal in order. After "S alpha 3", "B save alpha 4", "E", "B save alpha 5" and
    // a kill, committed holds 4 and pending holds 5, so alpha may be at 4 or 5. Version 3 is no
    // longer accepted, because the save of 4 was reported complete.
    QHash<QString, qint64> committed;
    QHash<QString, qint64> pending;
    // The slug of the save still waiting for its "E". One is enough, because drive runs its saves
    // one after another.
    QString open;
    for (const QByteArray &raw : readAll(folders.journal).split('\n')) {
        const QStringList parts = QString::fromUtf8(raw).split(QLatin1Char(' '));
        // A check has settled which version an interrupted save left, so the pending one is
        // dropped for this slug only. If a kill falls among the "S" lines, the slugs not yet
        // written keep both of their candidates. Clearing open keeps an old "B" from being paired
        // with an "E" of a later round.
        if (parts.value(0) == QLatin1String("S") && parts.size() == 3) {
            committed.insert(parts[1], parts[2].toLongLong());
            pending.remove(parts[1]);
            open.clear();
        } else if (parts.value(0) == QLatin1String("B") && parts.size() == 4) {
            open = parts[2];
            pending.insert(open, parts[3].toLongLong());
        } else if (parts.value(0) == QLatin1String("E") && !open.isEmpty()) {
            committed.insert(open, pending.take(open));
            open.clear();
        }
    }
    QHash<QString, QSet<qint64>> allowed;
    for (const QString &slug : fixtureSlugs) {
        // With no line for the slug the answer is 0, the version setup writes.
        allowed[slug].insert(committed.value(slug, 0));
        if (pending.contains(slug))
            allowed[slug].insert(pending.value(slug));
    }
    return allowed;
}

// The check after a kill. Answers the failure, or none; fills found with the
// version of every fixture skill.
std::optional<QString> check(const Folders &folders, LocalWorkspaceService &service,
                             QHash<QString, qint64> &found)
{
    try {
        await(service.bootstrap(folders.workspace, folders.claude, folders.codex));
        const WorkspaceOverview overview = await(service.reload());
        const QHash<QUuid, QString> fixture = readFixture(folders);
        // Needed before the loops below: with an empty fixture the test for missing skills would
        // have nothing to go through and would pass.
        if (fixture.size() != fixtureSlugs.size())
            return QStringLiteral("fixture file unreadable");
        const QHash<QString, QSet<qint64>> allowed = allowedVersions(folders);

        // Active and trashed skills are counted together, so a move cut short by a kill must leave
        // the skill in exactly one of the two lists. Two entries and none are both failures for a
        // fixture skill.
        QHash<QUuid, int> seen;
        QHash<QString, int> slugs;
        for (const SkillSummary &skill : overview.skills + overview.trashedSkills) {
            seen[skill.id] += 1;
            slugs[skill.slug] += 1;
        }
        for (auto it = slugs.cbegin(); it != slugs.cend(); ++it)
            if (it.value() != 1)
                return QStringLiteral("slug %1 listed %2 times").arg(it.key()).arg(it.value());
        for (auto it = fixture.cbegin(); it != fixture.cend(); ++it)
            if (seen.value(it.key()) != 1)
                return QStringLiteral("skill %1 listed %2 times").arg(it.value()).arg(seen.value(it.key()));

        for (const SkillSummary &skill : overview.skills) {
            const SkillDetail detail = await(service.loadSkill(skill.id));
            if (importSlugs.contains(skill.slug)) {
                if (detail.skillMD != importText(skill.slug))
                    return QStringLiteral("imported %1 has another text").arg(skill.slug);
                continue;
            }
            const std::optional<qint64> version = versionOf(skill.slug, detail.skillMD);
            // A slug that is neither an import nor a fixture has no allowed versions, so a skill
            // the test never made also fails here.
            if (!version || !allowed.value(skill.slug).contains(*version))
                return QStringLiteral("%1 holds an unexpected SKILL.md").arg(skill.slug);
            // These entries become the "S" lines of the next round. Imports are left out, having
            // no version to follow.
            found.insert(skill.slug, *version);
        }
        for (const SkillSummary &skill : overview.trashedSkills) {
            // Read straight from the trash folder, past the service, so that the bytes on disk are
            // judged and not only the listing.
            const QString text = QString::fromUtf8(readAll(folders.workspace + QStringLiteral("/.oruven/trash/")
                                                           + uuidText(skill.id) + QStringLiteral("/SKILL.md")));
            if (importSlugs.contains(skill.slug)) {
                if (text != importText(skill.slug))
                    return QStringLiteral("trashed %1 has another text").arg(skill.slug);
                continue;
            }
            const std::optional<qint64> version = versionOf(skill.slug, text);
            if (!version || !allowed.value(skill.slug).contains(*version))
                return QStringLiteral("trashed %1 holds an unexpected SKILL.md").arg(skill.slug);
            found.insert(skill.slug, *version);
        }
    } catch (const std::exception &error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

// Puts a complete skill folder under an assistant's root, as input for scanImports. A source
// already there, perhaps left by a round killed before its import, is kept as it is; that also
// keeps the rename from meeting a folder in its place.
void placeImportSource(const QString &root, const QString &slug)
{
    if (QFileInfo::exists(root + QLatin1Char('/') + slug))
        return;
    // Written beside the folder under a hidden name, then renamed into place, so the
    // scan never sees half a source.
    const QString hidden = root + QStringLiteral("/.") + slug + QStringLiteral("-writing");
    // A round killed during the writing leaves this hidden folder behind, and its remains must not
    // get into the new source.
    QDir(hidden).removeRecursively();
    QDir().mkpath(hidden + QStringLiteral("/notes"));
    QFile skill(hidden + QStringLiteral("/SKILL.md"));
    if (!skill.open(QIODevice::WriteOnly))
        std::_Exit(5);
    skill.write(importText(slug).toUtf8());
    skill.close();
    QFile notes(hidden + QStringLiteral("/notes/readme.txt"));
    if (!notes.open(QIODevice::WriteOnly))
        std::_Exit(5);
    notes.write("notes\n");
    notes.close();
    // Both names are under the same root, so the rename is a single step: the folder appears under
    // its final name with both files closed, or not at all.
    if (::rename(hidden.toUtf8().constData(), (root + QLatin1Char('/') + slug).toUtf8().constData()) != 0)
        std::_Exit(5);
}

// Drives operations until killed. Every operation must succeed.
[[noreturn]] void drive(const Folders &folders, LocalWorkspaceService &service, quint32 seed)
{
    // The seed fixes the sequence of random numbers, but which operations follow also depends on
    // the state found and on the moment of the kill.
    QRandomGenerator random(seed);
    Journal journal(folders.journal);
    const QHash<QUuid, QString> fixture = readFixture(folders);
    // Holds the last step set, for the failure line. If the reload at the top of a turn throws,
    // the name is still the one from an earlier turn.
    QString step;
    try {
        while (true) {
            // Read anew on every turn, because the choices below rest on the current lists and
            // saveSkill is given the revision found here.
            const WorkspaceOverview overview = await(service.reload());
            QList<SkillSummary> activeFixture, trashedFixture, activeImports, trashedImports;
            // Sorted by id against the fixture file; whatever is not a fixture skill is taken for
            // an import. The two active lists together make up overview.skills, and the two
            // trashed ones overview.trashedSkills.
            for (const SkillSummary &skill : overview.skills)
                (fixture.contains(skill.id) ? activeFixture : activeImports).append(skill);
            for (const SkillSummary &skill : overview.trashedSkills)
                (fixture.contains(skill.id) ? trashedFixture : trashedImports).append(skill);
            // The list must not be empty, so every case tests that before it picks.
            const auto pick = [&](const QList<SkillSummary> &list) { return list.at(random.bounded(int(list.size()))); };

            // Two of the eight numbers lead to a save, giving it twice the share of any other
            // operation. A case whose condition does not hold does nothing, and the loop goes on
            // to the next turn.
            switch (random.bounded(8)) {
            case 0:
            case 1:
                if (!activeFixture.isEmpty()) {
                    step = QStringLiteral("save");
                    const SkillSummary skill = pick(activeFixture);
                    const SkillDetail detail = await(service.loadSkill(skill.id));
                    const std::optional<qint64> version = versionOf(skill.slug, detail.skillMD);
                    if (!version)
                        throw std::runtime_error("unexpected text before a save");
                    // The line must come before the save. Killed anywhere between "B" and "E", the
                    // skill may hold the old version or the new one, and both are then allowed.
                    // With the order reversed, a save that finished just before the kill would
                    // leave a version the journal does not know.
                    journal.line(QStringLiteral("B save %1 %2").arg(skill.slug).arg(*version + 1));
                    await(service.saveSkill(skill.id, skill.revision, skillText(skill.slug, *version + 1)));
                    // Reached only if the save did not throw. From here on the old version is no
                    // longer accepted, so a completed save that is lost after a kill shows up as a
                    // failure.
                    journal.line(QStringLiteral("E"));
                }
                break;
            case 2: {
                step = QStringLiteral("import");
                bool placed = false;
                // Only a slug found neither among the active skills nor in the trash gets a
                // source, so the import brings back what emptyTrash removed and does not offer a
                // second skill of the same slug.
                for (const QString &slug : importSlugs) {
                    bool present = false;
                    for (const SkillSummary &skill : overview.skills + overview.trashedSkills)
                        present = present || skill.slug == slug;
                    if (present)
                        continue;
                    placeImportSource(folders.claude, slug);
                    // The second one is found identical on both sides.
                    if (slug == importSlugs.last())
                        placeImportSource(folders.codex, slug);
                    placed = true;
                }
                if (placed) {
                    const ImportPlan plan = await(service.scanImports());
                    await(service.commitImport(plan.id));
                }
                break;
            }
            case 3:
                // Either list having an entry means overview.skills has one, which the pick below
                // needs.
                if (!activeFixture.isEmpty() || !activeImports.isEmpty()) {
                    step = QStringLiteral("synchronize");
                    await(service.synchronize(pick(overview.skills).id));
                }
                break;
            case 4:
                step = QStringLiteral("trash");
                // Imports go first, which feeds the emptyTrash case. Fixture skills follow only
                // while more than two are active: of five at most three end in the trash, and two
                // are always left to save.
                if (!activeImports.isEmpty())
                    await(service.moveToTrash(pick(activeImports).id));
                else if (activeFixture.size() > 2)
                    await(service.moveToTrash(pick(activeFixture).id));
                break;
            case 5:
                if (!trashedFixture.isEmpty()) {
                    step = QStringLiteral("restore");
                    await(service.restore(pick(trashedFixture).id));
                }
                break;
            case 6: {
                step = QStringLiteral("category");
                std::optional<QString> id;
                for (const SkillCategory &category : overview.categories)
                    if (category.name == crashCategory)
                        id = category.id;
                // Normally the category is gone, since each turn deletes it. It is still there
                // when an earlier round was killed before its deletion finished.
                if (!id) {
                    const WorkspaceOverview created = await(service.createCategory(crashCategory, QStringLiteral("#21D6D1")));
                    for (const SkillCategory &category : created.categories)
                        if (category.name == crashCategory)
                            id = category.id;
                }
                // Each active fixture skill is taken with an even chance, so the set can also be
                // empty; assignSkills is then called with no ids.
                QSet<QUuid> chosen;
                for (const SkillSummary &skill : activeFixture)
                    if (random.bounded(2) == 0)
                        chosen.insert(skill.id);
                await(service.assignSkills(chosen, *id));
                await(service.deleteCategory(*id));
                break;
            }
            case 7:
                // A fixture skill in the trash would be lost for good and the next check would
                // report it as listed 0 times. So the trash is emptied only while it holds imports
                // alone.
                if (!trashedImports.isEmpty() && trashedFixture.isEmpty()) {
                    step = QStringLiteral("emptyTrash");
                    await(service.emptyTrash());
                }
                break;
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stdout, "FAIL %s failed: %s\n", qPrintable(step), error.what());
        std::fflush(stdout);
        // _Exit skips destructors and the flushing of stdio, hence the fflush before it.
        std::_Exit(3);
    }
}

// Meant to run to its end once before the first round. The ids exist only after createSkill, so
// each is written to the fixture file together with its slug; later runs use that file to tell
// fixture skills from imports.
int setup(const Folders &folders)
{
    LocalWorkspaceService service;
    try {
        await(service.bootstrap(folders.workspace, folders.claude, folders.codex));
        QFile fixture(folders.fixture);
        if (!fixture.open(QIODevice::WriteOnly))
            return 1;
        for (const QString &slug : fixtureSlugs) {
            CreateSkillRequest request;
            request.slug = slug;
            request.displayName = slug;
            request.summary = QStringLiteral("crash fixture");
            request.category = QStringLiteral("development");
            // Version 0 must agree with the default in allowedVersions, which applies as long as
            // the journal has no line for the slug.
            request.skillMD = skillText(slug, 0);
            const SkillDetail detail = await(service.createSkill(request));
            fixture.write((uuidText(detail.id()) + QLatin1Char(' ') + slug + QLatin1Char('\n')).toUtf8());
            // A few more files, so that copies and snapshots have work to do.
            QFile extra(folders.workspace + QStringLiteral("/skills/") + slug + QStringLiteral("/reference.md"));
            if (!extra.open(QIODevice::WriteOnly))
                return 1;
            extra.write(QByteArray(4096, 'r'));
        }
        for (const QString &slug : fixtureSlugs) {
            // Copies brought in line with the extra file.
            for (const SkillSummary &skill : await(service.reload()).skills)
                if (skill.slug == slug)
                    await(service.synchronize(skill.id));
        }
    } catch (const std::exception &error) {
        std::fprintf(stdout, "FAIL setup: %s\n", error.what());
        return 1;
    }
    return 0;
}

// ---- Batches: a selection moved to the trash, then the trash emptied -------------

const int batchSize = 12;

// Two digits with a leading zero: index 3 gives "batch-03". createMissingBatch recognizes skills
// by this name, so it must stay the same from run to run.
QString batchSlug(int index)
{
    return QStringLiteral("batch-%1").arg(index, 2, 10, QLatin1Char('0'));
}

// The version is a constant because batch skills are never saved again; the text follows from the
// slug alone, and no journal is needed.
QString batchText(const QString &slug)
{
    return skillText(slug, 7);
}

// Every listed skill is whole (its SKILL.md as made); a skill in the trash has no
// copy left in an assistant's folder; an assistant's copy belongs to an active skill
// and is whole.
std::optional<QString> checkBatch(const Folders &folders, LocalWorkspaceService &service, WorkspaceOverview &overview)
{
    try {
        await(service.bootstrap(folders.workspace, folders.claude, folders.codex));
        // Handed back to the caller too, so batchMode can see which skills are missing without
        // another reload.
        overview = await(service.reload());
        QSet<QString> slugs;
        for (const SkillSummary &skill : overview.skills + overview.trashedSkills) {
            if (slugs.contains(skill.slug))
                return QStringLiteral("slug %1 listed twice").arg(skill.slug);
            slugs.insert(skill.slug);
        }
        // Filled here for the loop over the assistants' folders, where a name outside this set is
        // a copy left behind.
        QSet<QString> active;
        for (const SkillSummary &skill : overview.skills) {
            if (await(service.loadSkill(skill.id)).skillMD != batchText(skill.slug))
                return QStringLiteral("%1 holds an unexpected SKILL.md").arg(skill.slug);
            active.insert(skill.slug);
        }
        for (const SkillSummary &skill : overview.trashedSkills) {
            const QString text = QString::fromUtf8(readAll(folders.workspace + QStringLiteral("/.oruven/trash/")
                                                           + uuidText(skill.id) + QStringLiteral("/SKILL.md")));
            if (text != batchText(skill.slug))
                return QStringLiteral("trashed %1 holds an unexpected SKILL.md").arg(skill.slug);
        }
        for (const QString &root : {folders.claude, folders.codex}) {
            // Entries with a hidden name are not listed and so not judged. An active skill without
            // a copy passes as well; only the copies that exist are tested.
            for (const QString &name : QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
                if (!active.contains(name))
                    return QStringLiteral("a copy of %1 is left in %2").arg(name, root);
                if (QString::fromUtf8(readAll(root + QLatin1Char('/') + name + QStringLiteral("/SKILL.md")))
                    != batchText(name))
                    return QStringLiteral("the copy of %1 in %2 is not whole").arg(name, root);
            }
        }
    } catch (const std::exception &error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

// Skills in the trash count as present, so no slug is made twice. A run killed after creating five
// leaves seven to make; one killed with all twelve in the trash makes none until the first
// emptyTrash.
void createMissingBatch(LocalWorkspaceService &service, const WorkspaceOverview &overview)
{
    QSet<QString> present;
    for (const SkillSummary &skill : overview.skills + overview.trashedSkills)
        present.insert(skill.slug);
    for (int i = 0; i < batchSize; ++i) {
        if (present.contains(batchSlug(i)))
            continue;
        CreateSkillRequest request;
        request.slug = batchSlug(i);
        request.displayName = request.slug;
        request.summary = QStringLiteral("crash batch");
        request.skillMD = batchText(request.slug);
        await(service.createSkill(request));
    }
}

// With drive false it checks, prints the result and returns. With drive true it comes back only if
// the check fails; otherwise it loops until the kill or leaves through _Exit with status 3.
int batchMode(const Folders &folders, bool drive)
{
    LocalWorkspaceService service;
    WorkspaceOverview overview;
    if (const std::optional<QString> failure = checkBatch(folders, service, overview)) {
        std::fprintf(stdout, "FAIL %s\n", qPrintable(*failure));
        std::fflush(stdout);
        return 1;
    }
    if (!drive) {
        std::fprintf(stdout, "ok\n");
        return 0;
    }
    QString step = QStringLiteral("create");
    try {
        createMissingBatch(service, overview);
        // Printed after the creation, so a kill that waits for this line falls into the cycle of
        // trashing, emptying and creating again, which starts from a full set.
        std::fprintf(stdout, "ready\n");
        std::fflush(stdout);
        while (true) {
            step = QStringLiteral("trash");
            // All ids go into one call, so a kill can land in the middle of a batch with part of
            // the skills moved and part not.
            QSet<QUuid> ids;
            for (const SkillSummary &skill : await(service.reload()).skills)
                ids.insert(skill.id);
            await(service.moveToTrash(ids));
            step = QStringLiteral("emptyTrash");
            // The overview returned after the emptying tells createMissingBatch what is left,
            // which spares a reload.
            overview = await(service.emptyTrash());
            step = QStringLiteral("create");
            createMissingBatch(service, overview);
        }
    } catch (const std::exception &error) {
        std::fprintf(stdout, "FAIL %s failed: %s\n", qPrintable(step), error.what());
        std::fflush(stdout);
        std::_Exit(3);
    }
}

// ---- Category batches: every skill assigned to a category, then it is deleted ----

const int categorySkills = 12;
const QString batchCategory = QStringLiteral("Lot");

QString categorySlug(int index)
{
    return QStringLiteral("cat-%1").arg(index, 2, 10, QLatin1Char('0'));
}

// Every manifest parses (the reload reads them all) and names a category of the
// catalogue: the catalogue loses a category only once no skill holds it any more.
// A category change leaves SKILL.md alone; every snapshot is whole and of a revision
// the skill has reached (a snapshot is published only after its manifest).
std::optional<QString> checkCategories(const Folders &folders, LocalWorkspaceService &service,
                                       WorkspaceOverview &overview)
{
    try {
        await(service.bootstrap(folders.workspace, folders.claude, folders.codex));
        overview = await(service.reload());
        QSet<QString> categories;
        for (const SkillCategory &category : overview.categories)
            categories.insert(category.id);
        // Trashed skills are not looked at, because the category rounds never move anything to the
        // trash.
        for (const SkillSummary &skill : overview.skills) {
            if (!categories.contains(skill.category))
                return QStringLiteral("%1 is in %2, which the catalogue lacks").arg(skill.slug, skill.category);
            // Must be the version categoryMode creates the skills with. Assigning and deleting a
            // category must not touch this text, so it is the same for the skill and for every
            // snapshot.
            const QString text = skillText(skill.slug, 3);
            if (await(service.loadSkill(skill.id)).skillMD != text)
                return QStringLiteral("%1 holds an unexpected SKILL.md").arg(skill.slug);
            const QString history = folders.workspace + QStringLiteral("/.oruven/history/") + uuidText(skill.id);
            // Hidden entries are included, so leftovers under a dot name are judged as snapshots
            // too.
            for (const QString &name : QDir(history).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                // The revision is the part of the name before the first dash: "17-x" gives 17. A
                // name that does not start with a number gives 0 and is refused by the lower bound
                // below.
                const qint64 revision = name.section(QLatin1Char('-'), 0, 0).toLongLong();
                if (revision < 1 || revision > skill.revision)
                    return QStringLiteral("%1 has a snapshot %2 beyond its revision %3").arg(skill.slug, name).arg(skill.revision);
                const QString snapshot = history + QLatin1Char('/') + name;
                const std::optional<SkillManifest> manifest = SkillManifest::fromJson(
                    QJsonDocument::fromJson(readAll(snapshot + QStringLiteral("/oruven.json"))).object());
                // The id and revision inside the snapshot must agree with the folder it lies in,
                // which catches a snapshot filed under the wrong skill or number.
                if (!manifest || manifest->id != skill.id || manifest->revision != revision)
                    return QStringLiteral("the snapshot %1 of %2 has another manifest").arg(name, skill.slug);
                if (QString::fromUtf8(readAll(snapshot + QStringLiteral("/SKILL.md"))) != text)
                    return QStringLiteral("the snapshot %1 of %2 is not whole").arg(name, skill.slug);
            }
        }
    } catch (const std::exception &error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

int categoryMode(const Folders &folders, bool drive)
{
    LocalWorkspaceService service;
    WorkspaceOverview overview;
    if (const std::optional<QString> failure = checkCategories(folders, service, overview)) {
        std::fprintf(stdout, "FAIL %s\n", qPrintable(*failure));
        std::fflush(stdout);
        return 1;
    }
    if (!drive) {
        std::fprintf(stdout, "ok\n");
        return 0;
    }
    QString step = QStringLiteral("create");
    try {
        // Looking at the active skills is enough here, as this mode puts none in the trash. After
        // a kill during the creation only the missing ones are made.
        QSet<QString> present;
        for (const SkillSummary &skill : overview.skills)
            present.insert(skill.slug);
        for (int i = 0; i < categorySkills; ++i) {
            if (present.contains(categorySlug(i)))
                continue;
            CreateSkillRequest request;
            request.slug = categorySlug(i);
            request.displayName = request.slug;
            request.summary = QStringLiteral("crash category");
            request.category = QStringLiteral("development");
            request.skillMD = skillText(request.slug, 3);
            await(service.createSkill(request));
        }
        std::fprintf(stdout, "ready\n");
        std::fflush(stdout);
        while (true) {
            step = QStringLiteral("createCategory");
            overview = await(service.reload());
            // A run killed before the deletion finished leaves the category in the catalogue,
            // perhaps with skills in it; it is then used again instead of creating a second one of
            // the same name.
            std::optional<QString> id;
            for (const SkillCategory &category : overview.categories)
                if (category.name == batchCategory)
                    id = category.id;
            if (!id) {
                for (const SkillCategory &category :
                     await(service.createCategory(batchCategory, QStringLiteral("#21D6D1"))).categories)
                    if (category.name == batchCategory)
                        id = category.id;
            }
            QSet<QUuid> ids;
            for (const SkillSummary &skill : overview.skills)
                ids.insert(skill.id);
            step = QStringLiteral("assignSkills");
            // Every skill is put into the category before it is deleted, so the deletion has to
            // deal with all of them, and a kill can fall between any two.
            await(service.assignSkills(ids, *id));
            step = QStringLiteral("deleteCategory");
            await(service.deleteCategory(*id));
        }
    } catch (const std::exception &error) {
        std::fprintf(stdout, "FAIL %s failed: %s\n", qPrintable(step), error.what());
        std::fflush(stdout);
        std::_Exit(3);
    }
}

} // namespace

// Exit status: 0 for a passed check or setup, 1 for a failed one, 2 for wrong arguments, 3 for an
// operation that failed while driving, 4 for a journal line that could not be written, 5 for an
// import source that could not be placed.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const Folders folders(QString::fromLocal8Bit(argv[2]));
    // Handled before the common check further down, which would fail on a folder that has no
    // fixture file yet.
    if (mode == QLatin1String("setup"))
        return setup(folders);
    if (mode == QLatin1String("batch") || mode == QLatin1String("batch-check"))
        return batchMode(folders, mode == QLatin1String("batch"));
    if (mode == QLatin1String("category") || mode == QLatin1String("category-check"))
        return categoryMode(folders, mode == QLatin1String("category"));

    // The same service that passed the check goes on to drive the round, so its operations start
    // from the state just verified.
    LocalWorkspaceService service;
    QHash<QString, qint64> found;
    if (const std::optional<QString> failure = check(folders, service, found)) {
        std::fprintf(stdout, "FAIL %s\n", qPrintable(*failure));
        std::fflush(stdout);
        return 1;
    }
    if (mode == QLatin1String("check")) {
        std::fprintf(stdout, "ok\n");
        return 0;
    }
    if (mode != QLatin1String("round") || argc < 4)
        return 2;
    {
        // The "S" lines are written before "ready" is printed, so a kill that waits for that line
        // finds the round's starting versions in the journal. The inner block closes this
        // descriptor before drive opens its own.
        Journal journal(folders.journal);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            journal.line(QStringLiteral("S %1 %2").arg(it.key()).arg(it.value()));
    }
    std::fprintf(stdout, "ready\n");
    // On a pipe stdout is buffered in full, and a killed process never flushes it; without this
    // the line would not reach the reader.
    std::fflush(stdout);
    // Does not return. A seed that is not a number becomes 0.
    drive(folders, service, quint32(QString::fromLocal8Bit(argv[3]).toUInt()));
}
