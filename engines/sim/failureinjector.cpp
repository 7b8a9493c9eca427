/*
 * Keeps at most one pending failure per operation name, which failNext replaces or erases and take
 * counts down.
 */
#include "engines/sim/failureinjector.h"

namespace zvsim {

void FailureInjector::failNext(const std::string &operation, int code, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (code == 0 || count == 0)
        m_failures.erase(operation);
    else
        m_failures[operation] = {code, count};
}

int FailureInjector::take(const std::string &operation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_failures.find(operation);
    if (it == m_failures.end())
        return 0;
    const int code = it->second.first;
    // A count of 2 fails two calls, then the entry goes; a negative count is never decremented.
    if (it->second.second > 0 && --it->second.second == 0)
        m_failures.erase(it);
    return code;
}

} // namespace zvsim
