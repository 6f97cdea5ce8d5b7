/*
 * Turns the finished runs of the joints into the report's content: the tables of the first page,
 * then one section a joint. describe_report makes a JointWriter for each joint, whose constructor
 * settles the judgement, the chosen bolt and the margins once, so that the summary, the steps and
 * the conclusion cannot disagree. Nothing is computed anew for the figures shown: they come from
 * the run's sheet of held quantities and are only rounded for print. The standings gathered on the
 * way give the overall line, so that is written last.
 */
#include "report/report_sections.h"

#include "catalogue/bolt_catalogue.h"
#include "catalogue/bolt_fields.h"
#include "checks/application_title.h"
#include "checks/check_specs.h"
#include "checks/check_steps.h"
#include "checks/fault.h"
#include "checks/head_check.h"
#include "checks/input_fields.h"
#include "checks/required_factors.h"
#include "margins/limit_text.h"
#include "report/engineering_numbers.h"
#include "report/factor_criterion_text.h"
#include "report/formula_typesetting.h"
#include "report/method_notes.h"
#include "report/report_faces.h"
#include "report/report_generator.h"
#include "report/report_margins.h"
#include "report/report_plot.h"
#include "report/report_units.h"
#include "report/shown_text.h"
#include "report/worked_by_hand.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <variant>

namespace bolt::report {
namespace {

constexpr std::string_view kNone = "—";

// The standard whose proof loads the bolt catalogue holds.
constexpr std::string_view kBoltStandard = "ISO 898-1";

// Where an input's text comes from, as the source column says it.
constexpr std::string_view kTypedSource = "输入";
constexpr std::string_view kDefaultSource = "参考机型默认值";
constexpr std::string_view kAnsweredSource = "提问时回答";

// Why a joint has no result, in the window's words.
std::string_view reason_words(NoResultReason reason) {
    return no_result_words(reason).chinese;
}

constexpr std::string_view kNotJudged = "要求安全系数已取消，未判定";

// What a joint's run comes to, as page one counts them.
enum class Standing : std::uint8_t {
    Safe,
    Unsafe,
    NoResult,
    Fault,
    NotJudged, // the required factor was cancelled: the check's verdict stands against −1
};

// The factor against its threshold, when the run held both.
struct Judgement {
    FactorText factor;
    std::string threshold; // as written, with the report's separator
    // Unrounded, to stand behind the rounded figure in the summary.
    double held_factor;
};

// Takes HTML that is already escaped or typeset, and puts it in unchanged.
std::string nowrap(const std::string& html) {
    return "<span style=\"white-space:nowrap\">" + html + "</span>";
}

// A verdict line exactly as the check wrote it, its short verdict words kept whole.
std::string verdict_html(std::string_view line) {
    return nowrap(escape_html(line));
}

class JointWriter {
public:
    JointWriter(const ReportContents& contents, const JointRun& joint)
        : contents_(contents), joint_(joint), criterion_(criterion_text(joint.check())),
          judged_(judgement()), chosen_bolt_(chosen_bolt()) {
        // Left empty, the list would look like that of a run without a result, so add_margins and
        // nearest_limit_row test for NotJudged before they look at it.
        if (standing() != Standing::NotJudged) {
            margins_ = nearest_margins(joint.design);
        }
    }

    // The order of the tests matters. A run with a cancelled factor still has a result with its
    // Safe flag set, so the cancellation has to be seen before that flag is read; otherwise the
    // joint would count as safe or unsafe. In the other two cases there is no result to read.
    Standing standing() const {
        if (joint_.outcome().fault() != nullptr) {
            return Standing::Fault;
        }
        const CheckResult* result = joint_.outcome().result();
        if (result == nullptr) {
            return Standing::NoResult;
        }
        if (joint_.design.factor_cancelled()) {
            return Standing::NotJudged;
        }
        return result->Safe ? Standing::Safe : Standing::Unsafe;
    }

    // The joint's input nearest its limit, for the first page.
    std::vector<Cell> nearest_limit_row() const {
        // Takes the nearest change of any kind, so a pole or a fault can be named here, while the
        // plot of the section needs a true limit. Margins that were found but hold no change read
        // "无极限"; an empty list means there was no result to search from.
        std::vector<Cell> row{whole_cell(escape_html(check_name(joint_.check()).button_caption))};
        if (standing() == Standing::NotJudged) {
            row.push_back(
                text_cell(std::string(margins::factor_cancelled_text(margins::Language::Chinese)),
                          Tone::NoResult));
        } else if (const margins::InputMargin* nearest = nearest_change(margins_)) {
            row.push_back(text_cell(margin_text_html(
                margins::limit_phrase(*nearest, joint_.design.inputs(), joint_.design.separator()),
                input_field(nearest->field), joint_.design.inputs().unit_caption())));
        } else {
            row.push_back(text_cell(margins_.empty() ? "无结果，无设计裕度" : "无极限",
                                    margins_.empty() ? Tone::NoResult : Tone::Plain));
        }
        return row;
    }

