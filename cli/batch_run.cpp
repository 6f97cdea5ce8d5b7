#include "cli/batch_run.h"

#include "checks/check_specs.h"
#include "checks/checks.h"
#include "checks/extended.h"
#include "checks/input_fields.h"
#include "cli/answers.h"
#include "cli/batch_threads.h"
#include "cli/csv_records.h"
#include "cli/json_row.h"
#include "cli/message_text.h"
#include "cli/outcome_output.h"
#include "cli/row_boundary_signals.h"
#include "cli/short_text_compare.h"
#include "cli/usable_cores.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <tbb/concurrent_queue.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

namespace boltcli {
namespace {

// Why the run ends early, and with which code; said on the error stream once
// the rows before it are out.
struct RunStop {
    ExitCode code;
    std::string why;
};

// What the check of a row leaves for the next one, kept with a block from one
// use to the next. The inputs hold the request's texts but for the columns,
// which hold a row's texts: a row sets those that differ from its own.
struct RowState {
    explicit RowState(const CheckRequest& request)
        : inputs(request.inputs), json(request.json ? std::make_unique<JsonRowWriter>() : nullptr) {
    }

    bolt::CheckInputs inputs;
    // A field's text often stays the same from row to row, and the fields
    // outside the columns always do: those are read once.
    bolt::FieldReadings readings;
    // Only a JSON batch keeps the texts of its values.
    std::unique_ptr<JsonRowWriter> json;
    // Whether the texts a check makes never need quotes in a field: the
    // separator in its numbers is no delimiter, quote or line break.
    bool own_texts_plain = false;
    // A row that must be looked at field by field is made here first.
    std::string general_row;
};

// The output rows of a block, one after another. The text keeps the length of
// the most room it ever needed and `size` says how much of it is written: a
// row is copied into room taken once, without filling that room first.
class RowText {
public:
    std::string_view view() const { return {text_.data(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

    // Room for `bytes` more after the written text, to be filled and then kept
    // with `keep`.
    char* room(std::size_t bytes) {
        if (text_.size() < size_ + bytes) {
            text_.resize(std::max(size_ + bytes, 2 * text_.size()));
        }
        return text_.data() + size_;
    }
    void keep(std::size_t bytes) { size_ += bytes; }
    void append(std::string_view bytes) {
        std::copy(bytes.begin(), bytes.end(), room(bytes.size()));
        keep(bytes.size());
    }

    // The written text as a string, for a writer that appends to one; `size`
    // follows what it appends.
    template <class Write> void append_with(Write&& write) {
        text_.resize(size_);
        write(text_);
        size_ = text_.size();
    }

private:
    std::string text_;
    std::size_t size_ = 0;
};

// The room a field's text keeps from one use of its block to the next.
constexpr std::size_t kKeptFieldRoom = 256;

// The records of one stretch of the input, and what the checks made of them.
// Blocks are read and written in input order; their rows are checked in
// parallel.
struct Block {
    char delimiter = ',';
    std::string header_text; // the output's header row, in the block that read the header
    bool holds_header = false;
    // The first `record_count` of these; the rest keep their room for the next use.
    std::vector<CsvRecord> records;
    std::size_t record_count = 0;
    // The bytes of the records' fields.
    std::size_t input_bytes = 0;
    // Whole lines after the records that need no parser, split by the checks.
    PlainLines plain;
    // A stop found while reading: after the header, or after all of `records`.
    std::optional<RunStop> reading_stop;
    // The malformed line or read failure that ended the input after `records`.
    std::optional<CsvReadError> malformed;

    // Filled by the checks: each row's output, one after another; their ends.
    RowText rows;
    std::vector<std::size_t> row_ends;
    std::vector<ExitCode> row_codes;
    // A row whose question no option answers: the run stops there.
    std::optional<RunStop> row_stop;
    // Made by the first check of the block, and kept when it is cleared.
    std::optional<RowState> row_state;

    std::span<const CsvRecord> variants() const { return {records.data(), record_count}; }

    void add(const CsvRecord& record) {
        for (const std::string& field : record.fields) {
            input_bytes += field.size();
        }
        if (record_count == records.size()) {
            records.push_back(record);
        } else {
            CsvRecord& kept = records[record_count];
            kept.fields.resize(record.fields.size());
            std::copy(record.fields.begin(), record.fields.end(), kept.fields.begin());
            kept.field_count = record.field_count;
            kept.line = record.line;
        }
        ++record_count;
    }

    // Empty again, keeping the room its records and rows took, but for long
    // fields: the room of a record is kept for the next use of its place, and
    // long ones at every place would hold far more than a block's bytes.
    void clear() {
        for (CsvRecord& record : std::span(records.data(), record_count)) {
            for (std::string& field : record.fields) {
                if (field.capacity() > kKeptFieldRoom) {
                    std::string().swap(field);
                }
            }
        }
        header_text.clear();
        holds_header = false;
        record_count = 0;
        input_bytes = 0;
        plain.text.clear();
        reading_stop.reset();
        malformed.reset();
        rows.clear();
        row_ends.clear();
        row_codes.clear();
        row_stop.reset();
    }
};

// The blocks of one run, made once and used over: a run holds no more blocks
// than it lets be in flight, and its memory stays the same whatever its length.
class BlockPool {
public:
    explicit BlockPool(std::size_t count) : blocks_(count) {
        for (Block& block : blocks_) {
            free_.push(&block);
        }
    }

    Block* take() {
        Block* block = nullptr;
        // The pipeline lets no more blocks be in flight than the pool holds.
        const bool taken = free_.try_pop(block);
        assert(taken && "more blocks in flight than the pool holds");
        (void)taken;
        block->clear();
        return block;
    }

    void give_back(Block* block) { free_.push(block); }

private:
    std::vector<Block> blocks_;
    tbb::concurrent_queue<Block*> free_;
};

// A block is read in chunks of this many bytes until it holds this many
// records or this many bytes of them: some hundreds of short rows, or fewer
// long ones (a record may be far longer than a chunk). A block of short rows
// is checked in a few hundred microseconds, long enough that handing blocks
// between threads costs little. The blocks in flight share a budget of input
// bytes, so that a machine of many cores holds no more of long rows than one
// of a few: a block's bytes are those of its records and about twice those
// again for its output rows, and a block may close one record past its bytes.
constexpr std::size_t kBlockChunkBytes = std::size_t{1} << 13;
constexpr std::size_t kBlockRecords = 256;
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kBytesInFlight = std::size_t{8} << 20;

// The most input bytes a block of a run with `blocks_in_flight` takes.
constexpr std::size_t block_bytes(std::size_t blocks_in_flight) {
    return std::max(kBlockChunkBytes, std::min(kBlockBytes, kBytesInFlight / blocks_in_flight));
}

// What one block may hold at most, its output rows and room included.
constexpr std::size_t kBlockMemoryBytes = 3 * (kBlockBytes + kMaxRecordBytes);

// Reads the header and cuts the variants into blocks, in input order.
class BlockReader {
public:
    BlockReader(const CheckRequest& request, std::FILE* input, std::size_t block_bytes)
        : request_(request), block_bytes_(block_bytes), reading_{request.delimiter, 0},
          reader_(input, reading_, kBlockChunkBytes) {
        // No header can name more fields than there are, each once.
        reading_.max_fields = bolt::kInputFields.size();
    }

    const std::vector<bolt::Field>& columns() const { return columns_; }

    // Fills the next block from `pool`, or takes none once the input is done.
    Block* next(BlockPool& pool) {
        if (done_) {
            return nullptr;
        }
        Block* const block = pool.take();
        const std::function<bool(const CsvRecord&)> take = [&](const CsvRecord& record) {
            return take_record(*block, record);
        };
        // Once the header is read, lines without quotes are split by the
        // checks, in parallel; a block ends with them.
        while (block->record_count < kBlockRecords && block->input_bytes < block_bytes_ &&
               !block->reading_stop && block->plain.text.empty()) {
            if (!reader_.read_chunk(take, header_seen_ ? &block->plain : nullptr)) {
                done_ = true;
                block->malformed = reader_.error();
                break;
            }
        }
        block->delimiter = reading_.delimiter.value_or(',');
        return block;
    }

private:
    bool take_record(Block& block, const CsvRecord& record) {
        if (!header_seen_) {
            header_seen_ = true;
            block.holds_header = true;
            return take_header(block, record);
        }
        if (record.field_count != columns_.size()) {
            std::ostringstream what;
            what << "line " << record.line << ": " << record.field_count
                 << " fields where the first line names " << columns_.size();
            block.reading_stop = RunStop{ExitCode::Usage, what.str()};
            return false;
        }
        block.add(record);
        return true;
    }

    bool take_header(Block& block, const CsvRecord& record) {
        for (const std::string& name : record.fields) {
            const std::optional<bolt::Field> field = field_for_name(request_.check, name);
            if (!field) {
                block.reading_stop =
                    RunStop{ExitCode::Usage,
                            "line 1: no field " + quote_for_message(name) + " for the " +
                                std::string(bolt::check_name(request_.check).command_name) +
                                " check (see `boltcheck fields`)"};
                return false;
            }
            if (std::ranges::find(request_.bolt_fields, *field) != request_.bolt_fields.end()) {
                block.reading_stop = RunStop{
                    ExitCode::Usage, "line 1: the column " + quote_for_message(name) +
                                         " and --bolt both give the text of " +
                                         std::string(bolt::input_field(*field).control_name)};
                return false;
            }
            for (const bolt::Field earlier : columns_) {
                if (earlier == *field) {
                    block.reading_stop =
                        RunStop{ExitCode::Usage,
                                "line 1: the field " + quote_for_message(name) + " is named twice"};
                    return false;
                }
            }
            columns_.push_back(*field);
        }
        if (record.field_count > record.fields.size()) {
            std::ostringstream what;
            what << "line 1: " << record.field_count << " names where there are "
                 << bolt::kInputFields.size() << " input fields";
            block.reading_stop = RunStop{ExitCode::Usage, what.str()};
            return false;
        }
        reading_.max_fields = columns_.size();
        if (!request_.json) {
            const char delimiter = reading_.delimiter.value_or(',');
            for (const std::string& name : record.fields) {
                append_csv_field(block.header_text, name, delimiter);
                block.header_text += delimiter;
            }
            for (const char* column : {"outcome", "verdict", "torque", "k"}) {
                block.header_text += column;
                block.header_text += delimiter;
            }
            block.header_text += "message\n";
        }
        return true;
    }

    const CheckRequest& request_;
    const std::size_t block_bytes_;
    CsvReading reading_;
    CsvRecordReader reader_;
    std::vector<bolt::Field> columns_;
    bool header_seen_ = false;
    bool done_ = false;
};

// Checks the variants of one block, each row's output written after the
// previous one's.
class BlockChecker {
public:
    BlockChecker(const CheckRequest& request, const std::vector<bolt::Field>& columns,
                 std::ostream& err)
        : request_(request), columns_(columns), err_(err) {}

    void check(Block& block) const {
        if (!block.row_state) {
            block.row_state.emplace(request_);
        }
        RowState& run = *block.row_state;
        run.own_texts_plain = !csv_field_needs_quotes(request_.separator.utf8(), block.delimiter);
        const Terminal no_terminal{false, std::cin, err_};
        Answerers answerers{FactorFromCommandLine(request_.factor, request_.separator, no_terminal),
                            ConfirmationFromCommandLine(request_.confirm, no_terminal)};
        FieldTexts texts{};
        for (const CsvRecord& record : block.variants()) {
            for (std::size_t i = 0; i < record.fields.size(); ++i) {
                texts[i] = record.fields[i];
            }
            const Variant variant{{texts.data(), record.fields.size()}, {}, record.line};
            if (!check_variant(block, variant, run, answerers)) {
                return;
            }
        }
        std::string_view lines = block.plain.text;
        for (std::size_t line_number = block.plain.first_line; !lines.empty(); ++line_number) {
            const std::size_t end = lines.find('\n');
            const std::string_view line = lines.substr(0, end);
            lines.remove_prefix(end + 1);
            if (line.empty()) {
                continue; // a blank line is no record
            }
            const std::size_t field_count =
                split_plain_line(line, block.delimiter, {texts.data(), columns_.size()});
            if (field_count != columns_.size()) {
                std::ostringstream what;
                what << "line " << line_number << ": " << field_count
                     << " fields where the first line names " << columns_.size();
                block.row_stop = RunStop{ExitCode::Usage, what.str()};
                return;
            }
            // A plain line holds no quote and no line break, and its fields
            // are cut at every delimiter: none of them needs quotes, so the
            // fields written one by one give back the line as it stands.
            const Variant variant{{texts.data(), field_count}, line, line_number};
            if (!check_variant(block, variant, run, answerers)) {
                return;
            }
        }
    }

private:
    using FieldTexts = std::array<std::string_view, bolt::kFieldCount>;

    // One variant's field texts, in the header's order.
    struct Variant {
        std::span<const std::string_view> fields;
        // The fields as the output row writes them, when that is known already.
        std::string_view written_fields;
        std::size_t line;
    };

    // The answerers are made once for the block and start over on each row.
    struct Answerers {
        FactorFromCommandLine factor;
        ConfirmationFromCommandLine confirmation;
    };

    // False when the variant stops the run.
    bool check_variant(Block& block, const Variant& variant, RowState& run,
                       Answerers& answerers) const {
        bolt::CheckInputs& inputs = run.inputs;
        const std::span<const bolt::Field> columns = columns_;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const bolt::Field column = columns[i];
            if (!same_short_text(inputs.text(column), variant.fields[i])) {
                inputs.set_text(column, std::string(variant.fields[i]));
                run.readings.forget(column);
            }
        }
        FactorFromCommandLine& factor = answerers.factor;
        ConfirmationFromCommandLine& confirmation = answerers.confirmation;
        factor.start_over();
        confirmation.start_over();
        try {
            const bolt::CheckOutcome outcome = bolt::run_check(
                request_.check, inputs, request_.separator, run.readings, factor, confirmation);
            const ShownOutcome shown{request_.check, outcome, no_result_note(factor, confirmation),
                                     variant.line};
            if (run.json) {
                block.rows.append_with([&](std::string& rows) { run.json->append(rows, shown); });
            } else {
                write_csv_row(block, variant, shown, run);
            }
            block.row_ends.push_back(block.rows.size());
            block.row_codes.push_back(exit_code(outcome));
        } catch (const MissingAnswer& missing) {
            std::ostringstream what;
            what << "line " << variant.line << ": " << missing.what();
            block.row_stop = RunStop{ExitCode::Usage, what.str()};
            return false;
        }
        return true;
    }

    void write_csv_row(Block& block, const Variant& variant, const ShownOutcome& shown,
                       RowState& run) const {
        const bolt::CheckResult* result = shown.outcome.result();
        const std::string_view name = outcome_name(shown.outcome);
        const std::string_view verdict = result ? result->VerdictLine.view() : std::string_view{};
        const std::string_view torque = result ? result->TorqueText.view() : std::string_view{};
        // The factor as the verdict line writes its separator, so that a
        // comma-decimal spreadsheet reads it as a number.
        const double k = shown.outcome.sheet.value("k");
        std::array<char, bolt::kShortestNumberCapacity> k_digits;
        const std::string_view k_text =
            std::isnan(k)
                ? std::string_view{}
                : std::string_view(k_digits.data(),
                                   bolt::write_shortest_to(k_digits.data(), k, request_.separator));
        const bool has_message =
            shown.outcome.fault() != nullptr || (shown.outcome.no_result() && shown.no_result_note);
        if (!run.own_texts_plain || variant.written_fields.empty() || has_message) {
            std::string& row = run.general_row;
            row.clear();
            write_general_row(row, block.delimiter, variant, {name, verdict, torque, k_text},
                              shown);
            block.rows.append(row);
            return;
        }
        // A plain line's fields are written as the line stands, and the texts
        // this run's checks make (an outcome name, a verdict line of the
        // check's own words and numbers, a torque, the factor's digits) hold
        // no byte that a field is quoted for when the separator holds none:
        // copied as they are, they are the bytes append_csv_field writes.
        const char delimiter = block.delimiter;
        const std::size_t size = variant.written_fields.size() + name.size() + verdict.size() +
                                 torque.size() + k_text.size() + 6;
        char* at = block.rows.room(size);
        for (const std::string_view piece :
             {variant.written_fields, name, verdict, torque, k_text}) {
            at = std::copy(piece.begin(), piece.end(), at);
            *at++ = delimiter;
        }
        *at = '\n';
        block.rows.keep(size);
    }

    // The row with every field looked at, and quoted where it must be.
    static void write_general_row(std::string& out, char delimiter, const Variant& variant,
                                  const std::array<std::string_view, 4>& results,
                                  const ShownOutcome& shown) {
        const auto append_field = [&](std::string_view text) {
            append_csv_field(out, text, delimiter);
            out += delimiter;
        };
        if (variant.written_fields.empty()) {
            for (const std::string_view text : variant.fields) {
                append_field(text);
            }
        } else {
            out += variant.written_fields;
            out += delimiter;
        }
        for (const std::string_view text : results) {
            append_field(text);
        }
        append_csv_field(out, outcome_message(shown), delimiter);
        out += '\n';
    }

    const CheckRequest& request_;
    const std::vector<bolt::Field>& columns_;
    std::ostream& err_;
};

// Writes the blocks' rows in input order, as they would be written one by one:
// the output goes out in the same pieces, and the run stops at the same row.
class BlockWriter {
public:
    BlockWriter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // False once the run has stopped.
    bool write(const Block& block) {
        if (stopped_) {
            return false;
        }
        if (block.holds_header) {
            header_seen_ = true;
            pending_ += block.header_text;
        }
        // The block's rows go out from the block itself; only those after the
        // last flush are kept for the next one.
        const std::string_view rows = block.rows.view();
        std::size_t unwritten = 0;
        for (std::size_t i = 0; i < block.row_ends.size(); ++i) {
            ++variants_;
            const std::size_t end = block.row_ends[i];
            // Exit codes rank the outcomes: the worst row decides the run's.
            exit_code_ = worse(exit_code_, block.row_codes[i]);
            if (pending_.size() + (end - unwritten) > kFlushSize) {
                const bool written = flush(rows.substr(unwritten, end - unwritten));
                unwritten = end;
                if (!written) {
                    stopped_ = true;
                    return false;
                }
            }
        }
        const std::size_t rows_end = block.row_ends.empty() ? 0 : block.row_ends.back();
        pending_.append(rows.substr(unwritten, rows_end - unwritten));
        if (block.row_stop) {
            ++variants_;
            return stop(*block.row_stop);
        }
        if (block.reading_stop) {
            return stop(*block.reading_stop);
        }
        if (block.malformed) {
            malformed_ = block.malformed;
        }
        return true;
    }

    ExitCode finish() {
        if (malformed_ && exit_code_ != ExitCode::CannotWrite) {
            std::ostringstream what;
            if (malformed_->line != 0) {
                what << "line " << malformed_->line << ": ";
            }
            what << malformed_->what;
            stop({ExitCode::Usage, what.str()});
        }
        if (exit_code_ == ExitCode::Safe && !header_seen_) {
            stop({ExitCode::Usage, "the CSV input is empty: its first line must name the fields"});
        } else if (exit_code_ == ExitCode::Safe && variants_ == 0) {
            stop({ExitCode::NoResult,
                  "no result: the CSV input names its fields but holds no variant to check"});
        }
        flush();
        return exit_code_;
    }

private:
    bool stop(const RunStop& stop) {
        stopped_ = true;
        if (flush()) {
            err_ << "boltcheck: " << stop.why << '\n';
            exit_code_ = stop.code;
        }
        return false;
    }

    // Writes what is pending and then `more`, as one piece. False once the
    // output cannot be written: the run ends there.
    bool flush(std::string_view more = {}) {
        if (exit_code_ == ExitCode::CannotWrite) {
            return false;
        }
        {
            const WritingRows whole_rows;
            out_ << pending_ << more;
            out_.flush();
        }
        pending_.clear();
        if (!out_) {
            exit_code_ = ExitCode::CannotWrite;
            return false;
        }
        return true;
    }

    static constexpr std::size_t kFlushSize = 1 << 16;

    std::ostream& out_;
    std::ostream& err_;
    bool header_seen_ = false;
    bool stopped_ = false;
    std::size_t variants_ = 0;
    std::optional<CsvReadError> malformed_;
    std::string pending_;
    ExitCode exit_code_ = ExitCode::Safe;
};

} // namespace

ExitCode run_batch(const CheckRequest& request, std::FILE* input, std::ostream& out,
                   std::ostream& err) {
    // More threads than cores would only take turns: the output is the same.
    const unsigned cores = usable_cores();
    const unsigned wanted = std::min(cores, request.jobs.value_or(cores));
    // Memory stays bounded: a block for each thread to check and two more,
    // one being read and one being written.
    const ThreadPlan plan =
        plan_batch_threads(wanted, address_space_left(), kBlockMemoryBytes, 2 * kBlockMemoryBytes);
    const BatchThreads threads(plan);
    const unsigned jobs = plan.threads;
    const std::size_t blocks_in_flight = static_cast<std::size_t>(jobs) + 2;
    BlockPool pool(blocks_in_flight);

    BlockReader reader(request, input, block_bytes(blocks_in_flight));
    const BlockChecker checker(request, reader.columns(), err);
    BlockWriter writer(out, err);
    std::atomic<bool> stopped{false};
    const SignalsAtRowEnds signals;

    const auto read = [&](tbb::flow_control& control) -> Block* {
        Block* const block = stopped.load(std::memory_order_relaxed) ? nullptr : reader.next(pool);
        if (block == nullptr) {
            control.stop();
        }
        return block;
    };
    const auto check = [&](Block* block) {
        // The pool's workers are threads of their own, which on some
        // platforms start at a lower precision than the checks' arithmetic.
        bolt::use_extended_precision_in_this_thread();
        if (!stopped.load(std::memory_order_relaxed)) {
            checker.check(*block);
        }
        return block;
    };
    const auto write = [&](Block* block) {
        if (!writer.write(*block)) {
            stopped.store(true, std::memory_order_relaxed);
        }
        pool.give_back(block);
    };

    tbb::task_arena arena(static_cast<int>(jobs));
    arena.execute([&] {
        tbb::parallel_pipeline(
            blocks_in_flight,
            tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order, read) &
                tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel, check) &
                tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, write));
    });
    return writer.finish();
}

} // namespace boltcli
