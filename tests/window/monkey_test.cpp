// Thousands of seeded random events on the main window, offscreen: clicks and
// double-clicks on any control, Enter, Tab and other keys, typing into the
// fields, the unit toggle, the slide tab and its timer's ticks, and every box
// the window raises answered at random, the main window used meanwhile where
// a box leaves it usable and tried where a box should block it. After every
// event the window must still hold its state tables: the slide's caption,
// timer and panel position; the result panel's visibility, colours and texts;
// the unit caption; and field texts changed only by typing. Every check that a
// click runs is judged against the check engine given the same texts and the
// same answers.
//
// The slide's timer does not run on its own: its ticks are events of the run,
// so that a seed replays the same run. BOLTCHECK_MONKEY_SEED and
// BOLTCHECK_MONKEY_EVENTS choose another run; BOLTCHECK_MONKEY_TRACE=1 prints
// every event as it is sent, to find the last one before a crash or a hang.
#include "checks/check_inputs.h"
#include "checks/checks.h"
#include "checks/fault.h"
#include "checks/input_fields.h"
#include "checks/number_text.h"
#include "checks/questions.h"
#include "monkey_model.h"
#include "window/Unit1.h"
#include "window/mypanel.h"
#include "window/result_panel.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace windowtest;
using bolt::window::CloseCross;
using bolt::window::ResultPanelFrame;
using bolt::window::TMypanel;
using monkey::ResultPanelModel;
using monkey::SlideTable;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long long kDefaultEvents = 3000;
// A rejected factor's box leaves the window usable; a check run from there may
// be rejected again, and so on. Two boxes deep is enough to try it.
constexpr int kDeepestNesting = 2;
// Lines kept for a failure report. note() adds one and then drops the oldest, so the 41st line
// pushes out the first.
constexpr std::size_t kTrailLength = 40;

// Compared exactly, both with the colour the panel reports and with pixels grabbed from its face.
const QColor kMoneyGreen{192, 220, 192};
// answer() tells error boxes and the about box apart by their window titles alone, so both texts
// must match the window's character for character.
const QString kApplicationTitle = QStringLiteral("螺栓强度校核 [根据Velkaro柴油机设计计算]");
const QString kAboutCaption = QStringLiteral("作者：");
// The flywheel panel's place and size from its first slide on.
constexpr int kPanel3Top = 7;
// Checked only once the first slide has started; until then verify() asks of Panel3 no more than
// its left edge and that it is hidden.
constexpr QSize kPanel3Size{436, 328};

// Texts a designer may type into a field by mistake or on purpose.
const std::array<const char*, 26> kOddTexts = {
    "",      " ",      "-",  "+",    ".",     "5.",     ".5",  "1e3",  "1e",
    "1e400", "1e-400", "0",  " 12 ", "1 000", "1,5",    "abc", "0x10", "inf",
    "nan",   "安全",   "+7", "-3",   "2e+2",  "1e0500", "0.0", "00012"};
// Bolt counts, some of which bring up the required-factor question.
const std::array<const char*, 9> kCounts = {"4", "6", "8", "5", "2", "0", "6.0", "5.9", "3"};
// What may be typed as the required safety factor.
const std::array<const char*, 22> kFactorTexts = {
    "2.5",   "3",      "4.3",   "2.25", "2.26", "0",  "-1", "",    " ",  "abc", "2,5",
    "1e400", "1e-400", " 3.5 ", ".",    "5.",   "1e", "+2", "3.0", "安", "4",   "1e5000"};

// Draws exactly one random number. The tables hold UTF-8 bytes, hence fromUtf8; an empty table
// would break the n > 0 rule of below().
template <class Texts> QString pick(monkey::Random& random, const Texts& texts) {
    return QString::fromUtf8(texts[static_cast<std::size_t>(random.below(int(texts.size())))]);
}

