// A joint's method as the report states it: the check's own notes
// (checks/method_note.h), each formula set as the steps table sets it, the
// symbols among its words as the steps set them, and each constant written
// with the run's decimal separator. No toolkit.
#pragma once

#include "checks/check_kind.h"
#include "checks/number_text.h"

#include <string>
#include <vector>

namespace bolt::report {

// The notes of `check`, one HTML fragment each, in the order it declares them:
// "轴瓦钢背承担一部分预紧力：<i>S</i> = 44 × <i>t</i> × <i>b</i>，…".
std::vector<std::string> method_notes(CheckKind check, DecimalSeparator separator);

// A decimal share as a percentage, by moving its point: "0.7" as "70",
// "0.725" as "72.5", "1" as "100".
std::string percent_of(std::string_view share);

} // namespace bolt::report
