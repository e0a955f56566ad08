/*
 * Tests ui helpers: StrToInt and StrToInt64 parsing and their ConvertError, the error box and the
 * guarded wrapper that shows it, key-press filters on edit boxes and memos, MemoLines, the code
 * page 936 conversions and the date and time texts. Each data-driven slot pairs a _data function,
 * which adds named rows, with a slot that fetches each row's columns. Several slots change shared
 * state before the calls they check: the error sink, the active window or the default locale.
 */
#include "DeleteKeys.h"
#include "ErrorBoxLook.h"
#include "TestSupport.h"
#include "Memo.h"
#include "TextLimit.h"
#include "Vcl.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <new>

class TestVcl : public QObject {
    Q_OBJECT
private slots:
    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Expected values are qint64 so that rows can hold the whole 32-bit range, including
        // -2147483648; the slot casts the result up before comparing.
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "4001" << true << qint64(4001);
        QTest::newRow("leading blanks") << "  12" << true << qint64(12);
        QTest::newRow("negative") << "-3" << true << qint64(-3);
        QTest::newRow("plus") << "+7" << true << qint64(7);
        QTest::newRow("dollar hex") << "$1F" << true << qint64(31);
        QTest::newRow("0x hex") << "0x10" << true << qint64(16);
        QTest::newRow("max") << "2147483647" << true << qint64(2147483647);
        QTest::newRow("min") << "-2147483648" << true << qint64(-2147483648LL);
        // 2147483647 parses but 2147483648 raises ConvertError, because the result must fit in 32
        // bits.
        QTest::newRow("too large") << "2147483648" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        // Leading blanks are skipped but trailing ones are not, and digits must be ASCII: a
        // full-width digit fails just as a letter does.
        QTest::newRow("trailing blank") << "12 " << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << qint64(0);
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // A row marked ok must get past QVERIFY(ok) without throwing; any other row must throw,
        // with a message that quotes the text unchanged, e.g. '12a' is not a valid integer value.
        try {
            QCOMPARE(qint64(ui::StrToInt(text)), value);
            QVERIFY(ok);
        } catch (const ui::ConvertError &e) {
            QVERIFY(!ok);
            QCOMPARE(e.message(), QString("'%1' is not a valid integer value").arg(text));
        }
    }

    // The most negative value in every form, and hexadecimal wrapping into the signed range.
    void strToInt64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 max = std::numeric_limits<qint64>::max();
        QTest::newRow("beyond 32 bits") << "9999999999" << true << qint64(9999999999LL);
        QTest::newRow("min decimal") << "-9223372036854775808" << true << min;
        QTest::newRow("max decimal") << "9223372036854775807" << true << max;
        QTest::newRow("above max") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("below min") << "-9223372036854775809" << false << qint64(0);
        // A minus sign before 0x8000000000000000 still gives the minimum, the one value whose
        // magnitude is beyond the maximum.
        QTest::newRow("min 0x") << "-0x8000000000000000" << true << min;
        QTest::newRow("min $") << "-$8000000000000000" << true << min;
        // Hex digits fill all 64 bits and wrap into the signed range: 0x8000000000000000 is the
        // minimum and $FFFFFFFFFFFFFFFF is -1, so its negation is 1.
        QTest::newRow("top bit 0x") << "0x8000000000000000" << true << min;
        QTest::newRow("all bits $") << "$FFFFFFFFFFFFFFFF" << true << qint64(-1);
        QTest::newRow("minus all bits") << "-$FFFFFFFFFFFFFFFF" << true << qint64(1);
        QTest::newRow("max hex negated") << "-0x7FFFFFFFFFFFFFFF" << true << min + 1;
        // A 17th hex digit is an error rather than being cut off.
        QTest::newRow("17 hex digits") << "$10000000000000000" << false << qint64(0);
    }
    void strToInt64()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        try {
            QCOMPARE(ui::StrToInt64(text), value);
            QVERIFY(ok);
        } catch (const ui::ConvertError &) {
            QVERIFY(!ok);
        }
    }

    // The box is a dialog of a window also when none is active, as just after a modal window
    // closed: of the modal window still open, else of the main window.
    void errorBoxBelongsToAWindow_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("main window") << false;
        QTest::newRow("modal window open") << true;
    }
    void errorBoxBelongsToAWindow()
    {
        QFETCH(bool, modal);
        QWidget main;
        main.show();
        QDialog dialog(&main);
        if (modal) {
            dialog.setModal(true);
            dialog.show();
        }
        // With no active window, as just after a modal window closed, showError has to find its
        // owner some other way.
        QApplication::setActiveWindow(nullptr);
        // With an empty sink the error reaches a real QMessageBox, which the handler below
        // intercepts.
        ui::setErrorSink({});
        QWidget *owner = &main;
        bool shown = false;
        // The handler records the box's parent and rejects it so that the modal showError returns;
        // owner starts at &main, so a box that never appears fails on shown rather than on owner.
        onNextModal<QMessageBox>([&](QMessageBox &box) {
            shown = true;
            owner = box.parentWidget();
            box.reject();
        });
        ui::showError("x");
        QVERIFY(shown);
        QCOMPARE(owner, modal ? static_cast<QWidget *>(&dialog) : &main);
    }

    void errorBox()
    {
        // errorBoxText adds a final period only when the message has none.
        QCOMPARE(ui::errorBoxText("'x' is not a valid integer value"), QString("'x' is not a valid integer value."));
        QCOMPARE(ui::errorBoxText("Unable to create backup file."), QString("Unable to create backup file."));
        ErrorBoxes boxes;
        // guarded shows a box for a ConvertError and for std::bad_alloc, the latter with a fixed
        // out-of-memory text, and none when the call returns normally, so three calls yield two
        // texts, in order.
        ui::guarded([] { ui::StrToInt("x"); });
        ui::guarded([] {});
        ui::guarded([] { throw std::bad_alloc(); });
        QCOMPARE(boxes.texts,
                 (QStringList{"'x' is not a valid integer value.", "Not enough memory to complete the command."}));
    }

    // The box stays within the available geometry of its screen, however long its text: its OK
    // button shows whole and takes a click, and it holds the text unchanged. A message that fits
    // gets the platform's own box, of the size it always had.
    void errorBoxFitsTheScreen_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("scrolls");
        const auto notANumber = [](const QString &text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); };
        // The 150-digit word and the 3,000 digits must fit without scrolling; 30,000 digits,
        // 20,000 words or 1,000 lines must scroll.
        QTest::newRow("30,000 digits") << notANumber(QString(30000, u'7')) << true;
        QTest::newRow("a word wider than the screen") << notANumber(QString(150, u'7')) << false;
        QTest::newRow("3,000 digits") << QString(3000, u'7') << false;
        QTest::newRow("many words") << QStringLiteral("word ").repeated(20000) << true;
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(1000) + u'x' << true;
        // The tag has to appear as typed, so the box must show plain text, not rich text.
        QTest::newRow("a tag, as it is") << notANumber("<b>1</b>") << false;
        QTest::newRow("short") << notANumber("x") << false;
        QTest::newRow("a few lines") << QStringLiteral("Cannot open file \"a\".\nNo such file or directory") << false;
    }
    void errorBoxFitsTheScreen()
    {
        QFETCH(QString, message);
        QFETCH(bool, scrolls);
        QWidget main;
        main.resize(300, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ui::setErrorSink({});
        ErrorBoxSeen seen;
        seeNextErrorBox(seen);
        ui::showError(message);  // back once the click closed it
        // An empty result from errorBoxMisfit is the passing case; on failure the comparison
        // prints whatever it returns.
        QCOMPARE(errorBoxMisfit(seen, ui::errorBoxText(message)), QString());
        QCOMPARE(seen.scrolls, scrolls);  // only a text that the screen cannot show whole

        // The platform's own box for the same text, as the error box was before.
        QMessageBox plain(QMessageBox::Critical, QCoreApplication::applicationName(), ui::errorBoxText(message),
                          QMessageBox::Ok, &main);
        // Plain text, like the error box, so that both boxes lay out the same characters.
        plain.setTextFormat(Qt::PlainText);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // Sizes are compared only when the platform box itself fits the available area; otherwise
        // only the fit checked above applies.
        if (seen.available.contains(plain.frameGeometry()))
            QCOMPARE(seen.size, plain.size());
    }

    void keyFilter()
    {
        QLineEdit edit;
        QList<QChar> seen;
        // The handler receives each character by reference: setting it to a null QChar drops the
        // key, and assigning another character types that one instead.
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
        // Backspace and Ctrl+V reach the handler as control characters 8 and 22, while Left and
        // Delete are never offered, so seen ends with those two.
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(seen, (QList<QChar>{u'b', u'a', u'x', QChar(8), QChar(22)}));
        QCOMPARE(edit.text(), QString(""));  // Backspace removed "A", Delete removed "b"
    }

    // Delete is no character, however the desktop's event carries it (U+007F on X11): the
    // filter offers it to no handler, and a box with a filter deletes as one without does.
    void keyFilterPassesDelete_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::addColumn<int>("stroke");
        // One row for each box kind and each entry of deleteStrokes, named after the stroke.
        for (const bool memo : {false, true})
            for (int i = 0; i < int(deleteStrokes().size()); ++i)
                QTest::addRow("%s: %s", memo ? "memo" : "edit", deleteStrokes()[i].name) << memo << i;
    }
    void keyFilterPassesDelete()
    {
        QFETCH(bool, memo);
        QFETCH(int, stroke);
        QString seen;
        const auto digits = [&](QChar &key) {
            seen += key;
            if (!(key >= u'0' && key <= u'9'))
                key = QChar();
        };
        QLineEdit edit, plainEdit;
        ui::Memo memoBox, plainMemo;
        QWidget *box = memo ? static_cast<QWidget *>(&memoBox) : &edit;
        QWidget *plain = memo ? static_cast<QWidget *>(&plainMemo) : &plainEdit;
        // Only box gets the filter; its twin, plain, stays unfiltered and is the reference for the
        // same stroke.
        memo ? ui::onKeyPress(&memoBox, digits) : ui::onKeyPress(&edit, digits);
        QVERIFY(ui::hasKeyPressFilter(box) && !ui::hasKeyPressFilter(plain));
        const DeleteStroke &s = deleteStrokes()[std::size_t(stroke)];
        QCOMPARE(deleteStrokeFailure(plain, s), QString());  // the table is what a box without a filter does
        QCOMPARE(deleteStrokeFailure(box, s), QString());
        // seen collects every character offered during the strokes; the expected string holds no
        // Delete character, so none reached the handler.
        QCOMPARE(seen, QString("605"));
    }

    // A key event that carries several characters offers each to the filter, in edit boxes and
    // memos; what the filter leaves meets the box's limit as typed characters do.
    void keyFilterSeesEveryCharacterOfAnEvent_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::addColumn<int>("limit");   // 0: none
        QTest::addColumn<QString>("text");  // of one key event
        QTest::addColumn<QString>("kept");
        for (const bool memo : {false, true}) {
            const char *box = memo ? "memo" : "edit";
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s: %s", box, name) << memo; };
            // Every row runs for both box kinds; the Chinese character is no hex digit and is
            // dropped, like z and q.
            row("the first kept, the rest dropped") << 0 << QStringLiteral("1zq中") << "1";
            row("the first dropped, the rest kept") << 0 << "z12" << "12";
            row("all dropped") << 0 << QStringLiteral("zq中") << "";
            row("replaced and dropped") << 0 << "a1zb" << "A1B";
            // The filter leaves 1, A and 2 out of "z1a2", and the limit of 2 then stops the 2,
            // giving "1A".
            row("the limit counts what the filter leaves") << 2 << "z1a2" << "1A";
        }
    }
    void keyFilterSeesEveryCharacterOfAnEvent()
    {
        QFETCH(bool, memo);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        // Lower-case a to f become upper case, digits and A to F pass unchanged, and every other
        // character is dropped.
        const auto hexDigits = [](QChar &key) {
            if (key >= u'a' && key <= u'f')
                key = key.toUpper();
            else if (!(key >= u'0' && key <= u'9') && !(key >= u'A' && key <= u'F'))
                key = QChar();
        };
        QLineEdit edit;
        ui::Memo memoBox;
        QWidget *box = memo ? static_cast<QWidget *>(&memoBox) : &edit;
        // Each box takes its limit in its own way: setMaxLength on a Memo, ui::setTextLimit on a
        // QLineEdit; 0 means no limit.
        if (memo) {
            memoBox.setMaxLength(limit);
            ui::onKeyPress(&memoBox, hexDigits);
        } else {
            ui::setTextLimit(&edit, limit);
            ui::onKeyPress(&edit, hexDigits);
        }
        // typeAtOnce delivers the whole text as one key event, so the filter has to run on each of
        // its characters, not only the first.
        typeAtOnce(box, text);
        QCOMPARE(memo ? memoBox.toPlainText() : edit.text(), kept);
    }

    void memoLines()
    {
        ui::Memo memo;
        ui::MemoLines lines(&memo);
        QCOMPARE(lines.count(), 0);
        lines.add("a");
        lines.add("b");
        QCOMPARE(lines.count(), 2);
        // Each added line ends with CR LF, so the text of two lines also ends with a line end.
        QCOMPARE(lines.text(), QString("a\r\nb\r\n"));
        lines.insert(1, "x");
        QCOMPARE(lines.text(), QString("a\r\nx\r\nb\r\n"));
        QCOMPARE(lines.line(1), QString("x"));

        lines.setText("one\rtwo\nthree");  // loaded without a final line end
        // A lone CR and a lone LF each end a line, so three lines result.
        QCOMPARE(lines.count(), 3);
        // A line added to text without a final line end gets a CR LF before it and none after it,
        // so the text stays unterminated.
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
        ui::Memo memo;
        ui::MemoLines lines(&memo);
        // loadFromFile decodes the bytes as code page 936 and turns both the lone LF and the CR LF
        // into CR LF, giving two lines, the second of them empty.
        lines.loadFromFile(path);
        QCOMPARE(lines.text(), QString::fromUtf8("正常\r\n\r\n"));
        QCOMPARE(lines.count(), 2);
    }

    // Any bytes come back unchanged; what is no code page 936 text is kept as U+DC00 + byte.
    void codePage936RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // kept turns each byte into the code unit U+DC00 + byte, so 0x81 becomes U+DC81.
        const auto kept = [](std::initializer_list<char16_t> bytes) {
            QString t;
            for (char16_t b : bytes)
                t += QChar(char16_t(0xDC00 + b));
            return t;
        };
        QTest::newRow("text") << QByteArray("\xD5\xFD\xB3\xA3 a") << QString::fromUtf8("正常 a");
        // A lead byte without a valid trail byte is kept on its own, and the byte after it is
        // decoded by itself, as the blank, DEL and line-end rows show.
        QTest::newRow("lead before a blank") << QByteArray("\x81\x20") << kept({0x81}) + " ";
        QTest::newRow("lead before DEL") << QByteArray("\xFE\x7F") << kept({0xFE}) + "\x7F";
        QTest::newRow("lone lead") << QByteArray("\xA0") << kept({0xA0});
        QTest::newRow("lead at the end") << QByteArray("\xD5\xFD\x81") << QString::fromUtf8("正") + kept({0x81});
        QTest::newRow("lead before a line end") << QByteArray("\xB0\r\n") << kept({0xB0}) + "\r\n";
        // After the kept 0x81, the next 0x81 pairs with 0x40 into one character, so keeping a byte
        // does not shift later pairs.
        QTest::newRow("a kept lead, then a pair") << QByteArray("\x81\x7F\x81\x40") << kept({0x81}) + "\x7F" + QChar(0x4E02);
        QTest::newRow("single bytes 80 and FF") << QByteArray("\x80\xFF") << QString(QChar(0x20AC)) + QChar(0xF8F5);
        QByteArray all;
        // Because 37 is odd, i * 37 runs through all 256 byte values in each block of 256, and i /
        // 256 shifts each of the 16 blocks by one: i = 1 gives 0x25 and i = 256 gives 0x01.
        for (int i = 0; i < 4096; ++i)
            all.append(char((i * 37 + i / 256) & 0xFF));
        // A null text skips the decode check and leaves only the round trip.
        QTest::newRow("every byte in many orders") << all << QString();
    }
    void codePage936RoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString decoded = ui::fromCodePage936(bytes);
        if (!text.isNull())
            QCOMPARE(decoded, text);
        // Comparing hex strings prints readable byte lists when the round trip fails.
        QCOMPARE(ui::toCodePage936(decoded).toHex(' '), bytes.toHex(' '));
    }

    // Characters outside the table still become "?"; a surrogate pair is no kept byte.
    void codePage936Encoding()
    {
        QCOMPARE(ui::toCodePage936(QString::fromUtf8("异常")), QByteArray("\xD2\xEC\xB3\xA3"));
        // The emoji is a surrogate pair outside the table, so it becomes a single "?" rather than
        // two.
        QCOMPARE(ui::toCodePage936(QString::fromUtf8("a😀b")), QByteArray("a?b"));
        // A lone code unit U+DC00 + b turns back into byte b.
        QCOMPARE(ui::toCodePage936(QString(QChar(0xDC81)) + "x" + QChar(0xDCFF)), QByteArray("\x81x\xFF"));
        const QChar pair[] = {QChar(0xD800), QChar(0xDC81)};
        // A low surrogate that follows a high one belongs to the pair, so U+DC81 in this position
        // is not read as the kept byte 0x81.
        QCOMPARE(ui::toCodePage936(QString(pair, 2)), QByteArray("?"));
    }

    void dateTimeTexts()
    {
        useChineseLocale();
        const QString time = ui::longTimeText(QTime(9, 5, 7));
        // The hour may come with or without a leading zero, as the locale chooses.
        QVERIFY2(time.contains("9:05:07") || time.contains("09:05:07"), qPrintable(time));
        QVERIFY(!time.contains("UTC") && !time.startsWith(' ') && !time.endsWith(' '));
        const QDate date(2009, 6, 15);
        // At exactly midnight dateTimeText gives the date alone; one second later it adds the long
        // time after a single blank.
        QCOMPARE(ui::dateTimeText(QDateTime(date, QTime(0, 0))), ui::shortDateText(date));
        QCOMPARE(ui::dateTimeText(QDateTime(date, QTime(0, 0, 1))),
                 ui::shortDateText(date) + ' ' + ui::longTimeText(QTime(0, 0, 1)));
        // Resets the default locale to C for the slots that run after this one.
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestVcl)
#include "tst_vcl.moc"
