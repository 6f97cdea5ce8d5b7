// The program's two names: the full application title, which names it in the
// task list, captions the error box and heads a calculation report, and the
// short caption of its window.
#pragma once

namespace bolt {

inline constexpr char kApplicationTitle[] = "螺栓强度校核 [根据Velkaro柴油机设计计算]";
inline constexpr char kWindowCaption[] = "螺栓强度校核";

} // namespace bolt
