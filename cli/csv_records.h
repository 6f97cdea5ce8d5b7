// Reading a CSV file record by record, in memory bounded by a record's size
// whatever the file's length. RFC 4180 quoting: fields optionally in double
// quotes, quotes doubled inside them, line breaks allowed inside quoted
// fields. Blanks around a field are part of it: a field text is used exactly
// as it stands. What spreadsheets write is read too: a UTF-8 byte-order mark
// at the start is skipped, the delimiter is a comma, a semicolon or a tab, and
// lines end in LF, CR LF or a lone CR.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boltcli {

// A record (one line, or several when a quoted field holds line breaks) longer
// than this stops the reading.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

struct CsvRecord {
    std::vector<std::string> fields; // at most CsvReading::max_fields of them
    std::size_t field_count = 0;     // all fields of the record, kept or not
    std::size_t line = 0;            // the line on which the record starts, from 1
};

struct CsvReadError {
    std::size_t line = 0; // 0 when the input could not be read at all
    std::string what;
};

struct CsvReading {
    // The field delimiter; when not given, found from the first line: the
    // first comma, semicolon or tab outside quotes, a comma when it has none.
    std::optional<char> delimiter;
    // Fields beyond this many are counted, not kept; the caller may lower it
    // once the header is read.
    std::size_t max_fields = 64;
};

// Calls `on_record` for every record of `input`, in order; `on_record` returns
// false to stop early and may change `reading.max_fields`. Returns the first
// malformed line, if any; reading stops there. `reading.delimiter` holds the
// delimiter used once the first record was read.
std::optional<CsvReadError>
read_csv_records(std::FILE* input, CsvReading& reading,
                 const std::function<bool(const CsvRecord&)>& on_record);

// Whole lines of the input that need no CSV parser: no quotes, no carriage
// returns, each ending in a line feed. Empty lines among them are no record.
struct PlainLines {
    std::string text;
    std::size_t first_line = 0; // the line number of the first of them
};

// One line of PlainLines (without its line feed) as the parser reads it: the
// fields between delimiters exactly, blanks included. Returns how many fields
// the line has; the first of them, as many as `fields` holds, are left there
// (views into `line`).
std::size_t split_plain_line(std::string_view line, char delimiter,
                             std::span<std::string_view> fields);

// The same reading a piece at a time, for a caller that takes the records in
// blocks: each call reads one chunk of the input, of `chunk_bytes` (at most
// 64 KiB), and passes every record completed in it to `on_record`.
class CsvRecordReader {
public:
    CsvRecordReader(std::FILE* input, CsvReading& reading,
                    std::size_t chunk_bytes = std::size_t{1} << 16);
    ~CsvRecordReader();
    CsvRecordReader(const CsvRecordReader&) = delete;
    CsvRecordReader& operator=(const CsvRecordReader&) = delete;

    // False once the input has ended, a line was malformed, the input could
    // not be read or `on_record` returned false; the records up to there have
    // all been passed on. With `plain`, a chunk of whole lines that hold no
    // quote and no carriage return, where the previous line ended in a line
    // feed, is handed back there unparsed instead (and read_chunk returns
    // true): split_plain_line reads each of its lines as the parser would.
    bool read_chunk(const std::function<bool(const CsvRecord&)>& on_record,
                    PlainLines* plain = nullptr);
    // The first malformed line or read failure, once read_chunk returned false.
    const std::optional<CsvReadError>& error() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

// Whether CSV writes `field` in quotes: it holds the delimiter, a quote or a
// line break.
bool csv_field_needs_quotes(std::string_view field, char delimiter);

// One field as CSV writes it: in quotes, with quotes doubled, when it holds
// the delimiter, a quote or a line break; as it is otherwise.
void append_csv_field(std::string& line, std::string_view field, char delimiter = ',');

} // namespace boltcli
