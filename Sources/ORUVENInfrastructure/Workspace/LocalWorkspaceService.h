#pragma once

#include "Configuration.h"
#include "PlatformError.h"
#include "SecureFileTree.h"
#include "WorkspaceLock.h"

#include "ORUVENCore/Contracts/WorkspaceServicing.h"
#include "ORUVENCore/Domain/ImportModels.h"
#include "ORUVENCore/Domain/WorkspaceError.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace oruven {

// Tests reach the private helpers through a specialisation of their own tag.
template <typename Tag>
struct ServiceTestAccess;

// The file-system implementation of WorkspaceServicing: one serial actor. Every
// operation runs on the service's own one-thread pool, one at a time and to its
// end, and answers through a QFuture. Failures reach the future as
// ORUVENWorkspaceError or PlatformError (both QExceptions).
class LocalWorkspaceService final : public WorkspaceServicing
{
public:
    LocalWorkspaceService();
    ~LocalWorkspaceService() override;
    LocalWorkspaceService(const LocalWorkspaceService &) = delete;
    LocalWorkspaceService &operator=(const LocalWorkspaceService &) = delete;

    QFuture<WorkspaceOverview> bootstrap(const QString &workspaceURL, const QString &claudeRoot,
                                         const QString &codexRoot) override;
    QFuture<ImportPlan> scanImports() override;
    QFuture<ImportPlan> resolveCollision(const QUuid &id, CollisionChoice choice) override;
    QFuture<WorkspaceOverview> commitImport(const QUuid &planID) override;
    QFuture<WorkspaceOverview> reload() override;
    QFuture<SkillDetail> createSkill(const CreateSkillRequest &request) override;
    QFuture<SkillDetail> loadSkill(const QUuid &id) override;
    QFuture<SkillDetail> saveSkill(const QUuid &id, qint64 expectedRevision,
                                   const QString &skillMD) override;
    QFuture<WorkspaceOverview> createCategory(const QString &name, const QString &colorHex) override;
    QFuture<WorkspaceOverview> updateCategory(const QString &id, const QString &name,
                                              const QString &colorHex) override;
    QFuture<WorkspaceOverview> deleteCategory(const QString &id) override;
    QFuture<WorkspaceOverview> assignSkills(const QSet<QUuid> &ids, const QString &to) override;
    QFuture<SkillDetail> synchronize(const QUuid &id) override;
    QFuture<WorkspaceOverview> moveToTrash(const QUuid &id) override;
    QFuture<WorkspaceOverview> moveToTrash(const QSet<QUuid> &ids) override;
    QFuture<WorkspaceOverview> restore(const QUuid &id) override;
    QFuture<WorkspaceOverview> deletePermanently(const QUuid &id) override;
    QFuture<WorkspaceOverview> emptyTrash() override;

    // One skill folder on disk: its manifest and the folder's absolute path.
    struct SkillRecord
    {
        SkillManifest manifest;
        QString url;
    };

    // The category catalogue file's value.
    struct CategoryCatalog
    {
        qint64 schemaVersion = 1;
        QList<SkillCategory> categories;
    };

private:
    template <typename Tag>
    friend struct ServiceTestAccess;

    // ---- Frame (LocalWorkspaceService.cpp) ----------------------------------

    // Runs work on the serial executor. Exceptions other than QExceptions are turned
    // into PlatformError so that every failure reaches the future with a description.
    template <typename T, typename Work>
    QFuture<T> runSerially(Work work)
    {
        return QtConcurrent::run(&pool_, [work = std::move(work)]() -> T {
            try {
                return work();
            } catch (const QException &) {
                throw;
            } catch (const std::exception &error) {
                throw PlatformError(PlatformError::Kind::fileSystem, 0, QStringLiteral("operation"),
                                    QString(), QString::fromLocal8Bit(error.what()));
            }
        });
    }

    // runSerially after the common first step: no configuration → notBootstrapped,
    // before anything else. work receives a copy of the configuration.
    template <typename T, typename Work>
    QFuture<T> runBootstrapped(Work work)
    {
        return runSerially<T>([this, work = std::move(work)]() -> T {
            const Configuration config = requireConfiguration();
            // Every path of the workspace is reached from this descriptor for the
            // whole operation.
            const std::shared_ptr<fs::HeldFolder> workspace = holdRoot(config.workspace);
            return work(config);
        });
    }

