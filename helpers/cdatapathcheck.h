#pragma once

#include <QString>

namespace zv_app {
namespace helpers {

// A folder handed in by an embedding host: accepted only as an existing folder owned by this user,
// in canonical form (no "..", no symbolic links left).
class CDataPathCheck
{
public:
    // The canonical folder, or empty (with the reason) when it is not acceptable.
    static QString safeDataPath(const QString &dataPath, QString *reason = nullptr);
};

} // namespace helpers
} // namespace zv_app
