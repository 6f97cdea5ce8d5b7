/*
 * Reads one or two ranges, has a check worked out over them and writes the result as a plain
 * table, CSV or JSON, with a drawing if one is asked for. add_sweep_command ties the options to a
 * SweepArguments, which must still exist when the command line is parsed; run_sweep reads it
 * afterwards. The request, the ranges and all that the drawing needs are checked before the design
 * is examined and swept. One Sweep then feeds whichever writer is chosen, and the drawing program
 * is started only once the text output has been finished without failure.
 */
#include "cli/sweep_command.h"

#include "checks/check_specs.h"
#include "cli/answers.h"
#include "cli/bolt_option.h"
#include "cli/command_line.h"
#include "cli/csv_records.h"
#include "cli/help_text.h"
#include "cli/margin_design.h"
#include "cli/message_text.h"
#include "cli/output_name.h"
#include "cli/plot_render.h"
#include "margins/margin_search.h"
#include "margins/sweep.h"
#include "plots/axis_ticks.h"
#include "plots/column_thinning.h"
#include "plots/plot_file.h"
#include "plots/sweep_data.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

namespace boltcli {

namespace {

// The step count of an axis whose range leaves STEPS out, as in NAME=0:10.
constexpr std::size_t kDefaultSteps = 101;

// NAME=FROM:TO[:STEPS], FROM and TO read by the number rules.
std::variant<bolt::margins::SweepAxis, std::string>
parse_vary(bolt::CheckKind check, std::string_view text, bolt::DecimalSeparator separator) {
    // Built up front because two failures answer with it: a missing '=' and a wrong number of
    // parts.
    const std::string usage = "--vary takes NAME=FROM:TO[:STEPS], not '" + std::string(text) + "'";
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return usage;
    }
    const std::string_view name = text.substr(0, equals);
    const std::optional<bolt::Field> field = field_for_name(check, name);
    if (!field) {
        return "no field " + quote_for_message(name) + " for the " +
               std::string(bolt::check_name(check).command_name) +
               " check (see `boltcheck fields`)";
    }
    // Splits at every colon and keeps empty parts: "1:2:5" gives three parts, "1:" gives two with
    // the second empty, and "1" gives one, which the count below turns away.
    std::vector<std::string_view> parts;
    std::string_view rest = text.substr(equals + 1);
    for (std::size_t colon = rest.find(':'); colon != std::string_view::npos;
         colon = rest.find(':')) {
        parts.push_back(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    parts.push_back(rest);
    if (parts.size() < 2 || parts.size() > 3) {
        return usage;
    }
    bolt::margins::SweepAxis axis{*field, 0.0, 0.0, kDefaultSteps};
    for (std::size_t i = 0; i < 2; ++i) {
        const bolt::ReadResult read = bolt::read_number(parts[i], separator);
        if (read.status != bolt::ReadStatus::Number) {
            return "--vary: '" + std::string(parts[i]) + "' is not a number";
        }
        (i == 0 ? axis.from : axis.to) = read.value;
        // Keeps the larger count of the two ends, so an end typed with fewer decimals does not
        // lower the other's.
        axis.decimals = std::max(axis.decimals, bolt::margins::typed_decimals(parts[i], separator));
    }
    if (parts.size() == 3) {
        const std::string_view steps = parts[2];
        // from_chars skips no blanks and stops at the first character that does not belong to the
        // number. So "10x" is caught by the end pointer falling short, and a number too large for
        // the type by the error code. A count of 0 passes here; the finished axis still goes to
        // sweep_problem in run_sweep.
        const auto parsed = std::from_chars(steps.data(), steps.data() + steps.size(), axis.steps);
        if (steps.empty() || parsed.ec != std::errc{} ||
            parsed.ptr != steps.data() + steps.size()) {
            return "--vary: STEPS must be a whole number, not '" + std::string(steps) + "'";
        }
    }
    return axis;
}

// Every number of a row in the run's separator, as a batch writes k; a comma
// separator's numbers are quoted.
void append_number(std::string& line, double value, bolt::DecimalSeparator separator) {
    // An infinite or NaN value becomes an empty field, so the row keeps its number of columns.
    append_csv_field(line, std::isfinite(value) ? bolt::write_shortest(value, separator) : "");
}

// The header and the rows add the second column on the same condition, so they stay in step: four
// columns for one varied input, five for two.
void print_csv(const bolt::margins::Sweep& sweep, bolt::DecimalSeparator separator,
               std::ostream& out) {
    std::string header(bolt::input_field(sweep.x.field).control_name);
    if (sweep.y) {
        header += ',';
        header += bolt::input_field(sweep.y->field).control_name;
    }
    out << header << ",k,required_factor,outcome\n";
    for (const bolt::margins::SweepPoint& point : sweep.points) {
        std::string line;
        append_number(line, point.x, separator);
        if (sweep.y) {
            line += ',';
            append_number(line, point.y, separator);
        }
        line += ',';
        append_number(line, point.run.factor, separator);
        line += ',';
        append_number(line, point.run.required, separator);
        line += ',';
        append_csv_field(line, bolt::plots::outcome_name(point.run.state));
        out << line << '\n';
    }
}

// Unlike the CSV, this table leaves out the required factor and writes k in a fixed form. A k that
// is not finite leaves its place empty between two tabs, so the outcome stays in its column.
void print_plain(const bolt::margins::Sweep& sweep, bolt::DecimalSeparator separator,
                 std::ostream& out) {
    out << bolt::input_field(sweep.x.field).symbol;
    if (sweep.y) {
        out << '\t' << bolt::input_field(sweep.y->field).symbol;
    }
    out << "\tk\toutcome\n";
    for (const bolt::margins::SweepPoint& point : sweep.points) {
        out << bolt::write_shortest(point.x, separator);
        if (sweep.y) {
            out << '\t' << bolt::write_shortest(point.y, separator);
        }
        out << '\t'
            << (std::isfinite(point.run.factor) ? bolt::write_fixed(point.run.factor, 4, separator)
                                                : "")
            << '\t' << bolt::plots::outcome_name(point.run.state) << '\n';
    }
}

} // namespace

CLI::App* add_sweep_command(CLI::App& app, SweepArguments& arguments) {
    CLI::App* sweep =
        app.add_subcommand("sweep", "The factor over one input's range, or a grid of two");
    sweep->footer(help_footer(kFieldTextsHelp, kQuestionsHelp, kSweepExitCodesHelp));
    add_check_argument(*sweep, arguments.check_name);
    add_input_options(*sweep, arguments.options);
    add_bolt_option(*sweep, arguments.options.bolts, BoltOptionScope::OneCheck);
    // Each --vary takes exactly one value and repeats add up in order, so an argument that follows
    // the range is not swallowed as another one. The upper limit of two is not set here: run_sweep
    // checks it.
    sweep->add_option("--vary", arguments.varies, "An input to vary (once, or twice for a map)")
        ->type_name("NAME=FROM:TO[:STEPS]")
        ->required()
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    sweep->add_option("--plot", arguments.plot, "Draw the sweep into FILE (.svg, .png or .pdf)")
        ->type_name("FILE");
    add_table_format_flags(*sweep, arguments.options.json, arguments.csv, "One CSV row a point");
    return sweep;
}

ExitCode run_sweep(const SweepArguments& arguments, bolt::DecimalSeparator locale_separator,
                   std::ostream& out) {
    const CheckOptions& options = arguments.options;
    const std::vector<std::string>& varies = arguments.varies;
    const std::optional<std::string>& plot = arguments.plot;
    const bool csv = arguments.csv;
    const auto usage_error = [](const std::string& message) {
        std::cerr << "boltcheck: " << message << '\n';
        return ExitCode::Usage;
    };
    const bolt::CheckKind check = check_kind(arguments.check_name);
    const Request request = make_check_request(check, options, locale_separator);
    if (const auto* error = std::get_if<UsageError>(&request)) {
        std::cerr << "boltcheck: " << error->message << '\n';
        return error->code;
    }
    const CheckRequest& check_request = std::get<CheckRequest>(request);
    // Goes to standard error so that `out` carries nothing but the table, CSV or JSON.
    std::cerr << check_request.design_notice;
    // The option is required, so at least one range is here once the command line has been parsed;
    // axes[0] below relies on that.
    if (varies.size() > 2) {
        return usage_error("--vary is given once, or twice for a map");
    }
    std::vector<bolt::margins::SweepAxis> axes;
    for (const std::string& vary : varies) {
        // The axes keep the order they were typed in: the first becomes x, the second y.
        auto axis = parse_vary(check, vary, check_request.separator);
        if (const auto* message = std::get_if<std::string>(&axis)) {
            return usage_error(*message);
        }
        axes.push_back(std::get<bolt::margins::SweepAxis>(axis));
    }
    const std::optional<bolt::margins::SweepAxis> y =
        axes.size() == 2 ? std::optional(axes[1]) : std::nullopt;
    if (const auto problem = bolt::margins::sweep_problem(check, axes[0], y)) {
        return usage_error("--vary: " + *problem);
    }
    std::optional<std::string> renderer;
    std::optional<bolt::plots::PlotFormat> plot_format;
    if (plot) {
        // Whatever can rule the drawing out beforehand is tested here, before any point is worked
        // out: the name's bytes, its ending, the width of each range and the presence of the
        // drawing program.
        if (auto problem = output_name_problem("--plot", *plot)) {
            return usage_error(*problem);
        }
        plot_format = bolt::plots::plot_format(*plot);
        if (!plot_format) {
            return usage_error("--plot FILE ends in .svg, .png or .pdf");
        }
        for (std::size_t i = 0; i < axes.size(); ++i) {
            if (const auto why = bolt::plots::unplottable_range(axes[i].from, axes[i].to,
                                                                check_request.separator)) {
                // axes and varies are filled in step, so index i finds the range as it was typed.
                return usage_error("--plot: the range " + quote_for_message(varies[i]) +
                                   " is too narrow to plot: " + *why +
                                   " (without --plot it is tabulated)");
            }
        }
        renderer = render_program();
        if (!renderer) {
            return no_render_program();
        }
    }

    try {
        const bolt::margins::Design design = examine_design(check_request);
        // The sweep still runs, since the swept values may be what mends the
        // design; but a table of faults alone would not say why.
        say_why_without_verdict(design,
                                {"its points fault too unless the swept values mend it",
                                 "its points have none either unless the swept values give one"},
                                std::cerr);
        const bolt::margins::Sweep sweep = bolt::margins::sweep(design, axes[0], y);
        std::optional<bolt::plots::SweepData> data;
        // JSON and drawing share one SweepData, built once; CSV or plain output without a drawing
        // does without it.
        if (options.json || plot) {
            std::optional<bolt::margins::InputMargin> margin;
            // A margin is sought only when one input varies and the design as it stands is not at
            // fault; otherwise sweep_data is given none.
            if (!y && design.current().state != bolt::margins::RunState::Fault) {
                margin = bolt::margins::find_margin(design, axes[0].field);
            }
            data = bolt::plots::sweep_data(design, sweep, margin);
        }
        // JSON goes before CSV when both are set. With --plot alone no table is written, while
        // --plot with --json or --csv gives both the text and the drawing.
        if (options.json) {
            // Every point: only the plot is thinned to what its picture shows.
            out << bolt::plots::to_json(*data) << '\n';
        } else if (csv) {
            print_csv(sweep, check_request.separator, out);
        } else if (!plot) {
            print_plain(sweep, check_request.separator, out);
        }
        const ExitCode written = finish_writing(out, ExitCode::Safe);
        // A failed text output ends the command with its own code, and no drawing is started.
        if (written != ExitCode::Safe || !plot) {
            return written;
        }
        // The drawing program is handed only the points the plot file's
        // columns show: reading and laying out the rest would take time that
        // grows with the steps and change nothing in the picture. It, or
        // run_render for it, says why in one line when the plot was not written.
        const bolt::plots::SweepData shown =
            bolt::plots::thinned_to_columns(*data, bolt::plots::plot_file_columns(*plot_format));
        // renderer and plot_format are sure to hold values here: `plot` is set, and the checks
        // above return early when either is missing.
        return render_plot(*renderer, bolt::plots::to_json(shown), *plot);
    } catch (const MissingAnswer& missing) {
        // An answer that could not be had ends the command as a usage error, like a bad option.
        return usage_error(missing.what());
    }
}

} // namespace boltcli
