#pragma once

#include <QString>

namespace zv_app {
namespace helpers {

class CProcessUtils
{
public:
    // Whether a process whose executable file name equals the name (case ignored) runs.
    static bool isProcessExisted(const char *pszProcessName);
    // The same, with the process table read below the given /proc root.
    static bool isProcessExistedIn(const QString &procRoot, const QString &processName);
};

} // namespace helpers
} // namespace zv_app
