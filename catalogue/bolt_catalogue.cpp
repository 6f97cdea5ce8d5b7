/*
 * Builds the whole bolt catalogue while the program is compiled, then turns its entries into text
 * at run time. Rows of the printed table pass through printed_entry and the fine threads through
 * computed_entry; both get their proof loads from proof_load_of. build_catalogue joins the two
 * sets, sorts them and checks the order, and a throw reached on the way stops the build. The
 * functions after it only read the finished table, whose entries a CatalogueBolt points to.
 */
#include "catalogue/bolt_catalogue.h"

#include <algorithm>
#include <cstddef>

namespace bolt::catalogue {
namespace {

// One row of the printed coarse-thread table, every cell as printed: an empty
// proof load was not at hand, "-" means the class is not made in that size.
struct PrintedRow {
    std::string_view thread; // "M3.5"
    std::string_view pitch;
    std::string_view stress_area;
    // Cells stand in the header's column order, which the static_assert below ties to
    // kPropertyClasses.
    std::array<std::string_view, kPropertyClassCount> proof_loads;
};

#include "catalogue/printed_coarse_table.inc"

// The fine pitches that bolts are commonly made with, each size's coarsest first.
struct FineThread {
    std::string_view diameter;
    std::string_view pitch;
};

constexpr FineThread kFineThreads[] = {
    {"8", "1"},    {"10", "1.25"}, {"10", "1"},   {"12", "1.5"}, {"12", "1.25"}, {"14", "1.5"},
    {"16", "1.5"}, {"18", "1.5"},  {"20", "1.5"}, {"22", "1.5"}, {"24", "2"},    {"27", "2"},
    {"30", "2"},   {"33", "2"},    {"36", "3"},   {"39", "3"},
};

// Sizes the catalogue array exactly, so a row added to either table needs no other count changed.
constexpr std::size_t kThreadCount = std::size(kPrintedRows) + std::size(kFineThreads);

// A failure here happens while the program is compiled: a throw cannot be
// evaluated at compile time, so the build stops at the bad value.
constexpr ExactDecimal table_value(std::string_view text) {
    const std::optional<ExactDecimal> value = read_exact_decimal(text);
    if (!value) {
        throw "a value in the bolt table is not a plain decimal";
    }
    return *value;
}

// Skips the three leading columns, then compares one name per class. With too few columns `rest`
// runs empty and the next name fails to match; a further named column leaves `rest` non-empty at
// the end.
constexpr bool header_names_our_classes() {
    std::string_view rest = kPrintedHeader;
    for (int leading = 0; leading < 3; ++leading) {
        rest.remove_prefix(rest.find(',') + 1);
    }
    for (const PropertyClassData& data : kPropertyClasses) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) != data.name) {
            return false;
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return rest.empty();
}

static_assert(header_names_our_classes(),
              "the printed table's columns must be the property classes in their order");

// `printed` is the printed table's cell, or nothing for a thread the table
// does not print.
constexpr std::optional<ProofLoad> proof_load_of(const MetricThread& thread,
                                                 ExactDecimal stress_area,
                                                 PropertyClass property_class,
                                                 std::optional<std::string_view> printed) {
    const std::optional<int> stress = proof_stress_mpa(property_class, thread.diameter);
    // Throws in both directions: a "-" where the class has a proof stress for this diameter, or
    // any other cell, even an empty one, where it has none.
    if (printed && (*printed == "-") == stress.has_value()) {
        throw "the printed table and the property classes disagree on which classes are made";
    }
    if (!stress) {
        return std::nullopt;
    }
    // An empty cell falls through to the rule below, so a coarse thread can carry a computed load
    // too.
    if (printed && !printed->empty()) {
        return ProofLoad{table_value(*printed), Source::Printed};
    }
    // The product is exact before it is rounded: 58.0 × 830 is 481400 × 10^-1, which becomes 481 ×
    // 10^2, or 48100 N.
    return ProofLoad{to_three_figures(times(stress_area, *stress)), Source::Computed};
}

constexpr ThreadEntry printed_entry(const PrintedRow& row) {
    if (row.thread.empty() || row.thread.front() != 'M') {
        throw "a thread in the printed table is not named M and its diameter";
    }
    ThreadEntry entry{};
    // Dropping the "M" leaves a plain decimal: "M3.5" gives 35 × 10^-1. Thread and stress area
    // must be set before the loop, which derives the loads from them.
    entry.thread = {table_value(row.thread.substr(1)), table_value(row.pitch), true};
    entry.stress_area = table_value(row.stress_area);
    entry.stress_area_source = Source::Printed;
    for (const PropertyClassData& data : kPropertyClasses) {
        entry.proof_loads[class_index(data.id)] = proof_load_of(
            entry.thread, entry.stress_area, data.id, row.proof_loads[class_index(data.id)]);
    }
    return entry;
}

constexpr ThreadEntry computed_entry(const FineThread& fine) {
    ThreadEntry entry{};
    entry.thread = {table_value(fine.diameter), table_value(fine.pitch), false};
    // The area comes from the thread just set, and is already rounded to three figures when the
    // loads are computed from it.
    entry.stress_area = stress_area_by_rule(entry.thread);
    entry.stress_area_source = Source::Computed;
    for (const PropertyClassData& data : kPropertyClasses) {
        entry.proof_loads[class_index(data.id)] =
            proof_load_of(entry.thread, entry.stress_area, data.id, std::nullopt);
    }
    return entry;
}

// A strict order, as std::sort requires: diameter rising, coarse before fine, then pitch falling,
// so M12×1.5 comes before M12×1.25.
constexpr bool listed_before(const ThreadEntry& a, const ThreadEntry& b) {
    const double da = a.thread.diameter.value();
    const double db = b.thread.diameter.value();
    if (da != db) {
        return da < db;
    }
    if (a.thread.coarse != b.thread.coarse) {
        return a.thread.coarse;
    }
    return a.thread.pitch.value() > b.thread.pitch.value();
}

constexpr std::array<ThreadEntry, kThreadCount> build_catalogue() {
    std::array<ThreadEntry, kThreadCount> threads{};
    std::size_t next = 0;
    for (const PrintedRow& row : kPrintedRows) {
        threads[next++] = printed_entry(row);
    }
    for (const FineThread& fine : kFineThreads) {
        threads[next++] = computed_entry(fine);
    }
    // Needed because the fine threads were appended after all the printed ones.
    std::sort(threads.begin(), threads.end(), listed_before);
    for (std::size_t i = 1; i < threads.size(); ++i) {
        if (!listed_before(threads[i - 1], threads[i])) {
            throw "a thread is listed twice, or a size has two coarse threads";
        }
    }
    return threads;
}

// Being constexpr forces the build-time evaluation; the table then lives as long as the program,
// so pointers to its entries stay valid.
constexpr std::array<ThreadEntry, kThreadCount> kCatalogue = build_catalogue();

// Thread names are written with a full stop whatever the user's locale.
constexpr DecimalSeparator kFullStop{U'.'};

} // namespace

