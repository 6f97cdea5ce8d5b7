/*
 * Runs one check on a design and shows how far each input can move before the verdict changes, as
 * an aligned table, JSON or CSV. add_limits_command declares the options that fill
 * LimitsArguments; run_limits turns these into a request, examines the design, finds and sorts the
 * margins and hands them to one printer in a Table. Runs without a verdict, or with a cancelled
 * required factor, end before anything is printed to `out`. Messages go to standard error, so the
 * table can be redirected by itself.
 */
#include "cli/limits_command.h"

#include "checks/check_specs.h"
#include "checks/fault.h"
#include "checks/utf8.h"
#include "cli/answers.h"
#include "cli/bolt_option.h"
#include "cli/command_line.h"
#include "cli/csv_records.h"
#include "cli/help_text.h"
#include "cli/margin_design.h"
#include "cli/outcome_output.h"
#include "margins/limit_text.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace boltcli {

namespace {

using bolt::margins::FindingKind;
using bolt::margins::InputMargin;
using bolt::margins::MarginKind;

// These words are the "kind" values in both JSON and CSV, so programs reading the output depend on
// their spelling. The switch has no default, which lets a compiler that warns of unhandled
// enumerators point at a newly added kind; the empty text is reached only by a value outside the
// cases.
const char* kind_name(MarginKind kind) {
    switch (kind) {
    case MarginKind::Limit:
        return "limit";
    case MarginKind::Pole:
        return "pole";
    case MarginKind::NeedsRequiredFactor:
        return "needs-required-factor";
    case MarginKind::FaultInRange:
        return "fault-in-range";
    case MarginKind::NoLimitInRange:
        return "no-limit-in-range";
    case MarginKind::DoesNotMoveFactor:
        return "does-not-move-factor";
    case MarginKind::CurrentFaults:
        return "current-faults";
    case MarginKind::CurrentNoResult:
        return "current-no-result";
    case MarginKind::FactorCancelled:
        return "factor-cancelled";
    }
    return "";
}

// A run that still needs a required factor has no verdict either, so both states share
// "no-result".
const char* state_name(bolt::margins::RunState state) {
    switch (state) {
    case bolt::margins::RunState::Safe:
        return "safe";
    case bolt::margins::RunState::Unsafe:
        return "unsafe";
    case bolt::margins::RunState::Fault:
        return "fault";
    case bolt::margins::RunState::NoResult:
    case bolt::margins::RunState::NeedsRequiredFactor:
        break;
    }
    return "no-result";
}

// Names what was found on one side of an input, where kind_name names the input's margin as a
// whole. The two sets differ: a fault is "fault" here and "fault-in-range" there.
const char* finding_name(FindingKind kind) {
    switch (kind) {
    case FindingKind::Limit:
        return "limit";
    case FindingKind::Pole:
        return "pole";
    case FindingKind::FaultInRange:
        return "fault";
    case FindingKind::NeedsRequiredFactor:
        return "needs-required-factor";
    case FindingKind::NothingInRange:
        return "nothing-in-range";
    }
    return "";
}

const char* side_name(bolt::margins::SafeSide side) {
    return side == bolt::margins::SafeSide::Below ? "below" : "above";
}

// JSON has no infinity or NaN, so such a value becomes an explicit null and the key stays in the
// object.
nlohmann::ordered_json number_or_null(double value) {
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
}

// Keeps a reference to the design, which must outlive the table. The printers take units,
// separator and cell texts through it, so the plain table and the JSON and CSV text columns agree.
struct Table {
    const bolt::margins::Design& design;
    std::vector<InputMargin> margins;

    // The blank belongs to the unit, so a field without one gets no trailing blank after its
    // number.
    std::string unit_after(bolt::Field field) const {
        const std::string_view unit = bolt::margins::shown_unit(field, design.inputs());
        return unit.empty() ? "" : " " + std::string(unit);
    }

    std::string value_text(bolt::Field field, double value) const {
        return bolt::margins::shown_value(field, value, design.separator()) + unit_after(field);
    }

    std::string limit_text(const InputMargin& margin) const {
        return bolt::margins::limit_cell(margin, design.inputs(), design.separator(),
                                         bolt::margins::Language::English);
    }

    std::string percent_text(const InputMargin& margin) const {
        return bolt::margins::margin_cell(margin, design.separator(),
                                          bolt::margins::Language::English);
    }
};

// Columns on a terminal: a Chinese character takes two.
std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        // Bytes that do not decode count as one column, like the '?' standing in for them, and are
        // passed one at a time, so malformed text still brings the loop to its end. Two Chinese
        // characters and a letter give 2 + 2 + 1 = 5.
        std::size_t length = 1;
        const std::optional<char32_t> code = bolt::first_code_point(text, &length);
        const char32_t c = code.value_or(U'?');
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
        text.remove_prefix(code ? length : 1);
    }
    return width;
}

