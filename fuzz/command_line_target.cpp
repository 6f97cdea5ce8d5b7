/*
 * Turns fuzz bytes into one in-process run of the program and judges what it printed.
 * command_line_target splits the bytes with case_from, parses the arguments and, only when they
 * ask for a check, passes the request to run_request. The captured standard output then goes to
 * check_json_lines or check_csv_rows, and broken rules are added as text to the caller's
 * Discrepancies. A finding does not end the run, so one input can report several.
 */
#include "fuzz/command_line_target.h"

#include "cli/batch_run.h"
#include "cli/check_run.h"
#include "cli/command_line.h"
#include "cli/csv_records.h"
#include "programs/exit_code.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace bolt::fuzz {
namespace {

using boltcli::ExitCode;
using differential::Discrepancies;

struct FuzzCase {
    std::vector<std::string> args;
    std::string input;
};

// For example, "--json", NUL, "x", NUL, NUL, "a,b" gives the arguments "--json" and "x" after the
// program name, and the input "a,b". A NUL as the very first byte means no further arguments.
FuzzCase case_from(std::span<const std::uint8_t> bytes) {
    FuzzCase c;
    c.args.emplace_back("boltcheck");
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        if (end == at) {
            ++at; // the empty argument: the input follows
            break;
        }
        c.args.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // When the last argument ran to the end of the bytes, `at` is size + 1, where substr would
    // throw; the input is then empty.
    c.input = at < text.size() ? text.substr(at) : "";
    return c;
}

// The codes are listed by hand: one added to the program but not here is reported as a
// discrepancy.
bool is_exit_code(int code) {
    for (const ExitCode known :
         {ExitCode::Safe, ExitCode::Unsafe, ExitCode::NoResult, ExitCode::Fault, ExitCode::Usage,
          ExitCode::DataError, ExitCode::DesignMissing, ExitCode::CannotWrite}) {
        if (code == boltcli::as_int(known)) {
            return true;
        }
    }
    return false;
}

void check_json_lines(const std::string& out, Discrepancies& found) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // The false turns parse exceptions off, so broken JSON comes back as a discarded value. A
        // blank line is discarded too, and so reported.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            found.push_back("--json wrote a line that is no JSON object: " + line.substr(0, 200));
            continue;
        }
        // An object without the key gives "", which the test below reports as an unknown outcome.
        const std::string outcome = json.value("outcome", "");
        if (outcome != "safe" && outcome != "unsafe" && outcome != "no-result" &&
            outcome != "fault") {
            found.push_back("--json wrote an unknown outcome: " + outcome);
        }
    }
}

void check_csv_rows(const std::string& out, Discrepancies& found) {
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    // fmemopen reads this buffer in place and wants it writable. Declared before `file`, the copy
    // is destroyed after the stream is closed.
    std::string bytes = out;
    File file(fmemopen(bytes.data(), bytes.size(), "rb"), std::fclose);
    if (!file || bytes.empty()) {
        return;
    }
    boltcli::CsvReading reading;
    reading.max_fields = 1 << 10;
    std::optional<std::size_t> width;
    const auto malformed =
        boltcli::read_csv_records(file.get(), reading, [&](const boltcli::CsvRecord& record) {
            if (!width) {
                width = record.field_count;
            } else if (record.field_count != *width) {
                found.push_back("line " + std::to_string(record.line) +
                                " of the batch output has " + std::to_string(record.field_count) +
                                " fields, its header " + std::to_string(*width));
            }
            return true;
        });
    if (malformed) {
        found.push_back("the batch output is no CSV: line " + std::to_string(malformed->line) +
                        ": " + malformed->what);
    }
}

ExitCode run_request(boltcli::CheckRequest request, std::string& input, std::ostream& out,
                     std::ostream& err) {
    // Nobody is there to type: a read from this empty stream meets the end of input at once
    // instead of blocking the fuzzer.
    std::istringstream no_typing;
    const boltcli::Terminal no_terminal{false, no_typing, err};
    if (!request.csv) {
        return boltcli::run_single_check(request, no_terminal, out, err);
    }
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    // fmemopen may refuse a size of zero, so empty input is read from /dev/null.
    File file(input.empty() ? std::fopen("/dev/null", "rb")
                            : fmemopen(input.data(), input.size(), "rb"),
              std::fclose);
    request.csv = "-";
    return boltcli::run_check_request(request, no_terminal, file.get(), out, err);
}

} // namespace

void command_line_target(std::span<const std::uint8_t> bytes, Discrepancies& found) {
    FuzzCase c = case_from(bytes);
    std::vector<const char*> argv;
    for (const std::string& arg : c.args) {
        argv.push_back(arg.c_str());
    }
    const boltcli::Request request = boltcli::parse_command_line(
        static_cast<int>(argv.size()), argv.data(), bolt::DecimalSeparator{});
    const auto* check = std::get_if<boltcli::CheckRequest>(&request);
    if (!check) {
        return; // help, usage errors, the field list, a report: nothing run
    }
    std::ostringstream out;
    std::ostringstream err;
    const ExitCode code = run_request(*check, c.input, out, err);
    if (!is_exit_code(boltcli::as_int(code))) {
        found.push_back("exit code " + std::to_string(boltcli::as_int(code)));
    }
    // JSON is tested first: a batch run with --json is held to the JSON rule, not the CSV one.
    if (check->json) {
        check_json_lines(out.str(), found);
    } else if (check->csv) {
        check_csv_rows(out.str(), found);
    }
}

} // namespace bolt::fuzz
