// What one check is, declared in one place: its names, the fields it reads in
// their order, its steps, the criterion its factor is judged by with the
// verdict's texts, the two fields a bolt of the catalogue fills, the questions
// it asks, and the function that runs it. Each check's file declares one
// (checks/*_check.h); checks/check_specs.h lists them, and every table of the
// program that differs from check to check reads them from there.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/field_readings.h"
#include "checks/method_note.h"
#include "checks/number_text.h"
#include "checks/questions.h"
#include "checks/step_expression.h"
#include "checks/step_formula.h"

#include <array>
#include <span>
#include <string_view>

namespace bolt {

// How a joint's factor k is judged.
struct FactorCriterion {
    bool from_bound_on;  // k equal to the bound is safe too (k ≥ bound), not only k > bound
    bool against_held_K; // the bound is the required factor K that the check holds
    Extended bound;      // otherwise: the fixed required factor, as written ("2", "1.7")
};

// Whether factor `k` makes the joint safe; `held_K` counts only for the head.
constexpr bool is_safe(const FactorCriterion& criterion, double k, double held_K = 0.0) {
    const Extended bound = criterion.against_held_K ? Extended{held_K} : criterion.bound;
    return criterion.from_bound_on ? !(k < bound) : k > bound;
}

// The verdict line's texts. Safe: the prefix, k with two decimals, the
// threshold as the line quotes it (for a check judged against its held K,
// K with one decimal after it), then kSafeEnding. Not safe: the unsafe line.
struct VerdictTexts {
    std::string_view safe_prefix; // "连杆安全系数为"
    std::string_view threshold;   // ">2", ">2.5~3.0"; ">" where K follows
    std::string_view unsafe_line; // "连杆螺栓不安全!"
};
inline constexpr std::string_view kSafeEnding = "，所以：安全!";

struct Criterion {
    FactorCriterion factor;
    VerdictTexts verdict;

    // The threshold a verdict line quotes states the bound it is judged by:
    // ">2" for 2, ">2.5~3.0" for 2.5 (the customary range, from its lower
    // end); a bare ">" where the held K is written after it.
    consteval Criterion(FactorCriterion f, VerdictTexts v) : factor(f), verdict(v) {
        const std::string_view threshold = verdict.threshold;
        if (threshold.empty() || threshold.front() != '>') {
            throw "a verdict's threshold starts with '>'";
        }
        if (factor.against_held_K) {
            if (threshold != ">") {
                throw "a check judged against its held K quotes K itself";
            }
            return;
        }
        if (expression::decimal_value(bound_text()) != factor.bound) {
            throw "a verdict's threshold quotes another bound than the criterion's";
        }
    }

    // The fixed required factor as the verdict line quotes it: "2", "2.5".
    constexpr std::string_view bound_text() const {
        return verdict.threshold.substr(1, verdict.threshold.find('~') - 1);
    }
    // The customary range the verdict line quotes ("2.5~3.0"); empty where it quotes none.
    constexpr std::string_view customary_range() const {
        const std::string_view range = verdict.threshold.substr(1);
        return range.find('~') == std::string_view::npos ? std::string_view{} : range;
    }
};

// The two fields of a check that an entry of the bolt catalogue fills.
struct BoltFieldPair {
    Field diameter;
    Field proof_load;
};

// What a check asks the user on its way; null where it does not ask.
struct CheckQuestions {
    const SafetyFactorQuestion* required_factor;
    FiringPressureQuestion (*firing_pressure)(const CheckInputs& inputs);
};

// A check's step formulas, in the order its steps hold them, as the firing
// pressure's unit has them.
struct StepFormulas {
    std::span<const StepFormula> in_bar;
    std::span<const StepFormula> as_typed;
    constexpr std::span<const StepFormula> in(PressureUnit unit) const {
        return unit == PressureUnit::Bar ? in_bar : as_typed;
    }
};

// The formulas of `steps`, made from their expressions at compile time.
template <const auto&... steps> struct FormulaTable {
    static constexpr std::array<StepFormula, sizeof...(steps)> kInBar = {
        StepFormula{steps.symbol, steps.unit, FormulaText<steps, PressureUnit::Bar>::kText}...};
    static constexpr std::array<StepFormula, sizeof...(steps)> kAsTyped = {StepFormula{
        steps.symbol, steps.unit, FormulaText<steps, PressureUnit::KgfPerMm2>::kText}...};
    static constexpr StepFormulas kFormulas{kInBar, kAsTyped};
};

using RunCheck = CheckOutcome (*)(const CheckInputs& inputs, DecimalSeparator separator,
                                  FieldReadings& readings, PromptSafetyFactor& prompt,
                                  ConfirmFiringPressure& confirm);

struct CheckSpec {
    CheckKind kind;
    std::string_view command_name;   // as the command line takes it
    std::string_view button_caption; // the caption of the window's button that runs it
    std::span<const Field> reading_order;
    StepFormulas steps;
    Criterion criterion;
    BoltFieldPair bolt_fields;
    CheckQuestions questions;
    RunCheck run;
    // The method in the sheet's words: the constants and assumptions its steps
    // carry and where its required factor comes from, one note each
    // (checks/method_note.h), every note ended by an End part.
    std::span<const NotePart> method;

