#pragma once

#include <QString>

namespace zv_app {
namespace helpers {

// Makes command-line arguments and forwarded links safe to log: the values of secret keys (password,
// pwd, token, iamToken, any *token or *password key, secret) in a link query or a JSON parameter block
// are replaced by "***" when present; everything else stays as it is.
class CArgumentRedactor
{
public:
    static QString redact(const QString &argument);
    static bool isSecretKey(const QString &key);
};

} // namespace helpers
} // namespace zv_app
