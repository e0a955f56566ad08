#include "Fixture.h"
#include "PageSteps.h"

class TestPages : public QObject {
    Q_OBJECT
private slots:
    // Tagdesk hides no page: the wheel over the tabs turns none.
    void wheelTurnsNoPage_data()
    {
        QTest::addColumn<PageStep>("step");
        for (const PageStep &step : pageSteps())
            if (step.wheel)
                QTest::newRow(step.name) << step;
    }
    void wheelTurnsNoPage()
    {
        QFETCH(PageStep, step);
        Tagdesk t;
        stepOnEveryPageControl(t.form.get(), step);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go round the pages from every control, "读标签间隔" among them.
    void stepsGoRoundFromEveryControl_data()
    {
        QTest::addColumn<PageStep>("step");
        for (const PageStep &step : pageSteps())
            if (goesRound(step))
                QTest::newRow(step.name) << step;
    }
    void stepsGoRoundFromEveryControl()
    {
        QFETCH(PageStep, step);
        Tagdesk t;
        const QStringList from = stepRoundFromEveryControl(t.form.get(), step);
        QVERIFY(from.contains("ComboBox3"));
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
