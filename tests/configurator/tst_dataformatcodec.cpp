/*
 * Checks the byte codecs behind the data format page with Qt Test: the eight-box bit mask, the tag
 * window byte that packs a start and a count, and the hex code text held as up to four bytes. Each
 * codec is tested in both directions, and the mask round trip checks that the two directions undo
 * each other.
 */
#include "DataFormatCodec.h"

#include <QTest>

using Bytes = std::vector<std::uint8_t>;
Q_DECLARE_METATYPE(Bytes)

class TestDataFormatCodec : public QObject {
    Q_OBJECT
private slots:
    void masks()
    {
        QCOMPARE(bitMask({}), std::uint8_t(0));
        // Box i maps to bit i, so the first and last boxes give 0x01 + 0x80 = 0x81.
        QCOMPARE(bitMask({true, false, false, false, false, false, false, true}), std::uint8_t(0x81));
        QCOMPARE(maskBits(0x90), (std::array<bool, 8>{false, false, false, false, true, false, false, true}));
        for (int m : {0x00, 0x5A, 0xFF})
            QCOMPARE(bitMask(maskBits(std::uint8_t(m))), std::uint8_t(m));
    }

    void tagWindow_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("byte");
        // The byte is start * 16 + count + 1: start 7, count 7 gives 0x70 + 0x08 = 0x78.
        QTest::newRow("start 0, 8 bytes") << 0 << 7 << 0x08;
        QTest::newRow("start 7, 8 bytes") << 7 << 7 << 0x78;
        QTest::newRow("start 3, 1 byte") << 3 << 0 << 0x31;
        QTest::newRow("no start") << -1 << 7 << 0xF8;  // -16 + 8, low 8 bits
        QTest::newRow("no count") << 2 << -1 << 0x20;
    }
    void tagWindow()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, byte);
        QCOMPARE(int(tagWindowByte(start, count)), byte);
    }

    void tagWindowRead()
    {
        // Reading reverses it: 0x9F gives start 9 and count 15 - 1 = 14, and 0x00 gives count -1.
        QCOMPARE(tagWindowIndices(0x78).start, 7);
        QCOMPARE(tagWindowIndices(0x78).count, 7);
        QCOMPARE(tagWindowIndices(0x00).count, -1);
        QCOMPARE(tagWindowIndices(0x9F).start, 9);
        QCOMPARE(tagWindowIndices(0x9F).count, 14);
    }

    void codeBytesOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("empty") << "" << Bytes{};
        QTest::newRow("one digit") << "7" << Bytes{};
        // Only whole digit pairs count, and at most four bytes are kept.
        QTest::newRow("odd") << "12345" << Bytes{0x12, 0x34};
        QTest::newRow("full") << "AA0012FF" << Bytes{0xAA, 0x00, 0x12, 0xFF};
        QTest::newRow("pasted past the field") << "0102030405" << Bytes{1, 2, 3, 4};
    }
    void codeBytesOfText()
    {
        QFETCH(QString, text);
        QFETCH(Bytes, bytes);
        QCOMPARE(codeBytes(text), bytes);
    }

    void codeTextOfBytes_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("text");
        // Text stops at the first 0xFF byte and covers at most four bytes.
        QTest::newRow("stops at FF") << Bytes{0xAA, 0xFF, 0x12, 0x34} << "AA";
        QTest::newRow("last FF") << Bytes{0x01, 0x02, 0x0C, 0xFF} << "01020C";
        QTest::newRow("none FF") << Bytes{0x00, 0x9A, 0xFE, 0x10} << "009AFE10";
        QTest::newRow("all FF") << Bytes{0xFF, 0xFF, 0xFF, 0xFF} << "";
    }
    void codeTextOfBytes()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, text);
        QCOMPARE(codeText(bytes.data()), text);
    }
};

QTEST_APPLESS_MAIN(TestDataFormatCodec)
#include "tst_dataformatcodec.moc"
