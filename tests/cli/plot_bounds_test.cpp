// What `boltcheck` refuses before it draws, and what the drawing program
// refuses when it is fed directly: ranges too narrow for a plot's ticks,
// titles too long to lay out, output names that are not UTF-8; and the
// largest sweep drawn in bounded time (under a timeout only a hang would
// reach: it is drawn in well under a second).
#include "tests/cli/program_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace boltcli::testing;
namespace fs = std::filesystem;

// Leftovers of an earlier run are removed first, so that a later holds_nothing sees only what this
// run wrote.
fs::path empty_folder(const std::string& name) {
    const fs::path folder = temp_path(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A default-constructed directory_iterator is the end iterator, so the two are equal only when the
// folder has no entry. The folder must exist: the constructor throws otherwise.
bool holds_nothing(const fs::path& folder) {
    return fs::directory_iterator(folder) == fs::directory_iterator();
}

TEST(PlotBounds, ARangeTooNarrowToPlotIsRefusedBeforeAnythingIsDrawn) {
    const fs::path folder = empty_folder("narrow");
    const std::string plot = (folder / "x.svg").string();
    // Each way of being too narrow has its case. 1.0000000000000002 is the next double after 1;
    // 1e-300 to 2e-300 doubles its value but is tiny in itself; doubles near 3200 lie about
    // 4.5e-13 apart, so that range spans some two steps; and 50.000000000000001 reads as exactly
    // 50, since doubles there lie about 7e-15 apart. The last case puts a wide range first, so the
    // message has to pick out the second one. The refused range must stay last in its list,
    // because the checks use vary.back().
    const std::vector<std::vector<std::string>> varies = {
        {"n=1:1.0000000000000002"},
        {"n=1e-300:2e-300"},
        {"n=3200:3200.000000000001"},
        {"n=1000:5000:5", "r=50:50.000000000000001"},
    };
    for (const std::vector<std::string>& vary : varies) {
        SCOPED_TRACE(vary.back());
        std::vector<std::string> args = {"sweep", "conrod"};
        for (const std::string& v : vary) {
            args.insert(args.end(), {"--vary", v});
        }
        // Tabulated without --plot.
        EXPECT_EQ(boltcheck(args).exit_code, 0);
        args.insert(args.end(), {"--plot", plot});
        // These arguments go to run_program rather than boltcheck(), so the program's path has to
        // be given here, behind `timeout`. A run that is cut off ends with timeout's own code,
        // 124, and fails the check for 64.
        args.insert(args.begin(), {"timeout", "120", BOLTCHECK_PATH});
        const ProgramRun run = run_program(args);
        EXPECT_EQ(run.exit_code, 64);
        // Position 0 means that the message opens the output, with nothing printed ahead of it.
        EXPECT_EQ(first_line(run.err).find("boltcheck: --plot: the range '" + vary.back() +
                                           "' is too narrow to plot: "),
                  0U)
            << run.err;
        EXPECT_EQ(count_of(run.err, "\n"), 1U) << run.err;
        EXPECT_TRUE(holds_nothing(folder));
    }
}

TEST(PlotBounds, TheLargestSweepIsDrawnInEveryFormat) {
    const fs::path folder = empty_folder("largest");
    for (const char* name : {"p.svg", "p.png", "p.pdf"}) {
        SCOPED_TRACE(name);
        const std::string plot = (folder / name).string();
        const ProgramRun run = run_program({"timeout", "120", BOLTCHECK_PATH, "sweep", "conrod",
                                            "--vary", "n=1000:5000:100001", "--plot", plot});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        // An exit code of 0 alone would not show that anything was drawn. The size check rules out
        // an empty file, and file_size throws when there is none.
        EXPECT_GT(fs::file_size(plot), 1000U);
    }
}

TEST(PlotBounds, ANameThatIsNotUtf8IsRefusedNamedEscaped) {
    const fs::path folder = empty_folder("names");
    // The byte E9 opens a three-byte sequence in UTF-8, and the full stop after it cannot continue
    // one, so each of these names is malformed.
    const std::string report = (folder / "caf\xE9.pdf").string();
    const std::string plot = (folder / "caf\xE9.svg").string();
    const std::string design = (folder / "caf\xE9.boltcheck.toml").string();
    // `said` ends with the quote that opens the file name, so a match at position 0 ties the
    // message to the right option.
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"report", "--confirm", "yes", "--out", report}, "boltcheck: --out: '"},
        {{"sweep", "conrod", "--vary", "n=1000:5000", "--plot", plot}, "boltcheck: --plot: '"},
        {{"design", "--out", design}, "boltcheck: --out: '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const ProgramRun run = boltcheck(c.args);
        EXPECT_EQ(run.exit_code, 64);
        EXPECT_EQ(run.err.find(c.said), 0U) << run.err;
        // The doubled backslash makes this the four visible characters \xE9, not the byte itself.
        EXPECT_NE(run.err.find("caf\\xE9."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("is not UTF-8"), std::string::npos) << run.err;
        EXPECT_TRUE(holds_nothing(folder));
    }
    // A name that is UTF-8 but holds control characters is taken, and shown
    // escaped in the message when it cannot be written.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"report", "--confirm", "yes", "--out", (folder / "none/\x1b[2J.pdf").string()},
             {"sweep", "conrod", "--vary", "n=1000:5000", "--plot",
              (folder / "none/\x1b[2J.svg").string()},
         }) {
        SCOPED_TRACE(args.front());
        const ProgramRun run = boltcheck(args);
        // The folder `none` is never created, so the write itself fails: 74, where a refused
        // argument gives 64.
        EXPECT_EQ(run.exit_code, 74);
        EXPECT_NE(run.err.find("none/\\x1B[2J."), std::string::npos) << run.err;
        // A raw escape byte would let a file name send commands to the terminal that shows the
        // message; ESC [2J clears the screen.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }

    // An ending in capitals is an ending all the same.
    const std::string capitals = (folder / "UP.SVG").string();
    EXPECT_EQ(boltcheck({"sweep", "conrod", "--vary", "n=1000:5000", "--plot", capitals}).exit_code,
              0);
    EXPECT_TRUE(fs::exists(capitals));
}

