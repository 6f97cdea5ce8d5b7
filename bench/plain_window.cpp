// The start-up baseline: the least a Qt Widgets program does to show a window
// of the desktop program's size holding as many widgets, all plain labels.
//   plain_window [WIDGETS]     (130 when not given)
// It reports its first paint as the desktop program's probe does (bench/first_paint_probe.h).
#include "bench/first_paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>

namespace {

// The desktop program's client area.
constexpr int kWidth = 448;
constexpr int kHeight = 339;
constexpr int kColumns = 10;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int widgets = argc > 1 ? std::atoi(argv[1]) : 130;
    const int rows = (widgets + kColumns - 1) / kColumns;

    QWidget window;
    window.setFixedSize(kWidth, kHeight);
    const int cell_width = kWidth / kColumns;
    const int cell_height = rows > 0 ? kHeight / rows : kHeight;
    for (int i = 0; i < widgets; ++i) {
        auto* label = new QLabel(QStringLiteral("Label%1").arg(i + 1), &window);
        label->setGeometry(i % kColumns * cell_width, i / kColumns * cell_height, cell_width,
                           cell_height);
    }
    boltbench::report_first_paint_and_quit(window);
    window.show();
    return QApplication::exec();
}
