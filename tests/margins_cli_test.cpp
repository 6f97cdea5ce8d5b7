// `boltcheck limits` and `boltcheck sweep` run as a script runs them: the
// arguments, standard input no terminal, the exit code and both outputs.
#include "tests/cli/program_run.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdlib.h> // mkdtemp
#include <string>
#include <vector>

namespace {

using boltcli::testing::boltcheck;
using boltcli::testing::count_of;
using boltcli::testing::ProgramRun;
using boltcli::testing::slurp;

// The newline that ends the last row adds no empty line: "a\nb\n" gives two lines. So the sizes
// tested below are counts of rows.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LimitsCommand, ListsTheNearestLimitFirst) {
    const ProgramRun run = boltcheck({"limits", "conrod"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 12u) << run.out; // verdict, heading, ten inputs
    EXPECT_EQ(lines[0], "连杆安全系数为2.61>2，所以：安全!");
    // Index 2 is the first input row, after the verdict and the heading. The speed comes first
    // because its limit is the smallest move away: 3654 from 3200 is +14.2%.
    EXPECT_NE(lines[2].find("标定转速"), std::string::npos);
    EXPECT_NE(lines[2].find("≤ 3654 rpm"), std::string::npos);
    EXPECT_NE(lines[2].find("+14.2%"), std::string::npos);
    EXPECT_NE(lines[3].find("≥ 62193 N"), std::string::npos);
    // This limit is where the factor grows without bound, not where it falls to the required
    // value, hence the strict "<" and the words in place of a bare number. It is looked for in the
    // whole output, so its row may move.
    EXPECT_NE(run.out.find("< 3.72 kgf: just above it the factor goes through infinity, and above "
                           "that the joint is not safe  +747.5%"),
              std::string::npos);
    EXPECT_NE(run.out.find("does not move the factor"), std::string::npos);
}

// An unsafe design's rows say what makes it safe, under a heading that says so.
TEST(LimitsCommand, AnUnsafeDesignSaysWhatItNeeds) {
    // 69718 is one below the 69719 that the JSON test finds as this input's shown limit, so the
    // design is only just unsafe and the nearest remedy is a tiny move.
    const ProgramRun run = boltcheck({"limits", "flywheel", "--set", "Edit32=69718"});
    ASSERT_EQ(run.exit_code, 1) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[1].find("needed to be safe"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("needs k_A ≤ 1.399"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("−0.00035%"), std::string::npos) << lines[2];
    // A bolt count moves in whole bolts, so the row gives the number to add and not a percentage.
    EXPECT_NE(run.out.find("needs z ≥ 7               one bolt more"), std::string::npos)
        << run.out;
    // Past the counts that would ask, the one that is safe.
    const ProgramRun head = boltcheck({"limits", "head", "--set", "z=4"});
    ASSERT_EQ(head.exit_code, 1) << head.err;
    // Five bolts have no verdict until a required factor is given, so the row goes on to six, and
    // 6 − 4 makes the "2 more bolts".
    EXPECT_NE(head.out.find("needs z ≥ 6 (at 5 a required factor must be given)  2 more bolts"),
              std::string::npos)
        << head.out;
    // A side that ends at a fault makes no unsafe design safe: what the search
    // met is said instead, with no move, after the rows that say what is needed.
    const ProgramRun rod = boltcheck({"limits", "conrod", "--set", "Edit10=30000"});
    ASSERT_EQ(rod.exit_code, 1) << rod.err;
    const std::vector<std::string> rows = lines_of(rod.out);
    // The row is found by its caption, since its place depends on how the other rows are sorted.
    const auto length = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.starts_with("连杆长度");
    });
    ASSERT_NE(length, rows.end()) << rod.out;
    EXPECT_TRUE(length->ends_with(
        "184 mm     the check faults just below L = 5.816e−304 mm; no limit up to 184000 mm"))
        << *length;
    // Searching from the length row to the end proves the order: no row that says what is needed
    // may stand at or after it.
    EXPECT_TRUE(std::none_of(length, rows.end(), [](const std::string& row) {
        return row.find("needs") != std::string::npos;
    })) << rod.out;
}

// A verdict against a cancelled required factor measures nothing, and says so.
TEST(LimitsCommand, ACancelledRequiredFactorGivesNoMargins) {
    const ProgramRun run = boltcheck({"limits", "head", "--set", "Edit14=8", "--cancel-factor"});
    EXPECT_EQ(run.exit_code, 2);
    // The reason goes to standard error alone, so a script that reads standard output gets no
    // partial table.
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(run.err, "boltcheck: the required factor was cancelled: no margins\n");
    // The check itself still ends safe.
    EXPECT_EQ(boltcheck({"head", "--set", "Edit14=8", "--cancel-factor"}).exit_code, 0);
    // Six bolts ask nothing: the cancel only leaves the other counts unknown.
    const ProgramRun six = boltcheck({"limits", "head", "--cancel-factor"});
    EXPECT_EQ(six.exit_code, 0) << six.err;
    EXPECT_NE(six.out.find("6 is safe; at 5 a required factor must be given; 4 is not safe"),
              std::string::npos)
        << six.out;
}

