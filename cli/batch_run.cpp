#include "cli/batch_run.h"

#include "checks/checks.h"
#include "checks/input_fields.h"
#include "cli/answers.h"
#include "cli/csv_records.h"
#include "cli/message_text.h"
#include "cli/outcome_output.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

namespace boltcli {
namespace {

class BatchRun {
public:
    BatchRun(const CheckRequest& request, CsvReading& reading, std::ostream& out, std::ostream& err)
        : request_(request), reading_(reading), out_(out), err_(err) {
        // No header can name more fields than there are, each once.
        reading_.max_fields = bolt::kInputFields.size();
    }

    // Takes one record; false stops the run.
    bool take(const CsvRecord& record) {
        if (!header_seen_) {
            return take_header(record);
        }
        if (record.field_count != columns_.size()) {
            std::ostringstream what;
            what << "line " << record.line << ": " << record.field_count
                 << " fields where the first line names " << columns_.size();
            return stop(ExitCode::Usage, what.str());
        }
        return take_variant(record);
    }

    ExitCode finish(const std::optional<CsvReadError>& malformed) {
        if (malformed && exit_code_ != ExitCode::CannotWrite) {
            std::ostringstream what;
            if (malformed->line != 0) {
                what << "line " << malformed->line << ": ";
            }
            what << malformed->what;
            stop(ExitCode::Usage, what.str());
        }
        if (exit_code_ == ExitCode::Safe && !header_seen_) {
            stop(ExitCode::Usage, "the CSV input is empty: its first line must name the fields");
        } else if (exit_code_ == ExitCode::Safe && variants_ == 0) {
            stop(ExitCode::NoResult,
                 "no result: the CSV input names its fields but holds no variant to check");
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
                return stop(ExitCode::Usage,
                            "line 1: no field " + quote_for_message(name) + " for the " +
                                std::string(bolt::check_name(request_.check).command_name) +
                                " check (see `boltcheck fields`)");
            }
            for (const bolt::Field earlier : columns_) {
                if (earlier == *field) {
                    return stop(ExitCode::Usage,
                                "line 1: the field " + quote_for_message(name) + " is named twice");
                }
            }
            columns_.push_back(*field);
        }
        if (record.field_count > record.fields.size()) {
            std::ostringstream what;
            what << "line 1: " << record.field_count << " names where there are "
                 << bolt::kInputFields.size() << " input fields";
            return stop(ExitCode::Usage, what.str());
        }
        reading_.max_fields = columns_.size();
        if (!request_.json) {
            for (const std::string& name : record.fields) {
                append_field(name);
            }
            for (const char* column : {"outcome", "verdict", "torque", "k"}) {
                pending_ += column;
                pending_ += delimiter();
            }
            pending_ += "message\n";
        }
        return true;
    }

    bool take_variant(const CsvRecord& record) {
        ++variants_;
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
            return stop(ExitCode::Usage, what.str());
        }
        return pending_.size() <= kFlushSize || flush();
    }

    char delimiter() const { return reading_.delimiter.value_or(','); }

    void append_field(std::string_view text) {
        append_csv_field(pending_, text, delimiter());
        pending_ += delimiter();
    }

    void write_row(const CsvRecord& record, const ShownOutcome& shown) {
        if (request_.json) {
            std::ostringstream json;
            print_json(shown, json);
            pending_ += json.str();
            return;
        }
        for (const std::string& text : record.fields) {
            append_field(text);
        }
        const bolt::CheckResult* result = shown.outcome.result();
        append_field(outcome_name(shown.outcome));
        append_field(result ? std::string_view(result->VerdictLine) : "");
        append_field(result ? std::string_view(result->TorqueText) : "");
        // The factor as the verdict line writes its separator, so that a
        // comma-decimal spreadsheet reads it as a number.
        const double k = shown.outcome.sheet.value("k");
        append_field(std::isnan(k) ? "" : bolt::write_shortest(k, request_.separator));
        append_csv_field(pending_, outcome_message(shown), delimiter());
        pending_ += '\n';
    }

    bool stop(ExitCode code, const std::string& why) {
        if (flush()) {
            err_ << "boltcheck: " << why << '\n';
            exit_code_ = code;
        }
        return false;
    }

    // False once the output cannot be written: the run ends there.
    bool flush() {
        if (exit_code_ == ExitCode::CannotWrite) {
            return false;
        }
        out_ << pending_;
        out_.flush();
        pending_.clear();
        if (!out_) {
            exit_code_ = ExitCode::CannotWrite;
            return false;
        }
        return true;
    }

    static constexpr std::size_t kFlushSize = 1 << 16;

    const CheckRequest& request_;
    CsvReading& reading_;
    std::ostream& out_;
    std::ostream& err_;
    bolt::CheckInputs inputs_ = request_.inputs;
    std::vector<bolt::Field> columns_;
    bool header_seen_ = false;
    std::size_t variants_ = 0;
    std::string pending_;
    ExitCode exit_code_ = ExitCode::Safe;
};

} // namespace

ExitCode run_batch(const CheckRequest& request, std::FILE* input, std::ostream& out,
                   std::ostream& err) {
    CsvReading reading{request.delimiter, 0};
    BatchRun run(request, reading, out, err);
    const std::optional<CsvReadError> malformed = read_csv_records(
        input, reading, [&run](const CsvRecord& record) { return run.take(record); });
    return run.finish(malformed);
}

} // namespace boltcli
