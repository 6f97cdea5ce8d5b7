#include "margins/limit_text.h"

#include "checks/significant_digits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace bolt::margins {

namespace {

constexpr int kSignificantDigits = 4;

// Plain digits from 1e-6 to below 1e15, an exponent form with a small "e"
// outside, which the number rules read back as typed.
constexpr Notation kLimitNotation{15, -6, 'e', 0};

// A whole number of 17 digits or more is no easier to read than its first four.
constexpr double kLongestWholeNumber = 1e17;

constexpr std::string_view kMinus = "−"; // U+2212

// Whole units for forces and speeds; a count is whole when it is (the checks
// take fractional counts too, and 5.5 bolts are not shown as 6).
bool whole_numbers(Field field, double value) {
    const std::string_view unit = input_field(field).unit_caption;
    return counts_bolts(field) ? value == std::round(value) : unit == "N" || unit == "rpm";
}

// `value` at the field's precision: 4 significant digits, or whole units. A
// value below one unit keeps its digits: rounded to a whole unit it could
// become 0, which a check may not take (a rated speed of 0 divides by zero).
std::string shown(Field field, double value, Rounding rounding, DecimalSeparator separator) {
    const double magnitude = std::fabs(value);
    if (whole_numbers(field, value) && magnitude >= 1 && magnitude < kLongestWholeNumber) {
        return write_digits(rounded_to_place(exact_digits(value), 0, rounding), separator,
                            kLimitNotation);
    }
    return write_significant(value, kSignificantDigits, separator, rounding, kLimitNotation);
}

std::string fixed(double magnitude, int decimals) {
    std::array<char, 512> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                   std::chars_format::fixed, decimals);
    return {digits.data(), end.ptr};
}

bool all_zeros(std::string_view digits) {
    return digits.find_first_not_of("0.") == std::string_view::npos;
}

// A number as people read it: a true minus sign, in an exponent too
// ("5.816e−304"), as the margins are written.
std::string written(std::string number) {
    for (std::size_t at = number.find('-'); at != std::string::npos;
         at = number.find('-', at + kMinus.size())) {
        number.replace(at, 1, kMinus);
    }
    return number;
}

// The texts of one margin in one language.
class Writer {
public:
    Writer(const InputMargin& margin, const CheckInputs& inputs, DecimalSeparator separator,
           Language language)
        : margin_(margin), inputs_(inputs), separator_(separator),
          english_(language == Language::English) {}

    std::string cell() const {
        if (const Finding* finding = margin_.decisive()) {
            if (!margin_.current_safe && !margin_.made_safe_at(*finding) &&
                finding->kind != FindingKind::NeedsRequiredFactor) {
                return nothing_makes_safe();
            }
            return change(*finding);
        }
        switch (margin_.kind) {
        case MarginKind::DoesNotMoveFactor:
            return english_ ? "does not move the factor" : "不影响安全系数";
        case MarginKind::NoLimitInRange:
            return no_limit();
        default:
            return {};
        }
    }

    std::string margin() const {
        const Finding* finding = margin_.decisive();
        const std::optional<double> to = margin_.moved_to();
        if (finding == nullptr || !to ||
            (finding->kind == FindingKind::NeedsRequiredFactor &&
             !margin_.made_safe_at(*finding))) {
            return {};
        }
        if (!counts_bolts(margin_.field)) {
            return shown_percent(finding->margin_percent, separator_);
        }
        if (margin_.current != std::round(margin_.current)) {
            // No whole number of bolts leads from a fractional count: the
            // whole count it reaches, and how that one ends.
            const RunState reached = finding->kind == FindingKind::FaultInRange ? RunState::Fault
                                     : margin_.current_safe                     ? RunState::Unsafe
                                                                                : RunState::Safe;
            return count_verdict(*to, reached);
        }
        const double bolts = *to - margin_.current;
        const std::string count = value_text(std::fabs(bolts));
        const bool fewer = bolts < 0;
        if (english_) {
            const std::string moved = count == "1"
                                          ? (fewer ? "one bolt fewer" : "one bolt more")
                                          : count + (fewer ? " bolts fewer" : " more bolts");
            return margin_.current_safe ? moved + " is not safe" : moved;
        }
        const std::string moved = std::string(fewer ? "少 " : "多 ") + count + " 个";
        return margin_.current_safe ? moved + "即不安全" : moved;
    }

private:
    std::string with_unit(std::string text) const {
        if (const std::string_view unit = shown_unit(margin_.field, inputs_); !unit.empty()) {
            text += ' ';
            text += unit;
        }
        return text;
    }

