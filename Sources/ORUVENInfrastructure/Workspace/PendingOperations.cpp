// Operations whose implementation has not landed yet. Each one is removed from this
// file as it is implemented in its own source file.
#include "LocalWorkspaceService.h"

namespace oruven {

namespace {

// Marked noreturn because the lambdas below promise a value yet hold no return statement: control
// must leave here by the throw, since running off the end of a value-returning lambda would be
// undefined behaviour.
[[noreturn]] void notAvailableYet()
{
    // The failure is a workspace error with a French message, so a caller sees the same error type
    // as for a real integrity fault and can tell the two apart only by the text.
    throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Cette opération n’est pas encore disponible."));
}

} // namespace

QFuture<ImportPlan> LocalWorkspaceService::scanImports()
{
    // The return type is spelled out because a body without a return statement would be deduced as
    // void, not ImportPlan. The throw happens when the lambda is run, not while it is being built.
    return runBootstrapped<ImportPlan>([](const Configuration &) -> ImportPlan { notAvailableYet(); });
}

QFuture<ImportPlan> LocalWorkspaceService::resolveCollision(const QUuid &, CollisionChoice)
{
    // Goes through runSerially, whose task takes no Configuration, whereas the other operations
    // here use runBootstrapped and are handed one.
    return runSerially<ImportPlan>([]() -> ImportPlan { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::commitImport(const QUuid &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<SkillDetail> LocalWorkspaceService::createSkill(const CreateSkillRequest &)
{
    return runBootstrapped<SkillDetail>([](const Configuration &) -> SkillDetail { notAvailableYet(); });
}

QFuture<SkillDetail> LocalWorkspaceService::loadSkill(const QUuid &)
{
    return runBootstrapped<SkillDetail>([](const Configuration &) -> SkillDetail { notAvailableYet(); });
}

// The parameters are unnamed and not captured, so the outcome does not depend on the id, the
// number or the text.
QFuture<SkillDetail> LocalWorkspaceService::saveSkill(const QUuid &, qint64, const QString &)
{
    return runBootstrapped<SkillDetail>([](const Configuration &) -> SkillDetail { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::createCategory(const QString &, const QString &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::updateCategory(const QString &, const QString &, const QString &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::deleteCategory(const QString &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::assignSkills(const QSet<QUuid> &, const QString &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QUuid &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

// Overload for a set of ids. An empty set gets no shortcut: it fails just as a filled one does.
QFuture<WorkspaceOverview> LocalWorkspaceService::moveToTrash(const QSet<QUuid> &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::restore(const QUuid &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::deletePermanently(const QUuid &)
{
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

QFuture<WorkspaceOverview> LocalWorkspaceService::emptyTrash()
{
    // Fails even when there is nothing to delete, because the task throws before looking at any
    // state.
    return runBootstrapped<WorkspaceOverview>([](const Configuration &) -> WorkspaceOverview { notAvailableYet(); });
}

} // namespace oruven