// QTest::keyClicks takes Latin-1 only; a designer may type anything.
void type_into(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(&widget, character.toLatin1());
        } else {
            // The character travels as the event's text with an unknown key code, because a line
            // edit inserts the text and has no need of the code.
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

// Null is an ordinary input here: childAt() returns it where no control lies under the point, and
// focusWidget() where nothing has the focus.
QString described(const QWidget* widget) {
    if (widget == nullptr) {
        return QStringLiteral("the window's face");
    }
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString colour_name(const QColor& colour) {
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor colour_of(ResultPanelModel::Cross cross) {
    switch (cross) {
    case ResultPanelModel::Cross::White:
        return Qt::white;
    case ResultPanelModel::Cross::Blue:
        return Qt::blue;
    case ResultPanelModel::Cross::Red:
        return Qt::red;
    }
    // Reached only by a value outside the enumeration; the invalid colour returned then equals
    // none of the three above.
    return {};
}

// Unset and empty both give nullopt, so the caller's default applies. Base 0 lets the prefix
// choose the base: "0x10" is 16 and "010" is 8, not 10. Text that is no number ends the program
// instead of silently running another seed.
std::optional<unsigned long long> environment_number(const char* name) {
    const QString text = qEnvironmentVariable(name);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const unsigned long long value = text.toULongLong(&ok, 0);
    if (!ok) {
        qFatal("%s must be a number, not \"%s\"", name, qPrintable(text));
    }
    return value;
}

// The answers the user gave to one check's boxes, handed to the check engine
// in the same order, and what the engine asked compared with what the window
// showed.
struct FactorAnswer {
    QString caption;
    // The text the dialog handed back when it was accepted, which may be empty; an empty text is
    // an answer and not a cancel.
    std::optional<QString> typed; // none: cancelled
};

// Both texts are taken from the box as shown, so that the replay can compare them with the
// question the engine asks.
struct ConfirmationAnswer {
    QString caption;
    QString text;
    bool yes = false;
};

// Stands in for the user when judge() runs the engine a second time: each question takes the next
// recorded answer from the front. What the engine asked stays in the public members, which judge()
// reads after run_check has returned.
class ReplayedFactor final : public bolt::PromptSafetyFactor {
public:
    explicit ReplayedFactor(std::deque<FactorAnswer> answers) : answers_(std::move(answers)) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override {
        // Counted before the empty case returns, so that a question without a recorded box still
        // shows up: with one box shown and two questions asked, judge() compares 2 with 1 and
        // reports it.
        ++asked;
        if (answers_.empty()) {
            // No recorded answer is left. Cancelling lets the engine finish its run, and the
            // differing count reports the matter.
            return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
        }
        // A copy, since pop_front destroys the element that front() refers to.
        const FactorAnswer answer = answers_.front();
        answers_.pop_front();
        if (answer.caption !=
            QString::fromUtf8(question.caption.data(), qsizetype(question.caption.size()))) {
            mismatch =
                QStringLiteral("the required-factor box was captioned \"%1\"").arg(answer.caption);
        }
        // Kept at each question, whatever the answer; judge() uses these texts only if the answer
        // was rejected.
        error_caption = QString::fromUtf8(question.error_caption.data(),
                                          qsizetype(question.error_caption.size()));
        error_text =
            QString::fromUtf8(question.error_text.data(), qsizetype(question.error_text.size()));
        if (!answer.typed) {
            return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
        }
        // The typed text goes through the engine's own reading, so whether it counts as a factor
        // is not decided a second time in this test.
        const bolt::SafetyFactorAnswer read =
            bolt::answer_from_typed_factor(answer.typed->toStdString(), bolt::DecimalSeparator{});
        // Overwritten by each answer that was typed, so after the run it tells of the last one
        // read.
        rejected = read.kind == bolt::SafetyFactorAnswer::Kind::Rejected;
        return read;
    }

    int asked = 0;
    bool rejected = false;
    QString error_caption;
    QString error_text;
    QString mismatch;

private:
    std::deque<FactorAnswer> answers_;
};

// The same replay for the firing-pressure question. A question beyond the recorded answers is
// counted and answered with No, which lets the engine come to its end.
class ReplayedConfirmation final : public bolt::ConfirmFiringPressure {
public:
    explicit ReplayedConfirmation(std::deque<ConfirmationAnswer> answers)
        : answers_(std::move(answers)) {}

    bool ask(const bolt::FiringPressureQuestion& question) override {
        ++asked;
        if (answers_.empty()) {
            return false;
        }
        const ConfirmationAnswer answer = answers_.front();
        answers_.pop_front();
        QString text = QString::fromStdString(question.text);
        // The engine's text may break lines with carriage returns, while the box's text is
        // compared with newlines; without the exchange the two would differ at each such break.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString caption =
            QString::fromUtf8(question.caption.data(), qsizetype(question.caption.size()));
        if (answer.text != text || answer.caption != caption) {
            mismatch = QStringLiteral("the firing-pressure box read \"%1\" under \"%2\", the check "
                                      "asked \"%3\" under \"%4\"")
                           .arg(answer.text, answer.caption, text, caption);
        }
        // Sticks once a No was given, unlike the factor's rejected, so a later Yes does not hide
        // it from the focus check in judge().
        declined = declined || !answer.yes;
        return answer.yes;
    }

    int asked = 0;
    bool declined = false;
    QString mismatch;

private:
    std::deque<ConfirmationAnswer> answers_;
};

} // namespace

// Sends the events, answers the boxes, keeps the expected state and compares.
class Monkey : public QObject {
public:
    Monkey(TForm1& form, std::uint64_t seed, long long budget, bool trace);
    ~Monkey() override { qApp->removeEventFilter(this); }

    // Sends events until the budget is spent or the first failure is found.
    void run();
    const QString& failure() const { return failure_; }
    QString summary() const;

protected:
    // Every box the window raises is answered from inside its own event loop.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One run of a check, from the button's release to the end of its click:
    // the texts it was given and what its boxes showed and were answered.
    struct CheckRun {
        QPushButton* button = nullptr;
        bolt::CheckKind kind = bolt::CheckKind::Conrod;
        // Filled at the button's release from the expected texts and the expected unit, not from
        // the window, so a field that changed by itself cannot slip into the judgement.
        bolt::CheckInputs inputs;
        // In the order the boxes were answered; the replay takes them from the front.
        std::deque<FactorAnswer> factor_answers;
        std::deque<ConfirmationAnswer> confirmations;
        QStringList rejections; // caption, then text
        QStringList faults;     // the error boxes' texts
    };

    // An input field and the text that typing has left in it.
    struct TypedField {
        QLineEdit* box = nullptr;
        // Set to the default text at first and afterwards read back from the box, but only after
        // an event that was allowed to edit it. Any other change makes verify() fail.
        QString expected;
        QString default_text;
        // Marks the three bolt-count fields, for which text_for() also picks from kCounts.
        bool count = false;
    };

    void one_event(int depth);
    void click_any_control();
    void click(QWidget& target, Qt::MouseButton button);
    void double_click(QWidget& target);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& name);
    void type_text();
    void type_into_picked_field();
    void ticks(int count);
    void move_pointer();
    void while_a_modal_box_is_up();

    // A point of `target` where a user would click it; what lies there.
    QPoint aim_at(const QWidget& target);
    QWidget* random_visible(const std::vector<QWidget*>& among);
    bool modal_box_up() const { return QApplication::activeModalWidget() != nullptr; }
    // A window manager activates the window a user clicks or types into; the
    // offscreen platform leaves that to the caller.
    void activate_window();
    void dismiss_context_menu();

    // What a mouse button does to the expected state, by the control under it.
    void pressed_on(const QWidget* hit);
    void released_on(const QWidget* hit, Qt::MouseButton button);
    void double_clicked_on(const QWidget* hit);

    void answer(QDialog& dialog);
    void answer_factor_box(QInputDialog& box);
    void answer_rejection(QMessageBox& box);
    void answer_confirmation(QMessageBox& box);
    void answer_fault(QMessageBox& box);
    void dismiss(QMessageBox& box);
    void press_key_in(QWidget& dialog, Qt::Key key);

    void check_started(QPushButton* button, bolt::CheckKind kind);
    void check_ended(QPushButton* button);
    void judge(CheckRun& run);

    TypedField* field_of(const QWidget* widget);
    QString text_for(const TypedField* field);

    void verify(const QString& when);
    void verify_completed_look(const QString& when);
    void count_event(const char* kind, const QString& description);
    void note(const QString& line);
    void fail(const QString& what);

    // Held by reference, as are the controls below by pointer: the window has to outlive the
    // monkey. The test declares the window first, so it is destroyed last.
    TForm1& form_;
    monkey::Random random_;
    std::uint64_t seed_;
    // Compared with events_ alone; timer ticks do not use it up.
    long long budget_;
    bool trace_;

    TMypanel* tab_;
    QTimer* timer_;
    QWidget* panel3_;
    ResultPanelFrame* panel1_;
    QLabel* verdict_;
    QLabel* torque_caption_;
    QLabel* torque_unit_;
    QLineEdit* torque_;
    CloseCross* cross_;
    QLabel* unit_;
    QWidget* image1_;
    QLineEdit* pressure_field_;
    QLineEdit* head_bolt_count_;
    std::array<QPushButton*, 4> buttons_{};
    // The window's named widgets, collected once in the constructor. A widget created later would
    // not be clicked by choice, though it can still be hit.
    std::vector<QWidget*> controls_;
    // In the order of bolt::kInputFields, which check_started() relies on when it pairs the two by
    // index. field_of() hands out pointers into this vector, so it must not grow after the
    // constructor.
    std::vector<TypedField> fields_;

    SlideTable slide_;
    // Changed from two sides: the mouse handlers hide the panel or redden the X, and judge() fills
    // it from the engine's result.
    ResultPanelModel result_;
    QString unit_caption_ = QStringLiteral("Bar");
    // A stack. While a rejection box is up, another check can start and end inside the first, so
    // the last entry is the check that the current box belongs to.
    std::vector<CheckRun> runs_;
    // How many rejection boxes the current event is nested in. one_event() sets it and puts the
    // outer value back when it leaves.
    int depth_ = 0;
    // A double-click has reached the about picture; its box is due.
    bool about_expected_ = false;

    // The first failure, and at the same time the stop signal: once it is not empty, the loops
    // end, verify() does nothing and open boxes are merely closed.
    QString failure_;
    std::deque<QString> trail_;
    long long events_ = 0; // the user's: clicks, keys, typing, pointer moves
    long long ticks_ = 0;
    std::map<QString, long long> events_by_kind_;
    std::map<QString, long long> boxes_by_kind_;
    // Besides the total, this tells double_click() whether the first of its two clicks raised a
    // box.
    long long boxes_answered_ = 0;
    long long completed_ = 0;
    long long faulted_ = 0;
    long long no_result_ = 0;
    long long slides_opened_ = 0;
    long long slides_closed_ = 0;
    long long nested_events_ = 0;
    long long blocked_tries_ = 0;
    int deepest_ = 0;
};

// The slide tab comes by dynamic_cast and the timer by findChild; both give null on a mismatch, so
// they are tested before the first use. Everything the filter and the button handlers work with is
// set up before the filter goes in at the end.
Monkey::Monkey(TForm1& form, std::uint64_t seed, long long budget, bool trace)
    : form_(form), random_(seed), seed_(seed), budget_(budget), trace_(trace),
      tab_(dynamic_cast<TMypanel*>(control(form, "SlideTab"))),
      timer_(form.findChild<QTimer*>(QStringLiteral("Timer1"))), panel3_(control(form, "Panel3")),
      panel1_(control<ResultPanelFrame>(form, "Panel1")),
      verdict_(control<QLabel>(form, "Label21")), torque_caption_(control<QLabel>(form, "Label22")),
      torque_unit_(control<QLabel>(form, "Label23")), torque_(control<QLineEdit>(form, "Edit11")),
      cross_(control<CloseCross>(form, "SpeedButton1")), unit_(control<QLabel>(form, "Label29")),
      image1_(control(form, "Image1")), pressure_field_(control<QLineEdit>(form, "Edit12")),
      head_bolt_count_(control<QLineEdit>(form, "Edit14")) {
    if (tab_ == nullptr || timer_ == nullptr) {
        qFatal("the slide tab or the timer Timer1 is missing");
    }
    // The slide's ticks are the run's own events: the timer still starts and
    // stops as the slide says, but its timeouts no longer reach the slide.
    timer_->blockSignals(true);

    // Paired with kinds by index: a button added or moved in one list has to move in the other.
    const std::array<const char*, 4> names = {"Button1", "Button2", "Button3", "Button4"};
    const std::array<bolt::CheckKind, 4> kinds = {bolt::CheckKind::Conrod, bolt::CheckKind::Head,
                                                  bolt::CheckKind::MainBearing,
                                                  bolt::CheckKind::Flywheel};
    for (std::size_t i = 0; i < names.size(); ++i) {
        QPushButton* button = control<QPushButton>(form, names[i]);
        buttons_[i] = button;
        // A click emits released just before clicked; the window's own handler
        // of clicked was connected first and so has run when ours does.
        const bolt::CheckKind kind = kinds[i];
        // Opens a CheckRun before the window's handler of clicked can raise the first box, so the
        // answers find an entry in runs_. The monkey is the context object, so the connection ends
        // with it.
        connect(button, &QAbstractButton::released, this,
                [this, button, kind] { check_started(button, kind); });
        connect(button, &QAbstractButton::clicked, this, [this, button] { check_ended(button); });
    }

    // The fields and their default texts come from the engine's table. The texts are not read from
    // the window, so the first verify() also proves that the window starts with the right
    // defaults.
    for (const bolt::InputField& field : bolt::kInputFields) {
        const QString name =
            QString::fromUtf8(field.control_name.data(), qsizetype(field.control_name.size()));
        auto* box = control<QLineEdit>(form, qPrintable(name));
        const QString default_text =
            QString::fromUtf8(field.default_text.data(), qsizetype(field.default_text.size()));
        const bool count = field.field == bolt::Field::HeadBoltCount ||
                           field.field == bolt::Field::MainBoltCount ||
                           field.field == bolt::Field::FlywheelBoltCount;
        fields_.push_back({box, default_text, default_text, count});
    }
    // findChildren goes through all levels, so controls inside the panels are found too. Widgets
    // without an object name, such as those Qt makes for its own use, are left out.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty()) {
            controls_.push_back(child);
        }
    }
    qApp->installEventFilter(this);
}

