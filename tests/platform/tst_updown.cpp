/*
 * Checks ui::UpDown: its default range and button layout, that button clicks and stepDown move the
 * position within the range and emit clicked only when it moves, and that setting the position or
 * the range clamps without emitting.
 */
#include "UpDown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestUpDown : public QObject {
    Q_OBJECT
private slots:
    void design()
    {
        ui::UpDown upDown;
        QCOMPARE(upDown.min(), 0);
        QCOMPARE(upDown.max(), 100);
        QCOMPARE(upDown.position(), 0);
        QCOMPARE(upDown.upButton()->arrowType(), Qt::UpArrow);
        QCOMPARE(upDown.downButton()->arrowType(), Qt::DownArrow);
        upDown.resize(17, 21);
        QVERIFY(upDown.upButton()->geometry().bottom() < upDown.downButton()->geometry().top());
        // bottom() is top + height - 1, so 20 puts the down button on the last row of the
        // 21-pixel-high control.
        QCOMPARE(upDown.downButton()->geometry().bottom(), 20);
    }

    // The click is reported only when the position moves; it never wraps.
    void clicksFollowThePosition()
    {
        ui::UpDown upDown;
        upDown.setMax(2);
        upDown.show();
        QSignalSpy spy(&upDown, &ui::UpDown::clicked);
        QTest::mouseClick(upDown.downButton(), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(upDown.position(), 0);
        // With a maximum of 2, the third Up click finds the position already at the maximum and
        // emits nothing, so only two signals arrive.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(upDown.upButton(), Qt::LeftButton);
        QCOMPARE(upDown.position(), 2);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<ui::UpDown::Button>(), ui::UpDown::Up);
        upDown.stepDown();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(0).value<ui::UpDown::Button>(), ui::UpDown::Down);
        QCOMPARE(upDown.position(), 1);
    }

    void rangeKeepsThePosition()
    {
        ui::UpDown upDown;
        QSignalSpy spy(&upDown, &ui::UpDown::clicked);
        upDown.setPosition(150);
        QCOMPARE(upDown.position(), 100);
        upDown.setPosition(-5);
        QCOMPARE(upDown.position(), 0);
        upDown.setPosition(60);
        upDown.setMax(50);
        QCOMPARE(upDown.position(), 50);
        // A minimum above the maximum of 50 raises the maximum to 70 as well; none of these clamps
        // counts as a click.
        upDown.setMin(70);
        QCOMPARE(upDown.min(), 70);
        QCOMPARE(upDown.max(), 70);
        QCOMPARE(upDown.position(), 70);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"
