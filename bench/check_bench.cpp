// Each check end to end, as one click of its button runs it: the field texts
// of the reference engine in, the verdict line and the torque text out.
#include "checks/checks.h"

#include <benchmark/benchmark.h>

namespace {

// The answers a user gives at once: 3 for the required factor, yes to the
// firing pressure. With the reference engine only the main-bearing check asks.
class TypedThree : public bolt::PromptSafetyFactor {
public:
    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion&) override {
        return {bolt::SafetyFactorAnswer::Kind::Number, 3.0};
    }
};

class ConfirmedAtOnce : public bolt::ConfirmFiringPressure {
public:
    bool ask(const bolt::FiringPressureQuestion&) override { return true; }
};

void BM_check(benchmark::State& state, bolt::CheckKind kind) {
    const bolt::CheckInputs inputs = bolt::CheckInputs::defaults();
    TypedThree factor;
    ConfirmedAtOnce confirmation;
    const bolt::CheckOutcome first =
        bolt::run_check(kind, inputs, bolt::DecimalSeparator{}, factor, confirmation);
    if (first.result() == nullptr || first.result()->TorqueText.empty()) {
        state.SkipWithError("the reference engine no longer passes this check");
        return;
    }
    for (auto _ : state) {
        bolt::CheckOutcome outcome =
            bolt::run_check(kind, inputs, bolt::DecimalSeparator{}, factor, confirmation);
        benchmark::DoNotOptimize(outcome);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_check, conrod, bolt::CheckKind::Conrod)->Name("check/conrod");
BENCHMARK_CAPTURE(BM_check, head, bolt::CheckKind::Head)->Name("check/head");
BENCHMARK_CAPTURE(BM_check, main_bearing, bolt::CheckKind::MainBearing)->Name("check/main-bearing");
BENCHMARK_CAPTURE(BM_check, flywheel, bolt::CheckKind::Flywheel)->Name("check/flywheel");
