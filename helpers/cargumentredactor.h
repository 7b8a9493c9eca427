#pragma once

#include <QString>

namespace zv_app {
namespace helpers {

// Makes command-line arguments and forwarded links safe to log: the values of secret keys (password,
// pwd, token, iamToken, any *token or *password key, secret, the encrypted credentials "rvqmkey") in a link
// query or a JSON parameter block are replaced by "***" when present; everything else stays as it is.
// The one place every log line that might carry a secret goes through.
class CArgumentRedactor
{
public:
    static QString redact(const QString &argument);
    static bool isSecretKey(const QString &key);
    // A secret value itself (password, token, code): "***" when it has a value, "" when it is empty, so the log
    // tells whether one was given and nothing more.
    static QString mask(const QString &secret);
};

} // namespace helpers
} // namespace zv_app
