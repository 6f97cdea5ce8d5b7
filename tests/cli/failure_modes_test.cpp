// `boltcheck` never claims an answer it did not deliver: output that cannot be
// written, a terminal that ends before it answers, report paths that are not
// plain files, and the CSV files that spreadsheets and hostile users write.
#include "tests/cli/program_run.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace boltcli::testing;
namespace fs = std::filesystem;

// The brackets keep argument boundaries visible in a failure trace, so an empty argument or one
// with blanks can be told apart: {"conrod", "--json"} gives "[conrod] [--json] ".
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += "[" + arg + "] ";
    }
    return text;
}

TEST(BoltcheckOutput, AWriteThatFailsIsAFailureNeverTheVerdict) {
    const std::string variants = write_file("write_variants.csv", "z,F\n6,81200\n5,81200\n");
    // One run for each kind of output: single verdicts, JSON, a batch, the field list, the help
    // and the version. The flywheel with five bolts would end with 1 and the plain conrod run with
    // 0, so 74 must take the place of either code.
    const std::vector<std::vector<std::string>> modes = {
        {"conrod"},           {"flywheel", "--set", "z=5"},
        {"conrod", "--json"}, {"head", "--csv", variants},
        {"fields"},           {"--help"},
        {"--version"},
    };
    // The expected reasons come from strerror, so they match the wording of the platform's C
    // library. A broken pipe yields EPIPE just when SIGPIPE is ignored; otherwise the signal ends
    // the process before the write can return.
    const struct {
        const char* name;
        Stdout stdout_to;
        bool ignore_sigpipe;
        std::string reason;
    } outputs[] = {
        {"a full disk", Stdout::FullDevice, false, std::strerror(ENOSPC)},
        {"a closed descriptor", Stdout::Closed, false, std::strerror(EBADF)},
        {"a broken pipe, SIGPIPE ignored", Stdout::BrokenPipe, true, std::strerror(EPIPE)},
    };
    for (const auto& output : outputs) {
        for (const std::vector<std::string>& mode : modes) {
            SCOPED_TRACE(std::string(output.name) + ": " + joined(mode));
            ProgramSetup setup;
            setup.args = mode;
            // The path of the program goes in front as its argument zero.
            setup.args.insert(setup.args.begin(), BOLTCHECK_PATH);
            setup.stdout_to = output.stdout_to;
            setup.ignore_sigpipe = output.ignore_sigpipe;
            const ProgramRun run = run_program(setup);
            EXPECT_EQ(run.exit_code, 74);
            // The whole of standard error is compared, so a second message or a stray verdict
            // there fails as well.
            EXPECT_EQ(run.err, "boltcheck: cannot write the output: " + output.reason + "\n");
        }
    }

    // With SIGPIPE at its default a broken pipe ends the program quietly, as
    // for every program in a pipeline whose reader has gone.
    ProgramSetup quiet;
    quiet.args = {BOLTCHECK_PATH, "conrod"};
    quiet.stdout_to = Stdout::BrokenPipe;
    const ProgramRun killed = run_program(quiet);
    // 128 plus the signal number is the shell's way of giving a death by signal as an exit code;
    // the run reports it alike.
    EXPECT_EQ(killed.exit_code, 128 + SIGPIPE);
    EXPECT_EQ(killed.err, "");

    // A run with nothing for standard output has nothing to fail.
    ProgramSetup usage = quiet;
    // An unknown command writes its message to standard error, so the usage code 64 must not be
    // turned into 74 by the closed standard output.
    usage.args = {BOLTCHECK_PATH, "crankshaft"};
    usage.stdout_to = Stdout::Closed;
    EXPECT_EQ(run_program(usage).exit_code, 64);
}

TEST(BoltcheckOutput, ABatchStopsAtTheFirstFailedWrite) {
    std::string rows = "n,F\n";
    // Enough rows that going on after the first failed write would have many chances to repeat the
    // message; the single newline in standard error shows that it was said once.
    for (int i = 0; i < 100'000; ++i) {
        rows += "3200,76400\n";
    }
    ProgramSetup setup;
    setup.args = {BOLTCHECK_PATH, "conrod", "--csv", write_file("many_rows.csv", rows)};
    setup.stdout_to = Stdout::FullDevice;
    const ProgramRun run = run_program(setup);
    EXPECT_EQ(run.exit_code, 74);
    EXPECT_EQ(count_of(run.err, "\n"), 1u) << run.err;
}

