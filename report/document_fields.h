// What identifies a calculation report as a document: the cells of its
// document block, each blank where nothing gave it, for the signer to fill in.
// No toolkit: the command line hands them to the drawing program.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bolt::report {

struct DocumentFields {
    std::string title;    // the design's name
    std::string number;   // the document number
    std::string revision; // its revision
    std::string project;
    std::string engine;
    std::string author;
    std::string notes;
};

// Each cell's caption on the page, its key where the fields are written down,
// and where it is held.
struct DocumentField {
    std::string_view caption;
    std::string_view key;
    std::string DocumentFields::*member;
};

inline constexpr std::array<DocumentField, 7> kDocumentFields = {{
    {"标题", "title", &DocumentFields::title},
    {"文件编号", "number", &DocumentFields::number},
    {"版本", "revision", &DocumentFields::revision},
    {"项目", "project", &DocumentFields::project},
    {"发动机", "engine", &DocumentFields::engine},
    {"编制", "author", &DocumentFields::author},
    {"备注", "notes", &DocumentFields::notes},
}};

} // namespace bolt::report
