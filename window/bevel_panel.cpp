/*
 * Paints a panel in layers: the face, an outer and an inner bevel ring, then the caption on top.
 * The setters store a value or change the palette, and paintEvent reads it all afresh, so they may
 * be called in any order. Face and caption colours have no members of their own; they live in the
 * palette's Window and WindowText roles.
 */
#include "window/bevel_panel.h"

#include <QPainter>
#include <QPalette>

namespace bolt::window {

void draw_bevel(QPainter& painter, const QRect& ring, BevelPanel::Bevel bevel,
                const QPalette& palette) {
    // A thin rule has no room for a second ring: 209 x 1 shrunk by a pixel a side is 207 x -1,
    // which is empty.
    if (bevel == BevelPanel::Bevel::None || ring.isEmpty()) {
        return;
    }
    const auto top_left = [&](QPalette::ColorRole role) {
        painter.setPen(palette.color(role));
        painter.drawLine(ring.topLeft(), ring.topRight());
        painter.drawLine(ring.topLeft(), ring.bottomLeft());
    };
    const auto bottom_right = [&](QPalette::ColorRole role) {
        painter.setPen(palette.color(role));
        painter.drawLine(ring.bottomLeft(), ring.bottomRight());
        painter.drawLine(ring.topRight(), ring.bottomRight());
    };
    // Both strokes cover the top-right and bottom-left corners, so the one drawn later owns those
    // pixels.
    if (bevel == BevelPanel::Bevel::Raised) {
        top_left(QPalette::Light);
        bottom_right(QPalette::Dark);
    } else {
        bottom_right(QPalette::Light);
        top_left(QPalette::Dark);
    }
}

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    // Without this a child widget lets its parent show through and the face colour is not filled
    // in.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void BevelPanel::setBevelOuter(Bevel bevel) {
    bevel_outer_ = bevel;
    update();
}

void BevelPanel::setBevelInner(Bevel bevel) {
    bevel_inner_ = bevel;
    update();
}

void BevelPanel::setColor(const QColor& color) {
    QPalette face = palette();
    face.setColor(QPalette::Window, color);
    // Setting the palette schedules the repaint, so no update() is needed.
    setPalette(face);
}

QColor BevelPanel::color() const {
    return palette().color(QPalette::Window);
}

void BevelPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void BevelPanel::setCaptionColor(const QColor& color) {
    QPalette face = palette();
    face.setColor(QPalette::WindowText, color);
    setPalette(face);
}

QColor BevelPanel::captionColor() const {
    return palette().color(QPalette::WindowText);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect ring = rect();
    draw_bevel(painter, ring, bevel_outer_, palette());
    if (bevel_outer_ != Bevel::None) {
        // With no outer bevel the inner one moves out to the panel's edge.
        ring.adjust(1, 1, -1, -1);
    }
    draw_bevel(painter, ring, bevel_inner_, palette());
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

} // namespace bolt::window
