/*
 * Tests the flywheel bolt panel, its fields, pictures and button, together with the JPEG decoder
 * and the about box, in a small test window instead of the main one. Each test starts with a fresh
 * window whose panel lies hidden beyond the left edge. Tests that grab pixels from the panel, type
 * into it or click on it first run the slide to its end by hand. Expected values come partly from
 * the program's own field table and embedded assets, and partly from fixed numbers for geometry,
 * colours and texts.
 */
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "flywheel_test_window.h"
#include "window/about_box.h"
#include "window/about_picture.h"
#include "window/about_text.h"
#include "window/bevel_panel.h"
#include "window/embedded_assets.h"
#include "window/flywheel_panel.h"
#include "window/picture_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <optional>

using bolt::window::BevelPanel;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Judges two colours by their worst channel and ignores alpha: (10, 20, 30) against (12, 15, 30)
// gives max(2, 5, 0) = 5.
int largest_channel_difference(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The first pixel of `image` with the colour `colour`, scanning row by row.
std::optional<QPoint> first_pixel_of(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return QPoint(x, y);
            }
        }
    }
    // No pixel matched; callers must test the result before dereferencing it.
    return std::nullopt;
}

} // namespace

// Qt Test runs init and cleanup around each test, and again for each row that a matching _data
// slot supplies, so no row sees a panel that another has opened.
class FlywheelPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelStartsHiddenOutOfSight();
    void fieldsHoldTheirDefaults();
    void editBoxesAreFlatWithoutTheMainWindow();
    void captionHints_data();
    void captionHints();
    void tabOrderRunsThroughThePanel();
    void enterOnTheFocusedButtonPressesIt_data();
    void enterOnTheFocusedButtonPressesIt();
    void aboutPictureIsShownStretched();
    void aboutPictureDoubleClickRaisesItsEvent();
    void sketchLeavesItsWhiteOut();
    void decodeJpeg_data();
    void decodeJpeg();
    void aboutBoxShowsTheAboutText();

private:
    // Kept out of the private slots, since Qt Test would otherwise run it as a test of its own.
    void openPanel();

    std::unique_ptr<FlywheelTestWindow> window_;
};

void FlywheelPanelTest::init() {
    window_ = std::make_unique<FlywheelTestWindow>();
    window_->show();
    // Focus and window activation in the tests need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void FlywheelPanelTest::cleanup() {
    // Takes the child widgets along, including the line edits a test adds with this window as
    // their parent.
    window_.reset();
}

// Slides the panel in without waiting for real time: the timer's handler is called directly, tick
// after tick. The loop ends only because the handler stops Timer1 at the end of the slide; a
// handler that left it running would hang the test here.
void FlywheelPanelTest::openPanel() {
    window_->slide->c(window_->slide->SlideTab());
    while (window_->Timer1->isActive()) {
        window_->slide->Timer1Timer(window_->Timer1);
    }
}

void FlywheelPanelTest::panelStartsHiddenOutOfSight() {
    const BevelPanel* panel = window_->flywheel.Panel3;
    QCOMPARE(panel->objectName(), QStringLiteral("Panel3"));
    QCOMPARE(panel->parentWidget(), window_.get());
    QVERIFY(!panel->isVisible());
    // The right edge is at -444 + 436 = -8, so the whole panel lies 8 pixels beyond the window's
    // left edge.
    QCOMPARE(panel->geometry(), QRect(-444, 7, 436, 328));
    QVERIFY(panel->caption().isEmpty());
    QCOMPARE(panel->bevelOuter(), BevelPanel::Bevel::Lowered);
    QCOMPARE(panel->bevelInner(), BevelPanel::Bevel::Raised);
    QCOMPARE(panel->color(), window_->palette().color(QPalette::Button));
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
}

// Walks the check's reading order and looks each box up by the control name in the field table, so
// a box renamed on one side only fails here under its name.
void FlywheelPanelTest::fieldsHoldTheirDefaults() {
    for (bolt::Field field : bolt::reading_order(bolt::CheckKind::Flywheel)) {
        const bolt::InputField& row = bolt::input_field(field);
        const QString name = text_of(row.control_name);
        const auto* edit = window_->flywheel.Panel3->findChild<QLineEdit*>(name);
        QVERIFY2(edit != nullptr, qPrintable(name));
        QCOMPARE(edit->text(), text_of(row.default_text));
        QCOMPARE(edit->size(), QSize(40, 19));
        QCOMPARE(edit->parentWidget(), window_->flywheel.Panel3);
        // The field lies above a caption that runs under it.
        QCOMPARE(window_->flywheel.Panel3->childAt(edit->geometry().center()), edit);
    }
}

