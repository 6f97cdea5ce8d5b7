// Running the built `boltcheck` as a user's script or a person at a terminal
// would: arguments, standard streams, exit code and peak memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace boltcli::testing {

struct ProgramRun {
    int exit_code = -1;       // 128 + the signal when a signal ended it
    long peak_memory_kib = 0; // the child's peak resident set
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class Stdout {
    Captured,   // a file the test reads back
    Closed,     // no descriptor at all (`>&-`)
    FullDevice, // /dev/full: every write fails with ENOSPC
    BrokenPipe, // a pipe whose reading end is closed
};

struct ProgramSetup {
    std::vector<std::string> args; // args[0] is the program, found on PATH or by its path
    std::string stdin_path = "/dev/null";
    Stdout stdout_to = Stdout::Captured;
    bool ignore_sigpipe = false;
    std::optional<long> file_size_limit;   // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored
    bool file_size_signal = false;         // SIGXFSZ left at its default: the limit ends a writer
    std::optional<long> address_space_kib; // RLIMIT_AS, as `ulimit -v` sets it
    // Standard input from a pipe that is fed `piped_input` and held open, and
    // `signal` sent to the program once its standard output holds at least
    // `signal_after_output_bytes`.
    struct Interruption {
        int signal = 0;
        std::string piped_input;
        long signal_after_output_bytes = 1;
    };
    std::optional<Interruption> interruption;
};

ProgramRun run_program(ProgramSetup setup);

// Runs a program with `input` as standard input and standard output captured.
ProgramRun run_program(std::vector<std::string> args, const char* input = "/dev/null");

// `boltcheck` itself, with its arguments.
ProgramRun boltcheck(std::vector<std::string> args, const char* input = "/dev/null");

// `boltcheck` with standard input from /dev/null and standard output `stdout_to`.
ProgramRun boltcheck(std::vector<std::string> args, Stdout stdout_to);

// Runs boltcheck with a terminal for all three standard streams, typing
// `typed`; the terminal merges the streams and echoes input. With
// `hang_up_after`, the terminal is closed once that text was shown; with
// `stdout_path`, standard output goes to that file instead.
ProgramRun boltcheck_on_terminal(std::vector<std::string> args, const std::string& typed,
                                 const std::string& hang_up_after = "",
                                 const std::string& stdout_path = "");

// A file of the test's own folder (the test framework's temporary one).
std::string temp_path(const std::string& name);
// Writes `text` into the test's file `name`; its path.
std::string write_file(const std::string& name, const std::string& text);

std::string slurp(const std::string& path);
std::string first_line(const std::string& text);
std::size_t count_of(const std::string& text, const std::string& part);

} // namespace boltcli::testing
