/*
 * Independent static helpers that keep no state between calls: one rewrites a "$"-marked number in
 * a style line, others clean out a folder or gather its files, and small predicates wrap single
 * tests. The two folder operations refuse an empty or absent folder before touching anything.
 */
#include "helpers/cgeneralutils.h"

#include "helpers/cuserconfigutils.h"
#include "platform/d3d12support.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

namespace zv_app {
namespace helpers {

// Scales the first number of a line holding a "$", wherever that sign stood, and drops every "$".
// With scale 1.5, "width: $10px;" becomes "width: 10px;", the digits at 7 and 8 give 10, and the
// result is "width: 15px;".
QString CGeneralUtils::scaleStyleLine(const QString &line, double scale)
{
    QString text = line.trimmed();
    if (!text.contains(QLatin1Char('$'))) {
        return text;
    }
    text.remove(QLatin1Char('$'));

    // The first run of digits; one that ends the line could still continue, so it is left alone.
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        // QChar::isDigit also accepts digits of other scripts, which toInt cannot read, hence the
        // ASCII limit.
        if (text.at(i).isDigit() && text.at(i).unicode() < 128) {
            start = i;
            break;
        }
    }
    if (start < 0) {
        return text;
    }
    int end = start;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
        ++end;
    }
    if (end >= text.size()) {
        return text;
    }
    bool ok = false;
    const int n = text.mid(start, end - start).toInt(&ok, 10);
    // A number too large for int fails the conversion, and a zero stays zero instead of being
    // raised to 1 below.
    if (!ok || n <= 0) {
        return text;
    }
    // The cast cuts the fraction off: 15 at 1.5 gives 22. A length of 1 at 0.5 would give 0 and
    // vanish, so 1 is the least.
    int m = static_cast<int>(n * scale);
    if (m <= 0) {
        m = 1;
    }
    // Only this number changes: the same digits elsewhere (colour codes, other lengths) stay as written.
    text.replace(start, end - start, QString::number(m));
    return text;
}

void CGeneralUtils::removeRedundantFile()
{
    removeRedundantFile(CUserConfigUtils::getUserConfigPath());
}

void CGeneralUtils::removeRedundantFile(const QString &folderPath)
{
    QDir dir(folderPath);
    // An empty path makes QDir mean the current directory, so without this test the clean-up would
    // delete files there.
    if (folderPath.isEmpty() || !dir.exists()) {
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The suffix tests are case-sensitive and look only after the last dot. The second name
        // test matches anywhere in the name, so a log with a number added after ".log" goes too.
        const bool remove =
            (name.contains(QLatin1String("Halcyra"), Qt::CaseInsensitive) && entry.suffix() == QLatin1String("log")) ||
            name.contains(QLatin1String("HalcyraORXApp.log"), Qt::CaseInsensitive) ||
            entry.suffix() == QLatin1String("zip") || name == QLatin1String("CEF.log");
        if (remove && QFile::exists(entry.absoluteFilePath())) {
            qDebug() << "remove file:" << entry.absoluteFilePath();
            QFile::remove(entry.absoluteFilePath());
        }
    }

    // Keep the five newest crash dumps; folders never take a dump's place.
    const QFileInfoList dumps =
        dir.entryInfoList(QStringList() << QStringLiteral("*.dmp"), QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    // QDir::Time puts the most recently modified first, so with seven dumps indexes 5 and 6 are
    // deleted. The birth time is only logged.
    for (int i = 0; i < dumps.size(); ++i) {
        const QFileInfo &dump = dumps.at(i);
        qDebug() << "birth time:" << dump.birthTime();
        if (i >= 5) {
            QFile::remove(dump.absoluteFilePath());
        }
    }
}

// Appends to what the list already holds; false means the folder is absent and the list is
// untouched. Duplicates are found by comparing path strings.
bool CGeneralUtils::collectFilesRecursively(const QString &folderPath, QStringList &files)
{
    QDir dir(folderPath);
    if (folderPath.isEmpty() || !dir.exists()) {
        return false;
    }
    QSet<QString> known(files.cbegin(), files.cend());
    std::function<void(const QString &)> walk = [&](const QString &path) {
        // Leaving links out keeps the recursion from looping through a link to a parent folder.
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                walk(entry.filePath());
            } else if (entry.isFile() && !entry.suffix().isEmpty() && !known.contains(entry.filePath())) {
                known.insert(entry.filePath());
                files.append(entry.filePath());
            }
        }
    };
    walk(folderPath);
    // The engine's resource folder and the user configuration are wanted even where the walk did not reach
    // them; only files go in, each once.
    const QString engineFolder = folderPath + QStringLiteral("/halcyrarc");
    // isDir follows links, so a linked resource folder, skipped by the first walk, is listed here.
    // Files found before are in the known set and not added twice.
    if (QFileInfo(engineFolder).isDir()) {
        walk(engineFolder);
    }
    const QString config = folderPath + QStringLiteral("/Zelvio/Config/config.ini");
    if (QFileInfo(config).isFile() && !known.contains(config)) {
        known.insert(config);
        files.append(config);
    }
    return true;
}

bool CGeneralUtils::isD3d12Supported()
{
    const bool supported = platform::isD3D12Supported();
    if (supported) {
        qInfo() << "d3d12 is supported";
        qInfo() << "is_d3d12_supported, return true\n";
    } else {
        qInfo() << "d3d12 is not supported";
        qInfo() << "is_d3d12_supported, return false\n";
    }
    return supported;
}

// The tolerance is absolute, so it suits values of ordinary size; a NaN on either side compares as
// not equal.
bool CGeneralUtils::isDoubleEqual(double a, double b)
{
    const double d = a - b;
    return d > -0.000001 && d < 0.000001;
}

bool CGeneralUtils::isFileExist(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool CGeneralUtils::isNullOrEmpty(const QString &text)
{
    return text.isNull() || text.length() == 0;
}

} // namespace helpers
} // namespace zv_app
