#pragma once

// xcb hands its replies to the caller to free with free(); this holds one so that every return path frees it.

#include <cstdlib>
#include <memory>

namespace zv_app {
namespace platform {

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *p)
{
    return std::unique_ptr<T, decltype(&std::free)>(p, &std::free);
}

} // namespace platform
} // namespace zv_app
