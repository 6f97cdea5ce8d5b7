#include "checks/check_specs.h"
#include "checks/checks.h"
#include "cli/json_row.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace boltcli {
namespace {

// The answers a user gives at once: 3 for the required factor, yes to the
// firing pressure.
struct TypedThree : bolt::PromptSafetyFactor {
    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion&) override {
        return {bolt::SafetyFactorAnswer::Kind::Number, 3.0};
    }
};
struct ConfirmedAtOnce : bolt::ConfirmFiringPressure {
    bool ask(const bolt::FiringPressureQuestion&) override { return true; }
};

// The row a writer that has written other rows before gives for `shown` is
// the one the JSON library prints.
void expect_library_bytes(JsonRowWriter& writer, const ShownOutcome& shown) {
    std::ostringstream library;
    print_json(shown, library);
    std::string written;
    writer.append(written, shown);
    EXPECT_EQ(written, library.str());
}

// A batch row's object, written directly, holds the bytes the JSON library
// writes for it: for results, faults quoting whatever was typed, and notes.
TEST(JsonRow, WritesTheLibrarysBytes) {
    const std::vector<std::string> texts = {
        "2200",
        "x",
        "1e400",
        "0",
        "\"quoted\"",
        "back\\slash",
        "tab\there",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "line\nbreak\r",
        "安全 ２",
        "emoji \xF0\x9F\x94\xA9",
        "\xff\xfe",
        "cut \xE2\x82",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xE2\x82\xACok\x80",
        "\xF4\x90\x80\x80 beyond",
    };
    const std::optional<std::string> notes[] = {
        std::nullopt, "boltcheck: no result: the firing pressure was not confirmed",
        "\"odd\" \\ note\n\xff"};
    for (const bolt::CheckKind check : bolt::kAllChecks) {
        for (const std::string& text : texts) {
            for (const bolt::Field field : bolt::reading_order(check)) {
                bolt::CheckInputs inputs = bolt::CheckInputs::defaults();
                inputs.set_text(field, text);
                bolt::FieldReadings readings;
                TypedThree factor;
                ConfirmedAtOnce yes;
                const bolt::CheckOutcome outcome =
                    bolt::run_check(check, inputs, bolt::DecimalSeparator{}, readings, factor, yes);
                for (const auto& note : notes) {
                    for (const std::optional<std::size_t> line :
                         {std::optional<std::size_t>(2), std::optional<std::size_t>(123456789),
                          std::optional<std::size_t>()}) {
                        const ShownOutcome shown{check, outcome, note, line};
                        std::ostringstream library;
                        print_json(shown, library);
                        std::string written = "before ";
                        append_json_row(written, shown);
                        SCOPED_TRACE(library.str());
                        EXPECT_EQ(written, "before " + library.str());
                    }
                }
            }
        }
    }
}

// No check ends without a result on its own here; one ends so, and its note is
// written as the library writes it.
TEST(JsonRow, WritesANoResultNoteAndAnEmptySheet) {
    const bolt::CheckOutcome outcome{bolt::NoResult{}, {}};
    const ShownOutcome shown{bolt::CheckKind::MainBearing, outcome,
                             "boltcheck: no result: \"安全\"\t\xff", 7};
    std::ostringstream library;
    print_json(shown, library);
    std::string written;
    append_json_row(written, shown);
    EXPECT_EQ(written, library.str());
}

// One writer over many rows writes each as the library does: what it kept from
// the row before is used only while the same symbol holds the same value.
TEST(JsonRow, AWriterCarriesNothingWrongFromRowToRow) {
    // A symbol whose bytes change in place between rows.
    std::string changing = "a";
    const std::vector<std::vector<std::pair<std::string_view, double>>> sheets = {
        {{"a", 1.0}, {"b", 2.0}},
        {{"a", 1.0}, {"b", 3.0}},
        {{"a", -0.0}, {"b", 3.0}},
        {{"a", 0.0}, {"b", 3.0}},
        {{"b", 3.0}, {"a", 0.0}},
        {{"a", 1.0}, {"a", 5.0}, {"b", 2.0}},
        {{"a", 1.0}, {"b", 2.0}, {"a", 5.0}},
        {},
        {{"a", 1e300}, {"b", 5e-324}},
        {{changing, 7.5}},
        {{"c", 7.5}},
    };
    JsonRowWriter writer;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& quantities : sheets) {
            bolt::CheckOutcome outcome{bolt::NoResult{}, {}};
            for (const auto& [symbol, value] : quantities) {
                outcome.sheet.add({symbol, value, ""});
            }
            const ShownOutcome shown{bolt::CheckKind::Conrod, outcome, std::nullopt, 2};
            expect_library_bytes(writer, shown);
        }
        changing[0] = 'z';
    }

    // Verdict lines of the same length, plain or not where they differ.
    for (const std::string_view verdict :
         {"安全系数为3.22>2", "安全系数为2.74>2", "安全系数为2.7\">2", "安全系数为2.74>2",
          "安全系数为2.7\\>2", "安全系数为2.7\x01>2", "安全系数为2.74>2",
          "安全系\xE6\xFF\xB0为2.74>2", "安全系数为2.74>2", "安全系数为２4>2", "安全系数为2.74>2",
          "安全系数为2.74>2"}) {
        const bolt::CheckOutcome outcome{
            bolt::CheckResult{true, bolt::VerdictLineText(verdict), "56"}, {}};
        const ShownOutcome shown{bolt::CheckKind::Conrod, outcome, std::nullopt, 2};
        expect_library_bytes(writer, shown);
    }

    // And the rows of real checks, their values changing from one to the next.
    bolt::CheckInputs inputs = bolt::CheckInputs::defaults();
    bolt::FieldReadings readings;
    TypedThree factor;
    ConfirmedAtOnce yes;
    for (int row = 0; row < 200; ++row) {
        const bolt::CheckKind check =
            bolt::kAllChecks[static_cast<std::size_t>(row / 3) % bolt::kAllChecks.size()];
        const bolt::Field field = bolt::reading_order(
            check)[static_cast<std::size_t>(row) % bolt::reading_order(check).size()];
        inputs.set_text(field, row % 11 == 0 ? "x" : std::to_string(1 + row % 5));
        readings.forget(field);
        const bolt::CheckOutcome outcome =
            bolt::run_check(check, inputs, bolt::DecimalSeparator{}, readings, factor, yes);
        const ShownOutcome shown{check, outcome, std::nullopt, static_cast<std::size_t>(row)};
        expect_library_bytes(writer, shown);
    }
}

