// The check buttons on the reference engine, the two questions as the user
// meets them, and what a fault shows: the error box, with the result panel and
// the fields left as they were.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace windowtest;

namespace {

// The caption the error box must carry. The rejected-factor box has a title of its own, so this
// one also tells the two boxes apart.
const QString kApplicationTitle = QStringLiteral("螺栓强度校核 [根据Velkaro柴油机设计计算]");

// What the required-factor box showed when it came up.
struct SeenInputBox {
    // The defaults differ from what the tests expect of the title, the length limit and the
    // modality, so a record that was never filled in fails the comparisons.
    QString title;
    QString label;
    QString text;
    int max_length = 0;
    bool application_modal = false;
    bool centred_on_screen = false; // frame and all, to the pixel of rounding
    bool main_window_took_the_click = false;
};

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each run
// starts on a newly opened window and text typed in one cannot reach the next.
class CheckButtons : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void verdictOnTheReferenceEngine_data();
    void verdictOnTheReferenceEngine();
    void requiredFactorIsAskedForOtherBoltCounts_data();
    void requiredFactorIsAskedForOtherBoltCounts();
    void rejectedFactorIsReportedWithoutBlockingTheWindow();
    void noToTheFiringPressurePutsTheCaretThere();
    void faultShowsTheErrorBoxAndLeavesThePanel_data();
    void faultShowsTheErrorBoxAndLeavesThePanel();
    void separatorFollowsTheLocale();
    void pressureUnitReachesTheCheck();

private:
    // Reads the label whether or not the panel is showing, so tests that care about visibility ask
    // panel_open() as well.
    QString verdict() const { return control<QLabel>(*form_, "Label21")->text(); }
    QString torque() const { return control<QLineEdit>(*form_, "Edit11")->text(); }
    bool panel_open() const { return control(*form_, "Panel1")->isVisible(); }
    // Answers the required-factor box: types `typed` and presses Enter, or Esc
    // when `typed` is null; also tries a click on Label29 behind it.
    void answer_input_box(DialogScript& script, SeenInputBox& seen_box, const QString& typed);

    std::unique_ptr<TForm1> form_;
};

// Must be called before the click that raises the box, because that click does not return until
// the box is closed. The handler keeps a reference to `seen_box`, which therefore has to live
// until the script has run; `typed` is copied.
void CheckButtons::answer_input_box(DialogScript& script, SeenInputBox& seen_box,
                                    const QString& typed) {
    script.on_modal([this, &seen_box, typed](QWidget& dialog) {
        auto* box = qobject_cast<QInputDialog*>(&dialog);
        auto* field = dialog.findChild<QLineEdit*>();
        // A dialog of another kind is closed so that the modal loop ends. `seen_box` then keeps
        // its defaults, and the caller's title comparison fails instead of the test hanging.
        if (box == nullptr || field == nullptr) {
            dialog.close();
            return;
        }
        // The values follow the declaration order of SeenInputBox and are read before any key is
        // sent, while the field still holds its initial text. The centres are whole pixels, so one
        // pixel of rounding on each axis gives a Manhattan length of at most 2. The last member is
        // filled in below, after the click.
        seen_box = {box->windowTitle(),
                    box->labelText(),
                    field->text(),
                    field->maxLength(),
                    box->windowModality() == Qt::ApplicationModal,
                    (box->frameGeometry().center() - box->screen()->geometry().center())
                            .manhattanLength() <= 2,
                    false};
        // Label29 changes its text when a click reaches it, so an unchanged text means that the
        // box kept the click from the main window.
        auto* toggle = control<QLabel>(*form_, "Label29");
        const QString unit = toggle->text();
        click(*toggle);
        seen_box.main_window_took_the_click = toggle->text() != unit;
        // Null and empty differ here: a null string sends Esc, while an empty but non-null one
        // would press Enter on an empty field.
        if (typed.isNull()) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else {
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Return);
        }
    });
}

