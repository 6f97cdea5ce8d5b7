/*
 * Paints a pixmap, stretched or at its own size. picture_ keeps the original and shown_ the copy
 * that is painted, so transparency can be switched on and off without loss.
 */
#include "window/picture_box.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace bolt::window {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap& picture) {
    // Drops a pending source, which would otherwise replace this picture at the next paint.
    source_ = nullptr;
    picture_ = picture;
    prepareShownPicture();
}

void PictureBox::setPictureSource(std::function<QPixmap()> source) {
    source_ = std::move(source);
    // Until the first paint runs the source, picture() returns a null pixmap.
    picture_ = QPixmap();
    shown_ = QPixmap();
    update();
}

void PictureBox::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureBox::setTransparent(bool transparent) {
    transparent_ = transparent;
    prepareShownPicture();
}

void PictureBox::prepareShownPicture() {
    maskPicture();
    update();
}

void PictureBox::maskPicture() {
    shown_ = picture_;
    if (transparent_ && !picture_.isNull()) {
        const QImage image = picture_.toImage();
        const QColor left_out = image.pixelColor(0, image.height() - 1);
        shown_.setMask(picture_.createMaskFromColor(left_out, Qt::MaskInColor));
    }
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    if (source_) {
        // source_ is emptied before the call, so each source runs once.
        picture_ = std::exchange(source_, nullptr)();
        // Not prepareShownPicture: its update() would ask for another paint from within this one.
        maskPicture();
    }
    if (shown_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), shown_);
    } else {
        painter.drawPixmap(0, 0, shown_);
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    // Only the left button double-clicks.
    if (event->button() == Qt::LeftButton) {
        emit OnDblClick(this);
    }
}

} // namespace bolt::window
