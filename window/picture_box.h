// A picture on a panel: shown stretched to fill its box, or at its own size at
// the box's top left. A transparent picture leaves out the colour of its
// bottom-left pixel, so the face of the panel beneath shows through.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace bolt::window {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // The picture is made from `source` only when the box is first painted:
    // a box on a panel that is out of sight at start costs nothing until then.
    void setPictureSource(std::function<QPixmap()> source);
    QPixmap picture() const { return picture_; }

    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }

    void setTransparent(bool transparent);
    bool transparent() const { return transparent_; }

signals:
    // A double-click on the box, with the box as the sender.
    void OnDblClick(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void prepareShownPicture();
    void maskPicture();

    std::function<QPixmap()> source_;
    QPixmap picture_;
    QPixmap shown_; // the picture with its transparent colour masked out, if it has one
    bool stretch_ = false;
    bool transparent_ = false;
};

} // namespace bolt::window
