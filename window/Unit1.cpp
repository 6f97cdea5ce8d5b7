#include "window/Unit1.h"

#include "checks/application_title.h"
#include "checks/check_inputs.h"
#include "checks/check_result.h"
#include "checks/checks.h"
#include "checks/input_fields.h"
#include "margins/design.h"
#include "window/about_box.h"
#include "window/accessible_names.h"
#include "window/check_buttons.h"
#include "window/clickable_label.h"
#include "window/context_menu_keys.h"
#include "window/design_colours.h"
#include "window/design_files.h"
#include "window/fault_box.h"
#include "window/field_entry.h"
#include "window/field_menu.h"
#include "window/first_line_paste.h"
#include "window/fixed_border.h"
#include "window/flywheel_slide.h"
#include "window/hint_timing.h"
#include "window/key_preview.h"
#include "window/limit_hint.h"
#include "window/locale_separator.h"
#include "window/picture_box.h"
#include "window/qt_text.h"
#include "window/question_dialogs.h"
#include "window/report_menu.h"
#include "window/required_control.h"
#include "window/thread_size_menu.h"
#include "window/window_fonts.h"
#include "window/window_placement.h"
#include "window/window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstddef>

using namespace bolt::window;

namespace {

// Designed at 96 dots per inch: the client area and the window's place on the screen.
constexpr QSize kClientSize{448, 339};
constexpr QPoint kScreenPosition{255, 147};

// The flywheel panel's left edge before its first slide: out of sight.
constexpr int kFlywheelPanelParked = -444;

// A fixed single border: close and minimise, no maximise, no resizing (where
// the platform draws its own kind of fixed border). X11 is told in its own
// terms as well (fixed_border.h).
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The window's questions, noting how they were answered, so that a design
// saved for the same texts carries the answers.
class NotedFactor final : public bolt::PromptSafetyFactor {
public:
    explicit NotedFactor(SafetyFactorInputBox& box) : box_(box) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override {
        answer = box_.ask(question);
        return *answer;
    }

    std::optional<bolt::SafetyFactorAnswer> answer;

private:
    SafetyFactorInputBox& box_;
};

class NotedConfirmation final : public bolt::ConfirmFiringPressure {
public:
    explicit NotedConfirmation(bolt::ConfirmFiringPressure& box) : box_(box) {}

    bool ask(const bolt::FiringPressureQuestion& question) override {
        answer = box_.ask(question);
        return *answer;
    }

    std::optional<bool> answer;

private:
    bolt::ConfirmFiringPressure& box_;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, kWindowFlags) {
    use_window_style();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qt_text(bolt::kWindowCaption));
    // X11 has one separate name for the task list, the window's icon name; it
    // carries the full application title while the title bar shows the short one.
    setWindowIconText(qt_text(bolt::kApplicationTitle));
    setFixedSize(kClientSize);
    keep_fixed_border(*this, BorderKind::MainWindow);
    keep_on_screen(*this, kScreenPosition);
    setFont(window_font());
    QPalette button_face = palette();
    button_face.setColor(QPalette::Window, button_face.color(QPalette::Button));
    setPalette(button_face);
    setAutoFillBackground(true);

    // Created in the stacking and tab order of the design: the groups, the
    // result panel, then the flywheel panel.
    groups_ = build_framed_groups(*this);
    result_ = build_result_panel(*this);
    flywheel_ = create_flywheel_panel(this);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    for (const bolt::InputField& input : bolt::kInputFields) {
        QLineEdit& box = required_control<QLineEdit>(*this, qt_text(input.control_name));
        fields_[bolt::field_index(input.field)] = &box;
        box.setAccessibleName(accessible_field_name(input));
        connect(&box, &QLineEdit::textEdited, this,
                [this, field = input.field] { design_files_->field_edited(field); });
    }
    connect(new ThreadSizeChoices(*this), &ThreadSizeChoices::chosen, this,
            [this](bolt::CheckKind check, const QString& designation) {
                design_files_->bolt_chosen(check, utf8_text(designation));
            });

