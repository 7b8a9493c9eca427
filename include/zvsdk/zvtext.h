#pragma once

// Fixed-array text helpers shared by every engine record.
//
// Texts inside records are zero-terminated UTF-8 held in char[N]. Writers copy at most N-1 bytes,
// never cut a multi-byte character in half, zero the rest of the array and keep the terminator in the
// last byte. Readers never trust a terminator: they measure with a bound.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zv::engine {

// Number of leading bytes of src[0..len) that fit into maxBytes without splitting a UTF-8 character.
// GCC 12 cannot see that src[cut] is read only when cut < len, nor (in the sanitizer builds) that copyText
// below copies no more than len bytes, and warns about short literals once these are inlined; the reads are
// in bounds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
inline std::size_t utf8FitLength(const char *src, std::size_t len, std::size_t maxBytes) noexcept
{
    if (len <= maxBytes)
        return len;
    std::size_t cut = maxBytes;
    // src[cut] is the first byte left out. When it continues a character (10xxxxxx), that character
    // started before the cut: drop it whole. A well-formed character has at most three continuation
    // bytes; a longer run is not UTF-8 and is cut where it stands.
    for (int back = 0; back < 3 && cut > 0; ++back) {
        if ((static_cast<unsigned char>(src[cut]) & 0xC0u) != 0x80u)
            return cut;
        --cut;
    }
    if ((static_cast<unsigned char>(src[cut]) & 0xC0u) != 0x80u)
        return cut;
    return maxBytes;
}

// Copies len bytes of src (no terminator needed) into dst[capacity]; see the rules above.
// A null src or a zero capacity leaves an empty text (when there is room for one).
inline void copyText(char *dst, std::size_t capacity, const char *src, std::size_t len) noexcept
{
    if (!dst || capacity == 0)
        return;
    std::size_t n = src ? utf8FitLength(src, len, capacity - 1) : 0;
    if (n)
        std::memcpy(dst, src, n);
    std::memset(dst + n, 0, capacity - n);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Copies the zero-terminated src into dst[capacity].
inline void copyText(char *dst, std::size_t capacity, const char *src) noexcept
{
    if (!dst || capacity == 0)
        return;
    // Only the first capacity bytes matter: one more tells whether the text is longer.
    copyText(dst, capacity, src, src ? ::strnlen(src, capacity) : 0);
}

template <std::size_t N>
inline void copyText(char (&dst)[N], const char *src) noexcept
{
    copyText(dst, N, src);
}

template <std::size_t N>
inline void copyText(char (&dst)[N], const char *src, std::size_t len) noexcept
{
    copyText(dst, N, src, len);
}

template <std::size_t N>
inline void copyText(char (&dst)[N], const std::string &src) noexcept
{
    copyText(dst, N, src.data(), src.size());
}

// Length of a text held in an array, never reading past the array.
template <std::size_t N>
inline std::size_t textLength(const char (&text)[N]) noexcept
{
    return ::strnlen(text, N);
}

template <std::size_t N>
inline std::string_view textView(const char (&text)[N]) noexcept
{
    return std::string_view(text, ::strnlen(text, N));
}

} // namespace zv::engine
