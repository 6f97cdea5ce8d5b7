/*
 * Turns the note parts declared for a check into HTML, one string per note. method_notes walks the
 * flat list of parts and appends what part_html returns for each, until an End part closes the
 * note. part_html chooses the text by the part's kind and passes it through the typesetting
 * functions with the caller's decimal separator. Nothing is kept between calls.
 */
#include "report/method_notes.h"

#include "checks/check_specs.h"
#include "checks/check_steps.h"
#include "report/factor_criterion_text.h"
#include "report/formula_typesetting.h"
#include "report/report_units.h"

namespace bolt::report {
namespace {

std::string number_html(std::string_view written, DecimalSeparator separator) {
    return typeset_number(with_separator(written, separator));
}

// "S = 44 × t × b", from the step of `check` that holds `symbol`.
std::string step_html(CheckKind check, const NotePart& part, DecimalSeparator separator) {
    // The steps are asked for in the part's own unit, and the first one whose symbol equals the
    // part's text supplies the formula.
    for (const StepFormula& step : check_steps(check, part.unit)) {
        if (step.symbol == part.text) {
            const std::string formula =
                step.symbol == "p" ? with_typed_pressure(step.formula) : std::string(step.formula);
            return typeset_symbol(step.symbol) + " = " + typeset_formula(formula, separator);
        }
    }
    return typeset_symbol(part.text); // never: each check's notes name its own steps
}

std::string part_html(CheckKind check, const NotePart& part, DecimalSeparator separator) {
    const Criterion& criterion = check_spec(check).criterion;
    switch (part.kind) {
    case NotePartKind::Words:
        return typeset_note(part.text, separator);
    case NotePartKind::Constant:
        return number_html(part.constant->text, separator);
    case NotePartKind::Percent:
        return number_html(percent_of(part.constant->text), separator);
    case NotePartKind::Formula:
        return step_html(check, part, separator);
    case NotePartKind::Criterion:
        return typeset_formula(factor_condition(check), separator);
    case NotePartKind::RequiredFactor:
        return number_html(criterion.bound_text(), separator);
    case NotePartKind::CustomaryRange: {
        const std::string_view range = criterion.customary_range();
        // Each bound is typeset as a number by itself, so the range must contain a '~': without
        // one, npos + 1 wraps to 0 and the whole text would stand on both sides.
        const std::size_t tilde = range.find('~');
        return number_html(range.substr(0, tilde), separator) + "~" +
               number_html(range.substr(tilde + 1), separator);
    }
    case NotePartKind::End:
        break;
    }
    return {};
}

} // namespace

std::string percent_of(std::string_view share) {
    const std::size_t point = share.find('.');
    std::string digits(share.substr(0, point));
    std::string_view after = point == std::string_view::npos ? "" : share.substr(point + 1);
    // Works on the characters, so no binary rounding gets in. "0.725" starts as "0" and "725", and
    // two moves give "072" and "5", hence "72.5". A missing decimal counts as 0, which makes "1"
    // into "100".
    for (int moved = 0; moved < 2; ++moved) {
        digits += after.empty() ? '0' : after.front();
        after = after.empty() ? after : after.substr(1);
    }
    const std::size_t first = digits.find_first_not_of('0');
    std::string whole = first == std::string::npos ? "0" : digits.substr(first);
    return after.empty() ? whole : whole + "." + std::string(after);
}

std::vector<std::string> method_notes(CheckKind check, DecimalSeparator separator) {
    std::vector<std::string> notes;
    std::string note;
    for (const NotePart& part : check_spec(check).method) {
        if (part.kind == NotePartKind::End) {
            // A note is stored only when its End part is reached, so a list must finish with one.
            notes.push_back(std::move(note));
            note.clear();
        } else {
            note += part_html(check, part, separator);
        }
    }
    return notes;
}

} // namespace bolt::report
