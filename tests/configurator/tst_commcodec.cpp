/*
 * Checks the codec helpers. HexPairToByte turns the first two characters of a string into a byte.
 * TcpIpBlock packs its settings into a fixed byte array with bytes() and unpacks them with
 * fromBytes(). Each test feeds fixed values through them and compares the result against
 * hand-computed bytes, including values that do not fit in a byte.
 */
#include "CommCodec.h"

#include <QTest>

class TestCommCodec : public QObject {
    Q_OBJECT
private slots:
    void hexPair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        QTest::newRow("0A") << "0A" << 10;
        QTest::newRow("FF") << "FF" << 255;
        QTest::newRow("00") << "00" << 0;
        QTest::newRow("third character ignored") << "7E5" << 0x7E;
        QTest::newRow("code below 0") << "/0" << 0xF0;  // '/' - 48 = -1, taken modulo 256
    }
    void hexPair()
    {
        QFETCH(QString, text);
        QFETCH(int, byte);
        QCOMPARE(int(HexPairToByte(text)), byte);
    }

    void blockBytes()
    {
        TcpIpBlock b;
        b.mac = {0x0A, 0xFF, 0x00, 0x12, 0xC3, 0x7E};
        // 300 does not fit in a byte, so it is stored as 300 mod 256 = 44, and fromBytes gives 44
        // back below.
        b.ip = {192, 168, 300, 200};
        b.mask = {255, 255, 255, 0};
        b.gateway = {10, 0, 0, 1};
        b.port = 4001;
        b.target = {172, 16, 5, 9};
        b.targetPort = 10000;
        // The 29 bytes are three mode bytes, then MAC, IP, mask, gateway, port, target and target
        // port in that order. Port 4001 is 0x0FA1 and is sent high byte first as 15, 161. Target
        // port 10000 is 0x2710, giving 39, 16.
        const TcpIpBlock::Bytes expected{1,   0,   0,   0x0A, 0xFF, 0x00, 0x12, 0xC3, 0x7E, 192, 168, 44, 200, 255, 255,
                                         255, 0,   10,  0,    0,    1,    15,   161,  172,  16,  5,   9,  39,  16};
        QCOMPARE(b.bytes(), expected);

        b.clientMode = true;
        b.autoAddress = true;
        // Client mode changes byte 0 from 1 to 3, and automatic addressing changes byte 1 from 0
        // to 1.
        QCOMPARE(b.bytes()[0], std::uint8_t(3));
        QCOMPARE(b.bytes()[1], std::uint8_t(1));

        const TcpIpBlock back = TcpIpBlock::fromBytes(expected.data());
        QCOMPARE(back.mac, b.mac);
        QCOMPARE(back.ip, (TcpIpBlock::Address{192, 168, 44, 200}));
        QCOMPARE(back.gateway, b.gateway);
        QCOMPARE(back.port, 4001);
        QCOMPARE(back.target, b.target);
        QCOMPARE(back.targetPort, 10000);
    }

    void modeBits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("automatic");
        QTest::addColumn<bool>("client");
        QTest::addColumn<bool>("autoAddress");
        QTest::newRow("0 0") << 0 << 0 << false << false;
        QTest::newRow("1 1") << 1 << 1 << false << true;
        QTest::newRow("2 2") << 2 << 2 << true << false;
        QTest::newRow("3 3") << 3 << 3 << true << true;
        // Only bit 1 of the first byte and bit 0 of the second are read. 0xFD has bit 1 clear and
        // 0xFE has bit 0 clear, so both flags stay false, just as automatic value 2 leaves the
        // address flag off.
        QTest::newRow("FD FE") << 0xFD << 0xFE << false << false;
    }
    void modeBits()
    {
        QFETCH(int, mode);
        QFETCH(int, automatic);
        QFETCH(bool, client);
        QFETCH(bool, autoAddress);
        TcpIpBlock::Bytes bytes{};
        bytes[0] = std::uint8_t(mode);
        bytes[1] = std::uint8_t(automatic);
        const TcpIpBlock b = TcpIpBlock::fromBytes(bytes.data());
        QCOMPARE(b.clientMode, client);
        QCOMPARE(b.autoAddress, autoAddress);
    }
};

QTEST_APPLESS_MAIN(TestCommCodec)
#include "tst_commcodec.moc"
