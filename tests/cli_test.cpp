// Runs the built `boltcheck` as a user's script would: arguments, standard
// input not a terminal, exit code, standard output and standard error.
#include "tests/cli/program_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace boltcli::testing;

// Each row runs one check on its default field texts and pins three things: exit code 0, the
// verdict as the whole first line, and a silent standard error. The main bearing alone needs an
// option here, because it asks a question and a run without a terminal cannot answer it; without
// `--confirm` it would end with 64.
TEST(Boltcheck, DefaultChecksGiveVerdictTorqueAndExitCode) {
    const struct {
        std::vector<std::string> args;
        std::string verdict;
        std::string torque;
    } cases[] = {
        {{"conrod"}, "连杆安全系数为2.61>2，所以：安全!", "扭紧力矩：128 Nm"},
        {{"head"}, "缸盖螺栓安全系数为3.16>3.0，所以：安全!", "扭紧力矩：123 Nm"},
        {{"main-bearing", "--confirm", "yes"},
         "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!",
         "扭紧力矩：291 Nm"},
        {{"flywheel"}, "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "扭紧力矩：159 Nm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const ProgramRun run = boltcheck(c.args);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(first_line(run.out), c.verdict);
        // The newline on both sides makes this a match of a whole line, so an expected 128 Nm is
        // not met by a longer line that merely contains it.
        EXPECT_NE(run.out.find("\n" + c.torque + "\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Pins the exit codes of a single check: 0 safe, 1 not safe, 2 no result, 3 a fault in the
// calculation. `--factor ""` and `--cancel-factor` are different answers: the empty text is
// rejected with 2, while cancelling counts as a factor of -1.0, which 4.22 exceeds. With a comma
// as separator the untouched default '1.957' is itself a fault, so the last row gives the six
// fields it sets with commas, and the verdict then prints 2,61.
TEST(Boltcheck, OutcomesAndTheirExitCodes) {
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string out_first_line;
        std::string err;
    } cases[] = {
        {{"flywheel", "--set", "Edit31=5"}, 1, "飞轮螺栓不安全!", ""},
        {{"flywheel", "--set", "z=5"}, 1, "飞轮螺栓不安全!", ""},
        {{"main-bearing", "--confirm", "no"},
         2,
         "",
         "boltcheck: no result: the firing pressure was not confirmed\n"},
        {{"head", "--set", "z=8", "--factor", "abc"},
         2,
         "",
         "boltcheck: no result: the typed required factor is not a number\n"},
        {{"head", "--set", "z=8", "--factor", ""},
         2,
         "",
         "boltcheck: no result: the typed required factor is not a number\n"},
        {{"head", "--set", "z=8", "--factor", "-2"},
         0,
         "缸盖螺栓安全系数为4.22>-2.0，所以：安全!",
         ""},
        {{"head", "--set", "z=8", "--cancel-factor"},
         0,
         "缸盖螺栓安全系数为4.22>-1.0，所以：安全!",
         ""},
        {{"head", "--unit", "kgf/mm2"}, 1, "缸盖螺栓不安全!", ""},
        {{"conrod", "--set", "Edit1="}, 3, "", "'' is not a valid floating point value.\n"},
        {{"conrod", "--set", "L=0"}, 3, "", "Floating point division by zero.\n"},
        {{"conrod", "--decimal-separator", ","},
         3,
         "",
         "'1.957' is not a valid floating point value.\n"},
        {{"conrod", "--decimal-separator", ",", "--set", "G_rec=1,957", "--set", "G_rot=1,205",
          "--set", "G_cap=0,439", "--set", "r=52,5", "--set", "b=29,5", "--set", "t=1,7"},
         0,
         "连杆安全系数为2,61>2，所以：安全!",
         ""},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args) {
            joined += "[" + arg + "] ";
        }
        // The brackets keep an empty argument visible in a failure's trace: `--factor ""` shows as
        // `[--factor] []`.
        SCOPED_TRACE(joined);
        const ProgramRun run = boltcheck(c.args);
        EXPECT_EQ(run.exit_code, c.exit_code);
        // An empty expectation means that standard output is not looked at, so the no-result and
        // fault rows pin only the exit code and the exact standard error.
        if (!c.out_first_line.empty()) {
            EXPECT_EQ(first_line(run.out), c.out_first_line);
        }
        EXPECT_EQ(run.err, c.err);
    }
}

// With `--json` the message of a fault or a missing result travels in the object on standard
// output, without the newline that ends it on standard error. The exit code is the same as in the
// text form.
TEST(Boltcheck, JsonCarriesOutcomeAndHeldValues) {
    const ProgramRun safe = boltcheck({"conrod", "--json"});
    EXPECT_EQ(safe.exit_code, 0);
    const auto json = nlohmann::json::parse(safe.out);
    EXPECT_EQ(json["check"], "conrod");
    EXPECT_EQ(json["outcome"], "safe");
    EXPECT_EQ(json["verdict"], "连杆安全系数为2.61>2，所以：安全!");
    EXPECT_EQ(json["torque"], "128");
    EXPECT_EQ(json["message"], "");
    EXPECT_EQ(json["values"]["n13"], 4160.0);
    // The tolerance is half a unit in the fifth decimal, so the value has to round to the five
    // decimals written here; the verdict shows the same figure as 2.61.
    EXPECT_NEAR(json["values"]["k"].get<double>(), 2.60785, 5e-6);

    // A zero here stops the calculation part way. The values reached before the division are still
    // reported, so `Q` is there, while `k`, which was not reached, is left out rather than given
    // as null or zero.
    const ProgramRun fault = boltcheck({"head", "--json", "--set", "Edit13=0"});
    EXPECT_EQ(fault.exit_code, 3);
    const auto faulted = nlohmann::json::parse(fault.out);
    EXPECT_EQ(faulted["outcome"], "fault");
    EXPECT_EQ(faulted["verdict"], "");
    EXPECT_EQ(faulted["message"], "Floating point division by zero.");
    EXPECT_TRUE(faulted["values"].contains("Q"));
    EXPECT_FALSE(faulted["values"].contains("k"));

    // A rejected factor is a no-result row in the words of the others.
    for (const char* factor : {"abc", ""}) {
        const ProgramRun rejected =
            boltcheck({"head", "--json", "--set", "z=5", "--factor", factor});
        EXPECT_EQ(rejected.exit_code, 2);
        const auto row = nlohmann::json::parse(rejected.out);
        EXPECT_EQ(row["outcome"], "no-result");
        EXPECT_EQ(row["message"],
                  "boltcheck: no result: the typed required factor is not a number");
    }

    // Field texts are the user's bytes: a text that is not UTF-8 still gives valid JSON.
    const ProgramRun bytes = boltcheck({"conrod", "--json", "--set", "Edit1=\xff\x01"});
    EXPECT_EQ(bytes.exit_code, 3);
    EXPECT_EQ(nlohmann::json::parse(bytes.out)["outcome"], "fault");
}

// A command line that cannot be run ends with 64, prints nothing on standard output and says one
// line on standard error. `D_h` is refused for conrod although head has a field of that name, so
// names are looked up per check. An empty `said` is found in any text, so those rows pin only the
// code, the silence and the single line.
TEST(Boltcheck, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{}, ""},
        {{"crankshaft"},
         "no check or command 'crankshaft': the checks are conrod, head, main-bearing, "
         "flywheel"},
        {{"conrod", "--set", "Edit99=1"}, "Edit99"},
        {{"conrod", "--set", "D_h=1"}, "D_h"},
        {{"conrod", "--set", "Edit1"}, "NAME=TEXT"},
        {{"conrod", "--unit", "psi"}, ""},
        {{"conrod", "--decimal-separator", ",,"}, "one character"},
        {{"head", "--factor", "2", "--cancel-factor"}, ""},
        {{"head", "--set", "z=8"}, "--factor"},
        {{"main-bearing"},
         "--confirm no (the question: 最大爆发压力值是130Bar吗? 如果是，继续计算；"},
        {{"sweep", "conrodx"},
         "boltcheck: no check 'conrodx': the checks are conrod, head, main-bearing, flywheel\n"},
        {{"limits", "conrodx", "--json"}, "no check 'conrodx': the checks are conrod, head"},
        {{"conrod", "--bogus"}, "--bogus (run with --help for more information)\n"},
        {{"conrod", "--jobs", "0"}, "--jobs"},
        {{"report"}, "--out is required"},
        {{"limits"}, "CHECK is required"},
        // A control byte of the bolt's text is written escaped.
        {{"conrod", "--bolt", "M12\x1b[2J"}, "'M12\\x1B[2J' is not a bolt"},
    };
    for (const auto& c : cases) {
        // The first row has no arguments, and `back()` on an empty vector is undefined, hence the
        // test before it.
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        const ProgramRun run = boltcheck(c.args);
        EXPECT_EQ(run.exit_code, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // One failure, one line, a quoted question's lines run on.
        EXPECT_EQ(count_of(run.err, "\n"), 1U) << run.err;
    }
}

// The same command lines that end with 64 when standard input is no terminal are asked about here.
// The second argument is what the user types, and the messages are searched for in `out`, prompts
// and failures alike.
TEST(Boltcheck, AsksOnTheTerminalWhenNoOptionAnswers) {
    const ProgramRun factor = boltcheck_on_terminal({"head", "--set", "z=8"}, "2.5\n");
    EXPECT_EQ(factor.exit_code, 0) << factor.out;
    EXPECT_NE(factor.out.find("请输入安全系数"), std::string::npos) << factor.out;
    EXPECT_NE(factor.out.find("缸盖螺栓安全系数为4.22>2.5，所以：安全!"), std::string::npos);

    // A rejected factor is said once, as the run ends without a result.
    const ProgramRun rejected = boltcheck_on_terminal({"head", "--set", "z=8"}, "x\n");
    EXPECT_EQ(rejected.exit_code, 2) << rejected.out;
    // Counted rather than searched for, since a message given both at the prompt and at the end of
    // the run would satisfy a plain search.
    EXPECT_EQ(count_of(rejected.out, "the typed required factor is not a number"), 1u)
        << rejected.out;

    // The confirmation shows its three lines, then takes a yes after a reply it does not know.
    const ProgramRun confirmed = boltcheck_on_terminal({"main-bearing"}, "maybe\ny\n");
    EXPECT_EQ(confirmed.exit_code, 0) << confirmed.out;
    // A terminal turns each newline written to it into a carriage return and a newline, so the
    // question's lines end in `\r\n` here and not in the bare `\n` of the other tests.
    EXPECT_NE(confirmed.out.find("最大爆发压力值是130Bar吗?\r\n如果是，继续计算；\r\n"),
              std::string::npos)
        << confirmed.out;
    EXPECT_NE(confirmed.out.find("主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!"),
              std::string::npos);

    // A typed no ends as `--confirm no` does, with 2.
    const ProgramRun declined = boltcheck_on_terminal({"main-bearing"}, "n\n");
    EXPECT_EQ(declined.exit_code, 2) << declined.out;
}

// A batch of variants: one output row each, bad rows reported in place, the
// worst row deciding the exit code.
TEST(BoltcheckBatch, ReportsEveryVariantInItsOwnRow) {
    const std::string fixture = BOLTCHECK_TEST_DATA "/head_variants.csv";
    const ProgramRun run = boltcheck({"head", "--csv", fixture});
    // The fixture holds safe, unsafe and faulted rows, and 3 is the highest of their codes.
    // Standard error stays empty because a row's fault goes into its `message` column.
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.err, "");
    // Compared byte for byte. The input columns come back as they were given, blanks around 81250
    // included, and a field holding a comma or a newline is quoted again. `k` keeps its full
    // precision where the verdict rounds it, 3.164447936861203 against 3.16, and an unsafe row has
    // a `k` but no torque.
    EXPECT_EQ(run.out,
              "Edit16,z,D_h,outcome,verdict,torque,k,message\n"
              "73100,6,97.5,safe,缸盖螺栓安全系数为3.16>3.0，所以：安全!,123,"
              "3.164447936861203,\n"
              "73100,4,97.5,unsafe,缸盖螺栓不安全!,,2.1096319579074687,\n"
              " 81250 ,6,97.5,safe,缸盖螺栓安全系数为3.52>3.0，所以：安全!,137,"
              "3.517255743775277,\n"
              "\"1,5\",6,97.5,fault,,,,\"'1,5' is not a valid floating point value.\"\n"
              "73100,6,0,fault,,,,Floating point division by zero.\n"
              "73100,\"6\n\",97.5,fault,,,,\"'6\n' is not a valid floating point value.\"\n");

    // Standard input serves as well, and JSON gives one object a line with its line number.
    const ProgramRun json = boltcheck({"head", "--csv", "-", "--json"}, fixture.c_str());
    EXPECT_EQ(json.exit_code, 3);
    std::istringstream lines(json.out);
    std::vector<std::size_t> line_numbers;
    // Reading by lines works even for the row whose field holds a newline, because JSON writes
    // that newline as an escape inside the string.
    for (std::string line; std::getline(lines, line);) {
        line_numbers.push_back(nlohmann::json::parse(line)["line"].get<std::size_t>());
    }
    EXPECT_EQ(line_numbers, (std::vector<std::size_t>{2, 3, 4, 5, 6, 7}));
}

// A batch streams: a file of 300,000 variants needs no more memory than one of a few.
TEST(BoltcheckBatch, MemoryStaysFlatWhateverTheFileLength) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP()
        << "AddressSanitizer keeps freed memory in quarantine, so the peak grows with the rows";
#endif
    const std::string small = ::testing::TempDir() + "/few_variants.csv";
    const std::string large = ::testing::TempDir() + "/many_variants.csv";
    std::ofstream(small) << "n,F\n3200,76400\n2400,60000\n";
    {
        // The stream's own block closes it, and so flushes all rows, before the program reads the
        // file.
        std::ofstream rows(large);
        rows << "n,F\n";
        for (int i = 0; i < 300'000; ++i) {
            rows << 1000 + i % 4000 << ',' << 50000 + i % 40000 << '\n';
        }
    }
    // The two-row run is the yardstick: it carries the fixed cost of starting the program, so that
    // only growth with the number of rows is left to compare.
    const ProgramRun few = boltcheck({"conrod", "--csv", small});
    const ProgramRun many = boltcheck({"conrod", "--csv", large});
    EXPECT_EQ(many.exit_code, 1);
    // This also gives the memory bound its force: the output is over 19,000 KiB and the allowance
    // below is 4096 KiB, so a program that held its output back until the end would exceed it.
    EXPECT_GT(many.out.size(), 20'000'000u);
    EXPECT_LT(many.peak_memory_kib, few.peak_memory_kib + 4096)
        << few.peak_memory_kib << " KiB for two rows";
    std::remove(large.c_str());
}

