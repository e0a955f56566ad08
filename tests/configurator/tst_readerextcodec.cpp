/*
 * Checks the reader-ext codec: the encryption mode byte and its inverse, the key digit limit for
 * each mode, hex text to key bytes, and the tag range as eight bytes. Each test compares a
 * helper's result with numbers worked out by hand.
 */
#include "ReaderExtCodec.h"

#include <QTest>

using Bytes = std::vector<std::uint8_t>;
Q_DECLARE_METATYPE(Bytes)

class TestReaderExtCodec : public QObject {
    Q_OBJECT
private slots:
    void modeByte_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("staticStorage");
        QTest::addColumn<int>("byte");
        QTest::newRow("none") << 0 << false << 0;
        // The rows fit the index plus 128 for static storage, kept to one byte: 2 + 128 = 130, and
        // -1 gives 255 alone or 127 with static.
        QTest::newRow("shared, static") << 2 << true << 130;
        QTest::newRow("customer") << 3 << false << 3;
        QTest::newRow("no item") << -1 << false << 255;
        QTest::newRow("no item, static") << -1 << true << 127;
    }
    void modeByte()
    {
        QFETCH(int, index);
        QFETCH(bool, staticStorage);
        QFETCH(int, byte);
        QCOMPARE(int(readerext::modeByte(index, staticStorage)), byte);
    }

    void modeOf()
    {
        QCOMPARE(readerext::modeIndexOf(131), 3);
        QVERIFY(readerext::staticStorageOf(131));
        // Bit 7 is the static flag and the other seven bits are the index, so 127 gives index 127
        // with no static flag.
        QCOMPARE(readerext::modeIndexOf(127), 127);
        QVERIFY(!readerext::staticStorageOf(127));
    }

    void keyDigitLimit()
    {
        const QList<int> limits{0, 0, 16, 32};
        for (int mode = -1; mode < 4; ++mode)
            QCOMPARE(readerext::keyDigitLimit(mode), mode < 0 ? 0 : limits[mode]);
    }

    void keyBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("empty") << "" << Bytes{};
        QTest::newRow("one digit") << "7" << Bytes{};
        QTest::newRow("five digits") << "A1B2C" << Bytes{0xA1, 0xB2};
        QTest::newRow("lines joined") << "A\n1B\r\n2" << Bytes{0xA1, 0xB2};
        // 34 digits yield only 16 bytes, and an odd last digit is dropped, as the five-digit row
        // shows.
        QTest::newRow("34 digits") << QString(34, u'F') << Bytes(16, 0xFF);
    }
    void keyBytes()
    {
        QFETCH(QString, text);
        QFETCH(Bytes, bytes);
        QCOMPARE(readerext::keyBytes(text), bytes);
    }

    void tagRangeBytes()
    {
        const std::array<std::uint8_t, 8> range{0, 0, 3, 232, 0, 0, 78, 32};
        // Each bound is four bytes, high byte first: 1000 is 0x03E8, giving 3 and 232; 20000 is
        // 0x4E20, giving 78 and 32; -1 is all 0xFF.
        QCOMPARE(readerext::tagRangeBytes(1000, 20000), range);
        const std::array<std::uint8_t, 8> extremes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF};
        QCOMPARE(readerext::tagRangeBytes(-1, 2147483647), extremes);
    }
};

QTEST_APPLESS_MAIN(TestReaderExtCodec)
#include "tst_readerextcodec.moc"
