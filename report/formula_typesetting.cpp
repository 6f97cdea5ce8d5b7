#include "report/formula_typesetting.h"

namespace bolt::report {
namespace {

constexpr bool letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool symbol_character(char c) {
    return letter(c) || digit(c) || c == '_';
}

// Nothing in a number may break across lines: the whole of it is one unit.
std::string unbroken(const std::string& html) {
    return "<span class=\"num\" style=\"white-space:nowrap\">" + html + "</span>";
}

// The operators as printed: a division sign for the solidus; the rest as written.
std::string typeset_operator(char c) {
    switch (c) {
    case '/':
        return "÷";
    case '*':
        return "×";
    case '-':
        return "−";
    default:
        return escape_html(std::string_view(&c, 1));
    }
}

template <class OnSymbol> std::string typeset(std::string_view formula, OnSymbol&& on_symbol) {
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (letter(c)) {
            std::size_t end = i + 1;
            while (end < formula.size() && symbol_character(formula[end])) {
                ++end;
            }
            out += on_symbol(formula.substr(i, end - i));
            i = end;
        } else if (digit(c) || (c == '.' && i + 1 < formula.size() && digit(formula[i + 1]))) {
            std::size_t end = i + 1;
            while (end < formula.size() && (digit(formula[end]) || formula[end] == '.')) {
                ++end;
            }
            out += typeset_number(formula.substr(i, end - i));
            i = end;
        } else if (c == ' ' && ((i + 1 < formula.size() && formula[i + 1] == '/') ||
                                (i > 0 && formula[i - 1] == '/'))) {
            // A quotient such as "C ÷ 2" stays on one line.
            out += "\u00A0";
            ++i;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += typeset_operator(c);
            ++i;
        } else {
            // "×", "−", "²", "³", "π", "≥": printed as they are.
            std::size_t end = i + 1;
            while (end < formula.size() &&
                   (static_cast<unsigned char>(formula[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out += formula.substr(i, end - i);
            i = end;
        }
    }
    return out;
}

} // namespace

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
            out += c;
        }
    }
    return out;
}

std::string typeset_symbol(std::string_view symbol) {
    if (symbol.empty()) {
        return {};
    }
    std::string_view subscript = symbol.substr(1);
    if (!subscript.empty() && subscript.front() == '_') {
        subscript.remove_prefix(1);
    }
    std::string out = "<i>" + escape_html(symbol.substr(0, 1)) + "</i>";
    if (!subscript.empty()) {
        out += "<sub>" + escape_html(subscript) + "</sub>";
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

std::string typeset_formula(std::string_view formula) {
    return typeset(formula, [](std::string_view symbol) { return typeset_symbol(symbol); });
}

std::string
typeset_with_values(std::string_view formula,
                    const std::function<std::optional<double>(std::string_view)>& value_of,
                    const std::function<std::string(double)>& write) {
    return typeset(formula, [&](std::string_view symbol) {
        const std::optional<double> value = value_of(symbol);
        if (!value) {
            return typeset_symbol(symbol);
        }
        const std::string number = typeset_number(write(*value));
        return *value < 0 ? "(" + number + ")" : number;
    });
}

} // namespace bolt::report