TEST(LimitsCommand, JsonKeepsFullDoublesAndCsvAShownLimit) {
    const ProgramRun json_run = boltcheck({"limits", "flywheel", "--json"});
    ASSERT_EQ(json_run.exit_code, 0) << json_run.err;
    const nlohmann::json json = nlohmann::json::parse(json_run.out);
    EXPECT_EQ(json["check"], "flywheel");
    EXPECT_EQ(json["required_factor"], 1.7);
    const nlohmann::json& nearest = json["inputs"][0];
    EXPECT_EQ(nearest["field"], "Edit32");
    EXPECT_EQ(nearest["limit"]["shown"], "69719");
    EXPECT_EQ(nearest["limit"]["safe_side"], "above");
    const double last_safe = nearest["limit"]["last_safe"];
    // The safe side is above, so the first unsafe value lies below the last safe one. One step of
    // nextafter toward zero must land on it exactly: no double lies between the two, and the JSON
    // must carry both without rounding.
    EXPECT_EQ(std::nextafter(last_safe, 0.0), nearest["limit"]["first_unsafe"].get<double>());

    // With no terminal to ask at, the answer has to come as an option; without it the command ends
    // with 64, as the exit code test shows.
    const ProgramRun csv_run = boltcheck({"limits", "main-bearing", "--confirm", "yes", "--csv"});
    ASSERT_EQ(csv_run.exit_code, 0) << csv_run.err;
    const std::vector<std::string> rows = lines_of(csv_run.out);
    // One heading and the seven inputs the main bearing check reads.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].rfind("field,caption,symbol,unit,current,kind", 0), 0u);
    // rfind with position 0 tries only the start of the string, so this is a prefix test. The
    // shown 110.5 is the limit 110.549… shortened toward the safe side, here downward, so that
    // typing the shown figure still gives a safe design. The later digits are left open.
    EXPECT_EQ(rows[1].rfind("Edit22,气缸直径,D,mm,96,limit,below,110.5,110.549", 0), 0u) << rows[1];

    // With a comma separator every number of a row has it, quoted, as the
    // shown limit does: never "110,5" beside "110.549".
    const ProgramRun comma =
        boltcheck({"limits", "main-bearing", "--confirm", "yes", "--csv", "--decimal-separator",
                   ",", "--set", "B=27,5", "--set", "t=2,2"});
    ASSERT_EQ(comma.exit_code, 0) << comma.err;
    const std::vector<std::string> comma_rows = lines_of(comma.out);
    ASSERT_EQ(comma_rows.size(), 8u);
    // The comma also parts the CSV columns, so a number that holds one must be quoted or the row
    // would gain a column.
    EXPECT_EQ(comma_rows[1].rfind("Edit22,气缸直径,D,mm,96,limit,below,\"110,5\",\"110,549", 0), 0u)
        << comma_rows[1];
    // Covers the heading and every row, so a column that kept the point would be found wherever it
    // stands.
    for (const std::string& row : comma_rows) {
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    }
}

