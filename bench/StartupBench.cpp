// The application's start-up on a workspace of N skills (each with both assistants'
// copies in sync): the time from starting the process to the first frame that shows
// the library's cards, and the memory resident then, over several starts with a warm
// cache. Each start is a process of its own running the application's own start
// (the same ApplicationStart as main(): environment, model, engine and screens),
// reporting where its memory stands at each step: the application made (the
// bootstrap already asked for), the window loaded, the first overview stored in the
// model, the phase ready (the library's screen made), the library painted; then
// where the resident memory lies.
//   StartupBench [N] [--dir parent-folder] [--rounds R] [--wrap 'tool args']
// Run it where the application runs (under Xvfb, or with QT_QPA_PLATFORM=offscreen).

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/ApplicationStart.h"
#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

using namespace oruven;
using namespace oruven::bench;

namespace {

const char *const childFlag = "--startup-child";

// "VmRSS" or "VmHWM" of this process, in kB.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

void checkpoint(const char *step, const QElapsedTimer &sinceStart)
{
    const struct mallinfo2 heap = ::mallinfo2();
    std::printf("step %s %.1f ms rss %ld kB heap-in-use %zu kB heap-free %zu kB mapped %zu kB\n", step,
                double(sinceStart.nsecsElapsed()) / 1e6, statusKb("VmRSS:"), heap.uordblks / 1024,
                heap.fordblks / 1024, heap.hblkhd / 1024);
    std::fflush(stdout);
}

bool showsCards(QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (QByteArray(item->metaObject()->className()).startsWith("SkillCard") && item->width() > 0)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), showsCards);
}

// The painted items of the scene (each keeps an image of its own size) and the
// bytes of those images.
void countPainted(QQuickItem *item, int &count, qint64 &bytes)
{
    if (item->inherits("QQuickPaintedItem") && item->isVisible()) {
        ++count;
        const qreal ratio = item->window() ? item->window()->devicePixelRatio() : 1.0;
        bytes += qint64(item->width() * ratio) * qint64(item->height() * ratio) * 4;
    }
    for (QQuickItem *child : item->childItems())
        countPainted(child, count, bytes);
}

// Where the resident memory is, from /proc/self/smaps: anonymous memory (the heaps
// of malloc, thread stacks), the JavaScript engine's heap, the pages of the graphics
// driver's libraries (Mesa's, and the LLVM that compiles its shaders) and those of
// every other file.
void reportResidentSplit()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    long anonymous = 0, script = 0, driver = 0, files = 0;
    QByteArray mapping;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (!std::isupper(static_cast<unsigned char>(line.at(0))) || !line.contains(':')) {
            // A mapping's first line: "start-end perms offset device inode   path".
            const QList<QByteArray> fields = line.simplified().split(' ');
            mapping = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
            continue;
        }
        if (!line.startsWith("Rss:"))
            continue;
        const long kb = line.mid(4).trimmed().split(' ').first().toLong();
        if (mapping.isEmpty() || mapping.startsWith('['))
            anonymous += kb;
        else if (mapping.contains("JSGCHeap"))
            script += kb;
        else if (mapping.contains("/dri/") || mapping.contains("libLLVM") || mapping.contains("mesa")
                 || mapping.contains("libGL"))
            driver += kb;
        else
            files += kb;
    }
    std::printf("resident anonymous %ld kB, script heap %ld kB, graphics driver files %ld kB, other files %ld kB\n",
                anonymous, script, driver, files);
}

void reportPaintedItems(QQuickItem *root)
{
    int count = 0;
    qint64 bytes = 0;
    countPainted(root, count, bytes);
    std::printf("painted-items %d images %lld kB\n", count, bytes / 1024);
}