    std::vector<Cell> summary_row() const {
        std::vector<Cell> row;
        row.push_back(whole_cell(escape_html(check_name(joint_.check()).button_caption)));
        // A quantity the run did not get to hold reads as NaN. That leaves three cases: a factor
        // with its threshold, written with the digits that show its side; a factor alone, written
        // with the usual digits; and no factor, a dash.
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
        // The Safe flag is not enough: with a cancelled factor it can be set though nothing was
        // judged. The standing keeps such a torque off the first page, and the joint's conclusion
        // gives it with a remark instead.
        row.push_back(number_cell(result != nullptr && result->Safe && standing() == Standing::Safe
                                      ? torque(*result)
                                      : std::string(kNone)));
        return row;
    }

    // What the joint's questions were answered, for page one; none when it asked nothing.
    std::optional<Paragraph> answers() const {
        const std::string joint = escape_html(check_name(joint_.check()).button_caption) + "：";
        if (const std::optional<bool> confirmed = joint_.design.answers().pressure_confirmed) {
            const std::string pressure = escape_html(contents_.inputs.text(Field::FiringPressure)) +
                                         escape_html(contents_.inputs.unit_caption());
            // `unanswered` is looked at first, because the check took the end of the input as a
            // no, and `confirmed` alone would report an answer the user never gave.
            std::string said = joint_.unanswered ? "未获回答，按未确认"
                               : *confirmed      ? "回答“是”，已确认"
                                                 : "回答“否”，未确认";
            return Paragraph{joint + "最大爆发压力值是 " + nowrap(pressure) + " 吗？" + said,
                             Tone::Plain, false};
        }
        if (const std::optional<SafetyFactorAnswer::Kind> kind = factor_answer()) {
            std::string said;
            switch (*kind) {
            case SafetyFactorAnswer::Kind::Number:
                said = "由用户输入 " + typed_factor();
                break;
            case SafetyFactorAnswer::Kind::Cancelled:
                said = "的提问已取消";
                break;
            case SafetyFactorAnswer::Kind::Rejected:
                said = "输入有错误，不作为回答";
                break;
            case SafetyFactorAnswer::Kind::NoAnswer:
                said = "的提问未获回答";
                break;
            }
            return Paragraph{joint + "每缸螺栓数 " + typeset_symbol("z") + " = " +
                                 nowrap(escape_html(contents_.inputs.text(Field::HeadBoltCount))) +
                                 "，要求安全系数" + said,
                             Tone::Plain, false};
        }
        return std::nullopt;
    }

    // `figures` counts the plots of the whole report and is raised only when this section gets
    // one. If the first joint has no plot, the second joint's is still figure 1.
    JointSection section(int number, int& figures) const {
        JointSection section;
        const std::string name(check_name(joint_.check()).button_caption);
        // The heading is HTML and needs the name escaped; the running heading is plain text, where
        // an escaped character would be printed as its entity.
        section.heading = std::to_string(number) + "　" + escape_html(name);
        section.running_heading = std::to_string(number) + "　" + name;
        section.inputs = inputs_table();
        section.flange_sketch = joint_.check() == CheckKind::Flywheel;
        for (std::string& note : method_notes(joint_.check(), contents_.separator)) {
            section.method.push_back({std::move(note), Tone::Plain, false});
        }
        section.steps = steps_table();
        section.conclusion = conclusion();
        add_margins(section, figures);
        return section;
    }

private:
    std::string held(double value) const {
        return typeset_number(write_held(value, kHeldValueDigits, contents_.separator));
    }

    // How the head's required-factor question was answered, when the bolt
    // count asked it; none for a count with a customary factor, or a run that
    // ended before it.
    std::optional<SafetyFactorAnswer::Kind> factor_answer() const {
        if (joint_.check() != CheckKind::Head) {
            return std::nullopt;
        }
        const std::optional<double> count = joint_.design.value(Field::HeadBoltCount);
        const std::optional<SafetyFactorAnswer>& answer = joint_.design.answers().required_factor;
        // A stored answer does not prove that the question was asked, since examine_again also
        // stores a factor given without one. A count with a customary factor never asks, so its
        // answer is left out here.
        if (!count || head::customary_factor(*count) || !answer) {
            return std::nullopt;
        }
        // Asked when the run got to hold K (a fault may still follow, in the
        // torque), or ended without a result at the question.
        const bool asked =
            !std::isnan(joint_.outcome().sheet.value("K")) || joint_.outcome().no_result();
        // A run that faulted before the question holds no K and is no "no result" either, so its
        // stored factor goes unmentioned.
        return asked ? std::optional(answer->kind) : std::nullopt;
    }