// Sends events until the budget is used up or something fails, then looks for leftovers: a check
// that began and never ended, or a dialog still on the screen.
void Monkey::run() {
    verify(QStringLiteral("at start"));
    // One pass need not be one event. Clicking a field and typing into it counts two, so the run
    // can pass its budget a little, while a pass that only sends ticks counts none.
    while (events_ < budget_ && failure_.isEmpty()) {
        one_event(0);
    }
    if (failure_.isEmpty() && !runs_.empty()) {
        fail(QStringLiteral("a check started by %1 never ended")
                 .arg(described(runs_.back().button)));
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(top) != nullptr && top->isVisible()) {
            fail(QStringLiteral("the box \"%1\" stayed open").arg(top->windowTitle()));
        }
    }
}

// Draws one number from 0 to 99 and picks the kind of event by range, so the width of a range is
// its share: 0 to 23 clicks any control (24%), 24 to 32 the tab (9%), and 97 to 99 moves the
// pointer (3%). Changing a bound, or the number of draws in a branch, gives each seed a different
// run.
void Monkey::one_event(int depth) {
    // Saved because this call may run inside a click of an outer event that is still waiting for
    // its box; on return, the outer event must see its own depth again.
    const int outer_depth = depth_;
    depth_ = depth;
    deepest_ = std::max(deepest_, depth);
    if (depth > 0) {
        ++nested_events_;
    }
    const int roll = random_.below(100);
    if (roll < 24) {
        click_any_control();
    } else if (roll < 33) {
        click(*tab_, Qt::LeftButton);
    } else if (roll < 41) {
        // The check buttons get more than their share, so that many checks run.
        const std::vector<QWidget*> buttons(buttons_.begin(), buttons_.end());
        if (QWidget* button = random_visible(buttons)) {
            click(*button, Qt::LeftButton);
        } else {
            // When no check button can be seen, the draw still becomes some click, so the turn is
            // not lost.
            click_any_control();
        }
    } else if (roll < 45) {
        click(*unit_, Qt::LeftButton);
    } else if (roll < 52) {
        // Where a double-click does something, or where its second click does.
        std::vector<QWidget*> targets = {panel1_,      verdict_, torque_caption_,
                                         torque_unit_, torque_,  cross_,
                                         image1_,      tab_,     unit_};
        targets.insert(targets.end(), buttons_.begin(), buttons_.end());
        // In 70 of 100 cases one of the controls above, otherwise any named one. Null also comes
        // back when none of the listed controls is in sight, and then the wider choice takes over.
        QWidget* target = random_.percent(70) ? random_visible(targets) : nullptr;
        if (target == nullptr) {
            target = random_visible(controls_);
        }
        if (target != nullptr) {
            double_click(*target);
        }
    } else if (roll < 66) {
        const int which = random_.below(100);
        // Enter gets half of the keys, keypad Enter 8%, Tab 25%, Shift+Tab 10% and Space 7%.
        // Moving the focus with Tab is what lets later Enter and Space presses reach different
        // controls.
        if (which < 50) {
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("Enter"));
        } else if (which < 58) {
            key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("keypad Enter"));
        } else if (which < 83) {
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"));
        } else if (which < 93) {
            key(Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("Shift+Tab"));
        } else {
            key(Qt::Key_Space, Qt::NoModifier, QStringLiteral("Space"));
        }
    } else if (roll < 69) {
        static const std::array<std::pair<Qt::Key, const char*>, 6> others = {
            {{Qt::Key_Escape, "Esc"},
             {Qt::Key_Left, "Left"},
             {Qt::Key_Right, "Right"},
             {Qt::Key_Home, "Home"},
             {Qt::Key_End, "End"},
             {Qt::Key_A, "Ctrl+A"}}};
        const auto& [code, name] = others[static_cast<std::size_t>(random_.below(6))];
        // Only the A is sent with Ctrl; without it, the key would type a letter that the expected
        // texts do not allow for.
        key(code, code == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier,
            QString::fromLatin1(name));
    } else if (roll < 76) {
        type_text();
    } else if (roll < 84) {
        type_into_picked_field();
    } else if (roll < 97) {
        if (timer_->isActive()) {
            // An opening slide takes (8 + 444) / 2 + 1 = 227 ticks, so even batches of 60 need
            // four turns to finish it. In between, other events meet a panel that is halfway out.
            ticks(random_.between(1, 60));
        } else {
            // No slide runs, so the turn starts one; otherwise a slide would begin only by the tab
            // clicks among the other draws.
            click(*tab_, Qt::LeftButton);
        }
    } else {
        move_pointer();
    }
    depth_ = outer_depth;
}

// Picks among the widgets that are shown and at least partly inside the window. isVisible() alone
// is not enough: a panel slid out to the left counts as visible to Qt but cannot be clicked.
QWidget* Monkey::random_visible(const std::vector<QWidget*>& among) {
    std::vector<QWidget*> visible;
    for (QWidget* widget : among) {
        const QRect place(widget->mapTo(&form_, QPoint(0, 0)), widget->size());
        if (widget->isVisible() && place.intersects(form_.rect())) {
            visible.push_back(widget);
        }
    }
    // below() divides by its argument, so an empty list has to leave here. Callers treat null as
    // "nothing to aim at".
    if (visible.empty()) {
        return nullptr;
    }
    return visible[static_cast<std::size_t>(random_.below(int(visible.size())))];
}

// Cuts the target to the part inside the window and tries up to eight random points there. If all
// of them are covered, the last one is used all the same and the click lands on whatever lies on
// top. Callers therefore ask childAt() what is really hit and do not assume the target.
QPoint Monkey::aim_at(const QWidget& target) {
    const QRect place =
        QRect(target.mapTo(&form_, QPoint(0, 0)), target.size()).intersected(form_.rect());
    QPoint at = form_.rect().center();
    if (place.isEmpty()) {
        return at;
    }
    // Where it shows: a point not covered by another control, if one is found.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // below(width) ends at width - 1, so the point stays inside: with x = 8 and a width of 10,
        // it falls on 8 to 17.
        at = QPoint(place.x() + random_.below(place.width()),
                    place.y() + random_.below(place.height()));
        const QWidget* hit = form_.childAt(at);
        // A hit on a child of the target counts as well, since a panel may be covered by its own
        // labels.
        if (hit == &target || target.isAncestorOf(hit)) {
            break;
        }
    }
    return at;
}

