#pragma once

#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QByteArray>
#include <QException>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <exception>
#include <optional>

namespace oruven {

class WorkspaceErrorEnums
{
    Q_GADGET

public:
    // The kinds of invalid path.
    enum class PathViolation {
        empty,
        absolute,
        parentTraversal,
        nullByte,
        reserved,
        invalidSlug,
        outsideRoot,
        overlappingRoots,
    };
    Q_ENUM(PathViolation)
};

using PathViolation = WorkspaceErrorEnums::PathViolation;

template <> struct IsDomainEnum<PathViolation> : std::true_type {};

inline std::optional<PathViolation> pathViolationFromRawValue(const QString &text)
{
    return fromRawValue<PathViolation>(text);
}

// The one error of the domain rules and of the workspace service. It is a
// QException, so it crosses a QFuture intact.
class ORUVENWorkspaceError : public QException
{
public:
    enum class Kind {
        invalidPath,
        symlinkUnsupported,
        missingSkillFile,
        malformedManifest,
        skillNotFound,
        duplicateSlug,
        revisionConflict,
        collisionNotFound,
        unresolvedCollisions,
        unsafeImport,
        partialSync,
        integrityFailure,
        notBootstrapped,
        importPlanNotFound,
    };

    static ORUVENWorkspaceError invalidPath(PathViolation violation);
    static ORUVENWorkspaceError symlinkUnsupported(const QString &path);
    static ORUVENWorkspaceError missingSkillFile(const QString &slug);
    static ORUVENWorkspaceError malformedManifest(const QString &path);
    static ORUVENWorkspaceError skillNotFound(const QUuid &id);
    static ORUVENWorkspaceError duplicateSlug(const QString &slug);
    static ORUVENWorkspaceError revisionConflict(qint64 expected, qint64 actual);
    static ORUVENWorkspaceError collisionNotFound(const QUuid &id);
    static ORUVENWorkspaceError unresolvedCollisions(const QList<QUuid> &ids);
    static ORUVENWorkspaceError unsafeImport(const QString &name);
    static ORUVENWorkspaceError partialSync(const QList<TargetKind> &targets);
    static ORUVENWorkspaceError integrityFailure(const QString &sentence);
    static ORUVENWorkspaceError notBootstrapped();
    static ORUVENWorkspaceError importPlanNotFound();

    Kind kind() const noexcept { return m_kind; }

    // Payloads; each is meaningful only for the cases named beside it and
    // holds a default value otherwise.
    PathViolation pathViolation() const noexcept { return m_violation; } // invalidPath
    // symlinkUnsupported, malformedManifest: path; missingSkillFile,
    // duplicateSlug: slug; unsafeImport: name; integrityFailure: sentence.
    const QString &text() const noexcept { return m_text; }
    const QString &path() const noexcept { return m_text; }
    const QString &slug() const noexcept { return m_text; }
    const QString &name() const noexcept { return m_text; }
    const QString &sentence() const noexcept { return m_text; }
    QUuid uuid() const noexcept { return m_uuid; }             // skillNotFound, collisionNotFound
    qint64 expected() const noexcept { return m_expected; }    // revisionConflict
    qint64 actual() const noexcept { return m_actual; }        // revisionConflict
    const QList<QUuid> &ids() const noexcept { return m_ids; } // unresolvedCollisions
    const QList<TargetKind> &targets() const noexcept { return m_targets; } // partialSync

    // The same error with a sentence added to its description: something the
    // user must still learn although the operation failed afterwards (where the
    // old version of a skill was kept, say). It counts in equality.
    ORUVENWorkspaceError withNotice(const QString &notice) const;
    const QString &notice() const noexcept { return m_notice; }

    // The French description the user reads (present for every case).
    QString errorDescription() const;
    QString description() const { return errorDescription(); }
    // The description in UTF-8.
    const char *what() const noexcept override;

    void raise() const override;
    ORUVENWorkspaceError *clone() const override;

    // Same case with equal payloads (texts by canonical equivalence).
    bool operator==(const ORUVENWorkspaceError &other) const;

private:
    explicit ORUVENWorkspaceError(Kind kind);
    void finish();
    QString caseDescription() const;

    Kind m_kind;
    PathViolation m_violation = PathViolation::empty;
    QString m_text;
    QUuid m_uuid;
    qint64 m_expected = 0;
    qint64 m_actual = 0;
    QList<QUuid> m_ids;
    QList<TargetKind> m_targets;
    QString m_notice;
    QByteArray m_what;
};

// The text to show for a failure: the description of an ORUVENWorkspaceError,
// else the exception's own message (what()), else a generic French sentence.
QString describeError(const std::exception_ptr &error);

} // namespace oruven
