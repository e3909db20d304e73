/*
 * Builds the fixed set of folders and the settings store that application models are made from.
 * ProcessSnapshot::current() copies the environment variables, home folder, process ID and
 * settings folder out of the running process, and live() works from such a snapshot, so a caller
 * can also pass one it filled itself. Each folder comes from its environment variable when
 * usableFolder() accepts the value, else from a default. makeAppModel() then hands the service,
 * the folders and the store to a new model.
 */
#include "ORUVENApp/App/AppEnvironment.h"

#include "ORUVENApp/App/AppModel.h"
#include "ORUVENCore/Contracts/WorkspaceLocating.h"
#include "ORUVENCore/Contracts/WorkspaceServicing.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <unistd.h>

// Declared outside the namespace, so that it names the C library's own variable.
extern char **environ;

namespace oruven {

namespace {

const QByteArray testModeVariable = QByteArrayLiteral("ORUVEN_TEST_MODE");
const QByteArray workspaceVariable = QByteArrayLiteral("ORUVEN_WORKSPACE_PATH");
const QByteArray claudeVariable = QByteArrayLiteral("ORUVEN_CLAUDE_SKILLS_PATH");
const QByteArray codexVariable = QByteArrayLiteral("ORUVEN_CODEX_SKILLS_PATH");

// Null means the variable is not set, which differs from set but empty. The pointer leads into the
// hash and is valid only while the hash is alive and unchanged.
const QByteArray *lookup(const QHash<QByteArray, QByteArray> &environment, const QByteArray &name)
{
    const auto it = environment.constFind(name);
    return it == environment.constEnd() ? nullptr : &it.value();
}

QString joined(const QString &folder, const QString &relative)
{
    return AppEnvironment::standardizedPath(folder + QLatin1Char('/') + relative);
}

// Naming the file outright keeps the store's place independent of the organisation and application
// names QSettings would otherwise use.
std::shared_ptr<QSettings> openStore(const QString &directory, const QString &name)
{
    const QString file = directory + QLatin1Char('/') + name + QStringLiteral(".conf");
    return std::make_shared<QSettings>(file, QSettings::IniFormat);
}

} // namespace

QString onboardingCompletedKey()
{
    return applicationKeyPrefix + QStringLiteral(".onboarding.completed.v3");
}

ProcessSnapshot ProcessSnapshot::current()
{
    ProcessSnapshot snapshot;
    // The list ends with a null entry, and environ itself may be null when the environment has
    // been cleared.
    for (char **entry = environ; entry && *entry; ++entry) {
        const QByteArray pair(*entry);
        const qsizetype equals = pair.indexOf('=');
        // Skips an entry without "=" (-1) and one with an empty name (0).
        if (equals <= 0)
            continue;
        const QByteArray name = pair.left(equals);
        // The first of two entries with the same name wins. The split is at the first "=", so
        // "A=b=c" gives the name "A" and the value "b=c".
        if (!snapshot.environment.contains(name))
            snapshot.environment.insert(name, pair.mid(equals + 1));
    }
    snapshot.homeDirectory = QDir::homePath();
    snapshot.processID = static_cast<qint64>(::getpid());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    snapshot.defaultsDirectory = (config.isEmpty() ? snapshot.homeDirectory + QStringLiteral("/.config") : config)
        + QStringLiteral("/oruven");
    return snapshot;
}

AppEnvironment AppEnvironment::live(const WorkspaceLocating &workspaceLocator,
                                    std::shared_ptr<WorkspaceServicing> workspaceService)
{
    return live(workspaceLocator, std::move(workspaceService), ProcessSnapshot::current());
}

AppEnvironment AppEnvironment::live(const WorkspaceLocating &workspaceLocator,
                                    std::shared_ptr<WorkspaceServicing> workspaceService,
                                    const ProcessSnapshot &process)
{
    const QString home = process.homeDirectory;
    const QString defaultWorkspace = workspaceLocator.defaultWorkspaceURL();
    const QString defaultClaude = joined(home, QStringLiteral(".claude/skills"));
    const QString defaultCodex = joined(home, QStringLiteral(".codex/skills"));

    std::shared_ptr<QSettings> defaults;
    const QByteArray *testMode = lookup(process.environment, testModeVariable);
    // The value must be exactly "1"; "true" or "1 " selects the ordinary store. The process ID in
    // the file name keeps two test runs alive at the same time apart.
    if (testMode && *testMode == QByteArrayLiteral("1")) {
        const QString suite = applicationKeyPrefix + QStringLiteral(".ui-test.") + QString::number(process.processID);
        auto store = openStore(process.defaultsDirectory, suite);
        if (store->status() == QSettings::NoError)
            defaults = std::move(store);
    }
    // Reached without test mode, and also when the test store reported an error on opening.
    if (!defaults)
        defaults = openStore(process.defaultsDirectory, applicationKeyPrefix);

    AppEnvironment environment;
    environment.workspaceURL =
        usableFolder(lookup(process.environment, workspaceVariable)).value_or(defaultWorkspace);
    environment.claudeRoot = usableFolder(lookup(process.environment, claudeVariable)).value_or(defaultClaude);
    environment.codexRoot = usableFolder(lookup(process.environment, codexVariable)).value_or(defaultCodex);
    environment.workspaceService = std::move(workspaceService);
    environment.defaults = std::move(defaults);
    return environment;
}

std::shared_ptr<AppModel> AppEnvironment::makeAppModel() const
{
    return AppModel::make(workspaceService, workspaceURL, claudeRoot, codexRoot, defaults);
}

std::optional<QString> AppEnvironment::usableFolder(const QByteArray *rawValue)
{
    // The null test comes first because the later ones dereference the pointer.
    if (!rawValue || rawValue->isEmpty() || rawValue->contains('\0'))
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. ConvertInitialBom keeps a leading byte order mark as a character, so such a value
    // fails the "/" test below.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Decoding takes place on conversion to QString, so hasError() means something only after this
    // line.
    const QString path = decoder.decode(*rawValue);
    if (decoder.hasError() || path.contains(QChar(u'\0')) || !path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return standardizedPath(path);
}

// "/a/./b//../c/" is split into a, ., b, .., c; "b" is dropped by "..", and the result is "/a/c".
// With nothing kept the result is "/".
QString AppEnvironment::standardizedPath(const QString &absolutePath)
{
    QStringList kept;
    const QStringList parts = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // At the root ".." has nothing to remove and is ignored: "/../x" gives "/x".
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

} // namespace oruven
