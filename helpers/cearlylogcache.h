#pragma once

#include <QMutex>
#include <QStringList>

namespace zv_app {
namespace helpers {

// Lines meant for the log file that are produced before the logging back-end is configured. main
// and the graphics probe append to it; main writes it to the log once and empties it.
class CEarlyLogCache
{
public:
    static void append(const QString &text);
    static void append(const QStringList &texts);
    static QStringList entries();
    // Returns the entries and empties the cache; later appends are kept again.
    static QStringList take();
    static void clear();

private:
    static QMutex s_mutex;
    static QStringList s_entries;
};

} // namespace helpers
} // namespace zv_app
