/*
 * Draws test inputs from a seeded engine: field texts, doubles, decimal counts, filled-in engines
 * and user answers. Field texts are assembled by number_in_grammar, and about a third then pass
 * through mutated, which edits them or swaps in a fixed text. Engine fields take another path: a
 * value is drawn, formatted by typed_text and stored under its field. The only shared state is the
 * caller's engine, so adding, removing or reordering a draw changes the inputs that follow for the
 * same seed.
 */
#include "tests/differential/random_inputs.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bolt::differential {
namespace {

// Returns 0 to n - 1; n must not be zero. The remainder favours low values, but negligibly for a
// 64-bit draw and the small n used here.
std::size_t below(Random& random, std::size_t n) {
    return static_cast<std::size_t>(random() % n);
}

bool chance(Random& random, double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

// Each slot is equally likely, so a value listed twice comes up twice as often; plausible_inputs
// weights its bolt counts this way.
template <class T, std::size_t N> const T& pick(Random& random, const std::array<T, N>& choices) {
    return choices[below(random, N)];
}

std::string replaced_points(std::string text, std::string_view separator) {
    std::string out;
    for (const char c : text) {
        if (c == '.') {
            out += separator;
        } else {
            out += c;
        }
    }
    return out;
}

// Mostly a few digits, sometimes up to 30, now and then a few hundred.
std::size_t digit_count(Random& random) {
    // Of 100 rolls about 15 give no digits, 45 give 1 to 3, 25 give 4 to 19, 12 give 20 to 30 and
    // 3 give 31 to 400. Nineteen digits is also where check_reading stops asking for the exact
    // double.
    const std::size_t roll = below(random, 100);
    if (roll < 15) {
        return 0;
    }
    if (roll < 60) {
        return 1 + below(random, 3);
    }
    if (roll < 85) {
        return 4 + below(random, 16);
    }
    if (roll < 97) {
        return 20 + below(random, 11);
    }
    return 31 + below(random, 370);
}

// Random digits, or runs of nines (carries) and of zeros (scaling only).
std::string digits(Random& random, std::size_t count) {
    std::string text;
    // Drawn once for the whole run, not per digit: one run in ten is all nines, one in ten is
    // zeros with a random last digit, as in "0007".
    const std::size_t kind = below(random, 10);
    for (std::size_t i = 0; i < count; ++i) {
        if (kind == 0) {
            text += '9';
        } else if (kind == 1) {
            text += i + 1 == count ? static_cast<char>('0' + below(random, 10)) : '0';
        } else {
            text += static_cast<char>('0' + below(random, 10));
        }
    }
    return text;
}

std::string exponent_digits(Random& random) {
    constexpr std::array<std::string_view, 8> kEdges = {"5000",  "50000", "4999", "0500",
                                                        "00499", "5001",  "500",  "0000000000501"};
    switch (below(random, 8)) {
    case 0:
        return "";
    case 1:
        return std::to_string(below(random, 100));
    case 2: // the double range, overflow and subnormals
        return std::to_string(280 + below(random, 50));
    case 3: // where the exponent digits stop being read
        return std::string(below(random, 3), '0') + std::to_string(490 + below(random, 20));
    case 4: // the extended range
        return std::to_string(4900 + below(random, 100));
    case 5:
        return std::string(pick(random, kEdges));
    case 6:
        // Long to read yet small in value, so a limit on digits and a limit on value give
        // different answers.
        return std::string(1 + below(random, 20), '0') + std::to_string(below(random, 30));
    default:
        return std::to_string(300 + below(random, 30));
    }
}

// A decimal close to, or exactly at, the midpoint between two neighbouring
// doubles, where reading at extended precision first and rounding to double
// second decides the last bit.
std::string midpoint_text(Random& random) {
    char text[64];
    if (chance(random, 0.5)) {
        // An odd 54-bit integer times a small power of two: an exact midpoint
        // with at most 19 digits.
        const std::uint64_t odd = (random() >> 10) | (std::uint64_t{1} << 53) | 1;
        // From 2^53 to 2^54 doubles lie 2 apart, so an odd integer is halfway: 9007199254740993
        // sits between ...992 and ...994. Shifting by up to 9 bits keeps it a midpoint and below
        // 2^63, which fits the type.
        const std::uint64_t value = odd << below(random, 10);
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
        return text;
    }
    // A 53-bit integer with its top bit set, as wide as a double's significand. With exponents
    // from -1070 to 929 the value stays between 2^-1018 and 2^982, clear of subnormals and
    // overflow, so half a unit really leads to the midpoint.
    const auto mantissa = static_cast<long double>((random() >> 11) | (std::uint64_t{1} << 52));
    const int exponent = static_cast<int>(below(random, 2000)) - 1070;
    const long double lower = std::ldexp(mantissa, exponent);
    // The half unit needs a 54th significant bit; added in double, it would round to one of the
    // neighbours.
    const long double midpoint = lower + std::ldexp(0.5L, exponent);
    // Prints 18 to 25 significant digits, often too few for the exact midpoint, so the text can
    // fall slightly to either side.
    std::snprintf(text, sizeof text, "%.*Le", static_cast<int>(17 + below(random, 8)), midpoint);
    return text;
}

std::string number_in_grammar(Random& random, std::string_view separator) {
    if (chance(random, 0.08)) {
        return replaced_points(midpoint_text(random), separator);
    }
    std::string text(chance(random, 0.3) ? below(random, 4) : 0, ' ');
    if (chance(random, 0.4)) {
        text += chance(random, 0.6) ? '-' : '+';
    }
    std::string whole = digits(random, digit_count(random));
    if (chance(random, 0.1)) {
        whole.insert(0, 1 + below(random, 3), '0');
    }
    text += whole;
    // Without whole digits the separator is forced, or the text could be nothing but blanks, a
    // sign and an exponent. The fraction may still be empty, leaving the separator alone.
    if (whole.empty() || chance(random, 0.6)) {
        text += separator;
        text += digits(random, digit_count(random));
    }
    if (chance(random, 0.55)) {
        text += chance(random, 0.5) ? 'e' : 'E';
        const std::size_t sign = below(random, 3);
        text += sign == 0 ? "" : sign == 1 ? "+" : "-";
        text += exponent_digits(random);
    }
    text.append(chance(random, 0.3) ? below(random, 4) : 0, ' ');
    return text;
}

// A piece can leave a valid number, as when "5" put into "12" gives "152", so a mutated text is
// not bound to be outside the grammar. The null character needs its explicit length, since a
// string_view built from the bare literal would be empty.
constexpr std::array<std::string_view, 36> kHostilePieces = {
    "\t",
    ",",
    ".",
    " ",
    "_",
    "'",
    "0x",
    "x",
    "inf",
    "nan",
    "Infinity",
    "NaN",
    "e",
    "E",
    "+",
    "-",
    "\xD9\xA1",     // ARABIC-INDIC DIGIT ONE
    "\xEF\xBC\x93", // FULLWIDTH DIGIT THREE
    "\xC2\xA0",     // NO-BREAK SPACE
    "\xC2",         // a lead byte alone
    "\xD9",
    "\xE3\x80",
    std::string_view("\0", 1),
    "\r",
    "\n",
    "\x7F",
    "\xFF",
    "\xE2\x88\x92", // MINUS SIGN
    "d",
    "1 000",
    "\xD9\xAB",     // ARABIC DECIMAL SEPARATOR
    "\xC2\xB7",     // MIDDLE DOT
    "\xE3\x80\x82", // IDEOGRAPHIC FULL STOP
    "e500",
    "e5000",
    "5",
};

constexpr std::array<std::string_view, 20> kHostileTexts = {
    "",
    " ",
    "   ",
    "-",
    "+",
    ".",
    "e",
    "e5",
    "inf",
    "-nan",
    "0x1p3",
    "1,000",
    "1.000,5",
    "1 000",
    "\t5",
    "5\t",
    "+-5",
    "5..",
    "\xD9\xA1\xD9\xA2",
    "\xEF\xBC\x91\xEF\xBC\x92",
};

std::string mutated(Random& random, std::string text) {
    if (chance(random, 0.15)) {
        return std::string(pick(random, kHostileTexts));
    }
    const std::size_t changes = 1 + below(random, 2);
    for (std::size_t i = 0; i < changes; ++i) {
        // Positions count bytes and include the end, so an insertion may append and a multi-byte
        // separator may be cut in two. Replacing or erasing at the end does nothing, which also
        // covers an empty text.
        const std::size_t at = below(random, text.size() + 1);
        switch (below(random, 3)) {
        case 0:
            text.insert(at, pick(random, kHostilePieces));
            break;
        case 1:
            if (at < text.size()) {
                text.replace(at, 1 + below(random, 2), pick(random, kHostilePieces));
            }
            break;
        default:
            if (at < text.size()) {
                text.erase(at, 1);
            }
            break;
        }
    }
    return text;
}

// A decimal "w.ddd5", read to the nearest double and moved a few units in the
// last place: just below, at or just above a half of the last decimal.
double near_decimal_half(Random& random) {
    // Up to two digits before the 5 put the tie at zero, one or two decimals, the counts
    // random_decimals favours: "12.", "34" and "5" give 12.345, a tie at two decimals.
    std::string text = std::to_string(below(random, 1'000'000)) + ".";
    text += digits(random, below(random, 3));
    text += '5';
    double value = std::strtod(text.c_str(), nullptr);
    // Each step picks its own direction, so steps can cancel. Even with none the value may miss
    // the tie, as 12.345 has no exact double.
    for (std::size_t steps = below(random, 5); steps > 0; --steps) {
        value = std::nextafter(value, chance(random, 0.5) ? HUGE_VAL : -HUGE_VAL);
    }
    return value;
}

} // namespace

std::string random_field_text(Random& random, std::string_view separator) {
    std::string text = number_in_grammar(random, separator);
    return chance(random, 0.35) ? mutated(random, std::move(text)) : text;
}

double uniform(Random& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

double random_double(Random& random) {
    // Raw bit patterns and non-finite values carry their own sign and ignore this one.
    const double sign = chance(random, 0.3) ? -1.0 : 1.0;
    const std::size_t roll = below(random, 100);
    if (roll < 35) {
        const int exponent = static_cast<int>(below(random, 45)) - 22;
        return sign * static_cast<double>(uniform(random, 1.0, 10.0) *
                                          std::pow(10.0L, static_cast<long double>(exponent)));
    }
    if (roll < 55) {
        std::uint64_t bits = random();
        // Keep the exponent field below all ones: no infinity or NaN here.
        if (((bits >> 52) & 0x7FF) == 0x7FF) {
            // Turns the exponent field 0x7FF into 0x3FF, giving a magnitude from 1 up to 2 with
            // the sign and fraction bits kept.
            bits &= ~(std::uint64_t{1} << 62);
        }
        return std::bit_cast<double>(bits);
    }
    if (roll < 72) {
        return sign * near_decimal_half(random);
    }
    if (roll < 82) { // exactly a half, a quarter or an eighth
        // The sum is exact: below 2^24 with three fraction bits, well within 53. A draw of 4 gives
        // a half, 2 a quarter, 1 an eighth and 0 a whole number.
        return sign * (static_cast<double>(below(random, 10'000'000)) +
                       static_cast<double>(below(random, 8)) / 8.0);
    }
    if (roll < 89) { // where the scientific form begins
        double value = chance(random, 0.5) ? 1e18 : uniform(random, 1e17, 1e19);
        for (std::size_t steps = below(random, 4); steps > 0; --steps) {
            value = std::nextafter(value, chance(random, 0.5) ? HUGE_VAL : 0.0);
        }
        return sign * value;
    }
    if (roll < 95) { // zero, subnormal and tiny
        constexpr std::array<double, 5> kTiny = {0.0, std::numeric_limits<double>::denorm_min(),
                                                 std::numeric_limits<double>::min(), 1e-300, 0.004};
        // A negative sign on 0.0 gives minus zero. Scaling leaves zero as it is and keeps the
        // smallest subnormal within the subnormals.
        return sign * pick(random, kTiny) * (chance(random, 0.5) ? 1.0 : uniform(random, 1, 1000));
    }
    if (roll < 98) {
        return sign * std::ldexp(1.0, static_cast<int>(below(random, 2000)) - 1000);
    }
    constexpr std::array<double, 3> kNonFinite = {std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity(),
                                                  std::numeric_limits<double>::quiet_NaN()};
    return pick(random, kNonFinite);
}

int random_decimals(Random& random) {
    // The wider range includes 0 to 2 again, so those come up in about 83 of 100 draws.
    return static_cast<int>(chance(random, 0.8) ? below(random, 3) : below(random, 18));
}

std::string typed_text(Random& random, double value, std::string_view separator) {
    // Room for the longest form: the largest double under "%.3f" takes 309 digits, a point, three
    // decimals and perhaps a sign, 314 characters.
    char text[512];
    // Only the 17-digit form, two draws in six, is sure to keep the exact double. The others
    // round, so a caller cannot assume the field holds `value` itself.
    switch (below(random, 6)) {
    case 0:
        std::snprintf(text, sizeof text, "%.6g", value);
        break;
    case 1:
        std::snprintf(text, sizeof text, "%.3f", value);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%.4e", value);
        break;
    case 3:
        std::snprintf(text, sizeof text, "%.15g", value);
        break;
    default:
        std::snprintf(text, sizeof text, "%.17g", value);
        break;
    }
    // Relies on the C locale's decimal point being a full stop, since snprintf writes that point.
    std::string typed = replaced_points(text, separator);
    if (chance(random, 0.3)) {
        for (char& c : typed) {
            c = c == 'e' ? 'E' : c;
        }
    }
    // Goes in before the blanks so that the plus touches the number.
    if (chance(random, 0.05) && typed.front() != '-') {
        typed.insert(0, 1, '+');
    }
    if (chance(random, 0.1)) {
        typed.insert(0, std::string(1 + below(random, 3), ' '));
    }
    if (chance(random, 0.1)) {
        typed.append(1 + below(random, 3), ' ');
    }
    return typed;
}

CheckInputs plausible_inputs(CheckKind kind, Random& random, std::string_view separator) {
    CheckInputs inputs; // every field empty: a stray read ends in a fault
    const bool in_bar = chance(random, 0.8);
    inputs.set_unit(in_bar ? PressureUnit::Bar : PressureUnit::KgfPerMm2);
    const auto put = [&](Field field, double value) {
        inputs.set_text(field, typed_text(random, value, separator));
    };
    // Must follow the unit set above: 1 kgf/mm2 is about 98 bar, so 0.5 to 2.5 covers nearly the
    // same pressures as 50 to 250 bar.
    const auto pressure = [&] {
        return in_bar ? uniform(random, 50, 250) : uniform(random, 0.5, 2.5);
    };
    const auto count = [&](std::array<double, 4> usual) {
        // About three counts in ten are whole numbers from 1 to 12. The rest come from the list,
        // where Head's 5.5 supplies a count that is not whole.
        return chance(random, 0.7) ? pick(random, usual) : std::round(uniform(random, 1, 12));
    };
    switch (kind) {
    case CheckKind::Conrod:
        put(Field::RatedSpeed, uniform(random, 1000, 6000));
        put(Field::ReciprocatingWeight, uniform(random, 0.5, 5));
        put(Field::RodRotatingWeight, uniform(random, 0.5, 4));
        put(Field::RodCapWeight, uniform(random, 0.1, 1.5));
        put(Field::CrankRadius, uniform(random, 30, 90));
        put(Field::RodLength, uniform(random, 120, 320));
        put(Field::BigEndShellWidth, uniform(random, 15, 40));
        put(Field::BigEndShellBackThickness, uniform(random, 1, 3));
        put(Field::RodBoltDiameter, uniform(random, 8, 18));
        put(Field::RodBoltProofLoad, uniform(random, 40000, 200000));
        break;
    case CheckKind::Head:
        put(Field::HeadBoltProofLoad, uniform(random, 40000, 150000));
        put(Field::HeadBoltCount, count({4, 6, 6, 5.5}));
        put(Field::HeadPressureFaceDiameter, uniform(random, 70, 150));
        put(Field::HeadBoltDiameter, uniform(random, 8, 18));
        put(Field::FiringPressure, pressure());
        break;
    case CheckKind::MainBearing:
        put(Field::FiringPressure, pressure());
        put(Field::MainShellBackWidth, uniform(random, 15, 45));
        put(Field::MainShellBackThickness, uniform(random, 1.2, 3.5));
        put(Field::MainBoltCount, count({2, 2, 4, 3}));
        put(Field::MainBoltDiameter, uniform(random, 10, 22));
        put(Field::MainBoltProofLoad, uniform(random, 60000, 300000));
        put(Field::CylinderBore, uniform(random, 70, 150));
        break;
    case CheckKind::Flywheel: {
        // FlangeDiameterC is drawn as this plus at least 10, so it stays the larger, also when
        // this is zero.
        const double A = chance(random, 0.1) ? 0.0 : uniform(random, 10, 80);
        put(Field::MaxTorque, uniform(random, 100, 1500));
        put(Field::InstantTorqueCoefficient, uniform(random, 1.5, 4));
        put(Field::AdditionalLoadFactor, uniform(random, 1.1, 1.6));
        put(Field::FlangeDiameterA, A);
        put(Field::FlangeDiameterC, A + uniform(random, 10, 120));
        put(Field::FlywheelBoltDiameter, uniform(random, 8, 20));
        put(Field::FlywheelBoltCount, count({6, 8, 6, 10}));
        put(Field::FlywheelBoltProofLoad, uniform(random, 40000, 200000));
        break;
    }
    }
    return inputs;
}

Answers random_answers(Random& random, std::string_view separator) {
    Answers answers;
    answers.confirms_pressure = chance(random, 0.85);
    // Two in ten answers have no factor, six in ten a number from 1 to 6, and two in ten a field
    // text that may not read as a number at all.
    const std::size_t roll = below(random, 10);
    if (roll < 2) {
        answers.typed_factor.reset();
    } else if (roll < 8) {
        answers.typed_factor = typed_text(random, uniform(random, 1, 6), separator);
    } else {
        answers.typed_factor = random_field_text(random, separator);
    }
    return answers;
}

} // namespace bolt::differential
