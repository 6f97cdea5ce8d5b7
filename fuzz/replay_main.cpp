// Replays kept fuzzer inputs through a target's property, without libFuzzer:
//   boltcheck_fuzz_replay <target> <file or directory>...
// Missing directories are skipped, so a target without findings needs none.
// Exits 1 when any input breaks the property.
#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Binary mode keeps the bytes as stored, since a newline translation would change the case being
// replayed.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory is read one level deep, without names that start with a dot; a path that is neither
// a directory nor a regular file gives an empty list.
std::vector<std::filesystem::path> inputs_under(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order, so sorting keeps the report the same from
        // run to run.
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(path)) {
        files.push_back(path);
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const bolt::fuzz::FuzzTarget* target =
        args.empty() ? nullptr : bolt::fuzz::find_fuzz_target(args[0]);
    if (target == nullptr) {
        std::fputs("usage: boltcheck_fuzz_replay <target> <file or directory>...\n", stderr);
        // A status of its own keeps a wrong call apart from the 1 that reports a failing input.
        return 64;
    }
    std::size_t replayed = 0;
    std::size_t failing = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        for (const std::filesystem::path& file : inputs_under(args[i])) {
            const std::vector<std::uint8_t> bytes = file_bytes(file);
            // A fresh list for each file ties the printed lines to that file and counts it as
            // failing at most once.
            bolt::differential::Discrepancies found;
            target->run(bytes, found);
            ++replayed;
            if (!found.empty()) {
                ++failing;
                std::printf("%s:\n", file.c_str());
                for (const std::string& line : found) {
                    std::printf("  %s\n", line.c_str());
                }
            }
        }
    }
    // The name is a string_view, which need not end in a NUL, so its length is passed along.
    std::printf("%zu inputs replayed through %.*s, %zu failing\n", replayed,
                static_cast<int>(target->name.size()), target->name.data(), failing);
    // Zero inputs replayed also counts as success.
    return failing == 0 ? 0 : 1;
}
