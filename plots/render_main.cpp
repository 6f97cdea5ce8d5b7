// boltcheck-render: draws what `boltcheck` hands it. `boltcheck-render plot
// --out FILE` reads a sweep as JSON on standard input and writes its plot,
// SVG, PNG or PDF by FILE's ending; `boltcheck-render report --out FILE`
// reads the order of `boltcheck report` and writes the calculation report,
// HTML or PDF. It links Qt, the chart library and the report, which
// `boltcheck` itself does without.
//
// Exit codes: 0 written, 64 a bad request (arguments or input), 74 the file
// could not be written.
#include "plots/factor_plot.h"
#include "plots/private_runtime_folder.h"
#include "report/ordered_report.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitCannotWrite = 74;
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

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc == 4 ? argv[1] : "";
    if ((command != "plot" && command != "report") || std::string(argv[2]) != "--out") {
        std::cerr << "usage: boltcheck-render plot --out FILE.svg|.png|.pdf < sweep.json\n"
                     "       boltcheck-render report --out FILE.html|.pdf < order.json\n";
        return kExitUsage;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    // Plots and reports are drawn off screen: no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bolt::plots::PrivateRuntimeFolder runtime_folder;
    QApplication application(argc, argv);

    std::string input;
    if (!read_input(input)) {
        std::cerr << "boltcheck-render: the sweep could not be read (or is too large)\n";
        return kExitUsage;
    }
    if (command == "report") {
        return bolt::report::write_ordered_report(input, out, std::cerr);
    }
    const bolt::plots::ReadSweep read = bolt::plots::from_json(input);
    if (!read.data) {
        std::cerr << "boltcheck-render: " << read.error << '\n';
        return kExitUsage;
    }
    if (const std::optional<QString> error = bolt::plots::save_plot(*read.data, out)) {
        std::cerr << "boltcheck-render: " << error->toStdString() << '\n';
        return error->startsWith("the plot's file") ? kExitUsage : kExitCannotWrite;
    }
    return 0;
}