// A catalogue bolt fills the diameter and proof load the limits start from.
TEST(LimitsCommand, ABoltFromTheCatalogueIsTheDesignSearched) {
    const ProgramRun run = boltcheck({"limits", "conrod", "--bolt", "M16-10.9"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 12u) << run.out;
    EXPECT_EQ(lines[0], "连杆安全系数为4.90>2，所以：安全!");
    EXPECT_NE(lines[2].find("130000 N"), std::string::npos) << lines[2];
    // The limit is the same 62193 N as without the bolt; what changes is the value it is measured
    // from, now 130000 N.
    EXPECT_NE(lines[2].find("≥ 62193 N"), std::string::npos) << lines[2];
    EXPECT_NE(run.out.find("16 mm"), std::string::npos);
    // The bolt already sets F, so typing F as well is refused as a usage error instead of letting
    // one of the two win.
    EXPECT_EQ(boltcheck({"limits", "conrod", "--bolt", "M16-10.9", "--set", "F=1"}).exit_code, 64);
    EXPECT_EQ(boltcheck({"limits", "conrod", "--bolt", "M13-10.9"}).exit_code, 64);
}

// The codes tell the cases apart: 64 a wrong command line, 2 a check without a result, 3 a fault
// in the calculation, 1 an unsafe design, and 74 output that could not be written. The last one
// applies even to a design that is safe, because its rows were lost.
TEST(LimitsCommand, ExitCodesSayWhyThereAreNoLimits) {
    EXPECT_EQ(boltcheck({"limits", "main-bearing"}).exit_code, 64); // nobody to confirm
    EXPECT_EQ(boltcheck({"limits", "main-bearing", "--confirm", "no"}).exit_code, 2);
    const ProgramRun fault = boltcheck({"limits", "conrod", "--set", "L=0"});
    EXPECT_EQ(fault.exit_code, 3);
    EXPECT_NE(fault.err.find("Floating point division by zero."), std::string::npos);
    EXPECT_EQ(boltcheck({"limits", "conrod", "--set", "Edit10=50000"}).exit_code, 1);
    EXPECT_EQ(boltcheck({"limits", "rudder"}).exit_code, 64);
    EXPECT_EQ(boltcheck({"limits", "conrod"}, boltcli::testing::Stdout::FullDevice).exit_code, 74);
}

TEST(SweepCommand, WritesEvenlySpacedValuesAsCsv) {
    const ProgramRun run = boltcheck({"sweep", "conrod", "--vary", "n=2000:6000", "--csv"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    // A range without a count gives 101 points, both ends included, plus the heading. From 2000 to
    // 6000 that is a step of 40, so row 31 is 2000 + 30 × 40 = 3200 and row 101 is 6000.
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[0], "Edit1,k,required_factor,outcome");
    EXPECT_EQ(rows[31].rfind("3200,2.607845236316769,2,safe", 0), 0u) << rows[31];
    EXPECT_EQ(rows[101].rfind("6000,", 0), 0u);

    // The points are the decimals typed, and the check reads those.
    const ProgramRun factor = boltcheck({"sweep", "flywheel", "--vary", "k_A=1.2:1.3:21", "--csv"});
    ASSERT_EQ(factor.exit_code, 0) << factor.err;
    const std::vector<std::string> factors = lines_of(factor.out);
    ASSERT_EQ(factors.size(), 22u);
    // 21 points from 1.2 to 1.3 lie 0.005 apart, so row 2 is 1.205 and row 4 is 1.215. Neither is
    // exact in binary, and a sum of binary steps could print as a long tail of digits.
    EXPECT_EQ(factors[2].rfind("1.205,", 0), 0u) << factors[2];
    EXPECT_EQ(factors[4].rfind("1.215,", 0), 0u) << factors[4];

    // Each point in the run's separator, in every form but JSON's numbers.
    const ProgramRun comma = boltcheck({"sweep", "conrod", "--decimal-separator", ",", "--vary",
                                        "n=2000:2001:3", "--vary", "G_cap=0,4:0,5:2", "--csv"});
    ASSERT_EQ(comma.exit_code, 0) << comma.err;
    const std::vector<std::string> comma_rows = lines_of(comma.out);
    // Three speeds times two weights and the heading. The first --vary runs fastest: row 2 already
    // has the second speed, still with the first weight.
    ASSERT_EQ(comma_rows.size(), 7u);
    EXPECT_EQ(comma_rows[2].rfind("\"2000,5\",\"0,4\",", 0), 0u) << comma_rows[2];
    for (const std::string& row : comma_rows) {
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    }
    // The plain table parts its columns with tabs, so here the number needs no quotes.
    EXPECT_NE(boltcheck({"sweep", "conrod", "--decimal-separator", ",", "--vary", "n=2000:2001:3"})
                  .out.find("2000,5\t"),
              std::string::npos);

    const ProgramRun map =
        boltcheck({"sweep", "conrod", "--vary", "n=2000:6000:5", "--vary", "r=40:70:3", "--json"});
    ASSERT_EQ(map.exit_code, 0) << map.err;
    const nlohmann::json json = nlohmann::json::parse(map.out);
    // Five values by three; the second --vary becomes the y axis.
    EXPECT_EQ(json["points"].size(), 15u);
    EXPECT_EQ(json["y"]["caption"], "曲柄半径");
    EXPECT_EQ(json["decimal_separator"], ".");
}

TEST(SweepCommand, SaysWhyTheCurrentDesignHasNoVerdict) {
    // A text another input holds faults at every point: the table says only
    // "fault", the note says why.
    const ProgramRun faulted =
        boltcheck({"sweep", "conrod", "--set", "G_rec=1,957", "--vary", "n=2000:6000:3", "--csv"});
    // A sweep that ran ends with 0 even when its points fault. The outcomes are in the table, and
    // the note on standard error keeps the CSV clean to parse.
    EXPECT_EQ(faulted.exit_code, 0) << faulted.err;
    EXPECT_EQ(count_of(faulted.out, ",fault"), 3u) << faulted.out;
    EXPECT_EQ(faulted.err, "boltcheck: the current design faults, so its points fault too unless "
                           "the swept values mend it: '1,957' is not a valid floating point "
                           "value.\n");

    // The swept input itself mends it: the points have verdicts.
    const ProgramRun mended =
        boltcheck({"sweep", "conrod", "--set", "n=fast", "--vary", "n=2000:6000:3", "--csv"});
    EXPECT_EQ(mended.exit_code, 0);
    // The points are 2000, 4000 and 6000, and the limit is 3654 rpm, so only the first is safe.
    // The comma in the pattern ties the word to the start of a column.
    EXPECT_EQ(count_of(mended.out, ",safe"), 1u) << mended.out;
    EXPECT_NE(mended.err.find("'fast' is not a valid floating point value."), std::string::npos);

    const ProgramRun declined =
        boltcheck({"sweep", "main-bearing", "--confirm", "no", "--vary", "D=90:100:2", "--csv"});
    EXPECT_EQ(declined.exit_code, 0);
    EXPECT_EQ(declined.err, "boltcheck: the current design has no result, so its points have "
                            "none either unless the swept values give one\n");

    // A current design that has a verdict brings no note.
    EXPECT_TRUE(boltcheck({"sweep", "conrod", "--vary", "n=2000:6000:3"}).err.empty());
}

// The cases in turn: no range, an end that is no number, counts of 1 and −5, a symbol the conrod
// check does not have, one input on both axes, 1001 × 1001 = 1,002,001 points, and a plot file
// ending that is not accepted. Each must end before any output is written.
TEST(SweepCommand, RefusesWhatItCannotSweep) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"sweep", "conrod", "--vary", "n=2000"},
             {"sweep", "conrod", "--vary", "n=2000:x"},
             {"sweep", "conrod", "--vary", "n=1:2:1"},
             {"sweep", "conrod", "--vary", "n=1:2:-5"},
             {"sweep", "conrod", "--vary", "z=1:2"},
             {"sweep", "conrod", "--vary", "n=1:2", "--vary", "n=1:2"},
             {"sweep", "conrod", "--vary", "n=1:2:1001", "--vary", "r=1:2:1001"},
             {"sweep", "conrod", "--vary", "n=1:2", "--plot", "speed.jpg"},
         }) {
        const ProgramRun run = boltcheck(args);
        EXPECT_EQ(run.exit_code, 64) << args[3];
        EXPECT_TRUE(run.out.empty());
    }
}

