// A report or a plot is written whole or not at all: a full disk or a
// file-size limit leaves the file that stood there byte for byte, says the
// system's reason in one line and ends with 74; the drawing program ends with
// boltcheck and never replaces a file after it has gone.
#include "tests/cli/program_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace boltcli::testing;
namespace fs = std::filesystem;

// The command that writes `file`, and the file it writes.
struct Output {
    const char* file;
    std::vector<std::string> args;
};

std::vector<Output> outputs() {
    const std::vector<std::string> report = {"report", "--confirm", "yes", "--out"};
    const std::vector<std::string> sweep = {"sweep", "conrod", "--vary", "n=1000:5000", "--plot"};
    std::vector<Output> all;
    for (const char* file : {"r.pdf", "r.html"}) {
        all.push_back({file, report});
    }
    for (const char* file : {"p.svg", "p.png", "p.pdf"}) {
        all.push_back({file, sweep});
    }
    for (Output& output : all) {
        output.args.insert(output.args.begin(), BOLTCHECK_PATH);
    }
    return all;
}

// What a folder holds besides `kept`, in order: a part-written file left
// beside it, a runtime folder left behind.
std::vector<std::string> strays(const fs::path& folder, const std::string& kept) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != kept) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A first good file, and then one more write of it under a file-size limit
// smaller than the file.
TEST(WholeOutput, AFileSizeLimitLeavesTheOldFile) {
    for (const Output& output : outputs()) {
        SCOPED_TRACE(output.file);
        const fs::path folder = temp_path(std::string("limited-") + output.file);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string path = (folder / output.file).string();
        ProgramSetup setup;
        setup.args = output.args;
        setup.args.push_back(path);
        const ProgramRun first = run_program(setup);
        ASSERT_EQ(first.exit_code, 0) << first.err;
        const std::string old_bytes = slurp(path);
        ASSERT_GT(old_bytes.size(), std::size_t{8192});

        for (const bool signal_at_default : {false, true}) {
            SCOPED_TRACE(signal_at_default ? "SIGXFSZ at its default" : "SIGXFSZ ignored");
            setup.file_size_limit = 4096;
            setup.file_size_signal = signal_at_default;
            const ProgramRun run = run_program(setup);
            EXPECT_EQ(run.exit_code, 74);
            EXPECT_NE(run.err.find("cannot write " + path + ": " + std::strerror(EFBIG) + "\n"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(count_of(run.err, "\n") - count_of(run.err, "QStandardPaths"), 1U) << run.err;
            EXPECT_TRUE(slurp(path) == old_bytes) << "the old file changed";
            EXPECT_EQ(strays(folder, output.file), std::vector<std::string>{});
        }
    }
}

// What boltcheck writes itself, a design file or its standard output into a
// file, under a file-size limit with SIGXFSZ at its default: the write that
// crosses the limit is a failure said in one line with the system's reason,
// never a death without a word, and a design file named stays as it was.
TEST(WholeOutput, AFileSizeLimitIsAFailedWriteOfBoltcheckItsOwn) {
    const fs::path folder = temp_path("own-limited");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string design = (folder / "x.boltcheck.toml").string();
    ASSERT_EQ(run_program({BOLTCHECK_PATH, "design", "--out", design}).exit_code, 0);
    const std::string old_design = slurp(design);
    ASSERT_GT(old_design.size(), std::size_t{1024});
    std::string rows = "n\n";
    for (int i = 0; i < 4000; ++i) {
        rows += std::to_string(1000 + i) + "\n";
    }
    const std::string many = (folder / "many.csv").string();
    {
        std::ofstream file(many, std::ios::binary);
        file << rows;
    }
    const struct {
        std::vector<std::string> args;
        long limit;
        std::string said; // what the one line says before the reason
    } cases[] = {
        {{"design", "--out", design}, 1024, "the design could not be written to"},
        {{"conrod", "--csv", many}, 100 * 1024, "cannot write"},
        {{"limits", "conrod", "--json"}, 1024, "cannot write"},
        {{"fields"}, 1024, "cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        ProgramSetup setup;
        setup.args = c.args;
        setup.args.insert(setup.args.begin(), BOLTCHECK_PATH);
        setup.file_size_limit = c.limit;
        setup.file_size_signal = true;
        const ProgramRun run = run_program(setup);
        EXPECT_EQ(run.exit_code, 74) << run.err;
        EXPECT_EQ(count_of(run.err, "\n"), 1U) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::string(": ") + std::strerror(EFBIG) + "\n"), std::string::npos)
            << run.err;
        EXPECT_TRUE(slurp(design) == old_design) << "the old design file changed";
    }
    EXPECT_EQ(strays(folder, "x.boltcheck.toml"), std::vector<std::string>{"many.csv"});
}

// The same on a disk that fills: a tmpfs of its own, in a mount namespace of
// its own, filled until a few KiB or half the file are free.
TEST(WholeOutput, AFullDiskLeavesTheOldFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a tmpfs needs a mount, and this test runs as uid " << ::geteuid()
                     << ", not root";
    }
    if (run_program({"unshare", "-m", "true"}).exit_code != 0) {
        GTEST_SKIP() << "`unshare -m` is refused here, so no tmpfs can be mounted";
    }
    // $1 the mount point, $2 the good file, $3 the KiB to leave free ("half":
    // half the file), then the command that writes the file of that name there.
    const std::string script = R"(
set -u
disk=$1 good=$2 free=$3
shift 3
mount -t tmpfs -o size=2m none "$disk" || exit 100
name=$(basename "$good")
cp "$good" "$disk/$name"
if [ "$free" = half ]; then free=$(( $(stat -c %s "$good") / 2048 )); fi
avail=$(df -k --output=avail "$disk" | tail -1)
dd if=/dev/zero of="$disk/filler" bs=1024 count=$(( avail - free )) 2>/dev/null
"$@"
echo "exit $?"
cmp -s "$good" "$disk/$name" && echo same
ls -A "$disk"
)";
    for (const Output& output : outputs()) {
        const fs::path folder = temp_path(std::string("full-") + output.file);
        fs::remove_all(folder);
        fs::create_directories(folder / "disk");
        const std::string good = (folder / output.file).string();
        std::vector<std::string> first = output.args;
        first.push_back(good);
        ASSERT_EQ(run_program(first).exit_code, 0) << output.file;
        for (const char* free : {"4", "half"}) {
            SCOPED_TRACE(std::string(output.file) + ", free KiB: " + free);
            const std::string mounted = (folder / "disk" / output.file).string();
            std::vector<std::string> args = {
                "unshare", "-m", "sh", "-c", script, "sh", (folder / "disk").string(), good, free};
            args.insert(args.end(), output.args.begin(), output.args.end());
            args.push_back(mounted);
            const ProgramRun run = run_program(args);
            ASSERT_NE(run.exit_code, 100) << "the tmpfs could not be mounted: " << run.err;
            EXPECT_NE(run.out.find("exit 74\n"), std::string::npos) << run.out << run.err;
            EXPECT_NE(run.err.find("cannot write " + mounted + ": " + std::strerror(ENOSPC)),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.out.find("same\n"), std::string::npos) << "the old file changed";
            // Nothing but the old file and the filler.
            EXPECT_NE(run.out.find("same\nfiller\n" + std::string(output.file) + "\n"),
                      std::string::npos)
                << run.out;
        }
    }
}

