#pragma once

#include <QString>
#include <QStringList>

namespace zv_app {
namespace helpers {

// Static operations with no windows in them: the "$" scaling of style-sheet lines, housekeeping of the user
// folder, file collection, the Direct3D 12 test and small predicates. No state.
class CGeneralUtils
{
public:
    static QString scaleStyleLine(const QString &line, double scale);

    // Clears old logs, archives and surplus crash dumps from the user folder (or from folderPath).
    static void removeRedundantFile();
    static void removeRedundantFile(const QString &folderPath);
    static bool collectFilesRecursively(const QString &folderPath, QStringList &files);

    static bool isD3d12Supported();

    static bool isDoubleEqual(double a, double b);
    static bool isFileExist(const QString &path);
    static bool isNullOrEmpty(const QString &text);
};

} // namespace helpers
} // namespace zv_app
