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

// Writes the rows of a batch one after another. Rows in a batch mostly hold
// the same quantities as the row before, many with the same values: what was
// written for a quantity is kept and written again while its symbol and value
// stay the same.
class JsonRowWriter {
public:
    // Appends the one-line object print_json writes for `shown`, its line
    // break included.
    void append(std::string& out, const ShownOutcome& shown);

private:
    // A quantity's `"symbol":value` as last written in its place on the sheet.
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

    ValuePlan plan_;
    std::array<WrittenValue, bolt::CalculationSheet::kCapacity> written_;
};

// Appends the one-line object print_json writes for `shown`, its line break
// included: one row written on its own.
void append_json_row(std::string& out, const ShownOutcome& shown);

} // namespace boltcli
