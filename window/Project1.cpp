// Program start: the command line, the application object, its title, the main
// window, and the message loop until the window is closed. Nothing is stored
// on the way out.
#include "window/Unit1.h"
#include "window/display_probe.h"
#include "window/embedded_assets.h"
#include "window/qt_translation.h"
#include "window/start_options.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <string>

namespace {

constexpr char kProgramName[] = "boltcheck-desktop";

// Writes to a stream and says whether all of it went out, the flush included.
bool write_all(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

int say(std::FILE* stream, const std::string& text, int status) {
    return write_all(stream, text) ? status : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    using bolt::window::StartOptions;
    const StartOptions options = bolt::window::read_start_options(argc, argv);
    switch (options.action) {
    case StartOptions::Action::ShowHelp:
        return say(stdout, bolt::window::start_usage(), 0);
    case StartOptions::Action::ShowVersion:
        return say(stdout, std::string(kProgramName) + " " + BOLTCHECK_VERSION + "\n", 0);
    case StartOptions::Action::UsageError:
        return say(stderr,
                   std::string(kProgramName) + ": " + options.error + "\nTry '" + kProgramName +
                       " --help' for more information.\n",
                   bolt::window::kUsageErrorStatus);
    case StartOptions::Action::OpenWindow:
        break;
    }
    if (const auto problem = bolt::window::window_platform_problem(options)) {
        return say(stderr, std::string(kProgramName) + ": " + *problem + "\n", 1);
    }

    // The X window class is the program's ASCII name; the window itself gives
    // the task list the full title and the title bar its short caption.
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication application(argc, argv);
    // Qt's own texts in Chinese on a Chinese desktop, before any of them is made.
    bolt::window::install_qt_translation(application);
    // Lets a desktop match the window to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOLTCHECK_APP_ID));
    // The window and its task-list entry show the application icon.
    QApplication::setWindowIcon(bolt::window::application_icon());
    TForm1 Form1;
    Form1.show();
    if (!options.design_file.empty()) {
        // Once the window is up: a file that does not read is said in a box over it.
        const QString file = QFile::decodeName(options.design_file.c_str());
        QTimer::singleShot(0, &Form1, [&Form1, file] { Form1.open_design_file(file); });
    }
    QApplication::exec();
    return 0;
}
