// The flange seen in section through the crankshaft axis: the shaft comes in
// from the left, the flange face, against which the flywheel is clamped, is on
// the right. The dimensions right of the face tell the designer what to type:
// A at the mouth of the central recess (the inner edge of the clamped face),
// C at the outer edge of the clamped face inside the rim's chamfer, and D, the
// flange's outer diameter, which no check uses. The bolt circle lies between A
// and C.
//
// Drawn without anti-aliasing: the window leaves the white out, and mixed
// pixels along the edges would show as a pale fringe on the panel.
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace bolt::assets {
namespace {

constexpr int kWidth = 195;
constexpr int kHeight = 218;
constexpr int kAxis = 109; // the crankshaft axis, a row of pixels

// Half-heights above and below the axis, in pixels.
constexpr int kShaftHalf = 40;
constexpr int kFlangeHalf = 94; // D / 2
constexpr int kChamfer = 6;
constexpr int kFaceHalf = kFlangeHalf - kChamfer; // C / 2
constexpr int kRecessMouthHalf = 26;              // A / 2
constexpr int kRecessBoreHalf = 15;
constexpr int kBoltCircleHalf = 56;
constexpr int kBoltHoleHalf = 7;

// Columns of the section.
constexpr int kShaftStart = 8;
constexpr int kFlangeBack = 56;
constexpr int kFace = 120;
constexpr int kRecessStep = 104;
constexpr int kRecessBottom = 80;
constexpr int kBoltHoleBottom = 86;

// Columns of the three dimension lines.
constexpr int kDimensionA = 134;
constexpr int kDimensionC = 154;
constexpr int kDimensionD = 174;

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The outline of the solid shaft and flange, before the recess and the holes
// are taken out: the rim is chamfered at the face.
QPainterPath solid_outline() {
    QPolygon outline;
    outline << QPoint(kShaftStart, kAxis - kShaftHalf) << QPoint(kFlangeBack, kAxis - kShaftHalf)
            << QPoint(kFlangeBack, kAxis - kFlangeHalf)
            << QPoint(kFace - kChamfer, kAxis - kFlangeHalf) << QPoint(kFace, kAxis - kFaceHalf)
            << QPoint(kFace, kAxis + kFaceHalf) << QPoint(kFace - kChamfer, kAxis + kFlangeHalf)
            << QPoint(kFlangeBack, kAxis + kFlangeHalf) << QPoint(kFlangeBack, kAxis + kShaftHalf)
            << QPoint(kShaftStart, kAxis + kShaftHalf);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// The stepped recess that opens in the middle of the face: a wide mouth, then
// a narrower bore.
QPainterPath recess() {
    QPolygon outline;
    outline << QPoint(kFace + 1, kAxis - kRecessMouthHalf)
            << QPoint(kRecessStep, kAxis - kRecessMouthHalf)
            << QPoint(kRecessStep, kAxis - kRecessBoreHalf)
            << QPoint(kRecessBottom, kAxis - kRecessBoreHalf)
            << QPoint(kRecessBottom, kAxis + kRecessBoreHalf)
            << QPoint(kRecessStep, kAxis + kRecessBoreHalf)
            << QPoint(kRecessStep, kAxis + kRecessMouthHalf)
            << QPoint(kFace + 1, kAxis + kRecessMouthHalf);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// A blind bolt hole entering the face, with the cone its drill left.
QPainterPath bolt_hole(int centre) {
    QPolygon hole;
    hole << QPoint(kFace + 1, centre - kBoltHoleHalf)
         << QPoint(kBoltHoleBottom, centre - kBoltHoleHalf)
         << QPoint(kBoltHoleBottom - kBoltHoleHalf / 2 - 1, centre)
         << QPoint(kBoltHoleBottom, centre + kBoltHoleHalf)
         << QPoint(kFace + 1, centre + kBoltHoleHalf);
    QPainterPath path;
    path.addPolygon(hole);
    path.closeSubpath();
    return path;
}

void draw_hatching(QPainter& painter, const QPainterPath& metal) {
    painter.save();
    painter.setClipPath(metal);
    painter.setPen(QPen(kRed, 1));
    for (int offset = -kHeight; offset < kWidth + kHeight; offset += 6) {
        painter.drawLine(offset, kHeight, offset + kHeight, 0);
    }
    painter.restore();
}

void draw_dash_dot(QPainter& painter, int row, int from, int to) {
    QPen pen(kBlack, 1);
    pen.setDashPattern({8, 2, 2, 2});
    painter.setPen(pen);
    painter.drawLine(from, row, to, row);
}

// A vertical dimension line between two rows, arrowheads touching its
// extension lines, and its letter on its side beside the middle.
void draw_dimension(QPainter& painter, int column, int half, QChar letter, int extension_from) {
    const int top = kAxis - half;
    const int bottom = kAxis + half;
    painter.setPen(QPen(kRed, 1));
    painter.drawLine(extension_from, top, column + 3, top);
    painter.drawLine(extension_from, bottom, column + 3, bottom);
    painter.drawLine(column, top, column, bottom);
    painter.setBrush(kRed);
    painter.drawPolygon(
        QPolygon({QPoint(column, top), QPoint(column - 2, top + 6), QPoint(column + 2, top + 6)}));
    painter.drawPolygon(QPolygon(
        {QPoint(column, bottom), QPoint(column - 2, bottom - 6), QPoint(column + 2, bottom - 6)}));
    painter.setBrush(Qt::NoBrush);

    painter.save();
    painter.translate(column + 4, kAxis);
    painter.rotate(-90);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.drawText(QRect(-10, 0, 20, 14), Qt::AlignCenter, QString(letter));
    painter.restore();
}

} // namespace

QImage draw_flange_sketch() {
    QImage sketch(kWidth, kHeight, QImage::Format_RGB888);
    sketch.fill(Qt::white);
    QPainter painter(&sketch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);

    const QPainterPath holes =
        bolt_hole(kAxis - kBoltCircleHalf).united(bolt_hole(kAxis + kBoltCircleHalf));
    const QPainterPath metal = solid_outline().subtracted(recess()).subtracted(holes);
    draw_hatching(painter, metal);

    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(metal);

    draw_dash_dot(painter, kAxis, 0, kFace + 10);
    draw_dash_dot(painter, kAxis - kBoltCircleHalf, kBoltHoleBottom - 10, kFace + 8);
    draw_dash_dot(painter, kAxis + kBoltCircleHalf, kBoltHoleBottom - 10, kFace + 8);

    draw_dimension(painter, kDimensionA, kRecessMouthHalf, QLatin1Char('A'), kFace + 3);
    draw_dimension(painter, kDimensionC, kFaceHalf, QLatin1Char('C'), kFace + 3);
    draw_dimension(painter, kDimensionD, kFlangeHalf, QLatin1Char('D'), kFace - kChamfer + 3);
    painter.end();
    return sketch;
}

} // namespace bolt::assets
