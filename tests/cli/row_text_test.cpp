#include "cli/csv_records.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace boltcli {
namespace {

// A field goes in quotes exactly when it holds the delimiter, a quote or a
// line break, wherever that stands in it; quotes inside are doubled.
TEST(CsvField, QuotedExactlyWhenItMustBe) {
    std::mt19937 random(16);
    const std::string_view bytes = "ab1.,;\t\"\r\n \xE5\xAE\x89";
    for (const char delimiter : {',', ';', '\t'}) {
        for (int i = 0; i < 5000; ++i) {
            std::string field(random() % 40, 'x');
            // Mostly plain text, now and then one byte of any kind.
            for (char& c : field) {
                if (random() % 16 == 0) {
                    c = bytes[random() % bytes.size()];
                }
            }
            const bool special =
                field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string::npos;
            std::string expected = field;
            if (special) {
                expected.clear();
                for (const char c : field) {
                    expected += c == '"' ? std::string("\"\"") : std::string(1, c);
                }
                expected = '"' + expected + '"';
            }
            std::string written = "x";
            append_csv_field(written, field, delimiter);
            EXPECT_EQ(written, "x" + expected) << field;
        }
    }
}

// One record as the reader hands it on: its line and its fields.
using ReadRecord = std::pair<std::size_t, std::vector<std::string>>;

std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_with(const std::string& text) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    return file;
}

// Read a chunk at a time, whole plain lines split apart from the parser.
std::vector<ReadRecord> read_in_chunks(const std::string& text, std::size_t chunk_bytes) {
    const auto file = file_with(text);
    CsvReading reading;
    CsvRecordReader reader(file.get(), reading, chunk_bytes);
    std::vector<ReadRecord> records;
    const std::function<bool(const CsvRecord&)> take = [&](const CsvRecord& record) {
        records.emplace_back(record.line, record.fields);
        return true;
    };
    PlainLines plain;
    std::array<std::string_view, 8> fields;
    while (reader.read_chunk(take, &plain)) {
        std::string_view lines = plain.text;
        for (std::size_t line = plain.first_line; !lines.empty(); ++line) {
            const std::string_view text_line = lines.substr(0, lines.find('\n'));
            lines.remove_prefix(text_line.size() + 1);
            if (!text_line.empty()) {
                const std::size_t count = split_plain_line(text_line, *reading.delimiter, fields);
                records.emplace_back(
                    line, std::vector<std::string>(fields.begin(), fields.begin() + count));
            }
        }
    }
    return records;
}

// Lines split without the parser, in chunks of any size, give the records and
// line numbers the parser gives on the whole text: however a chunk cuts a
// quoted line break, a CR LF or a line longer than itself.
TEST(CsvChunks, PlainLinesReadAsTheParserReadsThem) {
    std::mt19937 random(7);
    const std::vector<std::string> pieces{"12",   "ab",      "\"x\ny\"", "\"q\"\"r\"",        "",
                                          "安全", "\"a,b\"", "3.5",      std::string(90, 'w')};
    const std::vector<std::string> ends{"\n", "\n", "\n", "\n", "\r\n", "\r", "\n\n"};
    for (int file = 0; file < 40; ++file) {
        std::string text = "n,F,d\n";
        for (int row = 0; row < 300; ++row) {
            for (int field = 0; field < 3; ++field) {
                text += pieces[random() % pieces.size()];
                text += field < 2 ? "," : "";
            }
            // Most files hold long runs of plain lines.
            text += file % 2 == 0 ? "\n" : ends[random() % ends.size()];
        }
        std::vector<ReadRecord> whole;
        const auto whole_file = file_with(text);
        CsvReading reading;
        ASSERT_FALSE(read_csv_records(whole_file.get(), reading, [&](const CsvRecord& record) {
            whole.emplace_back(record.line, record.fields);
            return true;
        }));
        for (const std::size_t chunk_bytes : {std::size_t{5}, std::size_t{64}, std::size_t{997}}) {
            EXPECT_TRUE(read_in_chunks(text, chunk_bytes) == whole)
                << "file " << file << ", chunks of " << chunk_bytes;
        }
    }
}

} // namespace
} // namespace boltcli
