// The bolt catalogue against the printed table, its own rule and the
// reference engine's bolts.
#include "catalogue/bolt_catalogue.h"
#include "catalogue/bolt_fields.h"
#include "checks/check_inputs.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bolt::catalogue;

// The separator for the tests that are not about the decimal comma.
constexpr bolt::DecimalSeparator kFullStop{U'.'};

// Looks up a designation that should exist. A failed lookup is recorded, and the first thread of
// the catalogue is returned in its place, so the caller can follow the `thread` pointer and the
// test runs on instead of crashing.
CatalogueBolt bolt_for(std::string_view designation) {
    auto found = find_bolt(designation);
    if (auto* failure = std::get_if<LookupFailure>(&found)) {
        ADD_FAILURE() << designation << ": " << message(*failure);
        return {&catalogue_threads().front(), PropertyClass::Class4_6};
    }
    return std::get<CatalogueBolt>(found);
}

// The counterpart of bolt_for, for designations that must not be found. An unexpected hit is
// recorded and a default failure returned, so the caller's own comparisons may report a second
// error for the same case.
LookupFailure failure_for(std::string_view designation) {
    auto found = find_bolt(designation);
    if (auto* failure = std::get_if<LookupFailure>(&found)) {
        return *failure;
    }
    ADD_FAILURE() << designation << " was found as " << bolt_name(std::get<CatalogueBolt>(found));
    return {};
}

TEST(BoltCatalogue, TheReferenceEngineBoltsAreCatalogueEntries) {
    // Three of the four are fine threads, computed by the rule: M14×1.5 9.8 is
    // 125 mm² × 650 MPa = 81250 N exactly, and the tie goes to even.
    const struct {
        bolt::CheckKind check;
        std::string_view designation;
        std::string_view name;
        std::string_view diameter;
        std::string_view proof_load;
        Source source;
    } cases[] = {
        {bolt::CheckKind::Conrod, "M12x1.25-10.9", "M12×1.25 10.9", "12", "76400",
         Source::Computed},
        {bolt::CheckKind::Head, "M12x1.5-10.9", "M12×1.5 10.9", "12", "73100", Source::Computed},
        {bolt::CheckKind::MainBearing, "M16-10.9", "M16 10.9", "16", "130000", Source::Printed},
        {bolt::CheckKind::Flywheel, "M14x1.5-9.8", "M14×1.5 9.8", "14", "81200", Source::Computed},
    };
    // Each reference bolt is followed in both directions: from its designation to the two field
    // texts, which must equal the defaults, and from the default texts back to exactly one
    // catalogue entry.
    const bolt::CheckInputs defaults = bolt::CheckInputs::defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        const CatalogueBolt bolt = bolt_for(c.designation);
        EXPECT_EQ(bolt_name(bolt), c.name);
        EXPECT_EQ(designation(bolt), c.designation);
        EXPECT_EQ(diameter_text(bolt, kFullStop), c.diameter);
        EXPECT_EQ(proof_load_text(bolt, kFullStop), c.proof_load);
        EXPECT_EQ(bolt.proof_load().source, c.source);

        // Before "::" the compiler looks only for namespaces, types and templates, so `bolt::`
        // still means the namespace although a local variable named `bolt` is in scope.
        bolt::CheckInputs filled;
        fill_bolt_fields(filled, c.check, bolt, kFullStop);
        const BoltFields& fields = bolt_fields(c.check);
        EXPECT_EQ(filled.text(fields.diameter), defaults.text(fields.diameter));
        EXPECT_EQ(filled.text(fields.proof_load), defaults.text(fields.proof_load));

        const std::vector<CatalogueBolt> named = entries_in_fields(defaults, c.check, kFullStop);
        // An ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(bolt_name(named.front()), c.name);
    }
}

