/*
 * Drives the tab at the left window edge and the panel it slides in and out, checking the
 * geometry, captions, timer state and click handling that come with a slide. Every test function
 * and data row gets a fresh FlywheelTestWindow from init, with the pointer parked off the tab. A
 * click on the tab starts a slide; most tests then call Timer1Timer by hand through
 * tick_to_the_end, so positions can be checked tick by tick without waiting, while the last test
 * lets the timer run in real time.
 */
#include "flywheel_test_window.h"
#include "window/flywheel_slide.h"
#include "window/mypanel.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using bolt::window::BevelPanel;
using bolt::window::TMypanel;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

struct SlideRecord {
    std::vector<int> lefts;   // Panel3's left edge after each tick
    bool caption_held = true; // the caption stayed as it was until the last tick
};

// Ticks Timer1 by hand until the slide ends, as its 20 ms ticks would.
SlideRecord tick_to_the_end(FlywheelTestWindow& window) {
    SlideRecord record;
    TMypanel* tab = window.slide->SlideTab();
    const QString caption = tab->caption();
    // The cap of 1000, far above the 227 ticks of a full opening, ends the loop if the timer is
    // never stopped, so the test fails on its counts instead of hanging.
    while (window.Timer1->isActive() && record.lefts.size() < 1000) {
        // Compared before the tick, so the caption change made by the final tick is not counted:
        // the loop has ended by then.
        if (tab->caption() != caption) {
            record.caption_held = false;
        }
        window.slide->Timer1Timer(window.Timer1);
        // Recorded after the tick, so the first entry shows where the first tick left the panel,
        // not where the click put it.
        record.lefts.push_back(window.flywheel.Panel3->x());
    }
    return record;
}

// Counts strongly red pixels, or strongly blue ones when `red` is false. The thresholds leave room
// for smoothed glyph edges, yet keep out the tab's background: (192, 220, 192) fails on its green
// and on its weak channel.
int reddish_pixels(const QImage& image, bool red) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int strong = red ? pixel.red() : pixel.blue();
            const int weak = red ? pixel.blue() : pixel.red();
            if (strong > 150 && weak < 100 && pixel.green() < 100) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

class FlywheelSlideTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabIsCreatedAtTheWindowEdge();
    void slideRunsTickByTick_data();
    void slideRunsTickByTick();
    void clicksDuringASlideAreIgnored();
    void tabCaptionFollowsThePointer();
    void realTimeOpeningSlide();

private:
    void clickTab();

    std::unique_ptr<FlywheelTestWindow> window_;
};

void FlywheelSlideTest::init() {
    window_ = std::make_unique<FlywheelTestWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The tab covers x 0 to 7, so (300, 300) keeps the pointer off it and the caption starts in
    // its blue state.
    QTest::mouseMove(window_.get(), QPoint(300, 300));
}

void FlywheelSlideTest::cleanup() {
    window_.reset();
}

void FlywheelSlideTest::clickTab() {
    // The point is relative to the tab, which is 8 wide and 328 high, so x must stay below 8.
    QTest::mouseClick(window_->slide->SlideTab(), Qt::LeftButton, {}, QPoint(4, 100));
}

