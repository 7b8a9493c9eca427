#pragma once

// Copy rules shared by the engine records.
//
// Copy construction and copy assignment copy the whole record as one block, alignment gaps and the
// bytes behind each text's terminator included, so a copy equals its source byte for byte. Move
// construction and move assignment go member by member (the gaps are not copied); every member is a
// plain value, so a moved-from record keeps its contents.

#include <cstring>

#define ZV_RECORD_ZERO_FILL() std::memset(static_cast<void *>(this), 0, sizeof(*this))

#define ZV_RECORD_BYTE_COPY(Type)                                                                                      \
    Type(const Type &other) noexcept                                                                                   \
    {                                                                                                                  \
        std::memcpy(static_cast<void *>(this), static_cast<const void *>(&other), sizeof(Type));                       \
    }                                                                                                                  \
    Type &operator=(const Type &other) noexcept                                                                        \
    {                                                                                                                  \
        if (this != &other)                                                                                            \
            std::memcpy(static_cast<void *>(this), static_cast<const void *>(&other), sizeof(Type));                   \
        return *this;                                                                                                  \
    }                                                                                                                  \
    Type(Type &&) noexcept = default;                                                                                  \
    Type &operator=(Type &&) noexcept = default;
