/*
 * Test support that builds real folders on disk, runs the workspace service against them and reads
 * the outcome back. Free helpers write files, links and manifests, take snapshots of a tree, and
 * turn service futures and exceptions into plain values a test can compare. The fixture derives
 * its paths from one temporary root, so a test usually writes skills to disk first, then calls
 * bootstrap or reload, then inspects the folders. Setup creates the service but does not bootstrap
 * it. Teardown checks that the canary file still holds its original bytes.
 */
#pragma once

// A temporary workspace with two assistant folders and a canary file outside the
// three roots, plus helpers to write skills and wait for service answers.

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"
#include "ORUVENInfrastructure/Workspace/FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace oruven {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// error type.
inline void PrintTo(const ORUVENWorkspaceError &error, std::ostream *out)
{
    *out << error.what();
}
} // namespace oruven

namespace oruven::testing {

using Files = QMap<QString, QByteArray>;

// Waits for a future; its stored exception is rethrown.
template <typename T>
T wait(QFuture<T> future)
{
    // Blocks the calling thread and processes no events, so a future that needs this thread's
    // event loop would never finish.
    future.waitForFinished();
    return future.result();
}

// Runs body and answers the ORUVENWorkspaceError it throws; fails the test when it
// throws nothing or something else.
inline std::optional<ORUVENWorkspaceError> workspaceErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const ORUVENWorkspaceError &error) {
        // Returned by value, so the test can inspect the error after the handler has ended.
        return error;
    } catch (const std::exception &error) {
        ADD_FAILURE() << "unexpected exception: " << error.what();
        return std::nullopt;
    }
    // Reached only when body returned normally, since both handlers return.
    ADD_FAILURE() << "no exception";
    return std::nullopt;
}

// Same for a PlatformError; answers its errno.
inline int platformErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const PlatformError &error) {
        // 0 is what this function answers after a failed expectation, so an error carrying code 0
        // is reported as -1. An ENOENT error comes back unchanged as ENOENT.
        return error.code() == 0 ? -1 : error.code();
    } catch (const std::exception &error) {
        ADD_FAILURE() << "unexpected exception: " << error.what();
        return 0;
    }
    ADD_FAILURE() << "no exception";
    return 0;
}

// Creates missing parents and replaces existing content. The ASSERT macros need a void function
// and leave only this helper: the test is marked failed, but its caller carries on.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(fs::parentPath(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, the same as an empty file; use pathExists to tell
// them apart.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeTree(const QString &folder, const Files &files)
{
    QDir().mkpath(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A key ending in a slash stands for a folder and its value is ignored, which is how a
        // test asks for an empty one: "assets/" makes a folder, "assets/a.txt" a file.
        if (it.key().endsWith(QLatin1Char('/')))
            QDir().mkpath(folder + QLatin1Char('/') + it.key());
        else
            writeBytes(folder + QLatin1Char('/') + it.key(), it.value());
    }
}

inline void makeSymlink(const QString &target, const QString &link)
{
    ASSERT_EQ(::symlink(target.toUtf8().constData(), link.toUtf8().constData()), 0) << link.toStdString();
}

inline void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(path.toUtf8().constData(), 0600), 0) << path.toStdString();
}

// Permission bits of the item itself, a link not being followed. The mask keeps setuid, setgid and
// sticky too: mode 0100644 gives 0644. A missing item answers 0, as does one with mode 0000.
inline unsigned permissionsOf(const QString &path)
{
    struct stat info;
    if (::lstat(path.toUtf8().constData(), &info) != 0)
        return 0;
    return unsigned(info.st_mode & 07777);
}

