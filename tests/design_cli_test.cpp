// `boltcheck design` and `--design`, run as a user's script runs them.
#include "tests/cli/program_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using boltcli::testing::boltcheck;
using boltcli::testing::count_of;
using boltcli::testing::ProgramRun;
using boltcli::testing::run_program;
using boltcli::testing::slurp;
using boltcli::testing::temp_path;
using boltcli::testing::write_file;

const std::string kHeader = "format = \"boltcheck-design\"\nversion = 1\n";

// A design file written by `boltcheck design` with `args`; its path.
std::string design_file(const std::string& name, std::vector<std::string> args) {
    // The path is fixed by the name alone, so a test that needs two designs at once must give them
    // two names.
    const std::string path = temp_path(name);
    // The subcommand has to lead and `--out` is added last: callers pass only the options that
    // make up the design.
    args.insert(args.begin(), "design");
    args.insert(args.end(), {"--out", path});
    const ProgramRun run = boltcheck(args);
    // gtest's ASSERT macros need a function that returns void, so this one can only use EXPECT.
    // After a failed run the path still goes back and the caller carries on with it.
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    return path;
}

// Runs the same check twice, once from a saved design and once straight from the options, and
// compares standard error, exit code and output. No expected figures are written down, so the test
// holds when the calculation or its wording changes, as long as both ways change alike.
TEST(DesignCommand, ACheckOfAWrittenDesignIsTheCheckOfItsOptions) {
    // `design` holds the options for writing the file and `check` the full command that should
    // match it. The flywheel case shows why they are separate: a design names the check a bolt is
    // for (`flywheel=M16-10.9`), while the check itself takes the bolt alone.
    const struct {
        std::vector<std::string> design;
        std::vector<std::string> check;
    } cases[] = {
        {{"--set", "n=3500"}, {"conrod", "--set", "n=3500"}},
        // The answers travel with the design.
        {{"--set", "Edit14=5", "--factor", "2,5 ", "--decimal-separator", ","},
         {"head", "--set", "Edit14=5", "--factor", "2,5 ", "--decimal-separator", ","}},
        {{"--unit", "kgf/mm2", "--set", "Edit12=1.3", "--confirm", "no"},
         {"main-bearing", "--unit", "kgf/mm2", "--set", "Edit12=1.3", "--confirm", "no"}},
        {{"--bolt", "flywheel=M16-10.9"}, {"flywheel", "--bolt", "M16-10.9"}},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check[0]);
        const std::string file =
            design_file("case" + std::to_string(i++) + ".boltcheck.toml", c.design);
        // Only the check's name and the file are passed. Whatever else the direct run was told has
        // to come out of the design.
        std::vector<std::string> from_file = {c.check[0], "--design", file};
        // The factor is saved as the text that was typed, `2,5 `, so the run that reads it must be
        // told that the comma is the decimal separator, just as the direct run is.
        if (c.check[0] == "head") {
            from_file.insert(from_file.end(), {"--decimal-separator", ","});
        }
        const ProgramRun by_file = boltcheck(from_file);
        const ProgramRun by_options = boltcheck(c.check);
        EXPECT_EQ(by_file.err, by_options.err);
        EXPECT_EQ(by_file.exit_code, by_options.exit_code);
        EXPECT_EQ(by_file.out, by_options.out);
    }
}

