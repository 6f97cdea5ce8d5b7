// Keyboard paths through the window: Enter goes on to the next field exactly as
// Tab does, the field keeps its text, a field entered this way has its text
// selected, and Enter on a check button presses it and keeps the focus there.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace windowtest;

class Navigation : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void keyMovesFocusToTheNextStop_data();
    void keyMovesFocusToTheNextStop();
    void tabCycleWithThePanelsHidden();
    void enterOnTheButtonRunsTheCheckAndKeepsTheFocus();
    void unitToggleFlipsTheCaptionOnly();
    void firstFieldStartsSelected();
    void slideTakesTheFocusFromUnderThePanelAndGivesItBack_data();
    void slideTakesTheFocusFromUnderThePanelAndGivesItBack();
    void closingSlideLeavesNoFocusOutOfSight();
    void f9ActsAsAClickOnTheTab();

private:
    // Runs the slide that has started to its end, tick by tick.
    void finish_slide();
    // Puts the focus on `name` as Tab would and presses `key` there.
    QWidget* press_in(const char* name, Qt::Key key);
    std::unique_ptr<TForm1> form_;
};

void Navigation::finish_slide() {
    auto* timer = control<QTimer>(*form_, "Timer1");
    for (int tick = 0; tick < 1000 && timer->isActive(); ++tick) {
        form_->Timer1Timer(timer);
    }
}

QWidget* Navigation::press_in(const char* name, Qt::Key key) {
    QWidget* start = control(*form_, name);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), key);
    return QApplication::focusWidget();
}

void Navigation::keyMovesFocusToTheNextStop_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("resultPanelOpen");
    QTest::addColumn<QString>("to");
    QTest::newRow("Enter Edit1") << "Edit1" << int(Qt::Key_Return) << false << "Edit2";
    QTest::newRow("Enter Edit10") << "Edit10" << int(Qt::Key_Return) << false << "Button1";
    QTest::newRow("keypad Enter Edit16") << "Edit16" << int(Qt::Key_Enter) << false << "Button2";
    QTest::newRow("Enter Edit22") << "Edit22" << int(Qt::Key_Return) << false << "Edit17";
    QTest::newRow("Enter Edit21") << "Edit21" << int(Qt::Key_Return) << false << "Button3";
    QTest::newRow("Enter Edit12 panel open") << "Edit12" << int(Qt::Key_Return) << true << "Edit13";
    QTest::newRow("Tab Button3") << "Button3" << int(Qt::Key_Tab) << false << "Edit1";
    QTest::newRow("Tab Button3 panel open") << "Button3" << int(Qt::Key_Tab) << true << "Edit11";
    QTest::newRow("Enter Edit11") << "Edit11" << int(Qt::Key_Return) << true << "Edit1";
}

void Navigation::keyMovesFocusToTheNextStop() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(bool, resultPanelOpen);
    QFETCH(QString, to);
    if (resultPanelOpen) {
        click(*control(*form_, "Button1"));
        QVERIFY(control(*form_, "Panel1")->isVisible());
    }
    auto* start_box = qobject_cast<QLineEdit*>(control(*form_, qPrintable(from)));
    const QString text_before = start_box ? start_box->text() : QString();

    const QWidget* reached = press_in(qPrintable(from), static_cast<Qt::Key>(key));

    QVERIFY(reached != nullptr);
    QCOMPARE(reached->objectName(), to);
    if (start_box) {
        QCOMPARE(start_box->text(), text_before);
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(reached)) {
        QVERIFY(!box->text().isEmpty());
        QCOMPARE(box->selectedText(), box->text());
    }
    // Getting there ran no check: the panel is as it was.
    QCOMPARE(control(*form_, "Panel1")->isVisible(), resultPanelOpen);
}

