#include "report/report_sections.h"

#include "catalogue/bolt_fields.h"
#include "checks/application_title.h"
#include "checks/check_specs.h"
#include "checks/check_steps.h"
#include "checks/fault.h"
#include "checks/input_fields.h"
#include "margins/limit_text.h"
#include "report/engineering_numbers.h"
#include "report/factor_criterion_text.h"
#include "report/formula_typesetting.h"
#include "report/report_margins.h"
#include "report/report_plot.h"
#include "report/shown_text.h"

#include <cmath>
#include <utility>

namespace bolt::report {
namespace {

constexpr std::string_view kNone = "—";

// The factor against its threshold, when the run held both.
struct Judgement {
    FactorText factor;
    std::string threshold; // as written, with the report's separator
    double held_factor;
};

class JointWriter {
public:
    JointWriter(const ReportContents& contents, const JointRun& joint)
        : contents_(contents), joint_(joint), criterion_(criterion_text(joint.check())),
          judged_(judgement()), margins_(nearest_margins(joint.design)) {}

    // The joint's input nearest its limit, for the first page.
    std::vector<Cell> nearest_limit_row() const {
        std::vector<Cell> row{text_cell(escape_html(check_name(joint_.check()).button_caption))};
        if (const margins::InputMargin* nearest = nearest_change(margins_)) {
            row.push_back(text_cell(escape_html(margins::limit_phrase(
                *nearest, joint_.design.inputs(), joint_.design.separator()))));
        } else if (joint_.design.factor_cancelled()) {
            row.push_back(
                text_cell(std::string(margins::factor_cancelled_text(margins::Language::Chinese))));
        } else {
            row.push_back(text_cell(margins_.empty() ? "无结果，无设计裕度" : "无极限",
                                    margins_.empty() ? Tone::NoResult : Tone::Plain));
        }
        return row;
    }

    std::vector<Cell> summary_row() const {
        std::vector<Cell> row;
        row.push_back(text_cell(escape_html(check_name(joint_.check()).button_caption)));
        const double factor = joint_.outcome().sheet.value(criterion_.symbol);
        if (judged_) {
            row.push_back(
                number_cell(typeset_number(judged_->factor.digits), judged_->held_factor));
        } else if (!std::isnan(factor)) {
            row.push_back(number_cell(held(factor), factor));
        } else {
            row.push_back(number_cell(std::string(kNone)));
        }
        row.push_back(number_cell(required_factor()));
        row.push_back(verdict_cell());
        const CheckResult* result = joint_.outcome().result();
        row.push_back(
            number_cell(result != nullptr && result->Safe ? torque(*result) : std::string(kNone)));
        return row;
    }

    JointSection section(int number) const {
        JointSection section;
        section.heading =
            std::to_string(number) + "　" + escape_html(check_name(joint_.check()).button_caption);
        section.inputs = inputs_table();
        section.flange_sketch = joint_.check() == CheckKind::Flywheel;
        section.steps = steps_table();
        section.conclusion = conclusion();
        add_margins(section);
        return section;
    }

private:
    std::string held(double value) const {
        return typeset_number(write_significant(value, kHeldValueDigits, contents_.separator));
    }

    std::optional<Judgement> judgement() const {
        const double factor = joint_.outcome().sheet.value(criterion_.symbol);
        if (std::isnan(factor)) {
            return std::nullopt;
        }
        if (!criterion_.against_held) {
            return Judgement{write_factor_against(factor, criterion_.against, contents_.separator),
                             with_separator(criterion_.against, contents_.separator), factor};
        }
        const double threshold = joint_.outcome().sheet.value(criterion_.against);
        if (std::isnan(threshold)) {
            return std::nullopt;
        }
        return Judgement{write_factor_against(factor, threshold, contents_.separator),
                         write_shortest(threshold, contents_.separator), factor};
    }

    // "> 2", "≥ 1.7", "> 3" (the head's K as the run took it).
    std::string required_factor() const {
        std::string out = escape_html(criterion_.comparison) + std::string(kNoBreakSpace);
        if (!criterion_.against_held) {
            return out + typeset_number(with_separator(criterion_.against, contents_.separator));
        }
        const double threshold = joint_.outcome().sheet.value(criterion_.against);
        return out + (std::isnan(threshold)
                          ? typeset_symbol(criterion_.against)
                          : typeset_number(write_shortest(threshold, contents_.separator)));
    }

