// The report's page: A4, and the body between the side margins that tables
// and figures take the whole width of.
#pragma once

namespace bolt::report {

inline constexpr double kPageWidthMm = 210;
inline constexpr double kSideMarginMm = 18;
inline constexpr double kBodyWidthMm = kPageWidthMm - 2 * kSideMarginMm;

} // namespace bolt::report
