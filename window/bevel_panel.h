// A panel as the window's panels are drawn: an outer and an inner one-pixel
// bevel, each raised, lowered or absent, a face colour and a caption centred
// in the panel's font and caption colour. The flywheel panel and the slide tab
// are such panels.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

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

} // namespace bolt::window
