// The slide of the flywheel panel: the narrow tab SlideTab at the window's left
// edge and the timer Timer1 that moves Panel3 in over the three framed groups
// and out again, 2 pixels every 20 ms.
//
// The tab's caption is the state the user sees and the timer reads: ">" while
// the panel is out of sight (a click opens it), "<" while it is open (a click
// closes it). It changes only when a slide ends. With the frames of the window
// (Bevel1 at 8, 7, 201 x 328; Bevel2 ending at 444) an opening slide places the
// panel's left edge at -444, -442, ..., 8 on 227 ticks and a closing one at
// 8, 6, ..., -442 on 226 ticks; the next opening starts at -444 again.
//
// The tab takes no focus; F9 anywhere in the window acts as a click on it, and
// the tab's hint says so. The keyboard focus never stays under the open panel:
// an opening slide takes it from a covered control to the panel's first field,
// and the closing slide gives it back (to the window's first field when that
// control is no longer shown).
#pragma once

#include "window/mypanel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QTimer;
class QWidget;

namespace bolt::window {

struct FlywheelSlideParts {
    QWidget* window = nullptr;       // owns the tab; the tab lies above all its other controls
    const QWidget* bevel1 = nullptr; // connecting-rod frame: the tab's margin, the panel's top left
    const QWidget* bevel2 = nullptr; // cylinder-head frame: the panel's right edge
    QWidget* panel3 = nullptr;       // the flywheel panel
    QWidget* first_field = nullptr;  // Edit23, where the focus goes when the panel covers it
    QTimer* timer1 = nullptr;        // taken over as the slide's clock
    // Edit1, where the closing slide puts a focus it took whose control is no
    // longer shown; none leaves that focus where it is.
    QLineEdit* window_first_field = nullptr;
};

class FlywheelSlide final : public QObject {
    Q_OBJECT

public:
    // Creates SlideTab on the window's left edge, above every other control,
    // with a, b and c connected, and its F9 shortcut; sets Timer1 to precise
    // 20 ms ticks, off. SlideOpen starts false.
    explicit FlywheelSlide(FlywheelSlideParts parts);
    ~FlywheelSlide() override;
    FlywheelSlide(const FlywheelSlide&) = delete;
    FlywheelSlide& operator=(const FlywheelSlide&) = delete;

    // The tab's OnMouseLeave: its caption turns blue.
    void a(QObject* sender);
    // The tab's OnMouseEnter: its caption turns red.
    void b(QObject* sender);
    // The tab's OnClick: starts a slide, opening or closing. The tab ignores
    // clicks until the slide has ended.
    void c(QObject* sender);
    // One tick of Timer1: one step of the slide running.
    void Timer1Timer(QObject* sender);

    TMypanel* SlideTab() const { return tab_; }
    // True from the start of an opening slide until the start of the next closing one.
    bool SlideOpen() const { return open_; }
    // The left edge that Panel3 takes at the next tick.
    int SlidePos() const { return pos_; }
    // Whether a click on the tab starts a slide now: not while one runs.
    bool clickAttached() const { return static_cast<bool>(click_connection_); }

signals:
    // Every start of a slide, before the panel moves: the result panel closes.
    void slideStarted();

private:
    void endSlide(const QString& caption);
    void attachClick();
    // `focus`: the focus as the slide started, before the result panel closed.
    void takeFocusFromUnderThePanel(QWidget* focus);
    void giveFocusBack();

    FlywheelSlideParts parts_;
    QPointer<TMypanel> tab_;
    QMetaObject::Connection click_connection_;
    // The control that had the focus when the opening slide took it away.
    QPointer<QWidget> focus_before_opening_;
    bool open_ = false;
    int pos_ = 0;
    // The far end of a closing slide: its last position is one step short of it.
    int stop_ = 0;
};

} // namespace bolt::window
