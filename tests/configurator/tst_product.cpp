/*
 * Tests the product page in window mode 1. It covers the product codec's pure functions, what the
 * page shows at start, and how model picks refill the serial head. It also covers how
 * SetProductParams and GetProductParams move the serial, board id and code, version, MAC, magic
 * and marker through simulated reader memory. Tagtune builds the form and connectOn connects it.
 * t.run runs one routine, optionally failing an address, and returns its log and its
 * address/length call list. memory and putMemory read and poke simulated memory directly, so tests
 * can seed a read or check a write without going through the page.
 */
#include "Fixture.h"

#include "Lists.h"
#include "ParaTable.h"
#include "ProductCodec.h"

#include <QDate>

using namespace param;

namespace {

// Serial heads end with the current two-digit year and month, such as 2403 for March 2024.
QString yearMonth()
{
    return QDate::currentDate().toString("yyMM");
}

QByteArray memory(int address, int length)
{
    return QByteArray(reinterpret_cast<const char *>(sim::parameters().data()) + address, length);
}

void putMemory(int address, const QByteArray &bytes)
{
    std::copy(bytes.begin(), bytes.end(), sim::parameters().begin() + address);
}

// The write order of SetProductParams: serial, board id, board code, version, MAC, magic, marker.
const QString AllWrites = "32/16 103/1 105/1 104/1 172/6 96/2 106/4";

}  // namespace

