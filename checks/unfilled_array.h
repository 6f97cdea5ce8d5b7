// Room for a fixed number of values that are each written before they are
// read, left unset until then: a run's sheet rows and its kept readings are
// filled one by one, and clearing all of them first on every run costs more
// than the rest of setting them up.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace bolt {

// `Count` values of a plain type (copied byte by byte, nothing to destroy).
// The owner keeps track of which slots hold a value and reads only those.
template <class T, std::size_t Count> class UnfilledArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "only plain values may be left unset");

public:
    UnfilledArray() noexcept {} // NOLINT: the slots stay unset on purpose

    void put(std::size_t index, const T& value) noexcept {
        std::construct_at(&slots_[index], value);
    }
    const T& operator[](std::size_t index) const noexcept { return slots_[index]; }
    const T* data() const noexcept { return slots_; }

private:
    union {
        T slots_[Count];
    };
};

} // namespace bolt
