// The main window at a display scale of 2 on a 1024 x 768 screen: the designed
// place (255, 147) would put the window's right and bottom edges off the
// screen, so the window moves up and left only as far as it must.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace windowtest;

class DisplayScale : public QObject {
    Q_OBJECT

private slots:
    void wholeWindowStaysOnTheScreen();
};

void DisplayScale::wholeWindowStaysOnTheScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    // The run's set-up: the scale, and the screen in device pixels.
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->geometry().size() * 2, QSize(1024, 768));

    const std::unique_ptr<TForm1> form = open_main_window();
    const QRect available = screen->availableGeometry();
    const QRect frame = form->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    QCOMPARE(form->size(), QSize(448, 339));
    // No further from the designed place than the screen demands.
    QCOMPARE(frame.right(), available.right());
    QCOMPARE(frame.bottom(), available.bottom());
}

QTEST_MAIN(DisplayScale)
#include "display_scale_test.moc"