class TestProduct : public QObject {
    Q_OBJECT
private slots:
    void codec()
    {
        // The head is the model's serial text plus yyMM, so model 1 on 15 March 2024 gives
        // QZX7325E and 2403.
        QCOMPARE(product::serialHead(1, QDate(2024, 3, 15)), QString("QZX7325E2403"));
        QCOMPARE(product::serialHead(2, QDate(2031, 11, 1)), QString("QZX7335X3111"));
        QCOMPARE(product::modelText("QZX7335X"), QString("QZX-7335X"));
        QCOMPARE(product::sequenceText(0), QString("0000"));
        QCOMPARE(product::sequenceText(12345), QString("12345"));
        QCOMPARE(product::pcbIndexOf(20), 1);
        // 21 has no place in the board list, so its index is -1.
        QCOMPARE(product::pcbIndexOf(21), -1);
        // The first four MAC bytes are the first argument in big-endian order, and the last two
        // are the second argument.
        const auto mac = product::macBytes(0x7FFFFFFE, 0x1234);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(mac.data()), 6), QByteArray("\x7F\xFF\xFF\xFE\x12\x34", 6));
    }

    void pageAtShow()
    {
        Tagtune t(1);
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl1->currentIndex(), 0);
        QVERIFY(f.Panel9->isVisible());
        QCOMPARE(f.ComboBox14->currentText(), QString("QZX-7315E"));
        QCOMPARE(f.Edit17->text(), "QZX7315E" + yearMonth());
        QVERIFY(f.Edit17->isReadOnly());
        QCOMPARE(f.Edit18->text(), QString("0001"));
        QCOMPARE(ui::textLimit(f.Edit18), 4);
        // The magic list shows 6461, which is 0x19*256+0x3D, and a write stores it as those two
        // bytes.
        QCOMPARE(f.ComboBox20->currentText(), QString("6461"));
        QCOMPARE(f.ComboBox16->currentText(), QString("QZX_PCB_031"));
        // The version list's index is the version byte, so 0 shows V1.0 and 9 shows V1.9. Item 10
        // has empty text.
        QCOMPARE(f.ComboBox17->count(), 11);
        QCOMPARE(f.ComboBox17->itemText(10), QString());
        QCOMPARE(f.ComboBox17->currentText(), QString("V1.0"));
    }

    // The user's pick and the defaults button fill the serial's head; code changes of the list do not.
    void modelChange()
    {
        Tagtune t(1);
        TForm1 &f = *t.form;
        f.ComboBox14->setFocus();
        // The user's step down from model 0 to 1 refills the head, while selecting item 3 from
        // code below leaves it unchanged.
        QTest::keyClick(f.ComboBox14, Qt::Key_Down);
        QCOMPARE(f.Edit17->text(), "QZX7325E" + yearMonth());
        ui::selectItem(f.ComboBox14, 3);
        QCOMPARE(f.Edit17->text(), "QZX7325E" + yearMonth());
        // The defaults button puts the model back at 1 and refills the head from it.
        f.BitBtn1Click();
        QCOMPARE(f.ComboBox14->currentIndex(), 1);
        QCOMPARE(f.Edit17->text(), "QZX7325E" + yearMonth());
    }

    void write_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("padded");
        QTest::newRow("1") << "1" << "0001";
        QTest::newRow("7") << "7" << "0007";
        // Empty, non-numeric and negative sequences fall back to 0001, while 0 keeps its own
        // padding.
        QTest::newRow("empty") << "" << "0001";
        QTest::newRow("1234") << "1234" << "1234";
        QTest::newRow("0") << "0" << "0000";
        QTest::newRow("no number") << "1a" << "0001";
        QTest::newRow("negative") << "-5" << "0001";
    }
    void write()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, padded);
        Tagtune t(1);
        t.connectOn(1);
        TForm1 &f = *t.form;
        f.BitBtn1Click();  // model 1
        f.Edit18->setText(sequence);
        const GroupRun run = t.run(&TForm1::SetProductParams);
        QCOMPARE(run.log, QStringList{"设置产品参数成功 !"});
        QCOMPARE(run.calls, AllWrites);
        QCOMPARE(f.Edit18->text(), padded);
        // The 16 serial bytes are the 12-character head followed by the padded sequence.
        QCOMPARE(memory(ParaSerial.address, 16), ("QZX7325E" + yearMonth() + padded).toLatin1());
        const int n = padded.toInt();
        const QByteArray mac = memory(ParaMac.address, 6);
        // The MAC's top bit stays clear, and its last two bytes carry the sequence big-endian, so
        // 1234 gives 0x04,0xD2.
        QVERIFY(std::uint8_t(mac[0]) < 128);
        QCOMPARE(mac.mid(4), QByteArray().append(char(n >> 8)).append(char(n & 0xFF)));
        // The default board QZX_PCB_031 is written as id 31 with code 20, and V1.0 is written as
        // version 0.
        QCOMPARE(memory(ParaPcbId.address, 1), QByteArray(1, 31));
        QCOMPARE(memory(ParaPcbCode.address, 1), QByteArray(1, 20));
        QCOMPARE(memory(ParaPcbVersion.address, 1), QByteArray(1, 0));
        QCOMPARE(memory(ParaMagic.address, 2), QByteArray("\x19\x3D", 2));
        QCOMPARE(memory(ParaProductMarker.address, 4),
                 QByteArray(reinterpret_cast<const char *>(product::ProductMarker.data()), 4));
    }

    // Every write sends a fresh random part; board, version and magic as picked.
    void writeAgain()
    {
        Tagtune t(1);
        t.connectOn(1);
        TForm1 &f = *t.form;
        t.run(&TForm1::SetProductParams);
        // Only the first four bytes are compared, because the last two follow the sequence, which
        // stays the same.
        const QByteArray first = memory(ParaMac.address, 4);
        ui::selectItem(f.ComboBox16, 5);
        ui::selectItem(f.ComboBox17, 10);
        t.run(&TForm1::SetProductParams);
        QVERIFY(memory(ParaMac.address, 4) != first);
        // Board item 5 writes id 35 and code 23, and version item 10 writes 10.
        QCOMPARE(memory(ParaPcbId.address, 1), QByteArray(1, 35));
        QCOMPARE(memory(ParaPcbCode.address, 1), QByteArray(1, 23));
        QCOMPARE(memory(ParaPcbVersion.address, 1), QByteArray(1, 10));
    }

    void writeFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("calls");
        QTest::newRow("32") << 32 << "设置产品序列号参数失败 !" << AllWrites;
        // A failed board id write means no board code write at 105 follows.
        QTest::newRow("103 skips 105") << 103 << "设置PCB主板标识参数失败 !" << "32/16 103/1 104/1 172/6 96/2 106/4";
        QTest::newRow("105") << 105 << "设置PCB主板标识参数失败 !" << AllWrites;
        QTest::newRow("104") << 104 << "设置PCB主板版本参数失败 !" << AllWrites;
        // The MAC, magic and marker rows expect no line of their own.
        QTest::newRow("MAC") << 172 << "" << AllWrites;
        QTest::newRow("magic") << 96 << "" << AllWrites;
        QTest::newRow("marker") << 106 << "" << AllWrites;
    }
    void writeFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        QFETCH(QString, calls);
        Tagtune t(1);
        t.connectOn(1);
        verifyFailureRow(t.run(&TForm1::SetProductParams, failing), line, true, "设置产品参数成功 !",
                         "设置产品参数失败 !", calls);
    }

    // A magic number the list lacks leaves it empty; a write then sends nothing at 96 and fails.
    void magicWithoutSelection()
    {
        Tagtune t(1);
        t.connectOn(1);
        putMemory(ParaMagic.address, QByteArray("\x00\x01", 2));
        QCOMPARE(t.run(&TForm1::GetProductParams).log.last(), QString("查询产品参数成功 !"));
        QCOMPARE(t.form->ComboBox20->currentIndex(), -1);
        const GroupRun run = t.run(&TForm1::SetProductParams);
        // With no magic picked, 96/2 is skipped and the routine logs only the failure summary.
        QCOMPARE(run.calls, QString("32/16 103/1 105/1 104/1 172/6 106/4"));
        QCOMPARE(run.log, QStringList{"设置产品参数失败 !"});
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("model");
        // The first 12 serial bytes are the head and the last 4 are the sequence. A head from an
        // older month, 1907, still reads as valid.
        QTest::newRow("row 0, an older month") << QByteArray("QZX7315E19070042") << true << "QZX-7315E";
        // A valid serial whose model the list lacks leaves the model list with no current item.
        QTest::newRow("row 2") << QByteArray("QZX7335X24030001") << true << "";
        QTest::newRow("year 2005") << QByteArray("QZX7315E05030001") << false << "";
        QTest::newRow("lower case") << QByteArray("qZX7315E24030001") << false << "";
        QTest::newRow("zero bytes") << QByteArray(16, '\0') << false << "";
    }
    void read()
    {
        QFETCH(QByteArray, serial);
        QFETCH(bool, valid);
        QFETCH(QString, model);
        Tagtune t(1);
        t.connectOn(1);
        TForm1 &f = *t.form;
        const QString before = f.Edit17->text();
        putMemory(ParaSerial.address, serial);
        putMemory(ParaPcbId.address, QByteArray(1, 20));
        putMemory(ParaPcbVersion.address, QByteArray(1, 9));
        putMemory(ParaMagic.address, QByteArray("\x19\x3D", 2));
        const GroupRun run = t.run(&TForm1::GetProductParams);
        // The read covers only the serial, board id, version and magic. The board code, MAC and
        // marker are not read.
        QCOMPARE(run.calls, QString("32/16 103/1 104/1 96/2"));
        QStringList expected{"查询产品参数成功 !"};
        // An invalid serial logs its own line before the success summary and leaves the head,
        // sequence and model as they were.
        if (!valid)
            expected.prepend("产品标志参数无效 !");
        QCOMPARE(run.log, expected);
        QCOMPARE(f.Edit17->text(), valid ? QString::fromLatin1(serial.left(12)) : before);
        QCOMPARE(f.Edit18->text(), valid ? QString::fromLatin1(serial.mid(12)) : QString("0001"));
        QCOMPARE(f.ComboBox14->currentText(), valid ? model : QString("QZX-7315E"));
        QCOMPARE(f.ComboBox14->currentIndex() >= 0, !valid || !model.isEmpty());
        // Board id 20 sits at index 1, version 9 shows V1.9, and magic 0x193D shows 6461.
        QCOMPARE(f.ComboBox16->currentText(), QString("QZX_PCB_020"));
        QCOMPARE(f.ComboBox17->currentText(), QString("V1.9"));
        QCOMPARE(f.ComboBox20->currentText(), QString("6461"));
    }

    // Unknown board ids keep the list; a version above 10 empties its list.
    void readOutOfRange()
    {
        Tagtune t(1);
        t.connectOn(1);
        putMemory(ParaPcbId.address, QByteArray(1, 19));
        putMemory(ParaPcbVersion.address, QByteArray(1, 11));
        t.run(&TForm1::GetProductParams);
        QCOMPARE(t.form->ComboBox16->currentText(), QString("QZX_PCB_031"));
        QCOMPARE(t.form->ComboBox17->currentIndex(), -1);
    }

    void readFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        QTest::newRow("32") << 32 << "查询产品标志参数失败 !";
        QTest::newRow("103") << 103 << "查询PCB主板标识参数失败 !";
        QTest::newRow("104") << 104 << "查询PCB板版本参数失败 !";
        QTest::newRow("magic") << 96 << "";
    }
    void readFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        Tagtune t(1);
        t.connectOn(1);
        putMemory(ParaSerial.address, QByteArray("QZX7315R24030009"));
        putMemory(ParaPcbId.address, QByteArray(1, 18));
        putMemory(ParaPcbVersion.address, QByteArray(1, 1));
        verifyFailureRow(t.run(&TForm1::GetProductParams, failing), line, true, "查询产品参数成功 !",
                         "查询产品参数失败 !", "32/16 103/1 104/1 96/2");
        // A failed read leaves its control as it was: sequence 0001, board index 2 or version
        // index 0. Otherwise the seeded id 18 gives index 0 and version 1 gives index 1.
        QCOMPARE(t.form->Edit18->text(), QString(failing == 32 ? "0001" : "0009"));
        QCOMPARE(t.form->ComboBox16->currentIndex(), failing == 103 ? 2 : 0);
        QCOMPARE(t.form->ComboBox17->currentIndex(), failing == 104 ? 0 : 1);
    }
};

QTEST_MAIN(TestProduct)
#include "tst_product.moc"