    // "k = 2.6078 > 2": the held factor beside its threshold.
    std::string factor_beside_threshold(const Judgement& judged) const {
        const std::string space(kNoBreakSpace);
        return typeset_symbol(criterion_.symbol) + space + "=" + space +
               typeset_number(judged.factor.digits) + space +
               escape_html(relation_sign(judged.factor.relation)) + space +
               typeset_number(judged.threshold);
    }

    std::string torque(const CheckResult& result) const {
        return "<span style=\"white-space:nowrap\">" + escape_html(result.TorqueText) +
               std::string(kNoBreakSpace) + "N·m</span>";
    }

    std::string why_no_result() const {
        if (const Fault* fault = joint_.outcome().fault()) {
            return "计算中止，无结果：" +
                   escape_html(error_box_text(shown_fault_message(fault->message)));
        }
        std::string why = "计算未完成，无结果";
        if (joint_.no_result_note) {
            why += "：" + escape_html(*joint_.no_result_note);
        }
        return why;
    }

    Cell verdict_cell() const {
        if (const CheckResult* result = joint_.outcome().result()) {
            return text_cell(escape_html(result->VerdictLine),
                             result->Safe ? Tone::Safe : Tone::Unsafe);
        }
        return text_cell(why_no_result(), Tone::NoResult);
    }

    Table inputs_table() const {
        Table table{{"参数", "符号", "输入值", "单位"}, {}, "inputs"};
        for (const Field field : reading_order(joint_.check())) {
            const InputField& info = input_field(field);
            const std::string& typed = contents_.inputs.text(field);
            const ReadResult read = read_number(typed, contents_.separator);
            const std::string_view unit = contents_.inputs.shown_unit(field);
            Cell as_typed = number_cell("<span style=\"white-space:pre-wrap\">" +
                                        escape_html(shown_field_text(typed)) + "</span>");
            if (read.status == ReadStatus::Number) {
                as_typed.exact = read.value;
            }
            table.rows.push_back({text_cell(escape_html(info.caption)),
                                  text_cell(typeset_symbol(info.symbol)), std::move(as_typed),
                                  text_cell(escape_html(unit))});
            if (field == catalogue::bolt_fields(joint_.check()).proof_load) {
                add_catalogue_bolt(table);
            }
        }
        return table;
    }

    // The catalogue's entry that the bolt's diameter and proof load match, if any.
    void add_catalogue_bolt(Table& table) const {
        const std::string names =
            catalogue::bolt_names_in_fields(contents_.inputs, joint_.check(), contents_.separator);
        if (names.empty()) {
            return;
        }
        table.rows.push_back(
            {text_cell("螺纹规格与性能等级（螺栓目录）"), text_cell(std::string(kNone)),
             number_cell("<span style=\"white-space:nowrap\">" + escape_html(names) + "</span>"),
             text_cell("")});
    }

    // The value each symbol had when a step used it: the inputs as read, then
    // every held quantity from where it was held on (the firing pressure in
    // kgf/mm² replaces the one typed).
    Table steps_table() const {
        Table table{{"量", "公式", "代入数值", "结果", "单位"}, {}, "steps"};
        std::vector<std::pair<std::string_view, double>> known;
        for (const Field field : reading_order(joint_.check())) {
            const ReadResult read = read_number(contents_.inputs.text(field), contents_.separator);
            if (read.status == ReadStatus::Number) {
                known.emplace_back(input_field(field).symbol, read.value);
            }
        }
        const auto value_of = [&known](std::string_view symbol) -> std::optional<double> {
            for (auto it = known.rbegin(); it != known.rend(); ++it) {
                if (it->first == symbol) {
                    return it->second;
                }
            }
            return std::nullopt;
        };
        const auto write = [this](double value) {
            return write_significant(value, kHeldValueDigits, contents_.separator);
        };
        const auto steps = check_steps(joint_.check(), contents_.inputs.pressure_unit());
        // The factor judged is written as its conclusion writes it, with the
        // digits that tell its side of the threshold: at five digits a factor
        // of 1.69999 would read as the threshold 1.7 itself.
        const auto result = [&](const Quantity& quantity) {
            if (judged_ && quantity.symbol == criterion_.symbol) {
                return number_cell(typeset_number(judged_->factor.digits), quantity.value);
            }
            return number_cell(held(quantity.value), quantity.value);
        };
        for (const Quantity& quantity : joint_.outcome().sheet.quantities()) {
            std::string_view formula = quantity.symbol;
            for (const StepFormula& step : steps) {
                if (step.symbol == quantity.symbol) {
                    formula = step.formula;
                }
            }
            // A value taken rather than computed (the head's required factor) has no working.
            const bool taken = formula == quantity.symbol;
            table.rows.push_back(
                {text_cell(typeset_symbol(quantity.symbol)),
                 text_cell(taken ? std::string(kNone)
                                 : "= " + typeset_formula(formula, contents_.separator)),
                 text_cell(taken ? std::string(kNone)
                                 : "= " + typeset_with_values(formula, contents_.separator,
                                                              value_of, write)),
                 result(quantity), text_cell(escape_html(quantity.unit))});
            known.emplace_back(quantity.symbol, quantity.value);
        }
        return table;
    }

