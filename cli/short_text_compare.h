// Comparing the short texts a batch meets on every row (field texts, the
// symbols of a sheet) without a library call for each: most are a few bytes
// long and most are the same as the row before's.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace boltcli {

namespace detail {
// Whether the bytes of one word at `a` and at `b` are the same.
template <class Word> bool same_word(const char* a, const char* b) {
    Word x;
    Word y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}
} // namespace detail

// Whether `a` and `b` hold the same bytes. Two words that overlap in the
// middle cover a text of up to twice their size; a text of under four bytes
// is compared byte by byte.
inline bool same_short_text(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    const char* const x = a.data();
    const char* const y = b.data();
    if (size >= 8 && size <= 16) {
        return detail::same_word<std::uint64_t>(x, y) &&
               detail::same_word<std::uint64_t>(x + size - 8, y + size - 8);
    }
    if (size >= 4 && size < 8) {
        return detail::same_word<std::uint32_t>(x, y) &&
               detail::same_word<std::uint32_t>(x + size - 4, y + size - 4);
    }
    if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            if (x[i] != y[i]) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

} // namespace boltcli
