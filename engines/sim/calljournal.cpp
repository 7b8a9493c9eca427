/*
 * Keeps engine calls in arrival order under one mutex and hands out copies, so a reader can walk a
 * result while recording goes on.
 */
#include "engines/sim/calljournal.h"

namespace zvsim {

void CallJournal::record(int position, const char *name, std::vector<std::string> args)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null name is stored as empty text, because building a std::string from null is undefined.
    m_calls.push_back(CallRecord{position, name ? name : "", std::move(args)});
}

std::vector<CallRecord> CallJournal::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<CallRecord> CallJournal::calls(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CallRecord> out;
    for (const CallRecord &c : m_calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

int CallJournal::count(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const CallRecord &c : m_calls)
        n += c.name == name ? 1 : 0;
    return n;
}

void CallJournal::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::string CallJournal::secret(const char *value)
{
    // Null and empty text both count as not given, and the value itself never enters the journal.
    return value && *value ? "<set>" : "<empty>";
}

} // namespace zvsim