#ifdef BOLTCHECK_WITH_PLOTS
TEST(SweepCommand, PlotsThroughTheDrawingProgram) {
    std::string dir_template = ::testing::TempDir() + "/boltcheck-plot-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer. Every run gets a new folder of its own.
    ASSERT_NE(::mkdtemp(dir_template.data()), nullptr);
    const std::filesystem::path dir = dir_template;
    const std::string png = (dir / "speed.png").string();
    const ProgramRun run = boltcheck({"sweep", "conrod", "--vary", "n=2000:6000", "--plot", png});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The first eight bytes are the PNG signature, which shows that a real image was written and
    // not an error text.
    EXPECT_EQ(slurp(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(run.out.empty());

    // Beyond the reciprocating weight's limit the axes have halves, written
    // with the run's comma.
    const std::string svg = (dir / "weight.svg").string();
    std::vector<std::string> typed_with_commas = {
        "sweep", "conrod", "--decimal-separator", ",", "--vary", "G_rec=2,8:4:13", "--plot", svg};
    // The run reads typed values with its own separator, so inputs with decimals are retyped with
    // a comma. With the other separator such a text is a fault, as "1,957" shows in the test
    // above.
    for (const char* typed :
         {"G_rec=1,957", "G_rot=1,205", "G_cap=0,439", "r=52,5", "b=29,5", "t=1,7"}) {
        typed_with_commas.insert(typed_with_commas.end(), {"--set", typed});
    }
    const ProgramRun comma = boltcheck(typed_with_commas);
    ASSERT_EQ(comma.exit_code, 0) << comma.err;
    const std::string drawn = slurp(svg);
    // The angle brackets hold the whole label, so a longer number that ends in the same digits
    // does not match.
    for (const char* tick : {">3,5<", ">0,5<", ">1,5<"}) {
        EXPECT_NE(drawn.find(tick), std::string::npos) << tick;
    }
    EXPECT_EQ(drawn.find(">3.5<"), std::string::npos);

    // A folder in the plot's place stays a folder.
    const std::filesystem::path folder = dir / "map.svg";
    // The folder is empty, so even a plain remove or a rename over it could succeed in taking its
    // place. The command must report the failed write with 74 and leave the folder there.
    std::filesystem::create_directory(folder);
    const ProgramRun refused = boltcheck({"sweep", "conrod", "--vary", "n=2000:6000:5", "--vary",
                                          "r=40:70:3", "--plot", folder.string()});
    EXPECT_EQ(refused.exit_code, 74);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(dir);
}
#endif

} // namespace