    Configuration requireConfiguration() const;
    // Refuses a root that is itself a symbolic link (dangling ones too).
    static void rejectRootSymlink(const QString &path);
    // Holds a root (see fs::HeldFolder) once its checks are passed; a link found at
    // its path by then is refused as rejectRootSymlink refuses it.
    static std::shared_ptr<fs::HeldFolder> holdRoot(const QString &path);
    // Holds the workspace folders a batch works in, each that can be held: the paths
    // directly inside one are then reached from its descriptor in one step. One that
    // cannot be held (missing, a link) is left out and fails where it is used, as it
    // would unheld.
    static QList<std::shared_ptr<fs::HeldFolder>> holdFolders(const QStringList &paths);
    // "now" as stored in manifests: UTC, whole seconds.
    static QDateTime currentDate();
    // A selection in the order of its ids' text forms.
    static QList<QUuid> inUuidOrder(const QSet<QUuid> &ids);

    // ---- Records and manifests (SkillRecords.cpp) ---------------------------
    static QByteArray jsonEncoder(const QJsonObject &object);
    static void writeManifest(const SkillManifest &manifest, const QString &skillFolder);
    static SkillManifest readManifest(const QString &skillFolder);
    // known: manifests the current operation has just read or written, by the name of
    // their folder; such a folder's manifest is taken from there instead of the disk.
    static QList<SkillRecord> records(const QString &folder, const QHash<QString, SkillManifest> *known = nullptr);
    static QList<SkillRecord> activeManifests(const Configuration &config,
                                              const QHash<QString, SkillManifest> *known = nullptr);
    static QList<SkillRecord> trashedManifests(const Configuration &config);
    static SkillRecord activeRecord(const QUuid &id, const Configuration &config);

    // ---- Category catalogue (CategoryCatalog.cpp) ---------------------------
    static CategoryCatalog readCategoryCatalog(const Configuration &config);
    // Refuses, with the reader's own sentences, a catalogue the reader would refuse.
    static void validateCategoryCatalog(const CategoryCatalog &catalog);
    // Checks the catalogue as the reader does before writing it: the service never
    // writes a catalogue it would then refuse to read.
    static void writeCategoryCatalog(const CategoryCatalog &catalog, const Configuration &config);
    static QString validatedCategoryName(const QString &name);
    static QString validatedColorHex(const QString &colorHex);
    static QString categoryIdentifier(const QString &name, const QSet<QString> &existing);

    // ---- Staging and history (StagingAndHistory.cpp) ------------------------
    static QString makeStage(const Configuration &config);
    static void createSnapshot(const SkillManifest &manifest, const QString &skillURL,
                               const Configuration &config);
    // createSnapshot in two halves, for callers that make several stages durable at
    // once: a copy of the folder in a new stage (not synced), then its one move into
    // the history (the stage is removed when that fails; syncFolders false leaves the
    // move's folder syncs to the caller's one syncfs).
    static QString stageSnapshot(const QString &sourceFolder, const Configuration &config);
    // Answers the snapshot's folder in the history.
    static QString publishSnapshot(const SkillManifest &manifest, const QString &stage, const Configuration &config,
                                   bool syncFolders);
    // history/<id>, made when missing; a link there is refused.
    static QString historyFolderOf(const SkillManifest &manifest, const Configuration &config);
    static void ensureUnique(const QString &slug, const Configuration &config,
                             const std::optional<QUuid> &excludingTrashID = std::nullopt);

