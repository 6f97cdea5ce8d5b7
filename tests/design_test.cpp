/*
 * Tests reading, writing, saving and tracing of designs by calling the library directly, along
 * with the record that decides which answers still hold. Reading and writing give back either a
 * result or a reason for refusal: the two helpers at the top unwrap the result and fail the test
 * otherwise, while the refusal tests look at the reason. The usual path is a round trip, in which
 * a design is built, written, read back and compared as a value and as bytes. Tests that touch the
 * disk share a fixture with a temporary folder, and the trace tests tie each digest to the exact
 * text a report prints.
 */
#include "design/answer_record.h"
#include "design/design_file.h"
#include "design/design_trace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using bolt::Field;
using bolt::design::Design;
using bolt::design::read_design;
using bolt::design::ReadDesign;
using bolt::design::ReadError;
using bolt::design::write_design;
using bolt::design::WriteRefusal;

const std::string kHeader = "format = \"boltcheck-design\"\nversion = 1\n";

// Reads a text that is expected to be good. On an error it records a failure with the message and
// returns an empty result, so the calling test goes on and may report further mismatches that
// follow from the first.
ReadDesign read_good(const std::string& text) {
    auto read = read_design(text, "d.boltcheck.toml");
    if (const auto* error = std::get_if<ReadError>(&read)) {
        ADD_FAILURE() << error->message();
        return {};
    }
    return std::get<ReadDesign>(read);
}

// The counterpart for writing: returns the TOML text, or records the refusal's reason and returns
// an empty text.
std::string written(const Design& design) {
    auto text = write_design(design);
    if (const auto* refusal = std::get_if<WriteRefusal>(&text)) {
        ADD_FAILURE() << refusal->reason;
        return {};
    }
    return std::get<std::string>(text);
}

TEST(DesignFile, BadFilesAreRefusedAtTheirLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        // A column of 0 means that the column is not compared; the line always is.
        std::size_t column;
        const char* reason_holds;
    };
    // Too long for a title. Its refusal must state the count, 201.
    const std::string long_title(201, 'x');
    const Case cases[] = {
        {"not TOML", kHeader + "[fields]\nEdit1 = 3200\"\n", 4, 13, ""},
        {"duplicate key", kHeader + "[fields]\nEdit1 = \"1\"\nEdit1 = \"2\"\n", 5, 0, "redefine"},
        {"unknown top key", kHeader + "colour = \"red\"\n", 3, 1, "unknown key \"colour\""},
        {"unknown field", kHeader + "[fields]\nEdit11 = \"128\"\n", 4, 1,
         "unknown key \"Edit11\" in [fields]"},
        {"number for a text", kHeader + "[fields]\nEdit2 = 1.957\n", 4, 9,
         "Edit2 takes a text in quotes"},
        {"unknown unit", kHeader + "pressure_unit = \"bar\"\n", 3, 17,
         "unknown pressure unit \"bar\""},
        {"foreign format", "format = \"other\"\nversion = 1\n", 1, 10, "not a boltcheck design"},
        {"no format", "version = 1\n", 1, 1, "no format"},
        {"newer version", "format = \"boltcheck-design\"\nversion = 2\n", 2, 11, "newer"},
        {"version in quotes", "format = \"boltcheck-design\"\nversion = \"1\"\n", 2, 11,
         "whole number"},
        {"long title", kHeader + "[document]\ntitle = \"" + long_title + "\"\n", 4, 9,
         "201 characters"},
        {"fields not a table", kHeader + "fields = \"x\"\n", 3, 10, "[fields]"},
        {"answer not a boolean", kHeader + "[answers]\nfiring_pressure_confirmed = \"yes\"\n", 4,
         29, "true or false"},
        {"factor and cancel",
         kHeader + "[answers]\nhead_required_factor = \"2.5\"\n"
                   "head_factor_cancelled = true\n",
         5, 25, "contradict"},
        {"unknown check", kHeader + "[catalogue]\npiston = \"M8-8.8\"\n", 4, 1,
         "unknown key \"piston\" in [catalogue]"},
        {"bolt not in the catalogue", kHeader + "[catalogue]\nhead = \"M99-1.1\"\n", 4, 8,
         "head = \"M99-1.1\": "},
        {"lone surrogate", kHeader + "[fields]\nEdit1 = \"\\uD800\"\n", 4, 0, "surrogate"},
        {"invalid UTF-8", kHeader + "[fields]\nEdit1 = \"\xFF\"\n", 4, 0, "utf-8"},
        // Of two faults the one nearer the start is named.
        {"first of two", kHeader + "pressure_unit = \"psi\"\n[fields]\nEdit99 = \"1\"\n", 3, 17,
         "psi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_design(c.text, "d.boltcheck.toml");
        // `error` points into `read`, so the variant has to live as long as the pointer is used.
        const auto* error = std::get_if<ReadError>(&read);
        // The lines below dereference the pointer, so this must be an ASSERT. It ends the whole
        // test, and the cases after a text wrongly accepted are not run.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->file, "d.boltcheck.toml");
        EXPECT_EQ(error->line, c.line);
        if (c.column != 0) {
            EXPECT_EQ(error->column, c.column);
        }
        EXPECT_NE(error->reason.find(c.reason_holds), std::string::npos) << error->reason;
        // `rfind` with position 0 can match only at the very start, so this checks that the
        // message begins with file and line.
        EXPECT_EQ(error->message().rfind("d.boltcheck.toml:" + std::to_string(c.line) + ":", 0), 0u)
            << error->message();
    }
}