void FlywheelSlideTest::tabIsCreatedAtTheWindowEdge() {
    const TMypanel* tab = window_->slide->SlideTab();
    QCOMPARE(tab->objectName(), QStringLiteral("SlideTab"));
    QCOMPARE(tab->parentWidget(), window_.get());
    QCOMPARE(tab->geometry(), QRect(0, 7, 8, 328));
    QVERIFY(tab->isVisible());
    // Here the point is in window coordinates; childAt returns the topmost visible child there, so
    // this fails if a frame covers the tab.
    QCOMPARE(window_->childAt(4, 100), tab);
    // Above everything else the window holds, the flywheel panel included.
    QCOMPARE(window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(), tab);

    QCOMPARE(tab->caption(), QStringLiteral(">"));
    QCOMPARE(tab->captionColor(), kBlue);
    QCOMPARE(tab->color(), QColor(192, 220, 192));
    QCOMPARE(tab->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(tab->font().pointSize(), 12);
    QVERIFY(tab->font().bold());
    QCOMPARE(tab->bevelOuter(), BevelPanel::Bevel::Lowered);
    QCOMPARE(tab->bevelInner(), BevelPanel::Bevel::None);
    QCOMPARE(tab->focusPolicy(), Qt::NoFocus);
    QVERIFY(window_->slide->clickAttached());

    QVERIFY(!window_->Timer1->isActive());
    QCOMPARE(window_->Timer1->interval(), 20);
    QCOMPARE(window_->Timer1->timerType(), Qt::PreciseTimer);
    QVERIFY(!window_->slide->SlideOpen());
    QVERIFY(!window_->flywheel.Panel3->isVisible());
}

void FlywheelSlideTest::slideRunsTickByTick_data() {
    QTest::addColumn<int>("slidesBefore");
    QTest::addColumn<int>("firstLeft");
    QTest::addColumn<int>("lastLeft");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("captionAtEnd");
    QTest::addColumn<bool>("slideOpen");
    QTest::addColumn<int>("slidePosAtEnd");

    // A step is 2 pixels and the first tick leaves the panel at firstLeft: opening gives -444 + 2
    // x 226 = 8 after 227 ticks, closing gives 8 - 2 x 225 = -442 after 226. SlidePos ends one
    // step beyond the last left edge, at 10 or -444, which is why the next opening starts from
    // -444 although the panel rests at -442.
    QTest::newRow("first opening") << 0 << -444 << 8 << 227 << "<" << true << 10;
    QTest::newRow("closing") << 1 << 8 << -442 << 226 << ">" << false << -444;
    QTest::newRow("next opening, from -444 again") << 2 << -444 << 8 << 227 << "<" << true << 10;
}

void FlywheelSlideTest::slideRunsTickByTick() {
    QFETCH(int, slidesBefore);
    QFETCH(int, firstLeft);
    QFETCH(int, lastLeft);
    QFETCH(int, ticks);
    QFETCH(QString, captionAtEnd);
    QFETCH(bool, slideOpen);
    QFETCH(int, slidePosAtEnd);
    const QString captionBefore = captionAtEnd == "<" ? ">" : "<";

    // A click only starts a slide, and further clicks are ignored until it ends, so earlier slides
    // must be ticked to their end before the next click.
    for (int slide = 0; slide < slidesBefore; ++slide) {
        clickTab();
        tick_to_the_end(*window_);
    }
    QCOMPARE(window_->slide->SlideTab()->caption(), captionBefore);
    // Shown by hand so that finding it hidden after the click proves that the slide's start hid
    // it.
    window_->Panel1->show();
    // The slides run above have already raised the counter, so the check is on the difference.
    const int hides_before = window_->result_panel_hides;

    clickTab();
    QWidget* panel = window_->flywheel.Panel3;
    QCOMPARE(window_->result_panel_hides, hides_before + 1);
    QVERIFY(!window_->Panel1->isVisible());
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(firstLeft, 7, 436, 328));
    QVERIFY(window_->Timer1->isActive());
    QVERIFY(!window_->slide->clickAttached());
    // SlideOpen takes its new value at the click, before the first tick, and keeps it to the end.
    QCOMPARE(window_->slide->SlideOpen(), slideOpen);

    const SlideRecord record = tick_to_the_end(*window_);
    QCOMPARE(static_cast<int>(record.lefts.size()), ticks);
    for (std::size_t tick = 0; tick < record.lefts.size(); ++tick) {
        const int step = firstLeft < lastLeft ? 2 : -2;
        QCOMPARE(record.lefts[tick], firstLeft + step * static_cast<int>(tick));
    }
    QCOMPARE(record.lefts.back(), lastLeft);
    QVERIFY(record.caption_held);
    QCOMPARE(window_->slide->SlideTab()->caption(), captionAtEnd);
    QVERIFY(!window_->Timer1->isActive());
    QVERIFY(window_->slide->clickAttached());
    QCOMPARE(window_->slide->SlidePos(), slidePosAtEnd);
    QCOMPARE(window_->slide->SlideOpen(), slideOpen);
    // Closed again, the panel stays shown just left of the client area.
    QVERIFY(panel->isVisible());
}

