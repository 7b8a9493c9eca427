#pragma once

#include <QMutex>
#include <QString>

#include <map>
#include <string>

namespace zv_app {
namespace helpers {

// A small INI store: the whole file lives in memory as named sections of key/value byte strings, read in one
// pass and written back whole, only when something changed. It knows nothing about particular keys.
//
// Every operation locks the store, and values are handed out as copies, so worker threads may read while the
// GUI thread writes. Saves are atomic (written to a temporary file and renamed, mode 0600): a crash or a full
// disk leaves the previous file in place. A file that could be read only in part (a damaged header line, lines of
// bytes that are not text (control characters, a zero byte) or with a key that is not printable ASCII, a read
// error, a file too large or unreadable) is copied aside to "<file>.bak" before the first save replaces it, and
// when that copy cannot be made the save is refused, so the unread rest is never lost. Damaged lines are not kept.
// Values are stored without control characters (each becomes a space; the tab stays).
class CConfigUtils
{
public:
    using KeyMap = std::map<std::string, std::string>;
    using SectionMap = std::map<std::string, KeyMap>;

    // Files larger than this are not read at all (a configuration file is a few kilobytes).
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    CConfigUtils();
    virtual ~CConfigUtils();
    CConfigUtils(const CConfigUtils &) = delete;
    CConfigUtils &operator=(const CConfigUtils &) = delete;

    // Replaces the whole content with the file's. True when the file was read to its end without damage.
    bool load(const QString &path);
    // Remembers the path, empties the table and creates (or truncates) the file. True when it could be made.
    bool create(const QString &path);
    // Writes the table when it changed; true when there was nothing to write or the write succeeded.
    bool save();

    std::string getString(const char *section, const char *key, const char *defaultValue) const;
    int getInt(const char *section, const char *key, int defaultValue) const;
    unsigned int getUInt(const char *section, const char *key, unsigned int defaultValue) const;
    void setString(const char *section, const char *key, const char *value);
    void setString(const char *section, const char *key, const std::string &value);
    void setInt(const char *section, const char *key, int value);
    bool hasKey(const char *section, const char *key) const;
    // Removes a key (used to take legacy clear-text secrets out of the file). True when it was there.
    bool removeKey(const char *section, const char *key);

    QString path() const;
    bool isDirty() const;
    // True after a load that read the file only in part (or not at all although it exists).
    bool isPartiallyLoaded() const;
    // A copy of the whole table.
    SectionMap sections() const;

private:
    bool saveLocked();
    bool backupOriginalLocked();

    mutable QMutex m_mutex;
    SectionMap m_sections;
    bool m_bDirty = false;
    QString m_qstrPath;
    bool m_bPartiallyLoaded = false;
    bool m_bOriginalBackedUp = false;
};

} // namespace helpers
} // namespace zv_app
