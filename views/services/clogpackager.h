#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace zv_app {
namespace views {

// Packs the client's logs, configuration and crash dumps (and, for a feedback, the user's pictures) into one
// zip file for the feedback server. Used by the feedback dialog and the log-upload thread; each packaging
// works on its own copies of what it needs, so whoever started it may go away while it runs.
//
// Nothing secret goes into a package: files of the web profile and the proxy relay's configuration stay
// out, and in the configuration and the text logs every value of a secret key (password, token, secret,
// key) is replaced before it is staged.
class CLogPackager
{
public:
    struct Result
    {
        bool ok = false;
        QString zipFileName; // "/appLog" + stamp + ".zip", the leading slash included
        QString zipPath;     // the user configuration folder + zipFileName
        QString tempDirPath; // the staging folder
    };

    // configFolder: the user configuration folder (forward slashes, no trailing slash).
    explicit CLogPackager(const QString &configFolder);

    // Housekeeping, staging, zipping. Runs on any thread, after tryBeginUpload() gave an owner.
    Result pack(const QVector<QImage> &images);

    // Stages the wanted files (and the pictures) into <configFolder>/temp, emptied first; nothing when that
    // folder is not a private one of the user's (CDataPathCheck).
    void backupNeededLogFiles(const QVector<QImage> &images);
    // Deletes the package file and the staging folder.
    static void removeTempFiles(const QString &zipPath, const QString &tempDirPath);

    // Whether a file of the user configuration folder goes into the package, and its name there.
    // Empty: left out. Crash dumps get their creation time appended.
    static QString stagedName(const QString &configFolder, const QString &filePath);
    // The text with the value of every secret key replaced.
    static QByteArray redact(const QByteArray &text);

    // One upload at a time: the engine reports every upload's outcome on one signal without naming it.
    // tryBeginUpload() returns an owner id, 0 when another upload has not reported its outcome yet.
    static int tryBeginUpload();
    static bool isUploadOwner(int owner);
    static void endUpload(int owner);

    QString tempDirPath() const { return m_configFolder + QLatin1Char('/') + QLatin1String(kStagingSubfolder); }

    static constexpr const char *kStagingSubfolder = "temp";

private:
    QString m_configFolder;
};

} // namespace views
} // namespace zv_app
