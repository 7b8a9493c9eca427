#pragma once

#include <QString>
#include <QStringList>

namespace zv_app {
namespace helpers {

// The folders that hold the user's files (configuration, log, engine data) must be the user's alone: a folder
// another account can write to lets that account plant a link where the log goes or a configuration the client
// reads. A folder is private when it is a real folder (not a link), owned by this user and writable by nobody
// else (no group or other write bit).
class CDataPathCheck
{
public:
    // A folder handed in by an embedding host: accepted only as an existing private folder, in canonical form
    // (no "..", no symbolic links left). The canonical folder, or empty (with the reason) when it is not acceptable.
    static QString safeDataPath(const QString &dataPath, QString *reason = nullptr);
    // The folder `relative` ("a" or "a/b") below the private folder `base`, each step created with mode 0700 when
    // missing and checked to be private when present. The folder's path, or empty (with the reason) when a step is
    // not private or cannot be made. An empty `relative` gives `base` itself.
    static QString privateFolder(const QString &base, const QString &relative, QString *reason = nullptr);
    // As privateFolder, for the folders below the user's own data folder, which earlier versions made with the
    // umask's rights (0775 under a umask of 002): a step that is the user's own folder and only open to the group
    // or others for writing is made private (mode 0700) and named in `tightened`, when everything in it is the
    // user's own too. A step of another account or a link is refused as privateFolder refuses it and left as it
    // is; an open step holding an entry of another account (put there while it was open) is made private but
    // refused all the same.
    static QString tightenedFolder(const QString &base, const QString &relative, QStringList *tightened,
                                   QString *reason = nullptr);
    // Whether the path names a private folder (see above); the reason when it does not.
    static bool isPrivateFolder(const QString &path, QString *reason = nullptr);
};

} // namespace helpers
} // namespace zv_app
