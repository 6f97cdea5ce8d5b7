// The about picture: a title card with a flywheel flange and its bolt circle
// beside the program's name. It is shown shrunk to a thumbnail on the flywheel
// panel, so it relies on large shapes and strong contrast.
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace bolt::assets {
namespace {

// The size of the card. The coordinates further down are written for it as plain pixel numbers, so
// a change here means laying out the flange, the rule and the text boxes again.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Has to run first: the gradient covers every pixel of an image that is created without being
// filled, and whatever was drawn earlier would be hidden.
void draw_background(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(18, 40, 86));
    sky.setColorAt(1.0, QColor(6, 14, 34));
    painter.fillRect(0, 0, kWidth, kHeight, sky);
    painter.setPen(QPen(QColor(40, 72, 130), 1));
    for (int x = 0; x < kWidth; x += 32) {
        painter.drawLine(x, 0, x, kHeight);
    }
    for (int y = 0; y < kHeight; y += 32) {
        painter.drawLine(0, y, kWidth, y);
    }
}

// A flange face on: the clamped ring, the central recess and six bolt heads.
void draw_flange(QPainter& painter, QPointF centre, double radius) {
    QRadialGradient steel(centre, radius);
    steel.setColorAt(0.0, QColor(214, 220, 228));
    steel.setColorAt(1.0, QColor(120, 132, 148));
    painter.setPen(QPen(QColor(30, 30, 36), 6));
    painter.setBrush(steel);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(70, 80, 96));
    painter.drawEllipse(centre, radius * 0.34, radius * 0.34);

    // At radius 180 the bolt circle is 118.8 pixels and a head reaches 23.4 from its own centre.
    // Heads thus span 95.4 to 142.2, clear of the recess at 61.2 and of the rim.
    const double bolt_circle = radius * 0.66;
    for (int bolt = 0; bolt < 6; ++bolt) {
        // The half step of 30 degrees keeps bolts off the horizontal axis. Bolt 0 of the card's
        // flange lands near (333, 443), below the axis because y grows downwards.
        const double angle = bolt * std::numbers::pi / 3.0 + std::numbers::pi / 6.0;
        const QPointF at(centre.x() + bolt_circle * std::cos(angle),
                         centre.y() + bolt_circle * std::sin(angle));
        QPolygonF head;
        for (int corner = 0; corner < 6; ++corner) {
            const double turn = corner * std::numbers::pi / 3.0;
            head << QPointF(at.x() + radius * 0.13 * std::cos(turn),
                            at.y() + radius * 0.13 * std::sin(turn));
        }
        painter.setPen(QPen(QColor(30, 30, 36), 4));
        painter.setBrush(QColor(232, 186, 40));
        painter.drawPolygon(head);
        painter.setBrush(QColor(150, 112, 20));
        painter.drawEllipse(at, radius * 0.05, radius * 0.05);
    }
}

void draw_titles(QPainter& painter) {
    QFont title(QStringLiteral("WenQuanYi Micro Hei"));
    title.setPixelSize(88);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(255, 214, 64));
    // Six full-width characters at 88 pixels need about 528 of the box's 570, and the box ends at
    // 1010, inside the card.
    painter.drawText(QRect(440, 220, 570, 140), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("螺栓强度校核"));

    QFont subtitle(QStringLiteral("WenQuanYi Micro Hei"));
    subtitle.setPixelSize(40);
    painter.setFont(subtitle);
    painter.setPen(QColor(226, 234, 246));
    painter.drawText(QRect(444, 380, 560, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("连杆 · 缸盖 · 主轴承 · 飞轮"));
    painter.drawText(QRect(444, 444, 560, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("柴油机螺栓联接设计校核"));
}

} // namespace

QImage draw_about_card() {
    QImage card(kWidth, kHeight, QImage::Format_RGB888);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw_background(painter);
    draw_flange(painter, QPointF(230, 384), 180);
    // Eight pixels wide about row 368, the rule covers 364 to 372 and so fits between the title
    // box, which ends at 360, and the subtitle box, which starts at 380.
    painter.setPen(QPen(QColor(255, 214, 64), 8));
    painter.drawLine(444, 368, 980, 368);
    draw_titles(painter);
    // Ended by hand so that the painter has let go of the card before it is returned.
    painter.end();
    return card;
}

} // namespace bolt::assets
