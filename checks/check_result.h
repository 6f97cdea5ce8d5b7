// What a check run ends with.
#pragma once

#include "checks/fault.h"
#include "checks/number_text.h"
#include "checks/small_text.h"
#include "checks/unfilled_array.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace bolt {

// One quantity a check's steps hold, under the symbol of its formula.
struct Quantity {
    std::string_view symbol; // "P_b", "Q0", "k"
    double value;
    std::string_view unit; // "kgf", "kgf/mm²", "N·m"; empty for a plain ratio or count
};

// The quantities held by one run, in the order computed: the working behind a
// verdict, and after a fault the working up to it.
class CalculationSheet {
public:
    // The longest sheet, the connecting rod's, holds eight quantities.
    static constexpr std::size_t kCapacity = 8;

    // Provided, so that even a sheet written `{}` leaves its rows unset.
    CalculationSheet() noexcept {}
    // Copies the rows in use only: a sheet is copied into every outcome, and
    // most of its room may be empty.
    CalculationSheet(const CalculationSheet& other) noexcept { copy_rows(other); }
    CalculationSheet& operator=(const CalculationSheet& other) noexcept {
        copy_rows(other);
        return *this;
    }
    ~CalculationSheet() = default;

    // A check that held more quantities than its sheet has rows is a
    // programming fault; it throws in every build alike, so that a debug
    // build and a release build end such a run the same way.
    void add(Quantity quantity) {
        if (size_ >= kCapacity) {
            throw std::out_of_range("a check holds more quantities than its sheet has rows");
        }
        rows_.put(size_++, quantity);
    }
    std::span<const Quantity> quantities() const { return {rows_.data(), size_}; }
    // The value held under `symbol`; NaN when the run did not get that far.
    double value(std::string_view symbol) const;

private:
    void copy_rows(const CalculationSheet& other) noexcept {
        size_ = other.size_;
        for (std::size_t i = 0; i < size_; ++i) {
            rows_.put(i, other.rows_[i]);
        }
    }

    UnfilledArray<Quantity, kCapacity> rows_; // the first size_ hold the quantities
    std::size_t size_ = 0;
};

// Room for the longest verdict line, the cylinder head's with two numbers
// written in full ("缸盖螺栓安全系数为-1.79769313486231571E308>…，所以：安全!"),
// about a hundred bytes.
using VerdictLineText = SmallText<128>;
// Room for any torque written in whole newton-metres.
using TorqueNumberText = SmallText<kWrittenNumberCapacity>;

// A completed check, safe or not. Both texts are held inside the result.
struct CheckResult {
    CheckResult() = default;
    // A constructor rather than aggregate initialisation, which GCC starts by
    // clearing the whole result, text room and all. The texts are made in
    // place from what is given: a literal, or a text moved in once.
    template <class Line = VerdictLineText, class Torque = TorqueNumberText>
    requires std::constructible_from<VerdictLineText, Line> &&
        std::constructible_from<TorqueNumberText, Torque>
        CheckResult(bool safe, Line&& verdict_line, Torque&& torque_text = {})
        : Safe(safe), VerdictLine(std::forward<Line>(verdict_line)),
          TorqueText(std::forward<Torque>(torque_text)) {}

    bool Safe = false;
    VerdictLineText VerdictLine; // for the result panel's verdict label
    TorqueNumberText TorqueText; // whole newton-metres; empty when not safe
};

// The user declined the firing-pressure confirmation, typed a required
// factor that was rejected, or gave no answer.
struct NoResult {
    NoResultReason reason;
};

// How a check run ends: exactly one of a result, no result, or a fault.
using CheckEnding = std::variant<CheckResult, NoResult, Fault>;

// A check's verdict as its ending, the result made straight inside it.
template <class Line, class Torque = TorqueNumberText>
CheckEnding verdict_ending(bool safe, Line&& verdict_line, Torque&& torque_text = {}) {
    return CheckEnding{std::in_place_type<CheckResult>, safe, std::forward<Line>(verdict_line),
                       std::forward<Torque>(torque_text)};
}

struct CheckOutcome {
    CheckEnding ending;
    CalculationSheet sheet;

    const CheckResult* result() const { return std::get_if<CheckResult>(&ending); }
    const Fault* fault() const { return std::get_if<Fault>(&ending); }
    bool no_result() const { return std::holds_alternative<NoResult>(ending); }
    const NoResult* no_result_reason() const { return std::get_if<NoResult>(&ending); }
};

} // namespace bolt
