// A step's arithmetic and its formula text as one object. A step is built
// from the check's symbols and decimal constants with the operators below;
// the same object evaluates the step and typesets its formula, so the text a
// report shows is the arithmetic the check ran.
//
//   constexpr Step kShellLoad{"S", kKgf, slot, number("44") * t * b};
//   kShellLoad formula text:            "44 × t × b"
//   evaluation:                         (44 × t) × b at extended precision
//
// Evaluation follows the text: every operation at extended precision, left
// operand before right (so the first fault met is the first in the text), a
// square or cube as repeated products (x × x, x × x × x), each constant at
// extended precision. Brackets are written with `group`, exactly where the
// formula shows them. A division by zero ends the check with the fault its
// numerator makes (see raise_division_by_zero), naming the step and the divisor.
#pragma once

#include "checks/check_inputs.h"
#include "checks/extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bolt {

// Room for the longest formula text, the flywheel's clamping force.
class FormulaBuffer {
public:
    static constexpr std::size_t kCapacity = 160;
    constexpr void append(std::string_view text) {
        for (const char c : text) {
            if (size_ == kCapacity) {
                throw "a formula text is longer than FormulaBuffer holds";
            }
            chars_[size_++] = c;
        }
    }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, kCapacity> chars_{};
    std::size_t size_ = 0;
};

// What a step is evaluated over: the check's quantities by slot (its fields
// in reading order, then what its steps hold), the unit of the firing
// pressure, and the step's symbol for a fault.
struct StepContext {
    const double* values;
    const CheckInputs* inputs; // its toggle's caption gives the pressure's unit
    std::string_view step;
};

// Where a division by zero was met: step, divisor's text and value.
[[noreturn]] void raise_division_by_zero(Extended numerator, std::string_view step,
                                         std::string divisor, Extended divisor_value);

// The evaluation of a step is inlined whole into the check that holds it:
// a check's run is a few dozen operations, and a call for each would cost more.
#define BOLT_STEP_INLINE [[gnu::always_inline]] inline

namespace expression {

// The tag that lets the operators below build steps, and nothing else.
struct Node {};

template <class E>
concept StepExpression = std::is_base_of_v<Node, E>;

// The value of a decimal constant as written, at extended precision: read
// exactly and rounded once, which is what the compiler makes of the same
// digits with an "L" (1.12L) where the hardware has the type; a leading "-"
// negates it.
consteval Extended decimal_value(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        return -decimal_value(text.substr(1));
    }
    bool after_point = false;
    for (const char c : text) {
        if (c == '.') {
            if (after_point) {
                throw "a constant has two decimal points";
            }
            after_point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            throw "a constant holds only digits and one decimal point";
        }
    }
    return decimal_constant(text);
}

struct Constant : Node {
    std::string_view text;
    Extended value;
    BOLT_STEP_INLINE constexpr Extended evaluate(const StepContext&) const { return value; }
    constexpr void typeset(FormulaBuffer& out, PressureUnit) const { out.append(text); }
};

// A field of the check or a quantity a step held before, by its slot: a
// constant of the type, so that a check's values sit at fixed places.
template <std::size_t Slot> struct Symbol : Node {
    static constexpr std::size_t kSlot = Slot;
    std::string_view text;
    BOLT_STEP_INLINE constexpr Extended evaluate(const StepContext& context) const {
        return context.values[Slot];
    }
    constexpr void typeset(FormulaBuffer& out, PressureUnit) const { out.append(text); }
};

enum class Operation : std::uint8_t { Add, Subtract, Multiply, Divide };

template <Operation O, StepExpression Left, StepExpression Right> struct Binary : Node {
    Left left;
    Right right;

    constexpr Binary(Left l, Right r) : left(l), right(r) {}

    BOLT_STEP_INLINE Extended evaluate(const StepContext& context) const {
        // Named apart: C++ leaves the order of a sum's operands unspecified.
        const Extended l = left.evaluate(context);
        const Extended r = right.evaluate(context);
        if constexpr (O == Operation::Add) {
            return l + r;
        } else if constexpr (O == Operation::Subtract) {
            return l - r;
        } else if constexpr (O == Operation::Multiply) {
            return l * r;
        } else {
            if (r == 0) [[unlikely]] {
                raise_at_divisor(l, context);
            }
            return l / r;
        }
    }

    constexpr void typeset(FormulaBuffer& out, PressureUnit unit) const {
        left.typeset(out, unit);
        constexpr std::string_view kSigns[] = {" + ", " − ", " × ", " / "};
        out.append(kSigns[static_cast<std::size_t>(O)]);
        right.typeset(out, unit);
    }

private:
    [[gnu::cold, gnu::noinline, noreturn]] void raise_at_divisor(Extended numerator,
                                                                 const StepContext& context) const {
        FormulaBuffer text;
        right.typeset(text, context.inputs->pressure_unit());
        raise_division_by_zero(numerator, context.step, std::string(text.view()), 0);
    }
};