void Monkey::click_any_control() {
    const int roll = random_.below(100);
    // 80% left, 12% right and 8% middle. Nothing is sent or counted if no named control is in
    // sight.
    const Qt::MouseButton button = roll < 80   ? Qt::LeftButton
                                   : roll < 92 ? Qt::RightButton
                                               : Qt::MiddleButton;
    if (QWidget* target = random_visible(controls_)) {
        click(*target, button);
    }
}

void Monkey::activate_window() {
    if (QApplication::activeWindow() == &form_) {
        return;
    }
    form_.activateWindow();
    QCoreApplication::processEvents();
    // Waits only if one round of events was not enough. Without an active window, keys would miss
    // the focused field and the expected texts would no longer fit, so this counts as a failure of
    // the run.
    if (QApplication::activeWindow() != &form_ && !QTest::qWaitForWindowActive(&form_)) {
        fail(QStringLiteral("the main window could not be activated"));
    }
}

void Monkey::dismiss_context_menu() {
    // A right click on a field opens its standard menu; the user presses Esc.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        note(QStringLiteral("    context menu closed"));
        popup->close();
    }
}

// Sends a press and a release to the window itself, so that Qt finds the control under the point
// as it does for a real mouse. Behind a modal box, the same events are sent but the expected state
// is left alone; anything the window does in response then shows up in verify().
void Monkey::click(QWidget& target, Qt::MouseButton button) {
    const QPoint at = aim_at(target);
    // Asked once, before the press. The release can raise and close boxes of its own, so a later
    // question could get another answer.
    const bool blocked = modal_box_up();
    if (!blocked) {
        activate_window();
    }
    // Looked up before the press, because the click may hide or move the control it hits, as the X
    // does with its panel.
    const QWidget* hit = form_.childAt(at);
    const char* name = button == Qt::LeftButton    ? "left"
                       : button == Qt::RightButton ? "right"
                                                   : "middle";
    count_event("click", QStringLiteral("%1 click on %2 at %3,%4, hits %5%6")
                             .arg(QLatin1String(name), described(&target))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(described(hit),
                                  blocked ? QStringLiteral(" (behind a modal box)") : QString()));
    QWindow* window = form_.windowHandle();
    QTest::mousePress(window, button, {}, at);
    if (!blocked) {
        pressed_on(hit);
    }
    // On a check button, this call runs the whole check: released, the window's handler with its
    // boxes and their answers, then check_ended() and judge(). It returns when all of that is
    // over.
    QTest::mouseRelease(window, button, {}, at);
    if (!blocked) {
        released_on(hit, button);
    }
    dismiss_context_menu();
    verify(QStringLiteral("after the click"));
}

