#pragma once

// Small helpers the engine's components share: operation arguments as journal text, caller buffers, the lists the
// engine hands out, and the journal-and-failure preamble of an operation. Internal to the engine library.

#include "engines/zvsdk/zvsdkengine.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace zvsim {

constexpr int kFrameRate = 30;
// How long a sign-in or a join waits for its server to answer: loopback and a local network answer at once, a
// server farther away gets a few seconds, as a real engine gives it.
constexpr int kReachTimeoutMs = 3000;
// The engine's own error code (type 0) for a server that does not answer.
constexpr int kServerUnreachable = 8;
// A server tells the minutes left to a meeting's end once they come down to this many (the client offers to
// extend the meeting then), not at the join of a meeting that has long to run.
constexpr int kRemainNoticeMinutes = 15;

// Arguments as the journal and the log show them.
inline std::string str(const char *v)
{
    return v ? std::string(v) : std::string("(null)");
}
inline std::string str(int v)
{
    return std::to_string(v);
}
inline std::string str(unsigned int v)
{
    return std::to_string(v);
}
inline std::string str(uint64_t v)
{
    return std::to_string(v);
}
inline std::string str(bool v)
{
    return v ? "true" : "false";
}
inline std::string str(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}
inline std::string str(const void *p)
{
    char b[32];
    std::snprintf(b, sizeof b, "%p", p);
    return b;
}
inline std::string text(const char *v)
{
    return v ? std::string(v) : std::string();
}

// Writes a text into a caller's buffer of size bytes; false when it does not fit.
inline bool writeOut(char *out, size_t size, const std::string &value)
{
    if (!out || size == 0)
        return false;
    if (value.size() + 1 > size) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, value.c_str(), value.size() + 1);
    return true;
}

// The lists the engine hands out: the receiver reads them and calls release() once.
template <typename Interface, typename Record>
class VectorCollection final : public Interface
{
public:
    explicit VectorCollection(std::vector<Record> items)
        : m_items(std::move(items))
    {
    }
    int32_t count() override { return static_cast<int32_t>(m_items.size()); }
    int32_t item(int32_t index, Record &element) override
    {
        if (index < 0 || index >= count())
            return kBadArgument;
        element = m_items[static_cast<size_t>(index)];
        return 0;
    }
    void release() override { delete this; }

private:
    ~VectorCollection() override = default;
    std::vector<Record> m_items;
};

} // namespace zvsim

// The start of most operations: journaled with their arguments, then a failure a test asked for is returned.
#define ZV_SIMPLE(pos, name, ...)                                                                                      \
    record(pos, #name, {__VA_ARGS__});                                                                                 \
    if (int rc_ = takeFailure(#name))                                                                                  \
        return rc_;
