// The library screen on the model and its controller, without drawing: storing a
// new overview, search keystrokes, a selection toggle, select-all then one drag
// payload; each beside a baseline measured in the same run.
//   LibraryBench [N ...] [--rounds R]      (default: 10000 skills, 21 rounds)

#include "BenchSupport.h"

#include "LibraryController.h"
#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "Support/FakeWorkspaceService.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace oruven;
using namespace oruven::bench;

namespace {

// Skill i takes entry (i * 7) % 6, which equals i % 6, so the categories fill evenly and
// neighbouring skills land in different ones.
const QStringList kCategories{QStringLiteral("development"), QStringLiteral("quality"), QStringLiteral("operations"),
                              QStringLiteral("design"),      QStringLiteral("knowledge"), QStringLiteral("other")};
// Every eighth skill is named after the first word, which is the one the timed search types letter
// by letter. The accented words give the collator more than plain ASCII to compare.
const QStringList kWords{QStringLiteral("Revue"), QStringLiteral("Migration"), QStringLiteral("Déploiement"),
                         QStringLiteral("Audit"), QStringLiteral("Palette"),   QStringLiteral("Écriture"),
                         QStringLiteral("Index"), QStringLiteral("Analyse")};

// n skills in six categories; `revision` changes every summary, so that each
// overview differs from the one before.
WorkspaceOverview makeOverview(int n, int revision)
{
    WorkspaceOverview overview;
    overview.workspaceURL = QStringLiteral("/bench");
    overview.categories = SkillCategory::defaults();
    overview.skills.reserve(n);
    for (int i = 0; i < n; ++i) {
        SkillSummary s;
        // The number is i + 1 in twelve decimal digits, so skill 0 ends in 000000000001. An id
        // depends on i alone, so the same skill keeps its id from one revision to the next.
        s.id = QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(i + 1, 12, 10, QLatin1Char('0')));
        s.slug = QStringLiteral("skill-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        // The trailing i makes each name unique: skill 100 is "Palette 3 100", from word 100 % 8 =
        // 4 and 100 % 97 = 3.
        s.displayName = QStringLiteral("%1 %2 %3").arg(kWords.at(i % kWords.size())).arg(i % 97).arg(i);
        s.summary = QStringLiteral("Compétence numéro %1 pour l’équipe").arg(i);
        s.category = kCategories.at((i * 7) % kCategories.size());
        s.tags = {QStringLiteral("tag%1").arg(i % 13)};
        s.syncState = SyncState::inSync;
        s.revision = revision;
        overview.skills.append(s);
    }
    return overview;
}

// One pass may queue work for the next, so the events are processed several times. The fixed count
// keeps the wait bounded, whatever is still pending.
void drain()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The model stores `overview` as a reload's answer (the controller's upkeep runs
// inside, on the overview and filtered-skills signals).
void store(AppModel &model, testing::FakeWorkspaceService &service, const WorkspaceOverview &overview)
{
    // The reload has to come first, because the answer goes to the service's last request. The
    // loop then runs events until the model stops working, so the caller's timing covers the whole
    // store.
    model.reload();
    service.answer(service.last(), overview);
    while (model.isWorking())
        QCoreApplication::processEvents();
}

// What the library order costs when every comparison runs the collator, as a
// plain reading of the order's rule would do on each draw.
QList<SkillSummary> collatorOrder(QList<SkillSummary> skills, const QList<SkillCategory> &categories)
{
    // Category positions are looked up once before sorting. A skill whose category is not in the
    // list gets the largest position and sorts after all the known ones.
    QHash<QString, qint64> positions;
    for (qsizetype i = 0; i < categories.size(); ++i)
        positions.insert(categories.at(i).id, i);
    // The order is category position, then name, then slug. The list came in by value, so sorting
    // detaches it and leaves the caller's copy as it was.
    std::stable_sort(skills.begin(), skills.end(), [&](const SkillSummary &a, const SkillSummary &b) {
        const qint64 pa = positions.value(a.category, std::numeric_limits<qint64>::max());
        const qint64 pb = positions.value(b.category, std::numeric_limits<qint64>::max());
        if (pa != pb)
            return pa < pb;
        if (const int byName = TextRules::standardCompare(a.displayName, b.displayName); byName != 0)
            return byName < 0;
        return TextRules::standardCompare(a.slug, b.slug) < 0;
    });
    return skills;
}

// Prints one result line from medians in milliseconds. A median equal to the target still counts
// as ok, and OVER is only printed: it does not change the exit code.
void row(const char *what, const std::vector<double> &ours, const std::vector<double> &baseline, double target)
{
    char base[48] = "";
    // Rows without a baseline keep an empty, padded column, and no median is taken of an empty
    // list.
    if (!baseline.empty())
        std::snprintf(base, sizeof base, "(baseline %9.3f ms)", median(baseline));
    std::printf("  %-48s %9.3f ms  %-22s target <= %5.1f ms  %s\n", what, median(ours), base, target,
                median(ours) <= target ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchArguments args = parseBenchArguments(app.arguments(), 21);
    if (args.sizes.empty())
        args.sizes = {10000};
    // The thread count may print as 0, which the standard library returns when it cannot tell.
    std::printf("LibraryBench: %u hardware threads, %d rounds, medians\n", std::thread::hardware_concurrency(),
                args.rounds);

    for (const int n : args.sizes) {
        // Declared first so that it is destroyed last, after the settings object that keeps its
        // file in this folder.
        QTemporaryDir folder;
        auto service = std::make_shared<testing::FakeWorkspaceService>();
        auto defaults = std::make_shared<QSettings>(folder.filePath(QStringLiteral("d.conf")), QSettings::IniFormat);
        defaults->setValue(onboardingCompletedKey(), true);
        auto model = AppModel::make(service, QStringLiteral("/bench"), QStringLiteral("/c"), QStringLiteral("/x"),
                                    defaults);
        // Revision 0 is loaded before the controller is attached and before any timing. The rounds
        // then store revisions 1 and up, so even the first timed store brings changed summaries.
        model->start();
        service->answer(service->last(), makeOverview(n, 0));
        drain();
        LibraryController controller;
        controller.setModel(model.get());

        // Built ahead so that their construction stays out of the store times. They are all held
        // at once: 21 rounds of 10000 skills keep 210000 summaries in memory.
        std::vector<WorkspaceOverview> overviews;
        for (int r = 0; r < args.rounds; ++r)
            overviews.push_back(makeOverview(n, r + 1));

        std::vector<double> storeTimes, firstKeys, steadyKeys, baselineOrder, ourOrder, toggles, selectAllDrag,
            listReads, baselineListReads;
        // The first entry is timed apart from the other four, so 21 rounds give 21 first-key
        // samples and 84 steady ones.
        const QStringList typed{QStringLiteral("r"), QStringLiteral("re"), QStringLiteral("rev"),
                                QStringLiteral("revu"), QStringLiteral("revue")};
        for (int r = 0; r < args.rounds; ++r) {
            // Cleared outside the timing, so each store starts without a search and the next
            // keystroke goes from empty text to "r".
            model->setSearchText(QString());
            storeTimes.push_back(timeMs([&] { store(*model, *service, overviews[size_t(r)]); }));
            // The first keystroke after a new overview, then the following ones.
            firstKeys.push_back(timeMs([&] { model->setSearchText(typed.at(0)); }));
            for (qsizetype k = 1; k < typed.size(); ++k)
                steadyKeys.push_back(timeMs([&] { model->setSearchText(typed.at(k)); }));
            // The steps below work on the result of this search. They need at least one match,
            // since they take the middle skill and the first card of the first section.
            model->setSearchText(QStringLiteral("a"));

            const QList<SkillSummary> filtered = model->filteredSkills();
            baselineOrder.push_back(timeMs([&] { (void)collatorOrder(filtered, model->categoryList()); }));
            // Built from the whole library outside the timed call, so the row shows the cost of
            // ordering the filtered skills but not of preparing the order.
            const library::LibraryOrder order(model->overview()->skills, model->categoryList());
            ourOrder.push_back(timeMs([&] { (void)order.ordered(filtered, true); }));

            controller.setSelecting(true);
            const QString id = uuidText(filtered.at(filtered.size() / 2).id);
            toggles.push_back(timeMs([&] { controller.toggleSelection(id); }));
            controller.leaveSelectionMode();

            // Selection mode is left and entered again, so the select-all is timed apart from the
            // toggle before it.
            controller.setSelecting(true);
            const QString first = controller.sections()->cardsAt(0)->index(0).data(LibraryCardModel::SkillIDRole).toString();
            QString payload;
            selectAllDrag.push_back(timeMs([&] {
                controller.selectAllOrNone();
                payload = controller.dragPayload(first);
            }));
            // Checks that the payload is long enough for the whole selection, at 36 characters per
            // id: 100 filtered skills need at least 14 + 3600 = 3614. A shorter one is reported on
            // stderr and the run continues.
            if (payload.size() < 14 + 36 * qsizetype(filtered.size()))
                std::fprintf(stderr, "short payload\n");
            controller.leaveSelectionMode();

            // What a view reads per draw: the page's cards through the list
            // models, against one read of the converted list.
            listReads.push_back(timeMs([&] {
                // Goes through every section and card, reading one role of each, so the cost grows
                // with the number of filtered skills.
                LibrarySectionModel *sections = controller.sections();
                for (int s = 0; s < sections->rowCount(); ++s) {
                    LibraryCardModel *cards = sections->cardsAt(s);
                    for (int c = 0; c < cards->rowCount(); ++c)
                        (void)cards->index(c).data(LibraryCardModel::DisplayNameRole);
                }
            }));
            baselineListReads.push_back(timeMs([&] { (void)model->property("filteredSkills"); }));
        }
        std::printf("%d skills in 6 categories\n", n);
        row("store a new overview (model + controller)", storeTimes, {}, 50);
        row("first keystroke after a new overview", firstKeys, {}, 16);
        row("steady keystroke", steadyKeys, {}, 16);
        row("order the filtered skills (baseline: collator)", ourOrder, baselineOrder, 16);
        row("selection toggle", toggles, {}, 1);
        row("select all, then one drag payload", selectAllDrag, {}, 20);
        row("read the page via list models (b.: 1 list read)", listReads, baselineListReads, 1);
        std::printf("  (a hover changes no model or controller state: nothing to measure here)\n");
        // The controller lets go of the model first, then open requests are cancelled, and the
        // last drain handles what that queued while the model and service still exist.
        controller.setModel(nullptr);
        service->cancelAll();
        drain();
    }
    return 0;
}