void FlywheelPanelTest::editBoxesAreFlatWithoutTheMainWindow() {
    // The panel is built here without the main window: its boxes still show
    // the flat line and face, and give their text the whole inside.
    openPanel();
    const QList<QLineEdit*> boxes = window_->flywheel.Panel3->findChildren<QLineEdit*>();
    // Also keeps the loop below from passing on an empty list.
    QCOMPARE(boxes.size(), 8);
    for (QLineEdit* box : boxes) {
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.pixel(0, 0), box->palette().color(QPalette::Active, QPalette::Shadow).rgb());
        // One pixel in from the top right corner: at a width of 40 this is x = 38, just inside the
        // line in column 39, so a thicker frame would show up here.
        QCOMPARE(shown.pixel(shown.width() - 2, 1), box->palette().color(QPalette::Base).rgb());
        QStyleOptionFrame option;
        option.initFrom(box);
        // A line of one pixel a side leaves 38 x 17 of a 40 x 19 box for the contents.
        QCOMPARE(box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box),
                 box->rect().adjusted(1, 1, -1, -1));
    }
}

void FlywheelPanelTest::captionHints_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    QTest::newRow("Label46") << "Label46"
                             << "最大瞬间扭矩Tf系数"
                             << "对于4缸机为2.82";
    QTest::newRow("Label47") << "Label47"
                             << "附加载荷系数"
                             << "1.2~1.4 [西安交大\u201c柴油机设计\u201c]";
}

void FlywheelPanelTest::captionHints() {
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    const auto* shown = window_->flywheel.Panel3->findChild<QLabel*>(label);
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->text(), caption);
    QCOMPARE(shown->toolTip(), hint);
}

void FlywheelPanelTest::tabOrderRunsThroughThePanel() {
    // Stops of the window that come after the panel's in creation order: the
    // panel is put after Edit11, and what followed Edit11 follows Edit32.
    auto* edit1 = new QLineEdit(window_.get());
    edit1->setObjectName(QStringLiteral("Edit1"));
    edit1->setGeometry(130, 20, 40, 19);
    edit1->show();
    auto* edit11 = new QLineEdit(window_.get());
    edit11->setObjectName(QStringLiteral("Edit11"));
    edit11->setGeometry(130, 50, 40, 19);
    edit11->show();
    // Must come before the chaining below, which hangs the panel's stops onto Edit11.
    QWidget::setTabOrder(edit1, edit11);
    bolt::window::chain_flywheel_tab_order(window_->flywheel, edit11);

    // Tab passes over hidden widgets, so the panel has to be open before the walk.
    openPanel();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    edit1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit1);

    // Eleven Tabs from Edit1. Button4 comes before Edit32, and the return to Edit1 at the end
    // shows that the ring is closed.
    const QStringList expected = {"Edit11", "Edit23", "Edit25",  "Edit26", "Edit27", "Edit28",
                                  "Edit30", "Edit31", "Button4", "Edit32", "Edit1"};
    QStringList visited;
    for (qsizetype stop = 0; stop < expected.size(); ++stop) {
        // The key goes to whichever widget has the focus now, so each step starts where the last
        // one landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void FlywheelPanelTest::enterOnTheFocusedButtonPressesIt_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // The keypad's key has its own code and carries a modifier, so a handler that knows only
    // Key_Return would miss it.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// Outside a QDialog a QPushButton is not auto-default unless it is set so, and this window is a
// plain QWidget; Enter therefore cannot be taken for granted.
void FlywheelPanelTest::enterOnTheFocusedButtonPressesIt() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    openPanel();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QPushButton* button = window_->flywheel.Button4;
    QCOMPARE(button->text(), QStringLiteral("飞轮螺栓校核"));
    QCOMPARE(button->geometry(), QRect(284, 288, 129, 25));
    button->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), button);

    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(button, key, modifiers);
    // Exactly one: a key handled both by the button and by an added handler would count two.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(QApplication::focusWidget(), button);
}