    std::string value_text(double value) const {
        return written(shown_value(margin_.field, value, separator_));
    }

    std::string place_text(const Finding& finding) const {
        return written(shown_place(margin_, finding, separator_).text);
    }

    std::string symbol() const { return std::string(input_field(margin_.field).symbol); }

    // What an unsafe design's change needs: "needs F ≥ …", "需 F ≥ …".
    std::string needs() const {
        return margin_.current_safe ? std::string()
                                    : (english_ ? "needs " : "需 ") + symbol() + " ";
    }

    std::string change(const Finding& finding) const {
        const bool upward = finding.place > margin_.current;
        const ShownPlace shown = shown_place(margin_, finding, separator_);
        const std::string shown_text = written(shown.text);
        switch (finding.kind) {
        case FindingKind::Limit:
            if (counts_bolts(margin_.field) &&
                finding.limit.last_safe != std::round(finding.limit.last_safe)) {
                // A fractional count with no whole one of its verdict beside it.
                return count_verdict(finding.place, RunState::Unsafe);
            }
            return needs() + std::string(side_sign(finding.limit.safe_side)) + ' ' +
                   with_unit(shown_text);
        case FindingKind::Pole: {
            // A safe design's safe side ends at the pole, an unsafe one's
            // begins past it; the place shown is on that side, the pole just
            // beyond it.
            const bool safe_below = margin_.current_safe == upward;
            const bool pole_above = safe_below;
            const std::string place = needs() + (safe_below ? "< " : "> ") + with_unit(shown_text);
            const bool beyond_up = margin_.current_safe ? pole_above : !pole_above;
            if (english_) {
                return place + ": just " + (pole_above ? "above" : "below") +
                       " it the factor goes through infinity, and " +
                       (beyond_up ? "above" : "below") + " that the joint " +
                       (margin_.current_safe ? "is not safe" : "is safe");
            }
            return place + "（略" + (pole_above ? "高" : "低") + "于此处安全系数经过无穷大，" +
                   (beyond_up ? "高" : "低") + "于该点即" +
                   (margin_.current_safe ? "不安全" : "安全") + "）";
        }
        case FindingKind::FaultInRange: {
            std::string other;
            if (finding.at_other_diameter) {
                other = std::string(input_field(margin_.field == Field::FlangeDiameterA
                                                    ? Field::FlangeDiameterC
                                                    : Field::FlangeDiameterA)
                                        .symbol);
            }
            const std::string place = symbol() + " = " + with_unit(shown_text);
            if (shown.verdict == RunState::Fault) {
                // The place shown is the fault's own.
                const std::string at =
                    other.empty() ? place
                                  : symbol() + " = " + other + " = " + with_unit(shown_text);
                return english_ ? "the check faults at " + at : at + " 处计算出错";
            }
            // The place shown keeps the current verdict; the fault lies within
            // its last digit beyond it.
            const std::string where = upward ? "above" : "below";
            if (english_) {
                return "the check faults just " + where + " " + place +
                       (other.empty() ? "" : ", where " + symbol() + " = " + other);
            }
            return "略" + std::string(upward ? "高" : "低") + "于 " + place + " 处" +
                   (other.empty() ? "" : "（" + symbol() + " = " + other + "）") + "计算出错";
        }
        case FindingKind::NeedsRequiredFactor:
            return unknown_count(finding);
        case FindingKind::NothingInRange:
            break;
        }
        return {};
    }

    std::string count_verdict(double count, RunState state) const {
        const std::string text = value_text(count);
        const bool safe = state == RunState::Safe;
        if (english_) {
            return text + (state == RunState::Fault ? ": the check faults"
                                                    : (safe ? " is safe" : " is not safe"));
        }
        return text + " 个" +
               (state == RunState::Fault ? "时计算出错" : (safe ? "安全" : "不安全"));
    }

