// The design file: a design as TOML text, UTF-8, named "*.boltcheck.toml".
//
//   format = "boltcheck-design"
//   version = 1
//   pressure_unit = "Bar"            # or "kgf/mm2", as the toggle shows it
//
//   [fields]
//   Edit1 = "3200"  # 标定转速, n, rpm
//   ...                               every field by its control name, its text
//                                     exactly as typed (blanks, commas kept)
//   [answers]                         optional
//   head_required_factor = "2.5"      or head_factor_cancelled = true
//   firing_pressure_confirmed = true
//
//   [document]                        optional: title, number, revision,
//   title = "..."                     project, engine, author, notes
//
//   [catalogue]                       optional: the catalogue bolt of a check
//   conrod = "M12x1.25-10.9"
//
// Reading takes any TOML form of a string (literal, multi-line) and gives a
// field the file leaves out the reference engine's text, saying which were
// left out. It refuses, naming the line and column, an unknown or duplicate
// key, a value of the wrong type, an unknown unit, another format or a newer
// version, and a title of more than kMaxTitleCharacters characters; a refused
// file gives no design at all.
//
// Writing keeps the field table's order, writes every text as a basic string
// (quote, backslash and control characters escaped, everything else as it
// is) with the field's caption, symbol and unit in a comment, and reads its
// own text back before handing it out, so a design saved is a design that
// opens as it was.
#pragma once

#include "design/design.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bolt::design {

inline constexpr std::string_view kFormatName = "boltcheck-design";
inline constexpr long long kFormatVersion = 1;
inline constexpr std::string_view kFileEnding = ".boltcheck.toml";
// A design of 29 texts is a few kilobytes; a larger file is not one.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Why a file does not read, where it says so.
struct ReadError {
    std::string file; // as the caller named it
    std::size_t line = 0;
    std::size_t column = 0; // both from 1; 0 where the whole file is meant
    std::string reason;

    // "d.boltcheck.toml:3:16: unknown pressure unit "bar" (Bar or kgf/mm2)"
    std::string message() const;
};

struct ReadDesign {
    Design design;
    // Fields the file does not give (they hold the reference engine's texts),
    // in the field table's order.
    std::vector<Field> left_out;
    bool unit_left_out = false; // no pressure_unit: the pressure is in bar
};

// Reads a design from the file's bytes; `file` names it in an error.
std::variant<ReadDesign, ReadError> read_design(std::string_view bytes, std::string_view file);

// What the file could not be read for.
struct OpenError {
    std::string reason; // the system's words
};

// Reads the file at `path`: OpenError when it cannot be opened or read
// through, ReadError when its contents are no design (a file larger than
// kMaxFileBytes included). `bytes`, when given, receives the file's bytes.
std::variant<ReadDesign, ReadError, OpenError> read_design_file(const std::string& path,
                                                                std::string* bytes = nullptr);

// A text the file cannot hold: not UTF-8, or UTF-8 of a surrogate.
struct WriteRefusal {
    std::string reason; // names the field: "Edit5's text is not valid UTF-8 ..."
};

// The design as a file's text, or why it cannot be one.
std::variant<std::string, WriteRefusal> write_design(const Design& design);

// Writes the design into the file at `path`, whole or not at all; refuses a
// path that is not a regular file. Returns why it was not saved, or nothing.
std::optional<std::string> save_design(const std::string& path, const Design& design);

} // namespace bolt::design
