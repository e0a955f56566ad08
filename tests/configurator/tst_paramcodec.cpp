/*
 * Tests the number and hex codecs used by the parameter pages, and the parameter map. Integers
 * become one, two or four big-endian bytes, and bytes become unsigned decimal text. Hex text
 * becomes bytes and back again. The last slot spot-checks where neighbouring map pieces meet. Each
 * slot stands alone and needs no reader.
 */
#include "ParaTable.h"
#include "ParamCodec.h"
#include "Records.h"

#include <QTest>

#include <vector>

using namespace param;

using Bytes = std::vector<std::uint8_t>;
// Lets the data rows carry byte vectors through addColumn and QFETCH.
Q_DECLARE_METATYPE(Bytes)

class TestParamCodec : public QObject {
    Q_OBJECT
private slots:
    void numbersToBytes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<Bytes>("word");
        QTest::addColumn<Bytes>("dword");
        QTest::newRow("0") << 0 << 0 << Bytes{0, 0} << Bytes{0, 0, 0, 0};
        QTest::newRow("255") << 255 << 255 << Bytes{0, 255} << Bytes{0, 0, 0, 255};
        // 300 is 1*256+44. The byte keeps the low 8 bits, 44, and the word puts the high byte
        // first.
        QTest::newRow("300") << 300 << 44 << Bytes{1, 44} << Bytes{0, 0, 1, 44};
        QTest::newRow("4001") << 4001 << 0xA1 << Bytes{0x0F, 0xA1} << Bytes{0, 0, 0x0F, 0xA1};
        QTest::newRow("65535") << 65535 << 255 << Bytes{0xFF, 0xFF} << Bytes{0, 0, 0xFF, 0xFF};
        // 70000 is 0x11170. The word keeps only its low 16 bits, 0x1170, while the four-byte form
        // also keeps the 1 above them.
        QTest::newRow("70000") << 70000 << 0x70 << Bytes{17, 112} << Bytes{0, 1, 0x11, 0x70};
        // Division truncated toward zero, each part its low 8 bits.
        QTest::newRow("-5") << -5 << 251 << Bytes{0, 251} << Bytes{0xFF, 0xFF, 0xFF, 0xFB};
        // -300 divided by 256 truncates to -1, which gives 0xFF as the high byte, and the low 8
        // bits of -300 are 0xD4.
        QTest::newRow("-300") << -300 << 0xD4 << Bytes{0xFF, 0xD4} << Bytes{0xFF, 0xFF, 0xFE, 0xD4};
        QTest::newRow("max") << 2147483647 << 255 << Bytes{0xFF, 0xFF} << Bytes{0x7F, 0xFF, 0xFF, 0xFF};
        QTest::newRow("min") << int(-2147483647 - 1) << 0 << Bytes{0, 0} << Bytes{0x80, 0, 0, 0};
    }
    void numbersToBytes()
    {
        QFETCH(int, value);
        QFETCH(int, byte);
        QFETCH(Bytes, word);
        QFETCH(Bytes, dword);
        // byteOf's result is cast to int to match the int column, and the two- and four-byte
        // results are copied into vectors so they can be compared with the rows.
        QCOMPARE(int(byteOf(value)), byte);
        const auto w = wordBytes(value);
        QCOMPARE(Bytes(w.begin(), w.end()), word);
        const auto d = longBytes(value);
        QCOMPARE(Bytes(d.begin(), d.end()), dword);
    }

    // Bytes are read big-endian and unsigned: 0x0F,0xA1 is 15*256+161 = 4001, 0,0,3,232 is
    // 3*256+232 = 1000, and four 0xFF bytes give 4294967295, not -1.
    void bytesToNumbers()
    {
        const std::uint8_t ff[4]{0xFF, 0xFF, 0xFF, 0xFF};
        QCOMPARE(byteText(0xFF), QString("255"));
        QCOMPARE(wordText(ff), QString("65535"));
        QCOMPARE(longText(ff), QString("4294967295"));
        const std::uint8_t port[2]{0x0F, 0xA1};
        QCOMPARE(wordValue(port), 4001u);
        const std::uint8_t range[4]{0, 0, 3, 232};
        QCOMPARE(longText(range), QString("1000"));
        const std::uint8_t zero[4]{};
        QCOMPARE(wordText(zero), QString("0"));
        QCOMPARE(longText(zero), QString("0"));
    }

    void hexTextToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("empty") << "" << Bytes{};
        QTest::newRow("one digit") << "7" << Bytes{};
        // Digits pair up from the left, and a trailing unpaired digit, or a lone one, is dropped.
        QTest::newRow("odd digit dropped") << "A1B" << Bytes{0xA1};
        QTest::newRow("two bytes") << "0AFF" << Bytes{0x0A, 0xFF};
        QTest::newRow("five digits") << "12345" << Bytes{0x12, 0x34};
        QTest::newRow("all digits") << "0123456789ABCDEF" << Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        // Outside the digits the same arithmetic: "G" is 16, so "1G" is 32; "a" is 42.
        QTest::newRow("G") << "1G" << Bytes{0x20};
        QTest::newRow("lower case") << "0a" << Bytes{42};
        // A blank counts as -16 in that arithmetic, so " 1" gives -16*16+1 = -255, whose low 8
        // bits are 1.
        QTest::newRow("blank") << " 1" << Bytes{std::uint8_t(-16 * 16 + 1)};
    }
    void hexTextToBytes()
    {
        QFETCH(QString, text);
        QFETCH(Bytes, bytes);
        QCOMPARE(hexTextBytes(text), bytes);
    }

    // hexText writes two upper-case digits per byte and keeps leading zeros. An empty span gives
    // an empty string, and reading its output back gives the same bytes.
    void bytesToHexText()
    {
        const std::uint8_t bytes[]{0x0A, 0xFF, 0x00, 0xC3};
        QCOMPARE(hexText(std::span(bytes, 2)), QString("0AFF"));
        QCOMPARE(hexText(bytes), QString("0AFF00C3"));
        QCOMPARE(hexText({}), QString());
        QCOMPARE(hexTextBytes(hexText(bytes)), Bytes(std::begin(bytes), std::end(bytes)));
    }

    void pieces()
    {
        // Spot checks of the map where the neighbours meet.
        QCOMPARE(ParaTcpIp.address + ParaTcpIp.length, 198);
        // The MAC lies inside the TCP/IP piece, three bytes past its start.
        QCOMPARE(ParaMac.address, ParaTcpIp.address + 3);
        QCOMPARE(ParaAttenuation.address + ParaAttenuation.length, int(ParaTagType1.address));
        QCOMPARE(ParaFrequency2.address + ParaFrequency2.length, 224);
        QCOMPARE(ParaEndCode.address + ParaEndCode.length, 256);
        QCOMPARE(ParaSerial.address + ParaSerial.length, int(ParaKey.address));
        QCOMPARE(ParaKey.address + ParaKey.length, int(ParaEncryptMode.address));
    }
};

QTEST_MAIN(TestParamCodec)
#include "tst_paramcodec.moc"
