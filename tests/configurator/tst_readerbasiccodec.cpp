/*
 * Table-driven checks of the reader-basic codec, which packs an IdMatchControl of five flags into
 * one byte, reads a byte back into the flags, and packs two relay flags into bits 0 and 1. The
 * rows fix the layout: match is 1, mismatch 2, continuous alarm 4, relay 1 is 16, relay 2 is 32,
 * and a mismatch without a continuous alarm adds 8.
 */
#include "ReaderBasicCodec.h"

#include <QTest>

using readerbasic::IdMatchControl;

Q_DECLARE_METATYPE(IdMatchControl)

class TestReaderBasicCodec : public QObject {
    Q_OBJECT
private slots:
    void idMatchByte_data()
    {
        QTest::addColumn<IdMatchControl>("control");
        QTest::addColumn<int>("byte");
        // match, mismatch, continuous alarm, relay 1, relay 2
        QTest::newRow("mismatch, relay 2, one alarm") << IdMatchControl{false, true, false, false, true} << 42;
        QTest::newRow("mismatch, both relays, continuous") << IdMatchControl{false, true, true, true, true} << 54;
        // The alarm and relay flags count only with a mismatch, so a match with all of them set
        // still gives 1.
        QTest::newRow("match alone") << IdMatchControl{true, false, true, true, true} << 1;
        QTest::newRow("neither") << IdMatchControl{false, false, false, true, true} << 0;
        QTest::newRow("both: mismatch wins") << IdMatchControl{true, true, true, false, false} << 6;
    }
    void idMatchByte()
    {
        QFETCH(IdMatchControl, control);
        QFETCH(int, byte);
        QCOMPARE(int(readerbasic::idMatchByte(control)), byte);
    }

    void idMatchOf()
    {
        const IdMatchControl all = readerbasic::idMatchOf(0xFF);
        QVERIFY(all.match && all.mismatch && all.continuousAlarm && all.relay1 && all.relay2);
        const IdMatchControl oneAlarm = readerbasic::idMatchOf(8 + 16);  // bit 3 is not read
        QVERIFY(!oneAlarm.match && !oneAlarm.mismatch && !oneAlarm.continuousAlarm && oneAlarm.relay1 &&
                !oneAlarm.relay2);
        const IdMatchControl three = readerbasic::idMatchOf(3);
        // Bits 0 and 1 are read independently, so 3 sets both match and mismatch.
        QVERIFY(three.match && three.mismatch);
    }

    void relayBits()
    {
        QCOMPARE(int(readerbasic::relayBits(false, false)), 0);
        QCOMPARE(int(readerbasic::relayBits(true, false)), 1);
        QCOMPARE(int(readerbasic::relayBits(false, true)), 2);
        QCOMPARE(int(readerbasic::relayBits(true, true)), 3);
    }
};

QTEST_APPLESS_MAIN(TestReaderBasicCodec)
#include "tst_readerbasiccodec.moc"
