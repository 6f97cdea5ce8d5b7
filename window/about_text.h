// The text of the about box: three lines, separated by single carriage returns.
#pragma once

#include <string_view>

namespace bolt::window {

inline constexpr std::string_view kAboutText =
    "螺栓强度校核：柴油机连杆、缸盖、主轴承与飞轮螺栓联接的设计校核\r"
    "按螺栓预紧力与安全系数判断，安全时给出扭紧力矩\r"
    "计算结果仅供设计参考，请以试验验证为准";

} // namespace bolt::window
