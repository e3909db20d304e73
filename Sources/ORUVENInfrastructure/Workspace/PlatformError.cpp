#include "PlatformError.h"

#include <cstring>

namespace oruven {

PlatformError::PlatformError(Kind kind, int code, QString operation, QString path, QString detail)
    : kind_(kind), code_(code), operation_(std::move(operation)), path_(std::move(path)),
      detail_(std::move(detail))
{
    what_ = description().toUtf8();
}

PlatformError PlatformError::fromErrno(int code, const QString &operation, const QString &path)
{
    return PlatformError(Kind::fileSystem, code, operation, path,
                         QString::fromLocal8Bit(std::strerror(code)));
}

PlatformError PlatformError::json(const QString &path, const QString &detail)
{
    return PlatformError(Kind::json, 0, QStringLiteral("decode"), path, detail);
}

QString PlatformError::description() const
{
    if (kind_ == Kind::json)
        return QStringLiteral("Le fichier JSON ne peut pas être décodé : %1 (%2)").arg(path_, detail_);
    return QStringLiteral("Erreur du système de fichiers (%1) : %2 (%3)").arg(operation_, path_, detail_);
}

} // namespace oruven