std::string_view source_name(Source source) {
    switch (source) {
    case Source::Printed:
        return "printed";
    case Source::Computed:
        return "computed";
    }
    // Reached only by a value that is no enumerator.
    return {};
}

std::span<const ThreadEntry> catalogue_threads() {
    return kCatalogue;
}

std::string thread_name(const MetricThread& thread) {
    std::string name = "M" + write_shortest(thread.diameter.value(), kFullStop);
    if (!thread.coarse) {
        name += "×" + write_shortest(thread.pitch.value(), kFullStop);
    }
    return name;
}

std::string bolt_name(const CatalogueBolt& bolt) {
    return thread_name(bolt.thread->thread) + " " + std::string(class_name(bolt.property_class));
}

std::string designation(const CatalogueBolt& bolt) {
    const MetricThread& thread = bolt.thread->thread;
    std::string text = "M" + write_shortest(thread.diameter.value(), kFullStop);
    if (!thread.coarse) {
        text += "x" + write_shortest(thread.pitch.value(), kFullStop);
    }
    return text + "-" + std::string(class_name(bolt.property_class));
}

std::string diameter_text(const CatalogueBolt& bolt, DecimalSeparator separator) {
    return write_shortest(bolt.thread->thread.diameter.value(), separator);
}

// The class must be made in this size, since proof_load() dereferences the optional unchecked.
std::string proof_load_text(const CatalogueBolt& bolt, DecimalSeparator separator) {
    return write_fixed(bolt.proof_load().newtons.value(), 0, separator);
}

// The stored exponent keeps a trailing zero: 580 × 10^-1 is written with one decimal, "58.0",
// where the shortest form would lose it.
std::string stress_area_text(const ThreadEntry& thread, DecimalSeparator separator) {
    return write_fixed(thread.stress_area.value(), thread.stress_area.decimals(), separator);
}

} // namespace bolt::catalogue
