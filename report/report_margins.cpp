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
        const bool limit = margin.kind == margins::MarginKind::Limit;
        std::vector<Cell> cells;
        cells.push_back(text_cell(escape_html(field.caption)));
        cells.push_back(text_cell(typeset_symbol(typed_symbol(field))));
        cells.push_back(number_cell(value(margin.field, margin.current), margin.current));
        if (limit) {
            // The side leads, set left, so that "≤" and "≥" read down the column.
            Cell shown =
                text_cell(unbroken(std::string(margins::side_sign(margin.limit.safe_side)) +
                                   std::string(kNoBreakSpace) +
                                   typeset_number(margins::shown_limit(margin.field, margin.limit,
                                                                       design_.separator())) +
                                   unit_after(margin.field)));
            shown.exact = margin.limit.last_safe;
            cells.push_back(std::move(shown));
            const std::string percent =
                margins::shown_percent(margin.limit.margin_percent, design_.separator());
            cells.push_back(percent.empty() ? number_cell("—")
                                            : number_cell(typeset_number(percent),
                                                          margin.limit.margin_percent));
        } else {
            cells.push_back(text_cell(instead_of_limit(margin)));
            cells.push_back(number_cell("—"));
        }
        return cells;
    }

private:
    std::string unit_after(Field field) const {
        const std::string unit = physical_unit(input_field(field), design_.inputs().unit_caption());
        return unit.empty() ? std::string() : std::string(kNoBreakSpace) + escape_html(unit);
    }

    static std::string unbroken(const std::string& html) {
        return "<span style=\"white-space:nowrap\">" + html + "</span>";
    }

    std::string value(Field field, double value) const {
        return unbroken(typeset_number(margins::shown_value(field, value, design_.separator())) +
                        unit_after(field));
    }

    // What the search met where there is no limit to show.
    std::string instead_of_limit(const margins::InputMargin& margin) const {
        const margins::Finding* finding = margin.decisive();
        const auto place = [&] { return value(margin.field, finding->place); };
        switch (margin.kind) {
        case margins::MarginKind::Pole:
            return "无极限；" + place() + " 处为极点（安全系数经过无穷大）";
        case margins::MarginKind::NeedsRequiredFactor:
            return "无极限；螺栓数为 " + place() + " 时须另给要求的安全系数";
        case margins::MarginKind::FaultInRange:
            return "无极限；" + place() + " 处计算中止：" +
                   escape_html(error_box_text(fault_message(finding->fault)));
        case margins::MarginKind::NoLimitInRange:
            return "搜索范围内无极限";
        case margins::MarginKind::DoesNotMoveFactor:
            return "不影响安全系数";
        case margins::MarginKind::Limit:
        case margins::MarginKind::CurrentFaults:
        case margins::MarginKind::CurrentNoResult:
            break;
        }
        return "—";
    }

    const margins::Design& design_;
};

} // namespace

std::vector<margins::InputMargin> nearest_margins(const margins::Design& design) {
    if (design.outcome().result() == nullptr) {
        return {};
    }
    std::vector<margins::InputMargin> found = margins::find_margins(design);
    margins::sort_nearest_first(found);
    return found;
}

Table margins_table(const margins::Design& design,
                    std::span<const margins::InputMargin> nearest_first) {
    Table table{{"参数", "符号", "当前值", "极限（安全侧）", "裕度"}, {}, "margins"};
    const MarginWriter writer(design);
    for (const margins::InputMargin& margin : nearest_first) {
        table.rows.push_back(writer.row(margin));
    }
    return table;
}

const margins::InputMargin* nearest_limit(std::span<const margins::InputMargin> nearest_first) {
    const auto limit = std::find_if(nearest_first.begin(), nearest_first.end(),
                                    [](const margins::InputMargin& margin) {
                                        return margin.kind == margins::MarginKind::Limit;
                                    });
    return limit == nearest_first.end() ? nullptr : &*limit;
}

} // namespace bolt::report
