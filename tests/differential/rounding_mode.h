// The four rounding modes of the floating-point unit, and a scope that sets one
// and puts the previous mode back, so that no test leaves the mode changed.
#pragma once

#include <array>
#include <cfenv>
#include <string_view>

namespace bolt::differential {

struct RoundingMode {
    int mode;
    std::string_view name;
};

inline const std::array<RoundingMode, 4> kRoundingModes = {{
    {FE_TONEAREST, "to nearest"},
    {FE_UPWARD, "upward"},
    {FE_DOWNWARD, "downward"},
    {FE_TOWARDZERO, "toward zero"},
}};

class ScopedRoundingMode {
public:
    explicit ScopedRoundingMode(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~ScopedRoundingMode() { std::fesetround(saved_); }
    ScopedRoundingMode(const ScopedRoundingMode&) = delete;
    ScopedRoundingMode& operator=(const ScopedRoundingMode&) = delete;

private:
    int saved_;
};

} // namespace bolt::differential
