#include "checks/number_text.h"
#include "cli/csv_records.h"
#include "cli/outcome_output.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace boltcli {
namespace {

// A batch writes the factor into room of its own; it must be the text the
// checks' own writer gives, whatever the value and the separator.
TEST(ShortestText, WritesWhatWriteShortestWrites) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.5,
                                  -2.5,
                                  3.2156920618376077,
                                  1e300,
                                  -1e-300,
                                  1e21,
                                  1e-7,
                                  123456789012345680.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 bits(16);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (int exponent = -30; exponent <= 30; ++exponent) {
        const double power = std::pow(10.0, exponent);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    ShortestText text;
    for (const char32_t separator : {U'.', U',', U'·', U'\U0001F529'}) {
        const bolt::DecimalSeparator decimal(separator);
        for (const double value : values) {
            EXPECT_EQ(text.write(value, decimal), bolt::write_shortest(value, decimal)) << value;
        }
    }
}

// A field goes in quotes exactly when it holds the delimiter, a quote or a
// line break, wherever that stands in it; quotes inside are doubled.
TEST(CsvField, QuotedExactlyWhenItMustBe) {
    std::mt19937 random(16);
    const std::string_view bytes = "ab1.,;\t\"\r\n \xE5\xAE\x89";
    for (const char delimiter : {',', ';', '\t'}) {
        for (int i = 0; i < 5000; ++i) {
            std::string field(random() % 40, 'x');
            // Mostly plain text, now and then one byte of any kind.
            for (char& c : field) {
                if (random() % 16 == 0) {
                    c = bytes[random() % bytes.size()];
                }
            }
            const bool special =
                field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string::npos;
            std::string expected = field;
            if (special) {
                expected.clear();
                for (const char c : field) {
                    expected += c == '"' ? std::string("\"\"") : std::string(1, c);
                }
                expected = '"' + expected + '"';
            }
            std::string written = "x";
            append_csv_field(written, field, delimiter);
            EXPECT_EQ(written, "x" + expected) << field;
        }
    }
}

} // namespace
} // namespace boltcli
