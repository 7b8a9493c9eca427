/*
 * Checks detached signatures through OpenSSL's digest-verify calls, over a file in pieces or over
 * bytes in memory. Both entry points decode the key, refuse an empty signature, then run init,
 * update and final with SHA-256; true is returned only once final accepts. Refusals go through
 * fail(), which hands the reason to the caller and logs it. The OpenSSL objects sit in unique_ptr
 * with their own free functions, so an early return releases them.
 */
#include "views/services/cupdatesignature.h"

#include <QDebug>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace zv_app {
namespace views {

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Gives a null key for empty or undecodable text, which callers must test before use. PEM is
// recognised by its opening dashes; anything else is taken as Base64 of DER.
PKey readKey(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toLatin1();
    if (trimmed.isEmpty())
        return PKey(nullptr, &EVP_PKEY_free);
    if (trimmed.startsWith("-----BEGIN")) {
        // The BIO reads the bytes of trimmed in place, so trimmed has to outlive it.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(trimmed.constData(), trimmed.size()), &BIO_free);
        return PKey(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    }
    // Strict decoding yields an empty array on a stray character, even a line break inside the
    // text, and so a null key.
    const QByteArray der = QByteArray::fromBase64(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    // d2i_PUBKEY advances the pointer it is given, hence a separate variable.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    return PKey(der.isEmpty() ? nullptr : d2i_PUBKEY(nullptr, &p, der.size()), &EVP_PKEY_free);
}

bool fail(QString *why, const QString &text)
{
    if (why)
        *why = text;
    qWarning() << text;
    return false;
}

} // namespace

bool CUpdateSignature::verifyFile(const QString &packagePath, const QByteArray &signature, const QString &publicKey,
                                  QString *why)
{
    PKey key = readKey(publicKey);
    if (!key)
        return fail(why, QStringLiteral("no usable update signing key is configured"));
    if (signature.isEmpty())
        return fail(why, QStringLiteral("the package has no signature"));
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(why, QStringLiteral("cannot read the package: ") + file.errorString());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return fail(why, QStringLiteral("cannot start the signature check"));
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // A negative count is a read error and zero is the end; mixing them up would treat a
        // partly read file as complete. A 150000-byte package typically comes as 65536, 65536 and
        // 18928 bytes, and only n bytes are hashed because the rest of the buffer is stale.
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return fail(why, QStringLiteral("cannot read the package: ") + file.errorString());
        if (n == 0)
            break;
        if (EVP_DigestVerifyUpdate(ctx.get(), chunk.constData(), static_cast<size_t>(n)) != 1)
            return fail(why, QStringLiteral("cannot check the signature"));
    }
    // OpenSSL reports a mismatch as 0 and may report other errors as negative, so only 1 counts as
    // a match.
    if (EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                              static_cast<size_t>(signature.size())) != 1)
        return fail(why, QStringLiteral("the package signature does not match the deployment's key"));
    return true;
}

bool CUpdateSignature::verifyData(const QByteArray &data, const QByteArray &signature, const QString &publicKey,
                                  QString *why)
{
    PKey key = readKey(publicKey);
    if (!key)
        return fail(why, QStringLiteral("no usable update signing key is configured"));
    if (signature.isEmpty())
        return fail(why, QStringLiteral("no signature"));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestVerifyUpdate(ctx.get(), data.constData(), static_cast<size_t>(data.size())) != 1)
        return fail(why, QStringLiteral("cannot check the signature"));
    if (EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                              static_cast<size_t>(signature.size())) != 1)
        return fail(why, QStringLiteral("the signature does not match the deployment's key"));
    return true;
}

} // namespace views
} // namespace zv_app
