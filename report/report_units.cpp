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

std::string with_printed_unit(std::string text, const InputField& field,
                              std::string_view toggle_caption) {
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
        if (!continues_word(at + shown.size())) {
            text.replace(at, shown.size(), printed);
        }
    }
    return text;
}

std::string_view typed_symbol(const InputField& field) {
    return field.field == Field::FiringPressure ? kTypedPressureSymbol : field.symbol;
}

std::string with_typed_pressure(std::string_view formula) {
    std::string out;
    for (const FormulaToken token : FormulaTokens(formula)) {
        out += token.kind == FormulaTokenKind::Symbol && token.text == "p"
                   ? std::string(kTypedPressureSymbol)
                   : std::string(token.text);
    }
    return out;
}

} // namespace bolt::report
