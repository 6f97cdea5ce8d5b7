// The 64-bit-mantissa extended arithmetic on 64-bit integers, for machines
// whose hardware has no such type.
//
// Every operation gives exactly what the x87 unit gives with 64-bit precision
// control and rounding to nearest: the exact result rounded to nearest, ties
// to even, at 64 bits of mantissa, with the 80-bit format's exponent range
// (normal from 2^-16382 to below 2^16384), gradual underflow to the subnormals
// (down to 2^-16445), overflow to infinity, signed zeros, and a NaN from an
// invalid operation (0/0, ∞-∞, 0·∞). The checks tell their faults by these
// values alone; no floating-point flag is kept. Nothing here depends on the
// machine's rounding mode, so a value is the same on every machine.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>

namespace bolt {

// Products and quotients of two 64-bit mantissas, held whole. GCC and Clang
// have the type on every 64-bit target and compile it to the machine's
// double-width multiply.
__extension__ typedef unsigned __int128 SoftExtendedWide;

class SoftExtended {
public:
    using Wide = SoftExtendedWide;

    // Exponent range of the leading mantissa bit of a normal value.
    static constexpr std::int32_t kMinExponent = -16382;
    static constexpr std::int32_t kMaxExponent = 16383;

    constexpr SoftExtended() noexcept = default;

    // Exact: every double, and every whole number of up to 64 bits.
    constexpr SoftExtended(double value) noexcept { *this = from_double(value); }
    template <std::integral Integer> constexpr SoftExtended(Integer value) noexcept {
        if constexpr (std::is_signed_v<Integer>) {
            const bool negative = value < 0;
            const auto magnitude = static_cast<std::uint64_t>(value);
            *this = from_magnitude(negative, negative ? 0 - magnitude : magnitude);
        } else {
            *this = from_magnitude(false, static_cast<std::uint64_t>(value));
        }
    }

    // The value mantissa · 2^exponent, rounded; a zero mantissa gives zero.
    static constexpr SoftExtended scaled(bool negative, std::uint64_t mantissa,
                                         std::int64_t exponent) noexcept {
        if (mantissa == 0) {
            return zero(negative);
        }
        const int shift = std::countl_zero(mantissa);
        const std::int64_t lead = exponent + 63 - shift;
        return rounded(negative, Wide{mantissa << shift} << 64, clamp_exponent(lead), false);
    }

    static constexpr SoftExtended zero(bool negative = false) noexcept {
        SoftExtended x;
        x.negative_ = negative;
        return x;
    }
    static constexpr SoftExtended infinity(bool negative = false) noexcept {
        SoftExtended x;
        x.kind_ = Kind::Infinite;
        x.negative_ = negative;
        return x;
    }
    // The NaN of an invalid operation, negative as the x87 unit makes it.
    static constexpr SoftExtended nan() noexcept {
        SoftExtended x;
        x.kind_ = Kind::NaN;
        x.negative_ = true;
        return x;
    }

    constexpr bool is_nan() const noexcept { return kind_ == Kind::NaN; }
    constexpr bool is_infinite() const noexcept { return kind_ == Kind::Infinite; }
    constexpr bool is_zero() const noexcept { return kind_ == Kind::Zero; }
    constexpr bool sign_bit() const noexcept { return negative_; }
    // The normalised mantissa (leading bit set) and the exponent of that bit,
    // for a finite value other than zero.
    constexpr std::uint64_t mantissa() const noexcept { return mantissa_; }
    constexpr std::int32_t exponent() const noexcept { return exponent_; }

    // Rounded to nearest, ties to even, with the double's subnormals and its
    // overflow to infinity.
    constexpr explicit operator double() const noexcept;

    // The whole part, truncated toward zero; the 64-bit "integer indefinite"
    // (the smallest int64) for NaN and for values outside the int64 range.
    constexpr std::int64_t truncated() const noexcept;

