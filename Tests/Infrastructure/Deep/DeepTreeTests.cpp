// Skills nested hundreds or thousands of folders deep, under a small limit of open
// files: every walk and copy holds a bounded number of descriptors whatever the
// depth, so such a skill is imported, saved, trashed and restored like any other,
// and the overview lists it.

#include "../OperationsSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace oruven;
using namespace oruven::testing;

namespace {

// The soft limit of open files lowered for one test, restored afterwards.
class ScopedOpenFileLimit
{
public:
    explicit ScopedOpenFileLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        struct rlimit lowered = saved_;
        lowered.rlim_cur = std::min(soft, saved_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~ScopedOpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    ScopedOpenFileLimit(const ScopedOpenFileLimit &) = delete;
    ScopedOpenFileLimit &operator=(const ScopedOpenFileLimit &) = delete;

private:
    struct rlimit saved_ {};
};

// A skill folder holding SKILL.md, then `depth` nested folders "d" with a file at the
// bottom. Made through descriptors, one level at a time: the deepest paths are longer
// than a path may be.
void writeDeepSkill(const QString &folder, const QString &slug, int depth)
{
    writeBytes(folder + QStringLiteral("/SKILL.md"),
               QStringLiteral("---\nname: %1\ndescription: Deep\n---\n\n# %1\n").arg(slug).toUtf8());
    int current = ::open(folder.toUtf8().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(current, 0);
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(::mkdirat(current, "d", 0700), 0) << level;
        const int next = ::openat(current, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        ASSERT_GE(next, 0) << level;
        current = next;
    }
    const int file = ::openat(current, "bottom.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ::close(current);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "bottom\n", 7), 7);
    ::close(file);
}

} // namespace

class DeepTreeTest : public OperationsFixture
{
};

TEST_F(DeepTreeTest, DeepSkillsAreImportedSavedTrashedAndRestoredWithFewOpenFiles)
{
    const struct
    {
        QString slug;
        int depth;
    } deep[] = {{QStringLiteral("deep-six-hundred"), 600}, {QStringLiteral("deep-two-thousand"), 2000}};
    for (const auto &skill : deep)
        ASSERT_NO_FATAL_FAILURE(writeDeepSkill(claude + QLatin1Char('/') + skill.slug, skill.slug, skill.depth));
    const QString sourceDigest =
        SecureFileTree::snapshot(claude + QStringLiteral("/deep-two-thousand"), TreeFilter::excludingManifest).digest;

    const ScopedOpenFileLimit limit(256);
    bootstrap();
    const ImportPlan plan = wait(service->scanImports());
    ASSERT_EQ(plan.candidates.size(), 2);
    EXPECT_TRUE(plan.blocked.isEmpty());
    WorkspaceOverview overview = wait(service->commitImport(plan.id));
    ASSERT_EQ(overview.skills.size(), 2);
    EXPECT_EQ(SecureFileTree::snapshot(skillFolder(QStringLiteral("deep-two-thousand")), TreeFilter::excludingManifest)
                  .digest,
              sourceDigest);

    const QList<SkillSummary> imported = overview.skills;
    for (const SkillSummary &summary : imported) {
        SCOPED_TRACE(summary.slug.toStdString());
        EXPECT_EQ(summary.syncState, SyncState::inSync);
        const SkillDetail loaded = wait(service->loadSkill(summary.id));
        ASSERT_EQ(loaded.relativeFiles.size(), 3);
        EXPECT_TRUE(loaded.relativeFiles[1].endsWith(QStringLiteral("/d/bottom.txt")));
        const SkillDetail saved =
            wait(service->saveSkill(summary.id, loaded.manifest.revision, loaded.skillMD + QStringLiteral("\nSaved.\n")));
        EXPECT_EQ(saved.manifest.revision, loaded.manifest.revision + 1);
        EXPECT_EQ(saved.syncState, SyncState::inSync);
        EXPECT_EQ(saved.relativeFiles, loaded.relativeFiles);

        overview = wait(service->moveToTrash(summary.id));
        EXPECT_EQ(findSkill(overview.skills, summary.id), nullptr);
        EXPECT_NE(findSkill(overview.trashedSkills, summary.id), nullptr);
        for (const TargetKind target : allCases<TargetKind>())
            EXPECT_FALSE(pathExists(copyFolder(target, summary.slug)));

        overview = wait(service->restore(summary.id));
        const SkillSummary *restored = findSkill(overview.skills, summary.id);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->syncState, SyncState::inSync);
        EXPECT_EQ(wait(service->loadSkill(summary.id)).relativeFiles, loaded.relativeFiles);
    }
    overview = reload();
    EXPECT_EQ(overview.skills.size(), 2);
    EXPECT_TRUE(overview.trashedSkills.isEmpty());
    EXPECT_TRUE(recoveryNames().isEmpty());
    EXPECT_TRUE(entriesOf(staging()).isEmpty());
}

TEST_F(DeepTreeTest, ADeepSkillMovesBetweenFileSystems)
{
    // The assistants' folders on another file system: their copies are moved across
    // file systems (installed from a stage, parked in the recovery folder), with
    // paths longer than a path may be.
    QTemporaryDir other(QStringLiteral("/dev/shm/oruven-deep-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system";
    claude = other.path() + QStringLiteral("/claude");
    codex = other.path() + QStringLiteral("/codex");
    ASSERT_NO_FATAL_FAILURE(writeDeepSkill(claude + QStringLiteral("/deep"), QStringLiteral("deep"), 2000));

    const ScopedOpenFileLimit limit(256);
    bootstrap();
    const ImportPlan plan = wait(service->scanImports());
    ASSERT_EQ(plan.candidates.size(), 1);
    WorkspaceOverview overview = wait(service->commitImport(plan.id));
    ASSERT_EQ(overview.skills.size(), 1);
    const QUuid id = overview.skills.first().id;
    EXPECT_EQ(overview.skills.first().syncState, SyncState::inSync);
    overview = wait(service->moveToTrash(id));
    EXPECT_EQ(overview.trashedSkills.size(), 1);
    EXPECT_FALSE(pathExists(codex + QStringLiteral("/deep")));
    overview = wait(service->restore(id));
    ASSERT_EQ(overview.skills.size(), 1);
    EXPECT_EQ(overview.skills.first().syncState, SyncState::inSync);
    EXPECT_TRUE(recoveryNames().isEmpty());
    fs::removeTree(other.path() + QStringLiteral("/claude"));
    fs::removeTree(other.path() + QStringLiteral("/codex"));
}

TEST(OpenFileLimit, TheSoftLimitIsRaisedToTheHardLimit)
{
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const ScopedOpenFileLimit limit(256);
    const qint64 raised = fs::raiseOpenFileLimit();
    struct rlimit after;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
    EXPECT_EQ(qint64(after.rlim_cur), raised);
}
