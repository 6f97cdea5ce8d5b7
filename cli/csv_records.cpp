#include "cli/csv_records.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <csv.h>
#include <memory>
#include <optional>
#include <string_view>

namespace boltcli {
namespace {

struct RecordCollector {
    const std::function<bool(const CsvRecord&)>* on_record;
    CsvReading& reading;
    CsvRecord record;
    // A record has begun and not yet ended (a quoted field may span lines).
    bool record_open = false;
    std::size_t record_bytes = 0;
    bool stopped = false;

    static void field_done(void* data, std::size_t size, void* self) {
        auto& collector = *static_cast<RecordCollector*>(self);
        CsvRecord& record = collector.record;
        if (record.field_count < collector.reading.max_fields) {
            if (record.field_count == record.fields.size()) {
                record.fields.emplace_back();
            }
            record.fields[record.field_count].assign(static_cast<const char*>(data), size);
        }
        ++record.field_count;
    }

    static void record_done(int, void* self) {
        auto& collector = *static_cast<RecordCollector*>(self);
        CsvRecord& record = collector.record;
        record.fields.resize(std::min(record.field_count, collector.reading.max_fields));
        if (!collector.stopped && !(*collector.on_record)(record)) {
            collector.stopped = true;
        }
        record.field_count = 0;
        collector.record_open = false;
    }
};

// Blanks are data here: a field " 12 " reaches the check as typed.
int no_blanks(unsigned char) {
    return 0;
}

std::string parse_error_text(int error) {
    switch (error) {
    case CSV_EPARSE:
        return "a quote stands inside an unquoted field or after a closing quote";
    case CSV_ENOMEM:
    case CSV_ETOOBIG:
        return "a field is too large";
    default:
        return csv_strerror(error);
    }
}

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

// The first comma, semicolon or tab outside quotes on the first line that is
// not blank; a comma when that line has none (a file of one column).
char delimiter_of_first_line(std::string_view text) {
    while (!text.empty() && is_line_end(text.front())) {
        text.remove_prefix(1);
    }
    bool in_quotes = false;
    for (const char c : text) {
        if (c == '"') {
            in_quotes = !in_quotes;
        } else if (!in_quotes && (c == ',' || c == ';' || c == '\t')) {
            return c;
        } else if (!in_quotes && is_line_end(c)) {
            break;
        }
    }
    return ',';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The encoding a byte-order mark of UTF-16 or UTF-32 names, if the text starts
// with one (UTF-32's little-endian mark starts like UTF-16's, so it comes first).
std::optional<std::string_view> wide_encoding(std::string_view text) {
    constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), "UTF-32"},
        {std::string_view("\0\0\xFE\xFF", 4), "UTF-32"},
        {"\xFF\xFE", "UTF-16"},
        {"\xFE\xFF", "UTF-16"},
    };
    for (const auto& [mark, encoding] : kMarks) {
        if (text.starts_with(mark)) {
            return encoding;
        }
    }
    return std::nullopt;
}

// Cuts the input into lines for the CSV parser, so that every record knows the
// line it starts on, and holds each record to kMaxRecordBytes.
class LineFeeder {
public:
    LineFeeder(csv_parser& parser, RecordCollector& collector)
        : parser_(parser), collector_(collector) {}

    std::optional<CsvReadError> feed(std::string_view chunk) {
        while (!chunk.empty() && !collector_.stopped) {
            if (after_cr_ && chunk.front() == '\n') {
                // The LF of a CR LF whose CR ended the previous chunk.
                after_cr_ = false;
                if (auto error = parse(chunk.substr(0, 1))) {
                    return error;
                }
                chunk.remove_prefix(1);
                continue;
            }
            after_cr_ = false;
            if (at_line_start_) {
                start_line(chunk.front());
            }
            const auto end = std::find_if(chunk.begin(), chunk.end(), is_line_end);
            std::size_t length = static_cast<std::size_t>(end - chunk.begin());
            if (end != chunk.end()) {
                ++length; // the line end goes with its line
                at_line_start_ = true;
                after_cr_ = *end == '\r';
            }
            if (collector_.record_open) {
                collector_.record_bytes += length;
                if (collector_.record_bytes > kMaxRecordBytes) {
                    return CsvReadError{collector_.record.line,
                                        "the record is longer than 1 MiB (the longest one taken)"};
                }
            }
            if (auto error = parse(chunk.substr(0, length))) {
                return error;
            }
            chunk.remove_prefix(length);
        }
        return std::nullopt;
    }

    std::size_t line() const { return line_; }

