#include "helpers/cconfigutils.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>
#include <cstdlib>
#include <cstring>

namespace zv_app {
namespace helpers {

namespace {

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::string str(const char *s)
{
    return s ? std::string(s) : std::string();
}

// Text as this store writes it has no control characters but the tab (and a CR before the line feed, from
// editors); a zero byte or another control character means the bytes are not a configuration file's.
bool isControl(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7f;
}

bool hasControl(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

// Key names are printable ASCII; anything else before the "=" is not a key this store (or any program) wrote.
bool isKeyName(const std::string &key)
{
    return std::all_of(key.begin(), key.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f;
    });
}

} // namespace

CConfigUtils::CConfigUtils() = default;

CConfigUtils::~CConfigUtils()
{
    save();
}

bool CConfigUtils::load(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_qstrPath = path;
    m_sections.clear();
    m_bDirty = false;
    m_bPartiallyLoaded = false;
    m_bOriginalBackedUp = false;

    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int err = errno ? errno : int(file.error());
        qWarning("Can not open config file: %s, err: %d", path.toUtf8().constData(), err);
        // A file that exists but cannot be read must not be replaced by an empty table on the next save.
        m_bPartiallyLoaded = QFileInfo::exists(path);
        return false;
    }
    if (file.size() > kMaxFileSize) {
        qWarning() << "Config file too large, not read:" << path << "size:" << file.size();
        m_bPartiallyLoaded = true;
        return false;
    }
    const QByteArray content = file.readAll();
    const bool readOk = file.error() == QFileDevice::NoError;
    file.close();

