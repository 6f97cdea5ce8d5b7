// `--bolt`: a bolt from the catalogue, whose diameter and proof load texts
// fill a check's two bolt fields.
#pragma once

#include "checks/check_kind.h"
#include "checks/number_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace bolt {
class CheckInputs;
} // namespace bolt

namespace boltcli {

enum class BoltOptionScope : std::uint8_t {
    OneCheck,  // a check's command: --bolt M12x1.25-10.9, once
    AllChecks, // a command over the four checks (report, limits): --bolt conrod=M12x1.25-10.9,
               // once a check
};

// Adds --bolt to `command`, gathering its texts into `bolts`.
void add_bolt_option(CLI::App& command, std::vector<std::string>& bolts, BoltOptionScope scope);

// Writes the bolts that the --bolt texts name into `inputs`, their diameters
// as the number rules write them with `separator`. `check` is the command's
// one check, or nothing for a command over all four; on a check's command a
// text may still name its check ("conrod=M16-8.8"). `sets` are the command's
// --set texts (NAME=TEXT, names as `check` resolves them), already applied:
// one that names a field a bolt fills is an error, since the two would
// contradict each other. Returns the usage error's message, or nothing.
// `chosen`, when given, receives each named bolt's text by its check.
std::optional<std::string> apply_bolt_options(
    const std::vector<std::string>& bolts, const std::vector<std::string>& sets,
    std::optional<bolt::CheckKind> check, bolt::CheckInputs& inputs,
    bolt::DecimalSeparator separator,
    std::array<std::optional<std::string>, bolt::kAllChecks.size()>* chosen = nullptr);

} // namespace boltcli
