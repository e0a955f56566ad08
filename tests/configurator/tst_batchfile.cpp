/*
 * Tests the text form of batch-file blocks, with blockLine building them and parseBlockLine
 * reading them back. A line is one upper-case hex block digit, a colon and 32 upper-case hex
 * digits. The tests also check which device writes importWrites derives from a block, and how
 * serialText turns a block-2 line into serial text. The helpers build 16-byte blocks of
 * consecutive values, so the position of each byte shows in the output.
 */
#include "BatchFile.h"

#include <QTest>

#include <numeric>

using Bytes = std::vector<std::uint8_t>;
// Registers the byte vector with Qt's meta-type system so the writesOfBlock rows can carry
// QList<Bytes> columns.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Fills a block with first, first+1, and so on; counting(0xF0) ends exactly at 0xFF, so no value
// wraps in the tests that use it.
batch::Block counting(std::uint8_t first)
{
    batch::Block b;
    std::iota(b.begin(), b.end(), first);
    return b;
}

// Thirty-two upper-case hex digits are one full block of data, which the rows below cut short or
// extend to make malformed lines.
const QString Digits = QStringLiteral("00112233445566778899AABBCCDDEEFF");

}  // namespace

class TestBatchFile : public QObject {
    Q_OBJECT
private slots:
    void lineOfBlock()
    {
        QCOMPARE(batch::blockLine(0, counting(0)), QString("0:000102030405060708090A0B0C0D0E0F"));
        QCOMPARE(batch::blockLine(15, counting(0xF0)), QString("F:F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF"));
        // Round-trips every block number, with data starting at n*16, so block 15 again spans F0
        // to FF.
        for (int n = 0; n < batch::BlockCount; ++n) {
            const auto parsed = batch::parseBlockLine(batch::blockLine(n, counting(std::uint8_t(n * 16))));
            QVERIFY(parsed);
            QCOMPARE(parsed->block, n);
            QVERIFY(parsed->bytes == counting(std::uint8_t(n * 16)));
        }
    }

    void notBlockLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        QTest::newRow("no colon") << "1" + Digits;
        QTest::newRow("other separator") << "1;" + Digits;
        QTest::newRow("31 digits") << "1:" + Digits.left(31);
        QTest::newRow("33 digits") << "1:" + Digits + "0";
        QTest::newRow("two blocks of data") << "1:" + Digits + Digits;
        QTest::newRow("lower-case data") << "1:" + Digits.toLower();
        QTest::newRow("lower-case block") << "a:" + Digits;
        QTest::newRow("block G") << "G:" + Digits;
        // This row and the two blank rows after it cut the data to 31 digits, so each line keeps
        // the 34-character length of a valid one and a length check alone would not reject it.
        QTest::newRow("two-digit block") << "10:" + Digits.left(31);
        QTest::newRow("leading blank") << " 1:" + Digits.left(31);
        QTest::newRow("trailing blank") << "1:" + Digits.left(31) + " ";
        QTest::newRow("blanks between bytes") << "1:00 11 22 33 44 55 66 77 88 99 AA";
        // A full-width one is not an ASCII hex digit and must be rejected.
        QTest::newRow("full-width digit") << "１:" + Digits;
        QTest::newRow("colon only") << ":";
    }
    void notBlockLines()
    {
        QFETCH(QString, line);
        QVERIFY(!batch::parseBlockLine(line));
    }

    void writesOfBlock_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<QList<Bytes>>("bytes");
        const batch::Block b = counting(0);
        const Bytes all(b.begin(), b.end());
        // Blocks 0 and 2 yield no write at all.
        QTest::newRow("0") << 0 << QList<int>{} << QList<Bytes>{};
        QTest::newRow("1") << 1 << QList<int>{16} << QList<Bytes>{all};
        QTest::newRow("2") << 2 << QList<int>{} << QList<Bytes>{};
        QTest::newRow("3") << 3 << QList<int>{48} << QList<Bytes>{all};
        // Block 6 splits into two writes and leaves out its offsets 7 to 9 (addresses 103 to 105);
        // each other listed block writes its 16 bytes at block*16, e.g. 3 to 48 and 15 to 240.
        QTest::newRow("6") << 6 << QList<int>{96, 106}
                           << QList<Bytes>{Bytes{0, 1, 2, 3, 4, 5, 6}, Bytes{10, 11, 12, 13, 14, 15}};
        QTest::newRow("7") << 7 << QList<int>{112} << QList<Bytes>{all};
        QTest::newRow("F") << 15 << QList<int>{240} << QList<Bytes>{all};
    }
    void writesOfBlock()
    {
        QFETCH(int, block);
        QFETCH(QList<int>, addresses);
        QFETCH(QList<Bytes>, bytes);
        const std::vector<batch::Write> writes = batch::importWrites({block, counting(0)});
        QCOMPARE(int(writes.size()), addresses.size());
        for (int i = 0; i < addresses.size(); ++i) {
            QCOMPARE(int(writes[size_t(i)].address), addresses[i]);
            QCOMPARE(writes[size_t(i)].bytes, bytes[i]);
        }
    }

    void serialOfLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("serial");
        // Per these expected results, serialText keeps at most 16 bytes, drops a trailing odd
        // digit, stops at the first zero byte, drops path and control characters, decodes with
        // code page 936 and leaves out bytes that form no character; a line with no data or no
        // colon gives empty text.
        QTest::newRow("odd last digit") << "2:515A58373332354532333131303031370" << "QZX7325E23110017";
        QTest::newRow("16 bytes") << "2:515A5837333235453233313130303137" << "QZX7325E23110017";
        QTest::newRow("more than 16 bytes") << "2:515A583733323545323331313030313738393A3B" << "QZX7325E23110017";
        QTest::newRow("no data") << "2:" << "";
        QTest::newRow("digit alone") << "2" << "";
        QTest::newRow("ends at NUL") << "2:41420043" << "AB";
        QTest::newRow("no path or control characters") << "2:2E2E2F612F5C623A2A3F223C3E7C0963" << "..abc";
        QTest::newRow("code page 936") << "2:D6D0CEC431" << "中文1";
        QTest::newRow("bytes that are no text") << "2:41812042FE" << "A B";
    }
    void serialOfLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, serial);
        QCOMPARE(batch::serialText(line), serial);
    }
};

// Runs without a QApplication, because these tests create no widgets.
QTEST_APPLESS_MAIN(TestBatchFile)
#include "tst_batchfile.moc"