TEST(DesignFile, AFieldLeftOutTakesTheReferenceEnginesText) {
    // Edit1 is the only field given. The others must take their default text, and the reader must
    // also say which ones did, so that a caller can tell the user.
    const ReadDesign read = read_good(kHeader + "[fields]\nEdit1 = \"3500\"\n");
    EXPECT_EQ(read.design.inputs.text(Field::RatedSpeed), "3500");
    EXPECT_EQ(read.design.inputs.text(Field::RodLength), "184");
    EXPECT_EQ(read.design.inputs.unit_caption(), "Bar");
    EXPECT_TRUE(read.unit_left_out);
    // An ASSERT, because `front()` on an empty list is undefined. The list follows the order of
    // the fields, so with Edit1 given it starts at the second one, ReciprocatingWeight.
    ASSERT_EQ(read.left_out.size(), bolt::kFieldCount - 1);
    EXPECT_EQ(read.left_out.front(), Field::ReciprocatingWeight);
}

TEST(DesignFile, LiteralAndMultiLineStringsReadAsBasicOnes) {
    // Follows TOML's string rules: single quotes keep backslashes as they are, so Edit4 is `C:\x`,
    // and a line end straight after an opening `"""` is dropped, so Edit3 starts with `line` and
    // not with an empty line.
    const ReadDesign read = read_good(kHeader + "pressure_unit = 'kgf/mm2'\n[fields]\n"
                                                "Edit1 = '3 200'\n"
                                                "Edit2 = '''1,957'''\n"
                                                "Edit3 = \"\"\"\nline\r\nnext\"\"\"\n"
                                                "Edit4 = '''C:\\x'''\n");
    const bolt::CheckInputs& inputs = read.design.inputs;
    EXPECT_EQ(inputs.unit_caption(), "kgf/mm2");
    EXPECT_EQ(inputs.text(Field::RatedSpeed), "3 200");
    EXPECT_EQ(inputs.text(Field::ReciprocatingWeight), "1,957");
    EXPECT_EQ(inputs.text(Field::RodRotatingWeight), "line\nnext"); // CR LF reads as LF
    EXPECT_EQ(inputs.text(Field::RodCapWeight), "C:\\x");
}

