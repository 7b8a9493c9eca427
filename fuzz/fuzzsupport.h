// Shared by the fuzz targets: quiet Qt messages (they would dominate the run time) and a scratch folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

inline void quietMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// A private folder for files a target writes, made once per process; in memory where it can be, since saves sync.
inline QString scratchDir()
{
    static const QString dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        QByteArray pattern = base.toLocal8Bit() + "/qvfuzz-XXXXXX";
        const char *made = ::mkdtemp(pattern.data());
        if (!made)
            ::abort();
        return QString::fromLocal8Bit(made);
    }();
    // Removed when the run ends normally; a crashing run leaves it for a look.
    static const struct Remover
    {
        ~Remover() { QDir(dir).removeRecursively(); }
    } remover;
    return dir;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size));
}

} // namespace fuzzsupport