    // Every line fed so far has ended, in a line feed, and no record is open:
    // the next byte starts a line afresh.
    bool at_record_boundary() const {
        return at_line_start_ && !after_cr_ && !collector_.record_open;
    }
    // Counts lines that were split without the parser.
    void pass_lines(std::size_t count) { line_ += count; }

private:
    void start_line(char first) {
        ++line_;
        at_line_start_ = false;
        // The reader skips blank lines without a word; only a line with
        // something on it can start a record.
        if (!collector_.record_open && !is_line_end(first)) {
            collector_.record_open = true;
            collector_.record_bytes = 0;
            collector_.record.line = line_;
        }
    }

    std::optional<CsvReadError> parse(std::string_view bytes) {
        if (csv_parse(&parser_, bytes.data(), bytes.size(), RecordCollector::field_done,
                      RecordCollector::record_done, &collector_) != bytes.size()) {
            return CsvReadError{line_, parse_error_text(csv_error(&parser_))};
        }
        return std::nullopt;
    }

    csv_parser& parser_;
    RecordCollector& collector_;
    std::size_t line_ = 0;
    bool at_line_start_ = true;
    bool after_cr_ = false;
};

std::optional<CsvReadError> read_error(std::size_t line, int error) {
    return CsvReadError{line, std::string("cannot read the input: ") + std::strerror(error)};
}

} // namespace

class CsvRecordReader::State {
public:
    State(std::FILE* input, CsvReading& reading, std::size_t chunk_bytes)
        : input_(input), reading_(reading),
          chunk_bytes_(std::clamp<std::size_t>(chunk_bytes, 1, kBufferBytes)),
          collector_{nullptr, reading, {}, false, 0, false}, feeder_(parser_, collector_) {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) {
            error_ = CsvReadError{0, "cannot set up the CSV reader"};
            finished_ = true;
            return;
        }
        parser_ready_ = true;
        csv_set_space_func(&parser_, no_blanks);
    }
    ~State() {
        if (parser_ready_) {
            csv_free(&parser_);
        }
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool read_chunk(const std::function<bool(const CsvRecord&)>& on_record, PlainLines* plain) {
        if (finished_) {
            return false;
        }
        collector_.on_record = &on_record;
        const std::size_t carried = carry_.size();
        std::copy(carry_.begin(), carry_.end(), buffer_.begin());
        carry_.clear();
        const std::size_t read =
            std::fread(buffer_.data() + carried, 1,
                       chunk_bytes_ - std::min(carried, chunk_bytes_ - 1), input_);
        const std::size_t got = carried + read;
        if (read == 0 && carried > 0) {
            // The last piece of a line: the parser takes it, and the end next.
            return feed({buffer_.data(), carried});
        }
        if (got == 0) {
            if (std::ferror(input_)) {
                error_ = read_error(feeder_.line(), errno);
            } else if (!collector_.stopped &&
                       csv_fini(&parser_, RecordCollector::field_done, RecordCollector::record_done,
                                &collector_) != 0) {
                error_ = CsvReadError{collector_.record.line, "a quoted field is not closed"};
            }
            return finish();
        }
        std::string_view chunk(buffer_.data(), got);
        if (first_chunk_) {
            first_chunk_ = false;
            if (chunk.starts_with(kByteOrderMark)) {
                chunk.remove_prefix(kByteOrderMark.size());
            }
            if (const std::optional<std::string_view> encoding = wide_encoding(chunk)) {
                error_ = CsvReadError{1, "the file is " + std::string(*encoding) +
                                             ", not UTF-8: save it as UTF-8"};
                return finish();
            }
            if (!reading_.delimiter) {
                reading_.delimiter = delimiter_of_first_line(chunk);
            }
            csv_set_delim(&parser_, static_cast<unsigned char>(*reading_.delimiter));
        }
        if (plain != nullptr) {
            if (take_plain(chunk, *plain)) {
                return true;
            }
            // The parser takes the chunk up to its last line feed and the rest
            // waits: the next chunk starts a line, and may be plain. Fed whole,
            // a chunk would leave its last line open, and so would every chunk
            // after it until one happened to end with a line.
            const std::size_t last_feed = chunk.rfind('\n');
            if (last_feed != std::string_view::npos && last_feed + 1 < chunk.size()) {
                carry_.assign(chunk.substr(last_feed + 1));
                chunk = chunk.substr(0, last_feed + 1);
            }
        }
        return feed(chunk);
    }

    const std::optional<CsvReadError>& error() const { return error_; }

private:
    bool feed(std::string_view chunk) {
        error_ = feeder_.feed(chunk);
        if (error_ || collector_.stopped) {
            return finish();
        }
        return true;
    }

    // Hands on the whole lines of `chunk` unparsed when nothing in them needs
    // the parser: no quote, no carriage return, and the lines start afresh.
    // What follows the last line feed waits for the next chunk.
    bool take_plain(std::string_view chunk, PlainLines& plain) {
        // Two passes of memchr: find_first_of with a set calls it once a byte.
        if (!feeder_.at_record_boundary() ||
            std::memchr(chunk.data(), '"', chunk.size()) != nullptr ||
            std::memchr(chunk.data(), '\r', chunk.size()) != nullptr) {
            return false;
        }
        const std::size_t last_feed = chunk.rfind('\n');
        if (last_feed == std::string_view::npos) {
            return false;
        }
        plain.first_line = feeder_.line() + 1;
        plain.text.assign(chunk.data(), last_feed + 1);
        carry_.assign(chunk.substr(last_feed + 1));
        feeder_.pass_lines(
            static_cast<std::size_t>(std::count(plain.text.begin(), plain.text.end(), '\n')));
        return true;
    }

    bool finish() {
        finished_ = true;
        if (!reading_.delimiter) {
            reading_.delimiter = ',';
        }
        return false;
    }

    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

    std::FILE* input_;
    CsvReading& reading_;
    std::size_t chunk_bytes_;
    csv_parser parser_{};
    bool parser_ready_ = false;
    RecordCollector collector_;
    LineFeeder feeder_;
    std::optional<CsvReadError> error_;
    std::array<char, kBufferBytes> buffer_{};
    std::string carry_; // the start of a line after the last plain one
    bool first_chunk_ = true;
    bool finished_ = false;
};

