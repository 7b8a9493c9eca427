// Shared helpers of the worker tests: log capture through the worker's handler hook and program folders.
#ifndef TESTS_WORKER_WORKERTESTUTIL_H
#define TESTS_WORKER_WORKERTESTUTIL_H

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <stdarg.h>
#include <stdio.h>

namespace worker_test {

struct CapturedLine
{
    QString domain; // "-" when there was none
    int level = 0;
    QString text;
};

inline QList<CapturedLine> &capturedLines()
{
    static QList<CapturedLine> lines;
    return lines;
}

inline void captureHandler(const char *domain, int level, const char *fmt, va_list args)
{
    char buf[8192];
    vsnprintf(buf, sizeof buf, fmt, args);
    capturedLines().append({domain ? QString::fromUtf8(domain) : QStringLiteral("-"), level, QString::fromUtf8(buf)});
}

inline bool hasLine(const QString &text)
{
    for (const CapturedLine &l : capturedLines()) {
        if (l.text == text)
            return true;
    }
    return false;
}

inline QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

#ifdef LUMVEX_TEST_MODULES_DIR
// Copies test modules ("name.so", or "name.so=>other.so" to rename) and, when wanted, the worker itself into dir.
inline bool populate(const QString &dir, const QStringList &modules, bool withWorker = false)
{
    QDir().mkpath(dir);
    for (const QString &m : modules) {
        const QStringList parts = m.split(QStringLiteral("=>"));
        const QString from =
            parts.first().startsWith('/') ? parts.first() : QStringLiteral(LUMVEX_TEST_MODULES_DIR "/") + parts.first();
        const QString to = dir + '/' + QFileInfo(parts.last()).fileName();
        if (!QFile::copy(from, to))
            return false;
    }
    if (withWorker && !QFile::copy(QStringLiteral(LUMVEX_PATH), dir + QStringLiteral("/lumvex")))
        return false;
    return true;
}
#endif

} // namespace worker_test

#endif