void print_plain(const Table& table, std::ostream& out) {
    // All rows are collected before any is printed, because a column's width depends on its widest
    // cell, the heading included.
    std::vector<std::array<std::string, 5>> rows;
    // The limit column's heading depends on whether the current design is safe, so it is asked for
    // on each run.
    rows.push_back({"input", "symbol", "current",
                    std::string(bolt::margins::limit_heading(table.design.current().state ==
                                                                 bolt::margins::RunState::Safe,
                                                             bolt::margins::Language::English)),
                    "margin"});
    for (const InputMargin& margin : table.margins) {
        const bolt::InputField& field = bolt::input_field(margin.field);
        rows.push_back({std::string(field.caption), std::string(field.symbol),
                        table.value_text(margin.field, margin.current), table.limit_text(margin),
                        table.percent_text(margin)});
    }
    std::array<std::size_t, 5> widths{};
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], display_width(row[column]));
        }
    }
    // The result is used without a test: the design must hold a verdict. run_limits returns
    // earlier when without_verdict gives an exit code.
    const bolt::CheckResult* result = table.design.outcome().result();
    out << result->VerdictLine << '\n';
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            if (column + 1 < row.size()) {
                // Padding is counted in terminal columns, not bytes, with two blanks between
                // columns. In a column 7 wide, a cell 4 wide gets 7 - 4 + 2 = 5 blanks.
                line += std::string(widths[column] - display_width(row[column]) + 2, ' ');
            }
        }
        // The last cell is not padded, but when it is empty the padding of the cell before it
        // would end the line.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    }
}

// Describes one searched side of an input. Four keys stand in every object; the rest depend on the
// kind, so a reader has to look at "kind" first.
nlohmann::ordered_json finding_json(const bolt::margins::Finding& finding) {
    nlohmann::ordered_json json;
    json["kind"] = finding_name(finding.kind);
    // For a side without a change, `place` is the end of the range searched.
    json["place"] = finding.place;
    json["last_same"] = finding.last_same;
    json["margin_percent"] = number_or_null(finding.margin_percent);
    switch (finding.kind) {
    case FindingKind::Limit:
        json["last_safe"] = finding.limit.last_safe;
        json["first_unsafe"] = finding.limit.first_unsafe;
        json["safe_side"] = side_name(finding.limit.safe_side);
        break;
    case FindingKind::FaultInRange:
        json["fault"] = bolt::fault_message(finding.fault);
        json["at_other_diameter"] = finding.at_other_diameter;
        break;
    case FindingKind::NeedsRequiredFactor:
        json["asks_to"] = finding.asks_to;
        // When no place beyond the question is known, both this key and the outcome there are
        // null, so a state is never given without its place.
        json["beyond"] =
            finding.beyond ? nlohmann::ordered_json(*finding.beyond) : nlohmann::ordered_json();
        json["beyond_outcome"] = finding.beyond
                                     ? nlohmann::ordered_json(state_name(finding.beyond_state))
                                     : nlohmann::ordered_json();
        break;
    case FindingKind::Pole:
    case FindingKind::NothingInRange:
        break;
    }
    return json;
}

