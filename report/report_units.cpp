/*
 * Turns a field's unit into the signs the report prints, and carries that unit and the field's
 * symbol into ready-made texts. Everything that prints a unit goes through printed_unit, so a new
 * spelling belongs there. Texts are rewritten by searching them for the unit the window shows;
 * where it shows none, the unit is put in after the bounds instead. margin_text_html builds on
 * this: units first, then HTML escaping, then the symbol's markup.
 */
#include "report/report_units.h"

#include "checks/step_formula.h"
#include "report/formula_typesetting.h"

namespace bolt::report {

std::string physical_unit(const InputField& field, std::string_view toggle_caption) {
    if (!field.physical_unit.empty()) {
        return printed_unit(field.physical_unit);
    }
    return printed_unit(shown_unit(field, toggle_caption));
}

std::string printed_unit(std::string_view unit) {
    if (unit == "Nm") {
        return "N·m";
    }
    if (unit == "kgf/mm2") {
        return "kgf/mm²";
    }
    if (unit == "Bar") {
        return "bar";
    }
    return std::string(unit);
}

std::string typeset_unit(std::string_view unit) {
    if (unit.empty()) {
        return "—";
    }
    return "<span style=\"white-space:nowrap\">" + escape_html(printed_unit(unit)) + "</span>";
}

namespace {

// The window shows no unit beside this field's values, so its texts carry
// none: the report's unit goes after each bound ("≤ 5.433" as "≤ 5.433 mm").
std::string with_unit_after_bounds(std::string text, const std::string& unit) {
    // The minus sign "−" takes three bytes in UTF-8, so a test on one char cannot match it; the
    // loop below steps over it before it reads the digits.
    const auto in_number = [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == 'E' || c == '+';
    };
    for (const std::string_view sign : {std::string_view("≤ "), std::string_view("≥ ")}) {
        for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at)) {
            at += sign.size();
            if (text.compare(at, std::string_view("−").size(), "−") == 0) {
                at += std::string_view("−").size();
            }
            std::size_t end = at;
            while (end < text.size() && in_number(text[end])) {
                ++end;
            }
            if (end > at) {
                // Inserting moves the rest of the text back, but `at` is left before the new unit,
                // so the next search still covers everything after this number.
                text.insert(end, " " + unit);
                at = end;
            }
        }
    }
    return text;
}

} // namespace

std::string with_printed_unit(std::string text, const InputField& field,
                              std::string_view toggle_caption) {
    if (shown_unit(field, toggle_caption).empty() && !field.physical_unit.empty()) {
        return with_unit_after_bounds(std::move(text), printed_unit(field.physical_unit));
    }
    // The leading blank ties the match to a unit standing apart from its number. With no unit at
    // all both strings are a single blank, so the text returns unchanged below.
    const std::string shown = " " + std::string(shown_unit(field, toggle_caption));
    const std::string printed = " " + printed_unit(shown_unit(field, toggle_caption));
    if (shown == printed) {
        return text;
    }
    const auto continues_word = [&text](std::size_t at) {
        const auto c = static_cast<unsigned char>(at < text.size() ? text[at] : ' ');
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    for (std::size_t at = text.find(shown); at != std::string::npos;
         at = text.find(shown, at + printed.size())) {
        // A unit followed by a letter or digit is the start of a longer word and stays as it is.
        if (!continues_word(at + shown.size())) {
            text.replace(at, shown.size(), printed);
        }
    }
    return text;
}

std::string margin_text_html(const std::string& text, const InputField& field,
                             std::string_view toggle_caption) {
    // Escaping must come before typesetting, or the symbol's own tags would be escaped too. The
    // symbol is escaped as well, so that it matches the escaped text.
    std::string html = escape_html(with_printed_unit(text, field, toggle_caption));
    const std::string symbol = escape_html(field.symbol);
    const std::string typeset = typeset_symbol(typed_symbol(field));
    const auto is_word = [&html](std::size_t at) {
        const auto c = static_cast<unsigned char>(at < html.size() ? html[at] : ' ');
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    for (std::size_t at = html.find(symbol); at != std::string::npos; at = html.find(symbol, at)) {
        // A symbol inside a longer name is passed over: "d" is not replaced within "d_1", because
        // "_" counts as part of a word.
        if ((at > 0 && is_word(at - 1)) || is_word(at + symbol.size())) {
            at += symbol.size();
            continue;
        }
        html.replace(at, symbol.size(), typeset);
        // The search goes on behind the inserted markup, which may hold the symbol again.
        at += typeset.size();
    }
    return html;
}

std::string_view typed_symbol(const InputField& field) {
    return field.field == Field::FiringPressure ? kTypedPressureSymbol : field.symbol;
}

std::string with_typed_pressure(std::string_view formula) {
    std::string out;
    // Working on tokens replaces a symbol that is exactly "p" and leaves longer symbols containing
    // that letter alone.
    for (const FormulaToken token : FormulaTokens(formula)) {
        out += token.kind == FormulaTokenKind::Symbol && token.text == "p"
                   ? std::string(kTypedPressureSymbol)
                   : std::string(token.text);
    }
    return out;
}

} // namespace bolt::report
