// The window under a locale whose decimal separator is a comma, with the C
// library in that locale too, as a German designer's machine has it: the
// reference engine's texts, written with a full stop, do not convert; texts
// typed with a comma do, and the verdicts are written with a comma. A change
// of the locale while the program runs is picked up at the next check.
//
// When the system lacks de_DE.UTF-8 the test makes it with localedef in a
// directory of its own (BOLTCHECK_LOCALE_DIR, else one under the temporary
// directory), found through LOCPATH; without localedef or the locale sources
// of the locales package it skips.
#include "made_locale.h"
#include "window/Unit1.h"
#include "window/qt_translation.h"
#include "window_test_support.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <clocale>

using namespace windowtest;

namespace {

constexpr char kCommaLocale[] = "de_DE.UTF-8";

// Why the C library cannot be put into the comma locale; empty when it can.
QString comma_locale_missing;
// Whether the program's start installed a translation of Qt's own texts.
bool qt_translated = false;

const QString kFullStopVerdict = QStringLiteral("连杆安全系数为2.61>2，所以：安全!");
const QString kCommaVerdict = QStringLiteral("连杆安全系数为2,61>2，所以：安全!");

} // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { form_ = open_main_window(); }
    void cleanup();

    void defaultTextsDoNotConvert_data();
    void defaultTextsDoNotConvert();
    void commaTextsConvertAndVerdictsHaveAComma_data();
    void commaTextsConvertAndVerdictsHaveAComma();
    void requiredFactorIsTypedWithAComma_data();
    void requiredFactorIsTypedWithAComma();
    void localeChangeIsPickedUpAtTheNextCheck_data();
    void localeChangeIsPickedUpAtTheNextCheck();
    void qtsOwnTextsStayAsQtWritesThem();

private:
    QString verdict() const { return control<QLabel>(*form_, "Label21")->text(); }
    QString torque() const { return control<QLineEdit>(*form_, "Edit11")->text(); }
    bool panel_open() const { return control(*form_, "Panel1")->isVisible(); }
    // Slides the flywheel panel in, its timer ticked by hand.
    void open_flywheel_panel();
    void retype_with_commas();
    // Clicks `button`; the firing pressure is confirmed, an error box is read
    // and closed. Returns the error box's text, empty when none came up.
    QString run_check(const char* button);

    std::unique_ptr<TForm1> form_;
};

void LocaleTest::initTestCase() {
    if (!comma_locale_missing.isEmpty()) {
        QSKIP(qPrintable(comma_locale_missing));
    }
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    // The C library writes a comma too, so the number rules are seen not to lean on it.
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
}

void LocaleTest::cleanup() {
    form_.reset();
    QLocale::setDefault(QLocale::system());
}

void LocaleTest::open_flywheel_panel() {
    click(*control(*form_, "SlideTab"));
    auto* timer = form_->findChild<QTimer*>(QStringLiteral("Timer1"));
    for (int tick = 0; tick < 1000 && timer->isActive(); ++tick) {
        form_->Timer1Timer(timer);
    }
    QCOMPARE(control(*form_, "Panel3")->x(), 8);
}

