/*
 * Qt Test cases for the radio pages of the configurator window: the start contents of the
 * attenuation, RSSI and eight-module lists, how the bytes at the frequency, rate/level and
 * tag-type addresses show up in those lists, and which bytes a write puts back. Each case builds a
 * Tagtune fixture, connects it, seeds the simulated parameter memory with putMemory, runs one
 * TForm1 routine through the fixture and compares the lists, the log lines, the call journal or
 * the memory. The module helpers map a module number to its four lists, so that module m is row m
 * of modules(). A journal entry such as "216/4" pairs an address with the number of bytes that
 * memory() compares at that address.
 */
#include "Fixture.h"

#include <QGroupBox>

#include "Lists.h"
#include "ParaTable.h"

using namespace param;

using Routine = void (TForm1::*)();
// Registered so that a data column can carry a pointer to a TForm1 member routine and QFETCH can
// read it back in failures().
Q_DECLARE_METATYPE(Routine)

namespace {

// The four lists of one module, in the order that modules() fills them.
struct ModuleLists {
    QComboBox *frequency, *power, *rate, *tagType;
};

// The eight modules' lists in module order.
std::vector<ModuleLists> modules(const TForm1 &f)
{
    // Modules 1 to 4 are channel 1 and modules 5 to 8 are channel 2. readFrequency shows that
    // module m takes byte m-1 of its channel's four bytes.
    return {{f.ComboBox34, f.ComboBox25, f.ComboBox35, f.ComboBox3}, {f.ComboBox40, f.ComboBox43, f.ComboBox41, f.ComboBox42},
            {f.ComboBox22, f.ComboBox29, f.ComboBox23, f.ComboBox24}, {f.ComboBox30, f.ComboBox33, f.ComboBox31, f.ComboBox32},
            {f.ComboBox36, f.ComboBox39, f.ComboBox37, f.ComboBox38}, {f.ComboBox44, f.ComboBox47, f.ComboBox45, f.ComboBox46},
            {f.ComboBox48, f.ComboBox51, f.ComboBox49, f.ComboBox50}, {f.ComboBox52, f.ComboBox55, f.ComboBox53, f.ComboBox54}};
}

// Collects every item text so that a whole list can be compared with one QCOMPARE.
QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

// Returns `length` bytes from `address` as ints, so they compare directly with the QList<int>
// expectations below.
QList<int> memory(int address, int length)
{
    QList<int> out;
    for (int i = 0; i < length; ++i)
        out.append(sim::parameters()[address + i]);
    return out;
}

// Each value is narrowed to uint8_t, so callers should pass values from 0 to 255.
void putMemory(int address, const QList<int> &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        sim::parameters()[address + i] = std::uint8_t(bytes[i]);
}

}  // namespace