    // Only for an answer of kind Number, as both callers make sure: the optional is read without a
    // test.
    std::string typed_factor() const {
        return typeset_number(
            write_shortest(joint_.design.answers().required_factor->value, contents_.separator));
    }

    std::optional<catalogue::CatalogueBolt> chosen_bolt() const {
        if (!joint_.chosen_bolt) {
            return std::nullopt;
        }
        // A name that does not lead to a single bolt gives another alternative of the variant. The
        // bolt is then dropped without a message, and the source column treats the fields as typed
        // or default ones.
        const auto found = catalogue::find_bolt(*joint_.chosen_bolt);
        const auto* bolt = std::get_if<catalogue::CatalogueBolt>(&found);
        if (bolt == nullptr) {
            return std::nullopt;
        }
        // Named only while its fields still hold what the catalogue put there.
        const catalogue::BoltFields& fields = catalogue::bolt_fields(joint_.check());
        // Texts are compared, not numbers, and both have to match. If the catalogue writes "12", a
        // field changed to "12.0" no longer counts as the catalogue's, nor does the proof load
        // beside it.
        if (contents_.inputs.text(fields.diameter) !=
                catalogue::diameter_text(*bolt, contents_.separator) ||
            contents_.inputs.text(fields.proof_load) !=
                catalogue::proof_load_text(*bolt, contents_.separator)) {
            return std::nullopt;
        }
        return *bolt;
    }

