// A check's method as its sheet states it: notes in plain words, with every
// formula and constant they name taken from the declarations the arithmetic
// reads, so that a note cannot say other than what the check computes.
//
//   inline constexpr auto kShellNote =
//       note("轴瓦钢背承担一部分预紧力：{}，钢背每 mm² 承载 {} kgf。",
//            formula_of(kShellLoad), constant(kShellBackLoad));
//   written by a report: "轴瓦钢背承担一部分预紧力：S = 44 × t × b，钢背每 mm² 承载 44 kgf。"
//
// Each "{}" of a note's words is filled by the part given for it, in order.
// The words hold no digit and no "×" or "÷" (a note that does is a compile
// error): a number or a formula in a note is always one of these parts.
#pragma once

#include "checks/check_inputs.h"
#include "checks/step_expression.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace bolt {

enum class NotePartKind : std::uint8_t {
    Words,          // plain words, as written
    Constant,       // a named constant of the arithmetic, as its expression writes it: "44"
    Percent,        // a named share of the arithmetic as a percentage: 0.7 as "70"
    Formula,        // a step of the check: "S = 44 × t × b", its formula as `unit` has it
    Criterion,      // how k is judged, from the check's criterion: "k > 2", "k ≥ 1.7"
    RequiredFactor, // the criterion's fixed required factor: "2", "1.7"
    CustomaryRange, // the range its verdict line quotes: "2.5~3.0"
    End,            // the end of a note
};

struct NotePart {
    NotePartKind kind = NotePartKind::End;
    std::string_view text;                          // Words: the words; Formula: the step's symbol
    const expression::Constant* constant = nullptr; // Constant, Percent
    PressureUnit unit = PressureUnit::Bar;          // Formula
    // Constant, Percent: a step of the check writes it in its formula (its
    // declaration is then a compile error where none does).
    bool in_steps = true;
};

// A named constant that a step of the check carries: a note can point only at
// one that lives as long as the program, never at a number written into the
// note itself, and one that no step writes does not compile.
consteval NotePart constant(const expression::Constant& named) {
    return {NotePartKind::Constant, {}, &named, PressureUnit::Bar, true};
}
consteval NotePart percent(const expression::Constant& share) {
    return {NotePartKind::Percent, {}, &share, PressureUnit::Bar, true};
}
// A named constant that the check's own rule applies beside its steps (the
// head's customary required factors), read there too.
consteval NotePart rule_constant(const expression::Constant& named) {
    return {NotePartKind::Constant, {}, &named, PressureUnit::Bar, false};
}

// The formula of the step holding `symbol`, as the firing pressure's `unit`
// has it (the same in either unit for every step but the pressure's own).
consteval NotePart formula_named(std::string_view symbol, PressureUnit unit = PressureUnit::Bar) {
    return {NotePartKind::Formula, symbol, nullptr, unit};
}
template <class HeldStep> consteval NotePart formula_of(const HeldStep& held) {
    return formula_named(held.symbol);
}

inline constexpr NotePart kCriterionPart{NotePartKind::Criterion, {}, nullptr, PressureUnit::Bar};
inline constexpr NotePart kRequiredFactorPart{
    NotePartKind::RequiredFactor, {}, nullptr, PressureUnit::Bar};
inline constexpr NotePart kCustomaryRangePart{
    NotePartKind::CustomaryRange, {}, nullptr, PressureUnit::Bar};

// Plain words: no digit, no "×" or "÷".
consteval bool plain_words(std::string_view words) {
    for (const char c : words) {
        if (c >= '0' && c <= '9') {
            return false;
        }
    }
    return words.find("×") == std::string_view::npos && words.find("÷") == std::string_view::npos;
}

// One note: `text` with each "{}" filled by the next of `named`, then End.
template <class... Named>
consteval std::array<NotePart, 2 * sizeof...(Named) + 2> note(std::string_view text,
                                                              Named... named) {
    const std::array<NotePart, sizeof...(Named)> fills{named...};
    std::array<NotePart, 2 * sizeof...(Named) + 2> parts{};
    std::size_t at = 0;
    for (std::size_t i = 0; i <= fills.size(); ++i) {
        const std::size_t mark = text.find("{}");
        const bool last = i == fills.size();
        if (last != (mark == std::string_view::npos)) {
            throw "a note has as many \"{}\" as parts to fill them";
        }
        const std::string_view words = text.substr(0, mark);
        if (!plain_words(words)) {
            throw "a note's words hold no number and no formula: name the constant or the step";
        }
        parts[at++] = {NotePartKind::Words, words, nullptr, PressureUnit::Bar};
        if (!last) {
            parts[at++] = fills[i];
            text.remove_prefix(mark + 2);
        }
    }
    parts[at] = NotePart{};
    return parts;
}

// A check's notes, one after another.
template <std::size_t... Sizes>
consteval std::array<NotePart, (Sizes + ...)> method(const std::array<NotePart, Sizes>&... notes) {
    std::array<NotePart, (Sizes + ...)> parts{};
    std::size_t at = 0;
    for (const auto& one : {std::span<const NotePart>(notes)...}) {
        for (const NotePart& part : one) {
            parts[at++] = part;
        }
    }
    return parts;
}

} // namespace bolt
