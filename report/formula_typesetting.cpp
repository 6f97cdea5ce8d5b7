#include "report/formula_typesetting.h"

#include "checks/step_formula.h"
#include "checks/utf8.h"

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

} // namespace bolt::report