inline bool isSymlink(const QString &path)
{
    struct stat info;
    return ::lstat(path.toUtf8().constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Unlike QFile::exists, this counts a dangling link as present, because lstat looks at the link
// and not its target.
inline bool pathExists(const QString &path)
{
    struct stat info;
    return ::lstat(path.toUtf8().constData(), &info) == 0;
}

inline QStringList entriesOf(const QString &folder)
{
    // System is needed for dangling links and special files such as FIFOs, which QDir otherwise
    // leaves out. Sorting by name keeps comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Every item below folder, hidden ones included, with what it holds: a file's bytes,
// a link's target, "<folder>" for a folder. Links are not followed.
inline QMap<QString, QByteArray> diskState(const QString &folder)
{
    QMap<QString, QByteArray> state;
    // A std::function, because the lambda calls itself by name. It carries two paths: the real one
    // for disk access and the relative one for keys, so trees under different roots can be
    // compared.
    const std::function<void(const QString &, const QString &)> walk = [&](const QString &path,
                                                                         const QString &relative) {
        for (const QString &name : entriesOf(path)) {
            const QString item = path + QLatin1Char('/') + name;
            const QString key = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
            struct stat info;
            if (::lstat(item.toUtf8().constData(), &info) != 0)
                continue;
            // Tested before the folder case, so a link to a folder is recorded as a link and never
            // walked. symLinkTarget gives an absolute path, even for a link stored as relative.
            if (S_ISLNK(info.st_mode)) {
                state.insert(key, "-> " + QFile::symLinkTarget(item).toUtf8());
            } else if (S_ISDIR(info.st_mode)) {
                state.insert(key, "<folder>");
                walk(item, key);
            } else {
                state.insert(key, readBytes(item));
            }
        }
    };
    walk(folder, QString());
    return state;
}

// The id is random, so two calls with one slug give different skills; an empty display name falls
// back to the slug.
inline SkillManifest makeManifest(const QString &slug, const QString &displayName = {},
                                  const QString &category = QStringLiteral("other"))
{
    SkillManifest manifest;
    manifest.schemaVersion = 1;
    manifest.id = QUuid::createUuid();
    manifest.slug = slug;
    manifest.displayName = displayName.isEmpty() ? slug : displayName;
    manifest.summary = QStringLiteral("Summary of ") + slug;
    manifest.category = category;
    manifest.tags = {};
    manifest.maturity = Maturity::active;
    manifest.revision = 1;
    // A fixed UTC instant keeps the timestamps independent of the clock and time zone.
    manifest.createdAt = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0), Qt::UTC);
    manifest.updatedAt = manifest.createdAt;
    return manifest;
}

inline QByteArray manifestBytes(const SkillManifest &manifest)
{
    return QJsonDocument(manifest.toJson()).toJson(QJsonDocument::Indented);
}

inline Files defaultSkillFiles(const QString &slug)
{
    // arg replaces every %1, so slug "demo" appears in the name, the description and the heading.
    return Files{{QStringLiteral("SKILL.md"),
                  QStringLiteral("---\nname: %1\ndescription: Test skill %1\n---\n\n# %1\n").arg(slug).toUtf8()},
                 {QStringLiteral("scripts/run.sh"), QByteArray("#!/bin/sh\necho run\n")}};
}

// Each test gets a new instance, hence its own root, canary and service.
class WorkspaceFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        root = fs::standardize(temporary.path());
        workspace = root + QStringLiteral("/workspace");
        claude = root + QStringLiteral("/claude-skills");
        codex = root + QStringLiteral("/codex-skills");
        outside = root + QStringLiteral("/outside");
        canary = outside + QStringLiteral("/canary.txt");
        runtime = root + QStringLiteral("/runtime");
        // Only the outside and runtime folders are made here; the workspace and both assistant
        // folders do not exist yet when the test starts.
        QDir().mkpath(outside);
        QDir().mkpath(runtime);
        ::chmod(runtime.toUtf8().constData(), 0700);
        writeBytes(canary, canaryBytes);
        // Workspace locks go to a runtime folder of this test only.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        // Built after the environment variable is set, so the service cannot see the previous
        // runtime folder.
        service = std::make_unique<LocalWorkspaceService>();
    }

    void TearDown() override
    {
        // The service goes first, while its folders still exist.
        service.reset();
        // The hook is not tied to the fixture; clearing it keeps an injected fault out of the
        // removal below and out of later tests.
        fs::setFaultHook({});
        // Must run before the tree is removed, since the canary lies under root. A deleted canary
        // reads as empty and fails too.
        EXPECT_EQ(readBytes(canary), canaryBytes) << "the canary outside the roots changed";
        fs::removeTree(root);   // QTemporaryDir cannot remove names that are not UTF-8
    }

    WorkspaceOverview bootstrap() { return wait(service->bootstrap(workspace, claude, codex)); }
    WorkspaceOverview reload() { return wait(service->reload()); }

    // A fresh service on the same folders, as after a restart.
    void restartService()
    {
        // Assignment alone would construct the new service while the old one is still alive;
        // resetting first means the two never overlap.
        service.reset();
        service = std::make_unique<LocalWorkspaceService>();
    }

    QString skillFolder(const QString &slug) const { return workspace + QStringLiteral("/skills/") + slug; }
    // Trash is keyed by id, so trashed skills sharing a slug do not collide.
    QString trashFolder(const QUuid &id) const { return workspace + QStringLiteral("/.oruven/trash/") + uuidText(id); }
    QString copyFolder(TargetKind target, const QString &slug) const
    {
        return (target == TargetKind::claude ? claude : codex) + QLatin1Char('/') + slug;
    }

    // Writes an active skill (manifest and files) straight to disk.
    SkillManifest writeActiveSkill(const SkillManifest &manifest, const Files &files)
    {
        writeTree(skillFolder(manifest.slug), files);
        // Written after the files, so this manifest replaces any oruven.json among them.
        writeBytes(skillFolder(manifest.slug) + QStringLiteral("/oruven.json"), manifestBytes(manifest));
        return manifest;
    }
    SkillManifest writeActiveSkill(const QString &slug, const QString &displayName = {})
    {
        return writeActiveSkill(makeManifest(slug, displayName), defaultSkillFiles(slug));
    }
    SkillManifest writeTrashedSkill(const SkillManifest &manifest, const Files &files)
    {
        writeTree(trashFolder(manifest.id), files);
        writeBytes(trashFolder(manifest.id) + QStringLiteral("/oruven.json"), manifestBytes(manifest));
        return manifest;
    }
    // An assistant copy as the service installs it: the files without the manifest.
    void writeCopy(TargetKind target, const QString &slug, const Files &files)
    {
        writeTree(copyFolder(target, slug), files);
    }

    // Declared before the service, so it is destroyed after it.
    QTemporaryDir temporary;
    QString root, workspace, claude, codex, outside, canary, runtime;
    const QByteArray canaryBytes = QByteArrayLiteral("canary: must never change\n");
    std::unique_ptr<LocalWorkspaceService> service;
};

} // namespace oruven::testing