    bool ok = readOk;
    std::string current;
    KeyMap pending;
    // After a damaged header line the keys below it belong to no known section; they are skipped up to the
    // next good header, and the sections after it are still read so that they are not lost.
    bool skipping = false;
    // Keys above the first header belong to the section with the empty name, as do those under "[]"; both
    // places are kept (a save writes that section first, without a header). A named section that appears
    // twice keeps its last occurrence.
    const auto keep = [this](const std::string &name, const KeyMap &keys) {
        if (!name.empty()) {
            m_sections[name] = keys;
            return;
        }
        KeyMap &section = m_sections[name];
        for (const auto &kv : keys)
            section[kv.first] = kv.second;
    };
    int pos = 0;
    const int size = content.size();
    while (pos < size) {
        int end = content.indexOf('\n', pos);
        if (end < 0)
            end = size;
        std::string line(content.constData() + pos, static_cast<size_t>(end - pos));
        pos = end + 1;

        if (!line.empty() && line[0] == '[') {
            if (!skipping && (!current.empty() || !pending.empty()))
                keep(current, pending);
            const size_t close = line.find(']');
            if (close == std::string::npos || hasControl(line)) {
                qWarning() << "Config file has a damaged header line:" << path;
                ok = false;
                skipping = true;
                pending.clear();
                continue;
            }
            skipping = false;
            current = line.substr(1, close - 1);
            pending.clear();
            continue;
        }
        if (skipping)
            continue;
        // A damaged line is not kept: the file is then read only in part, and set aside before it is replaced.
        if (hasControl(line)) {
            ok = false;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        if (!isKeyName(line.substr(0, eq))) {
            ok = false;
            continue;
        }
        std::string value = line.substr(eq + 1);
        const size_t cr = value.find('\r');
        if (cr != std::string::npos)
            value.erase(cr);
        pending[line.substr(0, eq)] = value;
    }
    if (!skipping)
        keep(current, pending);

    if (!ok) {
        m_bPartiallyLoaded = true;
        qWarning() << "Config file damaged, loaded only in part:" << path;
    }
    return ok;
}

bool CConfigUtils::create(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_qstrPath = path;
    m_sections.clear();
    m_bDirty = false;
    m_bPartiallyLoaded = false;
    m_bOriginalBackedUp = false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(kOwnerOnly);
    file.close();
    return true;
}

bool CConfigUtils::save()
{
    QMutexLocker locker(&m_mutex);
    return saveLocked();
}

bool CConfigUtils::backupOriginalLocked()
{
    const QString backupPath = m_qstrPath + QStringLiteral(".bak");
    QFile original(m_qstrPath);
    if (!original.exists()) {
        // Nothing left to protect.
        return true;
    }
    if (!original.open(QIODevice::ReadOnly)) {
        qWarning() << "Refusing to save config: it was read only in part and cannot be copied aside:" << m_qstrPath;
        return false;
    }
    const QByteArray bytes = original.readAll();
    const bool readOk = original.error() == QFileDevice::NoError;
    original.close();
    if (!readOk) {
        qWarning() << "Refusing to save config: it was read only in part and cannot be copied aside:" << m_qstrPath;
        return false;
    }
    QSaveFile backup(backupPath);
    if (!backup.open(QIODevice::WriteOnly) || backup.write(bytes) != bytes.size()) {
        backup.cancelWriting();
        qWarning() << "Refusing to save config: backup of the damaged file failed:" << backupPath;
        return false;
    }
    backup.setPermissions(kOwnerOnly);
    if (!backup.commit()) {
        qWarning() << "Refusing to save config: backup of the damaged file failed:" << backupPath;
        return false;
    }
    qWarning() << "Config file was read only in part; the original is kept as:" << backupPath;
    return true;
}

bool CConfigUtils::saveLocked()
{
    if (!m_bDirty)
        return true;
    if (m_qstrPath.isEmpty())
        return false;
    if (m_bPartiallyLoaded && !m_bOriginalBackedUp) {
        if (!backupOriginalLocked())
            return false;
        m_bOriginalBackedUp = true;
    }

    QByteArray out;
    for (const auto &section : m_sections) {
        if (!section.first.empty()) {
            out.append('[');
            out.append(section.first.data(), static_cast<int>(section.first.size()));
            out.append("]\n");
        }
        for (const auto &kv : section.second) {
            out.append(kv.first.data(), static_cast<int>(kv.first.size()));
            out.append('=');
            out.append(kv.second.data(), static_cast<int>(kv.second.size()));
            out.append('\n');
        }
        out.append('\n');
    }

    QSaveFile file(m_qstrPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Can not write config file:" << m_qstrPath << file.errorString();
        return false;
    }
    file.setPermissions(kOwnerOnly);
    if (file.write(out) != out.size()) {
        qWarning() << "Can not write config file:" << m_qstrPath << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning() << "Can not write config file:" << m_qstrPath << file.errorString();
        return false;
    }
    m_bDirty = false;
    return true;
}

std::string CConfigUtils::getString(const char *section, const char *key, const char *defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    const auto s = m_sections.find(str(section));
    if (s != m_sections.end()) {
        const auto k = s->second.find(str(key));
        if (k != s->second.end())
            return k->second;
    }
    return str(defaultValue);
}

int CConfigUtils::getInt(const char *section, const char *key, int defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    const auto s = m_sections.find(str(section));
    if (s == m_sections.end())
        return defaultValue;
    const auto k = s->second.find(str(key));
    if (k == s->second.end())
        return defaultValue;
    // Out-of-range numbers saturate instead of wrapping to an arbitrary value.
    const long value = std::strtol(k->second.c_str(), nullptr, 0);
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

unsigned int CConfigUtils::getUInt(const char *section, const char *key, unsigned int defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    const auto s = m_sections.find(str(section));
    if (s == m_sections.end())
        return defaultValue;
    const auto k = s->second.find(str(key));
    if (k == s->second.end())
        return defaultValue;
    // 32-bit semantics: a negative number wraps modulo 2^32, a number too large saturates.
    const char *p = k->second.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p == '-' || *p == '+')
        return 0;
    const unsigned long magnitude = std::strtoul(p, nullptr, 0);
    if (magnitude > std::numeric_limits<unsigned int>::max())
        return std::numeric_limits<unsigned int>::max();
    const unsigned int value = static_cast<unsigned int>(magnitude);
    return negative ? 0u - value : value;
}

void CConfigUtils::setString(const char *section, const char *key, const char *value)
{
    setString(section, key, str(value));
}

void CConfigUtils::setString(const char *section, const char *key, const std::string &value)
{
    // A line break inside a value would split it into lines of its own when the file is read back, and another
    // control character would make the file read as damaged.
    std::string clean = value;
    for (char &c : clean) {
        if (c == '\n' || c == '\r' || isControl(static_cast<unsigned char>(c)))
            c = ' ';
    }
    QMutexLocker locker(&m_mutex);
    m_sections[str(section)][str(key)] = clean;
    m_bDirty = true;
}

void CConfigUtils::setInt(const char *section, const char *key, int value)
{
    setString(section, key, std::to_string(value));
}

bool CConfigUtils::hasKey(const char *section, const char *key) const
{
    QMutexLocker locker(&m_mutex);
    const auto s = m_sections.find(str(section));
    return s != m_sections.end() && s->second.count(str(key)) > 0;
}

bool CConfigUtils::removeKey(const char *section, const char *key)
{
    QMutexLocker locker(&m_mutex);
    const auto s = m_sections.find(str(section));
    if (s == m_sections.end())
        return false;
    if (s->second.erase(str(key)) == 0)
        return false;
    m_bDirty = true;
    return true;
}

QString CConfigUtils::path() const
{
    QMutexLocker locker(&m_mutex);
    return m_qstrPath;
}

bool CConfigUtils::isDirty() const
{
    QMutexLocker locker(&m_mutex);
    return m_bDirty;
}

bool CConfigUtils::isPartiallyLoaded() const
{
    QMutexLocker locker(&m_mutex);
    return m_bPartiallyLoaded;
}

CConfigUtils::SectionMap CConfigUtils::sections() const
{
    QMutexLocker locker(&m_mutex);
    return m_sections;
}

} // namespace helpers
} // namespace zv_app
