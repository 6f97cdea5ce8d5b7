#include "cli/csv_records.h"

#include <algorithm>
#include <cstdlib>
#include <csv.h>
#include <optional>

namespace boltcli {
namespace {

struct RecordCollector {
    const std::function<bool(const CsvRecord&)>& on_record;
    CsvRecord record;
    std::size_t fields_in_record = 0;
    // A record has begun and not yet ended (a quoted field may span lines).
    bool record_open = false;
    bool stopped = false;

    static void field_done(void* data, std::size_t size, void* self) {
        auto& collector = *static_cast<RecordCollector*>(self);
        auto& fields = collector.record.fields;
        if (collector.fields_in_record == fields.size()) {
            fields.emplace_back();
        }
        fields[collector.fields_in_record++].assign(static_cast<const char*>(data), size);
    }

    static void record_done(int, void* self) {
        auto& collector = *static_cast<RecordCollector*>(self);
        collector.record.fields.resize(collector.fields_in_record);
        if (!collector.stopped && !collector.on_record(collector.record)) {
            collector.stopped = true;
        }
        collector.fields_in_record = 0;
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

bool is_blank_line(const char* line, std::size_t length) {
    return std::all_of(line, line + length, [](char c) { return c == '\r' || c == '\n'; });
}

} // namespace

std::optional<CsvReadError>
read_csv_records(std::FILE* input, const std::function<bool(const CsvRecord&)>& on_record) {
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        return CsvReadError{0, "cannot set up the CSV reader"};
    }
    csv_set_space_func(&parser, no_blanks);

    // Fed a line at a time, so that every record knows the line it starts on;
    // the reader skips blank lines without a word.
    RecordCollector collector{on_record, {}, 0, false, false};
    std::optional<CsvReadError> error;
    char* line = nullptr;
    std::size_t capacity = 0;
    std::size_t line_number = 0;
    ssize_t length = 0;
    while (!collector.stopped && (length = getline(&line, &capacity, input)) > 0) {
        ++line_number;
        const auto size = static_cast<std::size_t>(length);
        if (!collector.record_open && !is_blank_line(line, size)) {
            collector.record_open = true;
            collector.record.line = line_number;
        }
        if (csv_parse(&parser, line, size, RecordCollector::field_done,
                      RecordCollector::record_done, &collector) != size) {
            error = CsvReadError{line_number, parse_error_text(csv_error(&parser))};
            break;
        }
    }
    std::free(line);
    if (!error && std::ferror(input)) {
        error = CsvReadError{line_number, "cannot read the input"};
    }
    if (!error && !collector.stopped &&
        csv_fini(&parser, RecordCollector::field_done, RecordCollector::record_done, &collector) !=
            0) {
        error = CsvReadError{collector.record.line, "a quoted field is not closed"};
    }
    csv_free(&parser);
    return error;
}

void append_csv_field(std::string& line, std::string_view field) {
    // One pass over the bytes: find_first_of with a set calls memchr once a byte.
    const bool plain = std::none_of(field.begin(), field.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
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
