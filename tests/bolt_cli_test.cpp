// `boltcheck bolts` and `--bolt`, run as a user's script runs them.
#include "tests/cli/program_run.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using boltcli::testing::boltcheck;
using boltcli::testing::ProgramRun;
using boltcli::testing::slurp;
using boltcli::testing::write_file;

// Each case runs the program twice, once with the bolt and once with the texts it stands for, and
// wants the same JSON byte for byte. The exit codes are compared with each other rather than with
// zero, so a case does not depend on its check's verdict.
TEST(BoltOption, FillsTheCheckBoltFieldsAsTypingTheCatalogueTextsWould) {
    const struct {
        std::vector<std::string> with_bolt;
        std::vector<std::string> with_texts;
    } cases[] = {
        {{"conrod", "--bolt", "M12-8.8"}, {"conrod", "--set", "d=12", "--set", "F=48900"}},
        {{"head", "--bolt", "M12×1.5/10.9", "--factor", "3"},
         {"head", "--set", "Edit15=12", "--set", "Edit16=73100", "--factor", "3"}},
        {{"main-bearing", "--bolt", "m20x1.5-8.8", "--confirm", "yes"},
         {"main-bearing", "--set", "d=20", "--set", "F=163000", "--confirm", "yes"}},
        // A diameter is written with the separator the run reads with.
        {{"flywheel", "--bolt", "flywheel=M3.5-12.9", "--decimal-separator", ",", "--set",
          "Edit27=43,96", "--set", "Edit28=98,18", "--set", "k_T=2,82", "--set", "k_A=1,4"},
         {"flywheel", "--set", "d=3,5", "--set", "F=6580", "--decimal-separator", ",", "--set",
          "Edit27=43,96", "--set", "Edit28=98,18", "--set", "k_T=2,82", "--set", "k_A=1,4"}},
    };
    for (const auto& c : cases) {
        // The bolt's name is the third argument in each case; keep that order when adding one, or
        // the trace will label failures wrongly.
        SCOPED_TRACE(c.with_bolt[2]);
        std::vector<std::string> json_bolt = c.with_bolt;
        std::vector<std::string> json_texts = c.with_texts;
        json_bolt.push_back("--json");
        json_texts.push_back("--json");
        const ProgramRun by_bolt = boltcheck(json_bolt);
        const ProgramRun by_texts = boltcheck(json_texts);
        EXPECT_EQ(by_bolt.err, "");
        EXPECT_EQ(by_bolt.exit_code, by_texts.exit_code);
        EXPECT_EQ(by_bolt.out, by_texts.out);
        // Two runs that stop on the same fault would also agree, so the outcome has to be
        // something else for the comparison to mean anything.
        EXPECT_NE(nlohmann::json::parse(by_bolt.out).at("outcome"), "fault");
    }
}

TEST(BoltOption, UsageErrors) {
    // `message` is a part of the expected error text, not the whole. The first two cases put --set
    // after and before --bolt, so the clash must be found in either order.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"conrod", "--bolt", "M12-10.9", "--set", "d=10"},
         "--set d=10 and --bolt M12-10.9 both give the text of Edit9"},
        {{"conrod", "--set", "Edit10=1", "--bolt", "M12-10.9"}, "both give the text of Edit10"},
        {{"conrod", "--bolt", "M12-10.9", "--bolt", "M12-8.8"}, "given twice for the conrod check"},
        // A batch's column may not give a text the bolt fills either.
        {{"conrod", "--bolt", "M16-10.9", "--csv",
          write_file("bolt_and_column.csv", "Edit1,Edit10\n3200,50000\n")},
         "line 1: the column 'Edit10' and --bolt both give the text of Edit10"},
        {{"conrod", "--bolt", "head=M12-10.9"}, "names the head check on the conrod check's"},
        {{"conrod", "--bolt", "M18-9.8"},
         "property class 9.8 is not made in M18; it comes in 4.6, 4.8, 5.6, 5.8, 6.8, 8.8, 10.9, "
         "12.9"},
        {{"head", "--bolt", "M13-8.8"}, "no thread M13 in the catalogue; its sizes are M3, M3.5"},
        {{"head", "--bolt", "M12x1-8.8"}, "M12 comes as M12 (pitch 1.75), M12×1.5, M12×1.25"},
        {{"flywheel", "--bolt", "12.9"}, "'12.9' is not a bolt"},
        {{"report", "--bolt", "M12-8.8", "--out", "r.html"}, "--bolt takes CHECK=BOLT here"},
        {{"report", "--bolt", "crank=M12-8.8", "--out", "r.html"}, "no check 'crank'"},
        {{"report", "--bolt", "head=M12-8.8", "--set", "Edit16=1", "--out", "r.html"},
         "both give the text of Edit16"},
        {{"bolts", "M13"}, "no thread M13"},
        {{"bolts", "M12-8.8"}, "'M12-8.8' is not a thread"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = boltcheck(c.args);
        EXPECT_EQ(run.exit_code, 64) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Nothing may reach standard output on a usage error, so a script reading it never gets a
        // partial result.
        EXPECT_EQ(run.out, "");
    }
}