// Two presses and releases at one point, with the expected state updated after each. It has no
// branch for a modal box, and while_a_modal_box_is_up() does not pick it.
void Monkey::double_click(QWidget& target) {
    const QPoint at = aim_at(target);
    activate_window();
    const QWidget* first = form_.childAt(at);
    count_event("double-click", QStringLiteral("double-click on %1 at %2,%3, hits %4")
                                    .arg(described(&target))
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(described(first)));
    QWindow* window = form_.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    pressed_on(first);
    // Boxes are answered inside the release below, so a higher count afterwards means that the
    // first click raised one.
    const long long boxes_before = boxes_answered_;
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    released_on(first, Qt::LeftButton);
    // The second press follows at once, unless the first click raised a box:
    // then it is a click of its own after the box has gone.
    const bool doubled = boxes_answered_ == boxes_before;
    if (doubled) {
        // QTest moves its clock forward after each release so that two clicks are not taken for a
        // double-click. Taking the interval back puts the second press within the double-click
        // time; without this, Qt would see two single clicks.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    } else {
        activate_window();
    }
    // The first click may have moved what lies under the pointer.
    const QWidget* second = form_.childAt(at);
    if (second != first) {
        note(QStringLiteral("    second press hits %1").arg(described(second)));
    }
    // Set before the press, since the box comes up and is answered within it. answer() clears the
    // flag, so if it is still set after the press, no box came.
    about_expected_ = doubled && second == image1_;
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    pressed_on(second);
    if (doubled) {
        double_clicked_on(second);
    }
    if (about_expected_) {
        fail(QStringLiteral("a double-click on the about picture showed no about box"));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    // The unit toggle takes a double-click's second press as no click of its own.
    if (!(doubled && second == unit_)) {
        released_on(second, Qt::LeftButton);
    }
    verify(QStringLiteral("after the double-click"));
}

void Monkey::pressed_on(const QWidget* hit) {
    if (hit == cross_) {
        result_.cross = ResultPanelModel::Cross::Red;
    }
}

// Applies what a finished click does. The right button changes nothing in the expected state, and
// the middle one at most a field's text.
void Monkey::released_on(const QWidget* hit, Qt::MouseButton button) {
    if (button == Qt::MiddleButton) {
        // On X11 the middle button pastes the selection into a field: an edit by the user.
        if (TypedField* field = field_of(hit)) {
            field->expected = field->box->text();
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    if (hit == tab_) {
        // While a slide runs, tab_clicked() returns false and the result panel must stay as it is;
        // a second click halfway through an opening therefore changes nothing.
        if (slide_.tab_clicked()) {
            // Every start of a slide closes the result panel.
            result_.visible = false;
        }
    } else if (hit == cross_) {
        // Only the visibility goes. The X keeps its red and the labels keep their texts while the
        // panel is hidden, and verify() compares them then too.
        result_.visible = false;
    } else if (hit == unit_) {
        // The caption is part of the input to later checks: check_started() hands it to the engine
        // with the field texts.
        unit_caption_ = unit_caption_ == QLatin1String("Bar") ? QStringLiteral("kgf/mm2")
                                                              : QStringLiteral("Bar");
    }
}

void Monkey::double_clicked_on(const QWidget* hit) {
    // The panel's face and its labels close it; the torque box does not.
    if (hit == panel1_ || hit == verdict_ || hit == torque_caption_ || hit == torque_unit_) {
        result_.visible = false;
    }
}

void Monkey::key(Qt::Key code, Qt::KeyboardModifiers modifiers, const QString& name) {
    const bool blocked = modal_box_up();
    if (!blocked) {
        activate_window();
    }
    count_event("key", QStringLiteral("%1 on %2%3")
                           .arg(name, described(QApplication::focusWidget()),
                                blocked ? QStringLiteral(" (behind a modal box)") : QString()));
    // Space types a blank into a field (and presses a button).
    TypedField* typed_into =
        code == Qt::Key_Space && !blocked ? field_of(QApplication::focusWidget()) : nullptr;
    // Sent to the window and not to a widget, so that Qt's own focus decides who gets it. Enter or
    // Space on a check button runs the whole check within this call.
    QTest::keyClick(form_.windowHandle(), code, modifiers);
    if (typed_into != nullptr) {
        // Read back from the box, since what a blank does depends on the caret and the selection.
        // For the other keys, the expected text stays, so an arrow or Enter that altered a field
        // would be found.
        typed_into->expected = typed_into->box->text();
    }
    dismiss_context_menu();
    verify(QStringLiteral("after the key"));
}

Monkey::TypedField* Monkey::field_of(const QWidget* widget) {
    for (TypedField& field : fields_) {
        if (field.box == widget) {
            return &field;
        }
    }
    return nullptr;
}

// For a field, 20% of the texts are odd ones and 30% its default. The bolt counts take the rolls
// 55 to 79 for kCounts, which leaves them 30 to 54 for scaled values; the other fields have 30 to
// 71 for these and 72 to 79 for a comma as the separator. With no field in focus, an odd text is
// typed.
QString Monkey::text_for(const TypedField* field) {
    const int roll = random_.below(100);
    if (field == nullptr || roll >= 80) {
        return pick(random_, kOddTexts);
    }
    if (field->count && roll >= 55) {
        return pick(random_, kCounts);
    }
    if (roll < 30) {
        return field->default_text;
    }
    if (roll < 72) {
        static const std::array<double, 6> scales = {0.5, 0.8, 0.95, 1.05, 1.25, 2.0};
        const double scaled = field->default_text.toDouble() *
                              scales[static_cast<std::size_t>(random_.below(int(scales.size())))];
        // One to five significant digits, so the text may be rounded hard or gain an exponent: 120
        // times 0.95 is 114, written as "114" with three digits and as "1e+02" with one.
        return QString::number(scaled, 'g', random_.between(1, 5));
    }
    // The separator of another locale.
    return QString(field->default_text).replace(QLatin1Char('.'), QLatin1Char(','));
}

void Monkey::type_text() {
    const bool blocked = modal_box_up();
    if (!blocked) {
        activate_window();
    }
    // Chosen for the widget that has the focus now. If the focus moves while the text is being
    // typed, the rest still goes out and lands where the focus then is.
    const QString text = text_for(field_of(QApplication::focusWidget()));
    const bool replace = random_.percent(75);
    count_event("typing", QStringLiteral("%1\"%2\" into %3%4")
                              .arg(replace ? QStringLiteral("select all, ") : QString(), text,
                                   described(QApplication::focusWidget()),
                                   blocked ? QStringLiteral(" (behind a modal box)") : QString()));
    QWindow* window = form_.windowHandle();
    // The fields that had the focus at some key of this text. There may be more than one, because
    // a character can move the focus.
    std::set<TypedField*> typed_into;
    // Runs before each key. A blank typed on a focused check button starts a check, whose boxes
    // take the activation away and whose No puts the caret into Edit12; so the window is activated
    // and the focused field noted anew. Behind a modal box nothing is noted, and any text that
    // gets through makes verify() fail.
    const auto before_key = [&] {
        if (!blocked) {
            activate_window();
            if (TypedField* field = field_of(QApplication::focusWidget())) {
                typed_into.insert(field);
            }
        }
    };
    if (replace) {
        before_key();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    }
    if (text.isEmpty()) {
        before_key();
        // An empty text is typed as one Backspace: it clears the field after select all, and
        // otherwise takes away at most one character or the present selection.
        QTest::keyClick(window, Qt::Key_Backspace);
    }
    for (const QChar character : text) {
        // Activating the window or a check started by a character can fail the run; the rest of
        // the text is then not sent.
        if (!failure_.isEmpty()) {
            break;
        }
        before_key();
        if (character.unicode() < 0x80) {
            QTest::keyClick(window, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
    // Typing is the one way a field's text may change.
    for (TypedField* field : typed_into) {
        field->expected = field->box->text();
    }
    verify(QStringLiteral("after typing"));
}

void Monkey::type_into_picked_field() {
    // As a designer does after an error box, or to change the bolt count of
    // the cylinder head, which brings up the required-factor question.
    std::vector<QWidget*> unreadable;
    std::vector<QWidget*> any;
    for (const TypedField& field : fields_) {
        any.push_back(field.box);
        // Uses the engine's own reader on the expected text, so "unreadable" means here what it
        // means to a check.
        if (bolt::read_number(field.expected.toStdString(), bolt::DecimalSeparator{}).status !=
            bolt::ReadStatus::Number) {
            unreadable.push_back(field.box);
        }
    }
    const int roll = random_.below(100);
    // Below 40, a field that holds no number is preferred. If there is none in sight, or the roll
    // is 40 to 64, the head's bolt count is taken, and from 65 on any field. Later choices also
    // fill in when an earlier one finds nothing visible.
    QWidget* box = roll < 40 ? random_visible(unreadable) : nullptr;
    if (box == nullptr && roll < 65) {
        box = random_visible({head_bolt_count_});
    }
    if (box == nullptr) {
        box = random_visible(any);
    }
    if (box != nullptr) {
        // The click gives the field the focus, and type_text() types wherever the focus is. If
        // another control covers the field, the click hits that one and the typing follows the
        // focus.
        click(*box, Qt::LeftButton);
        type_text();
    }
}

// Plays the timer: each round calls the window's handler, advances the table by one step and
// compares the two. It stops early when the slide ends, because the window then stops its timer,
// so the number sent can be lower than the number asked for.
void Monkey::ticks(int count) {
    int sent = 0;
    const SlideTable::State before = slide_.state();
    while (sent < count && timer_->isActive() && failure_.isEmpty()) {
        ++sent;
        ++ticks_;
        // The timer's signals are blocked, so this direct call is what moves the panel.
        form_.Timer1Timer(timer_);
        const SlideTable::State previous = slide_.state();
        slide_.tick();
        if (previous != slide_.state()) {
            // A tick can change the state in only two ways, Opening to Open or Closing to Closed,
            // so one comparison is enough to choose the counter.
            ++(slide_.state() == SlideTable::State::Open ? slides_opened_ : slides_closed_);
        }
        verify(QStringLiteral("after a tick, panel at %1").arg(panel3_->x()));
    }
    // One line for the whole batch; a line for each tick would push the events before it out of
    // the trail.
    note(QStringLiteral("after #%1: %2 ticks, the slide %3 -> %4, Panel3 at %5")
             .arg(events_)
             .arg(sent)
             .arg(SlideTable::name(before), SlideTable::name(slide_.state()))
             .arg(panel3_->x()));
}

void Monkey::move_pointer() {
    const QPoint at(random_.below(form_.width()), random_.below(form_.height()));
    count_event("pointer move", QStringLiteral("pointer to %1,%2 over %3")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(described(form_.childAt(at))));
    // No expected state is touched: moving the pointer must change nothing that verify() looks at.
    QTest::mouseMove(form_.windowHandle(), at);
    verify(QStringLiteral("after the pointer moved"));
}

void Monkey::while_a_modal_box_is_up() {
    // The window must take no input while the box waits for an answer.
    if (random_.percent(20)) {
        ++blocked_tries_;
        const int roll = random_.below(4);
        if (roll == 0) {
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("Enter"));
        } else if (roll == 1) {
            type_text();
        } else if (roll == 2) {
            click(*tab_, Qt::LeftButton);
        } else {
            click_any_control();
        }
    }
    // The slide's timer goes on ticking under the box.
    if (timer_->isActive() && random_.percent(30)) {
        ticks(random_.between(1, 30));
    }
}

// Notices each dialog as it is shown and queues its answer. The Show event comes before the box's
// own event loop runs, so answering at once would be too early; a timer of 0 ms fires from inside
// that loop.
bool Monkey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            // The dialog may be closed or deleted before the timer fires; the guarded pointer
            // turns null then and the answer is dropped.
            QPointer<QDialog> shown(dialog);
            QTimer::singleShot(0, this, [this, shown] {
                if (shown && shown->isVisible()) {
                    answer(*shown);
                }
            });
        }
    }
    // The filter only watches. Returning true would keep the Show event from the dialog.
    return false;
}

// Sorts the box by what can be seen of it: the input dialog by its class, the rejection by having
// no modality, the confirmation by its Yes and No, and the last two by title. The order matters,
// as the modality is asked before buttons and titles. A box that fits none of these fails the run.
void Monkey::answer(QDialog& dialog) {
    ++boxes_answered_;
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
        answer_factor_box(*input);
    } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (box->windowModality() == Qt::NonModal) {
            answer_rejection(*box);
        } else if (box->standardButtons() == (QMessageBox::Yes | QMessageBox::No)) {
            answer_confirmation(*box);
        } else if (box->windowTitle() == kAboutCaption) {
            ++boxes_by_kind_[QStringLiteral("about")];
            note(QStringLiteral("    about box"));
            if (!about_expected_) {
                fail(QStringLiteral("the about box came up without a double-click on the picture"));
            }
            // Spent by this box, so a second about box from the same double-click would fail.
            about_expected_ = false;
            while_a_modal_box_is_up();
            dismiss(*box);
        } else if (box->windowTitle() == kApplicationTitle) {
            answer_fault(*box);
        } else {
            fail(QStringLiteral("an unexpected box \"%1\": %2")
                     .arg(box->windowTitle(), box->text()));
        }
    } else {
        fail(QStringLiteral("an unexpected dialog \"%1\"").arg(dialog.windowTitle()));
    }
    // Each box must be gone after its answer. One left open would keep its event loop, and with it
    // the event that raised it, waiting for good; so it is rejected here, also when the run has
    // already failed.
    if (dialog.isVisible()) {
        if (failure_.isEmpty()) {
            fail(QStringLiteral("the box \"%1\" stayed open after its answer")
                     .arg(dialog.windowTitle()));
        }
        dialog.reject();
    }
}

