#include "check_fixtures.h"
#include "checks/check_specs.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace bolt {
namespace {

using testing::ScriptedConfirmation;
using testing::ScriptedFactor;

// Equal when every byte a caller can show is equal: the ending, its texts,
// and the sheet, each held value to the bit.
void expect_same_outcome(const CheckOutcome& kept, const CheckOutcome& read) {
    ASSERT_EQ(kept.ending.index(), read.ending.index());
    if (const CheckResult* result = read.result()) {
        EXPECT_EQ(kept.result()->Safe, result->Safe);
        EXPECT_EQ(kept.result()->VerdictLine.view(), result->VerdictLine.view());
        EXPECT_EQ(kept.result()->TorqueText.view(), result->TorqueText.view());
    }
    if (const Fault* fault = read.fault()) {
        EXPECT_EQ(kept.fault()->kind, fault->kind);
        EXPECT_EQ(kept.fault()->message, fault->message);
    }
    const auto kept_rows = kept.sheet.quantities();
    const auto read_rows = read.sheet.quantities();
    ASSERT_EQ(kept_rows.size(), read_rows.size());
    for (std::size_t i = 0; i < read_rows.size(); ++i) {
        EXPECT_EQ(kept_rows[i].symbol, read_rows[i].symbol);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept_rows[i].value),
                  std::bit_cast<std::uint64_t>(read_rows[i].value));
        EXPECT_EQ(kept_rows[i].unit, read_rows[i].unit);
    }
}

CheckOutcome run_reading(CheckKind check, const CheckInputs& inputs, DecimalSeparator separator) {
    ScriptedFactor factor = ScriptedFactor::typed("3");
    ScriptedConfirmation yes(true);
    return run_check(check, inputs, separator, factor, yes);
}

CheckOutcome run_kept(CheckKind check, const CheckInputs& inputs, DecimalSeparator separator,
                      FieldReadings& readings) {
    ScriptedFactor factor = ScriptedFactor::typed("3");
    ScriptedConfirmation yes(true);
    return run_check(check, inputs, separator, readings, factor, yes);
}

using Retyped = std::vector<std::pair<std::string_view, std::string>>;

// Rows run one after another on the same inputs, as a batch runs them: each
// retypes some fields of the row before. Faults come and go, a text returns
// to an earlier one, a row repeats the one before it.
const std::vector<Retyped> kRows = {
    {},
    {},
    {{"Edit1", "x"}, {"Edit12", "nope"}, {"Edit23", "1,5"}},
    {},
    {{"Edit1", "2200"}, {"Edit2", "1e400"}, {"Edit12", "1e400"}, {"Edit23", "-"}},
    {{"Edit2", "1.6"}, {"Edit6", "0"}, {"Edit13", "0"}, {"Edit22", "0"}, {"Edit27", "0"}},
    {{"Edit6", " 230 "}, {"Edit13", "95"}, {"Edit22", "95"}, {"Edit27", "210"}},
    {{"Edit14", "5"}, {"Edit19", "3"}, {"Edit31", "7"}, {"Edit3", "0,9"}},
    {{"Edit14", "5"}, {"Edit19", "3"}, {"Edit31", "7"}, {"Edit3", "0,9"}},
    {{"Edit10", "1e-400"}, {"Edit16", "."}, {"Edit21", "5."}, {"Edit32", ".5"}},
    {{"Edit1", ""}, {"Edit12", "\xff\xfe"}, {"Edit23", "１２"}},
    {{"Edit1", "2200"}, {"Edit12", "80"}, {"Edit23", "30"}},
};

TEST(FieldReadings, KeptReadingsGiveTheOutcomesOfReadingTheTexts) {
    for (const DecimalSeparator separator : {DecimalSeparator{U'.'}, DecimalSeparator{U','}}) {
        for (const CheckKind check : kAllChecks) {
            CheckInputs inputs = CheckInputs::defaults();
            FieldReadings readings;
            for (std::size_t row = 0; row < kRows.size(); ++row) {
                for (const auto& [control, text] : kRows[row]) {
                    const Field field = *field_by_control_name(control);
                    if (inputs.text(field) != text) {
                        inputs.set_text(field, text);
                        readings.forget(field);
                    }
                }
                SCOPED_TRACE(std::string(check_name(check).command_name) + ", row " +
                             std::to_string(row) + ", separator " + std::string(separator.utf8()));
                expect_same_outcome(run_kept(check, inputs, separator, readings),
                                    run_reading(check, inputs, separator));
            }
        }
    }
}

TEST(FieldReadings, ARunKeepsWhatItReadAndNothingElse) {
    const CheckInputs inputs = testing::defaults_with({{"Edit5", "x"}});
    FieldReadings readings;
    run_kept(CheckKind::Conrod, inputs, DecimalSeparator{}, readings);
    for (const Field field : reading_order(CheckKind::Conrod)) {
        const ReadResult* kept = readings.find(field);
        SCOPED_TRACE(input_field(field).control_name);
        // The crank radius is the first bad text: the run stops there.
        if (field_index(field) > field_index(Field::CrankRadius)) {
            EXPECT_EQ(kept, nullptr);
            continue;
        }
        ASSERT_NE(kept, nullptr);
        const ReadResult read = read_number(inputs.text(field), DecimalSeparator{});
        EXPECT_EQ(kept->status, read.status);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept->value),
                  std::bit_cast<std::uint64_t>(read.value));
    }
    EXPECT_EQ(readings.find(Field::CylinderBore), nullptr);
}

// A kept reading is taken in place of the text: the check does not read the
// text again. (A caller that keeps a reading of another text breaks the
// contract; here that shows which one the check used.)
TEST(FieldReadings, AKeptReadingIsUsedInPlaceOfTheText) {
    const CheckInputs inputs = CheckInputs::defaults();
    const CheckOutcome read = run_reading(CheckKind::Flywheel, inputs, DecimalSeparator{});
    ASSERT_NE(read.result(), nullptr);

    FieldReadings readings;
    readings.keep(Field::MaxTorque, {ReadStatus::NotANumber, 0.0});
    const CheckOutcome kept = run_kept(CheckKind::Flywheel, inputs, DecimalSeparator{}, readings);
    ASSERT_NE(kept.fault(), nullptr);
    EXPECT_EQ(kept.fault()->message,
              "'" + inputs.text(Field::MaxTorque) + "' is not a valid floating point value");

    readings.forget(Field::MaxTorque);
    expect_same_outcome(run_kept(CheckKind::Flywheel, inputs, DecimalSeparator{}, readings), read);
    ASSERT_NE(readings.find(Field::MaxTorque), nullptr);
    readings.forget_all();
    EXPECT_EQ(readings.find(Field::MaxTorque), nullptr);
}

} // namespace
} // namespace bolt