#ifdef BOLTCHECK_WITH_REPORT
TEST(BoltOption, ReportTakesOneBoltACheck) {
    char path[] = "/tmp/boltcheck-bolts-report-XXXXXX.html";
    // mkstemps fills in the six X's in place, which is why `path` is a writable array; 5 is the
    // length of ".html". The open descriptor is closed at once because the program writes to the
    // path itself.
    close(mkstemps(path, 5));
    const ProgramRun run = boltcheck({"report", "--bolt", "conrod=M12-8.8", "--bolt",
                                      "main-bearing=M20-10.9", "--confirm", "yes", "--out", path});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::string html = slurp(path);
    // The file is already in `html`, so removing it before the checks leaves nothing behind when
    // one of them fails.
    std::remove(path);
    // The conrod and main-bearing defaults are gone, their catalogue texts are there.
    EXPECT_EQ(html.find("76400"), std::string::npos);
    EXPECT_EQ(html.find("130000"), std::string::npos);
    EXPECT_NE(html.find("48900"), std::string::npos);
    EXPECT_NE(html.find("203000"), std::string::npos);
    EXPECT_NE(html.find("73100"), std::string::npos); // the head keeps its own
    // The chosen bolts are named as the catalogue's, with the standard; the
    // head's matches no choice and is named nowhere.
    EXPECT_NE(html.find("螺栓目录：<span style=\"white-space:nowrap\">M12 8.8</span>，ISO 898-1 "
                        "表列值"),
              std::string::npos);
    EXPECT_NE(html.find("M20 10.9"), std::string::npos);
    std::size_t named = 0;
    // Stepping on by one byte is enough: it lands inside a multi-byte character, where the phrase
    // cannot begin.
    for (std::size_t at = html.find("螺栓目录："); at != std::string::npos;
         at = html.find("螺栓目录：", at + 1)) {
        ++named;
    }
    EXPECT_EQ(named, 4u); // the diameter and the proof load of each
}
#endif