TEST(BoltcheckBatch, ExitCodesAndMalformedInput) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string csv;
        int exit_code;
        std::string err;
    } cases[] = {
        {"all safe", {"flywheel"}, "z,F\n6,81200\n6,69719\n", 0, ""},
        {"one not safe", {"flywheel"}, "z,F\n6,81200\n5,81200\n", 1, ""},
        {"a rejected factor", {"head", "--factor", "x"}, "z\n8\n6\n", 2, ""},
        {"a declined confirmation", {"main-bearing", "--confirm", "no"}, "D\n96\n", 2, ""},
        {"a question no option answers",
         {"head"},
         "z\n6\n8\n",
         64,
         "boltcheck: line 3: this bolt count needs a required safety factor"},
        {"too many fields",
         {"conrod"},
         "n\n3200\n\n3200,1\n",
         64,
         "boltcheck: line 4: 2 fields where the first line names 1\n"},
        {"a stray quote",
         {"conrod"},
         "n\n32\"00\n",
         64,
         "boltcheck: line 2: a quote stands inside an unquoted field or after a closing quote\n"},
        {"an open quote",
         {"conrod"},
         "n\n3200\n\"3200\n",
         64,
         "boltcheck: line 3: a quoted field is not closed\n"},
        {"an unknown field", {"conrod"}, "n,D_h\n1,2\n", 64, "boltcheck: line 1: no field 'D_h'"},
        {"a field named twice",
         {"conrod"},
         "Edit1,n\n1,2\n",
         64,
         "boltcheck: line 1: the field 'n' is named twice\n"},
        {"no header", {"conrod"}, "", 64, "boltcheck: the CSV input is empty"},
    };
    const std::string path = ::testing::TempDir() + "/variants.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream truncates the file of the case before and is closed at the end of
        // this statement, so the program sees the whole text.
        std::ofstream(path, std::ios::binary) << c.csv;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--csv", path});
        const ProgramRun run = boltcheck(args);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // Only the beginning of standard error is compared, so an expectation may stop before the
        // wording's end, and an empty one accepts whatever was written.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
    // An input file that cannot be opened counts as a usage error, 64, unlike an output file that
    // cannot be written, which gives 74.
    EXPECT_EQ(boltcheck({"conrod", "--csv", "/nonexistent/variants.csv"}).exit_code, 64);
}