void Monkey::press_key_in(QWidget& dialog, Qt::Key key) {
    // The key goes where the box's focus is, as a user's would.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr && focus->window() == &dialog ? focus : &dialog;
    QTest::keyClick(target, key);
}

void Monkey::answer_factor_box(QInputDialog& box) {
    ++boxes_by_kind_[QStringLiteral("required factor")];
    auto* field = box.findChild<QLineEdit*>();
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (runs_.empty() || field == nullptr || buttons == nullptr) {
        fail(QStringLiteral("a required-factor box outside a check, or without its field"));
        box.reject();
        return;
    }
    while_a_modal_box_is_up();
    QString how;
    // Trying the window behind the box may have failed the run. Then the box is just closed, so
    // that the calls waiting on it can return.
    if (!failure_.isEmpty()) {
        how = QStringLiteral("closed");
        // The shares are 35% Enter, 25% OK, 15% Esc, 15% Cancel and 10% closing the box.
        box.close();
    } else if (const int roll = random_.below(100); roll < 60) {
        // Three in a hundred typed texts are 300 sevens: a very long number, about 7.8e299, that
        // still fits a double, unlike "1e400".
        const QString typed =
            random_.percent(3) ? QString(300, QLatin1Char('7')) : pick(random_, kFactorTexts);
        type_into(*field, typed);
        if (roll < 35) {
            how = QStringLiteral("typed \"%1\", Enter").arg(typed);
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            how = QStringLiteral("typed \"%1\", OK").arg(typed);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
    } else if (roll < 75) {
        how = QStringLiteral("Esc");
        QTest::keyClick(field, Qt::Key_Escape);
    } else if (roll < 90) {
        how = QStringLiteral("Cancel");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    } else {
        how = QStringLiteral("closed");
        box.close();
    }
    // Read from the dialog and not from the key that was sent, so the record holds what the
    // window's code got, even if the box took the key differently.
    const bool accepted = !box.isVisible() && box.result() == QDialog::Accepted;
    note(QStringLiteral("    required-factor box: %1 -> %2")
             .arg(how, accepted ? QStringLiteral("\"%1\"").arg(box.textValue())
                                : QStringLiteral("cancelled")));
    // Goes to the innermost check, the one that waits for this box. nullopt stands for each way of
    // leaving the box without accepting it.
    runs_.back().factor_answers.push_back(
        {box.windowTitle(), accepted ? std::optional<QString>(box.textValue()) : std::nullopt});
}

void Monkey::answer_rejection(QMessageBox& box) {
    ++boxes_by_kind_[QStringLiteral("rejected factor")];
    note(QStringLiteral("    rejected-factor box \"%1\"").arg(box.text()));
    if (runs_.empty() || box.parentWidget() != nullptr) {
        fail(
            QStringLiteral("a box without modality \"%1\" outside the required-factor question, or "
                           "with an owner")
                .arg(box.text()));
    } else {
        // Recorded before the nested events below, while the last run is surely the one that
        // raised this box.
        runs_.back().rejections << box.windowTitle() << box.text();
    }
    // The window stays usable while the rejection is up: use it.
    if (depth_ < kDeepestNesting && random_.percent(70)) {
        const int count = random_.between(1, 4);
        for (int i = 0; i < count && failure_.isEmpty() && events_ < budget_; ++i) {
            one_event(depth_ + 1);
        }
    }
    dismiss(box);
}

void Monkey::answer_confirmation(QMessageBox& box) {
    ++boxes_by_kind_[QStringLiteral("firing pressure")];
    if (runs_.empty()) {
        fail(QStringLiteral("a firing-pressure box outside a check"));
        box.close();
        return;
    }
    while_a_modal_box_is_up();
    QString how;
    const int roll = random_.below(100);
    // After a failure, Yes is pressed only to close the box. Otherwise the shares are 35% Yes, 35%
    // No, 15% Enter and 15% Esc.
    if (!failure_.isEmpty() || roll < 35) {
        how = QStringLiteral("Yes");
        QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
    } else if (roll < 70) {
        how = QStringLiteral("No");
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    } else if (roll < 85) {
        how = QStringLiteral("Enter");
        press_key_in(box, Qt::Key_Return);
    } else {
        how = QStringLiteral("Esc");
        press_key_in(box, Qt::Key_Escape);
    }
    // What Enter or Esc means is up to the box's default and escape buttons, so the answer is
    // taken from the button the box reports and not assumed.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) {
        fail(QStringLiteral("the firing-pressure box took %1 without an answer").arg(how));
        // Nothing is recorded; if the box is still up, answer() closes it.
        return;
    }
    const bool yes = box.standardButton(clicked) == QMessageBox::Yes;
    note(QStringLiteral("    firing-pressure box: %1 -> %2")
             .arg(how, yes ? QStringLiteral("yes") : QStringLiteral("no")));
    runs_.back().confirmations.push_back({box.windowTitle(), box.text(), yes});
}

void Monkey::answer_fault(QMessageBox& box) {
    ++boxes_by_kind_[QStringLiteral("error")];
    note(QStringLiteral("    error box \"%1\"").arg(box.text()));
    if (runs_.empty()) {
        fail(QStringLiteral("an error box outside a check: %1").arg(box.text()));
    } else if (box.icon() != QMessageBox::Critical ||
               box.standardButtons() != QMessageBox::StandardButtons(QMessageBox::Ok)) {
        fail(QStringLiteral("the error box \"%1\" lacks its error icon or its one OK button")
                 .arg(box.text()));
    } else {
        // Only a box with the right icon and button is recorded; judge() compares the list with
        // the engine's one fault, or with none.
        runs_.back().faults << box.text();
    }
    while_a_modal_box_is_up();
    dismiss(box);
}

// Four equally likely ways to leave a box whose answer does not matter. That the box really went
// is checked in answer().
void Monkey::dismiss(QMessageBox& box) {
    switch (random_.below(4)) {
    case 0:
        note(QStringLiteral("    OK"));
        QTest::mouseClick(box.buttons().constFirst(), Qt::LeftButton);
        break;
    case 1:
        note(QStringLiteral("    Enter"));
        press_key_in(box, Qt::Key_Return);
        break;
    case 2:
        note(QStringLiteral("    Esc"));
        press_key_in(box, Qt::Key_Escape);
        break;
    default:
        note(QStringLiteral("    closed"));
        box.close();
        break;
    }
}

void Monkey::check_started(QPushButton* button, bolt::CheckKind kind) {
    if (modal_box_up()) {
        // The run is recorded all the same, so that the clicked signal that follows finds its
        // entry and does not report a second, misleading failure.
        fail(QStringLiteral("%1 ran its check behind a modal box").arg(described(button)));
    }
    CheckRun run;
    run.button = button;
    run.kind = kind;
    for (std::size_t i = 0; i < bolt::kInputFields.size(); ++i) {
        // Index i means the same field in both lists, because the constructor filled fields_ from
        // this table in its order.
        run.inputs.set_text(bolt::kInputFields[i].field, fields_[i].expected.toStdString());
    }
    run.inputs.set_unit_caption(unit_caption_.toStdString());
    runs_.push_back(std::move(run));
}

