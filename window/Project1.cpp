// Program start: the application object, its title, the main window, and the
// message loop until the window is closed. Nothing is stored on the way out.
#include "checks/application_title.h"
#include "window/Unit1.h"
#include "window/embedded_assets.h"
#include "window/qt_text.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(bolt::window::qt_text(bolt::kApplicationTitle));
    // The window and its task-list entry show the application icon.
    QApplication::setWindowIcon(bolt::window::application_icon());
    // Lets a desktop match the window to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.boltcheck.BoltCheck"));
    TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