#ifdef BOLTCHECK_WITH_REPORT
// A report from a design file names the file and the SHA-256 of its bytes,
// fills its document block from the file's [document] table (the options
// over it), names the catalogue bolts the file chose, and carries the
// design's text in an appendix; changed by an option, it names the file as
// its base and digests the design as it would be saved.
TEST(DesignCommand, AReportTracesItsDesign) {
    // One file with fields, a document block, an answer and a bolt, so a single report can show
    // that each of them arrives. All three reports below start from it and write to the same html
    // path, which is why the text is read again after each run.
    const std::string file =
        write_file("traced.boltcheck.toml",
                   kHeader + "[fields]\nEdit1 = \"3500\"\nEdit9 = \"12\"\nEdit10 = \"48900\"\n"
                             "[document]\ntitle = \"四缸机\"\nengine = \"4D96\"\nnumber = \"N-1\"\n"
                             "[answers]\nfiring_pressure_confirmed = true\n"
                             "[catalogue]\nconrod = \"M12-8.8\"\n");
    const std::string html = temp_path("traced.html");
    ProgramRun run = boltcheck({"report", "--design", file, "--out", html});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::string text = slurp(html);
    // `sha256sum` gives a digest that does not depend on the program under test. It prints the 64
    // hex digits first and the file name after them, hence the `substr`. The file must pass
    // `design --check` before it is digested.
    const std::string digest = boltcheck({"design", "--check", file}).exit_code == 0
                                   ? run_program({"sha256sum", file}).out.substr(0, 64)
                                   : "";
    // SHA-256 is 256 bits, 64 hex digits. The test stops at any other length, because a search for
    // a shorter text would prove little about the report.
    ASSERT_EQ(digest.size(), 64u);
    EXPECT_NE(text.find(digest), std::string::npos);
    EXPECT_NE(text.find("<tr><td>标题</td><td>四缸机</td></tr>"), std::string::npos);
    EXPECT_NE(text.find("<tr><td>发动机</td><td>4D96</td></tr>"), std::string::npos);
    EXPECT_NE(text.find("<tr><td>文件编号</td><td>N-1</td></tr>"), std::string::npos);
    EXPECT_NE(text.find("traced.boltcheck.toml</span></td></tr>"), std::string::npos);
    EXPECT_NE(text.find("M12 8.8</span>，ISO 898-1 表列值"), std::string::npos);
    EXPECT_NE(text.find("<h2>附录　设计文本</h2>"), std::string::npos);
    // The appendix is HTML, so the quotes of the TOML text appear as `&quot;`. A search for plain
    // quotes would miss the line.
    EXPECT_NE(text.find("Edit1 = &quot;3500&quot;"), std::string::npos);
    // The confirmation came from the file: nothing was asked.
    EXPECT_NE(text.find("回答“是”，已确认"), std::string::npos);

    run = boltcheck({"report", "--design", file, "--set", "Edit1=3600", "--out", html});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    text = slurp(html);
    EXPECT_NE(text.find("traced.boltcheck.toml</span> 经修改"), std::string::npos);
    // The report no longer describes the file's bytes, so their digest must be gone from it.
    EXPECT_EQ(text.find(digest), std::string::npos);
    EXPECT_NE(text.find("Edit1 = &quot;3600&quot;"), std::string::npos);

    // A document name given over the file's is the design changed, and kept in its text.
    run = boltcheck({"report", "--design", file, "--number", "N-2", "--out", html});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    text = slurp(html);
    EXPECT_NE(text.find("<tr><td>文件编号</td><td>N-2</td></tr>"), std::string::npos);
    EXPECT_NE(text.find("traced.boltcheck.toml</span> 经修改"), std::string::npos);
    EXPECT_NE(text.find("number = &quot;N-2&quot;"), std::string::npos);
}