// The row name is also the object name of the button to press. The verdict lines are UTF-8
// literals, hence the conversion with fromUtf8.
void CheckButtons::verdictOnTheReferenceEngine_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("verdictLine");
    QTest::addColumn<QString>("torqueText");
    const auto row = [](const char* button, const char* verdict_line, const char* torque_text) {
        QTest::newRow(button) << QString::fromUtf8(button) << QString::fromUtf8(verdict_line)
                              << QString::fromUtf8(torque_text);
    };
    row("Button1", "连杆安全系数为2.61>2，所以：安全!", "128");
    row("Button2", "缸盖螺栓安全系数为3.16>3.0，所以：安全!", "123");
    // After Yes to the firing pressure.
    row("Button3", "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!", "291");
    row("Button4", "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "159");
}

void CheckButtons::verdictOnTheReferenceEngine() {
    QFETCH(QString, button);
    QFETCH(QString, verdictLine);
    QFETCH(QString, torqueText);
    auto* pressed = control<QPushButton>(*form_, qPrintable(button));
    if (button == "Button4") {
        // The flywheel button sits on the panel that slides in from the tab.
        click(*control(*form_, "SlideTab"));
        // The slide takes time, so the panel's left edge is polled until it reaches x = 8, for at
        // most 15 seconds, before the button is pressed.
        QTRY_COMPARE_WITH_TIMEOUT(control(*form_, "Panel3")->x(), 8, 15000);
        QTRY_VERIFY(pressed->isVisible());
    }
    // Only the main-bearing check asks first; any other box is a failure.
    SeenBox confirmation;
    DialogScript script;
    // One handler serves all four rows. An information box is answered Yes; any other message box
    // gets OK, which lets the blocked click return so that the checks below can report its text.
    // Three of the rows expect no box, so an unused handler is not an error here.
    script.on_modal([&confirmation](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr) {
            dialog.close();
            return;
        }
        confirmation = seen(*box);
        press(*box, box->icon() == QMessageBox::Information ? QMessageBox::Yes : QMessageBox::Ok);
    });

    click(*pressed);

    QVERIFY(panel_open());
    QCOMPARE(verdict(), verdictLine);
    QCOMPARE(torque(), torqueText);
    if (button == "Button3") {
        QCOMPARE(confirmation.title, QStringLiteral("注意："));
        QCOMPARE(confirmation.text, QStringLiteral("最大爆发压力值是130Bar吗?\n如果是，继续计算；\n"
                                                   "如果否，请在光标处，输入最大爆发压力值！"));
        QCOMPARE(confirmation.icon, QMessageBox::Information);
        QCOMPARE(confirmation.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(confirmation.owner, form_.get());
        // Either kind of modality will do, window or application.
        QVERIFY(confirmation.modality != Qt::NonModal);
    } else {
        // The title is still null when the handler never ran.
        QVERIFY2(confirmation.title.isNull(), qPrintable("unexpected box: " + confirmation.text));
    }
}

// With eight in Edit14 the computed factor is 4.22. Esc makes the verdict line show -1.0 as the
// required factor, 2.5 lies below 4.22 and passes, and 4.3 lies just above it and turns the
// verdict.
void CheckButtons::requiredFactorIsAskedForOtherBoltCounts_data() {
    QTest::addColumn<QString>("typed"); // null: cancelled with Esc
    QTest::addColumn<QString>("verdictLine");
    const auto row = [](const char* name, const QString& typed, const char* verdict_line) {
        QTest::newRow(name) << typed << QString::fromUtf8(verdict_line);
    };
    row("cancelled", QString(), "缸盖螺栓安全系数为4.22>-1.0，所以：安全!");
    row("typed 2.5", QStringLiteral("2.5"), "缸盖螺栓安全系数为4.22>2.5，所以：安全!");
    row("typed 4.3", QStringLiteral("4.3"), "缸盖螺栓不安全!");
}

