// The result panel as the user sees it: money green with a blue X after every
// completed check, raised above what lies beneath, the X turning red under any
// mouse button, closed by X or a double-click, and the torque selected under
// the pointer.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace windowtest;

namespace {

const QColor kMoneyGreen{192, 220, 192};

} // namespace

class ResultPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form_ = open_main_window();
        click(*control(*form_, "Button1"));
    }
    void cleanup() { form_.reset(); }

    void showsMoneyGreenWithTheVerdictInRedAndABlueCross();
    void liesAboveAPanelOpenedLater();
    void crossTurnsRedUnderAnyMouseButton_data();
    void crossTurnsRedUnderAnyMouseButton();
    void doubleClickCloses_data();
    void doubleClickCloses();
    void pointerOverTheTorqueSelectsIt();

private:
    QWidget* panel() const { return control(*form_, "Panel1"); }
    QImage cross_picture() const { return control(*form_, "SpeedButton1")->grab().toImage(); }
    std::unique_ptr<TForm1> form_;
};

void ResultPanelTest::showsMoneyGreenWithTheVerdictInRedAndABlueCross() {
    QVERIFY(panel()->isVisible());
    const QImage face = panel()->grab().toImage();
    // Plain face left of the torque caption, and inside the bevel at the corners.
    for (const QPoint plain : {QPoint(20, 45), QPoint(60, 55), QPoint(3, 3), QPoint(325, 61)}) {
        QCOMPARE(face.pixelColor(plain), kMoneyGreen);
    }
    // The flat single-line border is dark; the raised bevel inside it is light at the top.
    QVERIFY(face.pixelColor(0, 30).lightness() < 80);
    QVERIFY(face.pixelColor(1, 30).lightness() > face.pixelColor(327, 30).lightness());

    auto* verdict = control<QLabel>(*form_, "Label21");
    QCOMPARE(verdict->font().pixelSize(), 12);
    QVERIFY(verdict->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(pixels_near(verdict->grab().toImage(), Qt::red) > 20);
    QCOMPARE(control<QLineEdit>(*form_, "Edit11")->text(), QStringLiteral("128"));

    QVERIFY(pixels_near(cross_picture(), Qt::blue) > 3);
    QCOMPARE(pixels_near(cross_picture(), Qt::red), 0);
}

void ResultPanelTest::liesAboveAPanelOpenedLater() {
    // Stands in for the flywheel panel, which slides over the groups after start.
    auto* cover = new QWidget(form_.get());
    cover->setGeometry(8, 7, 436, 328);
    cover->setAutoFillBackground(true);
    cover->show();
    QVERIFY(form_->childAt(100, 130) == cover);

    // The button lies under the cover now; the keyboard still reaches it.
    control(*form_, "Button1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control(*form_, "Button1"), Qt::Key_Return);
    QVERIFY(cover->isVisible());
    const QWidget* on_top = form_->childAt(100, 130);
    QVERIFY(on_top == panel() || panel()->isAncestorOf(on_top));
}

void ResultPanelTest::crossTurnsRedUnderAnyMouseButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releasedOverTheCross");
    QTest::addColumn<bool>("panelStaysOpen");
    QTest::newRow("right button") << int(Qt::RightButton) << true << true;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << true << true;
    QTest::newRow("left, released elsewhere") << int(Qt::LeftButton) << false << true;
    QTest::newRow("left click") << int(Qt::LeftButton) << true << false;
}

void ResultPanelTest::crossTurnsRedUnderAnyMouseButton() {
    QFETCH(int, button);
    QFETCH(bool, releasedOverTheCross);
    QFETCH(bool, panelStaysOpen);
    const auto pressed = static_cast<Qt::MouseButton>(button);
    QWidget* cross = control(*form_, "SpeedButton1");
    QWindow* window = form_->windowHandle();
    const QPoint on_cross = in_window(*cross, cross->rect().center());

    QTest::mousePress(window, pressed, {}, on_cross);
    QVERIFY(pixels_near(cross_picture(), Qt::red) > 3);
    QTest::mouseRelease(window, pressed, {}, releasedOverTheCross ? on_cross : QPoint(30, 30));

    QCOMPARE(panel()->isVisible(), panelStaysOpen);
    // The next completed check shows the X blue again.
    click(*control(*form_, "Button2"));
    QVERIFY(panel()->isVisible());
    QCOMPARE(pixels_near(cross_picture(), Qt::red), 0);
    QVERIFY(pixels_near(cross_picture(), Qt::blue) > 3);
}

void ResultPanelTest::doubleClickCloses_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    const int left = Qt::LeftButton;
    QTest::newRow("panel face") << "Panel1" << QPoint(20, 50) << left << true;
    QTest::newRow("verdict line") << "Label21" << QPoint(156, 8) << left << true;
    QTest::newRow("torque caption") << "Label22" << QPoint(20, 6) << left << true;
    QTest::newRow("unit") << "Label23" << QPoint(6, 6) << left << true;
    QTest::newRow("torque box") << "Edit11" << QPoint(14, 9) << left << false;
    // Only the left button double-clicks.
    QTest::newRow("panel face, right button")
        << "Panel1" << QPoint(20, 50) << int(Qt::RightButton) << false;
    QTest::newRow("verdict line, middle button")
        << "Label21" << QPoint(156, 8) << int(Qt::MiddleButton) << false;
}

void ResultPanelTest::doubleClickCloses() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, closes);
    const QWidget* aimed = control(*form_, qPrintable(target));
    QCOMPARE(form_->childAt(in_window(*aimed, at)), aimed);

    double_click(*aimed, at, static_cast<Qt::MouseButton>(button));

    QCOMPARE(panel()->isVisible(), !closes);
    QCOMPARE(control<QLineEdit>(*form_, "Edit11")->text(), QStringLiteral("128"));
}

void ResultPanelTest::pointerOverTheTorqueSelectsIt() {
    auto* torque = control<QLineEdit>(*form_, "Edit11");
    QVERIFY(torque->selectedText().isEmpty());

    QTest::mouseMove(form_->windowHandle(), in_window(*torque, QPoint(5, 9)));

    QTRY_COMPARE(torque->selectedText(), QStringLiteral("128"));
    // Read-only: typing there leaves the torque as it is.
    torque->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(torque, "9");
    QCOMPARE(torque->text(), QStringLiteral("128"));
}

QTEST_MAIN(ResultPanelTest)
#include "result_panel_test.moc"
