// The window as it opens: every field at the reference engine's value, the
// result and flywheel panels out of sight, the unit at "Bar", the two titles,
// hints only where the design names them, and captions that draw and fit.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace windowtest;

// Reads a newly opened main window before anything is clicked or typed, so each check sees only
// the state the form builds for itself. The field table feeds its test one row at a time, with the
// row's name doubling as the name of the control to look up. The hint, caption and border tests
// walk the form's children instead of a list, so a control added to the form comes under those
// checks by itself. No test relies on another, since the window is rebuilt for each.
class StartState : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so every
    // field row gets its own window.
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void fieldsHoldTheReferenceEngine_data();
    void fieldsHoldTheReferenceEngine();
    void resultPanelIsHiddenAndUnitIsBar();
    void windowHasItsTitlesSizeAndPlace();
    void onlyTheNamedControlsHaveHints();
    void captionsDrawAsGlyphsAndEndBeforeTheEditBoxes();
    void editBoxesAreFlat();

private:
    std::unique_ptr<TForm1> form_;
};

void StartState::fieldsHoldTheReferenceEngine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("announced");
    // The control's name is also the row's tag, so a failure report names the box and the test
    // needs no extra column for it.
    const auto field = [](const char* control_name, const char* text, const char* announced) {
        QTest::newRow(control_name) << QString::fromUtf8(text) << QString::fromUtf8(announced);
    };
    field("Edit1", "3200", "标定转速 (rpm)");
    field("Edit2", "1.957", "连杆往复重量 (kgf)");
    field("Edit3", "1.205", "连杆旋转重量 (kgf)");
    field("Edit4", "0.439", "连杆盖重量 (kgf)");
    field("Edit5", "52.5", "曲柄半径 (mm)");
    field("Edit6", "184", "连杆长度 (mm)");
    field("Edit7", "29.5", "轴瓦宽度 (mm)");
    field("Edit8", "1.7", "钢背厚度 (mm)");
    field("Edit9", "12", "连杆螺栓直径 (mm)");
    field("Edit10", "76400", "螺栓保证载荷 (N)");
    field("Edit12", "130", "最大爆发压力 (Bar)");
    field("Edit13", "97.5", "缸盖上承压面直径 (mm)");
    field("Edit14", "6", "每缸所用螺栓数量");
    field("Edit15", "12", "缸盖螺栓直径 (mm)");
    field("Edit16", "73100", "螺栓保证载荷 (N)");
    field("Edit17", "27.5", "主轴瓦钢背宽 (mm)");
    field("Edit18", "2.2", "主轴瓦钢背厚度");
    field("Edit19", "2", "螺栓数目");
    field("Edit20", "16", "直径 (mm)");
    field("Edit21", "130000", "螺栓保证载荷 (N)");
    field("Edit22", "96", "气缸直径 (mm)");
    // On the flywheel panel, out of sight until it slides in.
    field("Edit23", "240", "最大扭矩 (Nm)");
    field("Edit25", "2.82", "最大瞬间扭矩Tf系数");
    field("Edit26", "1.4", "附加载荷系数");
    field("Edit27", "43.96", "右图A值 (mm)");
    field("Edit28", "98.18", "右图C值 (mm)");
    field("Edit30", "14", "螺栓直径 (mm)");
    field("Edit31", "6", "螺栓数量");
    field("Edit32", "81200", "螺栓保证载荷 (N)");
}

void StartState::fieldsHoldTheReferenceEngine() {
    QFETCH(QString, text);
    QFETCH(QString, announced);
    // The tag of the running row is the control name given in the table; a name the form lacks
    // ends the whole run, because control() calls qFatal.
    const auto* field = control<QLineEdit>(*form_, QTest::currentDataTag());
    QCOMPARE(field->text(), text);
    QCOMPARE(field->accessibleName(), announced);
    // isHidden() asks only about the box itself. The flywheel boxes pass although their panel is
    // not showing, which isVisible() would not allow.
    QVERIFY(!field->isHidden());
    QVERIFY(!field->isReadOnly());
}

void StartState::resultPanelIsHiddenAndUnitIsBar() {
    QVERIFY(!control(*form_, "Panel1")->isVisible());
    QVERIFY(!control(*form_, "Panel3")->isVisible());
    const auto* torque = control<QLineEdit>(*form_, "Edit11");
    QVERIFY(torque->text().isEmpty());
    QVERIFY(torque->isReadOnly());
    // Each result control must be hidden in its own right, not just by lying on a hidden panel:
    // showing Panel1 alone would not bring these four back.
    for (const char* result_control : {"Label21", "Label22", "Edit11", "Label23"}) {
        QVERIFY2(control(*form_, result_control)->isHidden(), result_control);
    }
    QCOMPARE(control<QLabel>(*form_, "Label29")->text(), QStringLiteral("Bar"));
}