    friend constexpr SoftExtended operator-(SoftExtended x) noexcept {
        x.negative_ = !x.negative_;
        return x;
    }
    friend constexpr SoftExtended abs(SoftExtended x) noexcept {
        x.negative_ = x.kind_ == Kind::NaN ? x.negative_ : false;
        return x;
    }
    friend constexpr SoftExtended floor(SoftExtended x) noexcept;

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
        return sum(a, b, b.negative_);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept {
        return sum(a, b, !b.negative_);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept;
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept;

    constexpr SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) noexcept { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept {
        return (a <=> b) == 0;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept;

    // The digits d (no leading zero) times 10^power, rounded once; infinity
    // beyond the range. At most kMaxReadDigits digits, and 10^power within
    // kMaxReadPower either way: the number rules hand over no more.
    static constexpr std::size_t kMaxReadDigits = 5001;
    static constexpr std::int64_t kMaxReadPower = 5500;
    static constexpr SoftExtended from_decimal(std::string_view digits,
                                               std::int64_t power) noexcept;

private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    std::uint64_t mantissa_ = 0;
    std::int32_t exponent_ = 0;
    Kind kind_ = Kind::Zero;
    bool negative_ = false;

    static constexpr std::int32_t clamp_exponent(std::int64_t exponent) noexcept {
        // Far beyond either end the rounding gives the same infinity or zero.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(exponent, -40000, 40000));
    }

    static constexpr SoftExtended finite(bool negative, std::uint64_t mantissa,
                                         std::int32_t exponent) noexcept {
        SoftExtended x;
        x.kind_ = Kind::Finite;
        x.negative_ = negative;
        x.mantissa_ = mantissa;
        x.exponent_ = exponent;
        return x;
    }

    static constexpr SoftExtended from_magnitude(bool negative, std::uint64_t magnitude) noexcept {
        if (magnitude == 0) {
            return zero(negative);
        }
        const int shift = std::countl_zero(magnitude);
        return finite(negative, magnitude << shift, 63 - shift);
    }

    static constexpr SoftExtended from_double(double value) noexcept;

    // The bits of a significand kept at `precision` bits, with the exponent of
    // their last place, rounded to nearest, ties to even; below `min_exponent`
    // the last place stays that of the smallest normal's.
    struct Kept {
        std::uint64_t bits;
        std::int32_t last_place;
    };
    static constexpr Kept kept_bits(Wide significand, std::int32_t lead, bool sticky, int precision,
                                    std::int32_t min_exponent) noexcept {
        const std::int32_t last_place = std::max(lead, min_exponent) - (precision - 1);
        // The significand's bit 127 has the weight 2^lead.
        const std::int32_t dropped = last_place - (lead - 127);
        if (dropped >= 129) {
            return {0, last_place}; // below half the smallest step: zero
        }
        std::uint64_t bits = 0;
        bool half = false;
        bool below_half = sticky;
        if (dropped == 128) {
            half = true; // bit 127 is set
            below_half = below_half || (significand << 1) != 0;
        } else {
            bits = static_cast<std::uint64_t>(significand >> dropped);
            half = ((significand >> (dropped - 1)) & 1) != 0;
            below_half = below_half || (significand & ((Wide{1} << (dropped - 1)) - 1)) != 0;
        }
        if (half && (below_half || (bits & 1) != 0)) {
            ++bits;
        }
        return {bits, last_place};
    }

    // The value significand · 2^(lead - 127) (bit 127 set) plus, when
    // `sticky`, something less than its last bit, rounded to extended.
    static constexpr SoftExtended rounded(bool negative, Wide significand, std::int32_t lead,
                                          bool sticky) noexcept {
        Kept kept = kept_bits(significand, lead, sticky, 64, kMinExponent);
        if (kept.bits == 0) {
            // Either rounded away to zero, or a carry out of all 64 bits.
            if (lead < kMinExponent) {
                return zero(negative);
            }
            kept.bits = std::uint64_t{1} << 63;
            ++kept.last_place;
        }
        const int shift = std::countl_zero(kept.bits);
        const std::int32_t top = kept.last_place + 63 - shift;
        if (top > kMaxExponent) {
            return infinity(negative);
        }
        return finite(negative, kept.bits << shift, top);
    }

    static constexpr SoftExtended sum(SoftExtended a, SoftExtended b, bool b_negative) noexcept;
};

constexpr SoftExtended SoftExtended::from_double(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        if (fraction != 0) {
            SoftExtended x = nan();
            x.negative_ = negative;
            return x;
        }
        return infinity(negative);
    }
    if (biased == 0) {
        if (fraction == 0) {
            return zero(negative);
        }
        const int shift = std::countl_zero(fraction);
        return finite(negative, fraction << shift, -1074 + 63 - shift);
    }
    return finite(negative, (fraction | (std::uint64_t{1} << 52)) << 11, biased - 1023);
}

constexpr SoftExtended::operator double() const noexcept {
    switch (kind_) {
    case Kind::Zero:
        return negative_ ? -0.0 : 0.0;
    case Kind::Infinite:
        return negative_ ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
    case Kind::NaN:
        return negative_ ? -std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::quiet_NaN();
    case Kind::Finite:
        break;
    }
    const std::uint64_t sign = negative_ ? std::uint64_t{1} << 63 : 0;
    const Kept kept = kept_bits(Wide{mantissa_} << 64, exponent_, false, 53, -1022);
    if (kept.bits == 0) {
        return std::bit_cast<double>(sign);
    }
    // A subnormal that rounds up to 2^-1022, or a carry into the next binade,
    // lands on the normal encoding through the same addition.
    std::uint64_t bits = kept.bits;
    std::int32_t last_place = kept.last_place;
    if (bits >> 53 != 0) {
        bits >>= 1;
        ++last_place;
    }
    if (bits >> 52 == 0) {
        return std::bit_cast<double>(sign | bits); // subnormal
    }
    const std::int32_t top = last_place + 52;
    if (top > 1023) {
        return negative_ ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
    }
    const auto biased = static_cast<std::uint64_t>(top + 1023);
    return std::bit_cast<double>(sign | (biased << 52) | (bits & ((std::uint64_t{1} << 52) - 1)));
}

constexpr std::int64_t SoftExtended::truncated() const noexcept {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    if (kind_ == Kind::Zero || (kind_ == Kind::Finite && exponent_ < 0)) {
        return 0;
    }
    // From 2^63 on nothing fits but -2^63, which is the indefinite value itself.
    if (kind_ != Kind::Finite || exponent_ >= 63) {
        return kIndefinite;
    }
    const std::uint64_t whole = mantissa_ >> (63 - exponent_);
    return negative_ ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}

constexpr SoftExtended floor(SoftExtended x) noexcept {
    if (x.kind_ != SoftExtended::Kind::Finite || x.exponent_ >= 63) {
        return x; // zero, infinite, NaN, or whole already
    }
    if (x.exponent_ < 0) {
        return x.negative_ ? SoftExtended(-1) : SoftExtended::zero();
    }
    const int fraction_bits = 63 - x.exponent_;
    const std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
    const bool has_fraction = (x.mantissa_ & fraction_mask) != 0;
    const std::uint64_t whole = x.mantissa_ & ~fraction_mask;
    if (!x.negative_ || !has_fraction) {
        return SoftExtended::finite(x.negative_, whole, x.exponent_);
    }
    // One more in magnitude: the whole part's last place plus one, which may
    // carry into the next binade.
    const SoftExtended truncated = SoftExtended::finite(true, whole, x.exponent_);
    return truncated - SoftExtended(1);
}

constexpr SoftExtended SoftExtended::sum(SoftExtended a, SoftExtended b, bool b_negative) noexcept {
    b.negative_ = b_negative;
    if (a.kind_ == Kind::NaN) {
        return a;
    }
    if (b.kind_ == Kind::NaN) {
        return b;
    }
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_) {
            return nan();
        }
        return a.kind_ == Kind::Infinite ? a : b;
    }
    if (b.kind_ == Kind::Zero) {
        if (a.kind_ == Kind::Zero) {
            return zero(a.negative_ && b.negative_);
        }
        return a;
    }
    if (a.kind_ == Kind::Zero) {
        return b;
    }
    // a holds the larger magnitude.
    if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.mantissa_ < b.mantissa_)) {
        std::swap(a, b);
    }
    // Both significands one bit below the top, so that a sum cannot carry out.
    const Wide larger = Wide{a.mantissa_} << 63;
    const std::int64_t apart = std::int64_t{a.exponent_} - b.exponent_;
    Wide smaller = 0;
    if (apart < 127) {
        const Wide shifted = Wide{b.mantissa_} << 63;
        smaller = shifted >> apart;
        // Bits shifted out are kept as one sticky bit at the bottom, far below
        // the last place of the result whenever anything was shifted out.
        if (apart > 0 && (shifted & ((Wide{1} << apart) - 1)) != 0) {
            smaller |= 1;
        }
    } else {
        smaller = 1;
    }
    Wide significand = a.negative_ == b.negative_ ? larger + smaller : larger - smaller;
    if (significand == 0) {
        return zero(); // an exact cancellation is +0 when rounding to nearest
    }
    const auto high = static_cast<std::uint64_t>(significand >> 64);
    const int shift = high != 0 ? std::countl_zero(high)
                                : 64 + std::countl_zero(static_cast<std::uint64_t>(significand));
    significand <<= shift;
    return rounded(a.negative_, significand, clamp_exponent(std::int64_t{a.exponent_} + 1 - shift),
                   false);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN) {
        return a;
    }
    if (b.kind_ == Kind::NaN) {
        return b;
    }
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
            return SoftExtended::nan();
        }
        return SoftExtended::infinity(negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
        return SoftExtended::zero(negative);
    }
    SoftExtended::Wide product = SoftExtended::Wide{a.mantissa_} * b.mantissa_;
    std::int64_t lead = std::int64_t{a.exponent_} + b.exponent_ + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --lead;
    }
    return SoftExtended::rounded(negative, product, SoftExtended::clamp_exponent(lead), false);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept {
    using Kind = SoftExtended::Kind;
    using Wide = SoftExtended::Wide;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN) {
        return a;
    }
    if (b.kind_ == Kind::NaN) {
        return b;
    }
    if (a.kind_ == Kind::Infinite) {
        return b.kind_ == Kind::Infinite ? SoftExtended::nan() : SoftExtended::infinity(negative);
    }
    if (b.kind_ == Kind::Infinite) {
        return SoftExtended::zero(negative);
    }
    if (b.kind_ == Kind::Zero) {
        return a.kind_ == Kind::Zero ? SoftExtended::nan() : SoftExtended::infinity(negative);
    }
    if (a.kind_ == Kind::Zero) {
        return SoftExtended::zero(negative);
    }
    // 128 quotient bits in two long divisions, the first of which gives a
    // 64-bit quotient with its top bit set.
    std::int64_t lead = std::int64_t{a.exponent_} - b.exponent_;
    Wide numerator = Wide{a.mantissa_} << 63;
    if (a.mantissa_ < b.mantissa_) {
        numerator <<= 1;
        --lead;
    }
    const Wide high = numerator / b.mantissa_;
    const Wide low = ((numerator % b.mantissa_) << 64) / b.mantissa_;
    const bool sticky = ((numerator % b.mantissa_) << 64) % b.mantissa_ != 0;
    return SoftExtended::rounded(negative, (high << 64) | low, SoftExtended::clamp_exponent(lead),
                                 sticky);
}

constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept {
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) {
        return std::partial_ordering::unordered;
    }
    // The signed order of magnitudes: zero, then finite by exponent and
    // mantissa, then infinite.
    const auto rank = [](const SoftExtended& x) {
        return x.kind_ == Kind::Zero ? 0 : x.kind_ == Kind::Finite ? 1 : 2;
    };
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
        return std::partial_ordering::equivalent;
    }
    const bool a_negative = a.negative_ && a.kind_ != Kind::Zero;
    const bool b_negative = b.negative_ && b.kind_ != Kind::Zero;
    if (a_negative != b_negative) {
        return a_negative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    std::partial_ordering magnitude = rank(a) <=> rank(b);
    if (magnitude == 0 && a.kind_ == Kind::Finite) {
        magnitude =
            a.exponent_ != b.exponent_ ? a.exponent_ <=> b.exponent_ : a.mantissa_ <=> b.mantissa_;
    }
    if (a_negative) {
        return 0 <=> magnitude;
    }
    return magnitude;
}

namespace soft_extended_detail {

// A whole number of up to kLimbs 32-bit limbs, least significant first.
class Natural {
public:
    static constexpr std::size_t kLimbs = 1000;

    constexpr bool is_zero() const noexcept { return size_ == 0; }

    constexpr void multiply_add(std::uint32_t factor, std::uint32_t addend) noexcept {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0 && size_ < kLimbs) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    constexpr std::int64_t bit_length() const noexcept {
        if (size_ == 0) {
            return 0;
        }
        return static_cast<std::int64_t>(size_) * 32 - std::countl_zero(limbs_[size_ - 1]);
    }

