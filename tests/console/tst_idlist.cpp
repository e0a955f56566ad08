/*
 * Unit tests for the idlist functions that write a tag type and an 8-byte ID as a text line, parse
 * a line back into an IdmEntry, order two lines, and find where a new line belongs in a list. Each
 * *_data slot fills rows for the slot of the same name, which fetches the columns and checks one
 * function. Parsing is checked against a digit rule that gives every byte a value, so lines with
 * stars, lower-case letters or 8-bit bytes still yield a defined entry. The last slot checks, on
 * random lists, that the search over precomputed LineKeys lands where the plain search over the
 * texts lands.
 */
#include "IdList.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Lets std::vector<std::string> travel through QTest data columns, which the merge rows need.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Copies the 8 ID bytes of an entry into a QByteArray, so QCOMPARE can print them as hex when they
// differ.
QByteArray idBytes(const IdmEntry &entry)
{
    return QByteArray(reinterpret_cast<const char *>(entry.longId.bytes), 8);
}

// The collection's merge on a plain list.
void merge(std::vector<std::string> &lines, const std::string &line)
{
    // placeOf gives the index where the line belongs and whether a line there already compares as
    // equal; only an absent line is inserted, so a duplicate, or a line that an empty or prefix
    // line matches, leaves the list as it is.
    const idlist::Place place = idlist::placeOf(lines, QByteArrayView(line));
    if (!place.present)
        lines.insert(lines.begin() + place.index, line);
}

}  // namespace