    // ---- Target copies and sync state (TargetSync.cpp) ----------------------
    // Root checks before any install or removal of a copy: not a link, and the
    // link-resolved root neither equal to, inside nor around the workspace.
    void checkTargetRoot(TargetKind target, const Configuration &config) const;
    // One copy to install: the new copy assembled in a stage (not yet durable), and
    // the copy it replaces, if any, with its digest.
    struct PreparedCopy
    {
        TargetKind target = TargetKind::claude;
        QString destination;
        QString stage;
        QString parking;
        std::optional<QString> existingDigest;
        std::shared_ptr<fs::HeldFolder> root;   // the target's root, held until published
    };
    // The checks and the staged copy of one install; nullopt when the copy in place
    // already equals the skill. The stage is removed again when this fails.
    // skillDigest: the skill's excludingManifest digest, taken here when still empty
    // and kept for the next target.
    std::optional<PreparedCopy> prepareTargetCopy(const SkillManifest &manifest, const QString &skillURL,
                                                  TargetKind target, const Configuration &config,
                                                  std::optional<QString> &skillDigest);
    // Publishes a prepared copy once its stage is durable: the copy in place goes to
    // the recovery folder and the stage takes its place, both moves without their
    // folder syncs (the caller syncs once). keptDigests: the digests (excludingManifest)
    // of the skill's content kept elsewhere before the current operation (the canonical
    // skill as it stood, the latest snapshot); a replaced copy whose digest is none of
    // them is kept in the recovery folder. Empty: there was no canonical skill before.
    // Answers whether a copy in place was moved to the recovery folder.
    static bool publishTargetCopy(const PreparedCopy &copy, const QStringList &keptDigests);
    // Whether an assistant's copy (in place or parked) holds entries that no copy of
    // its skill would: hidden ones, or a manifest. True when it cannot be listed.
    static bool holdsOwnEntries(const QString &copy) noexcept;
    // Both copies, claude then codex, against the canonical folder as it stands.
    void synchronize(const SkillManifest &manifest, const QString &skillURL, const Configuration &config);
    // Same, naming the digests kept before the operation (see publishTargetCopy);
    // skillDigest: the skill's excludingManifest digest when the caller already has it
    // (from a snapshot, or from the bytes it copied into the canonical folder).
    void synchronize(const SkillManifest &manifest, const QString &skillURL, const Configuration &config,
                     const QStringList &keptDigests,
                     std::optional<QString> skillDigest = std::nullopt);
    // Both copies of several skills at once, with one syncfs for all their stages;
    // answers each skill's failed targets (claude, codex order) and records them as
    // synchronize does, without throwing.
    struct SyncRequest
    {
        SkillManifest manifest;
        QString skillURL;
        QStringList keptDigests;
        std::optional<QString> skillDigest;
    };
    QList<QList<TargetKind>> synchronizeAll(QList<SyncRequest> &requests, const Configuration &config);
    // skillDigest: the skill's excludingManifest digest when the caller has it.
    SyncState syncState(const SkillManifest &manifest, const QString &skillURL, const Configuration &config,
                        const std::optional<QString> &skillDigest = std::nullopt) const;
    // The skill read back as loading does: SKILL.md text, allVisible snapshot, sync state.
    SkillDetail readSkillDetail(const SkillManifest &manifest, const QString &skillURL,
                                const Configuration &config) const;

    // ---- Overview (WorkspaceOverview.cpp) -----------------------------------
    // What an operation that ends with an overview knows of the skills it has just
    // read or written, so that the overview does not read them again: the overview
    // still lists the skills folder (a skill not named here is read as usual), and
    // reads the trash and the catalogue.
    struct OverviewHints
    {
        QHash<QString, SkillManifest> manifests;   // active skills' manifests, by folder name
        QHash<QUuid, QString> digests;             // canonical folders' excludingManifest digests
        QHash<QUuid, SyncState> states;            // sync states known from copies just compared
    };
    WorkspaceOverview makeOverview(const Configuration &config, const OverviewHints *hints = nullptr) const;

    // ---- Bootstrap (WorkspaceBootstrap.cpp) ---------------------------------
    static void validateRootTopology(const Configuration &config);
    static void createWorkspaceStructure(const Configuration &config);
    static QString legacyCategoryName(const QString &id);
    WorkspaceOverview bootstrapNow(const QString &workspaceURL, const QString &claudeRoot,
                                   const QString &codexRoot);

    // ---- Import, authoring, category and trash operations -------------------

    // Import scan (ImportScan.cpp)
    struct SourceScan
    {
        QList<ImportCandidate> valid;
        QList<BlockedImport> blocked;
    };
    static SourceScan scanSource(const QString &root, TargetKind source, const QSet<QString> &excluding);
    ImportPlan scanImportsNow(const Configuration &config);

    // Import commit (ImportCommit.cpp)
    struct ImportListing;
    WorkspaceOverview commitImportNow(const QUuid &planID, const Configuration &config);
    static bool hasSnapshot(const SkillManifest &manifest, const Configuration &config);

    // Skill creation (SkillCreation.cpp). The two writers fill a private stage,
    // which its caller makes durable once before publishing it with one move.
    SkillDetail createSkillNow(const CreateSkillRequest &request, const Configuration &config);
    static void writeSkillMD(const QString &text, const QString &folder);
    static void writeStagedManifest(const SkillManifest &manifest, const QString &folder);

    // A new or saved skill's snapshot, copied from its filled stage (which is
    // published unchanged) before the stage is made durable, so that one syncfs
    // covers both. A failure of the copy is kept and thrown by recordStagedSnapshot,
    // after the skill is in place, where the snapshot would have been recorded.
    struct StagedSnapshot
    {
        QString stage;
        std::exception_ptr failure;
    };
    static StagedSnapshot stageSnapshotOf(const QString &skillStage, const Configuration &config);
    static void discardStagedSnapshot(const StagedSnapshot &snapshot) noexcept;

