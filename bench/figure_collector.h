// Keeps each benchmark's figure as the console shows it, for the goal table.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace boltbench {

struct Figure {
    double seconds = 0.0; // real (or manually timed) seconds per iteration
    std::map<std::string, double> counters;
};

// By benchmark name and arguments: "read/from_chars", "write/snprintf/decimals:2".
using Figures = std::map<std::string, Figure>;

// The console reporter, keeping the figures on the way: the median when
// repetitions give one, the single run otherwise.
class FigureCollector : public benchmark::ConsoleReporter {
public:
    explicit FigureCollector(bool colour)
        : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    const Figures& figures() const { return figures_; }
    // Whether any benchmark stopped with an error (its figure is left out).
    bool any_error() const { return any_error_; }

private:
    Figures figures_;
    bool any_error_ = false;
    std::map<std::string, bool> from_median_;
};

} // namespace boltbench
