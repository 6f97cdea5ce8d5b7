/*
 * Checks the signals TMypanel sends for pointer entry, pointer exit and clicks, and that each
 * passes the panel itself as sender. Each case builds a window with a panel inside it, parks the
 * pointer outside the panel, connects handlers that record calls, and then plays mouse input
 * through QTest.
 */
#include "window/mypanel.h"

#include <QObject>
#include <QTest>
#include <QWidget>
#include <vector>

using bolt::window::TMypanel;

class MypanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterAndLeaveReportThePanel();
    void disconnectedHandlersAreNotCalled();
    void clickIsPressAndReleaseOnThePanel_data();
    void clickIsPressAndReleaseOnThePanel();

private:
    QWidget* window_ = nullptr;
    // A child of window_, so deleting the window in cleanup deletes it too and ends its
    // connections.
    TMypanel* panel_ = nullptr;
};

void MypanelTest::init() {
    window_ = new QWidget;
    window_->resize(200, 200);
    panel_ = new TMypanel(window_);
    panel_->setGeometry(20, 20, 60, 60);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // The panel spans 20 to 79 in both directions, so the pointer starts outside and the first
    // move in is a real entry.
    QTest::mouseMove(window_, QPoint(150, 150));
}

void MypanelTest::cleanup() {
    delete window_;
    window_ = nullptr;
}

void MypanelTest::enterAndLeaveReportThePanel() {
    std::vector<std::pair<char, QObject*>> calls;
    connect(panel_, &TMypanel::OnMouseEnter, this,
            [&](QObject* sender) { calls.emplace_back('e', sender); });
    connect(panel_, &TMypanel::OnMouseLeave, this,
            [&](QObject* sender) { calls.emplace_back('l', sender); });

    QTest::mouseMove(window_, QPoint(50, 50));
    // Waits for the entry to arrive before the pointer moves out again, so that the two crossings
    // are seen one at a time.
    QTRY_COMPARE(calls.size(), std::size_t{1});
    QTest::mouseMove(window_, QPoint(150, 150));
    QTRY_COMPARE(calls.size(), std::size_t{2});

    QCOMPARE(calls[0].first, 'e');
    QCOMPARE(calls[0].second, panel_);
    QCOMPARE(calls[1].first, 'l');
    QCOMPARE(calls[1].second, panel_);
}

void MypanelTest::disconnectedHandlersAreNotCalled() {
    int calls = 0;
    const auto enter = connect(panel_, &TMypanel::OnMouseEnter, this, [&](QObject*) { ++calls; });
    const auto leave = connect(panel_, &TMypanel::OnMouseLeave, this, [&](QObject*) { ++calls; });
    QTest::mouseMove(window_, QPoint(50, 50));
    QTRY_COMPARE(calls, 1);

    // The pointer is still inside the panel here, so the three moves that follow cross its edge as
    // leave, enter and leave; a handler still connected would raise the count above 1.
    disconnect(enter);
    disconnect(leave);
    QTest::mouseMove(window_, QPoint(150, 150));
    QTest::mouseMove(window_, QPoint(50, 50));
    QTest::mouseMove(window_, QPoint(150, 150));
    QCOMPARE(calls, 1);
}

void MypanelTest::clickIsPressAndReleaseOnThePanel_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left, released on the panel") << Qt::LeftButton << QPoint(30, 30) << 1;
    // Release points are relative to the panel, which is 60 wide, so x = 90 lies outside it.
    QTest::newRow("left, dragged off the panel") << Qt::LeftButton << QPoint(90, 30) << 0;
    QTest::newRow("right, released on the panel") << Qt::RightButton << QPoint(30, 30) << 0;
}

void MypanelTest::clickIsPressAndReleaseOnThePanel() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(int, clicks);

    std::vector<QObject*> senders;
    connect(panel_, &TMypanel::OnClick, this, [&](QObject* sender) { senders.push_back(sender); });
    QTest::mousePress(panel_, button, {}, QPoint(30, 30));
    // The press alone must not report a click; it is the release that decides.
    QVERIFY(senders.empty());
    QTest::mouseRelease(panel_, button, {}, releasedAt);

    QCOMPARE(static_cast<int>(senders.size()), clicks);
    // front() needs an entry, and the rows that expect no click leave the list empty.
    if (clicks > 0) {
        QCOMPARE(senders.front(), panel_);
    }
}

QTEST_MAIN(MypanelTest)
#include "mypanel_test.moc"