void StartState::windowHasItsTitlesSizeAndPlace() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("螺栓强度校核"));
    QCOMPARE(form_->windowIconText(), QStringLiteral("螺栓强度校核 [根据Velkaro柴油机设计计算]"));
    QCOMPARE(form_->size(), QSize(448, 339));
    // Minimum and maximum equal to the size keep the user from resizing the window.
    QCOMPARE(form_->minimumSize(), QSize(448, 339));
    QCOMPARE(form_->maximumSize(), QSize(448, 339));
    QCOMPARE(form_->pos(), QPoint(255, 147));
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
}

void StartState::onlyTheNamedControlsHaveHints() {
    const QMap<QString, QString> named = {
        {"Label24", "主轴承螺栓校核中用到此值 [注意单位]"},
        {"Label29", "单击转换单位"},
        {"Label36", "指每主轴承盖上螺栓数目"},
        {"Label46", "对于4缸机为2.82"},
        {"Label47", "1.2~1.4 [西安交大“柴油机设计“]"},
        {"SpeedButton1", "关闭"},
        // Added to the design: the tab takes no focus, and its hint names the key that does.
        {"SlideTab", "飞轮螺栓校核（F9）"},
    };
    // Collects what the form really has and compares whole maps, so a missing hint, a changed text
    // and an unexpected hint all fail. A hinted widget without a name lands under the empty key
    // and fails too.
    QMap<QString, QString> hinted;
    for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty()) {
            hinted.insert(widget->objectName(), widget->toolTip());
            // Both times are in milliseconds: the hint stays for 20 seconds and its style asks for
            // no wait before showing it.
            QCOMPARE(widget->toolTipDuration(), 20000);
            QCOMPARE(widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget),
                     0);
        }
    }
    QCOMPARE(hinted, named);
}

void StartState::captionsDrawAsGlyphsAndEndBeforeTheEditBoxes() {
    const QList<QLineEdit*> boxes = form_->findChildren<QLineEdit*>();
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QFontMetrics metrics(label->font());
        for (const QChar character : label->text()) {
            // A character the label's font lacks would be drawn as a box or borrowed from another
            // font.
            QVERIFY2(metrics.inFont(character), qPrintable(label->objectName() + ": " + character));
        }
        // The text's right end, in the coordinates of the label's parent.
        const int text_end = label->x() + metrics.horizontalAdvance(label->text());
        // The flywheel's torque unit keeps its designed width, one column of
        // anti-aliasing short of its advance (chinese_desktop_test holds its ink).
        QVERIFY2(text_end <= label->x() + label->width() ||
                     label->objectName() == QLatin1String("Label54"),
                 qPrintable(label->objectName() + " is clipped"));
        for (const QLineEdit* box : boxes) {
            // Positions compare only between children of one parent. A label's rectangle may reach
            // under a box as long as its text stops first: text from x = 10 with an advance of 60
            // ends at 70, which passes for a box at 70 and fails for one at 69.
            if (box->parentWidget() == label->parentWidget() &&
                box->geometry().intersects(label->geometry())) {
                QVERIFY2(text_end <= box->x(),
                         qPrintable(label->objectName() + " runs under " + box->objectName()));
            }
        }
    }
    // Buttons are checked for glyphs only, not for width.
    for (const QPushButton* button : form_->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        for (const QChar character : button->text()) {
            QVERIFY2(metrics.inFont(character), qPrintable(button->objectName()));
        }
    }
}

void StartState::editBoxesAreFlat() {
    // One pixel of the shadow colour all round, the base colour straight
    // inside it, where a sunken border would shade; the text has the whole inside.
    const QRgb line = form_->palette().color(QPalette::Active, QPalette::Shadow).rgb();
    const QRgb face = form_->palette().color(QPalette::Active, QPalette::Base).rgb();
    int seen = 0;
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
        // Boxes on the panels that are out of sight at the start are passed over.
        if (!box->isVisible()) {
            continue;
        }
        ++seen;
        const QImage shown = box->grab().toImage();
        // The last pixel index is one less than the width: a box 50 wide has its right border at x
        // = 49, and the face is sampled at x = 48.
        const int right = shown.width() - 1;
        const int bottom = shown.height() - 1;
        for (const QPoint edge : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                                  QPoint(right, bottom), QPoint(right / 2, bottom)}) {
            QVERIFY2(shown.pixel(edge) == line, qPrintable(box->objectName()));
        }
        QVERIFY2(shown.pixel(right - 1, 1) == face, qPrintable(box->objectName()));
        QVERIFY2(shown.pixel(right - 1, bottom - 1) == face, qPrintable(box->objectName()));
    }
    // Keeps the loop from passing with too few boxes looked at. The 21 are Edit1 to Edit10 and
    // Edit12 to Edit22; Edit11 and the eight flywheel boxes are not visible yet.
    QCOMPARE(seen, 21);
}

QTEST_MAIN(StartState)
#include "start_state_test.moc"