void LocaleTest::retype_with_commas() {
    for (QLineEdit* field : form_->findChildren<QLineEdit*>()) {
        if (field->text().contains(QLatin1Char('.'))) {
            retype(*field, field->text().replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    }
}

QString LocaleTest::run_check(const char* button) {
    QString error;
    DialogScript script;
    const auto answer = [&error](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        if (box.standardButtons().testFlag(QMessageBox::Yes)) {
            press(box, QMessageBox::Yes);
        } else {
            error = box.text();
            press(box, QMessageBox::Ok);
        }
    };
    // At most the confirmation, then an error box.
    script.on_modal(answer).on_modal(answer);
    click(*control(*form_, button));
    return error;
}

void LocaleTest::defaultTextsDoNotConvert_data() {
    QTest::addColumn<QString>("message");
    // The first field in each check's reading order that holds a full stop.
    QTest::newRow("Button1") << QStringLiteral("'1.957' is not a valid floating point value.");
    QTest::newRow("Button2") << QStringLiteral("'97.5' is not a valid floating point value.");
    QTest::newRow("Button3") << QStringLiteral("'27.5' is not a valid floating point value.");
    QTest::newRow("Button4") << QStringLiteral("'2.82' is not a valid floating point value.");
}

void LocaleTest::defaultTextsDoNotConvert() {
    QFETCH(QString, message);
    const QByteArray button = QTest::currentDataTag();
    if (button == "Button4") {
        open_flywheel_panel();
    }
    QCOMPARE(run_check(button.constData()), message);
    QVERIFY(!panel_open());
}

void LocaleTest::commaTextsConvertAndVerdictsHaveAComma_data() {
    QTest::addColumn<QString>("verdictLine");
    QTest::addColumn<QString>("torqueText");
    QTest::newRow("Button1") << kCommaVerdict << QStringLiteral("128");
    // The required factor is written by the number rules, the ranges are fixed texts.
    QTest::newRow("Button2") << QStringLiteral("缸盖螺栓安全系数为3,16>3,0，所以：安全!")
                             << QStringLiteral("123");
    QTest::newRow("Button3") << QStringLiteral("主轴承螺栓安全系数为3,32>2.5~3.0，所以：安全!")
                             << QStringLiteral("291");
    QTest::newRow("Button4") << QStringLiteral("飞轮螺栓安全系数为1,98>1.7~2.0，所以：安全!")
                             << QStringLiteral("159");
}

void LocaleTest::commaTextsConvertAndVerdictsHaveAComma() {
    QFETCH(QString, verdictLine);
    QFETCH(QString, torqueText);
    const QByteArray button = QTest::currentDataTag();
    if (button == "Button4") {
        open_flywheel_panel();
    }
    retype_with_commas();

    QCOMPARE(run_check(button.constData()), QString());

    QVERIFY(panel_open());
    QCOMPARE(verdict(), verdictLine);
    QCOMPARE(torque(), torqueText);
}

void LocaleTest::requiredFactorIsTypedWithAComma_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("2,5") << QStringLiteral("2,5") << false;
    QTest::newRow("2.5") << QStringLiteral("2.5") << true;
}

void LocaleTest::requiredFactorIsTypedWithAComma() {
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    retype_with_commas();
    retype(*control<QLineEdit>(*form_, "Edit14"), QStringLiteral("8"));
    bool asked = false;
    bool rejection_seen = false;
    DialogScript script;
    script.on_modal([&typed, &asked](QWidget& dialog) {
        asked = true;
        auto* field = dialog.findChild<QLineEdit*>();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    });
    // Closed if it comes up, so that a wrong rejection fails instead of waiting.
    script.on_modeless_box([&rejection_seen](QWidget& dialog) {
        rejection_seen = true;
        press(static_cast<QMessageBox&>(dialog), QMessageBox::Ok);
    });

    click(*control(*form_, "Button2"));

    QVERIFY(asked);
    QCOMPARE(rejection_seen, rejected);
    QCOMPARE(panel_open(), !rejected);
    if (!rejected) {
        QCOMPARE(verdict(), QStringLiteral("缸盖螺栓安全系数为4,22>2,5，所以：安全!"));
    }
}

void LocaleTest::localeChangeIsPickedUpAtTheNextCheck_data() {
    QTest::addColumn<bool>("wholeApplication");
    // The window's own locale set, as a widget's setLocale tells it.
    QTest::newRow("the window's locale") << false;
    // The regional settings changed: the application is told, and tells its
    // windows that follow the default locale.
    QTest::newRow("the application's locale") << true;
}

void LocaleTest::localeChangeIsPickedUpAtTheNextCheck() {
    QFETCH(bool, wholeApplication);
    const auto change_to = [this, wholeApplication](const QLocale& locale) {
        if (wholeApplication) {
            QLocale::setDefault(locale);
            QEvent changed(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &changed);
        } else {
            form_->setLocale(locale);
        }
    };

    QCOMPARE(run_check("Button1"), QStringLiteral("'1.957' is not a valid floating point value."));

    change_to(QLocale::c());
    QCOMPARE(run_check("Button1"), QString());
    QCOMPARE(verdict(), kFullStopVerdict);

    change_to(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(run_check("Button1"), QStringLiteral("'1.957' is not a valid floating point value."));
    retype_with_commas();
    QCOMPARE(run_check("Button1"), QString());
    QCOMPARE(verdict(), kCommaVerdict);
}

void LocaleTest::qtsOwnTextsStayAsQtWritesThem() {
    // Only a Chinese desktop gets Qt's texts translated; German ones exist
    // too and would otherwise be taken.
    QVERIFY(!qt_translated);
    auto* field = control<QLineEdit>(*form_, "Edit1");
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QString first = menu->actions().front()->text();
    menu->close();
    QVERIFY2(first.startsWith(QStringLiteral("&Undo")), qPrintable(first));
    QString ok_button;
    DialogScript script;
    script.on_modal([&ok_button](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        ok_button = box.button(QMessageBox::Ok)->text();
        press(box, QMessageBox::Ok);
    });
    click(*control(*form_, "Button1"));
    QCOMPARE(ok_button, QStringLiteral("OK"));
}

int main(int argc, char** argv) {
    comma_locale_missing = enter_made_locale(kCommaLocale, "de_DE");
    QApplication app(argc, argv);
    qt_translated = bolt::window::install_qt_translation(app);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LocaleTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
