#include "engines/sim/passwordcipher.h"

#include <QByteArray>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <memory>

namespace zvsim {

namespace {

std::string sha256(const std::string &text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest);
    return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
}

std::string toBase64(const std::string &bytes)
{
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

bool fromBase64(const std::string &text, std::string &bytes)
{
    const auto result =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    bytes = result.decoded.toStdString();
    return true;
}

// Texts the engine encrypts itself carry this mark and a check value, so that a wrong key fails every time
// rather than once in 256 tries ending in valid padding by chance, and a changed text fails rather than giving a
// changed password. Base64 has no ':', so a text without the mark is told apart: unless it comes with an IV of
// its own (from another service), it is refused. Taking it as a text of the time before the mark would let anyone
// who can edit a stored text strip the mark and the check and edit the IV into a password of their choice.
const char kCheckedMark[] = "c1:";
constexpr size_t kCheckSize = 16;

std::string checkValue(const std::string &key, const std::string &ivAndCipher)
{
    // A key of its own for the check, so that the cipher key is never used twice.
    const std::string checkKey = sha256("check:" + key);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), checkKey.data(), static_cast<int>(checkKey.size()),
              reinterpret_cast<const unsigned char *>(ivAndCipher.data()), ivAndCipher.size(), mac, &size) ||
        size < kCheckSize)
        return std::string();
    return std::string(reinterpret_cast<const char *>(mac), kCheckSize);
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool aes(bool encrypt, const std::string &key, const std::string &iv, const std::string &in, std::string &out)
{
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || key.size() != 16 || iv.size() != 16)
        return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                          reinterpret_cast<const unsigned char *>(iv.data()), encrypt ? 1 : 0) != 1)
        return false;
    std::string buffer(in.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(&buffer[0]), &n1,
                         reinterpret_cast<const unsigned char *>(in.data()), static_cast<int>(in.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(&buffer[0]) + n1, &n2) != 1)
        return false;
    buffer.resize(static_cast<size_t>(n1 + n2));
    out = std::move(buffer);
    return true;
}

} // namespace

PasswordCipher::PasswordCipher()
{
    unsigned char key[16];
    if (RAND_bytes(key, sizeof key) != 1)
        std::memset(key, 0, sizeof key); // never reached in practice; encryption then still works per engine
    m_ownKey.assign(reinterpret_cast<const char *>(key), sizeof key);
}

std::string PasswordCipher::transportForm(const std::string &plain)
{
    return "h0:" + toBase64(sha256(plain));
}

std::string PasswordCipher::keyFor(const char *key) const
{
    if (!key || !*key)
        return m_ownKey;
    const std::string k(key);
    return k.size() == 16 ? k : sha256(k).substr(0, 16);
}

int PasswordCipher::encrypt(int method, const std::string &plain, const char *key, std::string &out) const
{
    out.clear();
    std::string result;
    if (method == 0) {
        result = transportForm(plain);
    } else if (method == 1 || method == 2) {
        unsigned char iv[16];
        if (RAND_bytes(iv, sizeof iv) != 1)
            return 3;
        const std::string ivText(reinterpret_cast<const char *>(iv), sizeof iv);
        const std::string k = keyFor(key);
        std::string cipher;
        if (!aes(true, k, ivText, plain, cipher))
            return 3;
        const std::string check = checkValue(k, ivText + cipher);
        if (check.empty())
            return 3;
        result = kCheckedMark + toBase64(ivText + cipher + check);
    } else {
        return 1;
    }
    if (result.size() > kMaxText)
        return 2;
    out = std::move(result);
    return 0;
}

int PasswordCipher::decrypt(int method, const std::string &encrypted, const char *key, const char *iv,
                            std::string &out) const
{
    out.clear();
    if (method != 1 && method != 2)
        return 1;
    const std::string k = keyFor(key);
    const bool checked = encrypted.compare(0, sizeof kCheckedMark - 1, kCheckedMark) == 0;
    std::string bytes;
    if (!fromBase64(checked ? encrypted.substr(sizeof kCheckedMark - 1) : encrypted, bytes))
        return 3;
    if (checked) {
        if (bytes.size() < 16 + kCheckSize)
            return 3;
        const std::string check = bytes.substr(bytes.size() - kCheckSize);
        bytes.resize(bytes.size() - kCheckSize);
        const std::string expected = checkValue(k, bytes);
        if (expected.empty() || CRYPTO_memcmp(expected.data(), check.data(), kCheckSize) != 0)
            return 3;
    }
    std::string ivText;
    if (!checked) {
        // Only a text with its IV given beside it; an IV of 24 characters is the Base64 of its 16 bytes.
        if (!iv || !*iv)
            return 3;
        ivText = iv;
        if (ivText.size() == 24 && !fromBase64(std::string(iv), ivText))
            return 3;
        if (ivText.size() != 16)
            return 3;
    } else {
        if (bytes.size() < 16)
            return 3;
        ivText = bytes.substr(0, 16);
        bytes.erase(0, 16);
    }
    std::string plain;
    if (!aes(false, k, ivText, bytes, plain))
        return 3;
    if (plain.size() > kMaxText)
        return 2;
    out = std::move(plain);
    return 0;
}

} // namespace zvsim
