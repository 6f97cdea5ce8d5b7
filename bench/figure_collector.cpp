/*
 * Passes each set of runs on to the console, then files one figure per benchmark name, in which a
 * median outranks a single run.
 */
#include "bench/figure_collector.h"

namespace boltbench {

void FigureCollector::ReportRuns(const std::vector<Run>& runs) {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            any_error_ = true;
            continue;
        }
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) {
            continue;
        }
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            name += "/" + run.run_name.args;
        }
        // Once a median is filed, a later single run of that name cannot replace it, though
        // another median can.
        if (from_median_[name] && !median) {
            continue;
        }
        Figure figure;
        // Dividing by the unit's multiplier undoes the display unit: 250 ns / 1e9 is 2.5e-7 s.
        figure.seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters) {
            figure.counters[counter] = value.value;
        }
        figures_[name] = figure;
        from_median_[name] = median;
    }
}

} // namespace boltbench