    // The margins replay the answers of the section's own run: nothing is asked again.
    void add_margins(JointSection& section) const {
        const std::vector<margins::InputMargin>& found = margins_;
        if (found.empty() && joint_.design.factor_cancelled()) {
            section.margins_notes.push_back(
                {std::string(margins::factor_cancelled_text(margins::Language::Chinese)) + "。",
                 Tone::Plain, false});
            return;
        }
        if (found.empty()) {
            section.margins_notes.push_back({joint_.outcome().fault() != nullptr
                                                 ? "当前设计计算中止，无设计裕度。"
                                                 : "当前设计无结果，无设计裕度。",
                                             Tone::NoResult, false});
            return;
        }
        section.margins = margins_table(joint_.design, found);
        section.margins_notes.push_back({joint_.design.current().state == margins::RunState::Safe
                                             ? "极限为其余输入不变时保持安全的最远值，已向安全侧圆"
                                               "整；裕度为由当前值到首个不安全值的变化。"
                                             : "安全所需值为其余输入不变时首个安全的值，已向安全侧"
                                               "圆整；裕度为由当前值到该值的变化。",
                                         Tone::Plain, false});
        if (const margins::InputMargin* nearest = nearest_limit(found)) {
            section.plot = factor_figure(joint_.design, *nearest);
        }
    }

    std::vector<Paragraph> conclusion() const {
        const CheckResult* result = joint_.outcome().result();
        if (result == nullptr) {
            return {{why_no_result(), Tone::NoResult, true}};
        }
        std::vector<Paragraph> paragraphs;
        std::string verdict = escape_html(result->VerdictLine);
        if (judged_) {
            verdict += "　（" + factor_beside_threshold(*judged_) + "）";
        }
        paragraphs.push_back({std::move(verdict), result->Safe ? Tone::Safe : Tone::Unsafe, true});
        paragraphs.push_back(
            {"判据：" + typeset_formula(factor_condition(joint_.check()), contents_.separator) +
                 (result->Safe ? "，成立" : "，不成立"),
             Tone::Plain, false});
        if (result->Safe) {
            paragraphs.push_back({"扭紧力矩：" + torque(*result), Tone::Plain, true});
        }
        return paragraphs;
    }

    const ReportContents& contents_;
    const JointRun& joint_;
    CriterionText criterion_;
    // The held factor against its threshold, as the summary, the steps table
    // and the conclusion all write it; none without a factor.
    std::optional<Judgement> judged_;
    std::vector<margins::InputMargin> margins_; // nearest limit first; none without a result
};

} // namespace

ReportDocument describe_report(const ReportContents& contents) {
    ReportDocument document;
    document.title = kApplicationTitle;
    document.design_name = contents.design_name;
    document.date = contents.date.toString(Qt::ISODate).toStdString();
    document.summary = {{"连接", "安全系数 <i>k</i>", "要求", "结论", "扭紧力矩"}, {}, "summary"};
    document.summary_note =
        "安全系数 <i>k</i> 以计算中保留的数值与要求值比较，写到足以看出其在要求值哪一侧的位数；"
        "计算步骤中的数值取五位有效数字。单位：力与重量 kgf，长度 mm，压力 kgf/mm²，"
        "扭矩 N·m（1 kgf = " +
        with_separator("9.8", contents.separator) + " N）。";
    document.nearest_limits = {{"连接", "最接近极限的输入（其余输入不变）"}, {}, "nearest-limits"};
    const Cell blank = text_cell("签名：<br><br>日期：");
    document.sign_off = {
        {"计算", "校对", "审核", "批准"}, {{blank, blank, blank, blank}}, "sign-off", true};
    int number = 1;
    for (const JointRun& joint : contents.joints) {
        const JointWriter writer(contents, joint);
        document.summary.rows.push_back(writer.summary_row());
        document.nearest_limits.rows.push_back(writer.nearest_limit_row());
        document.sections.push_back(writer.section(number++));
    }
    return document;
}

} // namespace bolt::report