void Monkey::check_ended(QPushButton* button) {
    // Checks end in the reverse order of their start: if B is clicked in a rejection box of A, A
    // and B are pushed, then B and A popped. Another button on top means that released and clicked
    // did not come in pairs.
    if (runs_.empty() || runs_.back().button != button) {
        fail(QStringLiteral("%1 was clicked without being released first").arg(described(button)));
        return;
    }
    // Taken off the stack before it is judged, so that runs_ holds just the checks that are still
    // under way.
    CheckRun run = std::move(runs_.back());
    runs_.pop_back();
    judge(run);
}

// Runs the engine on the recorded texts with the recorded answers and compares the questions,
// rejections and error boxes with those the window showed. It then brings the expected result
// panel up to date and has verify() compare it. The window's own handler has finished by now, so
// its panel is already in its final state.
void Monkey::judge(CheckRun& run) {
    const QString name = described(run.button);
    // Counted before the lists are moved into the replays, which leaves nothing to rely on in the
    // originals.
    const std::size_t factor_boxes = run.factor_answers.size();
    const std::size_t confirmations = run.confirmations.size();
    ReplayedFactor factor(std::move(run.factor_answers));
    ReplayedConfirmation confirmation(std::move(run.confirmations));
    // The monkey's window reads numbers with a full stop.
    const bolt::CheckOutcome outcome =
        bolt::run_check(run.kind, run.inputs, bolt::DecimalSeparator{}, factor, confirmation);

    QStringList wrong;
    if (std::size_t(factor.asked) != factor_boxes) {
        wrong << QStringLiteral("the check asked %1 times for a required factor, the window showed "
                                "%2 boxes")
                     .arg(factor.asked)
                     .arg(factor_boxes);
    }
    if (std::size_t(confirmation.asked) != confirmations) {
        wrong << QStringLiteral("the check asked %1 times to confirm the firing pressure, the "
                                "window showed %2 boxes")
                     .arg(confirmation.asked)
                     .arg(confirmations);
    }
    for (const QString& mismatch : {factor.mismatch, confirmation.mismatch}) {
        if (!mismatch.isEmpty()) {
            wrong << mismatch;
        }
    }
    // Caption first, then text, in the order answer_rejection() records them. Without a rejected
    // answer the list has to be empty.
    const QStringList expected_rejection =
        factor.rejected ? QStringList{factor.error_caption, factor.error_text} : QStringList{};
    if (run.rejections != expected_rejection) {
        wrong << QStringLiteral("the rejected-factor boxes were [%1], the check wants [%2]")
                     .arg(run.rejections.join(QLatin1String(" / ")),
                          expected_rejection.join(QLatin1String(" / ")));
    }
    QStringList expected_faults;
    if (const bolt::Fault* fault = outcome.fault()) {
        expected_faults << QString::fromStdString(bolt::error_box_text(fault->message));
    }
    if (run.faults != expected_faults) {
        wrong << QStringLiteral("the error boxes read [%1], the check wants [%2]")
                     .arg(run.faults.join(QLatin1String(" | ")),
                          expected_faults.join(QLatin1String(" | ")));
    }

    QString ending;
    if (const bolt::CheckResult* result = outcome.result()) {
        ++completed_;
        ending = QStringLiteral("completed: %1 %2")
                     .arg(QString::fromStdString(result->VerdictLine),
                          QString::fromStdString(result->TorqueText));
        // The expected texts come from the engine, not from the window's labels. On a fault or
        // without a result, the panel is expected to stay as it was, perhaps with the result of an
        // earlier check.
        result_.completed(QString::fromStdString(result->VerdictLine),
                          QString::fromStdString(result->TorqueText));
    } else if (outcome.fault() != nullptr) {
        ++faulted_;
        ending = QStringLiteral("fault");
    } else {
        ++no_result_;
        ending = QStringLiteral("no result");
        // A No puts the caret where the right pressure is to be typed.
        if (confirmation.declined && form_.focusWidget() != pressure_field_) {
            wrong << QStringLiteral("after No the focus is on %1, not Edit12")
                         .arg(described(form_.focusWidget()));
        }
    }
    note(QStringLiteral("    %1 ended: %2").arg(name, ending));
    if (!wrong.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(name, wrong.join(QLatin1String("; "))));
        return;
    }
    verify(QStringLiteral("after the check of %1").arg(name));
    if (outcome.result() != nullptr) {
        verify_completed_look(QStringLiteral("after the check of %1").arg(name));
    }
}

// Compares the whole window with the expected state and gathers each difference, so one failure
// message shows them all. After the first failure it does nothing, as the expected state can no
// longer be relied on.
void Monkey::verify(const QString& when) {
    if (!failure_.isEmpty()) {
        return;
    }
    QStringList wrong;
    const QString state = SlideTable::name(slide_.state());
    const auto on_off = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    const auto shown = [](bool visible) {
        return visible ? QStringLiteral("shown") : QStringLiteral("hidden");
    };

    if (tab_->caption() != slide_.caption()) {
        wrong << QStringLiteral("the tab reads \"%1\" while the slide is %2")
                     .arg(tab_->caption(), state);
    }
    if (timer_->isActive() != slide_.sliding()) {
        wrong << QStringLiteral("Timer1 is %1 while the slide is %2")
                     .arg(on_off(timer_->isActive()), state);
    }
    const int left = panel3_->x();
    // The range is tested first because leaving it is the graver finding; within it, the edge must
    // match the table to the pixel.
    if (left < SlideTable::kOutOfSight || left > SlideTable::kOpenLeft) {
        wrong << QStringLiteral("Panel3's left edge is %1, outside -444 ... 8").arg(left);
    } else if (left != slide_.left()) {
        wrong << QStringLiteral("Panel3's left edge is %1, the %2 slide puts it at %3")
                     .arg(left)
                     .arg(state)
                     .arg(slide_.left());
    }
    // Once the first slide has begun, the panel stays shown even when closed: it rests at -442,
    // and with its width of 436 its right edge is at -6, out of sight.
    if (panel3_->isVisible() != slide_.panel_visible()) {
        wrong << QStringLiteral("Panel3 is %1 while the slide is %2")
                     .arg(shown(panel3_->isVisible()), state);
    }
    if (slide_.panel_visible() && (panel3_->y() != kPanel3Top || panel3_->size() != kPanel3Size)) {
        wrong << QStringLiteral("Panel3 lies at top %1 with %2 x %3")
                     .arg(panel3_->y())
                     .arg(panel3_->width())
                     .arg(panel3_->height());
    }

    if (panel1_->isVisible() != result_.visible) {
        wrong << QStringLiteral("the result panel is %1, it should be %2")
                     .arg(shown(panel1_->isVisible()), shown(result_.visible));
    }
    if (panel1_->isVisible() && panel1_->face_colour() != kMoneyGreen) {
        wrong << QStringLiteral("the open result panel is %1")
                     .arg(colour_name(panel1_->face_colour()));
    }
    // Compared while the panel is hidden as well, so a colour that changed too early or was reset
    // by closing is found at once.
    if (cross_->caption_colour() != colour_of(result_.cross)) {
        wrong << QStringLiteral("the X is %1, it should be %2")
                     .arg(colour_name(cross_->caption_colour()),
                          colour_name(colour_of(result_.cross)));
    }
    if (verdict_->text() != result_.verdict) {
        wrong << QStringLiteral("the verdict reads \"%1\", the last completed check wrote \"%2\"")
                     .arg(verdict_->text(), result_.verdict);
    }
    if (torque_->text() != result_.torque) {
        wrong << QStringLiteral(
                     "the torque box reads \"%1\", the last completed check wrote \"%2\"")
                     .arg(torque_->text(), result_.torque);
    }
    for (const QWidget* part :
         std::array<const QWidget*, 4>{verdict_, torque_caption_, torque_, torque_unit_}) {
        // isVisibleTo() tells whether the part would show if the panel did, so it can be tested
        // while the panel is hidden. isVisible() would be false then in either case.
        if (part->isVisibleTo(panel1_) != result_.ever_shown) {
            wrong << QStringLiteral("%1 is %2 on the result panel")
                         .arg(described(part), shown(part->isVisibleTo(panel1_)));
        }
    }

    if (unit_->text() != unit_caption_) {
        wrong << QStringLiteral("the unit reads \"%1\", the clicks on it make \"%2\"")
                     .arg(unit_->text(), unit_caption_);
    }
    for (const TypedField& field : fields_) {
        // Checks all input fields after each event, so an edit is found at the event that made it
        // and not at the next check.
        if (field.box->text() != field.expected) {
            wrong << QStringLiteral("%1 reads \"%2\", typing left \"%3\"")
                         .arg(described(field.box), field.box->text(), field.expected);
        }
    }
    if (form_.focusWidget() == tab_) {
        wrong << QStringLiteral("the slide tab has the keyboard focus");
    }
    if (!wrong.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(when, wrong.join(QLatin1String("; "))));
    }
}

