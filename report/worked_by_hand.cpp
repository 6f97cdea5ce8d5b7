/*
 * Evaluates a step's formula and finds how many digits its inputs must show for the printed result
 * to follow from them. A recursive-descent reader works directly on the tokens, one method for
 * each level of precedence, and computes while it reads instead of building a tree. An empty
 * optional from any level travels up and ends the whole reading. substitution_digits repeats that
 * evaluation with the inputs rounded ever less coarsely until the written result matches.
 */
#include "report/worked_by_hand.h"

#include "checks/significant_digits.h"
#include "checks/step_formula.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace bolt::report {
namespace {

using ValueOf = std::function<std::optional<double>(std::string_view)>;

// A recursive reading of the formula's tokens, blanks left out:
//   sum     := product (("+" | "−" | "-") product)*
//   product := power (("×" | "*" | "/" | "÷") power)*
//   power   := operand ("²" | "³")*
//   operand := number | symbol | "π" | "(" sum ")" | ("−" | "-") power
class HandWorking {
public:
    // Blanks are dropped here so that the reading methods never have to skip them. The function is
    // held by reference and must outlive this object.
    HandWorking(std::string_view formula, const ValueOf& value_of) : value_of_(value_of) {
        for (const FormulaToken token : FormulaTokens(formula)) {
            if (!(token.kind == FormulaTokenKind::Operator && token.text == " ")) {
                tokens_.push_back(token);
            }
        }
    }

    std::optional<double> value() {
        const std::optional<double> result = sum();
        // Tokens left over mean the text was not one whole expression: "2 3" stops after the 2 and
        // gives no value.
        if (at_ != tokens_.size()) {
            return std::nullopt;
        }
        return result;
    }

private:
    // Moves on only when the operator matches, so callers can try one sign after another at the
    // same place.
    bool take(std::string_view op) {
        if (at_ < tokens_.size() && tokens_[at_].kind == FormulaTokenKind::Operator &&
            tokens_[at_].text == op) {
            ++at_;
            return true;
        }
        return false;
    }

    std::optional<double> sum() {
        std::optional<double> left = product();
        // Looping instead of recursing on the right side keeps the order left to right: 8 − 3 − 2
        // is 5 − 2 = 3. A missing right operand empties `left` and ends the loop.
        while (left) {
            if (take("+")) {
                const std::optional<double> right = product();
                left = right ? std::optional(*left + *right) : std::nullopt;
            } else if (take("−") || take("-")) {
                const std::optional<double> right = product();
                left = right ? std::optional(*left - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return left;
    }

    std::optional<double> product() {
        std::optional<double> left = power();
        while (left) {
            // Multiplication and division share one level, so 6 / 2 × 3 is 3 × 3 = 9.
            if (take("×") || take("*")) {
                const std::optional<double> right = power();
                left = right ? std::optional(*left * *right) : std::nullopt;
            } else if (take("/") || take("÷")) {
                const std::optional<double> right = power();
                left = right ? std::optional(*left / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return left;
    }

    std::optional<double> power() {
        std::optional<double> base = operand();
        while (base) {
            // Exponents bind tighter than products, so 2 × 3² is 18; marks in a row apply one
            // after the other.
            if (take("²")) {
                base = *base * *base;
            } else if (take("³")) {
                base = *base * *base * *base;
            } else {
                break;
            }
        }
        return base;
    }

    std::optional<double> operand() {
        if (at_ >= tokens_.size()) {
            return std::nullopt;
        }
        const FormulaToken token = tokens_[at_];
        if (token.kind == FormulaTokenKind::Number) {
            ++at_;
            double number = 0;
            const auto [end, error] =
                std::from_chars(token.text.data(), token.text.data() + token.text.size(), number);
            // The whole token has to be read as a number; a partly readable one gives no value.
            if (error != std::errc{} || end != token.text.data() + token.text.size()) {
                return std::nullopt;
            }
            return number;
        }
        if (token.kind == FormulaTokenKind::Symbol) {
            ++at_;
            return value_of_(token.text);
        }
        if (take("π")) {
            return std::numbers::pi;
        }
        if (take("(")) {
            const std::optional<double> inside = sum();
            return inside && take(")") ? inside : std::nullopt;
        }
        if (take("−") || take("-")) {
            // Negating a power, not an operand, makes −3² come out as −9.
            const std::optional<double> negated = power();
            return negated ? std::optional(-*negated) : std::nullopt;
        }
        return std::nullopt;
    }

    const ValueOf& value_of_;
    std::vector<FormulaToken> tokens_;
    std::size_t at_ = 0;
};

// `value` as it reads back from its text at `digits` significant digits.
double as_written(double value, int digits) {
    const std::string text = write_significant(value, digits, DecimalSeparator{});
    // from_chars leaves `read` untouched when it fails, so a text it cannot read gives back the
    // unrounded value.
    double read = value;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

} // namespace

std::optional<double> work_by_hand(std::string_view formula, const ValueOf& value_of) {
    return HandWorking(formula, value_of).value();
}

int substitution_digits(std::string_view formula, const ValueOf& value_of,
                        const std::function<std::string(double)>& write_result,
                        const std::string& written_result, int least) {
    constexpr int kMostDigits = 17;
    // The loop tries counts below 17 only. Seventeen significant digits are enough to write a
    // double so that it reads back unchanged, so that count is returned without a trial.
    for (int digits = least; digits < kMostDigits; ++digits) {
        const ValueOf rounded = [&](std::string_view symbol) -> std::optional<double> {
            const std::optional<double> value = value_of(symbol);
            // Unknown symbols and non-finite values pass through as they are, since there are no
            // digits to round.
            if (!value || !std::isfinite(*value)) {
                return value;
            }
            return as_written(*value, digits);
        };
        const std::optional<double> worked = work_by_hand(formula, rounded);
        // A formula that cannot be worked fails at any number of digits, so the search stops with
        // the smallest count.
        if (!worked) {
            return least;
        }
        // The comparison is between written texts, because the reader checks the printed digits
        // and not the double behind them.
        if (write_result(*worked) == written_result) {
            return digits;
        }
    }
    return kMostDigits;
}

} // namespace bolt::report
