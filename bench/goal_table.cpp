/*
 * Turns the figures collected from a benchmark run into a Markdown table that sets each one beside
 * its baseline and its goal. Figures are looked up by benchmark name, so a filtered run still
 * gives a table: a row whose figure is absent keeps its place with empty cells, except for the
 * start-up rows. The row builders of the table class append finished lines to one list in call
 * order, and printing comes last, when each line is judged against its bound. Small text helpers
 * choose units and decimals. The table only reads the caller's figures, which must outlive it.
 */
#include "bench/goal_table.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace boltbench {
namespace {

std::string fixed(double value, int decimals) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    // The characters up to the terminating zero are copied into the returned string, since the
    // array ends with this call. Longer text would be cut at 63 characters by the size given
    // above.
    return text.data();
}

// Two significant digits at least: a batch can run at a hundredth of its floor.
std::string ratio_text(double ratio) {
    // With two decimals a ratio of 0.012 would print as 0.01; the third decimal keeps it 0.012,
    // while 0.25 stays 0.25.
    return fixed(ratio, ratio >= 0.1 ? 2 : 3);
}

std::string duration_text(double seconds) {
    if (seconds < 1e-6) {
        return fixed(seconds * 1e9, 1) + " ns";
    }
    if (seconds < 1e-3) {
        return fixed(seconds * 1e6, 2) + " µs";
    }
    return fixed(seconds * 1e3, 1) + " ms";
}

std::string rate_text(double rows_per_second) {
    return fixed(rows_per_second * 1e-6, 2) + " M rows/s";
}

std::string memory_text(double mebibytes) {
    return fixed(mebibytes, 1) + " MiB";
}

// How a figure is held to its goal.
enum class Bound { AtMost, Below, AtLeast, None };

// One row of the table. An empty text or optional means there is nothing to show in that cell.
struct Line {
    std::string figure;
    std::string measured;
    std::string baseline;
    // Kept apart from the held number because a row with an absolute goal is judged without having
    // a ratio to show.
    std::optional<double> ratio;
    Bound bound = Bound::None;
    // In the same unit as the held number, which depends on the row: a ratio, seconds, rows per
    // second or MiB. The goal's text is passed separately, so a changed goal has to be changed in
    // both.
    double goal = 0.0;
    std::string goal_text;
    std::optional<double> held; // the number compared with the goal
};

// How far past an upper bound: "9 % over".
std::string over(double held, double goal) {
    // A held 1.8 against a goal of 1.5 gives 20, printed as "20 % over"; an overshoot under ten
    // per cent keeps one decimal so that a narrow miss does not round to zero so soon.
    const double percent = (held / goal - 1) * 100;
    return fixed(percent, percent < 10 ? 1 : 0) + " % over";
}

std::string met_text(const Line& line) {
    // Without a number to judge, a row with a goal says "not run", and a row that is only for
    // information stays blank.
    if (!line.held) {
        return line.bound == Bound::None ? "" : "not run";
    }
    const double held = *line.held;
    switch (line.bound) {
    case Bound::AtMost:
        return held <= line.goal ? "yes" : "no, " + over(held, line.goal);
    case Bound::Below:
        return held < line.goal ? "yes" : "no, " + over(held, line.goal);
    case Bound::AtLeast:
        // A lower bound is missed from below, so the text gives the share reached: 2.4 M rows/s
        // against 3 M reads "no, 80 % of it".
        return held >= line.goal ? "yes" : "no, " + fixed(held / line.goal * 100, 0) + " % of it";
    case Bound::None:
        break;
    }
    // Reached by rows without a goal even when both of their times were measured.
    return "";
}

class Table {
public:
    explicit Table(const Figures& figures) : figures_(figures) {}

    // Null when the benchmark has no figure, because it was filtered out or ended in an error. A
    // misspelt name looks just the same, so the names used here must match the registered ones.
    const Figure* find(const std::string& name) const {
        const auto found = figures_.find(name);
        return found == figures_.end() ? nullptr : &found->second;
    }

    // Empty both when the benchmark is absent and when it lacks this counter, so callers need one
    // test for either.
    std::optional<double> counter(const std::string& name, const std::string& counter) const {
        const Figure* figure = find(name);
        if (figure == nullptr) {
            return std::nullopt;
        }
        const auto found = figure->counters.find(counter);
        return found == figure->counters.end() ? std::nullopt : std::optional(found->second);
    }

    // A time against a baseline time: the ratio is the figure's share of it.
    void time_against(const std::string& figure_text, const std::string& name,
                      const std::string& baseline_text, const std::string& baseline_name,
                      Bound bound, double goal, const std::string& goal_text) {
        Line line{figure_text, "", baseline_text, std::nullopt, bound, goal, goal_text, {}};
        const Figure* figure = find(name);
        const Figure* baseline = find(baseline_name);
        if (figure != nullptr) {
            line.measured = duration_text(figure->seconds);
        }
        if (baseline != nullptr) {
            line.baseline += " " + duration_text(baseline->seconds);
        }
        // With only one side measured, its time is still shown, but the row has no ratio and
        // counts as not run. With both, 12 ns against 20 ns gives 0.60, and lower is faster.
        if (figure != nullptr && baseline != nullptr) {
            line.ratio = figure->seconds / baseline->seconds;
            line.held = line.ratio;
        }
        lines_.push_back(line);
    }

