// What the desktop program is asked to do by its command line, before any
// window is opened. It takes Qt's own options (-platform, -style, ...),
// --help and --version, and one design file to open; anything else is a
// usage error.
#pragma once

#include <string>

namespace bolt::window {

// Exit status of a usage error, as the command line gives it (sysexits' EX_USAGE).
inline constexpr int kUsageErrorStatus = 64;

struct StartOptions {
    enum class Action {
        OpenWindow,  // run the program
        ShowHelp,    // --help or -h: print the usage and exit 0
        ShowVersion, // --version: print name and version and exit 0
        UsageError,  // print `error` and the usage hint, exit kUsageErrorStatus
    };
    Action action = Action::OpenWindow;
    std::string error;
    // The window platform the user chose (-platform NAME), empty when none.
    std::string platform;
    // The X display the user chose (-display NAME), empty when none.
    std::string display;
    // The design file to open in the window, empty when none.
    std::string design_file;
};

// Reads the arguments after the program name. Qt's options are accepted with
// one or two leading dashes and, where they take a value, with it as the next
// argument or after "=".
StartOptions read_start_options(int argc, const char* const* argv);

// The short usage `boltcheck-desktop --help` prints.
std::string start_usage();

} // namespace bolt::window