    // Every piece named: a check declared without one does not compile.
    consteval CheckSpec(CheckKind kind_, std::string_view command, std::string_view caption,
                        std::span<const Field> order, StepFormulas formulas, Criterion criterion_,
                        BoltFieldPair bolts, CheckQuestions asks, RunCheck runs,
                        std::span<const NotePart> notes)
        : kind(kind_), command_name(command), button_caption(caption), reading_order(order),
          steps(formulas), criterion(criterion_), bolt_fields(bolts), questions(asks), run(runs),
          method(notes) {
        if (method.empty() || method.back().kind != NotePartKind::End) {
            throw "a check states its method, in whole notes";
        }
        for (const NotePart& part : method) {
            check_note_part(part);
        }
        if (!reads(bolts.diameter) || !reads(bolts.proof_load)) {
            throw "a check's bolt fields are fields it reads";
        }
    }

    // A note names only what this check declares: its own steps, and the
    // fixed required factor or customary range of a criterion that has one.
    consteval void check_note_part(const NotePart& part) const {
        switch (part.kind) {
        case NotePartKind::Formula:
            for (const StepFormula& formula : steps.in(part.unit)) {
                if (formula.symbol == part.text) {
                    return;
                }
            }
            throw "a method note names a step its check does not hold";
        case NotePartKind::RequiredFactor:
            if (criterion.factor.against_held_K) {
                throw "a check judged against its held K has no fixed required factor";
            }
            return;
        case NotePartKind::CustomaryRange:
            if (criterion.customary_range().empty()) {
                throw "a method note quotes a customary range its verdict does not";
            }
            return;
        case NotePartKind::Constant:
        case NotePartKind::Percent:
            // The part's constant is never null: only constant(), percent() and
            // rule_constant() make such a part, from a named constant; a
            // null one would not be a constant expression where it is read.
            if (part.in_steps && !steps_write(part.constant->text)) {
                throw "a method note names a constant that no step of its check writes";
            }
            return;
        case NotePartKind::Words:
        case NotePartKind::Criterion:
        case NotePartKind::End:
            return;
        }
    }

    // Whether a step's formula writes the number `written`, in either unit.
    constexpr bool steps_write(std::string_view written) const {
        for (const auto formulas : {steps.in_bar, steps.as_typed}) {
            for (const StepFormula& formula : formulas) {
                for (const FormulaToken token : FormulaTokens(formula.formula)) {
                    if (token.kind == FormulaTokenKind::Number && token.text == written) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    constexpr bool reads(Field field) const {
        for (const Field read : reading_order) {
            if (read == field) {
                return true;
            }
        }
        return false;
    }
};

// A field's place in a check's reading order.
consteval std::size_t place_in(std::span<const Field> order, Field field) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == field) {
            return i;
        }
    }
    throw "a step uses a field its check does not read";
}

// A field as a check's steps use it: its symbol from the field table, its
// slot its place in the check's reading order.
template <const auto& order, Field field> consteval auto field_symbol() {
    return expression::Symbol<place_in(order, field)>{{}, input_field(field).symbol};
}

} // namespace bolt
