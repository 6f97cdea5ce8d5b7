#include "report/formula_typesetting.h"

#include "checks/step_formula.h"
#include "checks/utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace bolt::report {
namespace {

// Nothing in a number may break across lines: the whole of it is one unit.
std::string unbroken(const std::string& html) {
    return "<span class=\"num\" style=\"white-space:nowrap\">" + html + "</span>";
}

// An operator as printed: the solidus as a division sign, "*" as "×" and "-"
// as the minus sign; "×", "−", "²", "π" and the like as they are.
std::string typeset_operator(std::string_view op) {
    if (op == "/") {
        return "÷";
    }
    if (op == "*") {
        return "×";
    }
    if (op == "-") {
        return "−";
    }
    return escape_html(op);
}

bool is_division(const std::vector<FormulaToken>& tokens, std::size_t i) {
    return i < tokens.size() && tokens[i].kind == FormulaTokenKind::Operator &&
           tokens[i].text == "/";
}

// The formula token by token, as the checks' own reading of formulas splits
// it; `on_symbol` sets each symbol.
template <class OnSymbol>
std::string typeset(std::string_view formula, DecimalSeparator separator, OnSymbol&& on_symbol) {
    std::vector<FormulaToken> tokens;
    for (const FormulaToken token : FormulaTokens(formula)) {
        tokens.push_back(token);
    }
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FormulaToken& token = tokens[i];
        switch (token.kind) {
        case FormulaTokenKind::Symbol:
            out += on_symbol(token.text);
            break;
        case FormulaTokenKind::Number:
            // A formula gives its constants with a full stop; the report
            // shows them in its own separator.
            out += typeset_number(with_separator(token.text, separator));
            break;
        case FormulaTokenKind::Operator:
            // A quotient such as "C ÷ 2" stays on one line.
            if (token.text == " " &&
                (is_division(tokens, i + 1) || (i > 0 && is_division(tokens, i - 1)))) {
                out += kNoBreakSpace;
            } else {
                out += typeset_operator(token.text);
            }
            break;
        }
    }
    return out;
}

} // namespace

// A control character other than a tab or a line end may not stand in HTML,
// not even as a reference; a field text that holds one (typed, or pasted from
// a terminal) shows it as its control picture: U+0001 as "␁", DEL as "␡".
std::optional<std::string> visible_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t' || c == '\n' || c == '\r' || (byte >= 0x20 && byte != 0x7F)) {
        return std::nullopt;
    }
    const char32_t picture = byte == 0x7F ? U'\u2421' : U'\u2400' + byte;
    return std::string(encode_utf8(picture).view());
}

std::string escape_html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += visible_control(c).value_or(std::string(1, c));
        }
    }
    return out;
}

std::string typeset_symbol(std::string_view symbol) {
    if (symbol.empty()) {
        return {};
    }
    const SymbolParts parts = symbol_parts(symbol);
    std::string out = "<i>" + escape_html(parts.base) + "</i>";
    if (!parts.subscript.empty()) {
        out += "<sub>" + escape_html(parts.subscript) + "</sub>";
    }
    return out;
}

std::string typeset_number(std::string_view written) {
    std::string_view mantissa = written;
    std::string_view exponent;
    if (const std::size_t e = written.find('E'); e != std::string_view::npos) {
        mantissa = written.substr(0, e);
        exponent = written.substr(e + 1);
    }
    std::string out;
    if (!mantissa.empty() && mantissa.front() == '-') {
        out += "−";
        mantissa.remove_prefix(1);
    }
    out += escape_html(mantissa);
    if (!exponent.empty()) {
        out += "×10<sup>";
        if (exponent.front() == '-') {
            out += "−";
            exponent.remove_prefix(1);
        }
        out += escape_html(exponent) + "</sup>";
    }
    return unbroken(out);
}

std::string typeset_formula(std::string_view formula, DecimalSeparator separator) {
    return typeset(formula, separator,
                   [](std::string_view symbol) { return typeset_symbol(symbol); });
}

std::string
typeset_with_values(std::string_view formula, DecimalSeparator separator,
                    const std::function<std::optional<double>(std::string_view)>& value_of,
                    const std::function<std::string(double)>& write) {
    return typeset(formula, separator, [&](std::string_view symbol) {
        const std::optional<double> value = value_of(symbol);
        if (!value) {
            return typeset_symbol(symbol);
        }
        const std::string number = typeset_number(write(*value));
        return *value < 0 ? "(" + number + ")" : number;
    });
}

std::string typeset_note(std::string_view note, DecimalSeparator separator) {
    // The units the notes name, set upright; every other word of Latin
    // letters is a symbol.
    static constexpr std::array<std::string_view, 6> kUnits = {"kgf", "mm", "N", "m", "bar", "rpm"};
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto is_word = [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_';
    };
    std::string out;
    std::size_t at = 0;
    while (at < note.size()) {
        std::size_t end = at;
        if (is_digit(note[at])) {
            while (end < note.size() &&
                   (is_digit(note[end]) ||
                    (note[end] == '.' && end + 1 < note.size() && is_digit(note[end + 1])))) {
                ++end;
            }
            out += typeset_number(with_separator(note.substr(at, end - at), separator));
        } else if (is_word(note[at])) {
            while (end < note.size() && is_word(note[end])) {
                ++end;
            }
            const std::string_view word = note.substr(at, end - at);
            out += std::find(kUnits.begin(), kUnits.end(), word) != kUnits.end()
                       ? escape_html(word)
                       : typeset_symbol(word);
        } else {
            end = at + 1;
            out += escape_html(note.substr(at, 1));
        }
        at = end;
    }
    return out;
}

} // namespace bolt::report