    // "6 is safe; at 5 a required factor must be given; 4 is not safe"; on
    // an unsafe design, the count past those that makes it safe: "needs z ≥ 6
    // (at 5 a required factor must be given)".
    std::string unknown_count(const Finding& finding) const {
        std::string asking = value_text(finding.place);
        if (finding.asks_to != finding.place) {
            asking += (english_ ? " to " : " 至 ") + value_text(finding.asks_to);
        }
        const std::string asks = english_ ? "at " + asking + " a required factor must be given"
                                          : asking + " 个时须另给要求安全系数";
        if (const std::optional<double> safe = margin_.made_safe_at(finding)) {
            const std::string needed =
                needs() + (*safe > margin_.current ? "≥ " : "≤ ") + value_text(*safe);
            return needed + (english_ ? " (" + asks + ")" : "（" + asks + "）");
        }
        std::string text = count_verdict(margin_.current,
                                         margin_.current_safe ? RunState::Safe : RunState::Unsafe) +
                           (english_ ? "; " : "；") + asks;
        if (finding.beyond) {
            text += (english_ ? "; " : "；") + count_verdict(*finding.beyond, finding.beyond_state);
        }
        return text;
    }

    // The range over which the verdict holds: "no limit up to 439 kgf".
    std::string no_limit() const {
        if (margin_.below_searched && margin_.above_searched) {
            const std::string low = place_text(margin_.below);
            const std::string high = with_unit(place_text(margin_.above));
            return english_ ? "no limit from " + low + " to " + high
                            : low + " 至 " + high + " 无极限";
        }
        return no_limit_on(margin_.above_searched);
    }

    // One side's range: "no limit down to 0.184 mm".
    std::string no_limit_on(bool up) const {
        const std::string end = with_unit(place_text(up ? margin_.above : margin_.below));
        if (english_) {
            return std::string(up ? "no limit up to " : "no limit down to ") + end;
        }
        return "至 " + end + " 无极限";
    }

    // An unsafe design that no value found makes safe: what the search met on
    // each side, lower side first ("the check faults just below L = 5.816e−304
    // mm; no limit up to 184000 mm"), and nothing offered as what it needs.
    std::string nothing_makes_safe() const {
        std::string text;
        const std::pair<const Finding*, bool> sides[] = {{&margin_.below, margin_.below_searched},
                                                         {&margin_.above, margin_.above_searched}};
        for (const auto& [side, searched] : sides) {
            if (!searched) {
                continue;
            }
            if (!text.empty()) {
                text += english_ ? "; " : "；";
            }
            text += side->changes() ? change(*side) : no_limit_on(side == &margin_.above);
        }
        return text;
    }

    const InputMargin& margin_;
    const CheckInputs& inputs_;
    DecimalSeparator separator_;
    bool english_;
};

} // namespace

std::string_view side_sign(SafeSide side) {
    return side == SafeSide::Below ? "≤" : "≥";
}

std::string shown_value(Field field, double value, DecimalSeparator separator) {
    return shown(field, value, Rounding::ToNearest, separator);
}

namespace {

// `edge` at the field's precision, on the side of it that `side` names.
std::string shown_within(Field field, double edge, SafeSide side, DecimalSeparator separator) {
    // The nearest text, when typing it gives a value on that side: the double
    // nearest 0.3 lies below 0.3, yet typing "0.3" gives that very double.
    const std::string nearest = shown(field, edge, Rounding::ToNearest, separator);
    const double typed = read_number(nearest, separator).value;
    if (side == SafeSide::Below ? typed <= edge : typed >= edge) {
        return nearest;
    }
    // Otherwise the text rounded toward that side, which reads back on it
    // too: below is toward minus infinity, above toward plus infinity.
    return shown(field, edge, side == SafeSide::Below ? Rounding::Downward : Rounding::Upward,
                 separator);
}

} // namespace

std::string shown_limit(Field field, const Limit& limit, DecimalSeparator separator) {
    return shown_within(field, limit.last_safe, limit.safe_side, separator);
}