// Looks at painted pixels and at what lies on top, which the colours and flags in verify() cannot
// prove. It runs right after a completed check, when the X must be blue again.
void Monkey::verify_completed_look(const QString& when) {
    if (!failure_.isEmpty()) {
        return;
    }
    QStringList wrong;
    // As the user sees it: the plain face, the X's pixels, and nothing over the panel.
    const QImage face = panel1_->grab().toImage();
    for (const QPoint plain : {QPoint(3, 3), QPoint(20, 45)}) {
        if (face.pixelColor(plain) != kMoneyGreen) {
            wrong << QStringLiteral("the panel's face shows %1")
                         .arg(colour_name(face.pixelColor(plain)));
        }
    }
    const QImage cross = cross_->grab().toImage();
    // Asks for more than three pixels near blue and none near red, since the edges of the drawn
    // strokes may be blended with the background.
    if (pixels_near(cross, Qt::blue) <= 3 || pixels_near(cross, Qt::red) > 0) {
        wrong << QStringLiteral("the X is not drawn blue");
    }
    // A completed check does not close the slide, so the flywheel panel can be out at this moment.
    // Each point must hit the result panel or something on it.
    for (const QPoint inner : {QPoint(3, 3), QPoint(325, 61), QPoint(20, 45), QPoint(164, 20)}) {
        const QWidget* hit = form_.childAt(panel1_->mapTo(&form_, inner));
        if (hit != panel1_ && !panel1_->isAncestorOf(hit)) {
            wrong << QStringLiteral("%1 lies over the result panel").arg(described(hit));
        }
    }
    if (!wrong.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(when, wrong.join(QLatin1String("; "))));
    }
}

// Called before the event is sent: the trail then shows the event ahead of the boxes it raises,
// and a trace ends with the event that was under way. Tries behind a modal box count as well.
void Monkey::count_event(const char* kind, const QString& description) {
    ++events_;
    ++events_by_kind_[QString::fromLatin1(kind)];
    note(QStringLiteral("#%1 %2%3")
             .arg(events_)
             .arg(depth_ > 0 ? QStringLiteral("[in a box, depth %1] ").arg(depth_) : QString(),
                  description));
}

void Monkey::note(const QString& line) {
    if (trace_) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
        // Flushed line by line, so that the last event is written out even if the program crashes
        // right after it.
        std::fflush(stderr);
    }
    trail_.push_back(line);
    if (trail_.size() > kTrailLength) {
        trail_.pop_front();
    }
}

// Keeps the first failure with the trail as it is now; later ones are mostly consequences and are
// dropped. It does not stop anything itself: callers look at failure_ and return.
void Monkey::fail(const QString& what) {
    if (!failure_.isEmpty()) {
        return;
    }
    QStringList trail(trail_.begin(), trail_.end());
    // The replay line names the budget besides the seed, because nested events stop at the budget
    // and it so has a part in the course of the run. %2 stands twice and one arg() fills both.
    failure_ = QStringLiteral("event %1 of the run with seed %2: %3\nthe last events:\n%4\n"
                              "replay: BOLTCHECK_MONKEY_SEED=%2 BOLTCHECK_MONKEY_EVENTS=%5")
                   .arg(events_)
                   .arg(seed_)
                   .arg(what, trail.join(QLatin1Char('\n')))
                   .arg(budget_);
}

QString Monkey::summary() const {
    QStringList events;
    for (const auto& [kind, count] : events_by_kind_) {
        events << QStringLiteral("%1 %2").arg(count).arg(kind);
    }
    QStringList boxes;
    for (const auto& [kind, count] : boxes_by_kind_) {
        boxes << QStringLiteral("%1 %2").arg(count).arg(kind);
    }
    // arg() fills the lowest number left, so the values below follow the numbers and not their
    // places in the text: %14 stands early but comes last.
    return QStringLiteral("monkey run, seed %1: %2 events (%3) and %4 timer ticks; %5 events from "
                          "inside a box that leaves the window usable (%14 deep at most), %6 tries "
                          "behind a modal box; "
                          "boxes answered: %7; checks: %8 completed, %9 faults, %10 without a "
                          "result; slides: %11 opened, %12 closed; failures: %13")
        .arg(seed_)
        .arg(events_)
        .arg(events.join(QLatin1String(", ")))
        .arg(ticks_)
        .arg(nested_events_)
        .arg(blocked_tries_)
        .arg(boxes.join(QLatin1String(", ")))
        .arg(completed_)
        .arg(faulted_)
        .arg(no_result_)
        .arg(slides_opened_)
        .arg(slides_closed_)
        .arg(failure_.isEmpty() ? 0 : 1)
        .arg(deepest_);
}

// The offscreen platform says each time a context menu opens that it cannot
// raise it or grab the keyboard for it; a long run would fill the log.
QtMessageHandler test_log = nullptr;

// Drops a message only if it is a warning and begins with these words; anything else goes on to
// the handler that was installed before, so real warnings stay in the test log.
void without_platform_notices(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    test_log(type, context, message);
}

// Installing a handler returns the one before it, which is kept in test_log for passing messages
// on and is put back at the end of the scope. It cannot be copied, since each copy would restore
// the handler once more.
struct PlatformNoticesLeftOut {
    PlatformNoticesLeftOut() { test_log = qInstallMessageHandler(without_platform_notices); }
    ~PlatformNoticesLeftOut() { qInstallMessageHandler(test_log); }
    PlatformNoticesLeftOut(const PlatformNoticesLeftOut&) = delete;
    PlatformNoticesLeftOut& operator=(const PlatformNoticesLeftOut&) = delete;
};

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomEventsKeepTheStateTables();
};

void MonkeyTest::randomEventsKeepTheStateTables() {
    const std::uint64_t seed = environment_number("BOLTCHECK_MONKEY_SEED").value_or(kDefaultSeed);
    // The parsed number is unsigned; the cast makes it the signed type of the event counters it is
    // compared with.
    const auto budget = static_cast<long long>(
        environment_number("BOLTCHECK_MONKEY_EVENTS").value_or(kDefaultEvents));
    const bool trace = !qEnvironmentVariableIsEmpty("BOLTCHECK_MONKEY_TRACE");
    std::fprintf(stderr,
                 "monkey run: seed %llu, %lld events (BOLTCHECK_MONKEY_SEED and "
                 "BOLTCHECK_MONKEY_EVENTS choose another run, BOLTCHECK_MONKEY_TRACE=1 prints each "
                 "event)\n",
                 static_cast<unsigned long long>(seed), budget);

    // Declared first and so destroyed last: the window and the monkey are gone before the usual
    // handler returns.
    const PlatformNoticesLeftOut quiet;
    auto form = open_main_window();
    // The judgement reads numbers with the engine's default separator. Under a locale with a
    // decimal comma the window would read the same texts differently, so the test stops here.
    QCOMPARE(form->locale().decimalPoint(), QStringLiteral("."));
    Monkey monkey(*form, seed, budget, trace);
    monkey.run();
    std::fprintf(stderr, "%s\n", qPrintable(monkey.summary()));
    if (!monkey.failure().isEmpty()) {
        // In full: the test log cuts long messages short.
        std::fprintf(stderr, "%s\n", qPrintable(monkey.failure()));
    }
    // Only the first line, which names the event, the seed and what went wrong; the trail has been
    // printed in full above.
    QVERIFY2(monkey.failure().isEmpty(),
             qPrintable(monkey.failure().section(QLatin1Char('\n'), 0, 0)));
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
