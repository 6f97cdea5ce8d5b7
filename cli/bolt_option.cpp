/*
 * Turns the texts given to --bolt into the diameter and proof load texts of the checks' input
 * fields. Each text is split into a check and a designation, looked up in the catalogue, compared
 * with the --set texts and only then written into the inputs. The first text that fails a step
 * ends the loop with its message, so bolts before it are already in the inputs by then.
 * Registering the option is separate from applying it, since its texts are complete only after
 * parsing.
 */
#include "cli/bolt_option.h"

#include "catalogue/bolt_fields.h"
#include "checks/check_inputs.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <string_view>

namespace boltcli {
namespace {

std::optional<bolt::CheckKind> check_named(std::string_view name) {
    for (const bolt::CheckSpec& check : bolt::kCheckSpecs) {
        if (check.command_name == name) {
            return check.kind;
        }
    }
    return std::nullopt;
}

std::string command_name(bolt::CheckKind check) {
    return std::string(bolt::check_name(check).command_name);
}

// The designation is a view into the --bolt text it was split from, so a value must not outlive
// that string.
struct BoltFor {
    bolt::CheckKind check;
    std::string_view designation;
};

// "M16-8.8" on a check's command, "head=M16-8.8" on either.
std::optional<BoltFor> split(std::string_view text, std::optional<bolt::CheckKind> command_check,
                             std::string& error) {
    // Only the first equals sign separates: whatever follows it goes to the catalogue unchanged.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        if (!command_check) {
            error = "--bolt takes CHECK=BOLT here, as conrod=M12x1.25-10.9, not '" +
                    std::string(text) + "'";
            return std::nullopt;
        }
        return BoltFor{*command_check, text};
    }
    const std::string_view name = text.substr(0, equals);
    const std::optional<bolt::CheckKind> check = check_named(name);
    if (!check) {
        error = "--bolt: no check '" + std::string(name) + "' (" + bolt::check_words_listed() + ")";
        return std::nullopt;
    }
    // On the conrod command "conrod=M16-8.8" passes and "head=M16-8.8" stops here.
    if (command_check && *check != *command_check) {
        error = "--bolt names the " + command_name(*check) + " check on the " +
                command_name(*command_check) + " check's command";
        return std::nullopt;
    }
    return BoltFor{*check, text.substr(equals + 1)};
}

std::optional<bolt::Field> field_set_by(std::string_view set,
                                        std::optional<bolt::CheckKind> check) {
    // Without an equals sign find gives npos, and substr then keeps the whole text as the name.
    const std::string_view name = set.substr(0, set.find('='));
    return field_for_name(check, name);
}

} // namespace

void add_bolt_option(CLI::App& command, std::vector<std::string>& bolts, BoltOptionScope scope) {
    const bool one_check = scope == BoltOptionScope::OneCheck;
    // Each --bolt takes exactly one text, so it cannot swallow the words after it, and repeated
    // options add up instead of replacing each other. That a check gets one bolt at most is
    // enforced later, in apply_bolt_options.
    command
        .add_option("--bolt", bolts,
                    one_check ? "Bolt diameter and proof load from the catalogue"
                              : "One check's bolt from the catalogue (once a check)")
        ->type_name(one_check ? "BOLT" : "CHECK=BOLT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

std::optional<std::string>
apply_bolt_options(const std::vector<std::string>& bolts, const std::vector<std::string>& sets,
                   std::optional<bolt::CheckKind> check, bolt::CheckInputs& inputs,
                   bolt::DecimalSeparator separator,
                   std::array<std::optional<std::string>, bolt::kAllChecks.size()>* chosen) {
    // Indexed by the check's enum value, which therefore has to stay below the number of specs.
    std::array<bool, bolt::kCheckSpecs.size()> given{};
    for (const std::string& text : bolts) {
        std::string error;
        const std::optional<BoltFor> bolt_for = split(text, check, error);
        if (!bolt_for) {
            return error;
        }
        bool& given_for_check = given[static_cast<std::size_t>(bolt_for->check)];
        if (given_for_check) {
            return "--bolt is given twice for the " + command_name(bolt_for->check) + " check";
        }
        given_for_check = true;

        auto found = bolt::catalogue::find_bolt(bolt_for->designation);
        if (const auto* failure = std::get_if<bolt::catalogue::LookupFailure>(&found)) {
            return "--bolt: " + bolt::catalogue::message(*failure);
        }
        const bolt::catalogue::BoltFields& fields = bolt::catalogue::bolt_fields(bolt_for->check);
        for (const std::string& set : sets) {
            // Names are resolved with the command's check, not the bolt's, so that they lead to
            // the same field the --set text went to. A name that resolves to nothing compares
            // unequal to both bolt fields, so the field is known to be set inside the branch.
            const std::optional<bolt::Field> field = field_set_by(set, check);
            if (field == fields.diameter || field == fields.proof_load) {
                return "--set " + set + " and --bolt " + text + " both give the text of " +
                       std::string(bolt::input_field(*field).control_name);
            }
        }
        bolt::catalogue::fill_bolt_fields(
            inputs, bolt_for->check, std::get<bolt::catalogue::CatalogueBolt>(found), separator);
        if (chosen != nullptr) {
            (*chosen)[static_cast<std::size_t>(bolt_for->check)] =
                bolt::catalogue::designation(std::get<bolt::catalogue::CatalogueBolt>(found));
        }
    }
    return std::nullopt;
}

} // namespace boltcli
