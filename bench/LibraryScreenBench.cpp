// The real library screen, loaded offscreen (software scene graph) over the
// window's model and the test suite's fake service: each interaction timed as
// its call plus the one frame that shows it, beside an idle frame (a frame
// that nothing changed) as the floor. Ids are random (version 4) or
// sequential ("00000000-0000-4000-8000-%012d"), whose low words collide under
// a hash that folds the id's words together.
//   LibraryScreenBench [N ...] [--rounds R] [--ids random|sequential|both] [--only tap|select]
//   (default: 36 1000 10000 30000 skills, 11 rounds, both id kinds; 36 skills make a
//   first page of four sections, which a category tap turns into one; --only runs just the
//   category taps or just the selection rows, for a profile of them)

#include "BenchSupport.h"

#include "LibraryController.h"
#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "Support/FakeWorkspaceService.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>
#include <thread>

// Measures how long the library screen takes to answer each interaction. For each id kind and
// size, main gives a fake service's overview to a model, waits until the model is ready, loads the
// screen over it and drives both through rounds of calls. FrameClock turns a call into a time by
// waiting for the next swapped frame, and each Row collects the samples of one interaction. A
// round puts search, category, page and selection back as it found them, so its samples compare
// with those of the next. The view goes before the model and service, and medians are printed per
// size.
Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

using namespace oruven;
using namespace oruven::bench;

namespace {

const QStringList kCategories{QStringLiteral("development"), QStringLiteral("quality"), QStringLiteral("operations"),
                              QStringLiteral("design"),      QStringLiteral("knowledge"), QStringLiteral("other")};
// Only "Revue" and "Écriture" contain "re", and only "Revue" contains "rev"; the keystroke rows in
// main depend on this, so a new word with either sequence changes what they measure.
const QStringList kWords{QStringLiteral("Revue"), QStringLiteral("Migration"), QStringLiteral("Déploiement"),
                         QStringLiteral("Audit"), QStringLiteral("Palette"),   QStringLiteral("Écriture"),
                         QStringLiteral("Index"), QStringLiteral("Analyse")};

enum class IDKind { random, sequential };

QList<QUuid> makeIDs(int n, IDKind kind)
{
    QList<QUuid> ids;
    ids.reserve(n);
    // The fixed seed gives the same ids on every run, and the ids of a small size are the first
    // ones of a larger size.
    QRandomGenerator generator(20261219);
    for (int i = 0; i < n; ++i) {
        if (kind == IDKind::sequential) {
            // Counts from 1, padded to twelve digits: i = 0 ends in 000000000001.
            ids.append(QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(i + 1, 12, 10, QLatin1Char('0'))));
            continue;
        }
        quint8 bytes[16];
        for (quint8 &byte : bytes)
            byte = quint8(generator.bounded(256));
        // Sets the version nibble to 4 and keeps the low four random bits: 0xAB becomes 0x4B.
        bytes[6] = quint8((bytes[6] & 0x0f) | 0x40);
        // Sets the top two bits to the RFC variant 10 and keeps the other six: 0xFF becomes 0xBF.
        bytes[8] = quint8((bytes[8] & 0x3f) | 0x80);
        ids.append(QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char *>(bytes), 16)));
    }
    return ids;
}

