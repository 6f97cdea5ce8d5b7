/*
 * Checks the input-field table and its lookups against lists written out by hand, so a change to
 * either has to be repeated here on purpose. The first test walks the whole table, the second
 * compares each check's reading order with the table from both sides, and the third follows one
 * field that two checks share. The tables are only read; the one object changed is a local
 * CheckInputs, so the tests need no order among themselves.
 */
#include "checks/check_inputs.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace bolt {
namespace {

TEST(InputFieldTable, NumbersTheEditBoxesWithTheirGaps) {
    std::vector<std::string> names;
    for (const InputField& field : kInputFields) {
        // Compares addresses, not contents: the lookup must return this very entry, so an entry
        // placed out of its field's position fails.
        EXPECT_EQ(&input_field(field.field), &field) << field.control_name;
        names.emplace_back(field.control_name);
    }
    std::vector<std::string> expected;
    for (int number = 1; number <= 32; ++number) {
        // 32 numbers less the three gaps leave 29 names, and the comparison below holds their
        // order too.
        if (number != 11 && number != 24 && number != 29) {
            expected.push_back("Edit" + std::to_string(number));
        }
    }
    EXPECT_EQ(names, expected);
}

// The symbols by which the command line and the calculation sheet name the fields.
TEST(InputFieldTable, ReadingOrdersNameEachCheckFieldOnceUnderItsSymbol) {
    const std::vector<std::pair<CheckKind, std::vector<std::string_view>>> expected = {
        {CheckKind::Conrod, {"n", "G_rec", "G_rot", "G_cap", "r", "L", "b", "t", "d", "F"}},
        {CheckKind::Head, {"F", "z", "D_h", "d", "p"}},
        {CheckKind::MainBearing, {"p", "B", "t", "z", "d", "F", "D"}},
        {CheckKind::Flywheel, {"T", "k_T", "k_A", "A", "C", "d", "z", "F"}},
    };
    for (const auto& [check, symbols] : expected) {
        SCOPED_TRACE(std::string(check_name(check).command_name));
        std::vector<std::string_view> read;
        std::set<Field> seen;
        for (const Field field : reading_order(check)) {
            EXPECT_TRUE(reads(check, input_field(field)));
            // The lookup needs the check as well as the symbol: "F" stands in all four lists and
            // "p" in two.
            EXPECT_EQ(field_by_symbol(check, input_field(field).symbol), field);
            seen.insert(field);
            read.push_back(input_field(field).symbol);
        }
        EXPECT_EQ(read, symbols);
        // The loop above shows that each field in the order is read by the check. This count shows
        // the converse: a field marked as read but left out of the order makes it exceed the set.
        std::size_t readers = 0;
        for (const InputField& field : kInputFields) {
            if (reads(check, field)) {
                ++readers;
            }
        }
        EXPECT_EQ(readers, seen.size());
    }
    EXPECT_EQ(field_by_control_name("Edit11"), std::nullopt);
    EXPECT_EQ(field_by_symbol(CheckKind::Conrod, "D_h"), std::nullopt);
}

TEST(InputFieldTable, TheFiringPressureIsReadByTwoChecksInTheToggledUnit) {
    const InputField& pressure = input_field(Field::FiringPressure);
    std::vector<CheckKind> readers;
    for (const CheckKind check : kAllChecks) {
        if (reads(check, pressure)) {
            readers.push_back(check);
        }
    }
    EXPECT_EQ(readers, (std::vector<CheckKind>{CheckKind::Head, CheckKind::MainBearing}));

    CheckInputs inputs;
    EXPECT_EQ(inputs.shown_unit(Field::FiringPressure), "Bar");
    inputs.set_unit(PressureUnit::KgfPerMm2);
    EXPECT_EQ(inputs.shown_unit(Field::FiringPressure), "kgf/mm2");
    EXPECT_EQ(inputs.shown_unit(Field::CylinderBore), "mm");
    EXPECT_EQ(inputs.shown_unit(Field::HeadBoltCount), "");

    // A span has no equality operator, so the captions are copied into a vector to compare them.
    const auto units = [](Field field) {
        const std::span<const std::string_view> captions = unit_captions(input_field(field));
        return std::vector<std::string_view>(captions.begin(), captions.end());
    };
    EXPECT_EQ(units(Field::FiringPressure), (std::vector<std::string_view>{"Bar", "kgf/mm2"}));
    EXPECT_EQ(units(Field::MaxTorque), (std::vector<std::string_view>{"Nm"}));
    EXPECT_EQ(units(Field::FlywheelBoltCount), (std::vector<std::string_view>{}));
}

} // namespace
} // namespace bolt
