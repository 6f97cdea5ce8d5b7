/*
 * Starts a program in a child process with chosen standard streams and limits, waits for it, and
 * returns its exit code, output and peak memory. The shorter calls fill in a ProgramSetup and end
 * in run_program(ProgramSetup), which captures output in temporary files and reads them back once
 * the child has been waited for. The argument vector is built before the fork; the child then
 * arranges descriptors, signals and limits, in that order, and execs. Runs on a terminal take a
 * path of their own, with forkpty, and collect the output while the program runs.
 */
#include "tests/cli/program_run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace boltcli::testing {
namespace {

// The argument vector to exec, made before the fork. A program built for
// another machine runs under that machine's emulator.
std::vector<char*> exec_arguments(std::vector<std::string>& args) {
    // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
    // exec.
    std::vector<char*> argv;
#ifdef BOLTCHECK_EMULATOR
    // Static, so that the pointer put into argv outlives this call.
    static std::string emulator = BOLTCHECK_EMULATOR;
    argv.push_back(emulator.data());
#endif
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void become_program(const ProgramSetup& setup, char* const* argv, int out_fd,
                                 int err_fd, int pipe_read, int pipe_write, int input_fd) {
    // A negative input_fd means that there is no input pipe, and standard input comes from the
    // file at stdin_path.
    const int in_fd = input_fd >= 0 ? input_fd : open(setup.stdin_path.c_str(), O_RDONLY);
    dup2(in_fd, STDIN_FILENO);
    switch (setup.stdout_to) {
    case Stdout::Captured:
        dup2(out_fd, STDOUT_FILENO);
        break;
    case Stdout::Closed:
        close(STDOUT_FILENO);
        break;
    case Stdout::FullDevice:
        dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
    case Stdout::BrokenPipe:
        // The child's own copy of the reading end has to go too: while any copy is open the pipe
        // has a reader, and writes would not fail.
        close(pipe_read);
        dup2(pipe_write, STDOUT_FILENO);
        break;
    }
    dup2(err_fd, STDERR_FILENO);
    // An ignored signal stays ignored across exec. The default is therefore set explicitly, since
    // run_program may have made the test process ignore SIGPIPE before the fork.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (setup.file_size_limit) {
        signal(SIGXFSZ, setup.file_size_signal ? SIG_DFL : SIG_IGN);
        // Soft and hard limit are the same, so an unprivileged program cannot raise it again. The
        // limit holds for each file the program writes, the captured output included.
        const rlimit limit{static_cast<rlim_t>(*setup.file_size_limit),
                           static_cast<rlim_t>(*setup.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.address_space_kib) {
        const auto bytes = static_cast<rlim_t>(*setup.address_space_kib) * 1024;
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    execvp(argv[0], argv);
    // Reached only when the exec failed; 127 is what a shell reports for a command not found.
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
}

// A program ended by SIGKILL, signal 9, gives 137, as in a shell.
int exit_code_of(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Feeds the program's input and sends the signal once its output has grown
// far enough, or it has ended; the input stays open until it has ended, so
// that only the signal can end it early.
int interrupted_status(pid_t pid, int out_fd, int input_fd,
                       const ProgramSetup::Interruption& interruption, rusage& usage) {
    // Feeding needs its own thread: a write blocks once the pipe is full, and the output must be
    // watched meanwhile.
    std::thread feeder([&] {
        std::string_view left = interruption.piped_input;
        while (!left.empty()) {
            const ssize_t written = write(input_fd, left.data(), left.size());
            if (written <= 0) {
                return; // the program has gone
            }
            left.remove_prefix(static_cast<std::size_t>(written));
        }
    });
    int status = 0;
    bool ended = false;
    for (struct stat out{}; !ended; std::this_thread::sleep_for(std::chrono::microseconds(200))) {
        // With WNOHANG, wait4 returns 0 while the program runs and its pid once it has ended, so a
        // program that ends early gets no signal.
        ended = wait4(pid, &status, WNOHANG, &usage) == pid;
        // out_fd is the very file the program writes to, so its size shows the progress. This
        // works only with captured output; otherwise the size stays 0.
        if (!ended && fstat(out_fd, &out) == 0 &&
            out.st_size >= interruption.signal_after_output_bytes) {
            kill(pid, interruption.signal);
            wait4(pid, &status, 0, &usage);
            ended = true;
        }
    }
    close(input_fd);
    feeder.join();
    return status;
}

} // namespace

std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "/" + name;
}

std::string write_file(const std::string& name, const std::string& text) {
    const std::string path = temp_path(name);
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a program is given its path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Counts without overlap: "aa" is found twice in "aaaa". `part` must not be empty, or the search
// would never move on.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

ProgramRun run_program(ProgramSetup setup) {
    // mkstemp writes the unique name into the array, which is why these are not string literals.
    // Files, unlike pipes, need no reader while the program runs, however much it prints.
    char out_path[] = "/tmp/boltcheck-out-XXXXXX";
    char err_path[] = "/tmp/boltcheck-err-XXXXXX";
    const int out_fd = mkstemp(out_path);
    const int err_fd = mkstemp(err_path);
    int broken_pipe[2] = {-1, -1};
    if (setup.stdout_to == Stdout::BrokenPipe && pipe(broken_pipe) != 0) {
        return {};
    }
    std::vector<char*> argv = exec_arguments(setup.args);

    int input_pipe[2] = {-1, -1};
    if (setup.interruption) {
        // A write into the pipe of a program that has gone is an error, not the end of the test.
        std::signal(SIGPIPE, SIG_IGN);
        if (pipe(input_pipe) != 0) {
            return {};
        }
    }

    ProgramRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        if (input_pipe[1] >= 0) {
            close(input_pipe[1]);
        }
        become_program(setup, argv.data(), out_fd, err_fd, broken_pipe[0], broken_pipe[1],
                       input_pipe[0]);
    }
    if (input_pipe[0] >= 0) {
        // The child must hold the only reading end. Once it ends, a feeder still blocked in write
        // then gets an error, and the join in interrupted_status can return.
        close(input_pipe[0]);
    }
    if (broken_pipe[0] >= 0) {
        // The reader is gone before the program writes a byte.
        close(broken_pipe[0]);
        close(broken_pipe[1]);
    }
    // When the fork fails, exit_code keeps its initial -1, which no ended program gives.
    if (pid > 0) {
        int status = 0;
        rusage usage{};
        if (setup.interruption) {
            status = interrupted_status(pid, out_fd, input_pipe[1], *setup.interruption, usage);
        } else {
            wait4(pid, &status, 0, &usage);
        }
        // wait4 reports the usage of this one child, so earlier runs do not count; Linux gives
        // ru_maxrss in KiB.
        run.peak_memory_kib = usage.ru_maxrss;
        run.exit_code = exit_code_of(status);
    }
    close(out_fd);
    close(err_fd);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    std::remove(out_path);
    std::remove(err_path);
    return run;
}

ProgramRun run_program(std::vector<std::string> args, const char* input) {
    ProgramSetup setup;
    setup.args = std::move(args);
    setup.stdin_path = input;
    return run_program(std::move(setup));
}

ProgramRun boltcheck(std::vector<std::string> args, const char* input) {
    args.insert(args.begin(), BOLTCHECK_PATH);
    return run_program(std::move(args), input);
}

ProgramRun boltcheck(std::vector<std::string> args, Stdout stdout_to) {
    args.insert(args.begin(), BOLTCHECK_PATH);
    ProgramSetup setup;
    setup.args = std::move(args);
    setup.stdout_to = stdout_to;
    return run_program(std::move(setup));
}

// Output and errors arrive merged in `out`; `err` and the peak memory keep their initial values.
ProgramRun boltcheck_on_terminal(std::vector<std::string> args, const std::string& typed,
                                 const std::string& hang_up_after, const std::string& stdout_path) {
    args.insert(args.begin(), BOLTCHECK_PATH);
    std::vector<char*> argv = exec_arguments(args);

    ProgramRun run;
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (!stdout_path.empty()) {
            dup2(open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) {
        return run;
    }
    if (write(terminal, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
        return run;
    }
    char buffer[4096];
    // On Linux the read fails with EIO, rather than returning 0, once the program's side of the
    // terminal is closed; either ends the loop.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(got));
        // The whole output is searched, not just the latest piece, since the text may be split
        // between two reads.
        if (!hang_up_after.empty() && run.out.find(hang_up_after) != std::string::npos) {
            break;
        }
    }
    // Closing this side hangs the terminal up. If the program is still running and leaves SIGHUP,
    // signal 1, at its default, exit_code becomes 129.
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exit_code = exit_code_of(status);
    return run;
}

} // namespace boltcli::testing
