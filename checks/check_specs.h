// Every check's declaration, in the order of kAllChecks: the one list that the
// tables and choices differing from check to check read (names, reading
// orders, steps, criteria, bolt fields, questions, how to run one).
#pragma once

#include "checks/check_kind.h"
#include "checks/check_spec.h"
#include "checks/conrod_check.h"
#include "checks/flywheel_check.h"
#include "checks/head_check.h"
#include "checks/main_bearing_check.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace bolt {

inline constexpr std::array kCheckSpecs = {kConrodCheck, kHeadCheck, kMainBearingCheck,
                                           kFlywheelCheck};

// Every check of kAllChecks has its declaration, in order.
constexpr bool specs_follow_the_checks() {
    if (kCheckSpecs.size() != kAllChecks.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kAllChecks.size(); ++i) {
        if (kCheckSpecs[i].kind != kAllChecks[i] || static_cast<std::size_t>(kAllChecks[i]) != i) {
            return false;
        }
    }
    return true;
}
static_assert(specs_follow_the_checks(), "kCheckSpecs declares each check of kAllChecks, in order");

constexpr const CheckSpec& check_spec(CheckKind kind) {
    return kCheckSpecs[static_cast<std::size_t>(kind)];
}

// A check's names: its command word and its button's caption.
constexpr const CheckSpec& check_name(CheckKind kind) {
    return check_spec(kind);
}

// The fields of a check in the order the check reads them: the order decides
// which of several bad fields is reported.
constexpr std::span<const Field> reading_order(CheckKind check) {
    return check_spec(check).reading_order;
}

// Whether `check` reads `field`.
constexpr bool reads(CheckKind check, const InputField& field) {
    return check_spec(check).reads(field.field);
}

// The checks' command words as a sentence lists them: "conrod, head,
// main-bearing or flywheel".
std::string check_words_listed();

// How many checks there are, as a word: "all four checks".
std::string_view check_count_word();

} // namespace bolt