CsvRecordReader::CsvRecordReader(std::FILE* input, CsvReading& reading, std::size_t chunk_bytes)
    : state_(std::make_unique<State>(input, reading, chunk_bytes)) {}

CsvRecordReader::~CsvRecordReader() = default;

bool CsvRecordReader::read_chunk(const std::function<bool(const CsvRecord&)>& on_record,
                                 PlainLines* plain) {
    if (plain != nullptr) {
        plain->text.clear();
    }
    return state_->read_chunk(on_record, plain);
}

std::size_t split_plain_line(std::string_view line, char delimiter,
                             std::span<std::string_view> fields) {
    // Fields are a few bytes long: a plain loop finds their ends sooner than
    // a call to memchr for each.
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == delimiter) {
            if (count < fields.size()) {
                fields[count] = line.substr(start, i - start);
            }
            ++count;
            start = i + 1;
        }
    }
    if (count < fields.size()) {
        fields[count] = line.substr(start);
    }
    return count + 1;
}

const std::optional<CsvReadError>& CsvRecordReader::error() const {
    return state_->error();
}

std::optional<CsvReadError>
read_csv_records(std::FILE* input, CsvReading& reading,
                 const std::function<bool(const CsvRecord&)>& on_record) {
    CsvRecordReader reader(input, reading);
    while (reader.read_chunk(on_record)) {
    }
    return reader.error();
}

namespace {

// Whether any of the eight bytes of `word` is `byte`: the word with `byte`
// cleared out has a zero byte exactly then, and subtracting one from each
// byte borrows into the top bit of a zero byte only (a borrow that runs on
// comes from a zero byte below).
bool has_byte(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kTops = 0x8080808080808080ULL;
    const std::uint64_t cleared = word ^ (kOnes * byte);
    return ((cleared - kOnes) & ~cleared & kTops) != 0;
}

// Whether `field` holds the delimiter, a quote or a line break. A verdict
// line is tens of bytes: they are looked at eight at a time.
bool needs_quotes(std::string_view field, char delimiter) {
    const auto special = [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    };
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= field.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, field.data() + i, sizeof word);
        if (has_byte(word, static_cast<unsigned char>(delimiter)) || has_byte(word, '"') ||
            has_byte(word, '\r') || has_byte(word, '\n')) {
            return true;
        }
    }
    return std::any_of(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), special);
}

} // namespace

bool csv_field_needs_quotes(std::string_view field, char delimiter) {
    return needs_quotes(field, delimiter);
}

void append_csv_field(std::string& line, std::string_view field, char delimiter) {
    if (!needs_quotes(field, delimiter)) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"') {
            line += '"';
        }
        line += c;
    }
    line += '"';
}

} // namespace boltcli