TEST(PlotBounds, ATitleLongerThanATitleMayBeIsRefused) {
    const fs::path folder = empty_folder("titles");
    const std::string report = (folder / "r.html").string();
    // 201 characters of three bytes each: characters are counted, not bytes.
    std::string long_title;
    for (int i = 0; i < 201; ++i) {
        long_title += "长";
    }
    const ProgramRun refused =
        boltcheck({"report", "--confirm", "yes", "--out", report, "--title", long_title});
    EXPECT_EQ(refused.exit_code, 64);
    EXPECT_EQ(refused.err, "boltcheck: --title: the design's name is longer than 200 characters\n");
    EXPECT_TRUE(holds_nothing(folder));
    // substr(3) drops one whole character and leaves 200 of them, 600 bytes. That is taken, so the
    // limit includes 200 and cannot be a limit of 200 bytes.
    const ProgramRun taken =
        boltcheck({"report", "--confirm", "yes", "--out", report, "--title", long_title.substr(3)});
    EXPECT_EQ(taken.exit_code, 0) << taken.err;

    // Fed to the drawing program directly, a plot's long title or a range too
    // narrow is a request boltcheck never makes: 65.
    const ProgramRun swept = boltcheck({"sweep", "conrod", "--vary", "n=1000:5000:11", "--json"});
    // An assertion, because parsing the output of a failed run would throw instead of reporting
    // the exit code.
    ASSERT_EQ(swept.exit_code, 0);
    const nlohmann::json sweep = nlohmann::json::parse(swept.out);
    // Both requests are copies of a real sweep with only the title or the range changed, so a
    // refusal comes from that change and not from a malformed request.
    nlohmann::json titled = sweep;
    titled["check_title"] = long_title;
    nlohmann::json narrow = sweep;
    narrow["x"]["from"] = 1.0;
    narrow["x"]["to"] = 1.0000000000000002;
    for (const nlohmann::json& fed : {titled, narrow}) {
        // The request is written outside `folder`, and its path becomes the drawing program's
        // standard input.
        const std::string input = write_file("fed.json", fed.dump());
        const ProgramRun run = run_program(
            {BOLTCHECK_RENDER_PATH, "plot", "--out", (folder / "fed.svg").string()}, input.c_str());
        EXPECT_EQ(run.exit_code, 65) << run.err;
        EXPECT_FALSE(fs::exists(folder / "fed.svg"));
    }
}

TEST(PlotBounds, AMissingDrawingProgramIsOneMessageForEveryCommand) {
    const fs::path folder = empty_folder("alone");
    const fs::path alone = folder / "boltcheck";
    // Only boltcheck is copied into the fresh folder, so no drawing program lies beside it. The
    // runs below must name this copy themselves, as boltcheck() would start the built one.
    fs::copy_file(BOLTCHECK_PATH, alone);
    const std::string said =
        "boltcheck: the drawing program boltcheck-render is not installed beside boltcheck\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {alone.string(), "report", "--confirm", "yes", "--out", (folder / "r.pdf").string()},
             {alone.string(), "sweep", "conrod", "--vary", "n=1000:5000", "--plot",
              (folder / "p.svg").string()},
         }) {
        SCOPED_TRACE(args[1]);
        const ProgramRun run = run_program(args);
        EXPECT_EQ(run.exit_code, 74);
        EXPECT_EQ(run.err, said);
    }
}

} // namespace