TEST(DesignFile, AnyUnicodeTextSurvivesSaveOpenSaveByteForByte) {
    Design design;
    // Texts that are hard to carry through TOML: outer blanks, both kinds of quote, a backslash at
    // the end, control characters, a character beyond 16 bits, and `#` and brackets that would
    // mean something outside quotes. The one with a NUL is built with its length, since a plain
    // literal would end at the NUL.
    const std::string texts[] = {" 12 ",
                                 "1,5",
                                 "螺栓 M12×1.25",
                                 "say \"no\"",
                                 "C:\\bolts\\",
                                 std::string("a\0b", 3),
                                 "\t\r\n\x1F\x7F",
                                 std::string(255, '9'),
                                 "",
                                 "€\U0001F529 ''' \"\"\" # [x]"};
    std::size_t i = 0;
    // Deals the texts out in the table's order and starts again after the tenth, so the table may
    // grow without this test changing. The first field, Edit1, gets ` 12 `, which is looked for
    // below.
    for (const bolt::InputField& row : bolt::kInputFields) {
        design.inputs.set_text(row.field, texts[i++ % std::size(texts)]);
    }
    // Differs from the default Bar, so a unit lost on the way would show. It must also appear in
    // the note beside Edit12.
    design.inputs.set_unit(bolt::PressureUnit::KgfPerMm2);
    design.answers.head_required_factor = "2,5 ";
    design.answers.firing_pressure_confirmed = false;
    design.document_entry(bolt::design::DocumentKey::Title) = "四缸机 \"A\"";
    design.document_entry(bolt::design::DocumentKey::Notes) = "line one\nline two";
    design.catalogue_entry(bolt::CheckKind::Head) = "M12x1.25-10.9";

    const std::string first = written(design);
    const ReadDesign opened = read_good(first);
    // Equal values show that nothing was lost in reading. Equal bytes, checked below, show that
    // saving an opened design again does not alter the file.
    EXPECT_TRUE(opened.design == design);
    EXPECT_TRUE(opened.left_out.empty());
    EXPECT_FALSE(opened.unit_left_out);
    EXPECT_EQ(written(opened.design), first);
    // Control characters are \u escapes; the file holds none raw but its line ends.
    EXPECT_NE(first.find("\"\\u0009\\u000D\\u000A\\u001F\\u007F\""), std::string::npos);
    // The blanks inside the quotes stay, and the field's caption, symbol and unit follow as a TOML
    // comment, which the reader passes over.
    EXPECT_NE(first.find("Edit1 = \" 12 \"  # 标定转速, n, rpm\n"), std::string::npos) << first;
    EXPECT_NE(first.find("Edit12 = "), std::string::npos);
    EXPECT_NE(first.find("# 最大爆发压力, p, kgf/mm2\n"), std::string::npos);
}

TEST(DesignFile, AFileWrittenKeepsTheFieldTablesOrderAndLeavesEmptyTablesOut) {
    const std::string text = written(Design{});
    std::size_t last = 0;
    for (const bolt::InputField& row : bolt::kInputFields) {
        // The line end in front and the ` = ` behind pin down the whole name: a search for `Edit1`
        // alone could stop at Edit10.
        const std::size_t at = text.find("\n" + std::string(row.control_name) + " = ");
        ASSERT_NE(at, std::string::npos) << row.control_name;
        // `last` is the place of the field before, so rising positions prove that the file keeps
        // the table's order.
        EXPECT_GT(at, last) << row.control_name;
        last = at;
    }
    // A default design has no answers, document entries or chosen bolts, and a table with nothing
    // in it gets no heading.
    EXPECT_EQ(text.find("[answers]"), std::string::npos);
    EXPECT_EQ(text.find("[document]"), std::string::npos);
    EXPECT_EQ(text.find("[catalogue]"), std::string::npos);
}

TEST(DesignFile, ATextTomlCannotHoldIsRefusedNamingItsField) {
    // FF occurs nowhere in UTF-8. E2 82 is the first two of the three bytes of `€`, and ED A0 80
    // would be the surrogate U+D800.
    const struct {
        std::string text;
    } cases[] = {{"\xFF"}, {"12\xE2\x82"}, {"\xED\xA0\x80"}}; // bad byte, cut short, surrogate
    for (const auto& c : cases) {
        Design design;
        design.inputs.set_text(Field::CrankRadius, c.text);
        auto text = write_design(design);
        const auto* refusal = std::get_if<WriteRefusal>(&text);
        ASSERT_NE(refusal, nullptr);
        // The refusal names the field as the file would, Edit5 for CrankRadius, so a user can find
        // it.
        EXPECT_NE(refusal->reason.find("Edit5"), std::string::npos) << refusal->reason;
    }
    Design titled;
    // The reader refuses a title of 201 characters, so the writer must refuse it as well;
    // otherwise a design could be saved that cannot be opened again.
    titled.document_entry(bolt::design::DocumentKey::Title) = std::string(201, 'x');
    EXPECT_TRUE(std::holds_alternative<WriteRefusal>(write_design(titled)));
}

