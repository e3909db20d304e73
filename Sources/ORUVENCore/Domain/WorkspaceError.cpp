/*
 * Builds the workspace's error values, words them in French and turns a caught exception into text
 * for the user. A named factory sets the kind, fills the field that kind uses and calls finish(),
 * which stores the sentence as UTF-8 for what(). The kind then decides which field the wording and
 * the equality test read, so a new kind needs a factory and a case in both switches.
 * describeError() works on an exception_ptr and prefers this class's own sentence over the text of
 * other exceptions.
 */
#include "ORUVENCore/Domain/WorkspaceError.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QException>
#include <QStringList>

namespace oruven {

ORUVENWorkspaceError::ORUVENWorkspaceError(Kind kind)
    : m_kind(kind)
{
}

// Must run after the last field is set, because what() returns these stored bytes and does not
// build the text again. A factory that skipped it would leave what() without the sentence.
void ORUVENWorkspaceError::finish()
{
    m_what = errorDescription().toUtf8();
}

ORUVENWorkspaceError ORUVENWorkspaceError::invalidPath(PathViolation violation)
{
    ORUVENWorkspaceError error(Kind::invalidPath);
    error.m_violation = violation;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::symlinkUnsupported(const QString &path)
{
    ORUVENWorkspaceError error(Kind::symlinkUnsupported);
    error.m_text = path;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::missingSkillFile(const QString &slug)
{
    ORUVENWorkspaceError error(Kind::missingSkillFile);
    error.m_text = slug;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::malformedManifest(const QString &path)
{
    ORUVENWorkspaceError error(Kind::malformedManifest);
    error.m_text = path;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::skillNotFound(const QUuid &id)
{
    ORUVENWorkspaceError error(Kind::skillNotFound);
    error.m_uuid = id;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::duplicateSlug(const QString &slug)
{
    ORUVENWorkspaceError error(Kind::duplicateSlug);
    error.m_text = slug;
    error.finish();
    return error;
}

// Both arguments have the same type, so swapping them compiles but reverses the message: expected
// 3 and actual 5 read "attendue 3, actuelle 5".
ORUVENWorkspaceError ORUVENWorkspaceError::revisionConflict(qint64 expected, qint64 actual)
{
    ORUVENWorkspaceError error(Kind::revisionConflict);
    error.m_expected = expected;
    error.m_actual = actual;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::collisionNotFound(const QUuid &id)
{
    ORUVENWorkspaceError error(Kind::collisionNotFound);
    error.m_uuid = id;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::unresolvedCollisions(const QList<QUuid> &ids)
{
    ORUVENWorkspaceError error(Kind::unresolvedCollisions);
    error.m_ids = ids;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::unsafeImport(const QString &name)
{
    ORUVENWorkspaceError error(Kind::unsafeImport);
    error.m_text = name;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::partialSync(const QList<TargetKind> &targets)
{
    ORUVENWorkspaceError error(Kind::partialSync);
    error.m_targets = targets;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::integrityFailure(const QString &sentence)
{
    ORUVENWorkspaceError error(Kind::integrityFailure);
    error.m_text = sentence;
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::notBootstrapped()
{
    ORUVENWorkspaceError error(Kind::notBootstrapped);
    error.finish();
    return error;
}

ORUVENWorkspaceError ORUVENWorkspaceError::importPlanNotFound()
{
    ORUVENWorkspaceError error(Kind::importPlanNotFound);
    error.finish();
    return error;
}

// Leaves this error unchanged and returns a copy. The new notice replaces an earlier one instead
// of adding to it, and an empty notice removes it. The copied UTF-8 text still holds the old
// wording until finish() rebuilds it.
ORUVENWorkspaceError ORUVENWorkspaceError::withNotice(const QString &notice) const
{
    ORUVENWorkspaceError error(*this);
    error.m_notice = notice;
    error.finish();
    return error;
}

QString ORUVENWorkspaceError::errorDescription() const
{
    const QString description = caseDescription();
    return m_notice.isEmpty() ? description : description + QLatin1Char(' ') + m_notice;
}

QString ORUVENWorkspaceError::caseDescription() const
{
    // Without a default label, a compiler that warns about incomplete switches can point out a
    // kind that has no sentence yet.
    switch (m_kind) {
    case Kind::invalidPath:
        return QStringLiteral("Chemin invalide (") + toRawValue(m_violation) + QStringLiteral(").");
    case Kind::symlinkUnsupported:
        return QStringLiteral("Les liens symboliques ne sont pas pris en charge : ") + m_text;
    case Kind::missingSkillFile:
        return QStringLiteral("Le skill ") + m_text + QStringLiteral(" ne contient pas de fichier SKILL.md.");
    case Kind::malformedManifest:
        return QStringLiteral("Le manifeste est invalide : ") + m_text;
    case Kind::skillNotFound:
        return QStringLiteral("Skill introuvable : ") + uuidText(m_uuid);
    case Kind::duplicateSlug:
        return QStringLiteral("Le slug ") + m_text + QStringLiteral(" existe déjà.");
    case Kind::revisionConflict:
        return QStringLiteral("Révision obsolète (attendue ") + QString::number(m_expected)
            + QStringLiteral(", actuelle ") + QString::number(m_actual) + QStringLiteral(").");
    case Kind::collisionNotFound:
        return QStringLiteral("Collision d’import introuvable : ") + uuidText(m_uuid);
    case Kind::unresolvedCollisions:
        // Only the number of ids is shown; the ids themselves stay in the error and count in
        // comparisons.
        return QString::number(m_ids.size())
            + QStringLiteral(" collision(s) doivent être résolues avant l’import.");
    case Kind::unsafeImport:
        return QStringLiteral("Le dossier ") + m_text + QStringLiteral(" ne peut pas être importé en sécurité.");
    case Kind::partialSync: {
        QStringList names;
        names.reserve(m_targets.size());
        for (TargetKind target : m_targets)
            names.append(toRawValue(target));
        // Two targets appear as their raw values separated by a comma and a space, in the order
        // the factory received them.
        return QStringLiteral("Synchronisation incomplète : ") + names.join(QStringLiteral(", "))
            + QStringLiteral(".");
    }
    case Kind::integrityFailure:
        return QStringLiteral("Échec d’intégrité : ") + m_text;
    case Kind::notBootstrapped:
        return QStringLiteral("Le workspace ORUVEN n’est pas initialisé.");
    case Kind::importPlanNotFound:
        return QStringLiteral("Le plan d’import n’existe plus.");
    }
    return QString();
}

// The pointer refers to this object's own buffer, so it is valid only while the error lives and is
// not assigned to.
const char *ORUVENWorkspaceError::what() const noexcept
{
    return m_what.constData();
}

// Throws a copy typed as this class, so a handler for ORUVENWorkspaceError catches it with its
// fields intact.
void ORUVENWorkspaceError::raise() const
{
    throw *this;
}

// The copy is allocated with new, and the caller takes ownership of it.
ORUVENWorkspaceError *ORUVENWorkspaceError::clone() const
{
    return new ORUVENWorkspaceError(*this);
}

// Two errors are equal when kind, notice and the field used by that kind agree. Texts are compared
// by canonical equivalence, so a path with a composed é equals the same path with a decomposed
// one.
bool ORUVENWorkspaceError::operator==(const ORUVENWorkspaceError &other) const
{
    if (m_kind != other.m_kind || !TextRules::canonicallyEqual(m_notice, other.m_notice))
        return false;
    switch (m_kind) {
    case Kind::invalidPath:
        return m_violation == other.m_violation;
    case Kind::symlinkUnsupported:
    case Kind::missingSkillFile:
    case Kind::malformedManifest:
    case Kind::duplicateSlug:
    case Kind::unsafeImport:
    case Kind::integrityFailure:
        return TextRules::canonicallyEqual(m_text, other.m_text);
    case Kind::skillNotFound:
    case Kind::collisionNotFound:
        return m_uuid == other.m_uuid;
    case Kind::revisionConflict:
        return m_expected == other.m_expected && m_actual == other.m_actual;
    case Kind::unresolvedCollisions:
        // List comparison depends on order: the same ids in another order make a different error,
        // and so do the targets below.
        return m_ids == other.m_ids;
    case Kind::partialSync:
        return m_targets == other.m_targets;
    case Kind::notBootstrapped:
    case Kind::importPlanNotFound:
        return true;
    }
    return false;
}

// A null pointer means there is no error and gives an empty text. A real exception without a
// usable message ends at the general sentence on the last line instead.
QString describeError(const std::exception_ptr &error)
{
    if (!error)
        return QString();
    try {
        // Rethrowing is the way to reach the type behind an exception_ptr. The handlers run from
        // specific to general: QUnhandledException is itself a std::exception, so catching the
        // base first would hide the wrapped error. A wrapper with nothing inside falls through to
        // the general sentence.
        std::rethrow_exception(error);
    } catch (const ORUVENWorkspaceError &workspaceError) {
        return workspaceError.errorDescription();
    } catch (const QUnhandledException &unhandled) {
        // A future carries an exception that is no QException wrapped in this
        // one: describe the error inside.
        if (const std::exception_ptr inner = unhandled.exception())
            return describeError(inner);
    } catch (const std::exception &other) {
        // An empty message or the bare class name tells the user nothing, so both are passed over.
        const QString message = QString::fromUtf8(other.what());
        if (!message.isEmpty() && message != QLatin1String("std::exception"))
            return message;
    } catch (...) {
    }
    return QStringLiteral("L’opération n’a pas pu être effectuée.");
}

} // namespace oruven