// The skills of `ids` in six categories; `revision` changes every summary, so
// that each overview differs from the one before.
WorkspaceOverview makeOverview(const QList<QUuid> &ids, int revision)
{
    WorkspaceOverview overview;
    overview.workspaceURL = QStringLiteral("/bench");
    overview.categories = SkillCategory::defaults();
    overview.skills.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        SkillSummary s;
        s.id = ids.at(i);
        s.slug = QStringLiteral("skill-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        // The trailing index keeps names distinct although words and middle numbers repeat: i =
        // 100 gives "Palette 3 100".
        s.displayName = QStringLiteral("%1 %2 %3").arg(kWords.at(i % kWords.size())).arg(i % 97).arg(i);
        s.summary = QStringLiteral("Compétence numéro %1 pour l’équipe").arg(i);
        // 7 leaves 1 when divided by 6, so this steps through the categories in order: i = 7 gives
        // 49 % 6 = 1, "quality". 36 skills put six in each category.
        s.category = kCategories.at((i * 7) % kCategories.size());
        s.tags = {QStringLiteral("tag%1").arg(i % 13)};
        // Among 36 skills, 0, 17 and 34 are drifted.
        s.syncState = i % 17 == 0 ? SyncState::drifted : SyncState::inSync;
        s.revision = revision;
        overview.skills.append(s);
    }
    return overview;
}

// Counts the window's frames; `frame` runs `body` and waits for the frame
// that follows it, answering the whole in ms.
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow &window) : m_window(window)
    {
        // With the window as context, the count goes up on the window's own thread, so it needs no
        // lock. The lambda holds this clock, which must therefore outlive the window's last frame;
        // main destroys the view while the clock is still in scope.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++m_frames; });
    }
    double frame(const std::function<void()> &body)
    {
        // Read before the body runs, so a frame swapped while the body itself pumps events also
        // ends the wait.
        const quint64 before = m_frames;
        QElapsedTimer timer;
        timer.start();
        body();
        // The frame comes even when the call changed nothing visible.
        m_window.update();
        // Polls without sleeping, so no wake-up delay enters the time. It ends only when a frame
        // is swapped, so the window must already be shown.
        while (m_frames == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return double(timer.nsecsElapsed()) / 1e6;
    }
    // Lets posted work (deferred deletions, queued signals) run and the
    // frames it asks for be drawn, so that the next timing starts idle.
    void settle()
    {
        // processEvents leaves deferred deletions alone and main never enters exec(), so they are
        // sent by hand. Three passes, because a deletion or a frame can post further work.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frame([] {});
        }
    }

private:
    QQuickWindow &m_window;
    quint64 m_frames = 0;
};

struct Row
{
    const char *what;
    std::vector<double> times;
    // False where the time is that of a call alone; its ratio to an idle frame is then not
    // printed.
    bool framed = true;
};

} // namespace

