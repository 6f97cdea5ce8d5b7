/*
 * Keeps the table of fuzz targets and turns raw bytes into typed inputs for the property checks.
 * The entry point looks a target up by name with find_fuzz_target and runs it on the bytes it is
 * given; what breaks a property is added to the Discrepancies. The reading and check targets spend
 * their first byte on choices and take the rest as text, while design_target takes all its bytes
 * as a file. Short input is filled up with zeros or default texts rather than rejected.
 */
#include "fuzz/fuzz_targets.h"

#include "checks/check_specs.h"
#include "design/design_file.h"
#include "fuzz/command_line_target.h"
#include "tests/differential/random_inputs.h"

#include <array>
#include <bit>
#include <cfenv>
#include <cstring>
#include <string>
#include <vector>

namespace bolt::fuzz {
namespace {

using differential::Discrepancies;

// The view shares the fuzzer's bytes, so it must not outlive them; it may hold NULs and invalid
// UTF-8.
std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The remainder makes any first byte a valid index; empty input picks the first separator.
DecimalSeparator separator_from(std::span<const std::uint8_t> bytes) {
    const std::size_t pick = bytes.empty() ? 0 : bytes[0];
    return differential::kSeparators[pick % differential::kSeparators.size()];
}

void read_target(std::span<const std::uint8_t> bytes, Discrepancies& found) {
    // subspan(1) needs at least one byte, hence the test for empty input.
    const std::string_view text = bytes.empty() ? "" : as_text(bytes.subspan(1));
    differential::check_reading(text, separator_from(bytes), FE_TONEAREST, found);
}

void read_rounding_target(std::span<const std::uint8_t> bytes, Discrepancies& found) {
    const std::string_view text = bytes.empty() ? "" : as_text(bytes.subspan(1));
    // The three modes that read_target leaves out; the same text and separator go through each.
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        differential::check_reading(text, separator_from(bytes), mode, found);
    }
}

// Bytes 0 to 7 are the double, byte 8 the second argument of check_writing (0 to 17), byte 9 the
// separator. Missing bytes count as zero, and those after the tenth are ignored.
void write_target(std::span<const std::uint8_t> bytes, Discrepancies& found) {
    std::array<std::uint8_t, 10> padded{};
    std::memcpy(padded.data(), bytes.data(), std::min(bytes.size(), padded.size()));
    std::uint64_t bits = 0;
    // Goes from the last byte to the first, so the value is little-endian on any host: F0 3F in
    // bytes 6 and 7 with zeros before them is 1.0. Every bit pattern can occur, NaN and the
    // infinities included.
    for (std::size_t i = 8; i > 0; --i) {
        bits = bits << 8 | padded[i - 1];
    }
    constexpr std::array<DecimalSeparator, 3> kSeparators = {
        DecimalSeparator{U'.'}, DecimalSeparator{U','}, DecimalSeparator{U'\u066B'}};
    differential::check_writing(std::bit_cast<double>(bits), padded[8] % 18,
                                kSeparators[padded[9] % kSeparators.size()], found);
}

// The first byte holds the flags: bits 0 and 1 the unit caption, bit 2 a decimal comma, bit 3
// refuses the pressure, bit 4 withholds the factor. So 13 means "kgf/mm2", comma, not confirmed,
// factor typed.
void run_target(CheckKind kind, std::span<const std::uint8_t> bytes, Discrepancies& found) {
    const std::uint8_t flags = bytes.empty() ? 0 : bytes[0];
    std::vector<std::string> texts;
    if (!bytes.empty()) {
        std::string_view rest = as_text(bytes.subspan(1));
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
             rest.remove_prefix(end + 1)) {
            texts.emplace_back(rest.substr(0, end));
        }
        // The text after the last newline counts too, even when empty. A lone flags byte thus
        // gives one empty text for the first field, while no bytes at all leave every field its
        // default.
        texts.emplace_back(rest);
    }

    CheckInputs inputs; // fields the check does not read stay empty
    const std::span<const Field> order = reading_order(kind);
    // Lines fill the fields in reading order. An empty line stays an empty text; only a missing
    // line brings in the default.
    for (std::size_t i = 0; i < order.size(); ++i) {
        inputs.set_text(order[i], i < texts.size()
                                      ? texts[i]
                                      : std::string(input_field(order[i]).default_text));
    }
    constexpr std::array<std::string_view, 4> kCaptions = {"Bar", "kgf/mm2", "bar", ""};
    inputs.set_unit_caption(std::string(kCaptions[flags & 3]));
    const DecimalSeparator separator =
        (flags & 4) != 0 ? DecimalSeparator{U','} : DecimalSeparator{U'.'};
    differential::Answers answers;
    answers.confirms_pressure = (flags & 8) == 0;
    if ((flags & 16) == 0) {
        // The line after the last field is the factor; lines beyond it are ignored.
        answers.typed_factor = order.size() < texts.size() ? texts[order.size()] : "";
    }
    differential::check_run(kind, inputs, separator, answers, found);
}

// Any bytes as a design file: one that reads is written again without
// refusal, and the text written reads back as the same design and writes the
// same bytes; one that does not read says where, or is over the size bound.
void design_target(std::span<const std::uint8_t> bytes, Discrepancies& found) {
    auto read = design::read_design(as_text(bytes), "fuzzed.boltcheck.toml");
    if (const auto* error = std::get_if<design::ReadError>(&read)) {
        if (error->line == 0 && bytes.size() <= design::kMaxFileBytes) {
            found.push_back("refused without a line: " + error->message());
        }
        return;
    }
    const design::Design& opened = std::get<design::ReadDesign>(read).design;
    auto text = design::write_design(opened);
    if (const auto* refusal = std::get_if<design::WriteRefusal>(&text)) {
        found.push_back("a design that read does not write: " + refusal->reason);
        return;
    }
    auto again = design::read_design(std::get<std::string>(text), "written.boltcheck.toml");
    const auto* reopened = std::get_if<design::ReadDesign>(&again);
    // left_out is tested as well because defaults could hide a field the writer dropped: the
    // designs would still compare equal.
    if (reopened == nullptr || !(reopened->design == opened) || !reopened->left_out.empty()) {
        found.push_back("the written design does not read back as it was");
        return;
    }
    // Compared with the first written text, not with the fuzzed bytes, whose comments and string
    // forms need not survive a save.
    const auto second = design::write_design(reopened->design);
    if (!std::holds_alternative<std::string>(second) ||
        std::get<std::string>(second) != std::get<std::string>(text)) {
        found.push_back("a second save writes other bytes");
    }
}

// The lambdas fix the CheckKind for run_target. A new row needs the array size raised with it.
constexpr std::array<FuzzTarget, 9> kTargets = {{
    {"read", read_target},
    {"read_rounding", read_rounding_target},
    {"write", write_target},
    {"conrod", [](auto bytes, auto& found) { run_target(CheckKind::Conrod, bytes, found); }},
    {"head", [](auto bytes, auto& found) { run_target(CheckKind::Head, bytes, found); }},
    {"main_bearing",
     [](auto bytes, auto& found) { run_target(CheckKind::MainBearing, bytes, found); }},
    {"flywheel", [](auto bytes, auto& found) { run_target(CheckKind::Flywheel, bytes, found); }},
    {"command_line", command_line_target},
    {"design", design_target},
}};

} // namespace

std::span<const FuzzTarget> fuzz_targets() {
    return kTargets;
}

// Names must match exactly; nullptr makes the entry point abort. The pointer leads into the static
// table, so it may be kept.
const FuzzTarget* find_fuzz_target(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

} // namespace bolt::fuzz
