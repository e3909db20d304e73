/*
 * Builds the one exception type that carries both file-system and JSON failures, with the user's
 * text made ready at construction. The two factories fill in the fields, the constructor stores
 * them and renders the description once, and what() later hands out those stored bytes.
 */
#include "PlatformError.h"

#include <cerrno>
#include <cstring>

namespace oruven {

QString PlatformError::systemErrorText(int code)
{
    // The interface is French: the errors a user meets on files read in French; any
    // other code keeps the system's own text.
    switch (code) {
    case ENOSPC: return QStringLiteral("Plus d’espace disponible sur le disque");
    case EDQUOT: return QStringLiteral("Quota de disque dépassé");
    case EACCES: return QStringLiteral("Permission refusée");
    case EPERM: return QStringLiteral("Opération non permise");
    case EROFS: return QStringLiteral("Système de fichiers en lecture seule");
    case ENOENT: return QStringLiteral("Fichier ou dossier introuvable");
    case ENOTDIR: return QStringLiteral("Ce n’est pas un dossier");
    case EISDIR: return QStringLiteral("C’est un dossier");
    case EEXIST: return QStringLiteral("Le fichier ou le dossier existe déjà");
    case ENOTEMPTY: return QStringLiteral("Le dossier n’est pas vide");
    case ELOOP: return QStringLiteral("Trop de niveaux de liens symboliques");
    case ENAMETOOLONG: return QStringLiteral("Nom de fichier trop long");
    case EXDEV: return QStringLiteral("Déplacement impossible d’un système de fichiers à un autre");
    case EBUSY: return QStringLiteral("Fichier ou dossier occupé");
    case EMFILE: return QStringLiteral("Trop de fichiers ouverts");
    case EIO: return QStringLiteral("Erreur d’entrée-sortie");
    // strerror may reuse its buffer on a later call, so its text is copied into a QString at once,
    // decoded from the locale's encoding.
    default: return QString::fromLocal8Bit(std::strerror(code));
    }
}

PlatformError::PlatformError(Kind kind, int code, QString operation, QString path, QString detail)
    : kind_(kind), code_(code), operation_(std::move(operation)), path_(std::move(path)),
      detail_(std::move(detail))
{
    // Rendered last, since description() reads the other fields. Keeping the bytes in a member
    // lets the pointer from what() stay valid as long as the object does.
    what_ = description().toUtf8();
}

// The code is passed in rather than read from errno here, so a caller must save errno before
// another call changes it.
PlatformError PlatformError::fromErrno(int code, const QString &operation, const QString &path)
{
    return PlatformError(Kind::fileSystem, code, operation, path, systemErrorText(code));
}

PlatformError PlatformError::json(const QString &path, const QString &detail)
{
    // Code 0 matches no errno value, so a test such as code() == ENOENT is false for a JSON error.
    return PlatformError(Kind::json, 0, QStringLiteral("decode"), path, detail);
}

QString PlatformError::description() const
{
    // Both values go into one arg() call, which substitutes in a single pass: a path containing
    // "%2" stays as it is.
    if (kind_ == Kind::json)
        return QStringLiteral("Le fichier JSON ne peut pas être décodé : %1 (%2)").arg(path_, detail_);
    return QStringLiteral("Erreur du système de fichiers (%1) : %2 (%3)").arg(operation_, path_, detail_);
}

} // namespace oruven
