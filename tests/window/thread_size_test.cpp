// Filling a group's bolt diameter and proof load from the bolt catalogue: the
// entry below the standard edit menu, the dialog with its live stress area and
// proof load, OK writing the two texts of that group alone, Cancel nothing.
#include "window/Unit1.h"
#include "window/design_files.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace windowtest;

namespace {

// What the dialog showed before it was answered.
struct SeenDialog {
    // Stays false when the dialog never came up or lacked an expected control. A failed check
    // inside pick() returns only from pick(), so callers test this before trusting the other
    // members.
    bool shown = false;
    QString title;
    // This and the class below are read before any typing, so they show the entry the dialog chose
    // by itself.
    QString first_thread;
    QString first_class;
    // From here on the values are read after both lists were typed into, so they belong to the
    // picked entry.
    QString stress_area;
    QString proof_load;
    bool ok_enabled = false;
};

// The bolt boxes of each group, the reference engine's texts of all eight.
const char* const kBoltBoxes[] = {"Edit9",  "Edit10", "Edit15", "Edit16",
                                  "Edit20", "Edit21", "Edit30", "Edit32"};

} // namespace

// Drives the catalogue dialog from a box's context menu to the texts it leaves behind. pick() does
// the whole round trip and fills a SeenDialog; the tests then compare that record, the eight bolt
// texts and the bolts held by the current design with what they expect. Comparing all eight texts
// at once is what shows that the other groups were left alone.
class ThreadSize : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void fillsTheGroupOfTheBox_data();
    void fillsTheGroupOfTheBox();
    void cancelChangesNothing();
    void aClassNotMadeInTheSizeCannotBeTaken();
    void writesWithTheWindowsDecimalSeparator();
    void otherBoxesKeepTheStandardMenu();

private:
    QMenu* open_menu_on(const char* box);
    QAction* catalogue_entry(QMenu& menu) const;
    // Opens the dialog from `box`'s menu, picks `thread` and `property_class`
    // by typing into the two lists, notes what it shows and presses `button`.
    void pick(const char* box, const QString& thread, const QString& property_class,
              QDialogButtonBox::StandardButton button, SeenDialog& seen);
    // Maps each name in kBoltBoxes to the text its box holds now.
    QMap<QString, QString> bolt_texts() const;
    // The catalogue bolts a design saved now would name.
    QStringList chosen_bolts() const;

    std::unique_ptr<TForm1> form_;
};

QMenu* ThreadSize::open_menu_on(const char* box) {
    QWidget* target = control(*form_, box);
    // The flywheel's boxes are in reach once its panel has slid in over the groups.
    QWidget* panel = control(*form_, "Panel3");
    // Puts the panel straight into reach at x = 8 without waiting for it to slide. It is left
    // there, so within one test a box of the groups must be opened before a flywheel box.
    if (panel->isAncestorOf(target)) {
        panel->move(8, panel->y());
        panel->show();
        panel->raise();
    }
    click(*target, Qt::RightButton);
    // The menu is still open when the click returns, so it can be fetched as the active popup. The
    // result is null when no menu came up, and callers have to check for that.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        qWarning("no context menu on %s", box);
    }
    return menu;
}

// Matches the entry by its full text and gives null when the menu has none, which is the expected
// answer for boxes outside the bolt diameters and proof loads.
QAction* ThreadSize::catalogue_entry(QMenu& menu) const {
    for (QAction* action : menu.actions()) {
        if (action->text() == QStringLiteral("按螺纹规格填入…")) {
            return action;
        }
    }
    return nullptr;
}

