/*
 * Finds how far each input of a design can move before its verdict changes, and writes that as a
 * report table. nearest_margins runs the search and sorts it; margins_table, nearest_change and
 * nearest_limit take such a list and read it from the front without sorting again, so they depend
 * on its order. A row's wording comes from the margins' own texts, while the unrounded number
 * travels beside it in the cell's `exact`.
 */
#include "report/report_margins.h"

#include "checks/fault.h"
#include "margins/limit_text.h"
#include "report/formula_typesetting.h"
#include "report/report_units.h"

#include <algorithm>
#include <cmath>

namespace bolt::report {
namespace {

class MarginWriter {
public:
    explicit MarginWriter(const margins::Design& design) : design_(design) {}

    std::vector<Cell> row(const margins::InputMargin& margin) const {
        const InputField& field = input_field(margin.field);
        std::vector<Cell> cells;
        cells.push_back(text_cell(escape_html(field.caption)));
        cells.push_back(text_cell(typeset_symbol(typed_symbol(field))));
        cells.push_back(number_cell(value(margin.field, margin.current), margin.current));
        Cell limit = text_cell(
            margin_text_html(margins::limit_cell(margin, design_.inputs(), design_.separator(),
                                                 margins::Language::Chinese),
                             field, design_.inputs().unit_caption()));
        // Only a Limit holds a last safe value behind its wording; for the other kinds `exact`
        // stays empty.
        if (margin.kind == margins::MarginKind::Limit) {
            limit.exact = margin.limit.last_safe;
        }
        cells.push_back(std::move(limit));
        const std::string moved =
            margins::margin_cell(margin, design_.separator(), margins::Language::Chinese);
        // The finding may be null. Its percent is read only when margin_cell gave a text and the
        // field is no bolt count, so a margin with a text must have a finding.
        const margins::Finding* finding = margin.decisive();
        // A count's margin is in bolts: no percent stands behind it.
        cells.push_back(moved.empty() ? number_cell("—")
                                      : number_cell(unbroken(escape_html(moved)),
                                                    margins::counts_bolts(margin.field)
                                                        ? std::nullopt
                                                        : std::optional(finding->margin_percent)));
        return cells;
    }

private:
    // The no-break space comes with the unit, so a field without one leaves no stray space behind
    // its number.
    std::string unit_after(Field field) const {
        const std::string unit = physical_unit(input_field(field), design_.inputs().unit_caption());
        return unit.empty() ? std::string() : std::string(kNoBreakSpace) + escape_html(unit);
    }

    // Puts `html` into the span as it is: the caller escapes it first.
    static std::string unbroken(const std::string& html) {
        return "<span style=\"white-space:nowrap\">" + html + "</span>";
    }

    std::string value(Field field, double value) const {
        return unbroken(typeset_number(margins::shown_value(field, value, design_.separator())) +
                        unit_after(field));
    }

    // Held by reference, so the design must outlive the writer.
    const margins::Design& design_;
};

} // namespace

std::vector<margins::InputMargin> nearest_margins(const margins::Design& design) {
    if (design.outcome().result() == nullptr || design.factor_cancelled()) {
        return {};
    }
    std::vector<margins::InputMargin> found = margins::find_margins(design);
    margins::sort_nearest_first(found);
    return found;
}

Table margins_table(const margins::Design& design,
                    std::span<const margins::InputMargin> nearest_first) {
    Table table{
        {"参数", "符号", "当前值",
         std::string(margins::limit_heading(design.current().state == margins::RunState::Safe,
                                            margins::Language::Chinese)),
         "裕度"},
        {},
        "margins"};
    const MarginWriter writer(design);
    for (const margins::InputMargin& margin : nearest_first) {
        table.rows.push_back(writer.row(margin));
    }
    return table;
}

// Passes over a pole or a fault that stands nearer, which nearest_change would return. The pointer
// leads into the caller's list and lasts only as long as that does.
const margins::InputMargin* nearest_limit(std::span<const margins::InputMargin> nearest_first) {
    const auto limit = std::find_if(nearest_first.begin(), nearest_first.end(),
                                    [](const margins::InputMargin& margin) {
                                        return margin.kind == margins::MarginKind::Limit;
                                    });
    return limit == nearest_first.end() ? nullptr : &*limit;
}

} // namespace bolt::report

namespace bolt::report {

// Tests the front alone, so in an unsorted list a change further back would be missed.
const margins::InputMargin* nearest_change(std::span<const margins::InputMargin> nearest_first) {
    return !nearest_first.empty() && nearest_first.front().decisive() != nullptr
               ? &nearest_first.front()
               : nullptr;
}

} // namespace bolt::report
