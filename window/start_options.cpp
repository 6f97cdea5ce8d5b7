/*
 * Walks the arguments once from left to right and sorts them into help or version requests, the
 * design file, and Qt's options, whose names are held in two tables. The first help or version
 * request, or the first error, ends the walk, so nothing after it is looked at. Of Qt's options
 * just the platform and the display are kept; the rest are checked and dropped.
 */
#include "window/start_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace bolt::window {
namespace {

// Qt's own command-line options (QGuiApplication, QApplication and the xcb
// platform); Qt takes them out of the arguments itself.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {"platform",
                                                                  "platformpluginpath",
                                                                  "platformtheme",
                                                                  "plugin",
                                                                  "qwindowgeometry",
                                                                  "qwindowtitle",
                                                                  "qwindowicon",
                                                                  "display",
                                                                  "geometry",
                                                                  "title",
                                                                  "name",
                                                                  "session",
                                                                  "style",
                                                                  "stylesheet"};
// Names that stand alone: "-sync=1" is refused as unknown, while the loop lets qmljsdebugger
// through with or without "=".
constexpr std::array<std::string_view, 7> kQtFlags = {
    "reverse", "widgetcount", "testability", "nograb", "dograb", "sync", "qmljsdebugger"};

bool is_one_of(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Starts from fresh options, so a platform or file read before the error is not handed on with it.
StartOptions usage_error(std::string message) {
    StartOptions options;
    options.action = StartOptions::Action::UsageError;
    options.error = std::move(message);
    return options;
}

} // namespace

StartOptions read_start_options(int argc, const char* const* argv) {
    StartOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            options.action = StartOptions::Action::ShowHelp;
            return options;
        }
        if (argument == "--version") {
            options.action = StartOptions::Action::ShowVersion;
            return options;
        }
        // A lone "-" is too short for an option and counts as a file name. An empty argument is
        // refused, because an empty design_file means that none was given.
        if (argument.size() < 2 || argument[0] != '-') {
            if (!options.design_file.empty() || argument.empty()) {
                return usage_error("unexpected argument '" + std::string(argument) + "'");
            }
            options.design_file = argument;
            continue;
        }
        // A bare "--" leaves an empty name, which neither table holds, so it ends as an unknown
        // option.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        std::string_view value;
        bool has_value = false;
        // Splits at the first "=", so "-title=a=b" has the value "a=b". has_value is separate from
        // value so that "-title=" counts as given and does not take the next argument.
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            has_value = true;
        }
        if (name == "qmljsdebugger" || (is_one_of(name, kQtFlags) && !has_value)) {
            continue;
        }
        if (!is_one_of(name, kQtOptionsWithValue)) {
            return usage_error("unknown option '" + std::string(argument) + "'");
        }
        if (!has_value) {
            if (index + 1 >= argc) {
                return usage_error("option '" + std::string(argument) + "' needs a value");
            }
            // Steps past the value so the loop does not read it again as a file or an option. It
            // may begin with a dash: "-title --help" shows no help.
            value = argv[++index];
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (name == "platform") {
            options.platform = value;
        } else if (name == "display") {
            options.display = value;
        }
    }
    return options;
}

std::string start_usage() {
    return "Usage: boltcheck-desktop [QT-OPTION...] [FILE]\n"
           "Opens the window that checks the four bolted joints of a small high-speed\n"
           "diesel engine, with the design FILE (NAME.boltcheck.toml) opened in it.\n"
           "\n"
           "Options:\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the program's name and version and exit\n"
           "  -platform NAME    the window platform (xcb, wayland, offscreen, ...)\n"
           "  -display NAME     the X display to open the window on\n"
           "  -style NAME       the widget style\n"
           "Qt's other standard options are accepted too; see boltcheck-desktop(1).\n";
}

} // namespace bolt::window