#ifdef BOLTCHECK_WITH_REPORT
// The report as a file a designer keeps: a PDF that opens, with its verdicts as text
// and its font inside; an HTML file; and a file name it refuses.
TEST(BoltcheckReport, WritesPdfAndHtml) {
    const std::string pdf = ::testing::TempDir() + "/report.pdf";
    const ProgramRun written = boltcheck({"report", "--confirm", "yes", "--out", pdf});
    ASSERT_EQ(written.exit_code, 0) << written.err;
    EXPECT_EQ(run_program({"pdfinfo", pdf}).exit_code, 0);
    const ProgramRun text = run_program({"pdftotext", pdf, "-"});
    for (const char* line :
         {"连杆安全系数为2.61>2，所以：安全!", "缸盖螺栓安全系数为3.16>3.0，所以：安全!",
          "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!",
          "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line;
    }
    const ProgramRun fonts = run_program({"pdffonts", pdf});
    // `pdffonts` lists whether each font is embedded and then whether it is a subset. At least one
    // yes has to appear, and no font may have no in both columns.
    EXPECT_NE(fonts.out.find("yes"), std::string::npos) << fonts.out;
    EXPECT_EQ(fonts.out.find(" no  no "), std::string::npos) << fonts.out;

    const std::string html = ::testing::TempDir() + "/report.html";
    // Declining the confirmation does not stop a report: it is written and ends with 0, where the
    // main-bearing check by itself ends with 2.
    EXPECT_EQ(boltcheck({"report", "--confirm", "no", "--out", html}).exit_code, 0);
    EXPECT_NE(slurp(html).find("<html"), std::string::npos);

    // Three refusals follow: an ending that is no report format and a missing `--confirm` are
    // usage errors, while a well-formed name in a folder that does not exist fails only as a
    // write, with 74.
    EXPECT_EQ(boltcheck({"report", "--confirm", "yes", "--out", "report.txt"}).exit_code, 64);
    EXPECT_EQ(boltcheck({"report", "--out", html}).exit_code, 64);
    EXPECT_EQ(boltcheck({"report", "--confirm", "yes", "--out", "/nonexistent/r.pdf"}).exit_code,
              74);
}

// The document block takes its title, number and revision from the command
// line, and leaves the cells nothing gave blank.
TEST(BoltcheckReport, TheDocumentBlockTakesTitleNumberAndRevision) {
    const std::string html = ::testing::TempDir() + "/document.html";
    ASSERT_EQ(boltcheck({"report", "--confirm", "yes", "--title", "方案 <B>", "--number",
                         "BC-2027-001", "--revision", "C", "--out", html})
                  .exit_code,
              0);
    const std::string text = slurp(html);
    // Whole table rows are searched for, which ties each value to its label. The title's angle
    // brackets must come out escaped, or a browser would take `<B>` for markup.
    for (const char* row :
         {"<tr><td>标题</td><td>方案 &lt;B&gt;</td></tr>",
          "<tr><td>文件编号</td><td>BC-2027-001</td></tr>", "<tr><td>版本</td><td>C</td></tr>",
          "<tr><td>项目</td><td></td></tr>"}) {
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    EXPECT_NE(text.find("<title>螺栓强度校核 [根据Velkaro柴油机设计计算] — 方案 &lt;B&gt;</title>"),
              std::string::npos);
}

// The drawing program gives Qt a private runtime folder where the user's is
// missing or one Qt refuses (a root shell, cron, sudo): nothing on standard
// error, and the folder gone once the report is written.
TEST(BoltcheckReport, NoRuntimeFolderWarningsAndNoneLeftBehind) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::path(::testing::TempDir()) / "runtime_cases";
    // Whatever an earlier, interrupted run left here would be mistaken for a leftover of this one.
    fs::remove_all(tmp);
    fs::create_directories(tmp / "open");
    fs::permissions(tmp / "open", fs::perms::all);
    const std::string pdf = (tmp / "r.pdf").string();
    // Temporary folders are sent into `tmp`, so that one left behind shows up in the listing at
    // the end.
    const std::string tmpdir = "TMPDIR=" + tmp.string();
    const std::vector<std::vector<std::string>> environments{
        {"env", "-u", "XDG_RUNTIME_DIR", tmpdir},
        {"env", "XDG_RUNTIME_DIR=" + (tmp / "open").string(), tmpdir},
        {"env", "XDG_RUNTIME_DIR=" + (tmp / "not-there").string(), tmpdir},
    };
    for (const auto& environment : environments) {
        for (const char* out : {"r.pdf", "r.svg"}) {
            // The environment comes first because `env` treats what follows its own options and
            // assignments as the command to run.
            std::vector<std::string> args = environment;
            args.emplace_back(BOLTCHECK_PATH);
            if (std::string(out) == "r.pdf") {
                args.insert(args.end(), {"report", "--confirm", "yes", "--out", pdf});
            } else {
                args.insert(args.end(), {"sweep", "conrod", "--vary", "n=1000:3000", "--plot",
                                         (tmp / out).string()});
            }
            const ProgramRun run = run_program(args);
            EXPECT_EQ(run.exit_code, 0) << environment[1] << ' ' << out;
            EXPECT_EQ(run.err, "") << environment[1] << ' ' << out;
        }
    }
    for (const auto& entry : fs::directory_iterator(tmp)) {
        // Only the entry's own name is searched: the full path contains `runtime_cases` and would
        // always match.
        EXPECT_EQ(entry.path().filename().string().find("runtime"), std::string::npos)
            << entry.path();
    }
    fs::remove_all(tmp);
}

// A required factor given on the command line also answers the head's other
// bolt counts in the report's margins, as it does for `boltcheck limits`.
TEST(BoltcheckReport, AGivenFactorAnswersTheMarginsBoltCounts) {
    const std::string html = ::testing::TempDir() + "/factor.html";
    const std::string asked_for = "5 个时须另给要求安全系数";
    ASSERT_EQ(boltcheck({"report", "--confirm", "yes", "--out", html}).exit_code, 0);
    // The first report shows that the request does appear without a factor; otherwise its absence
    // from the second would prove nothing. Both runs write the same file, so the second replaces
    // the first.
    EXPECT_NE(slurp(html).find(asked_for), std::string::npos);
    ASSERT_EQ(boltcheck({"report", "--confirm", "yes", "--factor", "2.5", "--out", html}).exit_code,
              0);
    EXPECT_EQ(slurp(html).find(asked_for), std::string::npos);
}
#endif

TEST(Boltcheck, HelpAndFieldList) {
    const ProgramRun help = boltcheck({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("main-bearing"), std::string::npos);
    EXPECT_NE(help.out.find("64 usage error"), std::string::npos);

    const ProgramRun fields = boltcheck({"fields"});
    EXPECT_EQ(fields.exit_code, 0);
    // The columns are separated by tabs. A field shared by several checks has one line with the
    // checks joined by commas, as `Edit12` below; that search stops after the third column and
    // leaves the rest open.
    EXPECT_NE(fields.out.find("Edit13\tD_h\thead\t缸盖上承压面直径\tmm\t97.5\n"),
              std::string::npos);
    EXPECT_NE(fields.out.find("Edit12\tp\thead,main-bearing\t"), std::string::npos);
}

} // namespace
