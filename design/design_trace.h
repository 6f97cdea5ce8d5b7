// What ties a calculation report to the design it was made from: the design's
// text, which copied into a file gives the same results, and the SHA-256 of
// the bytes the results came from.
#pragma once

#include "design/design_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bolt::design {

// The SHA-256 of `bytes` in 64 lowercase hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

struct DesignTrace {
    std::string text;   // the design as it would be saved
    std::string sha256; // of `text`
};

// The design's text and its digest, or why it has no text (see write_design).
std::variant<DesignTrace, WriteRefusal> trace_design(const Design& design);

// Where a report's inputs came from.
struct DesignOrigin {
    // The design file the inputs were read from; empty for a window's design
    // that was never opened from one.
    std::string file;
    std::string file_bytes; // that file's bytes, as read
    // Whether anything changed the texts since (an option, a batch row, an
    // edit in the window).
    bool overridden = false;
};

struct ReportTrace {
    // Unchanged from a file: its name. Changed since: the file it is based on.
    // Empty when there is no file.
    std::string file;
    bool based_on = false; // `file` is the base of an overridden design
    std::string sha256;    // of the file's bytes when unchanged, else of `text`
    std::string text;      // the design as it would be saved
};

// What a report says of its design: a file read and left as it was is named
// with the digest of its bytes; a design changed since names that file as its
// base and carries the digest of the design as it would be saved, as does a
// design from no file.
std::variant<ReportTrace, WriteRefusal> report_trace(const Design& design,
                                                     const DesignOrigin& origin);

} // namespace bolt::design