// The application's start, as its main() does it (the same ApplicationStart), with
// the onboarding done.
int child(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication app(argc, argv);
    ApplicationStart start;
    // Read when the bootstrap answers, which is never before the event loop runs.
    start.environment().defaults->setValue(onboardingCompletedKey(), true);
    AppModel *model = start.model().get();
    checkpoint("application", sinceStart);

    // The first overview stored, before the phase changes: the launch screen reads
    // nothing of it, so this is the model's own cost of the overview.
    bool arrived = false;
    QObject::connect(model, &AppModel::overviewChanged, &app, [&] {
        if (!arrived) {
            arrived = true;
            checkpoint("overview-arrived", sinceStart);
        }
    });
    if (!start.loadWindow())
        return 2;
    auto *window = qobject_cast<QQuickWindow *>(start.engine().rootObjects().constFirst());
    if (!window)
        return 2;
    checkpoint("window-loaded", sinceStart);

    // The library is painted by the first frame swapped after a synchronisation that
    // found its cards in the scene (the scene is synchronised while this thread waits,
    // so the cards seen then are the ones that frame draws).
    std::atomic<bool> ready{false};
    std::atomic<int> painting{0};   // 1: synchronised with the cards, 2: swapped
    // The views hear of a change of phase before any connection: the library's
    // screen is made when this runs.
    QObject::connect(model, &AppModel::phaseChanged, &app, [&] {
        if (!ready && model->phase().kind == AppModel::PhaseKind::ready) {
            ready = true;
            checkpoint("overview-stored", sinceStart);
        }
    });
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [&] {
            if (ready && painting == 0 && showsCards(window->contentItem()))
                painting = 1;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            int synced = 1;
            if (!painting.compare_exchange_strong(synced, 2))
                return;
            const double at = double(sinceStart.nsecsElapsed()) / 1e6;
            QMetaObject::invokeMethod(
                &app,
                [&, at] {
                    std::printf("painted %.1f ms\n", at);
                    checkpoint("library-painted", sinceStart);
                    reportPaintedItems(window->contentItem());
                    reportResidentSplit();
                    std::printf("peak %ld kB\n", statusKb("VmHWM:"));
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], childFlag) == 0)
            return child(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString wrapper;
    if (const qsizetype at = args.indexOf(QStringLiteral("--wrap")); at > 0 && at + 1 < args.size()) {
        wrapper = args.at(at + 1);
        args.remove(at, 2);
    }
    const BenchArguments arguments = parseBenchArguments(args, 5);
    const int n = arguments.sizes.empty() ? 10000 : arguments.sizes.back();
    const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("startup"));
    if (!folders)
        return 1;
    fs::makeDirectories(folders->claude, 0700);
    fs::makeDirectories(folders->codex, 0700);
    {
        LocalWorkspaceService first;
        first.bootstrap(folders->workspace, folders->claude, folders->codex).waitForFinished();
    }
    GeneratorOptions options;
    options.skills = n;
    generateSkills(folders->workspace, folders->claude, folders->codex, options);
    const QString home = folders->root + QStringLiteral("/home");
    fs::makeDirectories(home + QStringLiteral("/.config"), 0700);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("ORUVEN_WORKSPACE_PATH"), folders->workspace);
    environment.insert(QStringLiteral("ORUVEN_CLAUDE_SKILLS_PATH"), folders->claude);
    environment.insert(QStringLiteral("ORUVEN_CODEX_SKILLS_PATH"), folders->codex);

    std::printf("StartupBench: %d skills, %d hardware threads, %d starts after one warm-up\n", n, floorThreads(),
                arguments.rounds);
    std::vector<double> painted, startToPaint;
    std::vector<double> residents, peaks;
    for (int round = 0; round <= arguments.rounds; ++round) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        // --wrap 'tool args': each start runs under that tool (a profiler, for one).
        QStringList command = QProcess::splitCommand(wrapper);
        command << QCoreApplication::applicationFilePath() << QString::fromLatin1(childFlag);
        process.start(command.takeFirst(), command);
        // Until the start reports its painted library (the report's last line).
        QByteArray report;
        double wall = -1;
        while (wall < 0 && process.waitForReadyRead(120000)) {
            report += process.readAllStandardOutput();
            if (report.contains("\npeak "))
                wall = double(timer.nsecsElapsed()) / 1e6;
        }
        if (!process.waitForFinished(120000) || wall < 0) {
            std::fprintf(stderr, "the application did not paint its library in time\n");
            process.kill();
            process.waitForFinished();
            return 1;
        }
        report += process.readAllStandardOutput();
        const QString output = QString::fromLocal8Bit(report);
        double paintedAt = -1;
        long rss = -1, peak = -1;
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.value(0) == QLatin1String("painted"))
                paintedAt = words.value(1).toDouble();
            if (words.value(0) == QLatin1String("step") && words.value(1) == QLatin1String("library-painted"))
                rss = words.value(5).toLong();
            if (words.value(0) == QLatin1String("peak"))
                peak = words.value(1).toLong();
        }
        if (paintedAt < 0) {
            std::fprintf(stderr, "start %d painted no library:\n%s\n", round, qPrintable(output));
            return 1;
        }
        std::printf("%s %d: library painted %.0f ms after the process started (%.0f ms after main); %ld MB resident "
                    "(peak %ld MB)\n",
                    round == 0 ? "warm-up" : "start", round, wall, paintedAt, rss / 1024, peak / 1024);
        if (round == arguments.rounds)
            std::printf("%s", qPrintable(output));
        std::fflush(stdout);
        if (round == 0)
            continue;
        painted.push_back(paintedAt);
        startToPaint.push_back(wall);
        residents.push_back(double(rss) / 1024);
        peaks.push_back(double(peak) / 1024);
    }
    std::printf("N=%d: library painted median %.0f ms after the process started (%.0f ms after main); resident median "
                "%.0f MB, peak median %.0f MB\n",
                n, median(startToPaint), median(painted), median(residents), median(peaks));
    folders->removeInBackground();
    return 0;
}
