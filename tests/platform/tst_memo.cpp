// A memo holding lines far longer than one block of its document may be: what the lines read,
// what a save writes, and what the user sees when copying, deleting and breaking such a line.
#include "Memo.h"
#include "MemoText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

constexpr int Bound = ui::MemoText::PieceLength;

QString hexDigits(qsizetype n)
{
    QString s(n, u'0');
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(u"0123456789ABCDEF"[(i * 7 + i / 16) % 16]);
    return s;
}

// The longest block the memo's document lays out: a load makes none longer than Bound, and
// edits may grow one to twice that.
int longestBlock(const QPlainTextEdit &memo)
{
    int longest = 0;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length() - 1);
    return longest;
}

// A shown, wrapping memo holding `text`.
struct Shown {
    explicit Shown(const QString &text)
    {
        memo.resize(400, 300);
        memo.show();
        lines.setText(text);
        memo.setFocus();
        QCoreApplication::processEvents();
    }
    void placeCursor(int position)
    {
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(position);
        memo.setTextCursor(cursor);
    }
    ui::Memo memo;
    ui::MemoLines lines{&memo};
};

// Runs a key script on a widget: tokens apart by blanks, "name*n" repeats. Names: R L SR SL
// (Shift), cR cSL ... (Ctrl, Ctrl+Shift), home end cHome cEnd cSEnd, del bs cDel cBs, enter,
// sEnter, cA cC cX cV cZ cY, D U PgDn PgUp, "t:text" types the text, "@m/p" places the cursor.
void runKeys(QWidget *w, const QString &script, bool plain = false)
{
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token.startsWith(u'@')) {
            // "@m/p": the cursor at m in the memo's document, at p in a plain editor's
            auto *editor = qobject_cast<QPlainTextEdit *>(w);
            QTextCursor c = editor->textCursor();
            c.setPosition(token.mid(1).split(u'/')[plain ? 1 : 0].toInt());
            editor->setTextCursor(c);
            continue;
        }
        if (token.startsWith("t:")) {
            for (const QChar c : token.mid(2)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(w, &press);
            }
            continue;
        }
        const QStringList parts = token.split(u'*');
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        QString name = parts[0];
        Qt::KeyboardModifiers modifiers;
        if (name.startsWith(u'c') && name.size() > 1 && name[1].isUpper()) {
            modifiers |= Qt::ControlModifier;
            name = name.mid(1);
        }
        if (name.startsWith(u'S') && name.size() > 1) {
            if (!(plain && name == "Senter"))  // a plain editor's Shift+Enter breaks no line
                modifiers |= Qt::ShiftModifier;
            name = name.mid(1);
        }
        static const QHash<QString, Qt::Key> keys{
            {"R", Qt::Key_Right}, {"L", Qt::Key_Left}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
            {"home", Qt::Key_Home}, {"end", Qt::Key_End}, {"del", Qt::Key_Delete}, {"Del", Qt::Key_Delete},
            {"bs", Qt::Key_Backspace}, {"Bs", Qt::Key_Backspace}, {"enter", Qt::Key_Return}, {"Enter", Qt::Key_Return},
            {"A", Qt::Key_A}, {"C", Qt::Key_C}, {"X", Qt::Key_X}, {"V", Qt::Key_V}, {"Z", Qt::Key_Z}, {"Y", Qt::Key_Y},
            {"D", Qt::Key_Down}, {"U", Qt::Key_Up}, {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp}};
        QVERIFY2(keys.contains(name), qPrintable(token));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(w, keys[name], modifiers);
    }
}

// Where position `position` of the lines of `text` is in what `memo` shows: each block it
// shows is a line or a piece of one.
int shownPosition(const QPlainTextEdit &memo, const QString &text, int position)
{
    int at = 0;  // in the lines
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
        const int length = b.length() - 1;
        if (position <= at + length)
            return b.position() + position - at;
        at += length + (text.at(at + length) == u'\n' ? 1 : 0);
    }
    return -1;
}

