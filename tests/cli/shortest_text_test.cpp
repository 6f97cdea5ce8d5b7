/*
 * Compares ShortestText with bolt::write_shortest on the same values and separators. Fixed edge
 * values, seeded random doubles and the neighbours of powers of ten are gathered first; then one
 * writer goes through the whole list once for each separator.
 */
#include "checks/number_text.h"
#include "cli/outcome_output.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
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
    // Random bit patterns spread over the whole exponent range, where evenly drawn values would
    // crowd near the top; infinities and NaNs are dropped.
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (int exponent = -30; exponent <= 30; ++exponent) {
        const double power = std::pow(10.0, exponent);
        // The doubles just below and just above each power, where the number of digits or the
        // exponent can change.
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    // One object serves all writes, so anything left over from a longer text would show in the
    // next.
    ShortestText text;
    // These take 1, 1, 2 and 4 bytes in UTF-8.
    for (const char32_t separator : {U'.', U',', U'·', U'\U0001F529'}) {
        const bolt::DecimalSeparator decimal(separator);
        for (const double value : values) {
            EXPECT_EQ(text.write(value, decimal), bolt::write_shortest(value, decimal)) << value;
        }
    }
}

} // namespace
} // namespace boltcli