void CheckButtons::requiredFactorIsAskedForOtherBoltCounts() {
    QFETCH(QString, typed);
    QFETCH(QString, verdictLine);
    // With the value the window opens with, Button2 gives its verdict without asking; the 8 is
    // what brings up the box.
    retype(*control<QLineEdit>(*form_, "Edit14"), QStringLiteral("8"));
    // Asked on every run, with an empty field each time.
    for (int run = 0; run < 2; ++run) {
        // The record and the script are new on each run, so nothing seen on the first can satisfy
        // the checks on the second. The second run also starts with the panel already open.
        SeenInputBox seen_box;
        DialogScript script;
        answer_input_box(script, seen_box, typed);

        click(*control(*form_, "Button2"));

        QVERIFY(script.done());
        QCOMPARE(seen_box.title, QStringLiteral("请输入安全系数"));
        QVERIFY(seen_box.label.isEmpty());
        QVERIFY(seen_box.text.isEmpty());
        QCOMPARE(seen_box.max_length, 255);
        QVERIFY(seen_box.application_modal);
        QVERIFY(seen_box.centred_on_screen);
        QVERIFY(!seen_box.main_window_took_the_click);
        QVERIFY(panel_open());
        QCOMPARE(verdict(), verdictLine);
        // An unsafe verdict leaves the torque field empty. QString compares null and empty as
        // equal, so QString() matches the cleared field.
        QCOMPARE(torque(), verdictLine.contains("不安全") ? QString() : QStringLiteral("123"));
    }
}

