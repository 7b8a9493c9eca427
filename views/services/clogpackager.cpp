#include "views/services/clogpackager.h"

#include "helpers/cdatapathcheck.h"
#include "helpers/cgeneralutils.h"

#include <JlCompress.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

namespace zv_app {
namespace views {

namespace {

QMutex g_packMutex;   // one packaging at a time: they share the staging folder
QMutex g_uploadMutex; // guards g_uploadOwner
int g_uploadOwner = 0;
int g_nextOwner = 0;

// Folders of the user configuration whose files never go into a package: the staging folder itself and the
// web pages' profiles (cookies, sessions, stored logins).
bool isExcludedFolder(const QString &configFolder, const QString &filePath)
{
    const QString relative = QDir(configFolder).relativeFilePath(filePath);
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() > 1 && parts.first() == QLatin1String("temp"))
        return true;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.compare(QLatin1String("WebView2"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("EBWebView"), Qt::CaseInsensitive) == 0 ||
            part.contains(QLatin1String("webengine"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool copyRedacted(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Line by line, so a large engine log is never held whole.
    while (!in.atEnd()) {
        const QByteArray line = in.readLine(1024 * 1024);
        if (out.write(CLogPackager::redact(line)) < 0)
            return false;
    }
    return true;
}

} // namespace

CLogPackager::CLogPackager(const QString &configFolder)
    : m_configFolder(configFolder)
{
}

QByteArray CLogPackager::redact(const QByteArray &text)
{
    // A configuration line whose key names a secret loses its whole value, whatever characters it holds.
    static const QRegularExpression iniLine(
        QStringLiteral(
            R"(^(\s*[A-Za-z0-9_.-]*(?:pass|pwd|token|secret|key|rvqm)[A-Za-z0-9_.-]*\s*=\s*)(\S.*?)(\r?\n?)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // key = value and key: value, where the key names a secret; then link queries and JSON blocks.
    static const QRegularExpression keyValue(
        QStringLiteral(
            R"(((?:[A-Za-z0-9_.-]*(?:pass|pwd|token|secret|key|rvqm)[A-Za-z0-9_.-]*)\"?\s*[:=]\s*\"?)([^\s\"&,;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString line = QString::fromUtf8(text);
    const QRegularExpressionMatch ini = iniLine.match(line);
    if (ini.hasMatch())
        return (ini.captured(1) + QStringLiteral("***") + ini.captured(3)).toUtf8();
    line.replace(keyValue, QStringLiteral("\\1***"));
    // socks5 relay lines and links carry user:password@host.
    static const QRegularExpression userInfo(QStringLiteral(R"(([A-Za-z0-9+.-]+://|\s)([^\s/@:]+):([^\s/@]+)@)"));
    line.replace(userInfo, QStringLiteral("\\1\\2:***@"));
    return line.toUtf8();
}

QString CLogPackager::stagedName(const QString &configFolder, const QString &filePath)
{
    if (isExcludedFolder(configFolder, filePath))
        return QString();
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    if (info.suffix() == QLatin1String("dmp")) {
        // File systems that keep no creation time give the last change instead.
        const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        return name + created.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".dmp");
    }
    static const char *const kWanted[] = {"app.log", "app-conflict.log", "config.ini", "halcyrarc"};
    for (const char *wanted : kWanted)
        if (name.contains(QLatin1String(wanted), Qt::CaseInsensitive))
            return name;
    // The relay's log, never its configuration (it holds the proxy's user and password).
    if (name.contains(QLatin1String("privoxy"), Qt::CaseInsensitive) && info.suffix() == QLatin1String("log"))
        return name;
    static const char *const kEngines[] = {"zvsdk", "kxsdk", "ocv"};
    for (const char *engine : kEngines)
        if (name.contains(QLatin1String(engine), Qt::CaseInsensitive) && info.suffix() == QLatin1String("log"))
            return name;
    return QString();
}

void CLogPackager::backupNeededLogFiles(const QVector<QImage> &images)
{
    // The copies of the logs are staged in a folder of the user's alone, made with mode 0700; one left open by an
    // earlier version is made private first. A link or another account's folder in its place is not used.
    QStringList tightened;
    QString why;
    const QString temp =
        helpers::CDataPathCheck::tightenedFolder(m_configFolder, QLatin1String(kStagingSubfolder), &tightened, &why);
    if (temp.isEmpty()) {
        qWarning() << "The log staging folder is not used:" << why;
        return;
    }
    for (const QString &path : tightened)
        qInfo() << "Made private (mode 0700), it was writable by group or others:" << path;
    QDir dir(temp);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!QFile::remove(entry.absoluteFilePath()))
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
    qDebug() << "Cleared folder temp";

    QStringList candidates;
    helpers::CGeneralUtils::collectFilesRecursively(m_configFolder, candidates);
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path)) {
            qWarning() << "File not existed:" << path;
            continue;
        }
        const QString name = stagedName(m_configFolder, path);
        if (name.isEmpty())
            continue;
        const QString target = temp + QLatin1Char('/') + name;
        if (QFileInfo::exists(target))
            continue; // among equal names the first wins
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == QLatin1String("dmp"))
            QFile::copy(path, target);
        else
            copyRedacted(path, target);
    }
    for (int i = 0; i < images.size(); ++i)
        images.at(i).save(QStringLiteral("%1/IMG_%2.jpg").arg(temp).arg(i), "JPG", 50);
}

CLogPackager::Result CLogPackager::pack(const QVector<QImage> &images)
{
    QMutexLocker lock(&g_packMutex);
    Result result;
    // Safe to clear old packages: an upload begins (tryBeginUpload) before its packaging, and only one runs.
    helpers::CGeneralUtils::removeRedundantFile(m_configFolder);
    backupNeededLogFiles(images);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-hh-mm-ss"));
    result.zipFileName = QStringLiteral("/appLog%1.zip").arg(stamp);
    // Two packagings in one second get two names.
    for (int n = 1; QFileInfo::exists(m_configFolder + result.zipFileName); ++n)
        result.zipFileName = QStringLiteral("/appLog%1-%2.zip").arg(stamp).arg(n);
    result.zipPath = m_configFolder + result.zipFileName;
    result.tempDirPath = tempDirPath();
    qDebug() << "Zip file path:" << result.zipPath;
    result.ok = JlCompress::compressDir(result.zipPath, result.tempDirPath, true);
    if (!result.ok)
        qWarning() << "compress fail";
    return result;
}

void CLogPackager::removeTempFiles(const QString &zipPath, const QString &tempDirPath)
{
    qDebug() << "remove" << zipPath << tempDirPath;
    QMutexLocker lock(&g_packMutex);
    if (!zipPath.isEmpty() && QFile::exists(zipPath))
        QFile::remove(zipPath);
    if (!tempDirPath.isEmpty())
        QDir(tempDirPath).removeRecursively();
}

int CLogPackager::tryBeginUpload()
{
    QMutexLocker lock(&g_uploadMutex);
    if (g_uploadOwner != 0)
        return 0;
    g_uploadOwner = ++g_nextOwner;
    return g_uploadOwner;
}

bool CLogPackager::isUploadOwner(int owner)
{
    QMutexLocker lock(&g_uploadMutex);
    return owner != 0 && g_uploadOwner == owner;
}

void CLogPackager::endUpload(int owner)
{
    QMutexLocker lock(&g_uploadMutex);
    if (owner != 0 && g_uploadOwner == owner)
        g_uploadOwner = 0;
}

} // namespace views
} // namespace zv_app
