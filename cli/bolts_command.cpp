/*
 * Lists the catalogue's threads as an aligned table, CSV or one JSON object, and separately names
 * the catalogue bolts that a set of field texts matches. Parsing fills a request, run_bolts
 * gathers pointers to the wanted entries, and one of three printers writes them. The table and the
 * CSV share row_of and header, so a column added to one of these needs its partner in the other,
 * while the JSON is built from the entries directly.
 */
#include "cli/bolts_command.h"

#include "catalogue/bolt_catalogue.h"
#include "catalogue/bolt_fields.h"
#include "checks/check_inputs.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "cli/command_line.h"
#include "cli/help_text.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>

namespace boltcli {
namespace {

namespace catalogue = bolt::catalogue;

// The catalogue is a reference table: its numbers are written with a full stop
// in every locale, as the thread names (M3.5) are.
constexpr bolt::DecimalSeparator kFullStop{U'.'};

// Stands both for a missing proof load and for the source of a thread that has no proof loads at
// all.
constexpr std::string_view kNotMade = "-";

// Where a thread's proof loads come from: "printed", "computed", or "mixed"
// when the printed table leaves some of them open.
std::string_view proof_loads_source(const catalogue::ThreadEntry& entry) {
    // Missing loads are skipped and do not count as a source of their own: printed, none, printed
    // gives "printed", while printed, none, computed gives "mixed".
    std::optional<catalogue::Source> seen;
    for (const auto& load : entry.proof_loads) {
        if (!load) {
            continue;
        }
        if (seen && *seen != load->source) {
            return "mixed";
        }
        seen = load->source;
    }
    return seen ? catalogue::source_name(*seen) : kNotMade;
}

// The order of the cells is a contract between row_of, header and print_table, which aligns by
// position and takes the last two cells for the sources.
struct Row {
    std::vector<std::string> cells; // thread, pitch, A_s, the classes' proof loads, two sources
};

Row row_of(const catalogue::ThreadEntry& entry) {
    Row row;
    row.cells.push_back(catalogue::thread_name(entry.thread));
    row.cells.push_back(bolt::write_shortest(entry.thread.pitch.value(), kFullStop));
    row.cells.push_back(catalogue::stress_area_text(entry, kFullStop));
    // The loads go out in the order the entry stores them, while header names the classes in the
    // order of kPropertyClasses. The columns are right only as long as both orders agree.
    for (const auto& load : entry.proof_loads) {
        row.cells.push_back(load ? bolt::write_fixed(load->newtons.value(), 0, kFullStop)
                                 : std::string(kNotMade));
    }
    row.cells.emplace_back(catalogue::source_name(entry.stress_area_source));
    row.cells.emplace_back(proof_loads_source(entry));
    return row;
}

// The CSV names keep to plain ASCII letters, digits and underscores, which suits scripts; the
// table's may hold characters such as ² that take more than one byte.
Row header(bool csv) {
    Row row;
    row.cells = {"thread", csv ? "pitch_mm" : "P/mm", csv ? "As_mm2" : "A_s/mm²"};
    for (const catalogue::PropertyClassData& data : catalogue::kPropertyClasses) {
        row.cells.emplace_back(data.name);
    }
    row.cells.emplace_back(csv ? "As_source" : "A_s from");
    row.cells.emplace_back(csv ? "proof_load_source" : "F_p from");
    return row;
}

// Counts the bytes that do not continue a UTF-8 character, those whose top two bits are not 10.
// "A_s/mm²" has 8 bytes, since ² takes two, and counts as 7. Padding by size() would shift that
// column by one. Each code point is taken to be one column wide.
std::size_t columns_wide(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The thread to the left, numbers to the right, the sources to the left.
void print_table(std::span<const catalogue::ThreadEntry* const> threads, std::ostream& out) {
    // The heading is a row like the others, so it takes part in the widths, and rows.front()
    // exists even when no thread is listed.
    std::vector<Row> rows{header(false)};
    for (const catalogue::ThreadEntry* entry : threads) {
        rows.push_back(row_of(*entry));
    }
    std::vector<std::size_t> widths(rows.front().cells.size(), 0);
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            widths[i] = std::max(widths[i], columns_wide(row.cells[i]));
        }
    }
    // Index of the first of the two source columns, where the alignment turns back to the left and
    // a wider gap sets them off from the numbers.
    const std::size_t sources = widths.size() - 2;
    out << "Proof loads F_p in N by property class; printed: the standard's table, "
           "computed: by the rule.\n";
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // Cannot wrap below zero, because the width is the maximum over these same cells.
            const std::string padding(widths[i] - columns_wide(row.cells[i]), ' ');
            const bool left = i == 0 || i >= sources;
            line += (i == 0 ? "" : i == sources ? "   " : "  ");
            // The last cell gets no padding, so that lines do not end in blanks.
            line += left ? row.cells[i] + (i + 1 < row.cells.size() ? padding : "")
                         : padding + row.cells[i];
        }
        out << line << '\n';
    }
}

// Cells are written without quoting, so none may hold a comma, a quote or a line break. The full
// stop as decimal separator is part of that: a decimal comma would split a number over two
// columns.
void print_csv(std::span<const catalogue::ThreadEntry* const> threads, std::ostream& out) {
    auto print_row = [&out](const Row& row) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            out << (i == 0 ? "" : ",") << row.cells[i];
        }
        out << '\n';
    };
    print_row(header(true));
    for (const catalogue::ThreadEntry* entry : threads) {
        print_row(row_of(*entry));
    }
}