TEST(BoltsCommand, ListsThreadsWithTheirClassesInEachFormat) {
    // "M12" stands for its three threads, and "M12x1.25" names one of them again. The output lists
    // that thread once and follows the order of the arguments, with M3.5 after the M12 rows, not
    // the order of the catalogue.
    const ProgramRun csv = boltcheck({"bolts", "--csv", "M12", "M3.5", "M12x1.25"});
    EXPECT_EQ(csv.exit_code, 0);
    EXPECT_EQ(csv.out,
              "thread,pitch_mm,As_mm2,4.6,4.8,5.6,5.8,6.8,8.8,9.8,10.9,12.9,As_source,"
              "proof_load_source\n"
              "M12,1.75,84.3,19000,26100,23600,32000,37100,48900,54800,70000,81800,printed,"
              "printed\n"
              "M12×1.5,1.5,88.1,19800,27300,24700,33500,38800,51100,57300,73100,85500,computed,"
              "computed\n"
              "M12×1.25,1.25,92.1,20700,28600,25800,35000,40500,53400,59900,76400,89300,computed,"
              "computed\n"
              "M3.5,0.6,6.78,1530,2100,1900,2580,2980,3940,4410,5630,6580,printed,printed\n");

    const ProgramRun table = boltcheck({"bolts"});
    EXPECT_EQ(table.exit_code, 0);
    std::istringstream lines(table.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line);
    }
    // Two heading lines come before one row for each of the 36 threads. This has to be an ASSERT,
    // because the rows are indexed right below.
    ASSERT_EQ(rows.size(), 2u + 36u);
    EXPECT_EQ(rows[2].substr(0, 3), "M3 ");
    EXPECT_EQ(rows.back().substr(0, 7), "M39×3 ");
    // The dash is class 9.8, which is not made in this size; a gap in the table keeps its column
    // instead of moving the later loads to the left.
    EXPECT_NE(rows.back().find("-  855000  999000   computed  computed"), std::string::npos)
        << rows.back();

    const ProgramRun json = boltcheck({"bolts", "--json"});
    EXPECT_EQ(json.exit_code, 0);
    const nlohmann::json threads = nlohmann::json::parse(json.out).at("threads");
    ASSERT_EQ(threads.size(), 36u);
    // An unknown name records a failure and returns a null value. Looking up a key in a non-const
    // null value gives null again instead of throwing, so the remaining expectations still run.
    const auto thread = [&threads](std::string_view name) {
        for (const nlohmann::json& entry : threads) {
            if (entry.at("thread") == name) {
                return entry;
            }
        }
        ADD_FAILURE() << "no " << name;
        return nlohmann::json{};
    };
    EXPECT_EQ(thread("M14×1.5")["proof_loads_n"]["9.8"],
              (nlohmann::json{{"newtons", 81200}, {"source", "computed"}}));
    EXPECT_EQ(thread("M14")["proof_loads_n"]["10.9"],
              (nlohmann::json{{"newtons", 95500}, {"source", "printed"}}));
    EXPECT_TRUE(thread("M18")["proof_loads_n"]["9.8"].is_null());
    // The source of the stress area and that of a proof load are independent: M39 has a printed
    // area, while its 8.8 load is computed.
    EXPECT_EQ(thread("M39")["stress_area_source"], "printed");
    EXPECT_EQ(thread("M39")["proof_loads_n"]["8.8"]["source"], "computed");
    EXPECT_EQ(thread("M3.5")["diameter_mm"], 3.5);
    EXPECT_EQ(thread("M3.5")["coarse"], true);

    // Standard output goes to a full device here, so the failed write has to show in the exit code
    // and the message instead of being lost.
    const ProgramRun full = boltcheck({"bolts"}, boltcli::testing::Stdout::FullDevice);
    EXPECT_EQ(full.exit_code, 74);
    EXPECT_NE(full.err.find("cannot write the output"), std::string::npos);
}

// Compares just the tail of the output, so the part listing the fields may change freely. The four
// names are the ones the catalogue test expects for the default field texts.
TEST(BoltsCommand, FieldsNameTheReferenceEngineBolts) {
    const ProgramRun fields = boltcheck({"fields"});
    EXPECT_EQ(fields.exit_code, 0);
    const std::string table = "\ncheck\tdiameter\tproof load\tbolt in the catalogue\n"
                              "conrod\tEdit9\tEdit10\tM12×1.25 10.9\n"
                              "head\tEdit15\tEdit16\tM12×1.5 10.9\n"
                              "main-bearing\tEdit20\tEdit21\tM16 10.9\n"
                              "flywheel\tEdit30\tEdit32\tM14×1.5 9.8\n";
    // Without this ASSERT a shorter output would make the unsigned subtraction below wrap around,
    // and substr would throw.
    ASSERT_GE(fields.out.size(), table.size());
    EXPECT_EQ(fields.out.substr(fields.out.size() - table.size()), table);
}

} // namespace
