#include "TestSupport.h"
#include "Vcl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class TestVcl : public QObject {
    Q_OBJECT
private slots:
    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "4001" << true << qint64(4001);
        QTest::newRow("leading blanks") << "  12" << true << qint64(12);
        QTest::newRow("negative") << "-3" << true << qint64(-3);
        QTest::newRow("plus") << "+7" << true << qint64(7);
        QTest::newRow("dollar hex") << "$1F" << true << qint64(31);
        QTest::newRow("0x hex") << "0x10" << true << qint64(16);
        QTest::newRow("max") << "2147483647" << true << qint64(2147483647);
        QTest::newRow("min") << "-2147483648" << true << qint64(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("trailing blank") << "12 " << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << qint64(0);
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        try {
            QCOMPARE(qint64(ui::StrToInt(text)), value);
            QVERIFY(ok);
        } catch (const ui::ConvertError &e) {
            QVERIFY(!ok);
            QCOMPARE(e.message(), QString("'%1' is not a valid integer value").arg(text));
        }
    }

    void strToInt64Range()
    {
        QCOMPARE(ui::StrToInt64("9999999999"), qint64(9999999999LL));
        QCOMPARE(ui::StrToInt64("-9223372036854775808"), std::numeric_limits<qint64>::min());
        QVERIFY_THROWS_EXCEPTION(ui::ConvertError, ui::StrToInt64("9223372036854775808"));
    }

    void errorBox()
    {
        QCOMPARE(ui::errorBoxText("'x' is not a valid integer value"), QString("'x' is not a valid integer value."));
        QCOMPARE(ui::errorBoxText("Unable to create backup file."), QString("Unable to create backup file."));
        ErrorBoxes boxes;
        ui::guarded([] { ui::StrToInt("x"); });
        ui::guarded([] {});
        QCOMPARE(boxes.texts, QStringList{"'x' is not a valid integer value."});
    }

    void keyFilter()
    {
        QLineEdit edit;
        QList<QChar> seen;
        ui::onKeyPress(&edit, [&](QChar &key) {
            seen.append(key);
            if (key == u'x')
                key = QChar();
            else if (key == u'a')
                key = u'A';
        });
        QTest::keyClicks(&edit, "bax");
        QCOMPARE(edit.text(), QString("bA"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(seen, (QList<QChar>{u'b', u'a', u'x', QChar(8), QChar(22)}));
        QCOMPARE(edit.text(), QString(""));  // Backspace removed "A", Delete removed "b"
    }

    void memoLines()
    {
        QPlainTextEdit memo;
        ui::MemoLines lines(&memo);
        QCOMPARE(lines.count(), 0);
        lines.add("a");
        lines.add("b");
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.text(), QString("a\r\nb\r\n"));
        lines.insert(1, "x");
        QCOMPARE(lines.text(), QString("a\r\nx\r\nb\r\n"));
        QCOMPARE(lines.line(1), QString("x"));

        lines.setText("one\rtwo\nthree");  // loaded without a final line end
        QCOMPARE(lines.count(), 3);
        lines.add("four");
        QCOMPARE(lines.text(), QString("one\r\ntwo\r\nthree\r\nfour"));
        lines.clear();
        QCOMPARE(lines.text(), QString());
    }

    void memoLoadsCodePage936()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xD5\xFD\xB3\xA3\n\r\n");  // "正常", LF, CR LF
        f.close();
        QPlainTextEdit memo;
        ui::MemoLines lines(&memo);
        lines.loadFromFile(path);
        QCOMPARE(lines.text(), QString::fromUtf8("正常\r\n\r\n"));
        QCOMPARE(lines.count(), 2);
        QCOMPARE(ui::toCodePage936(QString::fromUtf8("异常")), QByteArray("\xD2\xEC\xB3\xA3"));
    }

    void dateTimeTexts()
    {
        useChineseLocale();
        const QString time = ui::longTimeText(QTime(9, 5, 7));
        QVERIFY2(time.contains("9:05:07") || time.contains("09:05:07"), qPrintable(time));
        QVERIFY(!time.contains("UTC") && !time.startsWith(' ') && !time.endsWith(' '));
        const QDate date(2009, 6, 15);
        QCOMPARE(ui::dateTimeText(QDateTime(date, QTime(0, 0))), ui::shortDateText(date));
        QCOMPARE(ui::dateTimeText(QDateTime(date, QTime(0, 0, 1))),
                 ui::shortDateText(date) + ' ' + ui::longTimeText(QTime(0, 0, 1)));
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestVcl)
#include "tst_vcl.moc"