// Without one of our Chinese faces, or with too few file descriptors to read
// the fonts, nothing is drawn in another face: the old file stays, and the
// message says why.
TEST(WholeOutput, TextInAnotherFaceIsNotDrawn) {
    const fs::path folder = temp_path("faces");
    fs::remove_all(folder);
    fs::create_directories(folder / "cache");
    const std::string latin_only = write_file(
        "latin-fonts.conf",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>" +
            (folder / "cache").string() + "</cachedir>\n</fontconfig>\n");
    const struct {
        const char* name;
        std::vector<std::string> before; // what runs the command
        std::string said;
    } causes[] = {
        {"a machine without our faces",
         {"env", "FONTCONFIG_FILE=" + latin_only},
         ", which is none of WenQuanYi Micro Hei, Noto Sans CJK SC, Noto Sans SC\n"},
        {"ten file descriptors",
         {"sh", "-c", "ulimit -n 10 && exec \"$@\"", "sh"},
         ": the program may open only 10 files at once, fewer than the 16 it needs to read its "
         "fonts and their configuration (ulimit -n)\n"},
    };
    for (const Output& output : outputs()) {
        const std::string path = (folder / output.file).string();
        std::vector<std::string> args = output.args;
        args.push_back(path);
        ASSERT_EQ(run_program(args).exit_code, 0);
        const std::string old_bytes = slurp(path);
        for (const auto& cause : causes) {
            SCOPED_TRACE(std::string(output.file) + ", " + cause.name);
            std::vector<std::string> run_args = cause.before;
            run_args.insert(run_args.end(), args.begin(), args.end());
            const ProgramRun run = run_program(run_args);
            EXPECT_EQ(run.exit_code, 74);
            EXPECT_NE(run.err.find(path + " is not "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(cause.said), std::string::npos) << run.err;
            EXPECT_TRUE(slurp(path) == old_bytes);
        }
    }
}

// Runs `args` without waiting, standard error into `err_path`, with the
// signals the drawing program ends by at their defaults whatever this test's
// own are; its pid.
pid_t started(std::vector<std::string> args, const std::string& err_path) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGXFSZ}) {
            std::signal(signal_number, SIG_DFL);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// The drawing program of the boltcheck `boltcheck`, once boltcheck waits for
// it (the whole sweep is then in its hands, or its pipe's) and, with a
// `runtime_parent`, once its private runtime folder stands there; 0 if it
// never came.
pid_t drawing_program_of(pid_t boltcheck, const fs::path& runtime_parent = {}) {
    const std::string proc = "/proc/" + std::to_string(boltcheck);
    for (int tries = 0; tries < 12000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::string children =
            slurp(proc + "/task/" + std::to_string(boltcheck) + "/children");
        if (children.empty() || slurp(proc + "/wchan") != "do_wait") {
            continue;
        }
        if (runtime_parent.empty() || !fs::is_empty(runtime_parent)) {
            return std::stoi(children);
        }
    }
    return 0;
}

// boltcheck's exit code, once it has ended.
int exit_code_of(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A map large enough to be drawn for a while, into `plot`, with Qt's runtime
// folder the drawing program's own, made in `tmp`.
std::vector<std::string> large_map_into(const std::string& plot, const fs::path& tmp) {
    return {"env",
            "-u",
            "XDG_RUNTIME_DIR",
            "TMPDIR=" + tmp.string(),
            BOLTCHECK_PATH,
            "sweep",
            "conrod",
            "--vary",
            "n=1000:5000:400",
            "--vary",
            "r=40:70:400",
            "--plot",
            plot};
}

// boltcheck ended by a signal while the drawing program lays out a large
// plot: the drawing program ends too, its runtime folder goes with it, and
// the old plot stays.
TEST(WholeOutput, TheDrawingProgramEndsWithBoltcheck) {
    for (const int signal_number : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(::strsignal(signal_number));
        const fs::path folder = temp_path("orphaned");
        const fs::path tmp = folder / "tmp";
        fs::remove_all(folder);
        fs::create_directories(tmp);
        const std::string path = (folder / "p.svg").string();
        ASSERT_EQ(run_program({BOLTCHECK_PATH, "sweep", "conrod", "--vary", "n=1000:5000:5",
                               "--vary", "r=40:70:5", "--plot", path})
                      .exit_code,
                  0);
        const std::string old_bytes = slurp(path);

        const pid_t boltcheck = started(large_map_into(path, tmp), (folder / "err").string());
        const pid_t render = drawing_program_of(boltcheck, tmp);
        ASSERT_NE(render, 0) << "the drawing program was never started";
        ::kill(boltcheck, signal_number);
        EXPECT_EQ(exit_code_of(boltcheck), 128 + signal_number);
        // The drawing program, now some other process's child, is gone soon.
        bool gone = false;
        for (int tries = 0; tries < 6000 && !gone; ++tries) {
            gone = ::kill(render, 0) != 0 && errno == ESRCH;
            if (!gone) {
                const std::string stat = slurp("/proc/" + std::to_string(render) + "/stat");
                gone = stat.find(") Z ") != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(gone) << "the drawing program outlived boltcheck";
        EXPECT_TRUE(slurp(path) == old_bytes) << "the plot was replaced after boltcheck had gone";
        EXPECT_EQ(strays(folder, "p.svg"), (std::vector<std::string>{"err", "tmp"}));
        EXPECT_EQ(strays(tmp, ""), std::vector<std::string>{}) << "the runtime folder was left";
    }
}

// The drawing program ended by a signal while it draws: boltcheck says which,
// and no runtime folder and no part of the plot is left. A file-size limit's
// signal ends nothing: the drawing program ignores it, so that a write past
// the limit fails with its reason instead.
TEST(WholeOutput, TheDrawingProgramEndedBySignalLeavesNoRuntimeFolder) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGXFSZ}) {
        SCOPED_TRACE(::strsignal(signal_number));
        const fs::path folder = temp_path("signalled");
        const fs::path tmp = folder / "tmp";
        fs::remove_all(folder);
        fs::create_directories(tmp);
        const std::string path = (folder / "p.png").string();
        const std::string err = (folder / "err").string();
        const pid_t boltcheck = started(large_map_into(path, tmp), err);
        const pid_t render = drawing_program_of(boltcheck, tmp);
        ASSERT_NE(render, 0) << "the drawing program never made its runtime folder";
        ::kill(render, signal_number);
        const int exit_code = exit_code_of(boltcheck);
        if (signal_number == SIGXFSZ) {
            EXPECT_EQ(exit_code, 0) << slurp(err);
            EXPECT_EQ(slurp(err), "");
            EXPECT_EQ(strays(folder, "p.png"), (std::vector<std::string>{"err", "tmp"}));
        } else {
            EXPECT_EQ(exit_code, 74);
            EXPECT_EQ(slurp(err), "boltcheck: the drawing program was ended by signal " +
                                      std::to_string(signal_number) + " (" +
                                      ::strsignal(signal_number) + ")\n");
            EXPECT_EQ(strays(folder, ""), (std::vector<std::string>{"err", "tmp"}));
        }
        EXPECT_EQ(strays(tmp, ""), std::vector<std::string>{}) << "the runtime folder was left";
    }
}

// However a drawing program ends of itself, done or failed, it leaves no
// runtime folder: with XDG_RUNTIME_DIR unset, and set to a folder Qt refuses.
TEST(WholeOutput, NoRuntimeFolderOutlivesTheDrawingProgram) {
    const fs::path folder = temp_path("runtime");
    const fs::path tmp = folder / "tmp";
    const fs::path open_to_all = folder / "open";
    fs::remove_all(folder);
    fs::create_directories(tmp);
    fs::create_directories(open_to_all);
    fs::create_directories(folder / "a directory.pdf");
    fs::permissions(open_to_all, fs::perms::all);
    const struct {
        const char* file;
        std::vector<std::string> args;
        int exit_code;
    } runs[] = {
        {"p.svg", {"sweep", "conrod", "--vary", "n=1000:5000", "--plot"}, 0},
        {"r.html", {"report", "--confirm", "yes", "--out"}, 0},
        {"a directory.pdf", {"report", "--confirm", "yes", "--out"}, 74},
    };
    for (const std::string& runtime : {std::string("-u"), open_to_all.string()}) {
        for (const auto& run : runs) {
            SCOPED_TRACE(runtime + ", " + run.file);
            std::vector<std::string> args = {"env"};
            if (runtime == "-u") {
                args.insert(args.end(), {"-u", "XDG_RUNTIME_DIR"});
            } else {
                args.push_back("XDG_RUNTIME_DIR=" + runtime);
            }
            args.push_back("TMPDIR=" + tmp.string());
            args.push_back(BOLTCHECK_PATH);
            args.insert(args.end(), run.args.begin(), run.args.end());
            args.push_back((folder / run.file).string());
            const ProgramRun ran = run_program(args);
            EXPECT_EQ(ran.exit_code, run.exit_code) << ran.err;
            EXPECT_EQ(strays(tmp, ""), std::vector<std::string>{}) << "the runtime folder was left";
        }
    }
    EXPECT_TRUE(fs::is_empty(open_to_all));
}

} // namespace
