// The fuzz targets: how each turns the fuzzer's bytes into a case and which
// property it holds the case to. Shared by the libFuzzer entry points and by
// the replay of kept findings in the normal build.
//
// Byte layouts:
//   read, read_rounding  [separator][text...]: the separator byte picks the
//                        full stop, comma, or one of three multi-byte separators
//   write                [8 bytes of the double, little-endian][decimals][separator]
//   conrod, head, main_bearing, flywheel
//                        [flags][field text]\n[field text]\n...[typed factor]
//     the texts fill the check's fields in its reading order, missing ones keep
//     their default text, the next text is the typed required factor; fields
//     the check does not read stay empty. Flags: bits 0-1 the unit caption
//     ("Bar", "kgf/mm2", "bar", ""), bit 2 a comma separator, bit 3 answers No
//     to the pressure confirmation, bit 4 cancels the factor question.
//   command_line         arguments separated by NULs, an empty one, then the
//                        CSV input (fuzz/command_line_target.h)
//   design               the bytes of a design file
#pragma once

#include "tests/differential/properties.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace bolt::fuzz {

struct FuzzTarget {
    std::string_view name;
    void (*run)(std::span<const std::uint8_t> bytes, differential::Discrepancies& found);
};

std::span<const FuzzTarget> fuzz_targets();

// nullptr for an unknown name.
const FuzzTarget* find_fuzz_target(std::string_view name);

} // namespace bolt::fuzz