    // A time held to an absolute bound.
    void time_alone(const std::string& figure_text, const std::string& name, double goal_seconds,
                    const std::string& goal_text) {
        Line line{figure_text, "", "", std::nullopt, Bound::Below, goal_seconds, goal_text, {}};
        if (const Figure* figure = find(name)) {
            line.measured = duration_text(figure->seconds);
            // The time itself is judged, so the goal must be passed in seconds, and the ratio cell
            // stays empty.
            line.held = figure->seconds;
        }
        lines_.push_back(line);
    }

    // A rate held to an absolute bound.
    void rate_alone(const std::string& figure_text, const std::string& name, double goal,
                    const std::string& goal_text) {
        const auto rate = counter(name, "items_per_second");
        // The optional rate goes in unchanged as the held number, so a missing counter makes the
        // row "not run" without a separate test.
        lines_.push_back({figure_text, rate ? rate_text(*rate) : "", "", std::nullopt,
                          Bound::AtLeast, goal, goal_text, rate});
    }

    // A rate against a baseline rate: the ratio is the figure's share of it.
    void rate_against(const std::string& figure_text, const std::string& name,
                      const std::string& baseline_text, std::optional<double> baseline_rate,
                      double goal, const std::string& goal_text) {
        // The baseline comes in as a value and not as a name, because one caller computes it from
        // two other figures.
        const auto rate = counter(name, "items_per_second");
        Line line{figure_text,
                  rate ? rate_text(*rate) : "",
                  baseline_text + (baseline_rate ? " " + rate_text(*baseline_rate) : std::string()),
                  std::nullopt,
                  Bound::AtLeast,
                  goal,
                  goal_text,
                  std::nullopt};
        if (rate && baseline_rate) {
            line.ratio = *rate / *baseline_rate;
            line.held = line.ratio;
        }
        lines_.push_back(line);
    }

    // Adds the batch rows. The one-core CSV run serves three times: for its own rate, for its peak
    // memory and as the base of the scaling row.
    void batch() {
        const std::string one_core = "batch/boltcheck_csv/jobs:1";
        const std::string all_cores = "batch/boltcheck_csv/all_cores";
        rate_alone("batch, one core, `boltcheck conrod --csv --jobs 1`", one_core, 3e6,
                   "≥ 3 M rows/s");
        rate_alone("batch, one core, `--json --jobs 1`", "batch/boltcheck_json/jobs:1", 2e6,
                   "≥ 2 M rows/s");
        const auto memory = counter(one_core, "peak_MiB");
        lines_.push_back({"peak memory of the one-core batch", memory ? memory_text(*memory) : "",
                          "", std::nullopt, Bound::AtMost, 8.0, "≤ 8 MiB", memory});
        rate_against("batch, all cores, against the input's floor", all_cores, "read and split",
                     counter("batch/read_and_split", "items_per_second"), 0.25, "≥ 0.25");
        // Up to 8 cores, each core should add most of a one-core batch.
        const auto cores = counter(all_cores, "cores");
        // The baseline is the one-core rate times the cores used, capped at 8. With 16 cores and 3
        // M rows/s on one, it is 8 × 3 = 24 M rows/s, and the goal of 0.6 asks for 14.4 M. If
        // either counter is missing, the scaled rate stays empty and the row is "not run".
        const auto one = counter(one_core, "items_per_second");
        std::optional<double> scaled;
        std::string scaled_text = "one core";
        if (cores && one) {
            const double counted = std::min(*cores, 8.0);
            scaled = counted * *one;
            scaled_text = fixed(counted, 0) + " × one core";
        }
        rate_against("batch, all cores, against the one-core rate", all_cores, scaled_text, scaled,
                     0.6, "≥ 0.6");
    }

