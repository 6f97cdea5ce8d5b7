#include "window/flywheel_slide.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace bolt::window {
namespace {

constexpr int kStep = 2;          // pixels a tick
constexpr int kTickInterval = 20; // ms

const QString kOpensCaption = QStringLiteral(">");  // the panel is out of sight
const QString kClosesCaption = QStringLiteral("<"); // the panel is open

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kMoneyGreen(192, 220, 192);

} // namespace

FlywheelSlide::FlywheelSlide(FlywheelSlideParts parts) : parts_(std::move(parts)) {
    QTimer* timer = parts_.timer1;
    // A coarse timer may stretch a 20 ms tick by up to 5 %; the slide's
    // duration is its tick count times the interval.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kTickInterval);
    timer->setSingleShot(false);
    timer->stop();
    tick_connection_ =
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] { Timer1Timer(timer); });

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
    tab->raise();
    tab->show();
    tab->OnMouseLeave = [this](QObject* sender) { a(sender); };
    tab->OnMouseEnter = [this](QObject* sender) { b(sender); };
    attachClick();
}

FlywheelSlide::~FlywheelSlide() {
    QObject::disconnect(tick_connection_);
    if (tab_) {
        tab_->OnMouseLeave = nullptr;
        tab_->OnMouseEnter = nullptr;
        tab_->OnClick = nullptr;
    }
}

void FlywheelSlide::a(QObject* /*sender*/) {
    tab_->setCaptionColor(kBlue);
}

void FlywheelSlide::b(QObject* /*sender*/) {
    tab_->setCaptionColor(kRed);
}

void FlywheelSlide::c(QObject* /*sender*/) {
    tab_->OnClick = nullptr;
    parts_.timer1->start();

    QWidget* panel = parts_.panel3;
    const QWidget* bevel1 = parts_.bevel1;
    const QWidget* bevel2 = parts_.bevel2;
    // Open, the panel covers all three groups, from the connecting-rod frame's
    // left edge to the cylinder-head frame's right edge.
    panel->setGeometry(panel->x(), bevel1->y(), bevel2->x() + bevel2->width() - bevel1->x(),
                       bevel1->height());
    parts_.hide_result_panel();
    panel->show();

    const int out_of_sight = -(bevel1->x() + panel->width());
    if (open_) {
        pos_ = bevel1->x();
        stop_ = out_of_sight;
        open_ = false;
    } else {
        pos_ = out_of_sight;
        panel->move(pos_, panel->y());
        open_ = true;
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
    tab_->OnClick = [this](QObject* sender) { c(sender); };
}

} // namespace bolt::window
