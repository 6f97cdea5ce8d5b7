// A batch row's JSON object written straight into the output: the bytes that
// print_json writes, without building a JSON object for every row.
#pragma once

#include "checks/check_result.h"
#include "cli/outcome_output.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace boltcli {

// Writes the rows of a batch one after another. Rows in a batch hold the same
// quantities as the rows before, and those that follow from the columns that
// change least take a few values over and over: the text written for a
// quantity's value is kept and used again for the same symbol and value.
class JsonRowWriter {
public:
    // Appends the one-line object print_json writes for `shown`, its line
    // break included.
    void append(std::string& out, const ShownOutcome& shown);

private:
    // A quantity's `"symbol":value` as written in its place on the sheet.
    struct WrittenValue {
        std::string symbol;
        std::uint64_t bits = 0;
        bool held = false;
        std::string text;
    };

    void append_values(std::string& out, const bolt::CalculationSheet& sheet);
    const std::string& written_value(std::size_t place, std::string_view symbol, double value);

    // Which places of the last sheet are written, each with the place of its
    // symbol's last value; worked out again only when the symbols change.
    struct ValuePlan {
        std::array<std::string, bolt::CalculationSheet::kCapacity> symbols{};
        std::size_t size = 0;
        bool made = false;
        // For each place, the place whose value it writes; kNotWritten for a
        // symbol held before it.
        std::array<std::uint8_t, bolt::CalculationSheet::kCapacity> source{};
    };
    static constexpr std::uint8_t kNotWritten = 0xFF;

    void plan_values(std::span<const bolt::Quantity> quantities);

    // The texts kept for each place: a few values each, found by their bits.
    static constexpr std::size_t kKeptPerPlace = 32;
    using KeptValues = std::array<WrittenValue, kKeptPerPlace>;

    ValuePlan plan_;
    std::array<KeptValues, bolt::CalculationSheet::kCapacity> written_;
    // The last verdict line found to need no escapes.
    std::string plain_verdict_;
};

// Appends the one-line object print_json writes for `shown`, its line break
// included: one row written on its own.
void append_json_row(std::string& out, const ShownOutcome& shown);

} // namespace boltcli