    // Nothing is returned unless both sides of the comparison exist. A run can hold its factor and
    // still lack the threshold when the threshold is itself a held quantity.
    std::optional<Judgement> judgement() const {
        const double factor = joint_.outcome().sheet.value(criterion_.symbol);
        if (std::isnan(factor)) {
            return std::nullopt;
        }
        // `against` has two meanings: here it is the threshold itself as a text, such as "1.7";
        // otherwise it is the symbol of a quantity to look up in the sheet, such as the head's K.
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

    // "> 2", "≥ 1.7", "> 3" (the head's K as the run took it), "> 2.5（用户输入）".
    std::string required_factor() const {
        const std::optional<SafetyFactorAnswer::Kind> answer = factor_answer();
        if (answer == SafetyFactorAnswer::Kind::Cancelled) {
            return nowrap("已取消");
        }
        std::string out = escape_html(criterion_.comparison) + std::string(kNoBreakSpace);
        if (!criterion_.against_held) {
            return out + typeset_number(with_separator(criterion_.against, contents_.separator));
        }
        const double threshold = joint_.outcome().sheet.value(criterion_.against);
        // Without a held threshold the symbol itself stands in its place, so the cell still tells
        // what the factor would have been compared with.
        out += std::isnan(threshold)
                   ? typeset_symbol(criterion_.against)
                   : typeset_number(write_shortest(threshold, contents_.separator));
        if (answer == SafetyFactorAnswer::Kind::Number) {
            out += "<br>（用户输入）";
        }
        return out;
    }

    // "k = 2.6078 > 2", "k = 1.9800 ≥ 1.7": the held factor beside its
    // threshold, with the criterion's own sign where the criterion holds.
    std::string factor_beside_threshold(const Judgement& judged) const {
        const std::string space(kNoBreakSpace);
        // For a criterion of "≥" 1.7, a factor of 1.98 is above the threshold and one of 1.7
        // equals it; both are written with "≥". A factor below it gets the sign of its actual
        // relation, as does any factor under a criterion of ">", where equality does not pass.
        const bool meets_bound_on =
            criterion_.comparison == "≥" && judged.factor.relation != Relation::Below;
        return typeset_symbol(criterion_.symbol) + space + "=" + space +
               typeset_number(judged.factor.digits) + space +
               (meets_bound_on ? escape_html(criterion_.comparison)
                               : escape_html(relation_sign(judged.factor.relation))) +
               space + typeset_number(judged.threshold);
    }

    std::string torque(const CheckResult& result) const {
        return nowrap(escape_html(result.TorqueText) + std::string(kNoBreakSpace) + "N·m");
    }

    // A symbol as the reader finds it: a field's caption before its symbol
    // ("连杆长度 L"), a held quantity's symbol, or a bracketed expression typeset.
    std::string operand_words(std::string_view operand) const {
        // Only fields this check reads are searched, so a symbol is given the caption it has in
        // this joint. The match is on the field's own symbol, while the text shows its typed
        // symbol, which differs for the firing pressure. Whatever matches no field is typeset as a
        // formula.
        for (const Field field : reading_order(joint_.check())) {
            const InputField& info = input_field(field);
            if (info.symbol == operand) {
                return escape_html(info.caption) + " " + typeset_symbol(typed_symbol(info));
            }
        }
        return typeset_formula(operand, contents_.separator);
    }

    // Where the fault happened and what made it: "计算步骤 P：连杆长度 L = 0，除以零".
    std::string fault_location(const Fault& fault) const {
        std::string where;
        if (!fault.step.empty()) {
            where = "计算步骤 " + typeset_symbol(fault.step) + "：";
        }
        const std::string operand =
            fault.operand.empty() ? std::string() : operand_words(fault.operand);
        // Written ahead of the switch, though only the two kinds of division by zero show it.
        const std::string value = typeset_number(
            write_significant(fault.operand_value, kHeldValueDigits, contents_.separator));
        // Each kind returns its own sentence except Overflow, which leaves the switch for the
        // tests below. An operand without a step is a typed value out of range; with a step, it is
        // that step's result.
        switch (fault.kind) {
        case FaultKind::NotANumber:
            return where + (operand.empty() ? "输入" : operand) + " 的输入不是数";
        case FaultKind::DivisionByZero:
            return where + (operand.empty() ? "" : operand + " = " + value + "，") + "除以零";
        case FaultKind::InvalidOperation:
            return where + (operand.empty() ? "" : operand + " = " + value + "，") + "零除以零";
        case FaultKind::Overflow:
            break;
        }
        // A typed value beyond a double, or a step's result beyond one.
        if (fault.step.empty() && !operand.empty()) {
            return operand + " 的输入超出范围";
        }
        return where + "结果超出范围";
    }

    // Meant for a run without a result. A fault is told first, with its place; otherwise the run's
    // own reason is given, unless the user never answered.
    std::string why_no_result() const {
        if (const Fault* fault = joint_.outcome().fault()) {
            // The location in words, then the system's fixed text.
            return "计算中止，无结果：" + fault_location(*fault) + "（" +
                   escape_html(error_box_text(shown_fault_message(fault->message))) + "）";
        }
        // A confirmation the input ended before is no No, though the check took it as one.
        const auto* no_result = std::get_if<NoResult>(&joint_.outcome().ending);
        const NoResultReason reason = joint_.unanswered || no_result == nullptr
                                          ? NoResultReason::NoAnswer
                                          : no_result->reason;
        const std::string_view why = reason_words(reason);
        return "计算未完成，无结果：" + std::string(why);
    }

    // The check's own verdict line, quoted, under a cancelled required factor.
    std::string quoted_verdict(const CheckResult& result) const {
        return "（校核结论原文：“" + verdict_html(result.VerdictLine) + "”）";
    }

    // The reasons for a missing result are long and may wrap, so they go into a text cell; the
    // check's verdict lines go into whole cells. As in standing(), the cancelled factor is tested
    // before the Safe flag, which would otherwise colour the cell as a verdict.
    Cell verdict_cell() const {
        const CheckResult* result = joint_.outcome().result();
        if (result == nullptr) {
            return text_cell(why_no_result(), Tone::NoResult);
        }
        if (standing() == Standing::NotJudged) {
            return whole_cell(std::string(kNotJudged) + "<br>" + quoted_verdict(*result),
                              Tone::NoResult);
        }
        return whole_cell(verdict_html(result->VerdictLine),
                          result->Safe ? Tone::Safe : Tone::Unsafe);
    }

    // Where a field's text comes from.
    std::string source_of(Field field) const {
        // The bolt is tested first, so a catalogue value that happens to equal the field's default
        // is still credited to the catalogue. chosen_bolt_ is set only while the fields hold that
        // bolt's texts, so they need no second comparison here.
        const catalogue::BoltFields& bolt = catalogue::bolt_fields(joint_.check());
        if (chosen_bolt_ && (field == bolt.diameter || field == bolt.proof_load)) {
            std::string source =
                "螺栓目录：" + nowrap(escape_html(catalogue::bolt_name(*chosen_bolt_)));
            if (field == bolt.proof_load) {
                source += chosen_bolt_->proof_load().source == catalogue::Source::Printed
                              ? "，" + std::string(kBoltStandard) + " 表列值"
                              : "，按 " + std::string(kBoltStandard) + " 保证应力计算";
            }
            return source;
        }
        // The text is all there is to go by: a value the user typed that is the same as the
        // default, character for character, is listed as the default.
        return std::string(contents_.inputs.text(field) == input_field(field).default_text
                               ? kDefaultSource
                               : kTypedSource);
    }

    Table inputs_table() const {
        Table table{{"参数", "符号", "输入值", "单位", "来源"}, {}, "inputs"};
        for (const Field field : reading_order(joint_.check())) {
            const InputField& info = input_field(field);
            const std::string& typed = contents_.inputs.text(field);
            // The cell shows what was typed, spaces included, even when it is no number. Only a
            // text that reads as a number gets an exact value behind it, so a faulty input can be
            // seen in the table just as it was entered.
            const ReadResult read = read_number(typed, contents_.separator);
            Cell as_typed = number_cell("<span style=\"white-space:pre-wrap\">" +
                                        escape_html(shown_field_text(typed)) + "</span>");
            if (read.status == ReadStatus::Number) {
                as_typed.exact = read.value;
            }
            table.rows.push_back(
                {text_cell(escape_html(info.caption)),
                 text_cell(typeset_symbol(typed_symbol(info))), std::move(as_typed),
                 text_cell(typeset_unit(physical_unit(info, contents_.inputs.unit_caption()))),
                 text_cell(source_of(field))});
        }
        add_answer_rows(table);
        return table;
    }

    // The answers the check was given, as inputs of their own.
    void add_answer_rows(Table& table) const {
        // Each row below has five cells, to fit the five headings of inputs_table. A dash fills
        // the symbol or unit that an answer does not have.
        const std::string answered(kAnsweredSource);
        if (const std::optional<bool> confirmed = joint_.design.answers().pressure_confirmed) {
            table.rows.push_back({text_cell("最大爆发压力确认"), text_cell(std::string(kNone)),
                                  number_cell(joint_.unanswered ? "未获回答"
                                              : *confirmed      ? "是"
                                                                : "否"),
                                  text_cell(std::string(kNone)), text_cell(answered)});
        }
        if (const std::optional<SafetyFactorAnswer::Kind> kind = factor_answer()) {
            // Stays a dash for a rejected answer and for none at all, since neither gave a number;
            // the source column then says why.
            std::string value = std::string(kNone);
            std::string source = answered;
            switch (*kind) {
            case SafetyFactorAnswer::Kind::Number:
                value = typed_factor();
                source += "：用户输入";
                break;
            case SafetyFactorAnswer::Kind::Cancelled:
                value = "已取消";
                source += "：取消";
                break;
            case SafetyFactorAnswer::Kind::Rejected:
                source += "：" + std::string(reason_words(NoResultReason::RejectedFactor));
                break;
            case SafetyFactorAnswer::Kind::NoAnswer:
                source += "：" + std::string(reason_words(NoResultReason::NoAnswer));
                break;
            }
            table.rows.push_back({text_cell("要求安全系数"), text_cell(typeset_symbol("K")),
                                  number_cell(value), text_cell(std::string(kNone)),
                                  text_cell(source)});
        }
    }

    // Where the head's required factor K came from, in its row of the steps.
    std::string required_factor_source() const {
        if (const std::optional<SafetyFactorAnswer::Kind> kind = factor_answer()) {
            return *kind == SafetyFactorAnswer::Kind::Number
                       ? "用户输入"
                       : "提问已取消，保持 " +
                             typeset_number(with_separator(head::kRequiredWhenCancelled.text,
                                                           contents_.separator));
        }
        return "按每缸螺栓数 " + typeset_symbol("z") + " 取值";
    }

    // The value each symbol had when a step used it: the inputs as read, then
    // every held quantity from where it was held on. The firing pressure as
    // typed is p_max; the p held in kgf/mm² is a quantity of its own.
    Table steps_table() const {
        Table table{{"量", "公式", "代入数值", "结果", "单位"}, {}, "steps"};
        // Grows as the rows are written, in the order the run held its quantities, so a formula
        // can only be filled with values that existed when its step ran.
        std::vector<std::pair<std::string_view, double>> known;
        for (const Field field : reading_order(joint_.check())) {
            const ReadResult read = read_number(contents_.inputs.text(field), contents_.separator);
            // An input that does not read as a number is left out, and value_of then finds nothing
            // for its symbol.
            if (read.status == ReadStatus::Number) {
                known.emplace_back(typed_symbol(input_field(field)), read.value);
            }
        }
        const auto value_of = [&known](std::string_view symbol) -> std::optional<double> {
            // Searched from the back, so that a symbol held a second time gives its latest value.
            for (auto it = known.rbegin(); it != known.rend(); ++it) {
                if (it->first == symbol) {
                    return it->second;
                }
            }
            return std::nullopt;
        };
        const auto steps = check_steps(joint_.check(), contents_.inputs.pressure_unit());
        // The factor judged is written as its conclusion writes it, with the
        // digits that tell its side of the threshold: at five digits a factor
        // of 1.69999 would read as the threshold 1.7 itself.
        const auto result_writer =
            [&](const Quantity& quantity) -> std::function<std::string(double)> {
            if (judged_ && quantity.symbol == criterion_.symbol) {
                const int digits = judged_->factor.significant;
                // `digits` is captured by value because the returned writer is used after this
                // local is gone.
                return [this, digits](double value) {
                    return write_keeping_zeros(value, digits, contents_.separator);
                };
            }
            return [this](double value) {
                return write_held(value, kHeldValueDigits, contents_.separator);
            };
        };
        for (const Quantity& quantity : joint_.outcome().sheet.quantities()) {
            // Starts as the bare symbol and is replaced if a step has a formula for it. A formula
            // still equal to the symbol afterwards is what marks the quantity as taken.
            std::string formula(quantity.symbol);
            for (const StepFormula& step : steps) {
                if (step.symbol == quantity.symbol) {
                    formula = step.formula;
                }
            }
            // A value taken rather than computed (the head's required factor) has no working.
            const bool taken = formula == quantity.symbol;
            // The step that makes p starts from the pressure as typed, which is known under its
            // typed symbol, so the formula is rewritten to that name. This has to follow the test
            // for `taken`, which compares the formula in its first form.
            if (quantity.symbol == "p") {
                formula = with_typed_pressure(formula);
            }
            // A value taken (the head's K) is written as it was given: five digits
            // would show a typed 2.637039947384336 as 2.637.
            const auto write_result =
                taken ? std::function<std::string(double)>([this](double value) {
                    return write_shortest(value, contents_.separator);
                })
                      : result_writer(quantity);
            const std::string written = write_result(quantity.value);
            std::string working = std::string(kNone);
            if (taken) {
                // K is the one taken quantity with an origin to explain; any other keeps its dash.
                working = quantity.symbol == "K" ? required_factor_source() : working;
            } else {
                // As many digits as it takes for the written expression, worked by
                // hand, to give the written result.
                // The worked value read to the written result's own digits.
                const int shown = significant_digits_in(written);
                const int digits = substitution_digits(
                    formula, value_of,
                    [this, shown](double value) {
                        return write_keeping_zeros(value, shown, contents_.separator);
                    },
                    written, kHeldValueDigits);
                working = "= " + typeset_with_values(formula, contents_.separator, value_of,
                                                     [this, digits](double value) {
                                                         return write_held(value, digits,
                                                                           contents_.separator);
                                                     });
            }
            // The cell shows the rounded text, and the unrounded quantity goes with it as the
            // exact value.
            table.rows.push_back(
                {text_cell(typeset_symbol(quantity.symbol)),
                 text_cell(taken ? std::string(kNone)
                                 : "= " + typeset_formula(formula, contents_.separator)),
                 text_cell(working), number_cell(typeset_number(written), quantity.value),
                 text_cell(typeset_unit(quantity.unit))});
            // Added only once the row is finished: before that, a step whose formula names the
            // symbol it sets would be filled with its own result instead of the earlier value.
            known.emplace_back(quantity.symbol, quantity.value);
        }
        return table;
    }

    // The margins replay the answers of the section's own run: nothing is asked
    // again. Against a cancelled required factor there are none to find.
    void add_margins(JointSection& section, int& figures) const {
        const std::vector<margins::InputMargin>& found = margins_;
        // Comes before the test for an empty list, since the list is empty in this case too and
        // the note would wrongly say that the design has no result.
        if (standing() == Standing::NotJudged) {
            section.margins_notes.push_back(
                {std::string(margins::factor_cancelled_text(margins::Language::Chinese)) + "。",
                 Tone::NoResult, false});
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
        // With no limit among the margins the section keeps its table and has no plot.
        if (const margins::InputMargin* nearest = nearest_limit(found)) {
            section.plot = factor_figure(joint_.design, *nearest);
            // The range may turn out impossible to plot. The figure's number is taken only after
            // that is known, so the numbering has no gaps, and the caption and the note use the
            // same number.
            if (section.plot) {
                const std::string number = std::to_string(++figures);
                section.plot->caption = "图 " + number + "　" + section.plot->caption;
                const InputField& field = input_field(nearest->field);
                section.margins_notes.push_back(
                    {"安全系数 " + typeset_symbol("k") + " 随最接近极限的输入" +
                         escape_html(field.caption) + "的变化见图 " + number + "。",
                     Tone::Plain, false});
            }
        }
    }

    std::vector<Paragraph> conclusion() const {
        const CheckResult* result = joint_.outcome().result();
        if (result == nullptr) {
            // No further paragraphs follow: without a result there is neither a criterion to
            // report on nor a torque.
            return {{why_no_result(), Tone::NoResult, true}};
        }
        std::vector<Paragraph> paragraphs;
        // The check's verdict line and torque are both given, but marked as not judged and in the
        // tone of a missing result, so that neither passes for an approval.
        if (standing() == Standing::NotJudged) {
            paragraphs.push_back(
                {nowrap(std::string(kNotJudged)) + quoted_verdict(*result), Tone::NoResult, true});
            paragraphs.push_back(
                {"判据：" + typeset_formula(factor_condition(joint_.check()), contents_.separator) +
                     "；要求安全系数的提问已取消，不作判定",
                 Tone::Plain, false});
            paragraphs.push_back(
                {"扭紧力矩（校核给出，未经判定）：" + torque(*result), Tone::NoResult, false});
            return paragraphs;
        }
        std::string verdict = verdict_html(result->VerdictLine);
        // When the factor or its threshold was not held, the check's line stands alone.
        if (judged_) {
            verdict += "　（" + factor_beside_threshold(*judged_) + "）";
        }
        paragraphs.push_back({std::move(verdict), result->Safe ? Tone::Safe : Tone::Unsafe, true});
        paragraphs.push_back(
            {"判据：" + typeset_formula(factor_condition(joint_.check()), contents_.separator) +
                 (result->Safe ? "，成立" : "，不成立"),
             Tone::Plain, false});
        // An unsafe joint gets no torque paragraph, just as its summary row has a dash.
        if (result->Safe) {
            paragraphs.push_back({"扭紧力矩：" + torque(*result), Tone::Plain, true});
        }
        return paragraphs;
    }

    // Both are references: the contents and the run must outlive the writer, which in
    // describe_report lasts for one turn of the loop.
    const ReportContents& contents_;
    const JointRun& joint_;
    // Must stay declared before judged_: members are initialised in the order of their
    // declaration, and judgement() reads the criterion.
    CriterionText criterion_;
    // The held factor against its threshold, as the summary, the steps table
    // and the conclusion all write it; none without a factor.
    std::optional<Judgement> judged_;
    // The catalogue bolt the user chose, while its fields hold its values.
    std::optional<catalogue::CatalogueBolt> chosen_bolt_;
    std::vector<margins::InputMargin> margins_; // nearest limit first; none without a verdict
};

// "4 个连接全部安全", or "4 个连接中：2 个安全，1 个不安全，1 个未判定（要求安全系数已取消）".
Paragraph overall_line(const std::vector<Standing>& standings) {
    // Pairs each standing with its words in the order the line lists them. A standing added to the
    // enum needs an entry here, or its joints would be missing from the line.
    struct Kind {
        Standing standing;
        std::string_view words;
    };
    constexpr std::array<Kind, 5> kinds = {{
        {Standing::Safe, "安全"},
        {Standing::Unsafe, "不安全"},
        {Standing::NoResult, "无结果"},
        {Standing::Fault, "计算中止"},
        {Standing::NotJudged, "未判定（要求安全系数已取消）"},
    }};
    const auto count = [&standings](Standing wanted) {
        return static_cast<int>(std::count(standings.begin(), standings.end(), wanted));
    };
    const std::string all = std::to_string(standings.size()) + " 个连接";
    // Only here is the line coloured safe: a single joint of another standing leads to the list
    // below.
    if (count(Standing::Safe) == static_cast<int>(standings.size())) {
        return {all + "全部安全", Tone::Safe, true};
    }
    std::string line = all + "中：";
    bool first = true;
    for (const Kind& kind : kinds) {
        // Standings that no joint has are left out, so the counts listed add up to the total at
        // the start of the line.
        if (const int n = count(kind.standing); n > 0) {
            line += (first ? "" : "，") + std::to_string(n) + " 个" + std::string(kind.words);
            first = false;
        }
    }
    // One unsafe joint colours the whole line. Without one, at least one joint still went unjudged
    // or without a result, since all of them being safe was dealt with above.
    return {line, count(Standing::Unsafe) > 0 ? Tone::Unsafe : Tone::NoResult, true};
}

// "2027-01-01 10:40 +08:00": local time and its offset from UTC.
std::string written_at(const QDateTime& written) {
    // The sign is taken from the whole offset and the parts from its absolute value. For −12600
    // seconds that is −210 minutes, 3 hours and 30 minutes, written "−03:30". An offset of −30
    // minutes has 0 hours, which could not carry the sign.
    const int offset_minutes = written.offsetFromUtc() / 60;
    const int hours = std::abs(offset_minutes) / 60;
    const int minutes = std::abs(offset_minutes) % 60;
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return written.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() + " " +
           (offset_minutes < 0 ? "−" : "+") + two(hours) + ":" + two(minutes);
}

// What identifies the inputs: the design file they were read from, or the one
// they are based on, and the SHA-256 that pins them; the design's text itself
// goes into an appendix, so that anyone can run the report again.
void add_design_trace(ReportDocument& document, const ReportTrace& trace) {
    std::string design;
    // The missing name is tested first, since without one there is nothing to call the base of a
    // changed design.
    if (trace.file.empty()) {
        design = "未存为文件";
    } else if (trace.based_on) {
        design = nowrap(escape_html(trace.file)) + " 经修改";
    } else {
        design = nowrap(escape_html(trace.file));
    }
    document.document_block.rows.push_back({text_cell("设计文件"), text_cell(design)});
    // The family list has quoted names, which would end the style attribute if they were not
    // escaped. For a changed or unsaved design the digest is labelled as that of the text in the
    // appendix, because no file on disk has that content.
    document.document_block.rows.push_back(
        {text_cell("SHA-256"),
         text_cell("<span style=\"font-family:" + escape_html(font_families(true)) + "\">" +
                   escape_html(trace.sha256) + "</span>" +
                   (trace.based_on || trace.file.empty() ? "（附录设计文本的）" : ""))});
    document.appendix = trace.text;
}

} // namespace

ReportDocument describe_report(const ReportContents& contents) {
    ReportDocument document;
    document.title = kApplicationTitle;
    document.design_name = field_of(contents.document, design::DocumentKey::Title);
    document.generated = written_at(contents.written);
    document.generator = kGenerator;
    // The 1 makes the second column, which holds the values, take the spare width.
    document.document_block = {{"文件信息", ""}, {}, "document", false, 1};
    // Captions and fields are matched by index alone, so both have to keep the same order.
    for (std::size_t key = 0; key < kDocumentCaptions.size(); ++key) {
        document.document_block.rows.push_back({text_cell(std::string(kDocumentCaptions[key])),
                                                text_cell(escape_html(contents.document[key]))});
    }
    if (contents.trace) {
        add_design_trace(document, *contents.trace);
    }
    // The headings fix the order in which summary_row has to push its five cells.
    document.summary = {{"连接", "安全系数 <i>k</i>", "要求", "结论", "扭紧力矩"}, {}, "summary"};
    document.summary_note =
        "安全系数 <i>k</i> 以计算中保留的数值与要求值比较，写到足以看出其在要求值哪一侧的位数；"
        "计算步骤中的结果取五位有效数字，代入的数值取足以按所写算式复算出所写结果末位的位数"
        "（至少五位有效数字）。单位：力与重量 kgf，长度 mm，压力 kgf/mm²，"
        "扭矩 N·m（1 kgf = " +
        with_separator("9.8", contents.separator) + " N）。";
    document.nearest_limits = {{"连接", "最接近极限的输入（其余输入不变）"}, {}, "nearest-limits"};
    const Cell blank = text_cell("签名：<br><br>日期：");
    document.sign_off = {
        {"计算", "校对", "审核", "批准"}, {{blank, blank, blank, blank}}, "sign-off", true};
    // `number` counts every joint and `figures` only those with a plot, so the two can drift
    // apart.
    int number = 1;
    int figures = 0;
    std::vector<Standing> standings;
    for (const JointRun& joint : contents.joints) {
        // The margins are searched in this constructor, so this happens once a joint, however many
        // parts of the report use them.
        const JointWriter writer(contents, joint);
        standings.push_back(writer.standing());
        document.summary.rows.push_back(writer.summary_row());
        if (std::optional<Paragraph> answers = writer.answers()) {
            document.answers.push_back(std::move(*answers));
        }
        document.nearest_limits.rows.push_back(writer.nearest_limit_row());
        document.sections.push_back(writer.section(number++, figures));
    }
    // Has to follow the loop, which collects the standings it counts.
    document.overall = overall_line(standings);
    return document;
}

} // namespace bolt::report