TEST(DesignFile, EditingABoltFieldDropsItsCatalogueEntry) {
    Design design;
    // With two bolts chosen, the test sees both that the right entry goes and that the other one
    // stays.
    design.catalogue_entry(bolt::CheckKind::Conrod) = "M12x1.25-10.9";
    design.catalogue_entry(bolt::CheckKind::Flywheel) = "M14x1.5-10.9";
    // `edit_field` is the call that keeps texts and catalogue entries in step. The speed is no
    // bolt value, so both entries survive it. The proof load edited next belongs to the connecting
    // rod's bolt, and a bolt with a changed value is no longer the one from the catalogue.
    design.edit_field(Field::RatedSpeed, "3500");
    EXPECT_TRUE(design.catalogue_entry(bolt::CheckKind::Conrod));
    design.edit_field(Field::RodBoltProofLoad, "80000");
    EXPECT_FALSE(design.catalogue_entry(bolt::CheckKind::Conrod));
    EXPECT_TRUE(design.catalogue_entry(bolt::CheckKind::Flywheel));
}

// Gives each test a new folder under /tmp and removes it afterwards. gtest builds a fresh fixture
// for each test, so files of the same name in two tests do not meet.
class DesignOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` writes the name it chose over the X's, so this has to be an array that can be
        // changed, not a pointer to a literal.
        char pattern[] = "/tmp/design-test-XXXXXX";
        // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise
        // work with an empty folder path.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // Reads in binary mode, because the tests compare what is on disk byte for byte.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

TEST_F(DesignOnDisk, SavedThenOpenedGivesTheDesignAndItsBytes) {
    Design design;
    design.inputs.set_text(Field::RatedSpeed, "3500");
    const std::string file = path("d.boltcheck.toml");
    // `save_design` returns something that is true on failure, so false here means that the file
    // was saved.
    ASSERT_FALSE(bolt::design::save_design(file, design));
    std::string bytes;
    // The second argument receives the file's content as it was read, which is what a digest of
    // the file has to be taken from.
    auto opened = bolt::design::read_design_file(file, &bytes);
    ASSERT_TRUE(std::holds_alternative<ReadDesign>(opened));
    EXPECT_TRUE(std::get<ReadDesign>(opened).design == design);
    EXPECT_EQ(bytes, read(file));
}

TEST_F(DesignOnDisk, WhatCannotBeOpenedIsNoReadError) {
    EXPECT_TRUE(std::holds_alternative<bolt::design::OpenError>(
        bolt::design::read_design_file(path("missing.boltcheck.toml"))));
    // A directory exists but cannot be read as a file, so it counts as not opened, like a missing
    // path.
    EXPECT_TRUE(std::holds_alternative<bolt::design::OpenError>(
        bolt::design::read_design_file(folder_.string())));
    // One byte over the limit. This file can be opened, so the refusal is a ReadError and not an
    // OpenError. The stream is a temporary and closes at the end of the statement, so the content
    // is on disk before it is read.
    std::ofstream(path("big.boltcheck.toml")) << std::string(bolt::design::kMaxFileBytes + 1, '#');
    EXPECT_TRUE(std::holds_alternative<ReadError>(
        bolt::design::read_design_file(path("big.boltcheck.toml"))));
}

TEST_F(DesignOnDisk, ARefusedSaveLeavesTheOldFileAndADirectoryAlone) {
    const std::string file = path("d.boltcheck.toml");
    std::ofstream(file) << "old";
    Design bad;
    bad.inputs.set_text(Field::RatedSpeed, "\xFF");
    // The text cannot be written as TOML, and the save must find that out before it touches the
    // file: the old content has to be there still.
    EXPECT_TRUE(bolt::design::save_design(file, bad));
    EXPECT_EQ(read(file), "old");
    ASSERT_EQ(::mkdir(path("folder.boltcheck.toml").c_str(), 0700), 0);
    EXPECT_TRUE(bolt::design::save_design(path("folder.boltcheck.toml"), Design{}));
}

TEST(DesignTrace, TheDigestIsTheSha256OfTheTextOrOfTheUnchangedFile) {
    // The well-known test value for SHA-256, which checks the digest itself before the comparisons
    // below rely on it.
    EXPECT_EQ(bolt::design::sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const Design design;
    const auto trace = std::get<bolt::design::DesignTrace>(bolt::design::trace_design(design));
    EXPECT_EQ(trace.text, written(design));
    EXPECT_EQ(trace.sha256, bolt::design::sha256_hex(trace.text));

    // The added comment line makes the bytes differ from what the writer would produce, though the
    // design is the same. The file's digest and the design's digest are therefore different, and
    // the checks can tell which one was used.
    const std::string file_bytes = "# by hand\n" + trace.text;
    const auto unchanged = std::get<bolt::design::ReportTrace>(
        bolt::design::report_trace(design, {"d.boltcheck.toml", file_bytes, false}));
    EXPECT_EQ(unchanged.file, "d.boltcheck.toml");
    EXPECT_FALSE(unchanged.based_on);
    EXPECT_EQ(unchanged.sha256, bolt::design::sha256_hex(file_bytes));
    EXPECT_EQ(unchanged.text, file_bytes); // the appendix prints what the digest is of
    // An answer given since, with no option and no edit, changes the design all
    // the same: the file is its base, the digest that of the text printed.
    Design answered = design;
    answered.answers.firing_pressure_confirmed = true;
    const auto added = std::get<bolt::design::ReportTrace>(
        bolt::design::report_trace(answered, {"d.boltcheck.toml", file_bytes, false}));
    EXPECT_TRUE(added.based_on);
    EXPECT_NE(added.text.find("firing_pressure_confirmed = true"), std::string::npos);
    EXPECT_EQ(added.sha256, bolt::design::sha256_hex(added.text));
    // The same design and bytes as in the first case, but marked as changed. The digest is now
    // that of the design as it would be written, and the line added by hand no longer counts.
    const auto changed = std::get<bolt::design::ReportTrace>(
        bolt::design::report_trace(design, {"d.boltcheck.toml", file_bytes, true}));
    EXPECT_TRUE(changed.based_on);
    EXPECT_EQ(changed.sha256, trace.sha256);
    // With no file behind it, the report names none and digests the design's written text.
    const auto no_file =
        std::get<bolt::design::ReportTrace>(bolt::design::report_trace(design, {}));
    EXPECT_TRUE(no_file.file.empty());
    EXPECT_EQ(no_file.sha256, trace.sha256);
}

TEST(AnswerRecord, AnAnswerHoldsWhileItsChecksTextsAndTheUnitStand) {
    bolt::design::AnswerRecord record;
    bolt::CheckInputs asked = bolt::CheckInputs::defaults();
    asked.set_text(Field::HeadBoltCount, "5");
    // Both answers are recorded together with the inputs they were given for. `answers_for` later
    // compares those with the current inputs and hands back only the answers that still fit.
    record.factor_typed(asked, "2,5");
    record.pressure_answered(asked, true);

    bolt::CheckInputs now = asked;
    now.set_text(Field::RatedSpeed, "3500"); // read by neither check
    bolt::design::Answers held = record.answers_for(now);
    EXPECT_EQ(held.head_required_factor, "2,5");
    EXPECT_EQ(held.firing_pressure_confirmed, true);

    now.set_text(Field::HeadBoltDiameter, "14"); // the head check's own
    held = record.answers_for(now);
    EXPECT_FALSE(held.head_required_factor);
    EXPECT_EQ(held.firing_pressure_confirmed, true);

    // The pressure and the results depend on the unit, so a change of unit suspends both answers,
    // the confirmation included, although no text it was asked about has changed.
    now.set_unit(bolt::PressureUnit::KgfPerMm2);
    EXPECT_EQ(record.answers_for(now), bolt::design::Answers{});
    now.set_unit(bolt::PressureUnit::Bar); // back as it was: the confirmation holds again
    // The confirmation returns without being asked again, so `answers_for` must leave the record
    // as it is and may not delete what does not fit at the moment.
    EXPECT_EQ(record.answers_for(now).firing_pressure_confirmed, true);

    // Cancelling takes the place of the typed factor. The two must not be held together, since a
    // design file with both is refused as contradictory.
    record.factor_cancelled(now);
    held = record.answers_for(now);
    EXPECT_TRUE(held.head_factor_cancelled);
    EXPECT_FALSE(held.head_required_factor);
}

} // namespace