// On a Chinese desktop the appendix is set in the same face as anywhere: its
// text copied out of the PDF is the design's text, quotes and characters
// whole, and reads as the same design.
TEST(DesignCommand, TheAppendixCopiesOutOfThePdfUnderAChineseLocale) {
    // The locale is built in a temporary folder and found through LOCPATH, so the test needs
    // neither an installed Chinese locale nor the right to install one.
    const std::string locales = temp_path("locales");
    // `localedef` runs only when the folder does not yet hold the locale, so one made by an
    // earlier run is used again.
    if (run_program({"mkdir", "-p", locales}).exit_code != 0 ||
        (run_program({"test", "-d", locales + "/zh_CN.UTF-8"}).exit_code != 0 &&
         run_program({"localedef", "-i", "zh_CN", "-f", "UTF-8", locales + "/zh_CN.UTF-8"})
                 .exit_code != 0)) {
        GTEST_SKIP() << "zh_CN.UTF-8 cannot be made here (localedef and the locales package)";
    }
    const std::string design = design_file("chinese.boltcheck.toml", {"--confirm", "yes"});
    const std::string pdf = temp_path("chinese.pdf");
    // `env` sets the locale for this one child process and leaves the test's own environment as it
    // was.
    const ProgramRun run = run_program({"env", "LANG=zh_CN.UTF-8", "LC_ALL=zh_CN.UTF-8",
                                        "LOCPATH=" + locales, BOLTCHECK_PATH, "report", "--design",
                                        design, "--cancel-factor", "--out", pdf});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // pdftotext gives a run of blanks as one.
    const auto single_blanks = [](std::string text) {
        // Each pass takes one blank out of the first pair found, until no pair is left: three
        // blanks become two, then one.
        for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) {
            text.erase(at, 1);
        }
        return text;
    };
    const std::string copied = single_blanks(run_program({"pdftotext", pdf, "-"}).out);
    // The saved text needs the same treatment, since the writer puts two blanks before the `#` of
    // a field's note. Left as they are, those lines would not be found in the extracted text.
    const std::string saved = single_blanks(slurp(design));
    std::string extracted;
    for (std::size_t at = 0; at < saved.size();) {
        // On a last line without a line end `end` is npos. `substr` then stops at the end of the
        // text, and the step below sets `at` to the size, which ends the loop.
        const std::size_t end = saved.find('\n', at);
        const std::string line = saved.substr(at, end - at);
        EXPECT_NE(copied.find(line), std::string::npos) << line;
        // Only lines found in the PDF are collected, so the file made from them stands for what a
        // reader could copy, not for the saved design.
        extracted += copied.find(line) != std::string::npos ? line + "\n" : "";
        at = end == std::string::npos ? saved.size() : end + 1;
    }
    // Copied back into a file, the lines give the same results.
    const std::string back = write_file("copied.boltcheck.toml", extracted);
    EXPECT_EQ(boltcheck({"conrod", "--design", back}).out,
              boltcheck({"conrod", "--design", design}).out);
}
#endif

TEST(DesignCommand, OptionsAndBatchRowsOverrideTheDesign) {
    const std::string file = design_file("base.boltcheck.toml", {"--set", "n=3500"});
    // `n` and `Edit1` name the same field. The 3000 given as an option must win over the 3500 in
    // the file, whichever name is used.
    EXPECT_EQ(boltcheck({"conrod", "--design", file, "--set", "Edit1=3000"}).out,
              boltcheck({"conrod", "--set", "n=3000"}).out);
    // The heading names the field that each row sets. Edit2 comes from the row, while the speed of
    // 3500 has to come from the design for both rows.
    const std::string csv = write_file("rows.csv", "Edit2\n1.957\n2.2\n");
    EXPECT_EQ(boltcheck({"conrod", "--design", file, "--csv", csv}).out,
              boltcheck({"conrod", "--set", "n=3500", "--csv", csv}).out);
    EXPECT_EQ(boltcheck({"limits", "conrod", "--design", file}).out,
              boltcheck({"limits", "conrod", "--set", "n=3500"}).out);
}

TEST(DesignCommand, ASetOfACatalogueFieldDropsTheBoltAndIsNoUsageError) {
    // Two bolts are chosen so that dropping the edited one can be told from dropping the whole
    // table.
    const std::string file = design_file(
        "bolted.boltcheck.toml", {"--bolt", "conrod=M12x1.25-10.9", "--bolt", "head=M10-8.8"});
    EXPECT_NE(slurp(file).find("conrod = \"M12x1.25-10.9\""), std::string::npos);
    // Without `--out` the design is printed, so the edited text is read from standard output and
    // the file stays as it was.
    const ProgramRun edited = boltcheck({"design", "--design", file, "--set", "Edit10=80000"});
    EXPECT_EQ(edited.exit_code, 0) << edited.err;
    EXPECT_EQ(edited.out.find("conrod = "), std::string::npos);
    EXPECT_NE(edited.out.find("head = \"M10-8.8\""), std::string::npos);
    EXPECT_EQ(boltcheck({"conrod", "--design", file, "--set", "d=10"}).exit_code, 0);
}