    // Import commit, continued (ImportCommit.cpp).
    // One item of a commit: an earlier attempt's skill (existing) or a new one, with
    // its stage, its history copy's stage and its manifest once staged.
    struct ImportStep
    {
        const ImportCandidate *item = nullptr;
        bool existing = false;
        SkillRecord record;
        QString existingDigest;
        QString stage;
        StagedSnapshot snapshot;
        QString madeHistory;   // the new skill's history folder, made beside its stages
        SkillManifest manifest;
        std::exception_ptr error;
    };
    // The checks of one item against the listings (in item order).
    ImportStep checkImport(const ImportCandidate &item, const Configuration &config, ImportListing &listing);
    // A new item's stage and history copy, neither durable yet; any failure removes both.
    static void stageImport(ImportStep &step, const Configuration &config);
    // fill() fills the stage; its snapshot is then staged, one syncfs makes both
    // durable and publish() moves the stage into place. After any failure the stage
    // and the snapshot's stage are removed (quietly) and the failure is rethrown.
    static StagedSnapshot publishStage(const QString &stage, const Configuration &config,
                                       const std::function<void()> &fill,
                                       const std::function<void()> &publish);
    // The skill has just been moved into skillURL without its folder syncs: the
    // snapshot is moved into the history the same way, then one syncfs makes both
    // moves durable (syncMoves false: the caller's next syncfs does, before anything
    // else is published and before the operation answers). The snapshot's failure is
    // thrown after that sync.
    static void recordStagedSnapshot(const SkillManifest &manifest, const StagedSnapshot &snapshot,
                                     const QString &skillURL, const Configuration &config, bool syncMoves = true);

    // Loading and saving (SkillLoadSave.cpp)
    SkillDetail saveSkillNow(const QUuid &id, qint64 expectedRevision, const QString &skillMD,
                             const Configuration &config);
    // Swaps the staged folder into the skill's place; the old folder leaves through the
    // recovery folder. keep, asked about the old folder once it is parked there, keeps
    // it in the recovery folder instead of removing it: the answer is then its name
    // there.
    static std::optional<QString> replaceCanonical(const QString &destination, const QString &staged,
                                                   const Configuration &config,
                                                   const std::function<bool(const QString &)> &keep = {});
    // Whether folder holds exactly what the skill's latest history snapshot holds, and
    // nothing a snapshot leaves out (hidden entries); false when it cannot be told.
    // The folders of the skill's latest history snapshots (several of one revision
    // are all its own); empty when there are none or they cannot be listed.
    static QStringList latestSnapshots(const SkillManifest &manifest, const Configuration &config) noexcept;
    static bool matchesLatestSnapshot(const SkillManifest &manifest, const QString &folder,
                                      const Configuration &config) noexcept;

    // Category operations (CategoryOperations.cpp): for each skill in order, category
    // set, revision raised, manifest rewritten in place, then a snapshot when asked;
    // all the skills made durable together. The first failure stops there.
    struct Recategorization
    {
        SkillRecord record;
        bool recordSnapshot = true;
    };
    // hints, when given, receives each changed active skill's new manifest and the
    // digest of its folder as its snapshot copied it.
    static void recategorize(const QList<Recategorization> &skills, const QString &category,
                             const Configuration &config, OverviewHints *hints = nullptr);

    // Trash (Trash.cpp)
    // One assistant copy moved out of its folder into the recovery folder, and one
    // skill of a selection on its way to the trash.
    struct ParkedCopy;
    struct TrashStep;
    // The skills, in that order, to the trash as one batch: each one's copies leave
    // the assistants' folders, one syncfs per file system, then the skills move into
    // the trash, one more syncfs. The first failure stops the batch where moving the
    // skills one by one would stop: the skills before it are in the trash, the later
    // ones untouched.
    void moveToTrashNow(const QList<QUuid> &ordered, const Configuration &config);
    // The checks of one copy's removal and its move into the recovery folder (no
    // folder syncs); nullopt when there is no copy.
    std::optional<ParkedCopy> parkTargetCopy(const QString &slug, TargetKind target, const Configuration &config);
    // Trashed skills deleted for good, in that order: each trash entry and its history
    // moved into the recovery folder, one syncfs, then all of them removed.
    void deleteTrashedNow(const QList<QUuid> &ids, const Configuration &config);
    WorkspaceOverview restoreNow(const QUuid &id, const Configuration &config);

    // ---- State (touched only on the executor) -------------------------------
    std::optional<Configuration> configuration_;
    std::optional<ImportPlan> pendingPlan_;
    QHash<QUuid, QSet<TargetKind>> failedSyncTargets_;
    std::shared_ptr<WorkspaceLock> workspaceLock_;  // the bootstrapped workspace's runtime lock
    std::shared_ptr<WorkspaceLock> folderLock_;     // and its lock inside ".oruven"
    QThreadPool pool_;
};

} // namespace oruven
