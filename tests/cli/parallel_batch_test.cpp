// A batch checked on many threads says exactly what it says on one: the same
// bytes on both streams, the same exit status, and a stop at the same row.
#include "tests/cli/program_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace boltcli::testing;

// Thousands of variants, so that the rows span many blocks: every seventh
// speed is no number, every fifth row carries a quoted text with a delimiter,
// doubled quotes and a line break, and `last_line` ends the file.
std::string variants(const std::string& last_line) {
    std::string text = "n,F,Edit23\n";
    for (int i = 0; i < 6000; ++i) {
        text += i % 7 == 3 ? "x" : std::to_string(1000 + i % 4000);
        text += ',' + std::to_string(50000 + i % 40000) + ',';
        text += i % 5 == 0 ? "\"a,\"\"b\"\"\nc" + std::to_string(i) + "\"" : std::to_string(i);
        text += '\n';
    }
    return text + last_line;
}

ProgramRun run_with_jobs(std::vector<std::string> args, const std::string& jobs,
                         std::optional<long> file_size_limit = std::nullopt) {
    ProgramSetup setup;
    setup.args = std::move(args);
    setup.args.insert(setup.args.begin(), BOLTCHECK_PATH);
    setup.args.insert(setup.args.end(), {"--jobs", jobs});
    setup.file_size_limit = file_size_limit;
    return run_program(setup);
}

void expect_same_run(const ProgramRun& one, const ProgramRun& many, const std::string& what) {
    EXPECT_EQ(one.exit_code, many.exit_code) << what;
    EXPECT_EQ(one.err, many.err) << what;
    EXPECT_EQ(one.out.size(), many.out.size()) << what;
    EXPECT_TRUE(one.out == many.out) << "the outputs differ: " << what;
}

// The run on eight threads, once it was found to say what the run on one says,
// and so does a run asking for more threads than any machine here has cores:
// whatever the machine, one core or many, the messages are the batch's own.
ProgramRun
expect_same_on_one_thread_and_on_eight(const std::vector<std::string>& args,
                                       std::optional<long> file_size_limit = std::nullopt) {
    const ProgramRun one = run_with_jobs(args, "1", file_size_limit);
    const ProgramRun eight = run_with_jobs(args, "8", file_size_limit);
    expect_same_run(one, eight, "--jobs 8");
    expect_same_run(one, run_with_jobs(args, "1024", file_size_limit), "--jobs 1024");
    return eight;
}

TEST(ParallelBatch, ManyThreadsWriteTheBytesOfOne) {
    const std::string malformed_last = write_file("parallel_malformed.csv", variants("1,2\"x\n"));
    const std::string unclosed_last = write_file("parallel_unclosed.csv", variants("1,2,\"3"));
    const ProgramRun csv =
        expect_same_on_one_thread_and_on_eight({"conrod", "--csv", malformed_last});
    // The malformed line stops the run after every row before it was written.
    EXPECT_EQ(csv.exit_code, 64);
    EXPECT_EQ(csv.err, "boltcheck: line 7202: a quote stands inside an unquoted field or after "
                       "a closing quote\n");
    EXPECT_EQ(count_of(csv.out, "\nc5995\""), 1u);

    const ProgramRun json =
        expect_same_on_one_thread_and_on_eight({"conrod", "--csv", unclosed_last, "--json"});
    EXPECT_EQ(json.err, "boltcheck: line 7202: a quoted field is not closed\n");
    EXPECT_EQ(count_of(json.out, "\n"), 6000u);
}