using Json = nlohmann::ordered_json;

// Whole values as JSON integers (76400, not 76400.0), others as the nearest double.
Json json_number(catalogue::ExactDecimal value) {
    // The test is on the exponent and not on the value, so a whole number held with a negative
    // exponent still goes out as a double.
    if (value.exponent >= 0) {
        return static_cast<std::int64_t>(value.value());
    }
    return value.value();
}

void print_json(std::span<const catalogue::ThreadEntry* const> threads, std::ostream& out) {
    Json list = Json::array();
    for (const catalogue::ThreadEntry* entry : threads) {
        Json loads = Json::object();
        for (const catalogue::PropertyClassData& data : catalogue::kPropertyClasses) {
            // Looked up by the class's index rather than by position, so the name and the load
            // belong together whatever the order of the table.
            const auto& load = entry->proof_loads[catalogue::class_index(data.id)];
            // A class without a load keeps its key with a null, which gives the objects of all
            // threads the same keys.
            loads[std::string(data.name)] =
                load ? Json{{"newtons", json_number(load->newtons)},
                            {"source", catalogue::source_name(load->source)}}
                     : Json(nullptr);
        }
        list.push_back({
            {"thread", catalogue::thread_name(entry->thread)},
            {"diameter_mm", json_number(entry->thread.diameter)},
            {"pitch_mm", json_number(entry->thread.pitch)},
            {"coarse", entry->thread.coarse},
            {"stress_area_mm2", json_number(entry->stress_area)},
            {"stress_area_source", catalogue::source_name(entry->stress_area_source)},
            {"proof_loads_n", loads},
        });
    }
    out << Json{{"threads", list}}.dump() << '\n';
}

} // namespace

// The flag callbacks and the option keep references to the request, so it has to live until
// parsing is over.
CLI::App* add_bolts_command(CLI::App& app, ListBolts& request) {
    CLI::App* bolts = app.add_subcommand("bolts", "List the bolt catalogue");
    bolts->footer(help_footer(kListExitCodesHelp));
    bolts->add_option("threads", request.threads, "Only these sizes or threads (M12, M12x1.25)")
        ->type_name("THREAD");
    auto* csv = bolts->add_flag_function(
        "--csv", [&request](std::int64_t) { request.format = ListBolts::Format::Csv; },
        "CSV instead of a table");
    auto* json = bolts->add_flag_function(
        "--json", [&request](std::int64_t) { request.format = ListBolts::Format::Json; },
        "One JSON object instead of a table");
    // CLI11 records an exclusion on both options, so one call covers either order.
    csv->excludes(json);
    return bolts;
}

// Every designation is resolved before anything is printed, so one unknown name leaves `out`
// without half a list.
ExitCode run_bolts(const ListBolts& request, std::ostream& out, std::ostream& err) {
    std::vector<const catalogue::ThreadEntry*> threads;
    if (request.threads.empty()) {
        for (const catalogue::ThreadEntry& entry : catalogue::catalogue_threads()) {
            threads.push_back(&entry);
        }
    }
    for (const std::string& designation : request.threads) {
        auto found = catalogue::find_threads(designation);
        if (const auto* failure = std::get_if<catalogue::LookupFailure>(&found)) {
            err << "boltcheck: " << catalogue::message(*failure) << '\n';
            return ExitCode::Usage;
        }
        for (const catalogue::ThreadEntry* entry :
             std::get<std::vector<const catalogue::ThreadEntry*>>(found)) {
            // An entry is listed once, at its first mention: if M12 has already brought in
            // M12x1.25, naming that thread as well adds nothing.
            if (std::find(threads.begin(), threads.end(), entry) == threads.end()) {
                threads.push_back(entry);
            }
        }
    }
    switch (request.format) {
    case ListBolts::Format::Table:
        print_table(threads, out);
        break;
    case ListBolts::Format::Csv:
        print_csv(threads, out);
        break;
    case ListBolts::Format::Json:
        print_json(threads, out);
        break;
    }
    // A table that did not reach standard output is reported by the program's
    // checked output, with the reason.
    out.flush();
    // The state is read after the flush, since a failed write may show only once the buffered
    // bytes go out.
    return out ? ExitCode::Safe : ExitCode::CannotWrite;
}

void print_bolts_in_fields(const bolt::CheckInputs& inputs, bolt::DecimalSeparator separator,
                           std::ostream& out) {
    bool heading = false;
    for (const catalogue::BoltFields& fields : catalogue::kBoltFields) {
        const std::string names = catalogue::bolt_names_in_fields(inputs, fields.check, separator);
        if (names.empty()) {
            continue;
        }
        // The heading waits for the first check with a match, so without one nothing is written,
        // not even the blank line.
        if (!heading) {
            out << "\ncheck\tdiameter\tproof load\tbolt in the catalogue\n";
            heading = true;
        }
        out << bolt::check_name(fields.check).command_name << '\t'
            << bolt::input_field(fields.diameter).control_name << '\t'
            << bolt::input_field(fields.proof_load).control_name << '\t' << names << '\n';
    }
}

} // namespace boltcli