    constexpr bool bit(std::int64_t index) const noexcept {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    // Whether any bit below `index` is set.
    constexpr bool any_below(std::int64_t index) const noexcept {
        const auto whole_limbs = static_cast<std::size_t>(index / 32);
        for (std::size_t i = 0; i < std::min(whole_limbs, size_); ++i) {
            if (limbs_[i] != 0) {
                return true;
            }
        }
        const auto partial = static_cast<int>(index % 32);
        return whole_limbs < size_ && partial != 0 &&
               (limbs_[whole_limbs] & ((std::uint32_t{1} << partial) - 1)) != 0;
    }

    constexpr void shift_left(std::int64_t bits) noexcept {
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<int>(bits % 32);
        if (size_ == 0) {
            return;
        }
        const std::size_t new_size = std::min(size_ + limbs + 1, kLimbs);
        for (std::size_t i = new_size; i-- > 0;) {
            const std::uint64_t high = i >= limbs && i - limbs < size_ ? limbs_[i - limbs] : 0;
            const std::uint64_t low =
                i >= limbs + 1 && i - limbs - 1 < size_ ? limbs_[i - limbs - 1] : 0;
            limbs_[i] = static_cast<std::uint32_t>(((high << 32 | low) << rest) >> 32);
        }
        size_ = new_size;
        trim();
    }

    constexpr void shift_right_one() noexcept {
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (next << 31);
        }
        trim();
    }