TEST(ParallelBatch, ARunStopsAtTheSameRowOnAnyNumberOfThreads) {
    // A bolt count that needs a required factor no option gives, far into the file.
    std::string head = "z\n";
    for (int i = 0; i < 5000; ++i) {
        head += i == 4321 ? "5\n" : "6\n";
    }
    const std::string missing_answer = write_file("parallel_question.csv", head);
    const ProgramRun question =
        expect_same_on_one_thread_and_on_eight({"head", "--csv", missing_answer});
    EXPECT_EQ(question.exit_code, 64);
    EXPECT_EQ(question.err.rfind("boltcheck: line 4323: ", 0), 0u) << question.err;
    EXPECT_EQ(count_of(question.out, "\n"), 1u + 4321u);

    // A row with a field too many, and an output that fills its disk part-way.
    const std::string extra_field =
        write_file("parallel_extra_field.csv", variants("") + "1,2,3,4\n" + variants(""));
    const ProgramRun extra =
        expect_same_on_one_thread_and_on_eight({"conrod", "--csv", extra_field});
    EXPECT_EQ(extra.err, "boltcheck: line 7202: 4 fields where the first line names 3\n");
    const ProgramRun full =
        expect_same_on_one_thread_and_on_eight({"conrod", "--csv", extra_field}, 300'000);
    EXPECT_EQ(full.exit_code, 74);
    EXPECT_LT(full.out.size(), extra.out.size());
}

// A row's output depends on its own texts only, not on the rows checked before
// it in its block or in an earlier use of that block: the same rows in the
// opposite order give the same output rows in the opposite order.
TEST(ParallelBatch, ARowSaysTheSameWhateverCameBeforeIt) {
    std::vector<std::string> rows;
    for (int i = 0; i < 6000; ++i) {
        const std::string speed = i % 13 == 5 ? "x" : std::to_string(1500 + 100 * (i % 17));
        const std::string diameter = i % 29 == 3 ? "" : std::to_string(8 + i / 7 % 5);
        rows.push_back(speed + ',' + std::to_string(40000 + 1000 * (i / 3 % 31)) + ',' + diameter +
                       (i % 11 == 0 ? ",\"50\"\n" : ",52.5\n"));
    }
    std::string forward = "n,F,d,r\n";
    std::string backward = forward;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        forward += rows[i];
        backward += rows[rows.size() - 1 - i];
    }
    const std::string forward_file = write_file("parallel_forward.csv", forward);
    const std::string backward_file = write_file("parallel_backward.csv", backward);
    const auto output_rows = [](const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    for (const std::string jobs : {"1", "8"}) {
        const ProgramRun ahead = run_with_jobs({"conrod", "--csv", forward_file}, jobs);
        const ProgramRun behind = run_with_jobs({"conrod", "--csv", backward_file}, jobs);
        EXPECT_EQ(ahead.exit_code, 3); // a fault among the rows
        EXPECT_EQ(behind.exit_code, 3);
        std::vector<std::string> reversed = output_rows(behind.out);
        ASSERT_EQ(reversed.size(), rows.size() + 1);
        std::reverse(reversed.begin() + 1, reversed.end());
        EXPECT_TRUE(output_rows(ahead.out) == reversed) << "rows differ with --jobs " << jobs;
    }
}

// The texts a check writes hold its decimal separator, which may be the CSV's
// delimiter or a quote: a row then quotes them where the one check run shows
// them as they stand.
TEST(ParallelBatch, AResultHoldingTheDelimiterOrAQuoteIsQuoted) {
    const auto in_quotes_if = [](const std::string& text, char delimiter) {
        if (text.find_first_of(std::string{delimiter, '"'}) == std::string::npos) {
            return text;
        }
        std::string quoted = "\"";
        for (const char c : text) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        return quoted + "\"";
    };
    struct Case {
        char delimiter;
        std::string separator;
    };
    for (const Case& c : {Case{',', ","}, Case{';', ";"}, Case{'\t', "\""}, Case{',', "."}}) {
        const std::string& sep = c.separator;
        const std::vector<std::string> inputs{"--decimal-separator",
                                              sep,
                                              "--set",
                                              "G_rec=1" + sep + "957",
                                              "--set",
                                              "G_rot=1" + sep + "205",
                                              "--set",
                                              "G_cap=0" + sep + "439",
                                              "--set",
                                              "r=52" + sep + "5",
                                              "--set",
                                              "b=29" + sep + "5",
                                              "--set",
                                              "t=1" + sep + "7"};
        const std::string d(1, c.delimiter);
        std::string rows;
        std::string expected_rows;
        for (const std::string speed : {"2000", "2600", "9000"}) {
            rows += speed + d + "40000\n";
            // The same variant checked once, as a person at the prompt sees it.
            std::vector<std::string> one_check{"conrod", "--set", "n=" + speed, "--set", "F=40000"};
            one_check.insert(one_check.end(), inputs.begin(), inputs.end());
            const ProgramRun shown = boltcheck(one_check);
            std::istringstream lines(shown.out);
            std::string verdict, torque, k;
            for (std::string line; std::getline(lines, line);) {
                if (verdict.empty()) {
                    verdict = line;
                } else if (line.starts_with("扭紧力矩：")) {
                    torque = line.substr(std::string("扭紧力矩：").size());
                    torque.resize(torque.size() - std::string(" Nm").size());
                } else if (line.starts_with("  k = ")) {
                    k = line.substr(6);
                }
            }
            ASSERT_FALSE(k.empty()) << shown.out << shown.err;
            expected_rows += speed + d + "40000" + d + (shown.exit_code == 0 ? "safe" : "unsafe") +
                             d + in_quotes_if(verdict, c.delimiter) + d +
                             in_quotes_if(torque, c.delimiter) + d + in_quotes_if(k, c.delimiter) +
                             d + "\n";
        }
        // Enough rows that many are read as plain lines, past the first chunks.
        std::string file = "n" + d + "F\n";
        std::string expected = "n" + d + "F" + d + "outcome" + d + "verdict" + d + "torque" + d +
                               "k" + d + "message\n";
        for (int i = 0; i < 5000; ++i) {
            file += rows;
            expected += expected_rows;
        }
        std::vector<std::string> batch{"conrod", "--csv",
                                       write_file("parallel_separator.csv", file)};
        batch.insert(batch.end(), inputs.begin(), inputs.end());
        const ProgramRun run = expect_same_on_one_thread_and_on_eight(batch);
        EXPECT_TRUE(run.out == expected) << "separator " << sep << ", first row:\n"
                                         << run.out.substr(0, run.out.find('\n', 60));
    }
}

} // namespace

