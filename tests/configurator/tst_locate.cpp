/*
 * Tests the Kaldra positioning page shown in window mode 2: its two read-mode radio buttons and
 * its two sensitivity lists. These are read from and written to the simulated reader parameters
 * through GetLocateParams and SetLocateParams. Each test builds a fresh Tagtune fixture, connects,
 * seeds sim::parameters() at the parameter table addresses, runs one routine and checks the log
 * line, the call list and the controls. Failure rows make one address fail, to show that a failed
 * read leaves only its own control untouched.
 */
#include "Fixture.h"

#include "Lists.h"
#include "ParaTable.h"

using namespace param;

class TestLocate : public QObject {
    Q_OBJECT
private slots:
    void pageAtShow()
    {
        Tagtune t(2);
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl1->tabText(5), QString("Kaldra"));
        QVERIFY(f.PageControl1->isTabVisible(5));
        QCOMPARE(f.RadioButton6->text(), QString("普通读卡"));
        QCOMPARE(f.RadioButton9->text(), QString("定位读卡"));
        QVERIFY(f.RadioButton9->isChecked() && !f.RadioButton6->isChecked());
        // The sensitivity list holds 1 to 10 and starts at 1; the invalid-sensitivity list below
        // holds 6 to 30 and starts at 6.
        QCOMPARE(f.ComboBox13->count(), 10);
        QCOMPARE(f.ComboBox13->itemText(9), QString("10"));
        QCOMPARE(f.ComboBox13->currentText(), QString("1"));
        QCOMPARE(f.ComboBox18->count(), 25);
        QCOMPARE(f.ComboBox18->itemText(24), QString("30"));
        QCOMPARE(f.ComboBox18->currentText(), QString("6"));
    }

    void read_data()
    {
        QTest::addColumn<int>("readMode");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("invalid");
        QTest::addColumn<bool>("locating");
        QTest::addColumn<QString>("sensitivityShown");
        QTest::addColumn<QString>("invalidShown");
        // Only read mode 1 checks the locate button. A value outside a list's range, such as 0 or
        // 11 for sensitivity and 5 or 31 for invalid, leaves that list with no item shown.
        QTest::newRow("mode 1, 10, 6") << 1 << 10 << 6 << true << "10" << "6";
        QTest::newRow("mode 0, 0, 5") << 0 << 0 << 5 << false << "" << "";
        QTest::newRow("mode 2, 11, 31") << 2 << 11 << 31 << false << "" << "";
        QTest::newRow("mode 1, 1, 30") << 1 << 1 << 30 << true << "1" << "30";
    }
    void read()
    {
        QFETCH(int, readMode);
        QFETCH(int, sensitivity);
        QFETCH(int, invalid);
        QFETCH(bool, locating);
        QFETCH(QString, sensitivityShown);
        QFETCH(QString, invalidShown);
        Tagtune t(2);
        t.connectOn(1);
        TForm1 &f = *t.form;
        // The controls start in the opposite state, at index 4, so every expected value must come
        // from the read.
        ui::setRadioChecked(locating ? f.RadioButton6 : f.RadioButton9, true);
        ui::selectItem(f.ComboBox13, 4);
        ui::selectItem(f.ComboBox18, 4);
        sim::parameters()[ParaReadMode.address] = std::uint8_t(readMode);
        sim::parameters()[ParaLocateSensitivity.address] = std::uint8_t(sensitivity);
        sim::parameters()[ParaInvalidSensitivity.address] = std::uint8_t(invalid);
        const GroupRun run = t.run(&TForm1::GetLocateParams);
        QCOMPARE(run.log, QStringList{"查询Kaldra参数成功！"});
        QCOMPARE(f.RadioButton9->isChecked(), locating);
        QCOMPARE(f.RadioButton6->isChecked(), !locating);
        QCOMPARE(f.ComboBox13->currentText(), sensitivityShown);
        QCOMPARE(f.ComboBox13->currentIndex() >= 0, !sensitivityShown.isEmpty());
        QCOMPARE(f.ComboBox18->currentText(), invalidShown);
        QCOMPARE(f.ComboBox18->currentIndex() >= 0, !invalidShown.isEmpty());
    }

    // The start values, and lists left empty by a read (index -1 in the same arithmetic).
    void write()
    {
        Tagtune t(2);
        t.connectOn(1);
        GroupRun run = t.run(&TForm1::SetLocateParams);
        QCOMPARE(run.log, QStringList{"设置Kaldra参数成功！"});
        // Sensitivity is written at 167 and invalid sensitivity at 154, in that order.
        QCOMPARE(run.calls, QString("167/1 154/1"));
        QCOMPARE(sim::parameters()[ParaLocateSensitivity.address], 1);
        QCOMPARE(sim::parameters()[ParaInvalidSensitivity.address], 6);

        ui::selectItem(t.form->ComboBox13, 9);
        // Written values are index + 1 and index + 6: index 9 gives 10, index 24 gives 30.
        ui::selectItem(t.form->ComboBox18, 24);
        t.run(&TForm1::SetLocateParams);
        QCOMPARE(sim::parameters()[ParaLocateSensitivity.address], 10);
        QCOMPARE(sim::parameters()[ParaInvalidSensitivity.address], 30);

        sim::parameters()[ParaLocateSensitivity.address] = 11;
        sim::parameters()[ParaInvalidSensitivity.address] = 31;
        // 11 and 31 are out of range, so this read empties both lists; the write then sends -1 + 1
        // = 0 and -1 + 6 = 5.
        t.run(&TForm1::GetLocateParams);
        sim::parameters()[ParaReadMode.address] = 9;
        run = t.run(&TForm1::SetLocateParams);
        QCOMPARE(run.calls, QString("167/1 154/1"));  // the read mode is never written
        QCOMPARE(sim::parameters()[ParaLocateSensitivity.address], 0);
        QCOMPARE(sim::parameters()[ParaInvalidSensitivity.address], 5);
        QCOMPARE(sim::parameters()[ParaReadMode.address], 9);
    }

    void failures_data()
    {
        QTest::addColumn<bool>("isGet");
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        // A failing value of -1 makes no call fail; otherwise the call on that address fails.
        QTest::newRow("set ok") << false << -1 << "";
        QTest::newRow("set 167") << false << 167 << "设置定位灵敏读参数失败！";
        QTest::newRow("set 154") << false << 154 << "设置标签失效判定灵敏度参数失败！";
        QTest::newRow("get ok") << true << -1 << "";
        QTest::newRow("get 159") << true << 159 << "查询读写器读卡模式参数失败！";
        QTest::newRow("get 167") << true << 167 << "查询定位灵敏读参数失败！";
        QTest::newRow("get 154") << true << 154 << "查询标签失效判定灵敏度参数失败！";
    }
    void failures()
    {
        QFETCH(bool, isGet);
        QFETCH(int, failing);
        QFETCH(QString, line);
        Tagtune t(2);
        t.connectOn(1);
        TForm1 &f = *t.form;
        // The seeds differ from the page's start values (locate checked, 1 and 6), so a kept
        // control can be told apart from one that was read.
        sim::parameters()[ParaReadMode.address] = 0;
        sim::parameters()[ParaLocateSensitivity.address] = 3;
        sim::parameters()[ParaInvalidSensitivity.address] = 8;
        const GroupRun run = t.run(isGet ? &TForm1::GetLocateParams : &TForm1::SetLocateParams, failing);
        if (isGet) {
            // Reads go to read mode 159, then 167 and 154.
            verifyFailureRow(run, line, failing >= 0, "查询Kaldra参数成功！", "查询Kaldra参数失败！", "159/1 167/1 154/1");
            // A failed read leaves its controls as they were.
            QCOMPARE(f.RadioButton9->isChecked(), failing == 159);
            QCOMPARE(f.ComboBox13->currentText(), QString(failing == 167 ? "1" : "3"));
            QCOMPARE(f.ComboBox18->currentText(), QString(failing == 154 ? "6" : "8"));
        } else {
            verifyFailureRow(run, line, failing >= 0, "设置Kaldra参数成功！", "设置Kaldra参数失败！", "167/1 154/1");
        }
    }

    // The defaults button restores this page while the data format page is shown.
    void defaultsFromDataFormatPage()
    {
        Tagtune t(2);
        TForm1 &f = *t.form;
        // Moves all three controls away from their defaults and leaves one list with no selection.
        ui::setRadioChecked(f.RadioButton6, true);
        ui::selectItem(f.ComboBox13, 5);
        ui::selectItem(f.ComboBox18, -1);
        f.PageControl1->setCurrentIndex(5);
        // With the Kaldra page itself current, the defaults button leaves the radio choice as set.
        f.BitBtn1Click();
        QVERIFY(f.RadioButton6->isChecked());
        f.PageControl1->setCurrentIndex(3);
        f.BitBtn1Click();
        // Defaults restore the locate button and the first item of each list, 1 and 6.
        QVERIFY(f.RadioButton9->isChecked() && !f.RadioButton6->isChecked());
        QCOMPARE(f.ComboBox13->currentIndex(), 0);
        QCOMPARE(f.ComboBox18->currentIndex(), 0);
    }
};

QTEST_MAIN(TestLocate)
#include "tst_locate.moc"