    friend constexpr std::strong_ordering compare(const Natural& a, const Natural& b) noexcept {
        if (a.size_ != b.size_) {
            return a.size_ <=> b.size_;
        }
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

    // *this -= b, where b is not larger.
    constexpr void subtract(const Natural& b) noexcept {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::int64_t difference =
                std::int64_t{limbs_[i]} - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        trim();
    }

private:
    std::array<std::uint32_t, kLimbs> limbs_{};
    std::size_t size_ = 0;

    constexpr void trim() noexcept {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }
};

// 5^power into `n` (which holds 1 or more first), by the largest power of five
// a limb holds at a time.
constexpr void multiply_by_power_of_five(Natural& n, std::int64_t power) noexcept {
    constexpr std::uint32_t kFiveToThe13 = 1220703125;
    for (; power >= 13; power -= 13) {
        n.multiply_add(kFiveToThe13, 0);
    }
    std::uint32_t rest = 1;
    for (; power > 0; --power) {
        rest *= 5;
    }
    n.multiply_add(rest, 0);
}

} // namespace soft_extended_detail

constexpr SoftExtended SoftExtended::from_decimal(std::string_view digits,
                                                  std::int64_t power) noexcept {
    using soft_extended_detail::Natural;
    Natural n;
    for (const char c : digits) {
        n.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
    }
    if (n.is_zero()) {
        return zero();
    }
    // 10^power = 5^power · 2^power: the power of two goes into the exponent.
    std::int64_t binary_exponent = power;
    Wide significand = 0;
    bool sticky = false;
    std::int64_t lead = 0;
    if (power >= 0) {
        multiply_by_power_of_five(n, power);
        const std::int64_t length = n.bit_length();
        for (std::int64_t i = 0; i < 128; ++i) {
            significand =
                (significand << 1) | (length - 1 - i >= 0 && n.bit(length - 1 - i) ? 1 : 0);
        }
        sticky = length > 128 && n.any_below(length - 128);
        lead = binary_exponent + length - 1;
    } else {
        // 128 bits of the quotient n / 5^-power by long division, one bit at
        // a time: the dividend shifted so that the quotient has them exactly.
        Natural divisor;
        divisor.multiply_add(1, 1);
        multiply_by_power_of_five(divisor, -power);
        const std::int64_t shift = divisor.bit_length() + 127 - n.bit_length();
        if (shift >= 0) {
            n.shift_left(shift);
            binary_exponent -= shift;
        } else {
            divisor.shift_left(-shift);
            binary_exponent -= shift;
        }
        // Now the quotient lies in [2^126, 2^128).
        divisor.shift_left(127);
        for (int i = 127; i >= 0; --i) {
            significand <<= 1;
            if (compare(n, divisor) >= 0) {
                n.subtract(divisor);
                significand |= 1;
            }
            divisor.shift_right_one();
        }
        sticky = !n.is_zero();
        lead = binary_exponent + 127;
        if ((significand >> 127) == 0) {
            significand <<= 1;
            --lead;
        }
    }
    return rounded(false, significand, clamp_exponent(lead), sticky);
}

} // namespace bolt
