// The bolt catalogue: ISO metric threads (coarse M3 to M39 and the usual fine
// pitches M8×1 to M39×3) in the property classes 4.6 to 12.9, each with its
// stress area A_s and its proof load F_p.
//
// Where the metric bolt standard's printed table gives a value, that value is
// the catalogue's: the printed table rounds in ways no single rule reproduces
// (M14 10.9: 115 mm² × 830 MPa = 95450 N is printed 95500, M6 8.8: 11658 N is
// printed 11600), so printed values are data. The printed coarse-thread table
// is catalogue/data/metric-proof-loads-coarse.csv, read when the program is
// built. Every other value is computed:
//   A_s = π/4 · ((d2 + d3)/2)² to three significant figures (metric_thread.h);
//   F_p = A_s × S_p to three significant figures, a tie to even
//         (M14×1.5 9.8: 125 × 650 = 81250 -> 81200), S_p from property_class.h.
// Each value says which it is.
//
// The table itself is made at compile time (a malformed printed value stops
// the build); lookups allocate only what they return.
#pragma once

#include "catalogue/exact_decimal.h"
#include "catalogue/metric_thread.h"
#include "catalogue/property_class.h"
#include "checks/number_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bolt::catalogue {

enum class Source : std::uint8_t {
    Printed,  // the standard's printed table
    Computed, // the catalogue's rule
};

// "printed" or "computed".
std::string_view source_name(Source source);

struct ProofLoad {
    ExactDecimal newtons;
    Source source;
};

// One thread with its stress area and its proof load in every class made in it.
struct ThreadEntry {
    MetricThread thread;
    ExactDecimal stress_area; // mm²
    Source stress_area_source;
    // Indexed by class_index(); empty where the class is not made in this size.
    std::array<std::optional<ProofLoad>, kPropertyClassCount> proof_loads;
};

// Every thread, by diameter, each size's coarse thread first, then its fine
// pitches from the coarsest.
std::span<const ThreadEntry> catalogue_threads();

// One entry: a thread in one property class.
struct CatalogueBolt {
    const ThreadEntry* thread;
    PropertyClass property_class;

    const ProofLoad& proof_load() const {
        return *thread->proof_loads[class_index(property_class)];
    }
};

// "M12×1.25 10.9", "M16 10.9".
std::string bolt_name(const CatalogueBolt& bolt);

// "M12x1.25-10.9", "M16-10.9": the plain-ASCII designation that find_bolt
// reads back and a design file keeps.
std::string designation(const CatalogueBolt& bolt);

// Why a designation names nothing in the catalogue. A closed set; message()
// words each for people.
enum class LookupError : std::uint8_t {
    NotABolt,     // not of the form M12x1.25-10.9 (find_bolt)
    NotAThread,   // not of the form M12 or M12x1.25 (find_threads)
    UnknownSize,  // no thread of that nominal diameter (M13, M42)
    UnknownPitch, // the size exists, but not with that pitch (M12x1)
    UnknownClass, // not one of the nine property classes (10.8)
    ClassNotMade, // a class not made in that size (9.8 above M16)
};

struct LookupFailure {
    LookupError error;
    std::string designation; // as given
    std::string not_found;   // the part that names nothing, as the catalogue writes it: "M12×1"
    std::optional<ExactDecimal> diameter; // UnknownPitch: the size, whose threads are listed
    const ThreadEntry* thread = nullptr;  // ClassNotMade: the thread, whose classes are listed
};

// One line that says what was wrong and lists what the catalogue has instead:
// "no thread M13 in the catalogue; its sizes are M3, M3.5, M4, ... M39".
std::string message(const LookupFailure& failure);

// Finds one entry by its designation: "M", the nominal diameter, optionally
// "x", "X" or "×" and the pitch (required for a fine thread, optional for the
// coarse one), then "-", "/" or a blank, then the property class. The letters
// in either case; numbers with a full stop. So "M12x1.25-10.9",
// "M12×1.25/10.9", "m12X1.25-10.9", "M12×1.25 10.9" (as bolt_name writes it),
// "M16-10.9" and "M16x2-10.9" are found; "M13-8.8" is UnknownSize, "M12x1-8.8"
// UnknownPitch, "M12-10.8" UnknownClass, "M18-9.8" ClassNotMade, and "12-8.8",
// "M12", "M12x-8.8" or " M12-8.8" NotABolt.
std::variant<CatalogueBolt, LookupFailure> find_bolt(std::string_view designation);

// The threads a size or a thread names: "M12" names M12, M12×1.5 and
// M12×1.25; "M12x1.25" names that one alone.
std::variant<std::vector<const ThreadEntry*>, LookupFailure>
find_threads(std::string_view designation);

// The entries whose diameter and proof load read, by the number rules, as the
// given field texts do: "12" and "76400" give M12×1.25 10.9. Usually one or
// none; texts that are no numbers match nothing.
std::vector<CatalogueBolt> entries_matching(std::string_view diameter_text,
                                            std::string_view proof_load_text,
                                            DecimalSeparator separator);

// The texts the entry puts into a check's fields, written by the number rules:
// the diameter as short as it reads back ("12", "3.5" or "3,5"), the proof
// load in whole newtons ("76400").
std::string diameter_text(const CatalogueBolt& bolt, DecimalSeparator separator);
std::string proof_load_text(const CatalogueBolt& bolt, DecimalSeparator separator);

// The stress area as the table writes it, to its three figures: "58.0", "92.1".
std::string stress_area_text(const ThreadEntry& thread, DecimalSeparator separator);

} // namespace bolt::catalogue