int main(int argc, char **argv)
{
    // No idle delay before an asked-for frame: the floor is the frame itself.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The graphics API has to be chosen before the first window sets up its scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    BrandFontRegistrar::registerBrandFont();

    QStringList arguments = app.arguments();
    QString idsWanted = QStringLiteral("both");
    // --ids and --only are taken out with their values here, so that parseBenchArguments gets only
    // the rest. A flag with no value after it stays in the list.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--ids")); at > 0 && at + 1 < arguments.size()) {
        idsWanted = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    QString only;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--only")); at > 0 && at + 1 < arguments.size()) {
        only = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const bool all = only.isEmpty();
    BenchArguments args = parseBenchArguments(arguments, 11);
    if (args.sizes.empty())
        args.sizes = {36, 1000, 10000, 30000};
    // Each kind is left out only when the other is named, so "both" and any unknown word run the
    // two.
    std::vector<IDKind> kinds;
    if (idsWanted != QLatin1String("sequential"))
        kinds.push_back(IDKind::random);
    if (idsWanted != QLatin1String("random"))
        kinds.push_back(IDKind::sequential);

    std::printf("LibraryScreenBench: %u hardware threads, %d rounds, medians, platform %s, software scene graph\n",
                std::thread::hardware_concurrency(), args.rounds, qPrintable(QGuiApplication::platformName()));

    // Holds the settings files of every run and is removed when main returns. Both id kinds of one
    // size use the same file name.
    QTemporaryDir folder;
    for (const IDKind kind : kinds) {
        for (const int n : args.sizes) {
            const QList<QUuid> ids = makeIDs(n, kind);
            auto service = std::make_shared<testing::FakeWorkspaceService>();
            auto defaults =
                std::make_shared<QSettings>(folder.filePath(QStringLiteral("d%1.conf").arg(n)), QSettings::IniFormat);
            // Has to be stored before the start is answered, because the flag is read then and the
            // loop below waits for the ready phase.
            defaults->setValue(onboardingCompletedKey(), true);
            auto model = AppModel::make(service, QStringLiteral("/bench"), QStringLiteral("/c"),
                                        QStringLiteral("/x"), defaults);
            // The local pointer owns the model; this keeps the QML engine from collecting it.
            QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
            model->start();
            service->answer(service->last(), makeOverview(ids, 0));
            while (model->phase().kind != AppModel::PhaseKind::ready)
                QCoreApplication::processEvents();

            auto view = std::make_unique<QQuickView>();
            view->engine()->addImportPath(QStringLiteral("qrc:/"));
            installDesignSystem(view->engine());
            view->setResizeMode(QQuickView::SizeRootObjectToView);
            view->resize(1280, 800);
            // Initial properties only take effect if they are set before setSource creates the
            // root object.
            view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model.get())},
                                        {QStringLiteral("reduceMotion"), true}});
            view->setSource(QUrl(QStringLiteral("qrc:/ORUVENApp/Features/Library/LibraryView.qml")));
            if (view->status() != QQuickView::Ready) {
                for (const QQmlError &error : view->errors())
                    std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
                return 1;
            }
            view->show();
            // Null when the root has no such property or it holds another type; the taps and
            // selection below need the controller.
            auto *controller = view->rootObject()->property("library").value<LibraryController *>();
            if (!controller) {
                std::fprintf(stderr, "no library controller\n");
                return 1;
            }
            FrameClock clock(*view);
            clock.settle();

            Row idle{"idle frame (floor)", {}};
            Row overview{"a new overview while page 1 shows", {}};
            Row firstKey{"first keystroke after a new overview", {}};
            Row changingKey{"later keystroke, page 1 changes", {}};
            Row keepingKey{"later keystroke, page 1 kept", {}};
            Row clearSearch{"clear the search", {}};
            Row category{"category tap (a category, then all)", {}};
            Row toCategory{"  of which: to a category", {}};
            Row toAll{"  of which: back to all", {}};
            Row next{"next page", {}};
            Row previous{"previous page", {}};
            Row selectAll{"select all", {}};
            Row selectNone{"select none", {}};
            Row payload{"drag payload of every selected id (call)", {}, false};

            for (int r = 0; r < args.rounds; ++r) {
                clock.settle();
                // Taken in every round, even with --only, since the printed ratios divide by its
                // median.
                idle.times.push_back(clock.frame([] {}));
                if (all) {
                    // Built outside the timing, so that making n summaries is not counted as part
                    // of the reload.
                    const WorkspaceOverview fresh = makeOverview(ids, r + 1);
                    // The reload call, then (once the service has answered from a
                    // thread of its own, as the real one does from its worker)
                    // the delivery of the answer and its frame.
                    const double call = timeMs([&] { model->reload(); });
                    // The join ensures the answer has been given before the second timing starts;
                    // the thread's own cost falls in neither part.
                    std::thread([&] { service->answer(service->last(), fresh); }).join();
                    overview.times.push_back(call + clock.frame([&] {
                        while (model->isWorking())
                            QCoreApplication::processEvents();
                    }));
                    clock.settle();
                    // "r" keeps every skill (each summary holds one), "re" and
                    // "rev" narrow the page, "revu" and "revue" keep it.
                    firstKey.times.push_back(clock.frame([&] { model->setSearchText(QStringLiteral("r")); }));
                    // The keystrokes follow one another without settling, so work left by one
                    // falls into the time of the next. This row and the next get two samples a
                    // round: 22 in 11 rounds.
                    changingKey.times.push_back(clock.frame([&] { model->setSearchText(QStringLiteral("re")); }));
                    changingKey.times.push_back(clock.frame([&] { model->setSearchText(QStringLiteral("rev")); }));
                    keepingKey.times.push_back(clock.frame([&] { model->setSearchText(QStringLiteral("revu")); }));
                    keepingKey.times.push_back(clock.frame([&] { model->setSearchText(QStringLiteral("revue")); }));
                    clock.settle();
                    clearSearch.times.push_back(clock.frame([&] { model->setSearchText(QString()); }));
                }
                if (all || only == QLatin1String("tap")) {
                    clock.settle();
                    toCategory.times.push_back(
                        clock.frame([&] { controller->chooseCategory(QStringLiteral("design")); }));
                    clock.settle();
                    // An invalid QVariant stands for all categories.
                    toAll.times.push_back(clock.frame([&] { controller->chooseCategory(QVariant()); }));
                    category.times.push_back(toCategory.times.back());
                    category.times.push_back(toAll.times.back());
                }
                if (all) {
                    clock.settle();
                    next.times.push_back(clock.frame([&] { controller->nextPage(); }));
                    clock.settle();
                    previous.times.push_back(clock.frame([&] { controller->previousPage(); }));
                }
                // With "tap", or any other word but "select", the round ends here.
                if (!all && only != QLatin1String("select"))
                    continue;
                clock.settle();
                // Entering the selection mode is drawn but not recorded, so the next row holds the
                // selection alone.
                clock.frame([&] { controller->setSelecting(true); });
                clock.settle();
                selectAll.times.push_back(clock.frame([&] { controller->selectAllOrNone(); }));
                // The drag starts from the first card of the first section, so the page must show
                // at least one skill.
                const QString first = controller->sections()->cardsAt(0)->index(0).data(LibraryCardModel::SkillIDRole).toString();
                QString text;
                payload.times.push_back(timeMs([&] { text = controller->dragPayload(first); }));
                // Checks that the payload grew with the selection: 36 skills need at least 14 +
                // 1332 - 1 = 1345 characters. A shorter one is reported and the run goes on.
                if (text.size() < 14 + 37 * qsizetype(n) - 1)
                    std::fprintf(stderr, "short payload: %lld\n", static_cast<long long>(text.size()));
                clock.settle();
                // The same call as for selecting; with everything selected it now clears the
                // selection.
                selectNone.times.push_back(clock.frame([&] { controller->selectAllOrNone(); }));
                clock.frame([&] { controller->leaveSelectionMode(); });
            }

            std::printf("%d skills, %s ids\n", n, kind == IDKind::random ? "random" : "sequential");
            const double floor = median(idle.times);
            for (const Row *row : {&idle, &overview, &firstKey, &changingKey, &keepingKey, &clearSearch, &category, &toCategory, &toAll,
                                   &next, &previous, &selectAll, &selectNone, &payload}) {
                // Rows that --only left out have no samples to take a median of.
                if (row->times.empty())
                    continue;
                const double value = median(row->times);
                // The verdict judges the median in absolute terms, with exactly 16 still "ok"; the
                // ratio relates it to the floor, so 12 ms over an idle 3 ms prints 4.0×. The
                // temporary string behind qPrintable lives until printf returns.
                std::printf("  %-44s %9.2f ms  (min %8.2f)  %s%s\n", row->what, value, minimum(row->times),
                            value <= 16 ? "ok" : "OVER 16 ms",
                            row->framed && row != &idle ? qPrintable(QStringLiteral("  %1× the idle frame")
                                                                          .arg(value / floor, 0, 'f', 1))
                                                        : "");
            }
            std::fflush(stdout);
            // The view goes first, while the model it shows still exists; the passes below then
            // clear the events and deletions it leaves, so they do not run into the next size.
            view.reset();
            service->cancelAll();
            for (int i = 0; i < 4; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
    return 0;
}
