// `boltcheck bolts`: the bolt catalogue as a table, CSV or JSON, and the
// catalogue's names for the bolts in a set of field texts.
#pragma once

#include "checks/number_text.h"
#include "programs/exit_code.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace bolt {
class CheckInputs;
} // namespace bolt

namespace boltcli {

struct ListBolts {
    enum class Format : std::uint8_t { Table, Csv, Json };
    std::vector<std::string> threads; // "M12", "M12x1.25"; none: every thread
    Format format = Format::Table;
};

// Adds the `bolts` command to `app`; parsing it fills `request`.
CLI::App* add_bolts_command(CLI::App& app, ListBolts& request);

// Writes the catalogue's threads on `out`, or a usage error on `err`.
// Returns the exit code.
ExitCode run_bolts(const ListBolts& request, std::ostream& out, std::ostream& err);

// For each check whose bolt diameter and proof load texts name a catalogue
// entry, a line "conrod\tEdit9\tEdit10\tM12×1.25 10.9", below a heading.
void print_bolts_in_fields(const bolt::CheckInputs& inputs, bolt::DecimalSeparator separator,
                           std::ostream& out);

} // namespace boltcli
