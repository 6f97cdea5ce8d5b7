// Reading a CSV file record by record, in constant memory whatever its length.
// RFC 4180: comma-delimited, fields optionally in double quotes, quotes doubled
// inside them, line breaks allowed inside quoted fields. Blanks around a field
// are part of it: a field text is used exactly as it stands.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace boltcli {

struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // the line on which the record starts, from 1
};

struct CsvReadError {
    std::size_t line = 0;
    std::string what;
};

// Calls `on_record` for every record of `input`, in order; `on_record` returns
// false to stop early. Returns the first malformed line, if any; reading stops there.
std::optional<CsvReadError>
read_csv_records(std::FILE* input, const std::function<bool(const CsvRecord&)>& on_record);

// One field as CSV writes it: in quotes, with quotes doubled, when it holds a
// comma, a quote or a line break; as it is otherwise.
void append_csv_field(std::string& line, std::string_view field);

} // namespace boltcli