void print_json(const Table& table, std::ostream& out) {
    const bolt::margins::Design& design = table.design;
    nlohmann::ordered_json json;
    json["check"] = bolt::check_name(design.check()).command_name;
    json["outcome"] = outcome_name(design.outcome());
    json["verdict"] = design.outcome().result()->VerdictLine;
    // Both factors can be null, while the verdict is read straight from the result and so needs
    // one, as in print_plain.
    json["factor"] = number_or_null(design.current().factor);
    json["required_factor"] = number_or_null(design.current().required);
    json["inputs"] = nlohmann::ordered_json::array();
    for (const InputMargin& margin : table.margins) {
        const bolt::InputField& field = bolt::input_field(margin.field);
        nlohmann::ordered_json row;
        row["field"] = field.control_name;
        row["caption"] = field.caption;
        row["symbol"] = field.symbol;
        row["unit"] = bolt::margins::shown_unit(margin.field, design.inputs());
        row["current"] = margin.current;
        row["kind"] = kind_name(margin.kind);
        // The "limit" key is left out, not null, for every other kind. Its numbers are raw values,
        // and "shown" is the same limit as display text.
        if (margin.kind == MarginKind::Limit) {
            row["limit"] = {{"shown", bolt::margins::shown_limit(margin.field, margin.limit,
                                                                 design.separator())},
                            {"last_safe", margin.limit.last_safe},
                            {"first_unsafe", margin.limit.first_unsafe},
                            {"safe_side", side_name(margin.limit.safe_side)},
                            {"margin_percent", number_or_null(margin.limit.margin_percent)}};
        }
        row["text"] = table.limit_text(margin);
        row["margin_text"] = table.percent_text(margin);
        // Null means that the side was not searched; a side searched without a change is an object
        // of kind "nothing-in-range".
        row["below"] =
            margin.below_searched ? finding_json(margin.below) : nlohmann::ordered_json();
        row["above"] =
            margin.above_searched ? finding_json(margin.above) : nlohmann::ordered_json();
        json["inputs"].push_back(row);
    }
    // The object is written on one line with non-ASCII characters kept. Malformed UTF-8 is
    // replaced, where the library's default would throw.
    out << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void print_csv(const Table& table, std::ostream& out) {
    // The cells below are matched to these 14 names by position alone, so a column added or moved
    // here must be added or moved there too.
    out << "field,caption,symbol,unit,current,kind,safe_side,limit,last_safe,first_unsafe,"
           "margin_percent,place,text,margin_text\n";
    for (const InputMargin& margin : table.margins) {
        const bolt::InputField& field = bolt::input_field(margin.field);
        const bool limit = margin.kind == MarginKind::Limit;
        // May be null, in which case the margin_percent and place cells stay empty. It is not tied
        // to the Limit kind, so a row of another kind can fill these two.
        const bolt::margins::Finding* finding = margin.decisive();
        // Every number of a row in the run's separator, as the limit is shown
        // and as a batch writes k; a comma separator's numbers are quoted.
        const auto number = [&table](double value) {
            return bolt::write_shortest(value, table.design.separator());
        };
        // Every row has all its cells, with empty text where a value does not apply, so the column
        // count stays the same whatever the kind.
        const std::string cells[] = {
            std::string(field.control_name),
            std::string(field.caption),
            std::string(field.symbol),
            std::string(bolt::margins::shown_unit(margin.field, table.design.inputs())),
            number(margin.current),
            kind_name(margin.kind),
            limit ? side_name(margin.limit.safe_side) : "",
            limit ? bolt::margins::shown_limit(margin.field, margin.limit, table.design.separator())
                  : "",
            limit ? number(margin.limit.last_safe) : "",
            limit ? number(margin.limit.first_unsafe) : "",
            finding && std::isfinite(finding->margin_percent) ? number(finding->margin_percent)
                                                              : "",
            finding ? number(finding->place) : "",
            table.limit_text(margin),
            table.percent_text(margin),
        };
        std::string line;
        for (const std::string& cell : cells) {
            // The address test covers an empty first cell: the line is then still empty at the
            // second cell, and without the test the comma between them would be lost and the row
            // would shift by one column.
            if (!line.empty() || &cell != &cells[0]) {
                line += ',';
            }
            append_csv_field(line, cell);
        }
        out << line << '\n';
    }
}

} // namespace

// The helpers are given members of `arguments`, which run_limits reads afterwards, so the same
// object has to live through parsing and the run.
CLI::App* add_limits_command(CLI::App& app, LimitsArguments& arguments) {
    CLI::App* limits = app.add_subcommand("limits", "Each input's limit and margin, nearest first");
    limits->footer(help_footer(kFieldTextsHelp, kQuestionsHelp, kLimitsExitCodesHelp));
    add_check_argument(*limits, arguments.check_name);
    add_input_options(*limits, arguments.options);
    add_bolt_option(*limits, arguments.options.bolts, BoltOptionScope::OneCheck);
    add_table_format_flags(*limits, arguments.options.json, arguments.csv, "One CSV row an input");
    return limits;
}

ExitCode run_limits(const LimitsArguments& arguments, bolt::DecimalSeparator locale_separator,
                    std::ostream& out) {
    const CheckOptions& options = arguments.options;
    const bool csv = arguments.csv;
    const Request request =
        make_check_request(check_kind(arguments.check_name), options, locale_separator);
    // The error brings its own exit code, so different refusals of a request can end the run
    // differently.
    if (const auto* error = std::get_if<UsageError>(&request)) {
        std::cerr << "boltcheck: " << error->message << '\n';
        return error->code;
    }
    // Written before the design is examined, so the notice appears even when the run then ends
    // without a table.
    std::cerr << std::get<CheckRequest>(request).design_notice;
    // A question left without an answer arrives as MissingAnswer from inside this block and ends
    // the run as a usage error.
    try {
        const bolt::margins::Design design = examine_design(std::get<CheckRequest>(request));
        if (const std::optional<ExitCode> code = without_verdict(design, std::cerr)) {
            return *code;
        }
        // A verdict against a cancelled required factor says nothing of a margin.
        if (design.factor_cancelled()) {
            std::cerr << "boltcheck: "
                      << bolt::margins::factor_cancelled_text(bolt::margins::Language::English)
                      << '\n';
            return ExitCode::NoResult;
        }
        // The table refers to `design`, which is declared first and so is destroyed after it.
        // Sorting comes before the choice of format, so all three list the inputs in the same
        // order.
        Table table{design, bolt::margins::find_margins(design)};
        bolt::margins::sort_nearest_first(table.margins);
        // JSON wins if both format flags are set.
        if (options.json) {
            print_json(table, out);
        } else if (csv) {
            print_csv(table, out);
        } else {
            print_plain(table, out);
        }
        // The code follows the current design's verdict, not the success of the search: an unsafe
        // design ends with 1 even though its table was written in full.
        return finish_writing(out, exit_code(design.outcome()));
    } catch (const MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return ExitCode::Usage;
    }
}

} // namespace boltcli