QString plainText(const QPlainTextEdit &editor)
{
    QStringList lines;
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

class TestMemo : public QObject {
    Q_OBJECT
private slots:
    // A file comes back byte for byte, each long line counts as one, and a line added later
    // follows the file's last line as with short lines.
    void longLinesLoadWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        const QByteArray mib = hexDigits(1 << 20).toLatin1();
        QTest::newRow("1 MiB line, no final line end") << mib << QStringList{mib};
        QTest::newRow("between short lines") << "a\r\n" + mib + "\r\n\r\nb\r\n" << QStringList{"a", mib, "", "b"};
        QByteArray words;
        for (int i = 0; words.size() < 3 * Bound; ++i)
            words += QByteArray(i % 97 + 1, char('a' + i % 26)) + ' ';
        QTest::newRow("words") << words + "\r\n" << QStringList{words};
        QByteArray chinese;  // "正常" and bytes that are no text
        for (int i = 0; i < 3 * Bound; ++i)
            chinese += i % 5 ? "\xD5\xFD\xB3\xA3" : "\x81";
        QTest::newRow("code page 936") << chinese << QStringList{ui::fromCodePage936(chinese)};
    }
    void longLinesLoadWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("long.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();

        ui::Memo memo;
        memo.resize(400, 300);
        memo.show();
        ui::MemoLines memoLines(&memo);
        memoLines.loadFromFile(path);
        QCoreApplication::processEvents();
        QCOMPARE(memoLines.count(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(memoLines.line(i) == lines[i], qPrintable(QString::number(i)));
        QVERIFY(ui::toCodePage936(memoLines.text()) == file);
        QVERIFY2(longestBlock(memo) <= Bound, qPrintable(QString::number(longestBlock(memo))));

        const bool lineEnd = file.endsWith('\n');
        QCOMPARE(memoLines.endsWithLineBreak(), lineEnd);
        memoLines.add("1*0000000000000001");
        QCOMPARE(memoLines.count(), lines.size() + 1);
        QCOMPARE(memoLines.line(lines.size()), QString("1*0000000000000001"));
        QVERIFY(ui::toCodePage936(memoLines.text()) ==
                file + (lineEnd ? "1*0000000000000001\r\n" : "\r\n1*0000000000000001"));
    }

    // Lines inserted by code at any place, long or short, around long lines.
    void linesInsertedAroundLongLines()
    {
        ui::Memo memo;
        ui::MemoLines lines(&memo);
        const QString a = hexDigits(2 * Bound + 7);
        const QString b = hexDigits(3 * Bound);
        lines.setText(a + "\n" + b);
        lines.insert(1, "x");
        lines.insert(0, b);
        lines.add("y");
        lines.insert(3, a);
        QCOMPARE(lines.text(), b + "\r\n" + a + "\r\nx\r\n" + a + "\r\n" + b + "\r\ny");
        QCOMPARE(lines.count(), 6);
        QCOMPARE(lines.line(4), b);
        QVERIFY(longestBlock(memo) <= Bound);
    }

    // A piece never ends between the two halves of a surrogate pair.
    void surrogatePairsStayWhole()
    {
        QString text = "a";
        while (text.size() < 3 * Bound)
            text += QString::fromUtf8("😀");
        ui::Memo memo;
        ui::MemoLines lines(&memo);
        lines.setText(text);
        for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
            QVERIFY(!b.text().front().isLowSurrogate());
            QVERIFY(!b.text().back().isHighSurrogate());
        }
        QCOMPARE(lines.line(0), text);
    }

    // A selection across the place where a long line is cut copies no line break.
    void copyJoinsTheLine()
    {
        const QString line = hexDigits(3 * Bound);
        Shown s("ab\n" + line + "\ncd");
        QTextCursor cursor = s.memo.textCursor();
        cursor.setPosition(3 + Bound - 5);
        cursor.setPosition(3 + Bound + 6, QTextCursor::KeepAnchor);  // one boundary in between
        s.memo.setTextCursor(cursor);
        QTest::keyClick(&s.memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), line.mid(Bound - 5, 10));

        s.memo.selectAll();
        s.memo.copy();
        QCOMPARE(QApplication::clipboard()->text(), "ab\n" + line + "\ncd");
        QVERIFY(longestBlock(s.memo) <= Bound);
    }

    // A key at a cut acts on the character next to it, from either side of the cut (the block
    // break that cuts the line sits at position Bound).
    void keysAtACut_data()
    {
        QTest::addColumn<bool>("afterCut");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("removed");   // the character gone, or -1
        QTest::addColumn<int>("insertAt");  // where a typed "x" goes after the key, or -1
        QTest::newRow("Backspace after the cut") << true << int(Qt::Key_Backspace) << Bound - 1 << -1;
        QTest::newRow("Backspace before the cut") << false << int(Qt::Key_Backspace) << Bound - 1 << -1;
        QTest::newRow("Delete before the cut") << false << int(Qt::Key_Delete) << Bound << -1;
        QTest::newRow("Delete after the cut") << true << int(Qt::Key_Delete) << Bound << -1;
        QTest::newRow("Left after the cut") << true << int(Qt::Key_Left) << -1 << Bound - 1;
        QTest::newRow("Right before the cut") << false << int(Qt::Key_Right) << -1 << Bound + 1;
    }
    void keysAtACut()
    {
        QFETCH(bool, afterCut);
        QFETCH(int, key);
        QFETCH(int, removed);
        QFETCH(int, insertAt);
        const QString line = hexDigits(2 * Bound + 100);
        Shown s(line);
        s.placeCursor(afterCut ? Bound + 1 : Bound);
        QTest::keyClick(&s.memo, Qt::Key(key));
        QString expected = line;
        if (removed >= 0)
            expected.remove(removed, 1);
        if (insertAt >= 0) {
            QTest::keyClicks(&s.memo, "x");
            expected.insert(insertAt, u'x');
        }
        QCOMPARE(s.lines.count(), 1);
        QVERIFY(s.lines.text() == expected);
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
    }

    // Enter inside a long line breaks it there into two lines; an undo makes it one again.
    void enterBreaksALongLine_data()
    {
        QTest::addColumn<int>("position");  // in the document
        QTest::addColumn<int>("at");        // in the line
        QTest::newRow("inside a later piece") << Bound + 11 << Bound + 10;
        QTest::newRow("inside the first piece") << 10 << 10;
        QTest::newRow("before the cut") << Bound << Bound;
        QTest::newRow("after the cut") << Bound + 1 << Bound;
        QTest::newRow("at a later cut") << 2 * Bound + 2 << 2 * Bound;
    }
    void enterBreaksALongLine()
    {
        QFETCH(int, position);
        QFETCH(int, at);
        const QString line = hexDigits(3 * Bound + 100);
        Shown s(line + "\nend");
        s.placeCursor(position);
        QTest::keyClick(&s.memo, Qt::Key_Return);
        QCOMPARE(s.lines.count(), 3);
        QVERIFY(s.lines.line(0) == line.left(at));
        QVERIFY(s.lines.line(1) == line.mid(at));
        QVERIFY(s.lines.text() == line.left(at) + "\r\n" + line.mid(at) + "\r\nend");

        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.lines.count(), 2);
        QVERIFY(s.lines.line(0) == line);
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
    }

    // A line break where a long line is cut, in every way one comes, is shown as a plain editor
    // shows it: the line ends there and the next one begins, no empty row between them; a
    // character typed then is shown where it goes, at the next line's start.
    void lineBreakAtACut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("position");  // in the document: the cuts' breaks sit at Bound and 2 * Bound + 1
        QTest::addColumn<int>("at");        // in the line
        for (const char *way : {"Enter", "Shift+Enter", "Ctrl+Enter", "typed U+2028", "paste", "commit"}) {
            QTest::addRow("%s before the cut", way) << QString(way) << Bound << Bound;
            QTest::addRow("%s after the cut", way) << QString(way) << Bound + 1 << Bound;
            QTest::addRow("%s at a later cut", way) << QString(way) << 2 * Bound + 2 << 2 * Bound;
        }
    }
    void lineBreakAtACut()
    {
        QFETCH(QString, way);
        QFETCH(int, position);
        QFETCH(int, at);
        const QString line = hexDigits(5000);
        Shown s(line);
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setPlainText(line);
        plain.show();
        s.placeCursor(position);
        QCOMPARE(ui::MemoText::of(&s.memo).cursor().position(), at);
        QTextCursor c = plain.textCursor();
        c.setPosition(at);
        QString put = QStringLiteral("\n");  // what the plain editor takes
        if (way == "Enter") {
            QTest::keyClick(&s.memo, Qt::Key_Return);
        } else if (way == "Shift+Enter") {
            QTest::keyClick(&s.memo, Qt::Key_Return, Qt::ShiftModifier);
        } else if (way == "Ctrl+Enter") {
            QTest::keyClick(&s.memo, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        } else if (way == "typed U+2028") {
            typeAtOnce(&s.memo, QString(QChar::LineSeparator));
        } else if (way == "paste") {
            QApplication::clipboard()->setText("ab\r\n");
            QTest::keyClick(&s.memo, Qt::Key_V, Qt::ControlModifier);
            put = "ab\n";
        } else {
            QInputMethodEvent preedit(QStringLiteral("zh"), {});
            QCoreApplication::sendEvent(&s.memo, &preedit);
            commitText(&s.memo, QString::fromUtf16(u"\u4e2d\u2028"));
            put = QString::fromUtf16(u"\u4e2d\n");
        }
        c.insertText(put);
        plain.setTextCursor(c);
        QCoreApplication::processEvents();
        // What differs from the plain editor, or nothing.
        const auto differs = [&]() -> QString {
            if (s.lines.text() != plainText(plain))
                return QStringLiteral("the text differs");
            const int mine = ui::MemoText::of(&s.memo).cursor().position();
            if (mine != plain.textCursor().position())
                return QStringLiteral("the cursor at %1, plain %2").arg(mine).arg(plain.textCursor().position());
            QStringList lines;
            for (QTextBlock b = plain.document()->begin(); b.isValid(); b = b.next())
                lines.append(b.text());
            return shownPiecesWrong(&s.memo, lines).value_or(QString());
        };
        QString wrong = differs();
        QVERIFY2(wrong.isEmpty(), qPrintable("the line break: " + wrong));
        // the caret on the row that shows the next line's start
        QCOMPARE(s.memo.textCursor().positionInBlock(), 0);
        QCOMPARE(s.memo.textCursor().block().text().left(1), line.mid(at, 1));
        typeText(&s.memo, "x");
        typeText(&plain, "x");
        QCoreApplication::processEvents();
        wrong = differs();
        QVERIFY2(wrong.isEmpty(), qPrintable("a character typed: " + wrong));
        QCOMPARE(s.memo.textCursor().block().text().left(2), "x" + line.mid(at, 1));
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
    }

    // A selection deleted across cuts or of a whole piece takes just its characters; an undo
    // gives the one line back, a redo takes them again.
    void deletingAroundCuts_data()
    {
        QTest::addColumn<int>("from");  // in the document: the cuts' breaks sit at Bound and 2 * Bound + 1
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("removedFrom");  // in the line
        QTest::addColumn<int>("removedTo");
        QTest::newRow("across two cuts") << Bound - 3 << 2 * Bound + 4 << Bound - 3 << 2 * Bound + 2;
        QTest::newRow("one whole piece") << Bound + 1 << 2 * Bound + 1 << Bound << 2 * Bound;
        QTest::newRow("a piece and the cut before it") << Bound << 2 * Bound + 1 << Bound << 2 * Bound;
        QTest::newRow("the first piece") << 0 << Bound << 0 << Bound;
    }
    void deletingAroundCuts()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, removedFrom);
        QFETCH(int, removedTo);
        const QString line = hexDigits(3 * Bound);
        Shown s("a\n" + line + "\nb");
        QTextCursor cursor = s.memo.textCursor();
        cursor.setPosition(2 + from);
        cursor.setPosition(2 + to, QTextCursor::KeepAnchor);
        s.memo.setTextCursor(cursor);
        QTest::keyClick(&s.memo, Qt::Key_Delete);
        const QString shorter = line.left(removedFrom) + line.mid(removedTo);
        QCOMPARE(s.lines.count(), 3);
        QVERIFY(s.lines.line(1) == shorter);
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.lines.count(), 3);
        QVERIFY(s.lines.line(1) == line);
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(s.lines.text() == "a\r\n" + shorter + "\r\nb");
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
    }

    // Long text pasted into a memo is held like loaded text, as one edit.
    void pastedTextIsCut()
    {
        Shown s("ab\ncd");
        s.placeCursor(1);
        const QString pasted = hexDigits(5 * Bound / 2);
        QApplication::clipboard()->setText(pasted + "\r\nshort\n" + pasted);
        QTest::keyClick(&s.memo, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(s.lines.count(), 4);
        QVERIFY(s.lines.line(0) == "a" + pasted);
        QVERIFY(s.lines.line(2) == pasted + "b");
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.lines.text(), QString("ab\r\ncd"));

        // text pasted piece by piece, none of them long, is cut once the block grows long
        s.lines.setText(hexDigits(Bound));
        s.memo.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString(Bound - 1, u'x'));
        s.memo.paste();
        s.memo.paste();
        QCOMPARE(s.lines.count(), 1);
        QVERIFY(longestBlock(s.memo) <= Bound);
        QVERIFY(s.lines.text() == hexDigits(Bound) + QString(2 * Bound - 2, u'x'));
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(s.lines.text() == hexDigits(Bound) + QString(Bound - 1, u'x'));
    }

    // Keys over long lines leave the text a plain editor leaves after the same keys; the script
    // after "|" is checked once more, each "|" a point where the two are compared.
    void keysAsInAPlainEditor_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        const QString h3000 = hexDigits(3000);
        QTest::newRow("selection from a line start into a piece, Delete") << "a\n" + h3000 << "cHome R*2 SR*2050 del";
        QTest::newRow("... typed over") << "a\n" + h3000 << "cHome R*2 SR*2050 t:x";
        QTest::newRow("... Backspace") << "a\n" + h3000 << "cHome R*2 SR*2050 bs";
        QTest::newRow("... cut and pasted back") << "a\n" + h3000 << "cHome R*2 SR*2050 cX | cEnd cV";
        QTest::newRow("... a long paste over it") << "a\n" + h3000 << "cHome R*2200 cSHome cX cHome R*2 SR*2050 cV";
        QTest::newRow("line break next to a cut") << hexDigits(2049) + "\nxyz" << "cHome R*2050 SL*2 bs";
        QTest::newRow("from just after a cut over a line break") << hexDigits(2049) + "\nxyz" << "cHome R*2048 SR*2 del";
        QTest::newRow("Enter over a selection") << h3000 << "cHome R*1000 SR*1500 enter";
        QTest::newRow("Shift+Enter over a selection") << h3000 << "cHome R*1000 SR*1500 Senter";
        QTest::newRow("Enter over a selection to an empty line") << h3000 + "\n" << "cHome R*2990 cSEnd enter";
        // the memo's document holds the cut's break at 2048
        QTest::newRow("a selection of the cut alone") << h3000 << "@2049/2048 SL SR bs";
        QTest::newRow("... Delete") << h3000 << "@2049/2048 SL SR del";
        QTest::newRow("Ctrl+Delete over cuts") << h3000 << "cHome cDel";
        QTest::newRow("Ctrl+Backspace over cuts") << h3000 << "cEnd cBs";
        QTest::newRow("Ctrl+Right over cuts") << h3000 << "cHome cR t:x";
        QTest::newRow("Ctrl+Shift+Left, cut") << h3000 + " tail" << "cEnd cSL cSL cX";
        QTest::newRow("undo of typing past a cut") << hexDigits(4096) << "cEnd t:" + hexDigits(2050) + " | cZ | cZ";
        QTest::newRow("undo of Deletes at a cut") << h3000 << "cHome R*2047 del*3 | cZ";
        QTest::newRow("undo of typing over everything") << hexDigits(4096) + "\n" + hexDigits(4095) << "cA t:x t:y | cZ | cZ";
        QTest::newRow("redo") << h3000 << "cHome R*2047 del*3 SR*10 t:q | cZ | cZ | cY | cY";
    }
    void keysAsInAPlainEditor()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        Shown s(start);
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.show();
        plain.setPlainText(start);
        for (const QString &part : keys.split(u'|')) {
            runKeys(&s.memo, part);
            runKeys(&plain, part, true);
            QCoreApplication::processEvents();
            QVERIFY2(s.lines.text() == plainText(plain), qPrintable(part));
            QCOMPARE(ui::MemoText::of(&s.memo).lineCount(), plain.document()->blockCount());
        }
        QVERIFY(longestBlock(s.memo) <= 2 * Bound);
    }

    // A double click selects the word of the line and leaves the view where it is; a third
    // click selects the line and scrolls as a plain editor of the same size does: not at all
    // when read-only. At the sizes of the programs' memos, where the view scrolls.
    void clicksSelectWordsAndLinesWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("blanks");  // one every ninth character
        QTest::addColumn<int>("clicks");
        const struct {
            const char *name;
            QSize size;
            bool readOnly;
        } memos[] = {{"batch", {345, 289}, false}, {"Tagdesk log", {868, 152}, false},
                     {"Tagtune log", {618, 145}, false}, {"matched IDs", {330, 312}, true},
                     {"offline records", {361, 324}, true}};
        for (const auto &m : memos) {
            for (const bool blanks : {true, false}) {
                for (const int clicks : {2, 3})
                    QTest::addRow("%s, %s, %s", m.name, blanks ? "words" : "no blanks", clicks == 2 ? "double" : "triple")
                        << m.size << m.readOnly << blanks << clicks;
            }
        }
    }
    void clicksSelectWordsAndLinesWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, readOnly);
        QFETCH(bool, blanks);
        QFETCH(int, clicks);
        QString line = hexDigits(5000);
        for (int i = 8; blanks && i < line.size(); i += 9)
            line[i] = u' ';
        const QString text = "a\n" + line + "\nb";
        const int middle = 2 + 2500;

        ui::Memo memo;
        QPlainTextEdit plain;
        ui::MemoLines lines(&memo);
        lines.setText(text);
        plain.setPlainText(text);
        struct Result {
            int anchor, position;
            bool scrolled, cursorShown;
        };
        const auto clickIn = [&](QPlainTextEdit &editor, int position) {
            editor.setReadOnly(readOnly);
            editor.resize(size);
            editor.show();
            QCoreApplication::processEvents();
            QTextCursor c = editor.textCursor();
            c.setPosition(position);
            editor.setTextCursor(c);  // in view
            const QPoint point = editor.cursorRect().center();
            const int scroll = editor.verticalScrollBar()->value();
            QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, point);
            if (clicks == 3) {
                QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, point);
                QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, point);
            }
            QCoreApplication::processEvents();
            const QTextCursor at = &editor == &memo ? ui::MemoText::of(&memo).cursor() : plain.textCursor();
            return Result{at.anchor(), at.position(), editor.verticalScrollBar()->value() != scroll,
                          editor.viewport()->rect().contains(editor.cursorRect())};
        };
        const Result theirs = clickIn(plain, middle);
        const Result mine = clickIn(memo, shownPosition(memo, text, middle));
        QCOMPARE(mine.anchor, theirs.anchor);
        QCOMPARE(mine.position, theirs.position);
        QCOMPARE(mine.scrolled, theirs.scrolled);
        QCOMPARE(mine.cursorShown, theirs.cursorShown);
        if (readOnly) {
            QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QTextDocumentFragment(plain.textCursor()).toPlainText());
        } else {
            QTest::keyClick(&memo, Qt::Key_Delete);
            QTest::keyClick(&plain, Qt::Key_Delete);
            QVERIFY(lines.text() == plainText(plain));
        }
    }

    // A read-only memo has a caret, which the keys move as in a plain editor that is read-only
    // and selectable by keyboard, selecting with Shift; Ctrl+A and Ctrl+C work. No key, paste,
    // drop or input method changes its text.
    void readOnlyMemoTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        const QString lines = "1*0000000000000001\n1*0000000000000002\n1*0000000000000003\n";
        QTest::newRow("Shift+Right") << lines << "R SR*3";
        QTest::newRow("Shift+End") << lines << "R SEnd";
        QTest::newRow("Shift+Down") << lines << "D SD";
        QTest::newRow("Shift+Up") << lines << "cEnd SU*2";
        QTest::newRow("Shift+Home") << lines << "D end SHome";
        QTest::newRow("Shift+PageDown") << lines << "R SPgDn";
        QTest::newRow("Shift+PageUp") << lines << "cEnd SPgUp";
        QTest::newRow("Ctrl+Shift+Right") << lines << "cSR*2";
        QTest::newRow("Ctrl+A") << lines << "R cA";
        QTest::newRow("over a cut") << hexDigits(3 * Bound) << "R*2047 SR*3";
    }
    void readOnlyMemoTakesTheKeyboard()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        Shown s(start);
        s.memo.setReadOnly(true);
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setPlainText(start);
        plain.setReadOnly(true);
        plain.setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        plain.show();
        runKeys(&s.memo, keys);
        runKeys(&plain, keys, true);
        const QTextCursor mine = ui::MemoText::of(&s.memo).cursor();
        QCOMPARE(mine.anchor(), plain.textCursor().anchor());
        QCOMPARE(mine.position(), plain.textCursor().position());
        QVERIFY(mine.hasSelection());
        QApplication::clipboard()->clear();
        QTest::keyClick(&s.memo, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text() == QTextDocumentFragment(plain.textCursor()).toPlainText());

        const QString text = s.lines.text();
        const QString shown = s.memo.toPlainText();
        runKeys(&s.memo, "bs del t:x enter Senter cX cV cZ cY cDel cBs");
        QTest::keyClick(&s.memo, Qt::Key_Space);
        QTest::keyClick(&s.memo, Qt::Key_Tab);  // leaves; from elsewhere the focus comes back
        s.memo.setFocus();
        commitText(&s.memo, "y");
        QMimeData data;
        data.setText("z");
        const QPoint middle = s.memo.viewport()->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.memo.viewport(), &enter);
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.memo.viewport(), &drop);
        QCoreApplication::processEvents();
        QVERIFY(s.lines.text() == text);
        QVERIFY(s.memo.toPlainText() == shown);
    }

    // The caret of a read-only memo shows where it stands: moved, the memo looks different.
    void readOnlyMemoShowsACaret()
    {
        Shown s("ab\ncd");
        s.memo.setReadOnly(true);
        QVERIFY(QTest::qWaitForWindowActive(&s.memo));
        s.memo.setFocus();
        s.placeCursor(1);
        QCoreApplication::processEvents();
        const QImage before = s.memo.viewport()->grab().toImage();
        s.placeCursor(2);
        QCoreApplication::processEvents();
        QVERIFY(s.memo.viewport()->grab().toImage() != before);
    }

    // The toolkit's own edit of the whole text is one step that an undo takes back; a text set
    // by code starts without a history, as in a plain editor.
    void wholeTextReplacedByTheToolkit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("keys");
        QTest::newRow("inserted over all") << "abc\ndef" << "insert" << "cA";
        QTest::newRow("inserted over all of a long line") << hexDigits(3 * Bound) << "insert" << "cA";
        QTest::newRow("inserted into an empty memo") << "" << "insert" << "";
        QTest::newRow("removed") << "abc\ndef" << "remove" << "cA";  // as a drag that moves it all out
        QTest::newRow("set by code") << "abc\ndef" << "set" << "";
        QTest::newRow("cleared by code") << "abc\ndef" << "clear" << "";
        QTest::newRow("set by code, then inserted") << "abc" << "set insert" << "";
    }
    void wholeTextReplacedByTheToolkit()
    {
        QFETCH(QString, start);
        QFETCH(QString, edit);
        QFETCH(QString, keys);
        Shown s(start);
        QPlainTextEdit plain;
        plain.setPlainText(start);
        runKeys(&s.memo, keys);
        runKeys(&plain, keys, true);
        for (QPlainTextEdit *e : {static_cast<QPlainTextEdit *>(&s.memo), &plain}) {
            for (const QString &step : edit.split(u' ')) {
                if (step == "insert")
                    e->insertPlainText("Z");
                else if (step == "remove")
                    e->textCursor().removeSelectedText();
                else if (step == "set")
                    e->setPlainText("new\ntext");
                else
                    e->clear();
            }
        }
        QCoreApplication::processEvents();
        QVERIFY(s.lines.text() == plainText(plain));
        QCOMPARE(s.memo.document()->isUndoAvailable(), false);
        QCOMPARE(ui::MemoText::of(&s.memo).lines()->isUndoAvailable(), plain.document()->isUndoAvailable());
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(s.lines.text() == plainText(plain));
    }

    // Without undo and redo, no key undoes and the menu offers nothing to undo.
    void undoRedoDisabled()
    {
        Shown s("abc");
        s.memo.setUndoRedoEnabled(false);
        QVERIFY(!s.memo.isUndoRedoEnabled());
        s.placeCursor(3);
        typeText(&s.memo, "d");
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.lines.text(), QString("abcd"));
        QVERIFY(!ui::MemoText::of(&s.memo).lines()->isUndoAvailable());
        s.memo.setUndoRedoEnabled(true);
        QVERIFY(s.memo.isUndoRedoEnabled());
        typeText(&s.memo, "e");
        QTest::keyClick(&s.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.lines.text(), QString("abcd"));
    }

    // undoRedoEnabled set through a plain editor's interface turns the memo's history on and off
    // as it does a plain editor's: off, the history is gone and Ctrl+Z undoes nothing.
    void undoRedoSetThroughThePlainEditor()
    {
        Shown s("abc");
        QPlainTextEdit plain;
        plain.setPlainText("abc");
        plain.show();
        for (QPlainTextEdit *e : {static_cast<QPlainTextEdit *>(&s.memo), &plain}) {
            e->moveCursor(QTextCursor::End);
            typeText(e, "d");
            e->setUndoRedoEnabled(false);
            QVERIFY(!e->isUndoRedoEnabled());
            typeText(e, "e");
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(plainText(plain), QString("abcde"));
        QCOMPARE(s.lines.text(), QString("abcde"));
        QVERIFY(!s.memo.isUndoRedoEnabled());
        QVERIFY(!ui::MemoText::of(&s.memo).lines()->isUndoRedoEnabled());
        QVERIFY(!ui::MemoText::of(&s.memo).lines()->isUndoAvailable());
        for (QPlainTextEdit *e : {static_cast<QPlainTextEdit *>(&s.memo), &plain}) {
            e->setUndoRedoEnabled(true);
            typeText(e, "f");
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(plainText(plain), QString("abcde"));
        QCOMPARE(s.lines.text(), QString("abcde"));
        QVERIFY(s.memo.isUndoRedoEnabled());
        QVERIFY(!s.memo.document()->isUndoAvailable());  // what is shown keeps no history
    }

    // Asking whether the memo has a history changes nothing, not even while what is shown is
    // still to be made again after the toolkit's edit.
    void askingForTheHistoryChangesNothing()
    {
        Shown s("abc");
        s.memo.insertPlainText(hexDigits(3 * Bound));  // what is shown is made again later
        const int revision = s.memo.document()->revision();
        QSignalSpy changed(s.memo.document(), &QTextDocument::contentsChanged);
        QVERIFY(std::as_const(s.memo).isUndoRedoEnabled());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s.memo.document()->revision(), revision);
        QCoreApplication::processEvents();
        QVERIFY(longestBlock(s.memo) <= Bound);
        QVERIFY(s.lines.text() == hexDigits(3 * Bound) + "abc");
    }

    // A move by rows that lands just across a cut selects nothing, on the lines and as shown:
    // a copy then leaves the clipboard as it was. From either side of the cut's break (at Bound),
    // a row away, where what is shown selected begins on the break's far side, and back.
    void rowMovesSelectNoCutAlone_data()
    {
        QTest::addColumn<int>("position");  // in the document
        QTest::addColumn<int>("away");
        QTest::addColumn<int>("back");
        QTest::newRow("before the cut, down and up") << Bound << int(Qt::Key_Down) << int(Qt::Key_Up);
        QTest::newRow("after the cut, up and down") << Bound + 1 << int(Qt::Key_Up) << int(Qt::Key_Down);
    }
    void rowMovesSelectNoCutAlone()
    {
        QFETCH(int, position);
        QFETCH(int, away);
        QFETCH(int, back);
        Shown s(hexDigits(5000) + "\n");
        s.placeCursor(position);
        QTest::keyClick(&s.memo, Qt::Key(away), Qt::ShiftModifier);
        QVERIFY(ui::MemoText::of(&s.memo).cursor().hasSelection());
        QCOMPARE(s.memo.textCursor().anchor(), position == Bound ? Bound + 1 : Bound);
        QTest::keyClick(&s.memo, Qt::Key(back), Qt::ShiftModifier);
        QCOMPARE(ui::MemoText::of(&s.memo).cursor().position(), Bound);
        QApplication::clipboard()->setText("before");
        QTest::keyClick(&s.memo, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!ui::MemoText::of(&s.memo).cursor().hasSelection());
        QVERIFY(!s.memo.textCursor().hasSelection());
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    }

    // A click while an input method shows its preedit at the end of the text, on the preedit,
    // past it or below the text, is taken as a plain editor takes it, and no more is said: the
    // toolkit gives it to the input method, and no place past the end is looked up.
    void clickBesideAPreedit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("where");
        for (const char *where : {"on the preedit", "past the preedit", "below the text"}) {
            for (const int clicks : {1, 2, 3}) {
                QTest::addRow("short line, %s, %d click(s)", where, clicks) << QString("ab cd") << clicks << QString(where);
                if (where != QLatin1String("below the text"))  // a long line fills the view
                    QTest::addRow("long line, %s, %d click(s)", where, clicks) << hexDigits(5000) << clicks << QString(where);
            }
        }
    }
    void clickBesideAPreedit()
    {
        QFETCH(QString, start);
        QFETCH(int, clicks);
        QFETCH(QString, where);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        Shown s(start);
        QPlainTextEdit plain;
        plain.resize(s.memo.size());
        plain.setPlainText(start);
        plain.show();
        const auto clickIn = [&](QPlainTextEdit &editor) {
            editor.moveCursor(QTextCursor::End);
            editor.setFocus();
            QInputMethodEvent preedit(QStringLiteral("zhongwen"), {});
            QCoreApplication::sendEvent(&editor, &preedit);
            QCoreApplication::processEvents();
            const QRect caret = editor.cursorRect();  // at the preedit's end
            QPoint point = caret.center() - QPoint(10, 0);
            if (where == "past the preedit")
                point.setX(std::min(caret.center().x() + 30, editor.viewport()->width() - 2));
            else if (where == "below the text")
                point = QPoint(caret.center().x(), editor.viewport()->height() - 3);
            QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, point);
            if (clicks > 1)
                QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, point);
            if (clicks > 2)
                QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, point);
            QCoreApplication::processEvents();
        };
        clickIn(plain);
        clickIn(s.memo);
        const QTextCursor mine = ui::MemoText::of(&s.memo).cursor();
        QCOMPARE(mine.anchor(), plain.textCursor().anchor());
        QCOMPARE(mine.position(), plain.textCursor().position());
        QCOMPARE(s.memo.textCursor().block().layout()->preeditAreaText(),
                 plain.textCursor().block().layout()->preeditAreaText());
        QVERIFY(s.lines.text() == plainText(plain));
    }

    // Every way text comes in breaks lines at the same characters, and every read gives the
    // characters held.
    void lineSeparatorsBreakLines()
    {
        Shown s("");
        QKeyEvent separator(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"a\u2028b"));
        QCoreApplication::sendEvent(&s.memo, &separator);
        QCOMPARE(s.lines.count(), 2);
        QCOMPARE(s.lines.text(), QString("a\r\nb"));
        s.lines.add(QString::fromUtf16(u"c\u2028d"));
        QCOMPARE(s.lines.count(), 4);
        s.lines.insert(0, QString::fromUtf16(u"e\u2029f"));
        QCOMPARE(s.lines.text(), QString("e\r\nf\r\na\r\nb\r\nc\r\nd"));
        typeText(&s.memo, QString::fromUtf16(u"\u00a0"));
        QCOMPARE(s.lines.line(5), QString::fromUtf16(u"d\u00a0"));
        QVERIFY(s.lines.text().endsWith(QString::fromUtf16(u"d\u00a0")));
    }

    // A load reads the size the file has when it is opened, however much more it gives: a file
    // that grows while it is read is not followed (here a file that says it is empty and is not).
    void aLoadReadsTheSizeAtOpening()
    {
        if (!QFileInfo("/proc/self/status").isFile())
            QSKIP("no /proc/self/status");
        Shown s("before");
        s.lines.loadFromFile("/proc/self/status");
        QCOMPARE(s.lines.text(), QString());
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
