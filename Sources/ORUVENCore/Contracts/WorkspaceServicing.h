#pragma once

#include "ORUVENCore/Domain/ImportModels.h"
#include "ORUVENCore/Domain/WorkspaceError.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QFuture>
#include <QSet>
#include <QString>
#include <QUuid>

namespace oruven {

// The whole set of workspace operations. Each one completes asynchronously
// with a fresh value, or fails with ORUVENWorkspaceError or a platform error
// carried by the future. Implementations run one operation at a time. Until a
// bootstrap has passed its checks and laid out the workspace (it may still fail
// afterwards, while building its answer, and then counts as bootstrapped),
// every operation but resolveCollision fails with notBootstrapped;
// resolveCollision looks only at the pending plan and fails with
// importPlanNotFound without one. A failed operation keeps on disk what it
// completed before the failure. Folder arguments are absolute paths.
class WorkspaceServicing
{
public:
    virtual ~WorkspaceServicing();

    // Lays out or opens the workspace and remembers the three folders; drops
    // any pending import plan and remembered failed copies.
    virtual QFuture<WorkspaceOverview> bootstrap(const QString &workspaceURL,
                                                 const QString &claudeRoot,
                                                 const QString &codexRoot) = 0;
    // A new plan (revision 1) from both assistant folders; it becomes the
    // pending plan.
    virtual QFuture<ImportPlan> scanImports() = 0;
    // The pending plan with that collision's choice set, revision raised.
    virtual QFuture<ImportPlan> resolveCollision(const QUuid &id, CollisionChoice choice) = 0;
    // Imports the pending plan when planID names it and it is resolved.
    virtual QFuture<WorkspaceOverview> commitImport(const QUuid &planID) = 0;
    // The workspace read again from disk.
    virtual QFuture<WorkspaceOverview> reload() = 0;
    // The new skill, revision 1, copied to both assistants.
    virtual QFuture<SkillDetail> createSkill(const CreateSkillRequest &request) = 0;
    // The active skill of that id.
    virtual QFuture<SkillDetail> loadSkill(const QUuid &id) = 0;
    // Saves only when the stored revision equals expectedRevision, then
    // raises it by one.
    virtual QFuture<SkillDetail> saveSkill(const QUuid &id, qint64 expectedRevision,
                                           const QString &skillMD) = 0;
    virtual QFuture<WorkspaceOverview> createCategory(const QString &name,
                                                      const QString &colorHex) = 0;
    virtual QFuture<WorkspaceOverview> updateCategory(const QString &id, const QString &name,
                                                      const QString &colorHex) = 0;
    // Removes an unprotected category; its skills move to "other".
    virtual QFuture<WorkspaceOverview> deleteCategory(const QString &id) = 0;
    // Every listed active skill carries the category `to`.
    virtual QFuture<WorkspaceOverview> assignSkills(const QSet<QUuid> &ids, const QString &to) = 0;
    // Both assistants' copies brought in line, the skill read back.
    virtual QFuture<SkillDetail> synchronize(const QUuid &id) = 0;
    virtual QFuture<WorkspaceOverview> moveToTrash(const QUuid &id) = 0;
    virtual QFuture<WorkspaceOverview> moveToTrash(const QSet<QUuid> &ids) = 0;
    virtual QFuture<WorkspaceOverview> restore(const QUuid &id) = 0;
    virtual QFuture<WorkspaceOverview> deletePermanently(const QUuid &id) = 0;
    virtual QFuture<WorkspaceOverview> emptyTrash() = 0;

protected:
    WorkspaceServicing() = default;
    WorkspaceServicing(const WorkspaceServicing &) = default;
    WorkspaceServicing &operator=(const WorkspaceServicing &) = default;
};

} // namespace oruven
