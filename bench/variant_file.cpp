/*
 * Produces the benchmark's CSV input and measures the least work a reader of it can do. The writer
 * derives each row from its index alone, so the same row count gives the same values again. The
 * splitter goes through the bytes once, keeping only positions and counts and copying no field.
 */
#include "bench/variant_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace boltbench {
namespace {

// A unique_ptr skips its deleter when it holds null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::array<std::string_view, 6> kCrankRadii = {"45", "47.5", "50", "52.5", "55", "57.25"};
constexpr std::array<std::string_view, 5> kBoltDiameters = {"10", "11", "12", "14", "16"};

} // namespace

bool write_variant_file(const std::string& path, std::size_t rows) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    std::fputs("n,r,d,F\n", file.get());
    for (std::size_t i = 0; i < rows; ++i) {
        // Co-prime strides walk through every combination before repeating.
        const std::size_t speed = 2000 + 100 * (i % 21);
        // Row 7 shows how the indices run: speed 2700, radius "47.5" (7 % 6 = 1), diameter "11" (7
        // / 7 = 1) and proof load 42000 (7 / 3 = 2).
        const std::string_view radius = kCrankRadii[i % kCrankRadii.size()];
        const std::string_view diameter = kBoltDiameters[i / 7 % kBoltDiameters.size()];
        const std::size_t proof_load = 40000 + 1000 * (i / 3 % 81);
        std::fprintf(file.get(), "%zu,%.*s,%.*s,%zu\n", speed, static_cast<int>(radius.size()),
                     radius.data(), static_cast<int>(diameter.size()), diameter.data(), proof_load);
    }
    // release() gives up ownership first, so the deleter cannot close the file a second time.
    // Closing flushes what is still buffered, and a failure there is reported as false.
    return std::fclose(file.release()) == 0;
}

SplitFile read_and_split(const std::string& path) {
    SplitFile split;
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return split;
    }
    std::array<char, 1 << 16> block;
    std::size_t field_start = 0;
    std::size_t offset = 0;
    for (std::size_t got = 0; (got = std::fread(block.data(), 1, block.size(), file.get())) > 0;) {
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (c == ',' || c == '\n') {
                // A field ends here: its extent is all a splitter hands on.
                const std::size_t end = offset + i;
                // Both positions count from the start of the file, so a field that straddles two
                // blocks still gets its full length.
                split.longest_field = std::max(split.longest_field, end - field_start);
                field_start = end + 1;
                ++split.fields;
                split.lines += c == '\n' ? 1 : 0;
            }
        }
        offset += got;
    }
    return split;
}

} // namespace boltbench
