#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace zvsim {

// One engine operation as the engine received it.
struct CallRecord
{
    int position = -1;             // position in the engine's operation table
    std::string name;              // operation name
    std::vector<std::string> args; // arguments as text (secrets replaced by "<set>" or "<empty>")
};

// The ordered record of every operation an engine received, for tests. Thread-safe.
class CallJournal
{
public:
    void record(int position, const char *name, std::vector<std::string> args = {});
    std::vector<CallRecord> calls() const;
    std::vector<CallRecord> calls(const std::string &name) const;
    int count(const std::string &name) const;
    void clear();

    // Text for a secret argument: only whether it was given.
    static std::string secret(const char *value);

private:
    mutable std::mutex m_mutex;
    std::vector<CallRecord> m_calls;
};

} // namespace zvsim