void Navigation::tabCycleWithThePanelsHidden() {
    const QStringList expected = {
        "Edit1",  "Edit2",   "Edit3",  "Edit4",  "Edit5",  "Edit6",   "Edit7",  "Edit8",   "Edit9",
        "Edit10", "Button1", "Edit12", "Edit13", "Edit14", "Edit15",  "Edit16", "Button2", "Edit22",
        "Edit17", "Edit18",  "Edit19", "Edit20", "Edit21", "Button3", "Edit1"};
    control(*form_, "Edit1")->setFocus(Qt::TabFocusReason);
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void Navigation::enterOnTheButtonRunsTheCheckAndKeepsTheFocus() {
    QCOMPARE(press_in("Edit10", Qt::Key_Return)->objectName(), QStringLiteral("Button1"));
    QVERIFY(!control(*form_, "Panel1")->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(control(*form_, "Panel1")->isVisible());
    QCOMPARE(control<QLabel>(*form_, "Label21")->text(),
             QStringLiteral("连杆安全系数为2.61>2，所以：安全!"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
}

void Navigation::unitToggleFlipsTheCaptionOnly() {
    auto* toggle = control<QLabel>(*form_, "Label29");
    const auto* pressure = control<QLineEdit>(*form_, "Edit12");
    QCOMPARE(toggle->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(toggle->font().underline());

    click(*toggle);
    QCOMPARE(toggle->text(), QStringLiteral("kgf/mm2"));
    QCOMPARE(pressure->accessibleName(), QStringLiteral("最大爆发压力 (kgf/mm2)"));
    click(*toggle);
    QCOMPARE(toggle->text(), QStringLiteral("Bar"));
    QCOMPARE(pressure->text(), QStringLiteral("130"));

    // The other captions only show text: a click on one changes nothing.
    click(*control<QLabel>(*form_, "Label24"));
    QCOMPARE(toggle->text(), QStringLiteral("Bar"));

    // A double-click is one click and then a double-click, which flips nothing.
    double_click(*toggle, QPoint(5, 5));
    QCOMPARE(toggle->text(), QStringLiteral("kgf/mm2"));
}

void Navigation::firstFieldStartsSelected() {
    auto* edit1 = control<QLineEdit>(*form_, "Edit1");
    QCOMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(edit1->selectedText(), QStringLiteral("3200"));
    // The first keystroke replaces the value.
    QTest::keyClick(edit1, Qt::Key_4);
    QCOMPARE(edit1->text(), QStringLiteral("4"));
}

void Navigation::slideTakesTheFocusFromUnderThePanelAndGivesItBack_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("whileOpen");
    // Fields and buttons of all three groups lie under the open panel.
    QTest::newRow("Edit5") << "Edit5"
                           << "Edit23";
    QTest::newRow("Edit12") << "Edit12"
                            << "Edit23";
    QTest::newRow("Button3") << "Button3"
                             << "Edit23";
    // A field of the panel itself (reached by Tab after a closing) keeps it.
    QTest::newRow("Edit26") << "Edit26"
                            << "Edit26";
}

void Navigation::slideTakesTheFocusFromUnderThePanelAndGivesItBack() {
    QFETCH(QString, before);
    QFETCH(QString, whileOpen);
    auto* tab = control(*form_, "SlideTab");
    if (before == "Edit26") {
        // Open and close once: the closed panel stays shown, out of sight.
        click(*tab);
        finish_slide();
        click(*tab);
        finish_slide();
    }
    QWidget* start = control(*form_, qPrintable(before));
    start->setFocus(Qt::MouseFocusReason);

    click(*tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), whileOpen);
    finish_slide();
    // Typing goes where the user sees it.
    QCOMPARE(QApplication::focusWidget()->objectName(), whileOpen);

    click(*tab);
    QCOMPARE(QApplication::focusWidget(), start);
    finish_slide();
    QCOMPARE(QApplication::focusWidget(), start);
}

void Navigation::closingSlideLeavesNoFocusOutOfSight() {
    // Once opened and closed, the panel stays shown out of sight, and its
    // first field comes next after the result panel's torque.
    auto* tab = control(*form_, "SlideTab");
    click(*tab);
    finish_slide();
    click(*tab);
    finish_slide();
    // The torque of a result has the focus; the slide closes the result panel.
    click(*control(*form_, "Button1"));
    QWidget* torque = control(*form_, "Edit11");
    QVERIFY(torque->isVisible());
    torque->setFocus(Qt::MouseFocusReason);

    click(*tab);
    finish_slide();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit23"));

    click(*tab);
    finish_slide();
    QVERIFY(!torque->isVisible());
    // Not left in the panel now out of sight, where typing would change a
    // flywheel value nobody sees.
    QCOMPARE(QApplication::focusWidget(), control(*form_, "Edit1"));
}

void Navigation::f9ActsAsAClickOnTheTab() {
    auto* tab = control<QWidget>(*form_, "SlideTab");
    auto* panel = control(*form_, "Panel3");
    auto* timer = control<QTimer>(*form_, "Timer1");
    QVERIFY(tab->toolTip().contains(QStringLiteral("F9")));

    QTest::keyClick(form_->windowHandle(), Qt::Key_F9);
    QVERIFY(timer->isActive());
    QCOMPARE(panel->x(), -444);
    for (int tick = 0; tick < 50; ++tick) {
        form_->Timer1Timer(timer);
    }
    const int mid_slide = panel->x();
    // Ignored while the panel slides, as a click on the tab is.
    QTest::keyClick(form_->windowHandle(), Qt::Key_F9);
    form_->Timer1Timer(timer);
    QCOMPARE(panel->x(), mid_slide + 2);
    finish_slide();
    QCOMPARE(panel->x(), 8);

    QTest::keyClick(form_->windowHandle(), Qt::Key_F9);
    finish_slide();
    QCOMPARE(panel->x(), -442);
}

QTEST_MAIN(Navigation)
#include "navigation_test.moc"