class TestRadio : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a band number, the first and last items and the count of every frequency
    // list, the start pick of each module, and the start tag type.
    void listsAtShow_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("firstFrequency");
        QTest::addColumn<QString>("lastFrequency");
        QTest::addColumn<int>("frequencyCount");
        QTest::addColumn<QStringList>("frequencies");  // modules 1 to 8
        QTest::addColumn<QString>("tagType");
        const QStringList band1{"2450 MHz", "2460 MHz", "2470 MHz", "2480 MHz"};
        // The default picks of modules 1 to 4 repeat in modules 5 to 8. writeStartValues shows
        // that they are written as bytes 50, 60, 70 and 80.
        QTest::newRow("2.4 GHz") << 1 << "2400 MHz" << "2524 MHz" << 125 << band1 + band1 << "Type 8";
        QTest::newRow("433 MHz") << 0 << "387 MHz" << "464 MHz" << 78 << QStringList(8, "433 MHz") << "Type 10";
        // A band number outside 0 and 1 leaves every frequency list empty with no pick, while the
        // tag type still starts at Type 8.
        QTest::newRow("other band") << 5 << "" << "" << 0 << QStringList(8, "") << "Type 8";
    }
    void listsAtShow()
    {
        QFETCH(int, band);
        QFETCH(QString, firstFrequency);
        QFETCH(QString, lastFrequency);
        QFETCH(int, frequencyCount);
        QFETCH(QStringList, frequencies);
        QFETCH(QString, tagType);
        Tagtune t(0, band);
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl4->currentIndex(), 0);
        QCOMPARE(f.PageControl4->tabText(0), QString("基本参数"));

        // The RSSI list holds -110 to -10, so item i reads -110 + i. Index 0 is "-110", which is
        // also the start pick.
        QCOMPARE(f.ComboBox6->count(), 101);
        QCOMPARE(f.ComboBox6->itemText(1), QString("-109"));
        QCOMPARE(f.ComboBox6->itemText(100), QString("-10"));
        QCOMPARE(f.ComboBox6->currentText(), QString("-110"));
        // Both attenuation lists hold 0 to 31 dB and start at index 0.
        for (QComboBox *list : {f.ComboBox5, f.ComboBox8}) {
            QCOMPARE(list->count(), 32);
            QCOMPARE(list->itemText(31), QString("31 dB"));
            QCOMPARE(list->currentText(), QString("0 dB"));
        }

        const QStringList rates{"250  Kbps", "500  Kbps", "1000 Kbps", "2000 Kbps"};
        const auto all = modules(f);
        for (int m = 0; m < 8; ++m) {
            const ModuleLists &lists = all[m];
            QCOMPARE(lists.frequency->count(), frequencyCount);
            // The first and last items are checked only when the band has a frequency list at all.
            if (frequencyCount) {
                QCOMPARE(lists.frequency->itemText(0), firstFrequency);
                QCOMPARE(lists.frequency->itemText(frequencyCount - 1), lastFrequency);
            }
            QCOMPARE(lists.frequency->currentText(), frequencies[m]);
            QCOMPARE(lists.power->count(), 16);
            QCOMPARE(lists.power->itemText(0), QString("Level 0"));
            QCOMPARE(lists.power->currentText(), QString("Level 15"));
            // The rate texts are compared exactly, including the double space in the first two
            // entries.
            QCOMPARE(items(lists.rate), rates);
            QCOMPARE(lists.rate->currentText(), QString("1000 Kbps"));
            QCOMPARE(lists.tagType->count(), 20);
            QCOMPARE(lists.tagType->itemText(19), QString("Type 20"));
            QCOMPARE(lists.tagType->currentText(), tagType);
            QVERIFY(!lists.frequency->isEditable() && !lists.tagType->isEditable());
        }
    }

    // Module captions and page placement.
    void modulePages()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        const auto all = modules(f);
        for (int m = 0; m < 8; ++m) {
            // A module's frequency list sits directly in a group box titled with the module
            // number, and that box sits on the first or second page.
            auto *box = qobject_cast<QGroupBox *>(all[m].frequency->parentWidget());
            QVERIFY(box);
            QCOMPARE(box->title(), QString("模块%1").arg(m + 1));
            QCOMPARE(box->parentWidget(), m < 4 ? f.TabSheet3 : f.TabSheet8);
        }
    }

    void readFrequency_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("shown");
        // Byte n picks item n of the 2.4 GHz list, which starts at 2400 MHz, so 50 shows "2450
        // MHz". Byte 125 is one past the last of the 125 items, so nothing is shown.
        QTest::newRow("2.4 GHz 50") << 1 << 50 << "2450 MHz";
        QTest::newRow("2.4 GHz 124") << 1 << 124 << "2524 MHz";
        QTest::newRow("2.4 GHz 125") << 1 << 125 << "";
        // The 433 MHz band list starts at 387 MHz, so byte 46 is 387 + 46 = 433 MHz. Byte 78 is
        // past the 78 items.
        QTest::newRow("433 MHz 46") << 0 << 46 << "433 MHz";
        QTest::newRow("433 MHz 77") << 0 << 77 << "464 MHz";
        QTest::newRow("433 MHz 78") << 0 << 78 << "";
    }
    void readFrequency()
    {
        QFETCH(int, band);
        QFETCH(int, byte);
        QFETCH(QString, shown);
        Tagtune t(0, band);
        t.connectOn(1);
        // Only byte 0 of channel 1 and byte 3 of channel 2 carry the row's byte. The other bytes
        // check that modules 2 and 7 take their own offsets.
        putMemory(ParaFrequency1.address, {byte, 0, 1, 2});
        putMemory(ParaFrequency2.address, {3, 4, 5, byte});
        QCOMPARE(t.run(&TForm1::GetChannel1Params).log, QStringList{"查询射频参数成功！"});
        QCOMPARE(t.run(&TForm1::GetChannel2Params).log, QStringList{"查询射频参数成功！"});
        const auto all = modules(*t.form);
        QCOMPARE(all[0].frequency->currentText(), shown);
        // An out-of-range byte must leave no selection at all (index -1), not just an empty text.
        QCOMPARE(all[0].frequency->currentIndex() >= 0, !shown.isEmpty());
        QCOMPARE(all[7].frequency->currentText(), shown);
        QCOMPARE(all[1].frequency->currentIndex(), 0);
        // Module 7 is byte 2 of channel 2, which is 5 here.
        QCOMPARE(all[6].frequency->currentIndex(), 5);
    }

    void readRateLevel_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("power");
        // The high nibble picks the rate index and the low nibble the power level. For 0x2F that
        // is rate 2 ("1000 Kbps") and level 15.
        QTest::newRow("0x2F") << 0x2F << "1000 Kbps" << "Level 15";
        QTest::newRow("0x00") << 0x00 << "250  Kbps" << "Level 0";
        QTest::newRow("0x35") << 0x35 << "2000 Kbps" << "Level 5";
        // 0x4A has rate index 4 and 0xF3 has rate index 15. Neither is in the four-entry rate
        // list, so the rate shows nothing while the level still reads.
        QTest::newRow("high nibble 4") << 0x4A << "" << "Level 10";
        QTest::newRow("high nibble 15") << 0xF3 << "" << "Level 3";
    }
    void readRateLevel()
    {
        QFETCH(int, byte);
        QFETCH(QString, rate);
        QFETCH(QString, power);
        Tagtune t;
        t.connectOn(1);
        // Only module 6's byte varies. 0x10 in the neighbouring bytes is rate 1 and level 0, which
        // module 5 must show.
        putMemory(ParaRateLevel2.address, {0x10, byte, 0x10, 0x10});
        t.run(&TForm1::GetChannel2Params);
        const ModuleLists m6 = modules(*t.form)[5];
        QCOMPARE(m6.rate->currentText(), rate);
        QCOMPARE(m6.power->currentText(), power);
        QCOMPARE(modules(*t.form)[4].rate->currentText(), QString("500  Kbps"));
    }

    void readTagType_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("shown");
        // Byte n shows "Type n", so byte 0 and any byte above 20 fall outside the twenty items.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Type 1";
        QTest::newRow("8") << 8 << "Type 8";
        QTest::newRow("20") << 20 << "Type 20";
        QTest::newRow("21") << 21 << "";
    }
    void readTagType()
    {
        QFETCH(int, byte);
        QFETCH(QString, shown);
        Tagtune t;
        t.connectOn(1);
        // Module 4 takes byte 3 of channel 1. Byte 2 in module 1 checks that a neighbour is not
        // disturbed.
        putMemory(ParaTagType1.address, {2, 2, 2, byte});
        t.run(&TForm1::GetChannel1Params);
        QCOMPARE(modules(*t.form)[3].tagType->currentText(), shown);
        QCOMPARE(modules(*t.form)[0].tagType->currentText(), QString("Type 2"));
    }

    void readBasic_data()
    {
        QTest::addColumn<int>("rssi");
        QTest::addColumn<QString>("shown");
        // The RSSI byte is read as signed: 0xF6 is -10 (index 100) and 0x92 is -110 (index 0).
        // 0x00 and 0x7F are 0 and 127, which are outside -110 to -10.
        QTest::newRow("0xF6") << 0xF6 << "-10";
        QTest::newRow("0x92") << 0x92 << "-110";
        QTest::newRow("0x00") << 0x00 << "";
        QTest::newRow("0x7F") << 0x7F << "";
    }
    void readBasic()
    {
        QFETCH(int, rssi);
        QFETCH(QString, shown);
        Tagtune t;
        t.connectOn(1);
        ui::selectItem(t.form->ComboBox6, 50);  // an older selection does not stay
        putMemory(ParaAttenuation.address, {31, 32});
        // The attenuation pair is 31, which is the last item of ComboBox5, and 32, which is one
        // past the end of ComboBox8.
        putMemory(ParaRssiThreshold.address, {rssi});
        QCOMPARE(t.run(&TForm1::GetRfBasicParams).log, QStringList{"查询射频参数成功！"});
        QCOMPARE(t.form->ComboBox5->currentText(), QString("31 dB"));
        QCOMPARE(t.form->ComboBox8->currentIndex(), -1);
        QCOMPARE(t.form->ComboBox6->currentText(), shown);
        // Together with the selection made first, this shows that an out-of-range byte clears an
        // older pick.
        QCOMPARE(t.form->ComboBox6->currentIndex() >= 0, !shown.isEmpty());
    }

    void writeStartValues_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QList<int>>("frequencies");
        QTest::addColumn<int>("tagType");
        // The expected bytes are the indices of the start picks shown in listsAtShow.
        QTest::newRow("2.4 GHz") << 1 << QList<int>{50, 60, 70, 80} << 8;
        QTest::newRow("433 MHz") << 0 << QList<int>{46, 46, 46, 46} << 10;
    }
    void writeStartValues()
    {
        QFETCH(int, band);
        QFETCH(QList<int>, frequencies);
        QFETCH(int, tagType);
        Tagtune t(0, band);
        t.connectOn(1);
        for (const auto &[routine, pieces] :
             {std::pair{&TForm1::SetChannel1Params, std::array{ParaFrequency1, ParaRateLevel1, ParaTagType1}},
              std::pair{&TForm1::SetChannel2Params, std::array{ParaFrequency2, ParaRateLevel2, ParaTagType2}}}) {
            const GroupRun run = t.run(routine);
            QCOMPARE(run.log, QStringList{"设置射频参数成功！"});
            // The two channels run in turn, and each must touch its frequency, rate/level and
            // tag-type addresses in that order, four bytes each.
            QCOMPARE(run.calls, QString("%1/4 %2/4 %3/4").arg(pieces[0].address).arg(pieces[1].address).arg(pieces[2].address));
            QCOMPARE(memory(pieces[0].address, 4), frequencies);
            // 0x2F is the start rate index 2 in the high nibble and the start level 15 in the low
            // nibble.
            QCOMPARE(memory(pieces[1].address, 4), QList<int>(4, 0x2F));
            QCOMPARE(memory(pieces[2].address, 4), QList<int>(4, tagType));
        }
        // The basic routine writes two attenuation bytes at 198 and then one RSSI byte at 161. The
        // start picks give 0, 0 and 0x92 (-110).
        const GroupRun basic = t.run(&TForm1::SetRfBasicParams);
        QCOMPARE(basic.log, QStringList{"设置射频参数成功！"});
        QCOMPARE(basic.calls, QString("198/2 161/1"));
        QCOMPARE(memory(ParaAttenuation.address, 2), (QList<int>{0, 0}));
        QCOMPARE(memory(ParaRssiThreshold.address, 1), QList<int>{0x92});
    }

    // Picks are written as their indices; -10 is the signed byte 0xF6.
    void writePicks()
    {
        Tagtune t;
        t.connectOn(1);
        TForm1 &f = *t.form;
        ui::selectItem(f.ComboBox5, 31);
        ui::selectItem(f.ComboBox8, 7);
        // Index 100 of the RSSI list is -10, which is stored as 0xF6.
        ui::selectItem(f.ComboBox6, 100);
        t.run(&TForm1::SetRfBasicParams);
        QCOMPARE(memory(ParaAttenuation.address, 2), (QList<int>{31, 7}));
        QCOMPARE(memory(ParaRssiThreshold.address, 1), QList<int>{0xF6});
        const ModuleLists m8 = modules(f)[7];
        // Module 8 is the last byte of channel 2.
        ui::selectItem(m8.frequency, 124);
        ui::selectItem(m8.power, 3);
        ui::selectItem(m8.rate, 3);
        ui::selectItem(m8.tagType, 19);
        t.run(&TForm1::SetChannel2Params);
        QCOMPARE(sim::parameters()[ParaFrequency2.address + 3], 124);
        // Rate index 3 and level 3 pack as 0x33. Tag-type index 19 is "Type 20" and is stored as
        // 20.
        QCOMPARE(sim::parameters()[ParaRateLevel2.address + 3], 0x33);
        QCOMPARE(sim::parameters()[ParaTagType2.address + 3], 20);
    }

    // Lists left empty by a read write index -1, low 8 bits kept.
    void writeAfterEmptyRead()
    {
        Tagtune t;
        t.connectOn(1);
        // Byte 200 is beyond the frequency list, so module 1 reads with no pick.
        putMemory(ParaFrequency1.address, {200, 0, 0, 0});
        // The high nibble 15 leaves module 1's rate unpicked, while its level 3 is picked.
        putMemory(ParaRateLevel1.address, {0xF3, 0x2F, 0x2F, 0x2F});
        // Tag type 0 leaves module 1's tag list unpicked.
        putMemory(ParaTagType1.address, {0, 8, 8, 8});
        putMemory(ParaAttenuation.address, {40, 3});
        t.run(&TForm1::GetChannel1Params);
        t.run(&TForm1::GetRfBasicParams);
        // Every byte is overwritten before the write, so the expected bytes can only come from the
        // lists.
        sim::parameters().fill(0x55);
        QCOMPARE(t.run(&TForm1::SetChannel1Params).log, QStringList{"设置射频参数成功！"});
        // The unpicked frequency comes back as 255, the low byte of index -1.
        QCOMPARE(memory(ParaFrequency1.address, 4), (QList<int>{255, 0, 0, 0}));
        // Writing the unpicked rate with level 3 reproduces 0xF3.
        QCOMPARE(memory(ParaRateLevel1.address, 4), (QList<int>{0xF3, 0x2F, 0x2F, 0x2F}));
        // The unpicked tag type writes 0, the value -1 + 1 that matches "Type n" being stored as
        // n.
        QCOMPARE(memory(ParaTagType1.address, 4), (QList<int>{0, 8, 8, 8}));
        t.run(&TForm1::SetRfBasicParams);
        // Attenuation 40 was past ComboBox5's 0 to 31, so it writes 255. The 3 that ComboBox8 kept
        // is written unchanged.
        QCOMPARE(memory(ParaAttenuation.address, 2), (QList<int>{255, 3}));
    }

    // An RSSI list without a selection offers no threshold: nothing goes to 161, and the log says so.
    void writeWithoutRssi()
    {
        // RSSI byte 0 is outside -110 to -10, so the read leaves ComboBox6 unpicked.
        Tagtune t;
        t.connectOn(1);
        putMemory(ParaRssiThreshold.address, {0});
        t.run(&TForm1::GetRfBasicParams);
        QCOMPARE(t.form->ComboBox6->currentIndex(), -1);
        const GroupRun run = t.run(&TForm1::SetRfBasicParams);
        // The attenuation bytes are still written. Only the RSSI step is skipped, and memory at
        // the RSSI address stays 0.
        QCOMPARE(run.calls, QString("198/2"));
        QCOMPARE(run.log, (QStringList{"未选择RSSI参数，RSSI参数未设置！", "设置射频参数失败！"}));
        QCOMPARE(sim::parameters()[ParaRssiThreshold.address], 0);
    }

    // A failing value of -1 means that no address fails. Otherwise the fixture fails the access at
    // that address.
    void failures_data()
    {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("calls");
        const Routine setBasic = &TForm1::SetRfBasicParams, getBasic = &TForm1::GetRfBasicParams;
        const Routine set1 = &TForm1::SetChannel1Params, get1 = &TForm1::GetChannel1Params;
        const Routine set2 = &TForm1::SetChannel2Params, get2 = &TForm1::GetChannel2Params;
        // The call lists show that the remaining addresses are still reached after a failure at
        // the first one, for example 161 after 198.
        QTest::newRow("set basic ok") << setBasic << -1 << "" << "198/2 161/1";
        QTest::newRow("set 198") << setBasic << 198 << "设置衰减系数失败 !" << "198/2 161/1";
        QTest::newRow("set 161") << setBasic << 161 << "设置RSSI参数失败！" << "198/2 161/1";
        QTest::newRow("get basic ok") << getBasic << -1 << "" << "198/2 161/1";
        QTest::newRow("get 198") << getBasic << 198 << "查询通道衰减系数失败 !" << "198/2 161/1";
        QTest::newRow("get 161") << getBasic << 161 << "查询RSSI参数失败！" << "198/2 161/1";
        QTest::newRow("set 216") << set1 << 216 << "设置频率参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("set 208") << set1 << 208 << "设置功率和速率参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("set 200") << set1 << 200 << "设置标签类型参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("get 216") << get1 << 216 << "查询频率参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("get 208") << get1 << 208 << "查询功率和速率参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("get 200") << get1 << 200 << "查询标签类型参数失败！" << "216/4 208/4 200/4";
        QTest::newRow("set 212") << set2 << 212 << "设置功率和速率参数失败！" << "220/4 212/4 204/4";
        QTest::newRow("get 220") << get2 << 220 << "查询频率参数失败！" << "220/4 212/4 204/4";
        QTest::newRow("get 204") << get2 << 204 << "查询标签类型参数失败！" << "220/4 212/4 204/4";
    }
    void failures()
    {
        QFETCH(Routine, routine);
        QFETCH(int, failing);
        QFETCH(QString, line);
        QFETCH(QString, calls);
        Tagtune t;
        t.connectOn(1);
        // Picks the read or the write pair of overall success and failure lines for
        // verifyFailureRow.
        const bool isGet = routine == &TForm1::GetRfBasicParams || routine == &TForm1::GetChannel1Params ||
                           routine == &TForm1::GetChannel2Params;
        const GroupRun run = t.run(routine, failing);
        verifyFailureRow(run, line, failing >= 0, isGet ? "查询射频参数成功！" : "设置射频参数成功！",
                         isGet ? "查询射频参数失败！" : "设置射频参数失败！", calls);
    }

    // A failed read leaves its own lists as they were; the others take the reader's values.
    void failedReadKeepsItsLists()
    {
        Tagtune t;
        t.connectOn(1);
        putMemory(ParaFrequency1.address, {1, 1, 1, 1});
        putMemory(ParaRateLevel1.address, {0x01, 0x01, 0x01, 0x01});
        putMemory(ParaTagType1.address, {1, 1, 1, 1});
        // Channel 1's rate/level read fails, while the frequency and tag-type reads on either side
        // of it still apply.
        t.run(&TForm1::GetChannel1Params, ParaRateLevel1.address);
        const ModuleLists m1 = modules(*t.form)[0];
        QCOMPARE(m1.frequency->currentText(), QString("2401 MHz"));
        // Level 15 and 1000 Kbps are the start picks, so the 0x01 bytes never reached module 1's
        // rate or power.
        QCOMPARE(m1.power->currentText(), QString("Level 15"));
        QCOMPARE(m1.rate->currentText(), QString("1000 Kbps"));
        QCOMPARE(m1.tagType->currentText(), QString("Type 1"));
    }

    // The buttons reach the routine of the inner page shown.
    void dispatchByInnerPage()
    {
        Tagtune t;
        t.connectOn(1);
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        // Inner page 2 holds modules 5 to 8. Its journal shows that BitBtn3 reaches a channel 2
        // routine.
        f.PageControl4->setCurrentIndex(2);
        sim::clearJournal();
        f.BitBtn3Click();
        QCOMPARE(parameterCalls(), QString("220/4 212/4 204/4"));
        f.PageControl4->setCurrentIndex(0);
        sim::clearJournal();
        // With inner page 0, BitBtn4 runs a basic routine, touching 198 and 161.
        f.BitBtn4Click();
        QCOMPARE(parameterCalls(), QString("198/2 161/1"));
    }
};

QTEST_MAIN(TestRadio)
#include "tst_radio.moc"