ShownPlace shown_place(const InputMargin& margin, const Finding& finding,
                       DecimalSeparator separator) {
    const Field field = margin.field;
    const bool upward = finding.place > margin.current;
    const RunState current = margin.current_safe ? RunState::Safe : RunState::Unsafe;
    // The current verdict's side, which ends at `last_same`.
    const auto current_side = [&] {
        return ShownPlace{shown_within(field, finding.last_same,
                                       upward ? SafeSide::Below : SafeSide::Above, separator),
                          current};
    };
    if (counts_bolts(field) && finding.kind == FindingKind::NeedsRequiredFactor) {
        const std::optional<double> safe = margin.made_safe_at(finding);
        return safe ? ShownPlace{shown_value(field, *safe, separator), RunState::Safe}
                    : ShownPlace{shown_value(field, finding.place, separator),
                                 RunState::NeedsRequiredFactor};
    }
    switch (finding.kind) {
    case FindingKind::Limit:
        return {shown_limit(field, finding.limit, separator), RunState::Safe};
    case FindingKind::Pole: {
        if (margin.current_safe) {
            return current_side();
        }
        // What an unsafe design needs begins past the pole: on the double
        // after it where the check divides by zero on the pole itself.
        const double past = finding.fault == FaultKind::DivisionByZero
                                ? std::nextafter(finding.place, upward ? INFINITY : -INFINITY)
                                : finding.place;
        return {shown_within(field, past, upward ? SafeSide::Above : SafeSide::Below, separator),
                RunState::Safe};
    }
    case FindingKind::FaultInRange: {
        // The fault's own place where its text reads back as it (A's value
        // for C, a torque of 0); else the current verdict's side.
        const std::string nearest = shown_value(field, finding.place, separator);
        if (read_number(nearest, separator).value == finding.place) {
            return {nearest, RunState::Fault};
        }
        return current_side();
    }
    case FindingKind::NeedsRequiredFactor:
        return {shown_value(field, finding.place, separator), RunState::NeedsRequiredFactor};
    case FindingKind::NothingInRange:
        break;
    }
    // The end of the range searched, within it.
    return {
        shown_within(field, finding.place, upward ? SafeSide::Below : SafeSide::Above, separator),
        current};
}

std::string shown_percent(double percent, DecimalSeparator separator) {
    if (std::isnan(percent)) {
        return {};
    }
    const double magnitude = std::fabs(percent);
    // One decimal, or two significant digits of a move that one decimal shows as 0.
    int decimals = 1;
    while (magnitude != 0 && all_zeros(fixed(magnitude, decimals))) {
        ++decimals;
    }
    std::string text = fixed(magnitude, decimals == 1 ? 1 : decimals + 1);
    text.replace(text.find('.'), 1, separator.utf8());
    const std::string_view sign = magnitude == 0 ? "" : (percent < 0 ? kMinus : "+");
    return std::string(sign) + text + "%";
}

std::string_view shown_unit(Field field, const CheckInputs& inputs) {
    // The firing pressure is in the unit its toggle shows.
    return field == Field::FiringPressure ? std::string_view(inputs.unit_caption())
                                          : input_field(field).unit_caption;
}

std::string_view limit_heading(bool current_safe, Language language) {
    if (language == Language::English) {
        return current_safe ? "limit" : "needed to be safe";
    }
    return current_safe ? "极限（安全侧）" : "安全所需";
}

std::string_view factor_cancelled_text(Language language) {
    return language == Language::English ? "the required factor was cancelled: no margins"
                                         : "要求安全系数已取消，不计算裕度";
}

std::string limit_cell(const InputMargin& margin, const CheckInputs& inputs,
                       DecimalSeparator separator, Language language) {
    return Writer(margin, inputs, separator, language).cell();
}

std::string margin_cell(const InputMargin& margin, DecimalSeparator separator, Language language) {
    static const CheckInputs kNoInputs;
    return Writer(margin, kNoInputs, separator, language).margin();
}

std::string limit_phrase(const InputMargin& margin, const CheckInputs& inputs,
                         DecimalSeparator separator) {
    std::string phrase(input_field(margin.field).caption);
    phrase += ' ';
    phrase += limit_cell(margin, inputs, separator, Language::Chinese);
    const std::string moved = margin_cell(margin, separator, Language::Chinese);
    if (moved.empty()) {
        return phrase;
    }
    // A text that ends in its own brackets takes the margin inside them.
    constexpr std::string_view kClose = "）";
    if (phrase.ends_with(kClose)) {
        phrase.replace(phrase.size() - kClose.size(), kClose.size(), "；" + moved + "）");
        return phrase;
    }
    return phrase + "（" + moved + "）";
}

} // namespace bolt::margins
