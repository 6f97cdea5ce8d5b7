/*
 * Finds the separate drawing program and runs it as a child process, feeding it JSON through a
 * pipe and turning the way it ended into an ExitCode. A caller first asks render_program for a
 * path, then hands that path to run_render, directly or through render_plot. Failures noticed on
 * this side go through not_drawn, which prints one line and yields CannotWrite; a nonzero exit of
 * the child is passed on without a message from here. The Windows half keeps the same functions
 * but finds no program and starts none.
 */
#include "cli/plot_render.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#if !defined(_WIN32)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace boltcli {

namespace {

constexpr const char* kRenderName = "boltcheck-render";

#if !defined(_WIN32)
// A pipe may take only part of the text, so each write starts where the last one stopped. Empty
// text succeeds without a write.
bool write_all(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}
#endif

// Says on standard error why the drawing program did not do its work, where
// it could not say so itself; CannotWrite.
ExitCode not_drawn(const std::string& why) {
    std::cerr << "boltcheck: " << why << '\n';
    return ExitCode::CannotWrite;
}

} // namespace

ExitCode no_render_program() {
    return not_drawn("the drawing program boltcheck-render is not installed beside boltcheck");
}

ExitCode render_plot(const std::string& program, const std::string& json, const std::string& file) {
    return run_render(program, "plot", json, file);
}

#if defined(_WIN32)

// The drawing program needs Qt, which the Windows build has not.
std::optional<std::string> render_program() {
    return std::nullopt;
}

ExitCode run_render(const std::string& program, const std::string& what, const std::string&,
                    const std::string&) {
    return not_drawn("cannot start the drawing program " + program + " for the " + what +
                     ": this build has none");
}

#else

std::optional<std::string> render_program() {
    std::error_code error;
    // The link names the running binary itself, so neither PATH nor the working directory matters.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path here = self.parent_path();
    for (const std::filesystem::path& candidate :
         {here / kRenderName,
          (here / BOLTCHECK_LIBEXEC_FROM_BIN / kRenderName).lexically_normal()}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

ExitCode run_render(const std::string& program, const std::string& what, const std::string& json,
                    const std::string& file) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return not_drawn("cannot start the drawing program: " + std::string(std::strerror(errno)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    // The child must not keep a copy of the write end: holding it, the child would never see the
    // end of its own input.
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);

    // posix_spawn wants pointers to writable characters, so each argument lives in a string of its
    // own until the call is over.
    std::string name = kRenderName;
    std::string command = what;
    std::string out_option = "--out";
    std::string out_file = file;
    std::string parent_option = "--parent";
    std::string parent = std::to_string(::getpid());
    std::vector<char*> argv = {name.data(),     command.data(),       out_option.data(),
                               out_file.data(), parent_option.data(), parent.data(),
                               nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[0]);
    // posix_spawn returns its error number instead of setting errno, hence strerror(spawned)
    // below.
    if (spawned != 0) {
        ::close(pipe_ends[1]);
        return not_drawn("cannot start the drawing program " + program + ": " +
                         std::strerror(spawned));
    }
    // A drawing program that stops reading must not end this one by a signal.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // The write end is closed straight after this and before waitpid: a child that reads to the
    // end of its input would otherwise wait for more while this process waited for it.
    const bool sent = write_all(pipe_ends[1], json);
    ::close(pipe_ends[1]);
    std::signal(SIGPIPE, previous);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal (a file size limit, a crash) says nothing.
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return not_drawn("the drawing program was ended by signal " + std::to_string(signal) +
                         " (" + ::strsignal(signal) + ")");
    }
    if (!WIFEXITED(status)) {
        return not_drawn("the drawing program did not end");
    }
    const int code = WEXITSTATUS(status);
    // Success needs both sides: the child's own exit code and the whole text gone into the pipe.
    if (code == as_int(ExitCode::Safe)) {
        return sent ? ExitCode::Safe
                    : not_drawn("the drawing program did not read all of the " + what);
    }
    return code == as_int(ExitCode::Usage) ? ExitCode::Usage : ExitCode::CannotWrite;
}

#endif

} // namespace boltcli
