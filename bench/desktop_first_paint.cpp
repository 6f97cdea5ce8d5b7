// The desktop program as it starts, with its first paint reported (see
// bench/first_paint_probe.h): the same title, icon and main window,
// built from the same window library, so that the shipped program carries no
// benchmark hook.
#include "bench/first_paint_probe.h"
#include "checks/application_title.h"
#include "window/Unit1.h"
#include "window/embedded_assets.h"
#include "window/qt_text.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(bolt::window::qt_text(bolt::kApplicationTitle));
    QApplication::setWindowIcon(bolt::window::application_icon());
    TForm1 Form1;
    boltbench::report_first_paint_and_quit(Form1);
    Form1.show();
    return QApplication::exec();
}
