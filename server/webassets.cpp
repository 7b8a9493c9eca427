/*
 * Reads a folder of web files into a map from name to body and content type, then answers lookups
 * from that map alone. Loading takes the folder's files first and the channel script from Qt's
 * resources last, and picks each type by the name's ending. A failed load can leave the map partly
 * filled, so its result must be checked before lookups.
 */
#include "server/webassets.h"

#include <QDir>
#include <QFile>
#include <QWebChannel>

namespace qvserver {

bool WebAssets::load(const std::string &folder, std::string *error)
{
    m_assets.clear();
    const QDir dir(QString::fromStdString(folder));
    // Subfolders are not searched. A missing folder also gives an empty list and so ends in the
    // same error as an empty one.
    const QStringList names = dir.entryList(QDir::Files);
    if (names.isEmpty()) {
        if (error)
            *error = "no web app in " + folder;
        return false;
    }
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = "cannot read " + f.fileName().toStdString();
            return false;
        }
        m_assets[name.toStdString()] = Asset{f.readAll().toStdString(), mimeTypeOf(name.toStdString())};
    }
    // The channel's script comes from the Qt WebChannel library itself, so it always matches the host's Qt.
    // Making a channel keeps the library, and with it the resource, linked in and loaded.
    const QWebChannel loaded;
    Q_UNUSED(loaded);
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channel.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "qwebchannel.js is not among Qt WebChannel's resources";
        return false;
    }
    // Stored after the folder's files, so a file of this name found there is replaced by Qt's own.
    m_assets["qwebchannel.js"] = Asset{channel.readAll().toStdString(), mimeTypeOf("qwebchannel.js")};
    return true;
}

const WebAssets::Asset *WebAssets::find(const std::string &name) const
{
    // The returned pointer refers into the map, so it holds only until the next load clears it.
    auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : &it->second;
}

std::string WebAssets::mimeTypeOf(const std::string &name)
{
    static const std::pair<const char *, const char *> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".json", "application/json"},
    };
    for (const auto &t : kTypes) {
        const std::string ext(t.first);
        // The length test comes first because the unsigned subtraction would wrap for a shorter
        // name. "app.json" ends in "son", not ".js", so the search goes on to ".json".
        if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return t.second;
    }
    return "application/octet-stream";
}

} // namespace qvserver
