#include "window/flywheel_slide.h"

#include "checks/check_kind.h"
#include "checks/check_specs.h"
#include "window/design_colours.h"
#include "window/field_entry.h"
#include "window/hint_timing.h"
#include "window/qt_text.h"

#include <QApplication>
#include <QFont>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace bolt::window {
namespace {

constexpr int kStep = 2;          // pixels a tick
constexpr int kTickInterval = 20; // ms
// The tab takes no focus; this key reaches it from the keyboard.
constexpr Qt::Key kSlideKey = Qt::Key_F9;

const QString kOpensCaption = QStringLiteral(">");  // the panel is out of sight
const QString kClosesCaption = QStringLiteral("<"); // the panel is open

// "飞轮螺栓校核（F9）": what the tab leads to, and the key that does the same.
QString tab_hint() {
    return qt_text(check_name(CheckKind::Flywheel).button_caption) + QStringLiteral("（") +
           QKeySequence(kSlideKey).toString(QKeySequence::NativeText) + QStringLiteral("）");
}

} // namespace

FlywheelSlide::FlywheelSlide(FlywheelSlideParts parts) : parts_(std::move(parts)) {
    QTimer* timer = parts_.timer1;
    // A coarse timer may stretch a 20 ms tick by up to 5 %; the slide's
    // duration is its tick count times the interval.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kTickInterval);
    timer->setSingleShot(false);
    timer->stop();
    connect(timer, &QTimer::timeout, this, [this, timer] { Timer1Timer(timer); });

    const QWidget* bevel1 = parts_.bevel1;
    auto* tab = new TMypanel(parts_.window);
    tab_ = tab;
    tab->setObjectName(QStringLiteral("SlideTab"));
    tab->setGeometry(0, bevel1->y(), 0, bevel1->height());
    tab->setCaption(kOpensCaption);
    // Its own face, not the window's font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    font.setBold(true);
    tab->setFont(font);
    tab->setCaptionColor(kBlue);
    tab->setColor(kMoneyGreen);
    // The tab fills the margin left of the connecting-rod frame.
    tab->resize(bevel1->x(), tab->height());
    tab->setBevelOuter(BevelPanel::Bevel::Lowered);
    tab->setBevelInner(BevelPanel::Bevel::None);
    tab->setFocusPolicy(Qt::NoFocus);
    give_hint(*tab, tab_hint());
    tab->raise();
    tab->show();
    connect(tab, &TMypanel::OnMouseLeave, this, &FlywheelSlide::a);
    connect(tab, &TMypanel::OnMouseEnter, this, &FlywheelSlide::b);
    attachClick();

    auto* key = new QShortcut(QKeySequence(kSlideKey), parts_.window);
    key->setObjectName(QStringLiteral("SlideTabShortcut"));
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, tab, &TMypanel::click);
}

FlywheelSlide::~FlywheelSlide() = default;

void FlywheelSlide::a(QObject* /*sender*/) {
    tab_->setCaptionColor(kBlue);
}

void FlywheelSlide::b(QObject* /*sender*/) {
    tab_->setCaptionColor(kRed);
}

void FlywheelSlide::c(QObject* /*sender*/) {
    disconnect(click_connection_);
    click_connection_ = {};
    parts_.timer1->start();

    QWidget* panel = parts_.panel3;
    const QWidget* bevel1 = parts_.bevel1;
    const QWidget* bevel2 = parts_.bevel2;
    // Open, the panel covers all three groups, from the connecting-rod frame's
    // left edge to the cylinder-head frame's right edge.
    panel->setGeometry(panel->x(), bevel1->y(), bevel2->x() + bevel2->width() - bevel1->x(),
                       bevel1->height());
    // Read before the result panel closes: a focused control of it loses the
    // focus as it hides, to whichever control comes next.
    QWidget* const focus = QApplication::focusWidget();
    emit slideStarted();
    panel->show();

    const int out_of_sight = -(bevel1->x() + panel->width());
    if (open_) {
        pos_ = bevel1->x();
        stop_ = out_of_sight;
        open_ = false;
        giveFocusBack();
    } else {
        pos_ = out_of_sight;
        panel->move(pos_, panel->y());
        open_ = true;
        takeFocusFromUnderThePanel(focus);
    }
}

void FlywheelSlide::takeFocusFromUnderThePanel(QWidget* focus) {
    // Typing into a field the panel hides would change a value the user cannot see.
    focus_before_opening_ = nullptr;
    QWidget* panel = parts_.panel3;
    if (focus == nullptr || focus->window() != parts_.window || panel->isAncestorOf(focus)) {
        return;
    }
    const QRect open_area(parts_.bevel1->pos(), panel->size());
    const QRect control(focus->mapTo(parts_.window, QPoint(0, 0)), focus->size());
    if (!open_area.intersects(control)) {
        return;
    }
    focus_before_opening_ = focus;
    parts_.first_field->setFocus(Qt::TabFocusReason);
}

void FlywheelSlide::giveFocusBack() {
    QWidget* earlier = std::exchange(focus_before_opening_, nullptr);
    if (earlier == nullptr) {
        return; // the opening slide took no focus
    }
    if (earlier->isVisible() && earlier->isEnabled()) {
        earlier->setFocus(Qt::TabFocusReason);
        return;
    }
    // The control it was taken from is gone from sight (the torque of a result
    // panel that the slide closed): rather than leave it in the panel going
    // out of sight, the focus goes to the window's first field.
    const QWidget* focus = QApplication::focusWidget();
    if (parts_.window_first_field != nullptr && focus != nullptr &&
        parts_.panel3->isAncestorOf(focus)) {
        enter_field(*parts_.window_first_field);
    }
}

void FlywheelSlide::Timer1Timer(QObject* /*sender*/) {
    // The direction is the tab's: a slide started at ">" opens.
    QWidget* panel = parts_.panel3;
    panel->move(pos_, panel->y());
    if (tab_->caption() == kOpensCaption) {
        pos_ += kStep;
        if (pos_ > parts_.bevel1->x()) {
            endSlide(kClosesCaption);
        }
    } else {
        pos_ -= kStep;
        // Closed, the panel's right edge stays just outside the client area.
        if (pos_ < stop_ + kStep) {
            endSlide(kOpensCaption);
        }
    }
}

void FlywheelSlide::endSlide(const QString& caption) {
    parts_.timer1->stop();
    tab_->setCaption(caption);
    attachClick();
}

void FlywheelSlide::attachClick() {
    click_connection_ = connect(tab_, &TMypanel::OnClick, this, &FlywheelSlide::c);
}

} // namespace bolt::window
