#include "Sha256.h"

#include <openssl/evp.h>

#include <new>

namespace oruven {

namespace {

// The implementation fetched once: initialising with EVP_sha256() looks it up again in
// the provider tables under a global lock every time, which the many threads digesting
// a workspace's files then queue on. It lives as long as the program.
const EVP_MD *sha256Implementation()
{
    static const EVP_MD *const fetched = [] {
        const EVP_MD *md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return md ? md : EVP_sha256();
    }();
    return fetched;
}

} // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_, sha256Implementation(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(context_);
}

void Sha256::add(const char *data, std::size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(context_, data, size);
}

QByteArray Sha256::finish()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, out, &length);
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}

QString Sha256::finishHex()
{
    return hexString(finish());
}

QString Sha256::hexString(const QByteArray &digest)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    text.resize(digest.size() * 2);
    for (int i = 0; i < digest.size(); ++i) {
        const auto byte = static_cast<unsigned char>(digest[i]);
        text[2 * i] = QLatin1Char(digits[byte >> 4]);
        text[2 * i + 1] = QLatin1Char(digits[byte & 0x0F]);
    }
    return text;
}

QString Sha256::hexDigest(const QByteArray &data)
{
    Sha256 hash;
    hash.add(data);
    return hash.finishHex();
}

} // namespace oruven
