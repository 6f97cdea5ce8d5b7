// The software that wrote a report, as its pages, its metadata and its HTML
// name it. BOLTCHECK_VERSION is the build's.
#pragma once

namespace bolt::report {

inline constexpr char kGenerator[] = "boltcheck " BOLTCHECK_VERSION;

} // namespace bolt::report
