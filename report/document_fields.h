// What identifies a calculation report as a document: the cells of its
// document block, one for each of a design's document names, each blank
// where nothing gave it, for the signer to fill in.
#pragma once

#include "design/design.h"

#include <array>
#include <string>
#include <string_view>

namespace bolt::report {

// Indexed by design::DocumentKey.
using DocumentFields = std::array<std::string, design::kDocumentKeys.size()>;

inline std::string& field_of(DocumentFields& fields, design::DocumentKey key) {
    return fields[static_cast<std::size_t>(key)];
}
inline const std::string& field_of(const DocumentFields& fields, design::DocumentKey key) {
    return fields[static_cast<std::size_t>(key)];
}

// Each cell's caption on the page, in the order of design::kDocumentKeys.
inline constexpr std::array<std::string_view, design::kDocumentKeys.size()> kDocumentCaptions = {
    "标题", "文件编号", "版本", "项目", "发动机", "编制", "备注"};

} // namespace bolt::report
