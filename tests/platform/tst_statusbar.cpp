#include "Vcl.h"

#include <QLabel>
#include <QTest>

class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    // The panels keep their widths with a gap of 2 between them; the last one runs to the right edge.
    void lastPanelRunsToTheEdge()
    {
        QWidget window;
        ui::StatusBar bar(&window);
        bar.setGeometry(0, 0, 400, 20);
        bar.addPanel(80, Qt::AlignHCenter, "a");
        bar.addPanel(100, Qt::AlignHCenter);
        bar.addPanel(50, Qt::AlignLeft, "last");
        window.show();
        const auto panel = [&](int i) { return bar.findChild<QLabel *>(QStringLiteral("Panel%1").arg(i)); };
        QCOMPARE(panel(0)->geometry(), QRect(0, 1, 80, 18));
        QCOMPARE(panel(1)->geometry(), QRect(82, 1, 100, 18));
        QCOMPARE(panel(2)->geometry(), QRect(184, 1, 216, 18));

        bar.resize(600, 20);
        QCOMPARE(panel(1)->geometry(), QRect(82, 1, 100, 18));
        QCOMPARE(panel(2)->geometry(), QRect(184, 1, 416, 18));
        // Narrower than the panels: the last one keeps its own width.
        bar.resize(200, 20);
        QCOMPARE(panel(2)->geometry(), QRect(184, 1, 50, 18));
        QCOMPARE(bar.panelText(2), QString("last"));
    }
};

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
