// A panel as the window's panels are drawn: an outer and an inner one-pixel
// bevel, each raised, lowered or absent, a face colour and a caption centred
// in the panel's font and caption colour. The flywheel panel and the slide tab
// are such panels.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;
class QPalette;
class QRect;

namespace bolt::window {

class BevelPanel : public QFrame {
public:
    enum class Bevel { None, Lowered, Raised };

    explicit BevelPanel(QWidget* parent = nullptr);

    void setBevelOuter(Bevel bevel);
    Bevel bevelOuter() const { return bevel_outer_; }
    void setBevelInner(Bevel bevel);
    Bevel bevelInner() const { return bevel_inner_; }

    // The face colour fills the panel inside its bevels.
    void setColor(const QColor& color);
    QColor color() const;

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    void setCaptionColor(const QColor& color);
    QColor captionColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel bevel_outer_ = Bevel::Raised;
    Bevel bevel_inner_ = Bevel::None;
    QString caption_;
};

// One bevel ring along the edge of `ring`: a raised bevel is lit from the top
// left, a lowered one is shaded there. The shaded edges are drawn last, so a
// bevel only one pixel thick (a rule) reads as a groove in the lowered style.
// (Qt's qDrawShadePanel draws the light edges last, which turns such a rule
// white and lights the far corners of a lowered panel.)
void draw_bevel(QPainter& painter, const QRect& ring, BevelPanel::Bevel bevel,
                const QPalette& palette);

} // namespace bolt::window
