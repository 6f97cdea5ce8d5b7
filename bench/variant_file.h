// The batch benchmark's input: a CSV file of connecting-rod variants, and the
// least any reader of it must do.
#pragma once

#include <cstddef>
#include <string>

namespace boltbench {

// Writes `rows` variants after the header "n,r,d,F": rated speeds, crank
// radii, bolt diameters and proof loads of a family of engines, 23 % of them
// not safe. Returns false when the file cannot be written.
bool write_variant_file(const std::string& path, std::size_t rows);

struct SplitFile {
    std::size_t lines = 0; // 0 when the file cannot be read
    std::size_t fields = 0;
    std::size_t longest_field = 0;
};

// The input's floor: reads the file in 64 KiB blocks, as a streaming reader
// must, and splits it into fields at commas and line breaks.
SplitFile read_and_split(const std::string& path);

} // namespace boltbench