TEST(BoltCatalogue, PrintedCoarseEntriesToTheNewton) {
    // `by_rule` is what A_s × S_p rounded to three figures, a tie to even,
    // would give; where it differs, the printed value must win.
    const struct {
        std::string_view designation;
        std::string_view proof_load;
        std::string_view by_rule;
    } cases[] = {
        {"M3-4.6", "1130", "1130"},      {"M3.5-12.9", "6580", "6580"},
        {"M5-10.9", "11800", "11800"},   {"M6-8.8", "11600", "11700"},
        {"M7-6.8", "12700", "12700"},    {"M8-5.8", "13900", "13900"},
        {"M10-8.8", "33700", "33600"},   {"M12-9.8", "54800", "54800"},
        {"M14-10.9", "95500", "95400"},  {"M16-4.8", "48700", "48700"},
        {"M20-8.8", "147000", "147000"}, {"M24-12.9", "342000", "342000"},
        {"M27-5.6", "128000", "129000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        const CatalogueBolt bolt = bolt_for(c.designation);
        EXPECT_EQ(proof_load_text(bolt, kFullStop), c.proof_load);
        EXPECT_EQ(bolt.proof_load().source, Source::Printed);
        // The proof stress depends on the diameter as well as the class, so both are passed.
        // Dereferencing is fine for a bolt the lookup found, because its class is made in that
        // size.
        const int stress = *proof_stress_mpa(bolt.property_class, bolt.thread->thread.diameter);
        // The product stays an exact decimal until it is rounded, so a tie is a true tie and not a
        // matter of binary fractions. M12-9.8 gives 84.3 mm² × 650 MPa = 54795 N, which rounds to
        // 54800.
        const ExactDecimal rule = to_three_figures(times(bolt.thread->stress_area, stress));
        EXPECT_EQ(bolt::write_fixed(rule.value(), 0, kFullStop), c.by_rule);
    }
}

TEST(BoltCatalogue, EveryPrintedProofLoadIsWithinOnePercentOfItsStressAreaTimesProofStress) {
    // The printed tables agree with A_s × S_p within half a percent; a value
    // further off is a typing error in the data.
    int printed = 0;
    for (const ThreadEntry& entry : catalogue_threads()) {
        for (const PropertyClassData& data : kPropertyClasses) {
            const std::optional<ProofLoad>& load = entry.proof_loads[class_index(data.id)];
            // Classes that are not made have no load, and computed loads follow from the same
            // product, so comparing those would prove nothing about the typed data.
            if (!load || load->source != Source::Printed) {
                continue;
            }
            ++printed;
            const double expected =
                entry.stress_area.value() * *proof_stress_mpa(data.id, entry.thread.diameter);
            EXPECT_LE(std::abs(load->newtons.value() - expected), 0.01 * expected)
                << thread_name(entry.thread) << ' ' << data.name;
        }
    }
    // The sum is 139: sixteen sizes in nine classes, less class 9.8 in M18, M20, M22, M24 and M27.
    // The count also keeps the test from passing when the loop finds no printed load at all.
    EXPECT_EQ(printed, 16 * 9 - 5); // M3 to M27, 9.8 only up to M16
}

// The printed table as the repository holds it, read here independently of the build.
std::vector<std::vector<std::string>> printed_table_rows() {
    // The path comes in as a macro from the build. A file that cannot be opened gives no rows,
    // which the caller's check for 20 rows turns into a failure.
    std::ifstream file(BOLTCHECK_PRINTED_TABLE);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        // The test for an empty line has to come first, because front() needs at least one
        // character.
        if (line.empty() || line.front() == '#' || line.starts_with("thread,")) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cells_of(line);
        for (std::string cell; std::getline(cells_of, cell, ',');) {
            cells.push_back(cell);
        }
        // getline yields no last cell after a trailing comma: "a,b," gives two cells, not three.
        // An empty cell has a meaning in this table, so it is added by hand, and the row keeps its
        // full number of columns.
        if (line.back() == ',') {
            cells.emplace_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(BoltCatalogue, CoarseThreadsHoldTheDataFileAndComputeOnlyWhatItLeavesOpen) {
    const auto rows = printed_table_rows();
    ASSERT_EQ(rows.size(), 20u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.front());
        // Thread, pitch and stress area, then one cell for each property class in the order of
        // kPropertyClasses; the loop below relies on that order.
        ASSERT_EQ(row.size(), 3 + kPropertyClassCount);
        auto found = find_threads(row[0]);
        ASSERT_TRUE(std::holds_alternative<std::vector<const ThreadEntry*>>(found));
        // A bare size such as "M12" finds its fine threads too. The coarse one comes first, so
        // front() is the thread the row describes, and the next line confirms it.
        const ThreadEntry& entry = *std::get<std::vector<const ThreadEntry*>>(found).front();
        EXPECT_TRUE(entry.thread.coarse);
        EXPECT_EQ(bolt::write_shortest(entry.thread.pitch.value(), kFullStop), row[1]);
        EXPECT_EQ(stress_area_text(entry, kFullStop), row[2]);
        EXPECT_EQ(entry.stress_area_source, Source::Printed);
        // The rule gives every printed coarse stress area too.
        EXPECT_EQ(stress_area_by_rule(entry.thread), entry.stress_area);
        for (std::size_t c = 0; c < kPropertyClassCount; ++c) {
            const std::string& cell = row[3 + c];
            const std::optional<ProofLoad>& load = entry.proof_loads[c];
            SCOPED_TRACE(kPropertyClasses[c].name);
            // The three kinds of cell: "-" is a class not made in this size, an empty cell is a
            // load the table leaves open and the rule computes, and a number is a printed load
            // that must be kept to the newton.
            if (cell == "-") {
                EXPECT_FALSE(load);
                continue;
            }
            // ASSERT_TRUE leaves the test here, so a missing load is never dereferenced below.
            ASSERT_TRUE(load);
            if (cell.empty()) {
                EXPECT_EQ(load->source, Source::Computed);
            } else {
                EXPECT_EQ(load->source, Source::Printed);
                EXPECT_EQ(bolt::write_fixed(load->newtons.value(), 0, kFullStop), cell);
            }
        }
    }
}

TEST(BoltCatalogue, FineThreadsByTheRule) {
    // Class 8.8 is listed because its proof stress rises with size: M14×1.5 gives 125 × 580 =
    // 72500, while M18×1.5 gives 216 × 600 = 129600, rounded to 130000. With 580 the latter would
    // come to 125000. Class 12.9 uses 970 throughout: 125 × 970 = 121250, rounded to 121000.
    const struct {
        std::string_view thread;
        std::string_view stress_area;
        std::string_view class_8_8;
        std::string_view class_12_9;
    } cases[] = {
        {"M8x1", "39.2", "22700", "38000"},     {"M10x1.25", "61.2", "35500", "59400"},
        {"M10x1", "64.5", "37400", "62600"},    {"M12x1.5", "88.1", "51100", "85500"},
        {"M14x1.5", "125", "72500", "121000"},  {"M16x1.5", "167", "96900", "162000"},
        {"M18x1.5", "216", "130000", "210000"}, {"M20x1.5", "272", "163000", "264000"},
        {"M22x1.5", "333", "200000", "323000"}, {"M24x2", "384", "230000", "372000"},
        {"M27x2", "496", "298000", "481000"},   {"M30x2", "621", "373000", "602000"},
        {"M33x2", "761", "457000", "738000"},   {"M36x3", "865", "519000", "839000"},
        {"M39x3", "1030", "618000", "999000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thread);
        const CatalogueBolt bolt_8_8 = bolt_for(std::string(c.thread) + "-8.8");
        const CatalogueBolt bolt_12_9 = bolt_for(std::string(c.thread) + "-12.9");
        EXPECT_EQ(stress_area_text(*bolt_8_8.thread, kFullStop), c.stress_area);
        EXPECT_EQ(bolt_8_8.thread->stress_area_source, Source::Computed);
        EXPECT_EQ(proof_load_text(bolt_8_8, kFullStop), c.class_8_8);
        EXPECT_EQ(proof_load_text(bolt_12_9, kFullStop), c.class_12_9);
        EXPECT_EQ(bolt_12_9.proof_load().source, Source::Computed);
    }
}

TEST(BoltCatalogue, ThreeFigureRounding) {
    // Each pair is a significand and a power of ten, so {812, 2} is 81200. In the case of 999.5
    // the carry makes 1000, which has four figures; the significand therefore goes to 100 and the
    // exponent up to 1.
    const struct {
        ExactDecimal exact;
        ExactDecimal rounded;
    } cases[] = {
        {{81250, 0}, {812, 2}},   // a tie goes to even, down
        {{81350, 0}, {814, 2}},   // and up
        {{81251, 0}, {813, 2}},   // a hair above the tie goes up
        {{764430, -1}, {764, 2}}, // 92.1 mm² × 830 MPa
        {{9995, -1}, {100, 1}},   // 999.5 goes to 1000, a decade up
        {{503, -2}, {503, -2}},   // three figures stay
        {{58, 0}, {58, 0}},       // fewer too
    };
    for (const auto& c : cases) {
        const ExactDecimal rounded = to_three_figures(c.exact);
        // Significand and exponent are compared one by one, so the form is fixed as well as the
        // value: {1000, 0} equals {100, 1} as a number and would still fail.
        EXPECT_EQ(rounded.significand, c.rounded.significand) << c.exact.significand;
        EXPECT_EQ(rounded.exponent, c.rounded.exponent) << c.exact.significand;
    }
}

TEST(BoltCatalogue, DesignationsAreSpelledManyWays) {
    // What may vary is the case of the M, the sign before the pitch (x, X or ×), the separator
    // before the class (hyphen, slash or blank) and trailing zeros in the pitch. A coarse pitch
    // written out, as in "M16x2", names the same thread as "M16", and the name leaves it out.
    const struct {
        std::string_view designation;
        std::string_view name;
    } cases[] = {
        {"M12x1.25-10.9", "M12×1.25 10.9"},
        {"M12×1.25/10.9", "M12×1.25 10.9"},
        {"m12X1.25-10.9", "M12×1.25 10.9"},
        {"M12×1.25 10.9", "M12×1.25 10.9"},
        {"M16-10.9", "M16 10.9"},
        {"M16x2-10.9", "M16 10.9"},
        {"M12-8.8", "M12 8.8"},
        {"M3.5-4.6", "M3.5 4.6"},
        {"M16x1.5-9.8", "M16×1.5 9.8"},
        {"M12x1.250-10.9", "M12×1.25 10.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bolt_name(bolt_for(c.designation)), c.name) << c.designation;
    }
}

TEST(BoltCatalogue, WhatIsNotInTheCatalogueIsAnErrorThatListsWhatIs) {
    // The errors differ in what they can offer instead. An unknown size lists the sizes, a known
    // size with an unknown pitch lists that size's threads, and a class found nowhere lists all
    // classes. A class that exists but is not made in the thread lists those that are. A blank is
    // accepted before the class but not in front of the M, and a thread without a class is not a
    // bolt.
    const struct {
        std::string_view designation;
        LookupError error;
        std::string_view message_holds;
    } cases[] = {
        {"M18-9.8", LookupError::ClassNotMade,
         "property class 9.8 is not made in M18; it comes in 4.6, 4.8, 5.6, 5.8, 6.8, 8.8, 10.9, "
         "12.9"},
        {"M20x1.5-9.8", LookupError::ClassNotMade, "not made in M20×1.5"},
        {"M13-8.8", LookupError::UnknownSize,
         "no thread M13 in the catalogue; its sizes are M3, M3.5, M4, M5, M6, M7, M8, M10, M12, "
         "M14, M16, M18, M20, M22, M24, M27, M30, M33, M36, M39"},
        {"M42-8.8", LookupError::UnknownSize, "no thread M42"},
        {"M12x1-8.8", LookupError::UnknownPitch,
         "no thread M12×1 in the catalogue; M12 comes as M12 (pitch 1.75), M12×1.5, M12×1.25"},
        {"M12-10.8", LookupError::UnknownClass,
         "no property class 10.8 in the catalogue; its classes are 4.6, 4.8, 5.6, 5.8, 6.8, 8.8, "
         "9.8, 10.9, 12.9"},
        {"M12x1.25", LookupError::NotABolt, "'M12x1.25' is not a bolt"},
        {"12-8.8", LookupError::NotABolt, "as M12x1.25-10.9"},
        {"M12x-8.8", LookupError::NotABolt, "is not a bolt"},
        {" M12-8.8", LookupError::NotABolt, "is not a bolt"},
        {"M12-", LookupError::NotABolt, "is not a bolt"},
        {"", LookupError::NotABolt, "is not a bolt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        const LookupFailure failure = failure_for(c.designation);
        EXPECT_EQ(failure.error, c.error);
        EXPECT_NE(message(failure).find(c.message_holds), std::string::npos) << message(failure);
    }
}

TEST(BoltCatalogue, ThreadsOfASize) {
    // A size alone gives the coarse thread first and then the fine ones from the larger pitch to
    // the smaller; a size with a pitch gives that thread alone.
    const struct {
        std::string_view designation;
        std::vector<std::string> names;
    } cases[] = {
        {"M12", {"M12", "M12×1.5", "M12×1.25"}},
        {"M12x1.25", {"M12×1.25"}},
        {"M3", {"M3"}},
        {"m39", {"M39", "M39×3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        // Kept in a named variable because the loop below runs over the vector inside it; a
        // temporary in the loop's header could be destroyed before the first pass.
        auto found = find_threads(c.designation);
        ASSERT_TRUE(std::holds_alternative<std::vector<const ThreadEntry*>>(found));
        std::vector<std::string> names;
        for (const ThreadEntry* entry : std::get<std::vector<const ThreadEntry*>>(found)) {
            names.push_back(thread_name(entry->thread));
        }
        EXPECT_EQ(names, c.names);
    }
    // A lookup that succeeds here makes std::get throw, which the test framework reports as a
    // failure.
    EXPECT_EQ(std::get<LookupFailure>(find_threads("M12-8.8")).error, LookupError::NotAThread);
    EXPECT_EQ(std::get<LookupFailure>(find_threads("M11")).error, LookupError::UnknownSize);
    EXPECT_EQ(catalogue_threads().size(), 36u);
}

TEST(BoltCatalogue, FieldTextsNameTheirEntryByTheNumberRules) {
    const bolt::DecimalSeparator comma{U','};
    // The texts are read as numbers, so blanks around them and an exponent do not matter, but the
    // values must match exactly: 76401 finds nothing. Text that is empty, not a number or written
    // with the wrong separator gives an empty list, not an error. For the shared load, M30×2 in
    // class 5.6 comes to 621 × 280 = 173880, rounded to 174000.
    const struct {
        std::string_view diameter;
        std::string_view proof_load;
        bolt::DecimalSeparator separator;
        std::vector<std::string> names;
    } cases[] = {
        {"12", "76400", kFullStop, {"M12×1.25 10.9"}},
        {" 12 ", "7.64e4", kFullStop, {"M12×1.25 10.9"}},
        {"12.0", "48900", kFullStop, {"M12 8.8"}},
        // Two threads in two classes come to the same proof load.
        {"30", "174000", kFullStop, {"M30 4.8", "M30×2 5.6"}},
        {"3,5", "2980", comma, {"M3.5 6.8"}},
        {"3.5", "2980", comma, {}},
        {"12", "76401", kFullStop, {}},
        {"13", "76400", kFullStop, {}},
        {"", "76400", kFullStop, {}},
        {"12", "abc", kFullStop, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.diameter) + " / " + std::string(c.proof_load));
        std::vector<std::string> names;
        for (const CatalogueBolt& bolt : entries_matching(c.diameter, c.proof_load, c.separator)) {
            names.push_back(bolt_name(bolt));
        }
        EXPECT_EQ(names, c.names);
    }
    // The way back: a diameter is written with the separator it will be read with, so the text
    // matches its own entry again.
    EXPECT_EQ(diameter_text(bolt_for("M3.5-6.8"), comma), "3,5");

    // One set of inputs is changed step by step, so the order counts: the last step sets the load
    // alone and relies on the diameter of 30 from before. Several matches are joined by " / ", and
    // no match gives an empty text.
    bolt::CheckInputs inputs = bolt::CheckInputs::defaults();
    EXPECT_EQ(bolt_names_in_fields(inputs, bolt::CheckKind::Head, kFullStop), "M12×1.5 10.9");
    inputs.set_text(bolt::Field::HeadBoltDiameter, "30");
    inputs.set_text(bolt::Field::HeadBoltProofLoad, "174000");
    EXPECT_EQ(bolt_names_in_fields(inputs, bolt::CheckKind::Head, kFullStop),
              "M30 4.8 / M30×2 5.6");
    inputs.set_text(bolt::Field::HeadBoltProofLoad, "174001");
    EXPECT_EQ(bolt_names_in_fields(inputs, bolt::CheckKind::Head, kFullStop), "");
}

} // namespace
