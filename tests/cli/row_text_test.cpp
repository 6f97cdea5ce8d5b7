#include "cli/csv_records.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace boltcli {
namespace {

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