// Brackets, exactly where the formula shows them.
template <StepExpression Inner> struct Group : Node {
    Inner inner;
    constexpr explicit Group(Inner i) : inner(i) {}
    BOLT_STEP_INLINE Extended evaluate(const StepContext& context) const {
        return inner.evaluate(context);
    }
    constexpr void typeset(FormulaBuffer& out, PressureUnit unit) const {
        out.append("(");
        inner.typeset(out, unit);
        out.append(")");
    }
};

// x² as x × x, x³ as x × x × x, the base evaluated once.
template <StepExpression Base, int Exponent> struct Power : Node {
    static_assert(Exponent == 2 || Exponent == 3);
    Base base;
    constexpr explicit Power(Base b) : base(b) {}
    BOLT_STEP_INLINE Extended evaluate(const StepContext& context) const {
        const Extended x = base.evaluate(context);
        if constexpr (Exponent == 2) {
            return x * x;
        } else {
            return x * x * x;
        }
    }
    constexpr void typeset(FormulaBuffer& out, PressureUnit unit) const {
        base.typeset(out, unit);
        out.append(Exponent == 2 ? "²" : "³");
    }
};

// The firing pressure's step: in bar it is turned into kgf/mm², in kgf/mm²
// it is taken as typed.
template <StepExpression FromBar, StepExpression AsTyped> struct ByPressureUnit : Node {
    FromBar from_bar;
    AsTyped as_typed;
    constexpr ByPressureUnit(FromBar b, AsTyped t) : from_bar(b), as_typed(t) {}
    BOLT_STEP_INLINE Extended evaluate(const StepContext& context) const {
        return context.inputs->pressure_unit() == PressureUnit::Bar ? from_bar.evaluate(context)
                                                                    : as_typed.evaluate(context);
    }
    constexpr void typeset(FormulaBuffer& out, PressureUnit unit) const {
        if (unit == PressureUnit::Bar) {
            from_bar.typeset(out, unit);
        } else {
            as_typed.typeset(out, unit);
        }
    }
};

template <StepExpression L, StepExpression R> constexpr auto operator+(L l, R r) {
    return Binary<Operation::Add, L, R>(l, r);
}
template <StepExpression L, StepExpression R> constexpr auto operator-(L l, R r) {
    return Binary<Operation::Subtract, L, R>(l, r);
}
template <StepExpression L, StepExpression R> constexpr auto operator*(L l, R r) {
    return Binary<Operation::Multiply, L, R>(l, r);
}
template <StepExpression L, StepExpression R> constexpr auto operator/(L l, R r) {
    return Binary<Operation::Divide, L, R>(l, r);
}

} // namespace expression

// A decimal constant, written once: number("1.12") is 1.12L, typeset "1.12".
// Named (inline constexpr auto kShellBackLoad = number("44")), it is also what
// a method note reads (checks/method_note.h).
consteval expression::Constant number(std::string_view text) {
    return {{}, text, expression::decimal_value(text)};
}
inline constexpr expression::Constant kPi{{}, "π", kExtendedPi};

template <expression::StepExpression Inner> constexpr auto group(Inner inner) {
    return expression::Group<Inner>(inner);
}
template <expression::StepExpression Base> constexpr auto squared(Base base) {
    return expression::Power<Base, 2>(base);
}
template <expression::StepExpression Base> constexpr auto cubed(Base base) {
    return expression::Power<Base, 3>(base);
}
template <expression::StepExpression FromBar, expression::StepExpression AsTyped>
constexpr auto by_pressure_unit(FromBar from_bar, AsTyped as_typed) {
    return expression::ByPressureUnit<FromBar, AsTyped>(from_bar, as_typed);
}

// The room for a check's quantities: its fields, then what its steps hold.
inline constexpr std::size_t kQuantitySlots = 24;

// One held quantity of a check: its symbol, unit, slot and arithmetic.
template <std::size_t Slot, expression::StepExpression E> struct Step {
    static_assert(Slot < kQuantitySlots, "a check holds more quantities than kQuantitySlots");
    static constexpr std::size_t kSlot = Slot;
    std::string_view symbol; // "P_b", "Q0", "k"
    std::string_view unit;   // "kgf", "kgf/mm²", "N·m"; empty for a plain ratio or count
    E expression;

    // The quantity as later steps use it.
    constexpr expression::Symbol<Slot> held() const { return {{}, symbol}; }
};

// The step holding `symbol` (in `unit`) in slot `Slot`, computed by `e`.
template <std::size_t Slot, expression::StepExpression E>
consteval Step<Slot, E> step(std::string_view symbol, std::string_view unit, E e) {
    return {symbol, unit, e};
}

// The formula text of `step` for `unit`, made at compile time from its expression.
template <const auto& step, PressureUnit unit> struct FormulaText {
    static constexpr FormulaBuffer kBuffer = [] {
        FormulaBuffer text;
        step.expression.typeset(text, unit);
        return text;
    }();
    static constexpr std::string_view kText = kBuffer.view();
};

} // namespace bolt

#undef BOLT_STEP_INLINE
