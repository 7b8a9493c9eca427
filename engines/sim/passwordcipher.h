#pragma once

#include <string>

namespace zvsim {

// The engines' password encryption methods.
// 0: one-way transport form, "h0:" + Base64 of SHA-256 of the text (no key; only compared, never decrypted).
// 1 and 2: AES-128-CBC with PKCS#7 padding, "c1:" + Base64 of a random IV, the cipher text and a 16-byte check
//    (HMAC-SHA-256 under a key derived from the cipher key), so a wrong key or a changed text always fails. The key
//    is the given text when it is exactly 16 bytes, else the first 16 bytes of its SHA-256. Without a key the
//    engine's own key is used, made at random for each engine, so nothing encrypted that way outlives the engine.
//    A text without "c1:" is decrypted only with an explicit IV (16 bytes, or their Base64 in 24 characters), as
//    the Base64 of the cipher text alone, unchecked (as other services send it); without an IV it is refused. A
//    text stored before the check existed (Base64 of IV and cipher text) is read once that way by whoever stored
//    it, and stored anew.
class PasswordCipher
{
public:
    PasswordCipher();

    // Returns 0 and the text, or non-zero (1 bad method, 2 too long for the engine's 512-byte buffers,
    // 3 crypto failure).
    int encrypt(int method, const std::string &plain, const char *key, std::string &out) const;
    int decrypt(int method, const std::string &encrypted, const char *key, const char *iv, std::string &out) const;

    static std::string transportForm(const std::string &plain);
    static constexpr size_t kMaxText = 511;

private:
    std::string keyFor(const char *key) const;
    std::string m_ownKey;
};

} // namespace zvsim
