#include "cli/batch_run.h"

#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/csv_records.h"
#include "cli/outcome_output.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

namespace boltcli {
namespace {

class BatchRun {
public:
    BatchRun(const CheckRequest& request, std::ostream& out, std::ostream& err)
        : request_(request), out_(out), err_(err) {}

    // Takes one record; false stops the run.
    bool take(const CsvRecord& record) {
        if (columns_.empty() && !header_seen_) {
            return take_header(record);
        }
        if (record.fields.size() != columns_.size()) {
            std::ostringstream what;
            what << "line " << record.line << ": " << record.fields.size()
                 << " fields where the first line names " << columns_.size();
            return stop(what.str());
        }
        return take_variant(record);
    }

    int finish(const std::optional<CsvReadError>& malformed) {
        if (malformed) {
            std::ostringstream what;
            what << "line " << malformed->line << ": " << malformed->what;
            stop(what.str());
        }
        if (!header_seen_ && exit_code_ == kExitSafe) {
            stop("the CSV input is empty: its first line must name the fields");
        }
        flush();
        return exit_code_;
    }

private:
    bool take_header(const CsvRecord& record) {
        header_seen_ = true;
        for (const std::string& name : record.fields) {
            const std::optional<bolt::Field> field = field_for_name(request_.check, name);
            if (!field) {
                return stop("line 1: no field '" + name + "' for the " +
                            std::string(bolt::check_name(request_.check).command_name) +
                            " check (see `boltcheck fields`)");
            }
            for (const bolt::Field earlier : columns_) {
                if (earlier == *field) {
                    return stop("line 1: the field '" + name + "' is named twice");
                }
            }
            columns_.push_back(*field);
        }
        if (!request_.json) {
            for (const std::string& name : record.fields) {
                append_csv_field(pending_, name);
                pending_ += ',';
            }
            pending_ += "outcome,verdict,torque,k,message\n";
        }
        return true;
    }

    bool take_variant(const CsvRecord& record) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            inputs_.set_text(columns_[i], record.fields[i]);
        }
        const Terminal no_terminal{false, std::cin, err_};
        FactorFromCommandLine factor(request_.factor, request_.separator, no_terminal);
        ConfirmationFromCommandLine confirmation(request_.confirm, no_terminal);
        try {
            const bolt::CheckOutcome outcome =
                bolt::run_check(request_.check, inputs_, request_.separator, factor, confirmation);
            const ShownOutcome shown{request_.check, outcome, no_result_note(factor, confirmation),
                                     record.line};
            write_row(record, shown);
            // Exit codes rank the outcomes: the worst row decides the run's.
            exit_code_ = std::max(exit_code_, exit_code(outcome));
        } catch (const MissingAnswer& missing) {
            std::ostringstream what;
            what << "line " << record.line << ": " << missing.what();
            return stop(what.str());
        }
        if (pending_.size() > kFlushSize) {
            flush();
        }
        return true;
    }

    void write_row(const CsvRecord& record, const ShownOutcome& shown) {
        if (request_.json) {
            std::ostringstream json;
            print_json(shown, json);
            pending_ += json.str();
            return;
        }
        for (const std::string& text : record.fields) {
            append_csv_field(pending_, text);
            pending_ += ',';
        }
        const bolt::CheckResult* result = shown.outcome.result();
        pending_ += outcome_name(shown.outcome);
        pending_ += ',';
        append_csv_field(pending_, result ? std::string_view(result->VerdictLine) : "");
        pending_ += ',';
        pending_ += result ? std::string_view(result->TorqueText) : "";
        pending_ += ',';
        if (const double k = shown.outcome.sheet.value("k"); !std::isnan(k)) {
            pending_ += bolt::write_shortest(k, bolt::DecimalSeparator{});
        }
        pending_ += ',';
        append_csv_field(pending_, outcome_message(shown));
        pending_ += '\n';
    }

    bool stop(const std::string& why) {
        flush();
        err_ << "boltcheck: " << why << '\n';
        exit_code_ = kExitUsage;
        return false;
    }

    void flush() {
        out_ << pending_;
        out_.flush();
        pending_.clear();
    }

    static constexpr std::size_t kFlushSize = 1 << 16;

    const CheckRequest& request_;
    std::ostream& out_;
    std::ostream& err_;
    bolt::CheckInputs inputs_ = request_.inputs;
    std::vector<bolt::Field> columns_;
    bool header_seen_ = false;
    std::string pending_;
    int exit_code_ = kExitSafe;
};

} // namespace

int run_batch(const CheckRequest& request, std::FILE* input, std::ostream& out, std::ostream& err) {
    BatchRun run(request, out, err);
    const std::optional<CsvReadError> malformed =
        read_csv_records(input, [&run](const CsvRecord& record) { return run.take(record); });
    return run.finish(malformed);
}

} // namespace boltcli