namespace {

// Under an address-space limit (`ulimit -v`) a batch starts the threads that
// fit: the same output as without one, and never an abort for a thread that
// could not be made. Each limit is tried a few times, since what gets mapped
// first varies from run to run.
TEST(ParallelBatch, AnAddressSpaceLimitMeansFewerThreadsNotAnAbort) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no ulimit -v holds it";
#endif
    std::string text = "T,d\n";
    for (int i = 0; i < 200'000; ++i) {
        text += std::to_string(100 + i % 400) + ',' + std::to_string(10 + i % 8) + '\n';
    }
    const std::string big = write_file("parallel_big.csv", text);
    const ProgramRun unlimited = boltcheck({"flywheel", "--csv", big});
    ASSERT_GT(unlimited.out.size(), 10'000'000u);
    for (const long limit_kib : {200'000L, 400'000L}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            ProgramSetup setup;
            setup.args = {BOLTCHECK_PATH, "flywheel", "--csv", big};
            setup.address_space_kib = limit_kib;
            expect_same_run(unlimited, run_program(setup),
                            "ulimit -v " + std::to_string(limit_kib));
        }
    }
}

} // namespace

namespace {

// Rows of a megabyte each need more than the threads were sized for: where
// the address space runs out anyway, the batch stops on a whole row with one
// line that says so and exit 74, never an abort, never cut output as success.
TEST(ParallelBatch, WideRowsUnderAnAddressSpaceLimitStopOnAWholeRowAndSaySo) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no ulimit -v holds it";
#endif
    const std::string path = temp_path("parallel_wide.csv");
    {
        const std::string wide(1'000'000, 'y');
        std::ofstream file(path, std::ios::binary);
        file << "z,F,Edit1\n";
        for (int i = 0; i < 200; ++i) {
            file << "6," << 80000 + i << ',' << wide << '\n';
        }
    }
    for (const long limit_kib : {150'000L, 175'000L, 400'000L}) {
        SCOPED_TRACE("ulimit -v " + std::to_string(limit_kib));
        ProgramSetup setup;
        setup.args = {BOLTCHECK_PATH, "flywheel", "--csv", path};
        setup.address_space_kib = limit_kib;
        const ProgramRun run = run_program(setup);
        ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 74) << run.exit_code << run.err;
        EXPECT_TRUE(run.out.empty() || run.out.back() == '\n');
        if (run.exit_code == 0) {
            EXPECT_EQ(count_of(run.out, "\n"), 201U);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err, std::string("boltcheck: the output stops here: ") +
                                   std::strerror(ENOMEM) +
                                   " (the address-space limit, ulimit -v, holds too little for "
                                   "these rows)\n");
        }
    }
    std::remove(path.c_str());
}

} // namespace