// Random rows against the JSON library: texts of every byte value, broken and
// overlong UTF-8, encoded surrogates and code points beyond Unicode, and
// doubles of every bit pattern. The written row is the library's bytes, it
// parses, and its numbers read back to the same doubles.
class RandomRows {
public:
    explicit RandomRows(std::uint64_t seed) : random_(seed) {}

    std::string text(std::size_t longest) {
        static const std::string_view pieces[] = {
            "\xE5\xAE\x89",
            "\xF0\x9F\x94\xA9",
            "\xC2\xA0",
            "\xED\xA0\x80",
            "\xED\xBF\xBF",
            "\xC0\xAF",
            "\xE0\x80\xAF",
            "\xF4\x90\x80\x80",
            "\xF8\x88\x80\x80",
            "\xE2\x82",
            "\xFF",
            "\"",
            "\\",
            "\x1F",
            "\x7F",
            "\u00e9",
        };
        std::string text;
        const std::size_t length = pick(longest);
        while (text.size() < length) {
            switch (pick(3)) {
            case 0: // any byte
                text += static_cast<char>(pick(256));
                break;
            case 1: // a control character or a plain one
                text += static_cast<char>(pick(2) == 0 ? pick(0x20) : 0x20 + pick(0x60));
                break;
            default:
                text += pieces[pick(std::size(pieces))];
            }
        }
        return text;
    }

    double number() {
        switch (pick(4)) {
        case 0: // every bit pattern: NaNs, infinities and subnormals included
            return std::bit_cast<double>(random_());
        case 1:
            return std::uniform_real_distribution<double>(-1e4, 1e4)(random_);
        case 2: // few digits, as typed values give
            return static_cast<double>(pick(200000)) / 100.0;
        default:
            return std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_),
                              static_cast<int>(pick(2100)) - 1074);
        }
    }

    std::size_t pick(std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random_);
    }

private:
    std::mt19937_64 random_;
};

TEST(JsonRow, RandomRowsAreTheLibrarysBytes) {
    RandomRows random(20261);
    JsonRowWriter writer; // carried over all rows, as in a batch
    for (int row = 0; row < 20000; ++row) {
        std::vector<std::string> symbols;
        for (std::size_t i = random.pick(bolt::CalculationSheet::kCapacity + 1); i > 0; --i) {
            symbols.push_back(random.pick(4) == 0
                                  ? random.text(6)
                                  : std::string(1, static_cast<char>('a' + random.pick(3))));
        }
        bolt::CheckOutcome outcome{bolt::NoResult{}, {}};
        for (const std::string& symbol : symbols) {
            outcome.sheet.add({symbol, random.number(), ""});
        }
        std::optional<std::string> note;
        switch (random.pick(3)) {
        case 0:
            outcome.ending =
                bolt::Fault{bolt::FaultKind::NotANumber,
                            bolt::fault_message(bolt::FaultKind::NotANumber, random.text(40))};
            break;
        case 1:
            outcome.ending =
                bolt::CheckResult{random.pick(2) == 0, bolt::VerdictLineText(random.text(100)),
                                  bolt::TorqueNumberText(random.text(20))};
            break;
        default:
            if (random.pick(2) == 0) {
                note = random.text(60);
            }
        }
        const ShownOutcome shown{
            bolt::kAllChecks[random.pick(bolt::kAllChecks.size())], outcome, note,
            random.pick(2) == 0 ? std::optional<std::size_t>(random.pick(1u << 30)) : std::nullopt};
        std::ostringstream library;
        print_json(shown, library);
        std::string written;
        writer.append(written, shown);
        ASSERT_EQ(written, library.str()) << "row " << row;

        const auto parsed = nlohmann::ordered_json::parse(written, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << written;
        // A symbol held twice keeps its last value, as an object keyed by symbol does.
        std::map<std::string, double> last;
        for (const bolt::Quantity& quantity : outcome.sheet.quantities()) {
            last[std::string(quantity.symbol)] = quantity.value;
        }
        for (const auto& [symbol, value] : last) {
            const auto found = parsed["values"].find(symbol);
            if (found == parsed["values"].end()) {
                continue; // a symbol that is no UTF-8 is written with replacements
            }
            if (std::isfinite(value)) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(found->get<double>()),
                          std::bit_cast<std::uint64_t>(value))
                    << written;
            } else {
                EXPECT_TRUE(found->is_null()) << written;
            }
        }
    }
}

} // namespace
} // namespace boltcli
