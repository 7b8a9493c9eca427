/*
 * Keeps one process-wide list of text lines behind a mutex, so any thread may append while another
 * copies or empties it.
 */
#include "helpers/cearlylogcache.h"

namespace zv_app {
namespace helpers {

QMutex CEarlyLogCache::s_mutex;
QStringList CEarlyLogCache::s_entries;

void CEarlyLogCache::append(const QString &text)
{
    QMutexLocker lock(&s_mutex);
    s_entries.append(text);
}

void CEarlyLogCache::append(const QStringList &texts)
{
    QMutexLocker lock(&s_mutex);
    s_entries.append(texts);
}

QStringList CEarlyLogCache::entries()
{
    QMutexLocker lock(&s_mutex);
    return s_entries;
}

QStringList CEarlyLogCache::take()
{
    QMutexLocker lock(&s_mutex);
    QStringList out;
    // Swapping under the lock empties the cache in the same step, so no append is lost between.
    out.swap(s_entries);
    return out;
}

void CEarlyLogCache::clear()
{
    QMutexLocker lock(&s_mutex);
    s_entries.clear();
}

} // namespace helpers
} // namespace zv_app
