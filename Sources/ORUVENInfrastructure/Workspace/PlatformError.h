#pragma once

#include <QException>
#include <QString>
#include <QByteArray>

namespace oruven {

// An error of the platform (file system or JSON coder), passed on unchanged by the
// workspace service. It derives from QException so that it crosses a QFuture intact.
class PlatformError : public QException
{
public:
    enum class Kind { fileSystem, json };

    PlatformError(Kind kind, int code, QString operation, QString path, QString detail = {});

    static PlatformError fromErrno(int code, const QString &operation, const QString &path);
    static PlatformError json(const QString &path, const QString &detail);
    // The text that ends a file-system error's description: French for the common
    // errno values, the system's own text for the others.
    static QString systemErrorText(int code);

    Kind kind() const { return kind_; }
    int code() const { return code_; }               // errno for file-system errors, 0 otherwise
    const QString &operation() const { return operation_; }
    const QString &path() const { return path_; }
    QString description() const;                      // human-readable text shown to the user

    const char *what() const noexcept override { return what_.constData(); }
    void raise() const override { throw *this; }
    PlatformError *clone() const override { return new PlatformError(*this); }

private:
    Kind kind_;
    int code_;
    QString operation_;
    QString path_;
    QString detail_;
    QByteArray what_;
};

} // namespace oruven
