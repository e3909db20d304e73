#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace oruven {

// Incremental SHA-256 through OpenSSL's EVP interface.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(const char *data, std::size_t size);
    void add(const QByteArray &data) { add(data.constData(), std::size_t(data.size())); }
    // 32 raw bytes; the object cannot be used afterwards.
    QByteArray finish();
    // 64 lower-case hexadecimal digits; the object cannot be used afterwards.
    QString finishHex();

    static QString hexString(const QByteArray &digest);
    static QString hexDigest(const QByteArray &data);

private:
    EVP_MD_CTX *context_;
};

} // namespace oruven