void ThreadSize::pick(const char* box, const QString& thread, const QString& property_class,
                      QDialogButtonBox::StandardButton button, SeenDialog& seen) {
    DialogScript script;
    // The step is queued before the menu is clicked because it has to run from the timer while the
    // dialog is up. Capturing by reference is sound: the script is a local of pick(), so its timer
    // stops before the arguments go away.
    script.on_modal([&](QWidget& dialog) {
        auto* threads = dialog.findChild<QComboBox*>(QStringLiteral("ThreadSizeBox"));
        auto* classes = dialog.findChild<QComboBox*>(QStringLiteral("PropertyClassBox"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (threads == nullptr || classes == nullptr || buttons == nullptr) {
            // Closes a dialog that cannot be driven, so that its modal state does not hold up the
            // test; `seen.shown` stays false.
            qobject_cast<QDialog*>(&dialog)->reject();
            return;
        }
        seen.shown = true;
        seen.title = dialog.windowTitle();
        seen.first_thread = threads->currentText();
        seen.first_class = classes->currentText();
        threads->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(threads, thread);
        // Leaves the thread list as a user would before the class is typed.
        QTest::keyClick(threads, Qt::Key_Tab);
        QTest::keyClicks(classes, property_class);
        // Read only now, since area and proof load follow the entry picked in both lists.
        seen.stress_area = dialog.findChild<QLabel*>(QStringLiteral("StressAreaText"))->text();
        seen.proof_load = dialog.findChild<QLabel*>(QStringLiteral("ProofLoadText"))->text();
        seen.ok_enabled = buttons->button(QDialogButtonBox::Ok)->isEnabled();
        // If typing landed on another entry, Cancel replaces the requested button so that the
        // wrong bolt is never written.
        if (threads->currentText() != thread || classes->currentText() != property_class) {
            qWarning("picked %s %s", qPrintable(threads->currentText()),
                     qPrintable(classes->currentText()));
            button = QDialogButtonBox::Cancel;
        }
        QTest::mouseClick(buttons->button(button), Qt::LeftButton);
        if (dialog.isVisible()) { // a disabled OK does nothing
            qobject_cast<QDialog*>(&dialog)->reject();
        }
    });
    QMenu* menu = open_menu_on(box);
    // A missing menu and a missing entry both end as a null entry, so the one check below covers
    // them.
    QAction* entry = menu ? catalogue_entry(*menu) : nullptr;
    QVERIFY2(entry != nullptr, box);
    // The action's rectangle is in the menu's own coordinates, as the click needs.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // The script counts as done once its step is taken off the queue, just before the step's
    // action runs. The next line therefore waits separately for the dialog to be gone.
    QTRY_VERIFY2_WITH_TIMEOUT(script.done(), "the dialog did not come up", 5000);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

QMap<QString, QString> ThreadSize::bolt_texts() const {
    QMap<QString, QString> texts;
    for (const char* box : kBoltBoxes) {
        texts[QLatin1String(box)] = control<QLineEdit>(*form_, box)->text();
    }
    return texts;
}

// Lists only the catalogue slots that are filled, in the design's order; an empty list means no
// group is tied to a catalogue bolt.
QStringList ThreadSize::chosen_bolts() const {
    QStringList chosen;
    for (const auto& bolt : form_->findChild<bolt::window::DesignFiles*>()->current().catalogue) {
        if (bolt) {
            chosen << QString::fromStdString(*bolt);
        }
    }
    return chosen;
}

void ThreadSize::fillsTheGroupOfTheBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("property_class");
    QTest::addColumn<QString>("diameter_box");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("proof_load_box");
    QTest::addColumn<QString>("proof_load");
    QTest::addColumn<QString>("stress_area_shown");
    QTest::addColumn<QString>("designation"); // as a design saved then names the bolt

    // This pick gives the same texts the boxes start with, 12 and 76400, so the test must
    // overwrite them first or a dialog that wrote nothing would pass. The saved name uses a plain
    // x where the list shows ×: M12×1.25 in class 10.9 becomes M12x1.25-10.9.
    QTest::newRow("Edit10: M12×1.25 10.9") << "Edit10"
                                           << "M12×1.25"
                                           << "10.9"
                                           << "Edit9"
                                           << "12"
                                           << "Edit10"
                                           << "76400"
                                           << "92.1 mm²（按公式计算）"
                                           << "M12x1.25-10.9";
    // Started from the diameter box, where the row above starts from the proof load box; either
    // one must fill both.
    QTest::newRow("Edit15: M14×1.5 9.8") << "Edit15"
                                         << "M14×1.5"
                                         << "9.8"
                                         << "Edit15"
                                         << "14"
                                         << "Edit16"
                                         << "81200"
                                         << "125 mm²（按公式计算）"
                                         << "M14x1.5-9.8";
    QTest::newRow("Edit21: M10 8.8") << "Edit21"
                                     << "M10"
                                     << "8.8"
                                     << "Edit20"
                                     << "10"
                                     << "Edit21"
                                     << "33700"
                                     << "58.0 mm²（标准表值）"
                                     << "M10-8.8";
    // A diameter that is not whole, to show that the fraction reaches the box.
    QTest::newRow("Edit30: M3.5 4.6") << "Edit30"
                                      << "M3.5"
                                      << "4.6"
                                      << "Edit30"
                                      << "3.5"
                                      << "Edit32"
                                      << "1530"
                                      << "6.78 mm²（标准表值）"
                                      << "M3.5-4.6";
}

void ThreadSize::fillsTheGroupOfTheBox() {
    QFETCH(QString, box);
    QFETCH(QString, thread);
    QFETCH(QString, property_class);
    QFETCH(QString, diameter_box);
    QFETCH(QString, diameter);
    QFETCH(QString, proof_load_box);
    QFETCH(QString, proof_load);
    QFETCH(QString, stress_area_shown);
    QFETCH(QString, designation);

    // Texts that name no entry, so that OK is seen to write both.
    retype(*control<QLineEdit>(*form_, qPrintable(diameter_box)), QStringLiteral("7"));
    retype(*control<QLineEdit>(*form_, qPrintable(proof_load_box)), QStringLiteral("1"));
    // Taken after the retyping, then changed in two places, so the other six boxes must still hold
    // what they held.
    QMap<QString, QString> expected = bolt_texts();
    expected[diameter_box] = diameter;
    expected[proof_load_box] = proof_load;

    SeenDialog seen;
    pick(qPrintable(box), thread, property_class, QDialogButtonBox::Ok, seen);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("按螺纹规格填入"));
    // M7, the coarse thread of the typed diameter, in the reference engine's class.
    QCOMPARE(seen.first_thread, QStringLiteral("M7"));
    QCOMPARE(seen.first_class, QStringLiteral("10.9"));
    QCOMPARE(seen.stress_area, stress_area_shown);
    // Only the start is compared, because the label goes on to say where the value comes from, as
    // in "147000 N（标准表值）".
    QVERIFY2(seen.proof_load.startsWith(proof_load + QStringLiteral(" N")),
             qPrintable(seen.proof_load));
    QCOMPARE(bolt_texts(), expected);
    // Exactly one name: the other three groups have not been filled from the catalogue, whatever
    // their texts say.
    QCOMPARE(chosen_bolts(), QStringList{designation});
}

void ThreadSize::cancelChangesNothing() {
    const QMap<QString, QString> before = bolt_texts();
    SeenDialog seen;
    pick("Edit9", QStringLiteral("M20"), QStringLiteral("8.8"), QDialogButtonBox::Cancel, seen);
    QVERIFY(seen.shown);
    // The dialog opens on the entry the two boxes hold.
    QCOMPARE(seen.first_thread, QStringLiteral("M12×1.25"));
    QCOMPARE(seen.first_class, QStringLiteral("10.9"));
    // The proof load of M20 in 8.8, the entry typed in, so the dialog had already moved off its
    // first entry when Cancel was pressed.
    QCOMPARE(seen.proof_load, QStringLiteral("147000 N（标准表值）"));
    QCOMPARE(bolt_texts(), before);
    // The dialog opened on M12×1.25 10.9 because the texts match it, but a match alone does not
    // make it the chosen bolt.
    QCOMPARE(chosen_bolts(), QStringList{});
    // Fixed values as well, so the comparison above cannot pass on a wrong starting state.
    QCOMPARE(control<QLineEdit>(*form_, "Edit9")->text(), QStringLiteral("12"));
    QCOMPARE(control<QLineEdit>(*form_, "Edit10")->text(), QStringLiteral("76400"));
}

void ThreadSize::aClassNotMadeInTheSizeCannotBeTaken() {
    const QMap<QString, QString> before = bolt_texts();
    SeenDialog seen;
    // OK is pressed although it is disabled; pick() then rejects the dialog, which is still open.
    pick("Edit21", QStringLiteral("M18"), QStringLiteral("9.8"), QDialogButtonBox::Ok, seen);
    QVERIFY(seen.shown);
    QVERIFY(!seen.ok_enabled);
    // The message takes the place of the proof load for a pair the catalogue does not have.
    QCOMPARE(seen.proof_load, QStringLiteral("该规格无此性能等级"));
    QCOMPARE(bolt_texts(), before);
}

void ThreadSize::writesWithTheWindowsDecimalSeparator() {
    // German uses a decimal comma, and the locale has to be set before the dialog is opened.
    // Thread names keep their point: pick() still finds "M3.5" in the list while the diameter is
    // written as "3,5".
    form_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    SeenDialog seen;
    pick("Edit10", QStringLiteral("M3.5"), QStringLiteral("4.6"), QDialogButtonBox::Ok, seen);
    QVERIFY(seen.shown);
    QCOMPARE(seen.stress_area, QStringLiteral("6,78 mm²（标准表值）"));
    QCOMPARE(control<QLineEdit>(*form_, "Edit9")->text(), QStringLiteral("3,5"));
    // No group separator is written; German would otherwise give "1.530".
    QCOMPARE(control<QLineEdit>(*form_, "Edit10")->text(), QStringLiteral("1530"));
}

void ThreadSize::otherBoxesKeepTheStandardMenu() {
    QMenu* menu = open_menu_on("Edit10");
    QVERIFY(menu != nullptr);
    QVERIFY(catalogue_entry(*menu) != nullptr);
    // The standard edit menu stays above the entry.
    QVERIFY(menu->actions().size() > 2);
    QVERIFY(menu->actions().front()->text().contains(QStringLiteral("Undo")));
    menu->close();
    // Edit31 last: the flywheel panel then covers the groups.
    for (const char* box : {"Edit1", "Edit14", "Edit31"}) {
        // Each menu is closed before the next box is tried, since an open popup could be taken for
        // the new one.
        menu = open_menu_on(box);
        QVERIFY2(menu != nullptr, box);
        QVERIFY2(catalogue_entry(*menu) == nullptr, box);
        QVERIFY(!menu->actions().isEmpty());
        menu->close();
    }
}

QTEST_MAIN(ThreadSize)
#include "thread_size_test.moc"
