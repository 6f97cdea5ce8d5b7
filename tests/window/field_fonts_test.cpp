// Every field's text shows whole in its box, first character to last, with
// the CJK font the run is given (fontconfig, FONTCONFIG_FILE), and a box
// without the focus shows a longer text from its first character. The width a
// box gives its text is worked out as the line edit lays it out: the contents
// rectangle of its style, less its text margins and the two pixels a side the
// line edit keeps, with one pixel for the cursor.
#include "window/Unit1.h"
#include "window_test_support.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <cmath>

using namespace windowtest;

namespace {

// The line edit's own inner margin on each side, fixed in Qt.
constexpr int kLineEditSideMargin = 2;
// The cursor's width, which the text must leave room for to show whole.
constexpr int kCursorWidth = 1;

// Reaches QLineEdit's protected style option, as its paint event builds it.
class StyledLineEdit : public QLineEdit {
public:
    using QLineEdit::initStyleOption;
};

int room_for_text(QLineEdit& box) {
    QStyleOptionFrame option;
    static_cast<StyledLineEdit&>(box).initStyleOption(&option);
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditSideMargin;
}

int text_width(const QLineEdit& box, const QString& text) {
    return static_cast<int>(std::lround(QFontMetricsF(box.font()).horizontalAdvance(text))) +
           kCursorWidth;
}

} // namespace

class FieldFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { form_ = open_main_window(); }
    void cleanup() { form_.reset(); }

    void everyDefaultTextShowsWhole();
    void anUnfocusedBoxShowsALongTextFromItsStart();

private:
    std::unique_ptr<TForm1> form_;
};

void FieldFonts::initTestCase() {
    // The run names its CJK font; without it installed there is nothing to measure.
    const QString family = qEnvironmentVariable("BOLTCHECK_TEST_CJK_FAMILY");
    QVERIFY2(!family.isEmpty(), "BOLTCHECK_TEST_CJK_FAMILY names no font");
    const QStringList families = QFontDatabase::families();
    if (!families.contains(family)) {
        QSKIP(qPrintable(family + QStringLiteral(" is not installed")));
    }
    // The font configuration leaves this one CJK font of the ones the package allows.
    for (const QString& other :
         {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Droid Sans Fallback")}) {
        if (other != family) {
            QVERIFY2(!families.contains(other),
                     qPrintable(other + QStringLiteral(" is still there")));
        }
    }
}

void FieldFonts::everyDefaultTextShowsWhole() {
    const auto boxes = form_->findChildren<QLineEdit*>();
    QVERIFY(boxes.size() >= 29);
    for (QLineEdit* box : boxes) {
        if (box->text().isEmpty()) {
            continue;
        }
        const int room = room_for_text(*box);
        const int width = text_width(*box, box->text());
        QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                                               .arg(box->objectName(), box->text())
                                               .arg(width)
                                               .arg(room)));
    }
}

void FieldFonts::anUnfocusedBoxShowsALongTextFromItsStart() {
    auto* box = control<QLineEdit>(*form_, "Edit32");
    QVERIFY(!box->hasFocus());
    const QString longer = QStringLiteral("1234567890.0987654321");
    QVERIFY(text_width(*box, longer) > room_for_text(*box));
    box->setText(longer);
    QCOMPARE(box->cursorPosition(), 0);
}

QTEST_MAIN(FieldFonts)
#include "field_fonts_test.moc"
