#include "render/private_runtime_folder.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <pthread.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace bolt::render {
namespace {

// The signals that end the drawing program with its folder still there. A
// file-size limit is no such end: SIGXFSZ is ignored, so that the write fails.
constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};

// A signal handler reaches the folder only through state of the process
// itself: its path, written before the handlers are set and read-only since,
// and whether it still stands.
char folder_path[PATH_MAX];
std::atomic<bool> folder_made{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

// Qt puts nothing in the folder: with the offscreen platform it only checks
// the folder and looks for a sandbox's flatpak-info there. The folder is
// empty, and rmdir removes it.
extern "C" void on_ending_signal(int signal_number) {
    if (folder_made.exchange(false)) {
        const int kept_errno = errno;
        ::rmdir(folder_path);
        errno = kept_errno;
    }
    // Blocked in its own handler, the signal ends the program by its default
    // action as the handler returns, so that the exit status still tells it.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    ::sigaction(signal_number, &default_action, nullptr);
    ::raise(signal_number);
}

// Removes the folder on each ending signal; a signal the program ignores
// stays ignored.
void remove_folder_on_ending_signals() {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    for (const int other : kEndingSignals) {
        sigaddset(&action.sa_mask, other);
    }
    for (const int signal_number : kEndingSignals) {
        struct sigaction kept {};
        ::sigaction(signal_number, nullptr, &kept);
        if (kept.sa_handler != SIG_IGN) {
            ::sigaction(signal_number, &action, nullptr);
        }
    }
}

// Holds the ending signals on this thread while it lives. The drawing program
// has no other thread yet when the folder is made; one of Qt's that takes a
// signal as the folder goes finds it still known, and removes it itself.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal_number : kEndingSignals) {
            sigaddset(&ending, signal_number);
        }
        ::pthread_sigmask(SIG_BLOCK, &ending, &kept_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &kept_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t kept_{};
};

bool qt_takes_runtime_folder(const char* path) {
    struct stat folder {};
    return path != nullptr && *path != '\0' && lstat(path, &folder) == 0 &&
           S_ISDIR(folder.st_mode) && folder.st_uid == geteuid() &&
           (folder.st_mode & 07777) == S_IRWXU;
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (qt_takes_runtime_folder(std::getenv("XDG_RUNTIME_DIR"))) {
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string_view parent = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    constexpr std::string_view kName = "/boltcheck-render-runtime-XXXXXX";
    if (parent.size() + kName.size() >= sizeof folder_path) {
        return; // no such folder could be made: Qt says what it makes of its own
    }
    parent.copy(folder_path, parent.size());
    kName.copy(folder_path + parent.size(), kName.size());
    folder_path[parent.size() + kName.size()] = '\0';
    remove_folder_on_ending_signals();
    // Until the handlers know of the folder, an ending signal waits: it
    // would leave the folder behind.
    const EndingSignalsHeld held;
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(folder_path) == nullptr) {
        return; // Qt says what it makes of the folder it is left with
    }
    folder_made = true;
    made_ = true;
    setenv("XDG_RUNTIME_DIR", folder_path, 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (made_) {
        // Whatever Qt may have left goes too. A signal meanwhile waits, and
        // then finds the folder gone: no handler removes a folder of that
        // name that another program made after this one went.
        const EndingSignalsHeld held;
        std::error_code ignored;
        std::filesystem::remove_all(folder_path, ignored);
        folder_made = false;
    }
}

} // namespace bolt::render
