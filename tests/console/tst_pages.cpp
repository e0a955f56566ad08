#include "Fixture.h"
#include "PageSteps.h"

class TestPages : public QObject {
    Q_OBJECT
private slots:
    // Tagdesk hides no page: the keys keep to its pages, and the wheel turns none.
    void stepsReachOnlyShownPages_data()
    {
        QTest::addColumn<PageStep>("step");
        for (const PageStep &step : pageSteps())
            QTest::newRow(step.name) << step;
    }
    void stepsReachOnlyShownPages()
    {
        QFETCH(PageStep, step);
        Tagdesk t;
        stepOnEveryPageControl(t.form.get(), step);
    }

    // With the focus on "清除信息", two notches over the tabs keep page 0 and its start button.
    void wheelOverTheTabsWithTheFocusElsewhere()
    {
        Tagdesk t;
        QVERIFY(focusOn(t.form->BitBtn1));
        for (int i = 0; i < 2; ++i)
            stepPages(t.form->PageControl2, {"wheel down", 0, Qt::NoModifier, -120});
        QCOMPARE(t.form->PageControl2->currentIndex(), 0);
        QVERIFY(t.form->BitBtn6->isVisible());
    }

    // Inside the page control's frame no page draws a second line.
    void pagesDrawNoInnerFrame()
    {
        Tagdesk t;
        forEachPage(t.form.get(), [](QTabWidget *pages, int index) {
            if (!pages->widget(index)->findChild<QTabWidget *>())  // a page control on it has its own frame
                QVERIFY2(pageEdgeColours(pages).size() == 1, qPrintable(pages->widget(index)->objectName()));
        });
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