TEST(BoltcheckTerminal, EndOfInputIsNoAnswerAndCancelIsSaidInWords) {
    const std::vector<std::string> head8 = {"head", "--set", "z=8"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string typed;
        int exit_code;
        std::vector<std::string> shown;
    } cases[] = {
        {"Ctrl-D at the factor", head8, "\x04", 2, {"cancel", "no answer was given"}},
        {"cancel",
         head8,
         "cancel\n",
         0,
         {"缸盖螺栓安全系数为4.22>-1.0，所以：安全!\r\n(the required-factor question was "
          "cancelled: the factor was compared with -1.0)\r\n"}},
        {"取消", head8, "取消\n", 0, {"4.22>-1.0", "was cancelled"}},
        {"Ctrl-D at the confirmation", {"main-bearing"}, "\x04", 2, {"no answer was given"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = boltcheck_on_terminal(c.args, c.typed);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.out;
        for (const std::string& text : c.shown) {
            EXPECT_NE(run.out.find(text), std::string::npos) << text << " in:\n" << run.out;
        }
        EXPECT_EQ(run.out.find("Ctrl+D"), std::string::npos) << run.out;
    }

    // A hang-up while the question waits is no answer either (the outcome
    // goes to a file: the terminal that hung up can take nothing more).
    const std::string kept = temp_path("after_hang_up.txt");
    const ProgramRun hung_up = boltcheck_on_terminal(head8, "", "cancel", kept);
    EXPECT_EQ(hung_up.exit_code, 2) << hung_up.out;
    EXPECT_NE(slurp(kept).find("k = 4.219"), std::string::npos) << slurp(kept);
    // With the outcome for that terminal too, what is left of the outcome
    // cannot be written: that is the run's end, 74.
    EXPECT_EQ(boltcheck_on_terminal(head8, "", "cancel").exit_code, 74);

    // The confirmation takes its answers exactly, with a hint for each other one.
    const ProgramRun hinted = boltcheck_on_terminal({"main-bearing"}, "Y\n yes\nyes \ny\n");
    EXPECT_EQ(hinted.exit_code, 0) << hinted.out;
    EXPECT_EQ(count_of(hinted.out, "answer y, yes or 是"), 3u) << hinted.out;
}

#ifdef BOLTCHECK_WITH_REPORT
TEST(BoltcheckReportFile, NeverReplacesWhatIsNotARegularFile) {
    const fs::path dir = temp_path("report_targets");
    fs::remove_all(dir);
    fs::create_directories(dir / "a directory.html");
    ASSERT_EQ(mkfifo((dir / "fifo.html").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo.html", dir / "link to fifo.html");
    fs::create_symlink("/dev/null", dir / "link to device.html");

    const struct {
        const char* path;
        const char* what;
        fs::file_type left;
    } refused[] = {
        {"a directory.html", "a directory", fs::file_type::directory},
        {"fifo.html", "a FIFO", fs::file_type::fifo},
        {"link to fifo.html", "a FIFO", fs::file_type::fifo},
        {"link to device.html", "a device", fs::file_type::character},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        const std::string path = (dir / c.path).string();
        const ProgramRun run = boltcheck({"report", "--confirm", "yes", "--out", path});
        EXPECT_EQ(run.exit_code, 74);
        EXPECT_NE(run.err.find(std::string("it is ") + c.what + ", not a regular file"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(fs::status(path).type(), c.left);
    }

    // A link that leads round in a loop names no file: it stays as it is.
    fs::create_symlink("loop.html", dir / "loop.html");
    const ProgramRun looped =
        boltcheck({"report", "--confirm", "yes", "--out", (dir / "loop.html").string()});
    EXPECT_EQ(looped.exit_code, 74);
    EXPECT_NE(looped.err.find("it is a loop of symbolic links, not a regular file"),
              std::string::npos)
        << looped.err;
    EXPECT_TRUE(fs::is_symlink(dir / "loop.html"));

    // A regular file is replaced by a new one, whole; a link to one keeps the
    // link and has its target replaced.
    const fs::path target = dir / "kept.html";
    std::ofstream(target) << "old";
    fs::create_symlink(target, dir / "link to kept.html");
    struct stat before {};
    stat(target.c_str(), &before);
    const ProgramRun linked =
        boltcheck({"report", "--confirm", "yes", "--out", (dir / "link to kept.html").string()});
    EXPECT_EQ(linked.exit_code, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link to kept.html"));
    EXPECT_NE(slurp(target).find("<html"), std::string::npos);
    struct stat after {};
    stat(target.c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place, not replaced";

    // A write that fails says why, and leaves no runtime folder of the
    // drawing program's behind.
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    for (const char* name : {"too_large.html", "too_large.pdf"}) {
        SCOPED_TRACE(name);
        ProgramSetup setup;
        setup.args = {"env",
                      "-u",
                      "XDG_RUNTIME_DIR",
                      "TMPDIR=" + tmp.string(),
                      BOLTCHECK_PATH,
                      "report",
                      "--confirm",
                      "yes",
                      "--out",
                      (dir / name).string()};
        setup.file_size_limit = 1024;
        const ProgramRun run = run_program(setup);
        EXPECT_EQ(run.exit_code, 74);
        EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / name));

        // With the signal at its default the drawing program still says why:
        // it ignores the signal so that the write fails instead.
        setup.file_size_signal = true;
        const ProgramRun ended = run_program(setup);
        EXPECT_EQ(ended.exit_code, 74);
        EXPECT_NE(ended.err.find(std::strerror(EFBIG)), std::string::npos) << ended.err;
        EXPECT_FALSE(fs::exists(dir / name));
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}
#endif

TEST(BoltcheckCsv, WhatSpreadsheetsWrite) {
    const std::string safe = "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!";
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string csv;
        int exit_code;
        std::string out;
        std::string err;
    } cases[] = {
        {"a byte-order mark",
         {},
         "\xEF\xBB\xBFz,F\n6,81200\n",
         0,
         "z,F,outcome,verdict,torque,k,message\n6,81200,safe," + safe +
             ",159,1.9799695556159638,\n",
         ""},
        {"semicolons, a comma separator and CR LF",
         {"--decimal-separator", ",", "--set", "k_T=2,82", "--set", "k_A=1,4", "--set", "A=43,96",
          "--set", "C=98,18"},
         "z;F\r\n6;81200\r\n",
         0,
         "z;F;outcome;verdict;torque;k;message\n6;81200;safe;"
         "飞轮螺栓安全系数为1,98>1.7~2.0，所以：安全!;159;1,9799695556159638;\n",
         ""},
        {"a comma file keeps the comma-decimal k whole",
         {"--decimal-separator", ",", "--set", "k_T=2,82", "--set", "k_A=1,4", "--set", "A=43,96",
          "--set", "C=98,18"},
         "z\n6\n",
         0,
         "z,outcome,verdict,torque,k,message\n6,safe,"
         "\"飞轮螺栓安全系数为1,98>1.7~2.0，所以：安全!\",159,\"1,9799695556159638\",\n",
         ""},
        {"tabs",
         {},
         "z\tF\n5\t81200\n",
         1,
         "z\tF\toutcome\tverdict\ttorque\tk\tmessage\n"
         "5\t81200\tunsafe\t飞轮螺栓不安全!\t\t1.6499746296799698\t\n",
         ""},
        {"--delimiter over the first line",
         {"--delimiter", "tab"},
         "z;F\n6;81200\n",
         64,
         "",
         "boltcheck: line 1: no field 'z;F' for the flywheel check"},
        {"CR-only line ends count lines",
         {},
         "z\r6\r\"5\r",
         64,
         "z,outcome",
         "boltcheck: line 3: a quoted field is not closed\n"},
        {"an all-empty row keeps its columns",
         {},
         "z;F\n;\n",
         3,
         "z;F;outcome;verdict;torque;k;message\n;;fault;;;;'' is not a valid floating point "
         "value.\n",
         ""},
        {"a header and no variants",
         {},
         "z,F\n",
         2,
         "z,F,outcome",
         "boltcheck: no result: the CSV input names its fields but holds no variant to check\n"},
        {"UTF-16, little-endian",
         {},
         std::string("\xFF\xFEz\0,\0F\0\n\0", 10),
         64,
         "",
         "boltcheck: line 1: the file is UTF-16, not UTF-8: save it as UTF-8\n"},
        {"UTF-16, big-endian",
         {},
         std::string("\xFE\xFF\0z\0\n", 6),
         64,
         "",
         "boltcheck: line 1: the file is UTF-16, not UTF-8: save it as UTF-8\n"},
        {"UTF-32, little-endian",
         {},
         std::string("\xFF\xFE\0\0z\0\0\0\n\0\0\0", 12),
         64,
         "",
         "boltcheck: line 1: the file is UTF-32, not UTF-8: save it as UTF-8\n"},
        {"columns the check does not read are carried",
         {},
         "Edit1,z\nabc,6\n",
         0,
         "Edit1,z,outcome,verdict,torque,k,message\nabc,6,safe,",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"flywheel", "--csv", write_file("sheet.csv", c.csv)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = boltcheck(args);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    }
}

// A file of `head`, then `count` times `unit`, then `tail`, written in pieces
// so that this test holds none of it in memory.
std::string write_repeated(const std::string& head, const std::string& unit, std::size_t count,
                           const std::string& tail) {
    const std::string path = temp_path("huge.csv");
    std::ofstream file(path, std::ios::binary);
    file << head;
    // One block of 4096 units is built once and written repeatedly, so memory use depends on the
    // unit and not on the count.
    const std::string block = [&] {
        std::string text;
        for (int i = 0; i < 4096; ++i) {
            text += unit;
        }
        return text;
    }();
    // The last round writes what remains: for a count of 500,000, 122 full blocks make 499,712
    // units and the final write adds 288. The length is multiplied by the size of the unit because
    // the count is in units, not bytes.
    for (std::size_t written = 0; written < count; written += 4096) {
        file.write(block.data(), static_cast<std::streamsize>(
                                     unit.size() * std::min<std::size_t>(4096, count - written)));
    }
    file << tail;
    return path;
}

// However large the input, the run holds no more than one bounded record.
TEST(BoltcheckCsv, MemoryIsBoundedByTheRecordNotTheFile) {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's quarantine and shadow memory change the peak: only
    // the messages are checked then.
    constexpr bool kMeasureMemory = false;
#else
    constexpr bool kMeasureMemory = true;
#endif
    // The peak of a one-row run is the measure for the others, since it already contains what the
    // program needs just to start and check a row.
    const long ordinary =
        boltcheck({"conrod", "--csv", write_file("one.csv", "n\n3200\n")}).peak_memory_kib;
    const struct {
        const char* name;
        std::string head;
        std::string unit;
        std::size_t count;
        std::string tail;
        std::string err;
    } cases[] = {
        {"50 MB of commas", "n\n", ",", 50'000'000, "",
         "boltcheck: line 2: the record is longer than 1 MiB"},
        {"a 50 MB header name", "", "n", 50'000'000, "\n3200\n",
         "boltcheck: line 1: the record is longer than 1 MiB"},
        {"a quoted field over many lines", "n\n\"", "\n", 3'000'000, "",
         "boltcheck: line 2: the record is longer than 1 MiB"},
        {"more fields than the header, within 1 MiB", "n\n", ",", 500'000, "",
         "boltcheck: line 2: 500001 fields where the first line names 1\n"},
        {"a header of a million names", "", ",", 1'000'000, "\n",
         "boltcheck: line 1: no field '' for the conrod check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_repeated(c.head, c.unit, c.count, c.tail);
        const ProgramRun run = boltcheck({"conrod", "--csv", path});
        EXPECT_EQ(run.exit_code, 64);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err.substr(0, 200);
        if (kMeasureMemory) {
            // The margin of 4096 KiB leaves room for a record of 1 MiB and its handling, but not
            // for a 50 MB file, which would add over 48,000 KiB if it were kept whole.
            EXPECT_LT(run.peak_memory_kib, ordinary + 4096) << ordinary << " KiB for one row";
        }
        // The large files share one name and are removed after each case, so they do not stay in
        // the temporary directory.
        std::remove(path.c_str());
    }
}

// A batch's blocks are bounded by their bytes as well as by their records:
// rows of 100 kB take no more memory on many threads than a few blocks'
// worth, and say the same as on one. A child's peak counts the pages of this
// process at the fork, so the test holds none of the rows while it runs one.
TEST(BoltcheckCsv, LongRowsAreHeldAFewBlocksAtATime) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak says nothing";
#endif
    const std::string path = temp_path("wide_rows.csv");
    {
        const std::string wide(100'000, 'y');
        std::ofstream file(path, std::ios::binary);
        file << "n,F,Edit23\n";
        for (int i = 0; i < 400; ++i) {
            file << 1000 + i % 4000 << ',' << 50000 + i << ',' << wide << '\n';
        }
    }
    const auto fingerprint = [](const ProgramRun& run) {
        return std::to_string(run.exit_code) + ' ' + std::to_string(run.out.size()) + ' ' +
               std::to_string(std::hash<std::string>{}(run.out)) + ' ' + run.err;
    };
    const std::string one = fingerprint(boltcheck({"conrod", "--csv", path, "--jobs", "1"}));
    EXPECT_GT(std::stoul(one.substr(2)), 40'000'000u) << one;
    for (const char* jobs : {"1", "8", "1024"}) {
        for (const bool json : {false, true}) {
            std::vector<std::string> args{"conrod", "--csv", path, "--jobs", jobs};
            if (json) {
                args.push_back("--json");
            }
            const ProgramRun run = boltcheck(args);
            EXPECT_LT(run.peak_memory_kib, 64 * 1024) << joined(args);
            if (!json) {
                EXPECT_EQ(fingerprint(run), one) << joined(args);
            }
        }
    }
    std::remove(path.c_str());
}

// SIGINT, SIGTERM or SIGHUP in the middle of a batch: the output ends on a
// whole row of what the whole run writes, and the status tells the signal.
// The input comes through a pipe held open, so the signal meets the run in
// whichever of reading, checking and writing it happens to be.
TEST(BoltcheckCsv, ASignalEndsABatchOnAWholeRow) {
    std::string text = "n,F,Edit23\n";
    for (int i = 0; i < 200'000; ++i) {
        text += std::to_string(1000 + i % 4000) + ',' + std::to_string(50000 + i % 40000) + ',' +
                std::string(static_cast<std::size_t>(i % 300), 'w') + '\n';
    }
    const ProgramRun whole = boltcheck({"conrod", "--csv", write_file("signalled.csv", text)});
    ASSERT_EQ(whole.exit_code, 1);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const long after : {1L, 200'000L, 3'000'000L}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(after));
            ProgramSetup setup;
            setup.args = {BOLTCHECK_PATH, "conrod", "--csv", "-"};
            setup.interruption = ProgramSetup::Interruption{signal, text, after};
            const ProgramRun run = run_program(setup);
            EXPECT_EQ(run.exit_code, 128 + signal);
            EXPECT_EQ(run.err, "");
            ASSERT_FALSE(run.out.empty());
            EXPECT_EQ(run.out.back(), '\n');
            EXPECT_TRUE(whole.out.starts_with(run.out)) << "the output is not the run's";
        }
    }
}

TEST(BoltcheckCsv, FilesThatCannotBeReadAreSaidPlainly) {
    const ProgramRun directory = boltcheck({"conrod", "--csv", ::testing::TempDir()});
    EXPECT_EQ(directory.exit_code, 64);
    EXPECT_NE(directory.err.find("is a directory"), std::string::npos) << directory.err;
    // A file that could not be read has no line to blame, so the message must not carry a line
    // number of zero.
    EXPECT_EQ(directory.err.find("line 0"), std::string::npos) << directory.err;

    const ProgramRun missing = boltcheck({"conrod", "--csv", "/nonexistent/variants.csv"});
    EXPECT_EQ(missing.exit_code, 64);
    EXPECT_NE(missing.err.find(std::strerror(ENOENT)), std::string::npos) << missing.err;
}

TEST(BoltcheckArguments, SeparatorsDelimitersAndQuotedNames) {
    for (const char* separator : {"5", "+", "-", "e", "E", " ", "\t", "\x7f", "\xc2\x85",
                                  "\xc0\xae", "\xed\xa0\x80", "\xff", ",,", ""}) {
        SCOPED_TRACE(separator);
        const ProgramRun run = boltcheck({"head", "--decimal-separator", separator});
        EXPECT_EQ(run.exit_code, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(count_of(run.err, "\n"), 1u) << run.err;
    }
    // A separator of several bytes is one character all the same.
    EXPECT_EQ(boltcheck({"head", "--decimal-separator", "\xd9\xab", "--set", "Edit16=73100",
                         "--set", "z=6", "--set",
                         "D_h=97\xd9\xab"
                         "5"})
                  .exit_code,
              0);
    EXPECT_EQ(boltcheck({"head", "--delimiter", "|"}).exit_code, 64);

    // A name is quoted short and with its control characters shown, in our
    // messages and in the argument parser's.
    const ProgramRun parsed = boltcheck({"conrod", "--unit", "\x1b[2J" + std::string(5000, 'x')});
    EXPECT_EQ(parsed.exit_code, 64);
    EXPECT_NE(parsed.err.find("\\x1B[2J"), std::string::npos) << parsed.err;
    EXPECT_EQ(parsed.err.find('\x1b'), std::string::npos);
    EXPECT_LT(parsed.err.size(), 300u) << parsed.err;
    const ProgramRun named =
        boltcheck({"conrod", "--set", "\x1b[2J" + std::string(500, 'x') + "=1"});
    EXPECT_EQ(named.exit_code, 64);
    EXPECT_NE(named.err.find("'\\x1B[2J"), std::string::npos) << named.err;
    EXPECT_EQ(named.err.find('\x1b'), std::string::npos);
    EXPECT_LT(named.err.size(), 200u) << named.err;

    // A field text with control characters, quoted by its fault, is shown
    // escaped on standard error, in one line, wherever the fault is said;
    // the JSON keeps the text as it was typed.
    const std::string clearing = "\x1b[2J\nnext";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"conrod", "--set", "n=" + clearing},
             {"limits", "conrod", "--set", "n=" + clearing},
             {"sweep", "conrod", "--vary", "r=40:50:3", "--set", "n=" + clearing},
         }) {
        SCOPED_TRACE(args.front());
        const ProgramRun faulted = boltcheck(args);
        EXPECT_NE(faulted.err.find("'\\x1B[2J\\nnext' is not a valid floating point value."),
                  std::string::npos)
            << faulted.err;
        EXPECT_EQ(faulted.err.find('\x1b'), std::string::npos);
    }
    const ProgramRun json = boltcheck({"conrod", "--json", "--set", "n=" + clearing});
    EXPECT_NE(json.out.find("\\u001b[2J\\nnext"), std::string::npos) << json.out;

    // The later --set of a field wins, by either of its names; a field the
    // check does not read is taken and ignored.
    EXPECT_EQ(boltcheck({"flywheel", "--set", "z=5", "--set", "Edit31=6"}).exit_code, 0);
    EXPECT_EQ(boltcheck({"flywheel", "--set", "Edit31=6", "--set", "z=5"}).exit_code, 1);
    EXPECT_EQ(boltcheck({"flywheel", "--set", "Edit1=abc"}).exit_code, 0);
}

TEST(BoltcheckArguments, HelpStartsWithUsageAndFitsATerminal) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"head", "--help"},
                                               {"report", "--help"},
                                               {"limits", "--help"},
                                               {"sweep", "--help"},
                                               {"bolts", "--help"},
                                               {"fields", "--help"}}) {
        SCOPED_TRACE(joined(args));
        const ProgramRun help = boltcheck(args);
        EXPECT_EQ(help.exit_code, 0);
        // rfind with a start position of 0 can match at the beginning alone, so this tests what
        // the help starts with without searching the rest.
        EXPECT_EQ(help.out.rfind("Usage: boltcheck", 0), 0u) << help.out.substr(0, 80);
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            // Columns as a terminal shows them: a CJK character takes two.
            std::size_t columns = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto byte = static_cast<unsigned char>(line[i]);
                // Bytes of the form 10xxxxxx continue a UTF-8 character and add no width. A lead
                // byte from 0xE0 up opens a character of three or four bytes and counts as two
                // columns: 是 is E6 98 AF, so E6 adds 2 and the others nothing. Shorter characters
                // add one.
                if ((byte & 0xC0) != 0x80) {
                    columns += byte >= 0xE0 ? 2 : 1;
                }
            }
            EXPECT_LE(columns, 80u) << line;
        }
    }
    const ProgramRun help = boltcheck({"--help"});
    // The general help has to explain the write failure code, the CSV handling and the rules for
    // --set; rewording the help means changing these fragments too.
    for (const char* said : {"74", "--delimiter", "byte-order mark", "gives no result",
                             "later --set wins", "carried through", "by its control name"}) {
        EXPECT_NE(help.out.find(said), std::string::npos) << said;
    }
    // The commands that are no check say what holds for them: not a check's
    // batch over --csv FILE, and their own exit codes.
    for (const char* command : {"limits", "sweep", "bolts", "fields"}) {
        SCOPED_TRACE(command);
        const ProgramRun own = boltcheck({command, "--help"});
        EXPECT_EQ(own.out.find("With --csv FILE"), std::string::npos);
        EXPECT_EQ(own.out.find("A report exits 0"), std::string::npos);
        EXPECT_NE(own.out.find("Exit codes: "), std::string::npos);
    }
    const ProgramRun version = boltcheck({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // BOLTCHECK_VERSION has to be a string literal macro, since it is joined to the texts on
    // either side at compile time.
    EXPECT_EQ(version.out, "boltcheck " BOLTCHECK_VERSION "\n");
}

} // namespace