TEST(DesignCommand, AFieldLeftOutIsSaidOnceOnStandardError) {
    // The unit and Edit1 are given and the other fields are not, so the notice has to start its
    // list at Edit2.
    const std::string file =
        write_file("short.boltcheck.toml",
                   kHeader + "pressure_unit = \"Bar\"\n[fields]\n" + "Edit1 = \"3500\"\n");
    const ProgramRun run = boltcheck({"conrod", "--design", file});
    EXPECT_EQ(run.out, boltcheck({"conrod", "--set", "n=3500"}).out);
    EXPECT_EQ(count_of(run.err, "leaves out"), 1u) << run.err;
    EXPECT_NE(run.err.find("leaves out Edit2, Edit3,"), std::string::npos) << run.err;
    // The comma is part of the search: plain `Edit1` would also match Edit10 or Edit12, which the
    // list may rightly name.
    EXPECT_EQ(run.err.find("Edit1,"), std::string::npos);
}

TEST(DesignCommand, ABadOrMissingFileExits65Or66WithWhereAndWhy) {
    struct BadFile {
        const char* name;
        std::string text;
        std::string where_and_why;
    };
    const BadFile bad_files[] = {
        {"bad.boltcheck.toml", kHeader + "[fields]\nEdit2 = 1.957\n",
         "bad.boltcheck.toml:4:9: Edit2 takes a text in quotes"},
        // toml++'s reason, escaped once.
        {"bad_syntax.boltcheck.toml", kHeader + "[fields\nEdit1 = \"3\"\n",
         "bad_syntax.boltcheck.toml:3:8: Error while parsing table header: expected ']', saw "
         "'\\n'\n"},
        // A bolt the catalogue does not hold, as any unknown value.
        {"unknown_bolt.boltcheck.toml", kHeader + "[catalogue]\nhead = \"M99-1.1\"\n",
         "unknown_bolt.boltcheck.toml:4:8: head = \"M99-1.1\": "},
    };
    for (const BadFile& file : bad_files) {
        const std::string bad = write_file(file.name, file.text);
        // Each bad file goes through each command that takes a design. The whole file must be good
        // even for a check that does not use the faulty part: `conrod` is refused for an unknown
        // head bolt too.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"conrod", "--design", bad},
              {"head", "--design", bad},
              {"limits", "head", "--design", bad},
              {"sweep", "conrod", "--vary", "n=3000:4000", "--design", bad},
              {"design", "--design", bad},
              {"design", "--check", bad}}) {
            SCOPED_TRACE(std::string(file.name) + " " + args[0] + " " + args[1]);
            const ProgramRun run = boltcheck(args);
            // The exit codes follow sysexits: 65 for a file that opens but whose content is bad,
            // 66 for one that cannot be opened. Standard output stays empty, so a script cannot
            // take half a result for a whole one.
            EXPECT_EQ(run.exit_code, 65);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(file.where_and_why), std::string::npos) << run.err;
        }
    }
    const ProgramRun missing = boltcheck({"head", "--design", temp_path("none.boltcheck.toml")});
    EXPECT_EQ(missing.exit_code, 66);
    EXPECT_NE(missing.err.find("cannot open the design"), std::string::npos);
    EXPECT_EQ(boltcheck({"design", "--check", temp_path("none.boltcheck.toml")}).exit_code, 66);

    const ProgramRun good = boltcheck({"design", "--check", design_file("g.boltcheck.toml", {})});
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(good.out, "ok\n");
    EXPECT_EQ(good.err, "");
}

TEST(DesignCommand, ATextNoDesignCanHoldIsRefusedAndNoFileIsWritten) {
    const std::string path = temp_path("refused.boltcheck.toml");
    // ED A0 80 is the surrogate U+D800 put into UTF-8 form, which UTF-8 forbids. The text comes
    // from the command line, so this is a usage error, 64, and not the 65 of a bad file.
    const ProgramRun run = boltcheck({"design", "--set", "Edit5=\xED\xA0\x80", "--out", path});
    EXPECT_EQ(run.exit_code, 64);
    EXPECT_NE(run.err.find("Edit5's text is not valid UTF-8"), std::string::npos) << run.err;
    EXPECT_EQ(slurp(path), "");
    // `/dev/full` opens normally and fails on writing with "no space left", which reaches the
    // error path after the open. The expected 74 is the sysexits code for an input or output
    // error.
    const ProgramRun full = boltcheck({"design", "--out", "/dev/full"});
    EXPECT_EQ(full.exit_code, 74);
}

} // namespace
