/*
 * Checks the records conversions between raw reader bytes and values or text: tag ids as signed
 * 32-bit numbers, most significant byte first, in decimal and hex; long ids and passwords; status
 * flag bits; signal strength; version strings; and the reader's date-time record. Each _data table
 * feeds a fetching test, and impossible dates must throw ui::ConvertError with a fixed message.
 */
#include "Records.h"
#include "TestSupport.h"

#include <QTest>

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void tagIdText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        // A value of 0x00003039 gives 12345, while 0x80000000 and 0xFFFFFFFE come out negative
        // because the value is signed.
        QTest::newRow("small") << QByteArray("\x00\x00\x30\x39", 4) << "12345" << "00003039";
        QTest::newRow("most negative") << QByteArray("\x80\x00\x00\x00", 4) << "-2147483648" << "80000000";
        QTest::newRow("minus two") << QByteArray("\xFF\xFF\xFF\xFE", 4) << "-2" << "FFFFFFFE";
        QTest::newRow("largest") << QByteArray("\x7F\xFF\xFF\xFF", 4) << "2147483647" << "7FFFFFFF";
        // The decimal text is computed rather than written out, and the hex keeps all eight
        // upper-case digits, leading zeros included.
        QTest::newRow("letters") << QByteArray("\xAB\xCD\xEF\x01", 4) << QString::number(qint32(0xABCDEF01u))
                                 << "ABCDEF01";
    }
    void tagIdText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        TagId id;
        memcpy(id.bytes, bytes.constData(), 4);
        QCOMPARE(records::tagIdDecimal(id), decimal);
        QCOMPARE(records::tagIdHex(id), hex);
        // and back: the value gives the same bytes, most significant first
        const TagId back = records::tagIdFromValue(std::uint32_t(records::tagIdValue(id)));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(back.bytes), 4), bytes);
    }

    void longTagIdAndPassword()
    {
        const LongTagId longId{{0, 0, 0, 0, 0, 0, 0x12, 0x34}};
        QCOMPARE(records::longTagIdHex(longId), QString("0000000000001234"));
        // The short id comes from the trailing bytes of the long id: 0x12 and 0x34 give 0x1234,
        // which is 4660.
        QCOMPARE(records::tagIdDecimal(records::tagIdOf(longId)), QString("4660"));
        const TagPassword p = records::passwordFromValue(0xFFFFFFFDu);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.bytes), 4), QByteArray("\xFF\xFF\xFF\xFD", 4));
    }

    void flagsRssiVersion()
    {
        // The strength byte is signed: 0xC4 is 196, and 196 less 256 gives -60, while 0x7F stays
        // 127.
        QCOMPARE(records::rssiValue(0xC4), -60);
        QCOMPARE(records::rssiValue(0x7F), 127);
        const std::uint8_t flags = 0x95;  // vibration, tamper, rssi valid, battery ok
        QVERIFY(records::vibration(flags) && records::tamper(flags) && records::rssiValid(flags) &&
                records::batteryOk(flags));
        // Each of these values holds only bits that 0x95 leaves clear, so every reading must be
        // false.
        QVERIFY(!records::vibration(0x02) && !records::tamper(0x08) && !records::rssiValid(0x20) &&
                !records::batteryOk(0x40));
        QCOMPARE(records::versionText(ReaderVersion{{1, 200, 0, 255}}), QString("V1.200.0.255"));
    }

    void dateTimeFromClock()
    {
        const QDateTime pc(QDate(2009, 7, 8), QTime(10, 15, 30, 999));
        const ReaderDateTime r = records::readerDateTimeFrom(pc);
        const QByteArray bytes(reinterpret_cast<const char *>(&r), sizeof r);
        QCOMPARE(bytes, QByteArray("\xD9\x07\x00\x00\x07\x08\x0A\x0F\x1E\x00\x00\x00", 12));
        // The milliseconds are dropped, so 999 ms is cut off when the record is read back.
        QCOMPARE(records::dateTimeFromReader(r), QDateTime(QDate(2009, 7, 8), QTime(10, 15, 30)));
    }

    void dateTimeYearFromLowBits()
    {
        // The year differs from the clock test only in its last two bytes and still reads as 2009,
        // so only the first two year bytes count, and the trailing bytes are ignored.
        ReaderDateTime r{{0xD9, 0x07, 0x05, 0x01}, 12, 31, 23, 59, 59, {1, 2, 3}};
        QCOMPARE(records::dateTimeFromReader(r), QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59)));
    }

    void impossibleDateTime_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("message");
        QTest::newRow("month 0") << 0 << 1 << 0 << "Invalid argument to date encode";
        QTest::newRow("31 June") << 6 << 31 << 0 << "Invalid argument to date encode";
        QTest::newRow("hour 24") << 6 << 1 << 24 << "Invalid argument to time encode";
    }
    void impossibleDateTime()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(QString, message);
        // Minute and second stay 0, so each row breaks exactly one field.
        ReaderDateTime r{{0xD9, 0x07, 0, 0}, std::uint8_t(month), std::uint8_t(day), std::uint8_t(hour), 0, 0, {}};
        try {
            records::dateTimeFromReader(r);
            QFAIL("no error");
        } catch (const ui::ConvertError &e) {
            QCOMPARE(e.message(), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
