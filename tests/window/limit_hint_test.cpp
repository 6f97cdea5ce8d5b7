// The verdict line's hint after a check: the three inputs nearest their
// limits, shown at once when the pointer comes over the verdict, and found
// without asking the check's questions again.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace windowtest;

class LimitHintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void conrodHintOnTheReferenceEngine();
    void mainBearingHintAsksNothingMore();
    void cancelledFactorGivesNoMargins();

private:
    QLabel* verdict() const { return control<QLabel>(*form_, "Label21"); }
    std::unique_ptr<TForm1> form_;
};

void LimitHintTest::conrodHintOnTheReferenceEngine() {
    QVERIFY(verdict()->toolTip().isEmpty());
    click(*control<QPushButton>(*form_, "Button1"));
    const QString expected = QStringLiteral("标定转速 ≤ 3654 rpm（+14.2%）\n"
                                            "螺栓保证载荷 ≥ 62193 N（−18.6%）\n"
                                            "曲柄半径 ≤ 65.65 mm（+25.1%）");
    QCOMPARE(verdict()->toolTip(), expected);
    QCOMPARE(verdict()->toolTipDuration(), 20000);

    QTest::mouseMove(verdict(), verdict()->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), expected, 2000);

    // Retyped to an unsafe speed, the hint says what makes it safe.
    retype(*control<QLineEdit>(*form_, "Edit1"), "4000");
    click(*control<QPushButton>(*form_, "Button1"));
    QVERIFY(verdict()->toolTip().startsWith(QStringLiteral("标定转速 需 n ≤ 3654 rpm（−8.6%）\n")));
}

void LimitHintTest::mainBearingHintAsksNothingMore() {
    int confirmations = 0;
    DialogScript script;
    const auto answer_yes = [&confirmations](QWidget& dialog) {
        ++confirmations;
        press(*qobject_cast<QMessageBox*>(&dialog), QMessageBox::Yes);
    };
    script.on_modal(answer_yes).on_modal(answer_yes);
    click(*control<QPushButton>(*form_, "Button3"));
    QCOMPARE(confirmations, 1);
    QCOMPARE(verdict()->toolTip().section('\n', 0, 0),
             QStringLiteral("气缸直径 ≤ 110.5 mm（+15.2%）"));
    QCOMPARE(verdict()->toolTip().count('\n'), 2);
}

// Eight head bolts, the question cancelled: the verdict stands against -1.0,
// which is no criterion for a margin.
void LimitHintTest::cancelledFactorGivesNoMargins() {
    retype(*control<QLineEdit>(*form_, "Edit14"), "8");
    DialogScript script;
    script.on_modal([](QWidget& dialog) {
        if (auto* field = dialog.findChild<QLineEdit*>()) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else {
            dialog.close();
        }
    });
    click(*control<QPushButton>(*form_, "Button2"));
    QCOMPARE(verdict()->text(), QStringLiteral("缸盖螺栓安全系数为4.22>-1.0，所以：安全!"));
    QCOMPARE(verdict()->toolTip(), QStringLiteral("要求安全系数已取消，不计算裕度"));
}

QTEST_MAIN(LimitHintTest)
#include "limit_hint_test.moc"