void FlywheelSlideTest::clicksDuringASlideAreIgnored() {
    clickTab();
    for (int tick = 0; tick < 50; ++tick) {
        window_->slide->Timer1Timer(window_->Timer1);
    }
    // Shown again in mid-slide: a click that got through would hide it and raise the counter above
    // 1.
    window_->Panel1->show();
    const int pos = window_->slide->SlidePos();
    clickTab();
    clickTab();
    QVERIFY(window_->Panel1->isVisible());
    QCOMPARE(window_->result_panel_hides, 1);
    QCOMPARE(window_->slide->SlidePos(), pos);
    QVERIFY(window_->slide->SlideOpen());

    const SlideRecord rest = tick_to_the_end(*window_);
    // The 50 ticks already run and the rest must add up to one full opening; a restart or a
    // reversal by the extra clicks would change the sum.
    QCOMPARE(static_cast<int>(rest.lefts.size()) + 50, 227);
    QCOMPARE(window_->flywheel.Panel3->x(), 8);

    // Once the slide has ended the tab takes clicks again.
    clickTab();
    QVERIFY(window_->Timer1->isActive());
    QCOMPARE(window_->result_panel_hides, 2);
}

void FlywheelSlideTest::tabCaptionFollowsThePointer() {
    TMypanel* tab = window_->slide->SlideTab();
    QTest::mouseMove(window_.get(), QPoint(4, 100));
    // Enter and leave events arrive through the event loop, so the colour is polled instead of
    // compared at once.
    QTRY_COMPARE(tab->captionColor(), kRed);
    QVERIFY(reddish_pixels(tab->grab().toImage(), true) > 0);
    QTest::mouseMove(window_.get(), QPoint(300, 300));
    QTRY_COMPARE(tab->captionColor(), kBlue);
    QVERIFY(reddish_pixels(tab->grab().toImage(), false) > 0);
    QCOMPARE(reddish_pixels(tab->grab().toImage(), true), 0);

    // During a slide too.
    clickTab();
    QVERIFY(window_->Timer1->isActive());
    // Timer1 keeps firing while the colour is polled, so the panel moves under this check; no
    // position is asserted here.
    QTest::mouseMove(window_.get(), QPoint(4, 150));
    QTRY_COMPARE(tab->captionColor(), kRed);
    QTest::mouseMove(window_.get(), QPoint(300, 300));
    QTRY_COMPARE(tab->captionColor(), kBlue);
}

void FlywheelSlideTest::realTimeOpeningSlide() {
    int ticks = 0;
    connect(window_->Timer1, &QTimer::timeout, this, [&ticks] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    clickTab();
    // The limit is over six times the nominal 4540 ms, to allow for a slow machine. The elapsed
    // time is reported but not asserted; the number of ticks is what must be exact.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Timer1->isActive(), 30000);
    const qint64 elapsed = clock.elapsed();
    qInfo("an opening slide ran %d ticks in %lld ms (227 x 20 ms = 4540 ms)", ticks, elapsed);
    QCOMPARE(ticks, 227);
    QCOMPARE(window_->flywheel.Panel3->x(), 8);
    QCOMPARE(window_->slide->SlideTab()->caption(), QStringLiteral("<"));
}

QTEST_MAIN(FlywheelSlideTest)
#include "flywheel_slide_test.moc"
