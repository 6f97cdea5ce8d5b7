// A text that a check hands out — a verdict line, a torque, the confirmation
// question — held inside its owner when it is short, as every text of an
// ordinary run is, so that a run asks nothing of the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace bolt {

// Any UTF-8 text. Up to `InlineCapacity` bytes it lives in the object itself;
// a longer one (a field text pasted thousands of characters long, quoted in a
// question) goes to the heap whole, never cut.
//
// It reads as a std::string_view and converts to a std::string, compares with
// any text, and joins onto a std::string with +, so that code written for a
// std::string member keeps working:
//   SmallText<64> torque("128");
//   torque == "128"; std::string s = torque; "M=" + torque == "M=128";
template <std::size_t InlineCapacity> class SmallText {
public:
    static constexpr std::size_t kInlineCapacity = InlineCapacity;

    SmallText() = default;
    // From a literal, as a check writes its fixed lines.
    SmallText(const char* text) { append(std::string_view(text)); }
    explicit SmallText(std::string_view text) { append(text); }

    // A result is copied whole on its way out of a check; see copy_inline.
    SmallText(const SmallText& other) : size_(other.size_), spilled_(other.spilled_) {
        copy_inline(other);
    }
    SmallText(SmallText&& other) noexcept
        : size_(other.size_), spilled_(std::move(other.spilled_)) {
        copy_inline(other);
    }
    SmallText& operator=(const SmallText& other) {
        if (this != &other) {
            size_ = other.size_;
            spilled_ = other.spilled_;
            copy_inline(other);
        }
        return *this;
    }
    SmallText& operator=(SmallText&& other) noexcept {
        if (this != &other) {
            size_ = other.size_;
            spilled_ = std::move(other.spilled_);
            copy_inline(other);
        }
        return *this;
    }
    ~SmallText() = default;

    void append(std::string_view text) {
        const std::size_t size = size_ + text.size();
        if (size <= InlineCapacity) {
            std::copy(text.begin(), text.end(), inline_.data() + size_);
        } else {
            if (size_ <= InlineCapacity) {
                spilled_.assign(inline_.data(), size_);
            }
            spilled_ += text;
        }
        size_ = size;
    }

    std::string_view view() const {
        return size_ <= InlineCapacity ? std::string_view(inline_.data(), size_)
                                       : std::string_view(spilled_);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    friend bool operator==(const SmallText& text, std::string_view other) {
        return text.view() == other;
    }
    friend bool operator==(const SmallText& a, const SmallText& b) { return a.view() == b.view(); }

    friend std::string operator+(std::string left, const SmallText& right) {
        left += right.view();
        return left;
    }
    friend std::string operator+(const SmallText& left, std::string_view right) {
        std::string joined(left.view());
        joined += right;
        return joined;
    }

    friend std::ostream& operator<<(std::ostream& out, const SmallText& text) {
        return out << text.view();
    }

private:
    void copy_inline(const SmallText& other) {
        if (size_ > InlineCapacity) {
            return;
        }
        if constexpr (InlineCapacity <= kWholeCopyLimit) {
            // A few vector moves of the whole room cost less than a call that
            // copies just the bytes in use; the rest are copied unread.
            std::memcpy(inline_.data(), other.inline_.data(), InlineCapacity);
        } else {
            std::copy_n(other.inline_.data(), size_, inline_.data());
        }
    }

    // Up to this much room is copied whole.
    static constexpr std::size_t kWholeCopyLimit = 128;

    // Only the first size_ bytes are ever read, and only while they fit.
    std::array<char, InlineCapacity> inline_;
    std::size_t size_ = 0;
    std::string spilled_; // holds the text only when it is longer than the inline room
};

} // namespace bolt
