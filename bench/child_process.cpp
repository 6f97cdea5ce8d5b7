/*
 * Starts a program with posix_spawn, optionally collects its standard output through a pipe, then
 * waits for it and records time, peak memory and exit code. The argument and environment strings
 * are copied first, and the pointer arrays handed to the spawn call point into those copies. With
 * capture, reading comes before waiting, since a child facing a full pipe would block and never
 * end.
 */
#include "bench/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace boltbench {
namespace {

std::string_view variable_name(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// The parent's environment with the command's variables put in.
std::vector<std::string> child_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = variable_name(*entry);
        bool replaced = false;
        // A parent entry is dropped if an override has the same name, so that the name does not
        // appear twice with two values.
        for (const std::string& override_entry : overrides) {
            replaced = replaced || variable_name(override_entry) == name;
        }
        if (!replaced) {
            entries.emplace_back(*entry);
        }
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers borrow from `strings`, which must outlive them and stay unchanged. The closing null
// is the end mark that posix_spawn expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// Reads the child's output until it closes it; false when the time ran out.
bool read_until_closed(int fd, std::chrono::steady_clock::time_point deadline, std::string& out) {
    char buffer[4096];
    for (;;) {
        // Worked out afresh on each pass, so output trickling in or an interrupted poll cannot
        // extend the deadline. Less than a full millisecond left counts as none.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return false;
        }
        if (ready < 0) {
            return true; // nothing more can be read
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is end of file: every write end of the pipe has been closed.
        if (got <= 0) {
            return true;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

ChildRun run_child(const ChildCommand& command) {
    ChildRun run;
    std::vector<std::string> argv_strings = command.argv;
    std::vector<std::string> env_strings = child_environment(command.environment);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);

    int output_pipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe's original descriptors out of the child; the copy made onto
    // standard output stays open there.
    if (command.capture_output && pipe2(output_pipe, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (command.capture_output) {
        posix_spawn_file_actions_adddup2(&actions, output_pipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    run.started_at = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (command.capture_output) {
        // The parent's write end has to go before reading starts, or the pipe would never report
        // end of file and each captured run would last until its timeout.
        close(output_pipe[1]);
    }
    if (spawned != 0) {
        if (command.capture_output) {
            close(output_pipe[0]);
        }
        return run;
    }
    run.started = true;

    if (command.capture_output) {
        const bool closed =
            read_until_closed(output_pipe[0], run.started_at + command.timeout, run.output);
        close(output_pipe[0]);
        if (!closed) {
            run.timed_out = true;
            // The killed child is still collected by the wait below, so no zombie remains, and its
            // exit code becomes -1.
            kill(pid, SIGKILL);
        }
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child, where getrusage would combine all children
    // waited for so far. A signal arriving in the parent only restarts the wait.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.wall = std::chrono::steady_clock::now() - run.started_at;
    run.peak_rss_kib = usage.ru_maxrss;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace boltbench
