#pragma once

#include <map>
#include <mutex>
#include <string>

namespace zvsim {

// Failures a test asks an engine for: the next count calls of an operation return code instead of running.
// Safe from any thread; it has its own lock, so an operation may ask before it takes the engine's.
class FailureInjector
{
public:
    // code 0 or count 0 clears the operation; a negative count fails it until cleared.
    void failNext(const std::string &operation, int code, int count = 1);
    // The code the operation must return now, or 0 to run it; uses up one of a counted failure.
    int take(const std::string &operation);

private:
    std::mutex m_mutex;
    std::map<std::string, std::pair<int, int>> m_failures; // operation -> code, remaining count (<0 always)
};

} // namespace zvsim
