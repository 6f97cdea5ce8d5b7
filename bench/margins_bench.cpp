// The questions a designer asks beyond the verdict: the limits of every input
// of one check, and a sweep of 101 values of one input, each on the reference
// engine with the check's questions answered once.
#include "margins/margin_search.h"
#include "margins/sweep.h"

#include <benchmark/benchmark.h>

namespace {

// Answers every safety factor question with a cancel, so that a design can be examined with nobody
// at the keyboard.
class CancelledFactor : public bolt::PromptSafetyFactor {
public:
    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion&) override {
        return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
};

// Says yes to every firing pressure question, for the same reason.
class ConfirmedAtOnce : public bolt::ConfirmFiringPressure {
public:
    bool ask(const bolt::FiringPressureQuestion&) override { return true; }
};

bolt::margins::Design reference_design(bolt::CheckKind kind) {
    CancelledFactor factor;
    ConfirmedAtOnce confirmation;
    return bolt::margins::Design::examine(kind, bolt::CheckInputs::defaults(),
                                          bolt::DecimalSeparator{}, factor, confirmation);
}

void BM_limits(benchmark::State& state, bolt::CheckKind kind) {
    // Built before the loop, so examining the design is not part of the time; searching the
    // margins and sorting them are.
    const bolt::margins::Design design = reference_design(kind);
    for (auto _ : state) {
        std::vector<bolt::margins::InputMargin> margins = bolt::margins::find_margins(design);
        bolt::margins::sort_nearest_first(margins);
        benchmark::DoNotOptimize(margins);
    }
}

void BM_sweep(benchmark::State& state) {
    // Here too the design is examined once, outside the timed loop.
    const bolt::margins::Design design = reference_design(bolt::CheckKind::Conrod);
    const bolt::margins::SweepAxis speed{bolt::Field::RatedSpeed, 2000, 6000, 101};
    for (auto _ : state) {
        bolt::margins::Sweep sweep = bolt::margins::sweep(design, speed, std::nullopt);
        benchmark::DoNotOptimize(sweep);
    }
}

} // namespace

// These names are the keys the goal table looks up; a renamed benchmark would leave its row at
// "not run". The capture label has to be an identifier, hence main_bearing beside the hyphenated
// name.
BENCHMARK_CAPTURE(BM_limits, conrod, bolt::CheckKind::Conrod)->Name("limits/conrod");
BENCHMARK_CAPTURE(BM_limits, head, bolt::CheckKind::Head)->Name("limits/head");
BENCHMARK_CAPTURE(BM_limits, main_bearing, bolt::CheckKind::MainBearing)
    ->Name("limits/main-bearing");
BENCHMARK_CAPTURE(BM_limits, flywheel, bolt::CheckKind::Flywheel)->Name("limits/flywheel");
BENCHMARK(BM_sweep)->Name("sweep/conrod/101");