class TestIdList : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a type, the 8 ID bytes and the line lineOf must write: the type in decimal
    // without padding, a star, then 16 upper-case hex digits.
    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("line");
        QTest::newRow("type 1") << 1 << QByteArray::fromHex("0000000000001234") << "1*0000000000001234";
        QTest::newRow("type 0") << 0 << QByteArray::fromHex("0000000000000000") << "0*0000000000000000";
        QTest::newRow("type 255, letters upper-case")
            << 255 << QByteArray::fromHex("abcdef0123456789") << "255*ABCDEF0123456789";
        QTest::newRow("type 10") << 10 << QByteArray::fromHex("ffffffffffffffff") << "10*FFFFFFFFFFFFFFFF";
    }
    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, id);
        QFETCH(QString, line);
        LongTagId longTagId;
        // The row's bytes go into the LongTagId in order, so the first two hex digits of the line
        // come from bytes[0].
        std::memcpy(longTagId.bytes, id.constData(), 8);
        QCOMPARE(idlist::lineOf(std::uint8_t(type), longTagId), line);
    }

    // digitValue subtracts 48 from the byte in 8-bit arithmetic, and 7 more when the result is
    // above 9; so 'A' to 'F' give 10 to 15, and bytes outside 0-9 and A-F still get a value, as
    // the rows below work out.
    void digitRule()
    {
        QCOMPARE(int(idlist::digitValue('0')), 0);
        QCOMPARE(int(idlist::digitValue('9')), 9);
        QCOMPARE(int(idlist::digitValue('A')), 10);
        QCOMPARE(int(idlist::digitValue('F')), 15);
        QCOMPARE(int(idlist::digitValue('a')), 42);    // 97 - 48 - 7
        QCOMPARE(int(idlist::digitValue('*')), 243);   // (42 - 48) mod 256 = 250, less 7
        QCOMPARE(int(idlist::digitValue(' ')), 233);   // 240 - 7
        QCOMPARE(int(idlist::digitValue('\xB0')), 121);  // 128 - 7
    }

    // Rows give a line, the type entryOf must read and the ID bytes it must build. The type is the
    // digits before the first star, accumulated as 10 * type + digit modulo 256, so 300 becomes
    // 44; without a star the type is 0 and the ID starts at the first byte. The ID takes the next
    // 16 characters as 8 pairs, 16 * high + low modulo 256, with missing characters read as digit
    // 0.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("a written line") << QByteArray("1*0000000000001234") << 1
                                        << QByteArray::fromHex("0000000000001234");
        QTest::newRow("type 300 is 44") << QByteArray("300*ABCDEF0123456789") << 44
                                        << QByteArray::fromHex("ABCDEF0123456789");
        QTest::newRow("no star: type 0, the first 16 characters")
            << QByteArray("1122334455667788AA") << 0 << QByteArray::fromHex("1122334455667788");
        QTest::newRow("star first: type 0") << QByteArray("*0102030405060708") << 0
                                            << QByteArray::fromHex("0102030405060708");
        QTest::newRow("characters after the 16 are ignored")
            << QByteArray("2*0102030405060708FFFF") << 2 << QByteArray::fromHex("0102030405060708");
        QTest::newRow("missing characters count as 0")
            << QByteArray("7*12345") << 7 << QByteArray::fromHex("1234500000000000");
        QTest::newRow("nothing after the star") << QByteArray("9*") << 9 << QByteArray(8, '\0');
        QTest::newRow("empty line") << QByteArray() << 0 << QByteArray(8, '\0');
        // "a" = 42: 16 * 42 + 42 = 714 = 202 mod 256; "ab" = 16 * 42 + 43 = 715 = 203
        QTest::newRow("lower-case letters follow the rule, not hexadecimal")
            << QByteArray("1*aaab000000000000") << 1 << QByteArray::fromHex("CACB000000000000");
        // "1" then "A" (10): 10 * 1 + 10 = 20
        QTest::newRow("letters in the type") << QByteArray("1A*0000000000000000") << 20 << QByteArray(8, '\0');
        // "*" after the first is a character of the ID: 16 * 243 + 0 = 3888 = 48 mod 256
        QTest::newRow("a second star") << QByteArray("3**000000000000000") << 3
                                       << QByteArray::fromHex("3000000000000000");
        // GBK "正" = D5 FD: (213 - 48 - 7) = 158, (253 - 48 - 7) = 198; 16 * 158 + 198 = 2726 = 166
        QTest::newRow("an 8-bit character is two bytes")
            << QByteArray("4*\xD5\xFD") << 4 << QByteArray::fromHex("A600000000000000");
    }
    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, type);
        QFETCH(QByteArray, id);
        const IdmEntry entry = idlist::entryOf(line);
        QCOMPARE(int(entry.type), type);
        QCOMPARE(idBytes(entry).toHex(), id.toHex());
        // Whatever the line holds, the reserved bytes of the entry must come out zero.
        for (std::uint8_t b : entry.reserved1)
            QCOMPARE(int(b), 0);
        QCOMPARE(int(entry.reserved17), 0);
    }

    void parseReadsNothingPastTheLine()
    {
        // Lines in buffers of exactly their length, so that the sanitizer build sees any read
        // past them; missing ID characters count as "0", as if the line went on with them.
        for (const QByteArray &line : {QByteArray("12"), QByteArray("1*1"), QByteArray("300"), QByteArray("*")}) {
            // The copy sits in a heap buffer of exactly line.size() bytes with no terminating
            // zero, unlike a QByteArray, so a read of even one byte past the end falls outside the
            // allocation.
            const auto buffer = std::make_unique<char[]>(std::size_t(line.size()));
            std::memcpy(buffer.get(), line.constData(), std::size_t(line.size()));
            const IdmEntry exact = idlist::entryOf(QByteArrayView(buffer.get(), line.size()));
            // The same line followed by sixteen '0' characters is the reference; the exact buffer
            // parses the same only if the end of the line is read as digit 0.
            const IdmEntry padded = idlist::entryOf(line + QByteArray(16, '0'));
            QCOMPARE(int(exact.type), int(padded.type));
            QCOMPARE(idBytes(exact), idBytes(padded));
        }
    }

    // The sign of compareWith tells where newLine stands against an existing line: positive when
    // it sorts after it, negative before, zero when the existing line counts as present. Bytes
    // compare as unsigned values; the walk stops at the end of the existing line, so a prefix or
    // an empty line matches anything, and stops where both sides hold 0, the end of newLine being
    // read as 0.
    void compare_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QByteArray>("newLine");
        QTest::addColumn<int>("sign");
        QTest::newRow("equal") << QByteArray("1*0000000000000001") << QByteArray("1*0000000000000001") << 0;
        QTest::newRow("smaller") << QByteArray("1*0000000000000002") << QByteArray("1*0000000000000001") << -1;
        QTest::newRow("greater") << QByteArray("1*0000000000000001") << QByteArray("1*0000000000000002") << 1;
        // Lines compare byte by byte, not by number: at the second byte '*' (42) is below '0'
        // (48), so type 10 sorts after type 1, while '1' below '2' puts it before type 2.
        QTest::newRow("type 10 after type 1") << QByteArray("1*0000000000000009") << QByteArray("10*0000000000000000")
                                              << 1;
        QTest::newRow("type 10 before type 2") << QByteArray("2*0000000000000000")
                                               << QByteArray("10*FFFFFFFFFFFFFFFF") << -1;
        QTest::newRow("an existing prefix: present") << QByteArray("1*00") << QByteArray("1*0000000000000001") << 0;
        QTest::newRow("an empty line: present") << QByteArray() << QByteArray("1*0000000000000001") << 0;
        QTest::newRow("a longer existing line: the end counts as 0")
            << QByteArray("1*0000000000000001X") << QByteArray("1*0000000000000001") << -1;
        QTest::newRow("bytes are unsigned") << QByteArray("1*\xD5\xFD") << QByteArray("1*0000000000000001") << -1;
        QTest::newRow("a zero byte where the new line ends")
            << QByteArray("1*0000000000000001\0Z", 20) << QByteArray("1*0000000000000001") << 0;
    }
    void compare()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QByteArray, newLine);
        QFETCH(int, sign);
        const int c = idlist::compareWith(existing, newLine);
        // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1 before the
        // comparison.
        QCOMPARE((c > 0) - (c < 0), sign);
    }

    // Each row merges the added lines one at a time into the starting list through the helper
    // above and gives the list that must result.
    void merge_data()
    {
        QTest::addColumn<std::vector<std::string>>("list");
        QTest::addColumn<std::vector<std::string>>("added");
        QTest::addColumn<std::vector<std::string>>("result");
        using L = std::vector<std::string>;
        QTest::newRow("into an empty list") << L{} << L{"2*0000000000000001", "1*0000000000000001"}
                                            << L{"1*0000000000000001", "2*0000000000000001"};
        QTest::newRow("a tag seen again stands once")
            << L{"1*0000000000000005"} << L{"1*0000000000000005", "1*0000000000000005", "1*0000000000000003"}
            << L{"1*0000000000000003", "1*0000000000000005"};
        QTest::newRow("type 10 between 1 and 2")
            << L{} << L{"2*0000000000000001", "1*0000000000000001", "10*0000000000000001"}
            << L{"1*0000000000000001", "10*0000000000000001", "2*0000000000000001"};
        // Trace: 1*...1 sorts below 1*...5 and goes first; 1*...9 passes both 1* lines, then meets
        // the empty line, which compares as equal, so it counts as present and is dropped; 4*...1
        // is dropped the same way.
        QTest::newRow("an empty line swallows what does not sort above it")
            << L{"1*0000000000000005", "", "3*0000000000000001"}
            << L{"1*0000000000000001", "1*0000000000000009", "4*0000000000000001"}
            << L{"1*0000000000000001", "1*0000000000000005", "", "3*0000000000000001"};
        // The list starts out of order: 2*...1 sorts below 3*...1 and goes first, while 4*...1
        // sorts above each of the three lines and is appended, so 1*...1 stays after 3*...1.
        QTest::newRow("order kept only as far as the list was in order")
            << L{"3*0000000000000001", "1*0000000000000001"} << L{"2*0000000000000001", "4*0000000000000001"}
            << L{"2*0000000000000001", "3*0000000000000001", "1*0000000000000001", "4*0000000000000001"};
    }
    void merge()
    {
        QFETCH(std::vector<std::string>, list);
        QFETCH(std::vector<std::string>, added);
        QFETCH(std::vector<std::string>, result);
        for (const std::string &line : added)
            ::merge(list, line);
        QCOMPARE(list, result);
    }

    // The walk over keys finds the same place as the walk over the texts, also for lines that
    // are short, hold 0 bytes or 8-bit bytes, or agree over their first 16 bytes.
    void keyedWalkFindsTheSamePlace()
    {
        // A fixed seed makes each run build the same lists and probes, so a failure can be
        // repeated.
        QRandomGenerator random(7);
        // The explicit length keeps the embedded zero byte in the alphabet, where a plain C string
        // would end.
        const QByteArray alphabet("01*A\0\xB0", 6);
        // Lines are 0 to 23 bytes long, so some are shorter and some longer than 16 bytes; each
        // byte is '0' seven times in eight and otherwise a random alphabet byte, so many lines
        // share long prefixes.
        const auto randomLine = [&] {
            QByteArray line(random.bounded(0, 24), '0');
            for (char &c : line)
                c = random.bounded(8) == 0 ? alphabet[random.bounded(alphabet.size())] : '0';
            return line;
        };
        int quick = 0, ties = 0;
        for (int round = 0; round < 300; ++round) {
            std::vector<QByteArray> texts;
            std::vector<idlist::LineKey> keys;
            for (int i = random.bounded(0, 40); i > 0; --i) {
                texts.push_back(randomLine());
                keys.push_back(idlist::keyOf(texts.back()));
            }
            // Even rounds sort the texts and rebuild each key in the new order, so keys[i] belongs
            // to texts[i]; odd rounds keep the random order, where both searches must still agree.
            if (round % 2 == 0)
                std::sort(texts.begin(), texts.end()), std::transform(texts.begin(), texts.end(), keys.begin(),
                                                                      [](const QByteArray &t) { return idlist::keyOf(t); });
            for (int probe = 0; probe < 20; ++probe) {
                const QByteArray newLine = randomLine();
                const idlist::Place plain = idlist::placeOf(texts, newLine);
                const idlist::Place keyed = idlist::placeOf(keys, texts, newLine);
                QCOMPARE(keyed.index, plain.index);
                QCOMPARE(keyed.present, plain.present);
                // quick counts probes whose key has the quick flag; ties counts pairs where both
                // keys have it and the first 16 bytes agree, so only the text can settle the
                // order.
                quick += idlist::keyOf(newLine).quick;
                for (const QByteArray &t : texts)
                    ties += idlist::keyOf(newLine).quick && idlist::keyOf(t).quick && t.left(16) == newLine.left(16);
            }
        }
        QVERIFY(quick > 1000 && ties > 100);  // the cases the keys decide, and those they leave to the text
    }
};

QTEST_MAIN(TestIdList)
#include "tst_idlist.moc"