void FlywheelPanelTest::aboutPictureIsShownStretched() {
    const QImage picture = bolt::window::about_picture();
    QCOMPARE(picture.size(), QSize(1024, 768));

    openPanel();
    bolt::window::PictureBox* image1 = window_->flywheel.Image1;
    // 103 x 77 is not quite the picture's 4:3, which would need a height of 77.25, so the expected
    // image is scaled without keeping the ratio.
    QCOMPARE(image1->geometry(), QRect(46, 9, 103, 77));
    const QImage shown = image1->grab().toImage();
    QCOMPARE(shown.size(), QSize(103, 77));

    // The whole picture, shrunk: pixel by pixel close to a smooth scaling of it.
    const QImage expected =
        picture.scaled(103, 77, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    for (int y = 0; y < 77; ++y) {
        for (int x = 0; x < 103; ++x) {
            difference +=
                largest_channel_difference(shown.pixelColor(x, y), expected.pixelColor(x, y));
        }
    }
    const double mean = static_cast<double>(difference) / (103.0 * 77.0);
    // Two smooth scalings may differ a little at every pixel, so only the mean is bounded: over
    // 103 x 77 = 7931 pixels the summed difference must stay below 95172.
    QVERIFY2(mean < 12.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
}

void FlywheelPanelTest::aboutPictureDoubleClickRaisesItsEvent() {
    openPanel();
    QObject* sender = nullptr;
    int calls = 0;
    connect(window_->flywheel.Image1, &bolt::window::PictureBox::OnDblClick, this,
            [&](QObject* from) {
                sender = from;
                ++calls;
            });
    QTest::mouseDClick(window_->flywheel.Image1, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(calls, 1);
    QCOMPARE(sender, window_->flywheel.Image1);
    // Only the left button double-clicks.
    QTest::mouseDClick(window_->flywheel.Image1, Qt::RightButton, {}, QPoint(50, 40));
    QTest::mouseDClick(window_->flywheel.Image1, Qt::MiddleButton, {}, QPoint(50, 40));
    QCOMPARE(calls, 1);
}

void FlywheelPanelTest::sketchLeavesItsWhiteOut() {
    const QImage sketch = bolt::window::flange_sketch().toImage();
    QCOMPARE(sketch.size(), QSize(195, 218));
    // Without an alpha channel the white is an ordinary stored colour, so where the panel shows
    // through below, the drawing must have left it out.
    QVERIFY(!sketch.hasAlphaChannel());
    QCOMPARE(sketch.pixelColor(0, 217), QColor(Qt::white));

    openPanel();
    const bolt::window::PictureBox* image2 = window_->flywheel.Image2;
    QCOMPARE(image2->geometry(), QRect(221, 36, 204, 221));
    // Grabs the panel, not the box, so that what lies behind the picture is included. The grab
    // starts at the box's corner, so a sketch pixel keeps its coordinates in it.
    const QImage shown = window_->flywheel.Panel3->grab(image2->geometry()).toImage();
    const QColor face = window_->flywheel.Panel3->color();
    // On a white face, white left out and white painted would look the same.
    QVERIFY(face != QColor(Qt::white));

    const auto white = first_pixel_of(sketch, Qt::white);
    const auto red = first_pixel_of(sketch, QColor(255, 0, 0));
    const auto black = first_pixel_of(sketch, Qt::black);
    QVERIFY(white && red && black);
    QCOMPARE(shown.pixelColor(*white), face);
    QCOMPARE(shown.pixelColor(sketch.width() / 2, sketch.height() - 1), face);
    QCOMPARE(shown.pixelColor(*red), QColor(255, 0, 0));
    // Column 200 is past the sketch's 195 and row 219 past its 218, yet both are inside the 204 x
    // 221 box.
    QCOMPARE(shown.pixelColor(*black), QColor(Qt::black));
    // At its own size at the top left: the rest of the box is the panel's face.
    QCOMPARE(shown.pixelColor(200, 219), face);
}

void FlywheelPanelTest::decodeJpeg_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    const QByteArray jpeg = bolt::window::read_embedded_asset(bolt::window::kAboutPicturePath);
    QTest::newRow("the about picture") << jpeg << QSize(1024, 768);
    // A lenient decoder may hand back a partly filled picture for such data; here the result must
    // be null. The invalid QSize() marks a row that has to be refused.
    QTest::newRow("cut off half way") << jpeg.left(jpeg.size() / 2) << QSize();
    // A sound image in another format must be refused too, so the decoder may not go by the
    // content and accept whatever Qt can read.
    QTest::newRow("a PNG") << bolt::window::read_embedded_asset(bolt::window::kFlangeSketchPath)
                           << QSize();
    QTest::newRow("empty") << QByteArray() << QSize();
}

void FlywheelPanelTest::decodeJpeg() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QImage image = bolt::window::decode_jpeg(bytes);
    // Checks both directions: a good row must give an image, a refused one must give a null image.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) {
        QCOMPARE(image.size(), size);
    }
}

void FlywheelPanelTest::aboutBoxShowsTheAboutText() {
    const QString setting = text_of(bolt::window::kAboutText);
    QCOMPARE(setting.count(QLatin1Char('\r')), 2);
    // With no line feed in the setting, those in the box's text can only come from its carriage
    // returns being turned into line breaks.
    QVERIFY(!setting.contains(QLatin1Char('\n')));

    // Copies of what the box showed, since it may be gone once the call returns. Of the buttons
    // only the count is used afterwards, and the parent is only compared.
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QWidget* parent = nullptr;
        bool modal = false;
    } seen;
    // Must be queued before the box is opened: the call below blocks in the box's own event loop,
    // and the timer fires inside that loop.
    QTimer::singleShot(0, this, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // The record then keeps its defaults, and the comparisons at the end fail.
            return;
        }
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->buttons(),
                box->buttons().isEmpty() ? QMessageBox::NoButton
                                         : box->standardButton(box->buttons().front()),
                box->parentWidget(),
                box->isModal()};
        // Ends the modal loop, which lets show_about_box return.
        box->buttons().front()->click();
    });
    bolt::window::show_about_box(window_.get());

    QCOMPARE(seen.title, QStringLiteral("作者："));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.button, QMessageBox::Ok);
    QCOMPARE(seen.parent, window_.get());
    QVERIFY(seen.modal);
    // Three lines on screen, one for each line of the setting.
    QCOMPARE(seen.text.split(QLatin1Char('\n')), setting.split(QLatin1Char('\r')));
}

QTEST_MAIN(FlywheelPanelTest)
#include "flywheel_panel_test.moc"
