// A check that ends in a verdict, safe or not, asks nothing of the heap: the
// verdict line, the torque and the confirmation question are held in place.
// This executable replaces the global allocation functions to count them, so
// it holds this test alone.
#include "checks/checks.h"
#include "checks/input_fields.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations{0};

void* counted_allocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return counted_allocation(size);
}
void* operator new[](std::size_t size) {
    return counted_allocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace bolt {
namespace {

// Answers that keep nothing: a typed factor given as a number, yes to the pressure.
class TypedFactor : public PromptSafetyFactor {
public:
    explicit TypedFactor(double value) : value_(value) {}
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        return {SafetyFactorAnswer::Kind::Number, value_};
    }

private:
    double value_;
};

class Yes : public ConfirmFiringPressure {
public:
    bool ask(const FiringPressureQuestion& question) override {
        asked_about = question.text.size();
        return true;
    }
    std::size_t asked_about = 0;
};

struct Case {
    const char* name;
    CheckKind check;
    std::vector<std::pair<Field, std::string>> texts; // over the reference engine's
    double typed_factor;
    bool safe;
};

TEST(CheckAllocations, NoneForAVerdictSafeOrNot) {
    const DecimalSeparator full_stop{};
    // Past the largest double's digits the numbers are written in scientific
    // form: the longest lines a check writes.
    const std::vector<Case> cases = {
        {"conrod safe", CheckKind::Conrod, {}, 0.0, true},
        {"conrod not safe", CheckKind::Conrod, {{Field::RodBoltProofLoad, "62192"}}, 0.0, false},
        {"head safe, six bolts", CheckKind::Head, {}, 0.0, true},
        {"head not safe, typed factor", CheckKind::Head, {{Field::HeadBoltCount, "5"}}, 4.0, false},
        {"head safe, both numbers in scientific form",
         CheckKind::Head,
         {{Field::HeadBoltCount, "5"}, {Field::HeadBoltProofLoad, "1.23456789e290"}},
         -1.7976931348623157e308,
         true},
        {"main bearing safe", CheckKind::MainBearing, {}, 0.0, true},
        {"main bearing not safe",
         CheckKind::MainBearing,
         {{Field::MainBoltProofLoad, "1000"}},
         0.0,
         false},
        {"flywheel safe", CheckKind::Flywheel, {}, 0.0, true},
        {"flywheel not safe",
         CheckKind::Flywheel,
         {{Field::FlywheelBoltProofLoad, "100"}},
         0.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInputs inputs = CheckInputs::defaults();
        for (const auto& [field, text] : c.texts) {
            inputs.set_text(field, text);
        }
        TypedFactor factor(c.typed_factor);
        Yes yes;

        const long before = allocations.load();
        const CheckOutcome outcome = run_check(c.check, inputs, full_stop, factor, yes);
        const long made = allocations.load() - before;

        const CheckResult* result = outcome.result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Safe, c.safe) << result->VerdictLine;
        EXPECT_EQ(made, 0) << result->VerdictLine << " " << result->TorqueText;
        EXPECT_EQ(result->TorqueText.empty(), !c.safe);
        if (c.safe) {
            EXPECT_TRUE(result->VerdictLine.view().ends_with("，所以：安全!"))
                << result->VerdictLine;
        }
    }
}

// The count sees what it must: a fault's message is made on the heap.
TEST(CheckAllocations, AFaultIsCounted) {
    CheckInputs inputs = CheckInputs::defaults();
    inputs.set_text(Field::RatedSpeed, "fast");
    TypedFactor factor(0.0);
    Yes yes;
    const long before = allocations.load();
    const CheckOutcome outcome = run_check(CheckKind::Conrod, inputs, {}, factor, yes);
    EXPECT_GT(allocations.load() - before, 0);
    ASSERT_NE(outcome.fault(), nullptr);
}

} // namespace
} // namespace bolt