// Two boxes come in turn: the modal one takes "2.5x", then a modeless one reports the bad input.
// The same Label29 click that the first box must block has to get through while the second is
// open.
void CheckButtons::rejectedFactorIsReportedWithoutBlockingTheWindow() {
    retype(*control<QLineEdit>(*form_, "Edit14"), QStringLiteral("8"));
    SeenInputBox seen_box;
    SeenBox rejection;
    bool main_window_took_the_click = false;
    DialogScript script;
    answer_input_box(script, seen_box, QStringLiteral("2.5x"));
    script.on_modeless_box([&](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        rejection = seen(box);
        auto* toggle = control<QLabel>(*form_, "Label29");
        const QString unit = toggle->text();
        click(*toggle);
        main_window_took_the_click = toggle->text() != unit;
        press(box, QMessageBox::Ok);
    });

    click(*control(*form_, "Button2"));

    QVERIFY(script.done());
    QCOMPARE(rejection.title, QStringLiteral("注意:"));
    QCOMPARE(rejection.text, QStringLiteral("输入有错误!   "));
    QCOMPARE(rejection.icon, QMessageBox::Critical);
    QCOMPARE(rejection.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The report has no parent window, unlike the firing-pressure question, whose owner is the
    // main window.
    QCOMPARE(rejection.owner, nullptr);
    QVERIFY(main_window_took_the_click);
    QVERIFY(!panel_open());
}

void CheckButtons::noToTheFiringPressurePutsTheCaretThere() {
    // Starting in another field means that finding the focus in Edit12 afterwards can only be the
    // result of answering No.
    control(*form_, "Edit1")->setFocus(Qt::TabFocusReason);
    DialogScript script;
    script.on_modal(
        [](QWidget& dialog) { press(static_cast<QMessageBox&>(dialog), QMessageBox::No); });

    click(*control(*form_, "Button3"));

    QVERIFY(script.done());
    QVERIFY(!panel_open());
    // The window remembers its focus widget even while it is inactive, so this holds before
    // activation. QApplication::focusWidget() is checked only once the window is active again.
    QCOMPARE(form_->focusWidget(), control(*form_, "Edit12"));
    // The offscreen platform does not give the window back its activation when
    // the box closes; a window manager does, and the caret lands in the field.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), control(*form_, "Edit12"));
    // The whole pressure is selected, so that the one typed next replaces it.
    const auto* pressure = static_cast<QLineEdit*>(control(*form_, "Edit12"));
    QCOMPARE(pressure->selectedText(), pressure->text());
    // The keys go to whichever widget has the focus. With 130 selected the result is 150; with a
    // bare caret the digits would be added to the old ones, as in 130150.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    QCOMPARE(pressure->text(), QStringLiteral("150"));
}

// A fault must neither open a hidden panel nor close or alter one that shows an earlier result, so
// both starting states are run.
void CheckButtons::faultShowsTheErrorBoxAndLeavesThePanel_data() {
    QTest::addColumn<bool>("panelOpenBefore");
    QTest::newRow("panel hidden") << false;
    QTest::newRow("panel open with the connecting rod") << true;
}

void CheckButtons::faultShowsTheErrorBoxAndLeavesThePanel() {
    QFETCH(bool, panelOpenBefore);
    if (panelOpenBefore) {
        click(*control(*form_, "Button1"));
    }
    // Taken after the optional Button1 run and before the fault, so the comparisons below cover
    // whatever the panel held at that moment.
    const QString verdict_before = verdict();
    const QString torque_before = torque();
    // An empty field cannot be converted to a number; the message quotes the offending text, which
    // here leaves two quotation marks with nothing between them.
    retype(*control<QLineEdit>(*form_, "Edit16"), QString());
    SeenBox fault;
    DialogScript script;
    script.on_modal([&fault](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        fault = seen(box);
        press(box, QMessageBox::Ok);
    });

    click(*control(*form_, "Button2"));

    QVERIFY(script.done());
    QCOMPARE(fault.title, kApplicationTitle);
    QCOMPARE(fault.text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(fault.icon, QMessageBox::Critical);
    QCOMPARE(fault.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(panel_open(), panelOpenBefore);
    QCOMPARE(verdict(), verdict_before);
    QCOMPARE(torque(), torque_before);
    // The faulty field stays empty instead of going back to its default, and the pressure field
    // keeps its 130.
    QVERIFY(control<QLineEdit>(*form_, "Edit16")->text().isEmpty());
    QCOMPARE(control<QLineEdit>(*form_, "Edit12")->text(), QStringLiteral("130"));
}

// The fields still hold decimal points when the locale turns German, so the first check stops at
// 1.957. A point groups thousands in German, and the test requires that the text is refused, not
// read as 1957.
void CheckButtons::separatorFollowsTheLocale() {
    form_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    SeenBox fault;
    DialogScript script;
    script.on_modal([&fault](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        fault = seen(box);
        press(box, QMessageBox::Ok);
    });
    click(*control(*form_, "Button1"));
    QVERIFY(script.done());
    QCOMPARE(fault.text, QStringLiteral("'1.957' is not a valid floating point value."));
    QVERIFY(!panel_open());

    // text() returns a copy, so replace() changes only that copy and retype() enters it. With
    // commas in these six fields the check passes, and the verdict prints its factor as 2,61.
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8"}) {
        auto* field = control<QLineEdit>(*form_, name);
        retype(*field, field->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    click(*control(*form_, "Button1"));
    QCOMPARE(verdict(), QStringLiteral("连杆安全系数为2,61>2，所以：安全!"));
    QCOMPARE(torque(), QStringLiteral("128"));
}

// With no field retyped, Button2 gives 3.16>3.0 in the reference run. One click on Label29 turns
// that into an unsafe verdict with no torque, so the chosen unit must enter the calculation.
void CheckButtons::pressureUnitReachesTheCheck() {
    click(*control(*form_, "Label29"));
    click(*control(*form_, "Button2"));
    QCOMPARE(verdict(), QStringLiteral("缸盖螺栓不安全!"));
    QVERIFY(torque().isEmpty());
}

// The class is declared in a source file, so the generated moc code has to be included here, after
// the declaration.
QTEST_MAIN(CheckButtons)
#include "check_buttons_test.moc"
