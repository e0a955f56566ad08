#include "Fixture.h"
#include "PageSteps.h"
#include "ParaTable.h"

namespace {

// A group whose page a window mode hides: what its query and set log, and an address that no
// shown page of that mode reads or writes.
struct HiddenGroup {
    QString queried;
    QString set;
    int address;
};

const HiddenGroup productGroup{"查询产品参数成功 !", "设置产品参数成功 !", param::ParaSerial.address};
const HiddenGroup locateGroup{"查询Kaldra参数成功！", "设置Kaldra参数成功！", param::ParaReadMode.address};
// The port page's MAC address is read on entering the page.
const HiddenGroup commGroup{"查询通信口参数成功!", "设置通信口参数成功!", param::ParaMac.address};

QList<HiddenGroup> hiddenGroups(int mode)
{
    switch (mode) {
    case 0:
        return {productGroup, locateGroup};
    case 1:
        return {locateGroup};
    default:
        return {productGroup, commGroup};
    }
}

}  // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    // Mode 0 hides the product and positioning pages, mode 1 the positioning page, mode 2 the
    // product and port pages.
    void stepsReachOnlyShownPages_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<PageStep>("step");
        for (int mode : {0, 1, 2})
            for (const PageStep &step : pageSteps())
                QTest::addRow("mode %d, %s", mode, step.name) << mode << step;
    }
    void stepsReachOnlyShownPages()
    {
        QFETCH(int, mode);
        QFETCH(PageStep, step);
        Tagtune t(mode);
        stepOnEveryPageControl(t.form.get(), step);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go round the shown pages from every control, the frequency
    // lists among them.
    void stepsGoRoundFromEveryControl_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<PageStep>("step");
        for (int mode : {0, 1, 2})
            for (const PageStep &step : pageSteps())
                if (goesRound(step))
                    QTest::addRow("mode %d, %s", mode, step.name) << mode << step;
    }
    void stepsGoRoundFromEveryControl()
    {
        QFETCH(int, mode);
        QFETCH(PageStep, step);
        Tagtune t(mode);
        const QStringList from = stepRoundFromEveryControl(t.form.get(), step);
        QVERIFY(from.contains("ComboBox34"));
    }

    // From a list, four Ctrl+Tab turn the main pages, whatever page control the focus lands in:
    // 通信口参数's 485 list, and a list on the radio page's inner page.
    void ctrlTabTurnsTheMainPages_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("485 list") << "ComboBox12" << QStringList{"数据格式", "射频参数", "读写器参数", "通信口参数"};
        QTest::newRow("list on an inner page") << "ComboBox5"
                                               << QStringList{"读写器参数", "通信口参数", "数据格式", "射频参数"};
    }
    void ctrlTabTurnsTheMainPages()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, pages);
        Tagtune t;
        QWidget *const from = t.form->findChild<QComboBox *>(list);
        QVERIFY(showPageOf(from));
        QVERIFY(focusOn(from));
        QTabWidget *const top = t.form->PageControl1;
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            reached.append(top->tabText(top->currentIndex()));
        }
        QCOMPARE(reached, pages);
    }

    // After each step on the main page control, "查询参数", "设置参数" and "默认参数" run the shown
    // page's group: no hidden group logs or reads, and the product page's defaults stay out.
    void buttonsActOnlyOnShownPages_data() { stepsReachOnlyShownPages_data(); }
    void buttonsActOnlyOnShownPages()
    {
        QFETCH(int, mode);
        QFETCH(PageStep, step);
        Tagtune t(mode);
        t.connectOn();
        QVERIFY(t.form->BitBtn3->isEnabled());
        const int model = t.form->ComboBox14->currentIndex();
        sim::clearJournal();
        QTabWidget *const top = t.form->PageControl1;
        for (int start : shownPages(top)) {
            top->setCurrentIndex(start);
            for (int i = 0; i < top->count(); ++i) {
                QVERIFY(focusOn(top->tabBar()));
                stepPages(top, step);
                t.form->BitBtn3->click();
                if (top->currentWidget() != t.form->TabSheet6)  // its write pauses a second
                    t.form->BitBtn4->click();
                t.form->BitBtn1->click();
            }
        }
        const QStringList messages = t.messages();
        for (const HiddenGroup &group : hiddenGroups(mode)) {
            QVERIFY2(!messages.contains(group.queried), qPrintable(group.queried));
            QVERIFY2(!messages.contains(group.set), qPrintable(group.set));
            for (const char *call : {"GetParameter", "SetParameter"})
                for (const sim::Call &c : sim::calls(call))
                    QVERIFY2(c.args.at(1) != group.address, call);
        }
        if (mode != 1)
            QCOMPARE(t.form->ComboBox14->currentIndex(), model);
        QVERIFY(messages.size() > 1);
    }

    // Inside the page control's frame no page draws a second line, in any page set.
    void pagesDrawNoInnerFrame_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : {0, 1, 2})
            QTest::addRow("mode %d", mode) << mode;
    }
    void pagesDrawNoInnerFrame()
    {
        QFETCH(int, mode);
        Tagtune t(mode);
        forEachPage(t.form.get(), [](QTabWidget *pages, int index) {
            if (!pages->widget(index)->findChild<QTabWidget *>())  // a page control on it has its own frame
                QVERIFY2(pageEdgeColours(pages).size() == 1, qPrintable(pages->widget(index)->objectName()));
        });
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
