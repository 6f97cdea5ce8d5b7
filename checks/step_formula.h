// What a check's step holds, as a sheet or a report reads it: the symbol of
// the quantity, its unit and the formula that gives it, typeset at compile
// time by the step's own expression (checks/step_expression.h). A check holds
// its values under these symbols; a report puts the values into the text.
#pragma once

#include "checks/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bolt {

// One step of a check. The formula is the right-hand side over the check's
// symbols (the fields' symbols and the quantities held before), in the tokens
// that FormulaTokens reads: "P / 2", "(D_h / 2)² × π × p", "0.7 × F / 9.8".
struct StepFormula {
    std::string_view symbol;  // "P_b", "Q0", "k"
    std::string_view unit;    // "kgf", "kgf/mm²", "N·m"; empty for a plain ratio or count
    std::string_view formula; // "P / 2"
};

enum class FormulaTokenKind : std::uint8_t {
    Symbol, // a field's or a held quantity's symbol: a letter, then letters, digits and "_"
    Number, // a decimal constant: "1000", "1.12"
    // Anything else, one character at a time: "×", "/", "−", "+", "(", ")", "²", "π", " ";
    // a stray "_" takes the name after it along, which is then no symbol.
    Operator,
};

struct FormulaToken {
    FormulaTokenKind kind;
    std::string_view text; // a view into the formula
};

// The tokens of a formula text, left to right; joined, they give the text back.
// A digit run is a number however it goes on ("1e5", "2x" stay one number), and
// "." joins two digit runs into one ("1.12").
//   for (FormulaToken token : FormulaTokens("(r / L + 1) × G_rec")) ...
class FormulaTokens {
public:
    explicit constexpr FormulaTokens(std::string_view formula) : formula_(formula) {}

    class Iterator {
    public:
        using value_type = FormulaToken;
        using difference_type = std::ptrdiff_t;

        constexpr Iterator() = default;
        constexpr Iterator(std::string_view formula, std::size_t at) : formula_(formula), at_(at) {
            end_ = token_end();
        }
        constexpr FormulaToken operator*() const {
            return {kind_, formula_.substr(at_, end_ - at_)};
        }
        constexpr Iterator& operator++() {
            at_ = end_;
            end_ = token_end();
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        constexpr bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        static constexpr bool is_letter(char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }
        static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
        static constexpr bool continues_name(char c) {
            return is_letter(c) || is_digit(c) || c == '_';
        }
        constexpr std::size_t name_end(std::size_t from) const {
            while (from < formula_.size() && continues_name(formula_[from])) {
                ++from;
            }
            return from;
        }
        // Where the token at `at_` ends, and of which kind it is.
        constexpr std::size_t token_end() {
            if (at_ >= formula_.size()) {
                return at_;
            }
            const char first = formula_[at_];
            if (is_letter(first)) {
                kind_ = FormulaTokenKind::Symbol;
                return name_end(at_ + 1);
            }
            if (is_digit(first)) {
                kind_ = FormulaTokenKind::Number;
                std::size_t end = name_end(at_ + 1);
                while (end + 1 < formula_.size() && formula_[end] == '.' &&
                       is_digit(formula_[end + 1])) {
                    end = name_end(end + 1);
                }
                return end;
            }
            kind_ = FormulaTokenKind::Operator;
            if (first == '_') { // a stray subscript mark keeps what follows from being a symbol
                return name_end(at_ + 1);
            }
            std::size_t end = at_ + 1; // a whole UTF-8 character: "×", "²", "π"
            while (end < formula_.size() && is_continuation_byte(formula_[end])) {
                ++end;
            }
            return end;
        }

        std::string_view formula_;
        std::size_t at_ = 0;
        std::size_t end_ = 0;
        FormulaTokenKind kind_ = FormulaTokenKind::Operator;
    };

    constexpr Iterator begin() const { return {formula_, 0}; }
    constexpr Iterator end() const { return {formula_, formula_.size()}; }

private:
    std::string_view formula_;
};

// A symbol as it is typeset: its letter and the subscript after it. The
// subscript follows a "_" or is the run of digits at the end:
// "P_b" -> P, b; "Q0" -> Q, 0; "n13" -> n, 13; "k" -> k, none.
struct SymbolParts {
    std::string_view base;
    std::string_view subscript; // empty when there is none
};

constexpr SymbolParts symbol_parts(std::string_view symbol) {
    if (const std::size_t mark = symbol.find('_'); mark != std::string_view::npos) {
        return {symbol.substr(0, mark), symbol.substr(mark + 1)};
    }
    std::size_t digits = symbol.size();
    while (digits > 1 && symbol[digits - 1] >= '0' && symbol[digits - 1] <= '9') {
        --digits;
    }
    return {symbol.substr(0, digits), symbol.substr(digits)};
}

} // namespace bolt
