// A design: everything a user types for the four checks, as one value that a
// file holds. The field texts and the pressure unit as the window shows them,
// the answers given to the checks' questions for those texts, the document's
// own names (title, number, revision, ...) and the catalogue bolts chosen.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bolt::design {

// The answers that checks were given for the design's texts: the head check's
// required factor and the main-bearing check's confirmation of the pressure.
struct Answers {
    std::optional<std::string> head_required_factor; // the text as typed
    bool head_factor_cancelled = false;              // never together with a typed factor
    std::optional<bool> firing_pressure_confirmed;

    bool operator==(const Answers&) const = default;
};

// The document's names, in the order the file writes them.
enum class DocumentKey : std::uint8_t { Title, Number, Revision, Project, Engine, Author, Notes };
inline constexpr std::array<std::string_view, 7> kDocumentKeys = {
    "title", "number", "revision", "project", "engine", "author", "notes"};
// A title is shown under the report's heading: longer than this it is refused.
inline constexpr std::size_t kMaxTitleCharacters = 200;

struct Design {
    // Every field at the reference engine's text, the pressure in bar.
    Design() : inputs(CheckInputs::defaults()) {}

    CheckInputs inputs;
    Answers answers;
    std::array<std::optional<std::string>, kDocumentKeys.size()> document;
    // The catalogue bolt chosen for each check ("M12x1.25-10.9"), if one was.
    std::array<std::optional<std::string>, kAllChecks.size()> catalogue;

    std::optional<std::string>& document_entry(DocumentKey key) {
        return document[static_cast<std::size_t>(key)];
    }
    std::optional<std::string>& catalogue_entry(CheckKind check) {
        return catalogue[static_cast<std::size_t>(check)];
    }
    const std::optional<std::string>& catalogue_entry(CheckKind check) const {
        return catalogue[static_cast<std::size_t>(check)];
    }

    // Sets a field's text as an edit does: a catalogue bolt whose diameter or
    // proof load `field` is no longer names what the fields hold, and goes.
    void edit_field(Field field, std::string text);

    bool operator==(const Design& other) const;
};

} // namespace bolt::design