    // `screen` as the start-up benchmarks name it: "offscreen" or "xvfb".
    void startup(const std::string& screen, const std::string& screen_text, double paint_goal,
                 const std::string& paint_goal_text) {
        const std::string desktop = "startup/" + screen + "/boltcheck-desktop";
        const std::string plain = "startup/" + screen + "/plain_qt";
        // Both rows for this screen are dropped when neither program ran on it; one program alone
        // still gets its rows.
        if (find(desktop) == nullptr && find(plain) == nullptr) {
            return;
        }
        const auto widgets = counter(plain, "widgets");
        const std::string baseline =
            "plain Qt window" + (widgets ? ", " + fixed(*widgets, 0) + " labels" : std::string());
        time_against("start-up to first paint, " + screen_text, desktop, baseline, plain,
                     Bound::AtMost, paint_goal, paint_goal_text);
        const auto desktop_memory = counter(desktop, "peak_MiB");
        const auto plain_memory = counter(plain, "peak_MiB");
        // Built by hand because the shared builders format only times and rates. The judging is
        // the same: a ratio, and so a verdict, needs both programs' memory.
        Line memory{"peak memory, " + screen_text,
                    desktop_memory ? memory_text(*desktop_memory) : "",
                    baseline + (plain_memory ? " " + memory_text(*plain_memory) : std::string()),
                    std::nullopt,
                    Bound::AtMost,
                    1.2,
                    "≤ 1.2",
                    std::nullopt};
        if (desktop_memory && plain_memory) {
            memory.ratio = *desktop_memory / *plain_memory;
            memory.held = memory.ratio;
        }
        lines_.push_back(memory);
    }

    // Each row writes all six cells, empty ones included, so the columns stay in line with the
    // header.
    void print(std::ostream& out) const {
        out << "| Figure | Measured | Baseline | Ratio | Goal | Met |\n"
            << "|---|---:|---|---:|---|---|\n";
        for (const Line& line : lines_) {
            out << "| " << line.figure << " | " << line.measured << " | " << line.baseline << " | "
                << (line.ratio ? ratio_text(*line.ratio) : "") << " | " << line.goal_text << " | "
                << met_text(line) << " |\n";
        }
    }

private:
    const Figures& figures_;
    std::vector<Line> lines_;
};

} // namespace

// The order of the calls below is the order of the printed rows.
void print_goal_table(const Figures& figures, std::ostream& out) {
    Table table(figures);
    table.time_against("reading a field text", "read/read_number", "`std::from_chars<double>`",
                       "read/from_chars", Bound::AtMost, 1.5, "≤ 1.5");
    table.time_against("reading a field text", "read/read_number", "`(double)strtold`",
                       "read/strtold", Bound::AtMost, 1.0, "≤ 1");
    table.time_against("writing a factor, `write_fixed(v, 2)`", "write/write_fixed/decimals:2",
                       "`snprintf(\"%.2f\")`", "write/snprintf/decimals:2", Bound::AtMost, 0.5,
                       "≤ 0.5");
    table.time_against("writing a factor, `write_fixed_to(v, 2)`",
                       "write/write_fixed_to/decimals:2", "`snprintf(\"%.2f\")`",
                       "write/snprintf/decimals:2", Bound::AtMost, 0.5, "≤ 0.5");
    // Without a bound the ratio is still shown, but the goal and verdict cells stay blank and the
    // 0.0 is not used.
    table.time_against("writing a factor, `write_fixed_to(v, 2)`",
                       "write/write_fixed_to/decimals:2", "`std::to_chars(fixed, 2)`",
                       "write/to_chars/decimals:2", Bound::None, 0.0, "");
    table.time_against("writing a torque, `write_fixed(v, 0)`", "write/write_fixed/decimals:0",
                       "`snprintf(\"%.0f\")`", "write/snprintf/decimals:0", Bound::None, 0.0, "");
    table.time_against("writing a torque, `write_fixed_to(v, 0)`",
                       "write/write_fixed_to/decimals:0", "`std::to_chars(fixed, 0)`",
                       "write/to_chars/decimals:0", Bound::None, 0.0, "");
    // The same word completes both the row's label and the benchmark's name, so it must be spelt
    // as the check is registered.
    for (const char* check : {"conrod", "head", "main-bearing", "flywheel"}) {
        table.time_alone(std::string("the ") + check + " check, texts in, verdict out",
                         std::string("check/") + check, 250e-9, "≤ 250 ns");
    }
    for (const char* check : {"conrod", "head", "main-bearing", "flywheel"}) {
        table.time_alone(std::string("the limits of every ") + check + " input",
                         std::string("limits/") + check, 1e-3, "< 1 ms");
    }
    table.time_alone("a sweep of 101 rated speeds", "sweep/conrod/101", 100e-6, "< 100 µs");
    table.time_against("a plot of 100,001 rated speeds, `sweep --plot`", "plot/svg/100001",
                       "one of 1,001", "plot/svg/1001", Bound::None, 0.0, "");
    table.time_against("a range too narrow to plot, refused", "plot/svg/narrow_range",
                       "a plot of 1,001", "plot/svg/1001", Bound::None, 0.0, "");
    table.batch();
    table.time_against("`boltcheck conrod`, one process", "process/boltcheck_conrod",
                       "a C++ program printing a line", "process/minimal_cpp", Bound::AtMost, 3.0,
                       "≤ 3");
    // The goal passed here is for the first paint only; the memory row has its own fixed goal for
    // both screens.
    table.startup("offscreen", "offscreen", 1.2, "≤ 1.2");
    table.startup("xvfb", "under Xvfb", 1.1, "≤ 1.1");
    table.print(out);
}

} // namespace boltbench