    connect(groups_.pressure_unit, &ClickableLabel::clicked, this, &TForm1::Label29Click);
    // Each check's button runs its check through its own handler, wherever
    // its group put it; a check without a handler here does not compile.
    constexpr std::array kCheckButtonHandlers = {&TForm1::Button1Click, &TForm1::Button2Click,
                                                 &TForm1::Button3Click, &TForm1::Button4Click};
    static_assert(kCheckButtonHandlers.size() == kCheckButtons.size(),
                  "every check button of kCheckButtons has its ButtonNClick handler");
    for (std::size_t i = 0; i < kCheckButtons.size(); ++i) {
        connect(&required_control<QPushButton>(*this, qt_text(kCheckButtons[i].object_name)),
                &QPushButton::clicked, this, kCheckButtonHandlers[i]);
    }
    connect(result_.close, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(result_.close, &CloseCross::mouseDown, this, &TForm1::SpeedButton1MouseDown);
    connect(result_.panel, &ResultPanelFrame::doubleClicked, this, &TForm1::Panel1DblClick);
    connect(result_.torque, &TorqueBox::mouseMoved, this, &TForm1::Edit11MouseMove);
    connect(flywheel_.Image1, &PictureBox::OnDblClick, this, &TForm1::Image1DblClick);

    key_preview_ = new KeyPreview(*this);
    connect(key_preview_, &KeyPreview::characterTyped, this, &TForm1::FormKeyPress);
    separator_ = decimal_separator_of(locale());
    // The window's own menu: a right-click on the background or the result
    // panel, and below every box's edit menu. It saves a calculation report,
    // and opens or saves a design, by its keys too.
    std::vector<WindowMenuItem> menu_items = {
        {QString::fromUtf8("打开设计…"), QStringLiteral("OpenDesignAction"),
         QKeySequence(Qt::CTRL | Qt::Key_O), [this] { design_files_->open_design(); }},
        {QString::fromUtf8("保存设计…"), QStringLiteral("SaveDesignAction"),
         QKeySequence(Qt::CTRL | Qt::Key_S), [this] { design_files_->save_design(); }},
    };
    auto* window_menu = new ReportMenu(
        *this,
        {this, result_.panel, groups_.frames[0], groups_.frames[1], groups_.frames[2],
         flywheel_.Panel3},
        {[this] { return gathered_inputs(); }, [this] { return separator_; },
         field(bolt::Field::FiringPressure), [this]() -> DesignFiles& { return *design_files_; }},
        dialog_folder_, std::move(menu_items));
    const WindowItems window_items = [window_menu](QMenu& menu) {
        window_menu->add_window_items(menu);
    };
    for (QLineEdit* box : fields_) {
        paste_first_lines(*box);
        give_field_menu(*box, window_items);
    }
    give_field_menu(*result_.torque, window_items);
    // Every menu is in reach of the keyboard too.
    new ContextMenuKeys(*this);

    FormCreate();
    // Last, once every control is there: a file dropped on any of them opens.
    design_files_ =
        new DesignFiles(*this,
                        {[this] { return gathered_inputs(); },
                         [this](const bolt::CheckInputs& inputs) { fill_design(inputs); }},
                        dialog_folder_);
}

bool TForm1::open_design_file(const QString& path) {
    return design_files_->open_file(path);
}

void TForm1::fill_design(const bolt::CheckInputs& inputs) {
    for (const bolt::InputField& input : bolt::kInputFields) {
        QLineEdit* box = field(input.field);
        box->setText(qt_text(inputs.text(input.field)));
        // A value wider than its box shows its first digits, as a typed one does.
        box->setCursorPosition(0);
    }
    groups_.pressure_unit->setText(qt_text(inputs.unit_caption()));
    announce_pressure_unit();
    // The verdict shown was for other texts.
    HideResultPanel();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    use_immediate_hints(*this);
    for (const bolt::InputField& input : bolt::kInputFields) {
        field(input.field)->setText(qt_text(input.default_text));
    }
    result_.torque->clear();
    flywheel_.Panel3->hide();
    result_.verdict->hide();
    result_.torque_caption->hide();
    result_.torque->hide();
    result_.torque_unit->hide();
    // Wholly left of the client area until the first slide brings it in.
    flywheel_.Panel3->move(kFlywheelPanelParked, flywheel_.Panel3->y());
    // The slide tab, created last, lies above every other control.
    slide_ = std::make_unique<FlywheelSlide>(
        FlywheelSlideParts{this, groups_.frames[0], groups_.frames[1], flywheel_.Panel3,
                           flywheel_.Edit23, Timer1_, field(bolt::Field::RatedSpeed)});
    connect(slide_.get(), &FlywheelSlide::slideStarted, this, &TForm1::HideResultPanel);
    result_.panel->hide();
    announce_pressure_unit();
    enter_field(*field(bolt::Field::RatedSpeed));
}

void TForm1::FormKeyPress(QChar key) {
    // Enter goes on to the next field exactly as Tab does; the field itself
    // still gets the carriage return afterwards and leaves its text as it is.
    if (key == QLatin1Char('\r')) {
        focusNextChild();
    }
}

void TForm1::Label29Click() {
    // The number typed beside the toggle is left as it is: only its unit changes.
    const bool bar =
        groups_.pressure_unit->text() == qt_text(bolt::caption(bolt::PressureUnit::Bar));
    groups_.pressure_unit->setText(
        qt_text(bolt::caption(bar ? bolt::PressureUnit::KgfPerMm2 : bolt::PressureUnit::Bar)));
    announce_pressure_unit();
    design_files_->unit_changed();
}

void TForm1::announce_pressure_unit() {
    field(bolt::Field::FiringPressure)
        ->setAccessibleName(accessible_field_name(bolt::input_field(bolt::Field::FiringPressure),
                                                  utf8_text(groups_.pressure_unit->text())));
}

void TForm1::Button1Click() {
    run_check(bolt::CheckKind::Conrod);
}

void TForm1::Button2Click() {
    run_check(bolt::CheckKind::Head);
}

void TForm1::Button3Click() {
    run_check(bolt::CheckKind::MainBearing);
}

void TForm1::Button4Click() {
    run_check(bolt::CheckKind::Flywheel);
}

bolt::CheckInputs TForm1::gathered_inputs() const {
    bolt::CheckInputs inputs;
    for (const bolt::InputField& input : bolt::kInputFields) {
        inputs.set_text(input.field, utf8_text(field(input.field)->text()));
    }
    inputs.set_unit_caption(utf8_text(groups_.pressure_unit->text()));
    return inputs;
}

void TForm1::run_check(bolt::CheckKind check) {
    const bolt::CheckInputs inputs = gathered_inputs();
    SafetyFactorInputBox prompt_box(separator_, *this);
    FiringPressureConfirmation confirm_box(*this, *field(bolt::Field::FiringPressure));
    NotedFactor prompt(prompt_box);
    NotedConfirmation confirm(confirm_box);

    // The design keeps the answers, so that its limits are found without asking again.
    const auto design = bolt::margins::Design::examine(check, inputs, separator_, prompt, confirm);
    bolt::design::AnswerRecord& answers = design_files_->answers();
    if (prompt.answer && prompt.answer->kind == bolt::SafetyFactorAnswer::Kind::Number) {
        answers.factor_typed(inputs, prompt_box.typed());
    } else if (prompt.answer && prompt.answer->kind == bolt::SafetyFactorAnswer::Kind::Cancelled) {
        answers.factor_cancelled(inputs);
    }
    if (confirm.answer) {
        answers.pressure_answered(inputs, *confirm.answer);
    }
    const bolt::CheckOutcome& outcome = design.outcome();
    if (const bolt::CheckResult* result = outcome.result()) {
        ShowResultPanel(*result);
        bolt::window::show_limit_hint(*result_.verdict, design);
    } else if (const bolt::Fault* fault = outcome.fault()) {
        show_fault_box(*this, *fault);
    }
    // No result: the question was declined and has said so; the panel stays as it was.
}

void TForm1::ShowResultPanel(const bolt::CheckResult& result) {
    result_.verdict->setText(qt_text(result.VerdictLine));
    result_.torque->setText(qt_text(result.TorqueText));
    result_.verdict->show();
    result_.torque_caption->show();
    result_.torque->show();
    result_.torque_unit->show();
    result_.panel->raise();
    result_.panel->show();
    result_.panel->set_face_colour(kMoneyGreen);
    result_.close->set_caption_colour(kBlue);
}

void TForm1::HideResultPanel() {
    result_.panel->hide();
}

void TForm1::SpeedButton1Click() {
    HideResultPanel();
}

void TForm1::SpeedButton1MouseDown() {
    result_.close->set_caption_colour(kRed);
}

void TForm1::Panel1DblClick() {
    HideResultPanel();
}

void TForm1::Edit11MouseMove() {
    // The torque is there to be copied into a drawing or a report.
    result_.torque->selectAll();
}

void TForm1::Image1DblClick() {
    show_about_box(this);
}

// The slide keeps the tab's state; these are the same handlers it attaches to the tab.
void TForm1::a(QObject* sender) {
    slide_->a(sender);
}
void TForm1::b(QObject* sender) {
    slide_->b(sender);
}
void TForm1::c(QObject* sender) {
    slide_->c(sender);
}
void TForm1::Timer1Timer(QObject* sender) {
    slide_->Timer1Timer(sender);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The main window's end is the program's, even while the box that rejects
    // a required factor, which has no owner, is still up.
    if (event->isAccepted()) {
        QCoreApplication::quit();
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        separator_ = decimal_separator_of(locale());
    }
    QWidget::changeEvent(event);
}
