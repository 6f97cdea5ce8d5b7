// boltcheck-render: draws what `boltcheck` hands it. `boltcheck-render plot
// --out FILE` reads a sweep as JSON on standard input and writes its plot,
// SVG, PNG or PDF by FILE's ending; `boltcheck-render report --out FILE`
// reads the order of `boltcheck report` and writes the calculation report,
// HTML or PDF. It links Qt, the chart library and the report, which
// `boltcheck` itself does without. With `--parent PID`, the process that
// asked for the file, it ends with that process and never replaces FILE
// once it has gone.
//
// Exit codes (programs/exit_code.h): 0 written, 64 a bad request (arguments
// or input), 65 a text or range no `boltcheck` hands over (a title of more
// than 200 characters, a range too narrow to plot), 74 the file could not be written.
#include "checks/utf8.h"
#include "plots/axis_ticks.h"
#include "plots/factor_plot.h"
#include "plots/sweep_data.h"
#include "programs/escaped_text.h"
#include "programs/exit_code.h"
#include "render/ordered_report.h"
#include "render/private_runtime_folder.h"

#include <QApplication>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using bolt::ExitCode;

// The largest sweep boltcheck hands over, a million-point map, is well below this.
constexpr std::size_t kMostInput = std::size_t{512} << 20;

bool read_input(std::string& text) {
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (text.size() + n > kMostInput) {
            return false;
        }
        text.append(buffer, n);
    }
    return std::ferror(stdin) == 0;
}

struct Arguments {
    std::string command; // "plot" or "report"
    std::string out;     // the file's name, in the system's bytes
    std::optional<pid_t> parent;
};

std::optional<Arguments> read_arguments(int argc, char** argv) {
    if ((argc != 4 && argc != 6) || std::string_view(argv[2]) != "--out") {
        return std::nullopt;
    }
    Arguments arguments{argv[1], argv[3], std::nullopt};
    if (arguments.command != "plot" && arguments.command != "report") {
        return std::nullopt;
    }
    if (argc == 6) {
        const std::string_view option = argv[4];
        const std::string_view pid = argv[5];
        pid_t parent = 0;
        const auto read = std::from_chars(pid.data(), pid.data() + pid.size(), parent);
        if (option != "--parent" || read.ec != std::errc{} || read.ptr != pid.data() + pid.size() ||
            parent <= 1) {
            return std::nullopt;
        }
        arguments.parent = parent;
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = read_arguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: boltcheck-render plot --out FILE.svg|.png|.pdf [--parent PID] < "
                     "sweep.json\n"
                     "       boltcheck-render report --out FILE.html|.pdf [--parent PID] < "
                     "order.json\n";
        return as_int(ExitCode::Usage);
    }
    // The death signal comes when the thread that started this program ends,
    // which may be before its process does; and the process may have ended
    // before the signal was asked for. Whether the one that asked is still
    // there is its pid as this program's parent, asked now and again just
    // before the file is replaced.
    const std::optional<pid_t> parent = arguments->parent;
    if (parent && (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != *parent)) {
        return as_int(ExitCode::CannotWrite);
    }
    const auto still_wanted = [parent] { return !parent || ::getppid() == *parent; };
    // A write beyond the file-size limit then fails with the system's reason
    // ("File too large") and the old file stays, where the signal would end
    // this program with a part-written file beside it.
    std::signal(SIGXFSZ, SIG_IGN);
    // Qt would read a name that is not UTF-8 as another name: its bytes
    // become U+FFFD on their way into a QString, and that file would be written.
    if (!bolt::is_utf8(arguments->out)) {
        std::cerr << "boltcheck-render: the file's name is not UTF-8\n";
        return as_int(ExitCode::Usage);
    }
    const QString out = QString::fromUtf8(arguments->out);
    // Plots and reports are drawn off screen: no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bolt::render::PrivateRuntimeFolder runtime_folder;
    QApplication application(argc, argv);

    std::string input;
    if (!read_input(input)) {
        std::cerr << "boltcheck-render: the sweep could not be read (or is too large)\n";
        return as_int(ExitCode::Usage);
    }
    if (arguments->command == "report") {
        return as_int(bolt::render::write_ordered_report(input, out, std::cerr, still_wanted));
    }
    const bolt::plots::ReadSweep read = bolt::plots::from_json(input);
    if (!read.data) {
        std::cerr << "boltcheck-render: " << bolt::escaped_text(read.error) << '\n';
        return as_int(ExitCode::Usage);
    }
    if (const std::optional<std::string> overlong = bolt::plots::overlong_text(*read.data)) {
        std::cerr << "boltcheck-render: a text of the plot is longer than "
                  << bolt::plots::kMostTitleCharacters << " characters\n";
        return as_int(ExitCode::DataError);
    }
    for (const bolt::plots::PlotAxis* axis :
         {&read.data->x, read.data->y ? &*read.data->y : nullptr}) {
        if (axis == nullptr) {
            continue;
        }
        if (const auto why =
                bolt::plots::unplottable_range(axis->from, axis->to, read.data->separator)) {
            std::cerr << "boltcheck-render: the range of " << bolt::escaped_text(axis->symbol)
                      << " cannot be plotted: " << *why << '\n';
            return as_int(ExitCode::DataError);
        }
    }
    if (const auto error = bolt::plots::save_plot(*read.data, out, still_wanted)) {
        // The path is the user's: its control characters are shown escaped.
        std::cerr << "boltcheck-render: " << bolt::escaped_text(error->message.toStdString())
                  << '\n';
        return as_int(error->kind == bolt::plots::PlotWriteError::Kind::UnknownFormat
                          ? ExitCode::Usage
                          : ExitCode::CannotWrite);
    }
    return as_int(ExitCode::Safe);
}
