/*
 * Loads a zip archive into memory as a map from entry name to content.
 */
#pragma once

#include <quazip.h>
#include <quazipfile.h>

#include <QMap>
#include <QString>

// Every entry of a zip file with its bytes.
inline QMap<QString, QByteArray> zipEntries(const QString &path)
{
    QMap<QString, QByteArray> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        // An entry that cannot be opened is left out; a repeated name keeps the last.
        if (file.open(QIODevice::ReadOnly))
            entries.insert(zip.getCurrentFileName(), file.readAll());
    }
    return entries;
}
