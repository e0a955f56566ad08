/*
 * Tests the batch parameter window TForm3 against the simulated reader. Export reads 16 blocks of
 * 16 bytes into memo lines. Import writes memo lines back, except for protected addresses. Save
 * and load move the memo to and from files. Each test builds a Batch (a Tagtune main window plus a
 * shown TForm3) with a cleared call journal, drives the window's button handlers, and then checks
 * the memo, the status panel, the SetParameter and GetParameter calls, and the simulated memory.
 */
#include "Fixture.h"

#include "BatchFile.h"
#include "Unit3.h"
#include "WindowLooks.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using Memory = std::array<std::uint8_t, 256>;

// Byte i is i*7 + seed modulo 256, so seed 3 gives m[0] = 3, m[1] = 10 and m[37] = 262 - 256 = 6.
// Since 7 is odd, each byte value occurs exactly once, and two seeds differ at every address, so a
// check can tell which memory a byte came from.
Memory pattern(std::uint8_t seed)
{
    Memory m;
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = std::uint8_t(i * 7 + seed);
    return m;
}

batch::Block blockOf(const Memory &m, int n)
{
    batch::Block b;
    // Block n starts at n * BlockSize; n must lie inside the memory.
    std::copy_n(m.begin() + n * batch::BlockSize, batch::BlockSize, b.begin());
    return b;
}

// The default list gives all sixteen block lines in order, which is what a full export should
// leave in the memo.
QStringList linesOf(const Memory &m, QList<int> blocks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
{
    QStringList out;
    for (int n : blocks)
        out.append(batch::blockLine(n, blockOf(m, n)));
    return out;
}

// Addresses an import leaves as they were.
bool isProtected(std::size_t address)
{
    // Block 0, block 2 and the three bytes 103 to 105 inside block 6; that is why import writes
    // block 6 as the pieces 96:7 and 106:6.
    return address < 16 || (address >= 32 && address < 48) || (address >= 103 && address <= 105);
}

QStringList memoLines(TForm3 &w)
{
    QStringList out;
    // Read through ui::MemoLines, so lines are counted the way the window itself splits the memo.
    ui::MemoLines lines(w.Memo1);
    for (int i = 0; i < lines.count(); ++i)
        out.append(lines.line(i));
    return out;
}

void setMemo(TForm3 &w, const QStringList &lines)
{
    w.Memo1->setPlainText(lines.join(u'\n'));
}

// "address:length" of every SetParameter call.
QStringList writes()
{
    QStringList out;
    for (const sim::Call &c : sim::calls("SetParameter"))
        out.append(QStringLiteral("%1:%2").arg(c.args[1]).arg(c.args[2]));
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing file reads as "(missing)", so it cannot pass for an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs `inside` on the next modal batch window once it is up, then presses its "退出".
void onBatchWindow(std::function<void(TForm3 &)> inside)
{
    // The callback is registered before the modal window starts. Clicking BitBtn5 closes the
    // window, so its exec returns and the test goes on.
    onNextModal<TForm3>([=](TForm3 &w) {
        inside(w);
        QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
    });
}

// A batch window made as Shift+F1 makes it, on the main window's connection.
struct Batch {
    // The window takes the main form's connection state and its handle in its tag, as Shift+F1
    // passes them. Clearing the journal afterwards leaves only the test's own library calls in it.
    explicit Batch(bool connect = true)
    {
        if (connect)
            t.connectOn();
        window = std::make_unique<TForm3>(t.form.get(), t.form->connectionOpen());
        ui::setTag(window.get(), int(t.form->readerHandle));
        window->show();
        sim::clearJournal();
    }
    void exportAll() { window->BitBtn3Click(); }
    void importAll() { window->BitBtn4Click(); }
    QString status() const { return window->StatusBar1->panelText(0); }

    Tagtune t;
    std::unique_ptr<TForm3> window;
};

// A temporary current directory while it lives.
struct InTemporaryDir {
    // Members are built in declaration order, so previous is read before dir exists. The
    // destructor body restores the old directory before dir is destroyed and deleted.
    InTemporaryDir() { QDir::setCurrent(dir.path()); }
    ~InTemporaryDir() { QDir::setCurrent(previous); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

}  // namespace

class TestBatch : public QObject {
    Q_OBJECT
private slots:
    // Fixed at 479 by 321 with only the system menu, centred on the main window within 4 pixels,
    // and the five buttons to the right of the memo, each lower than the one before.
    void window()
    {
        Batch b;
        TForm3 &w = *b.window;
        QCOMPARE(w.windowTitle(), QString("批量配置参数"));
        QCOMPARE(w.size(), QSize(479, 321));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY((w.frameGeometry().center() - b.t.form->frameGeometry().center()).manhattanLength() <= 4);

        const QList<QPushButton *> buttons{w.BitBtn1, w.BitBtn2, w.BitBtn3, w.BitBtn4, w.BitBtn5};
        const QStringList captions{"从文件导入", "保存到文件", "从读写器导出", "导入到读写器", "退出"};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QVERIFY(buttons[i]->x() > w.Memo1->geometry().right());
            if (i > 0)
                QVERIFY(buttons[i]->y() > buttons[i - 1]->geometry().bottom());
        }
        QCOMPARE(w.Memo1->toPlainText(), QString());  // "Memo1" cleared at show
        QVERIFY(!w.Memo1->isReadOnly());
        QCOMPARE(w.StatusBar1->panelCount(), 1);
        QCOMPARE(b.status(), QString());
        // An export puts a result in the status panel, so the panel's width can be checked against
        // its text.
        b.exportAll();
        const auto *panel = w.StatusBar1->findChild<QLabel *>("Panel0");
        QVERIFY(panel->width() >= panel->sizeHint().width());  // the whole result shows
        QCOMPARE(w.SaveDialog1.defaultExt, QString("Txt"));
        QCOMPARE(w.SaveDialog1.filter, QString());
        QCOMPARE(w.OpenDialog1.defaultExt, QString());
        QCOMPARE(w.OpenDialog1.filter, QString());
        QCOMPARE(w.BatchHandle, b.t.form->readerHandle);
    }

    void shiftF1MakesAFreshWindowOnTheHandleOfThatMoment()
    {
        Tagtune t;
        t.connectOn();
        const ReaderHandle first = t.form->readerHandle;
        TForm3 *shown = nullptr;
        onBatchWindow([&](TForm3 &w) {
            shown = &w;
            QCOMPARE(ui::tag(&w), int(first));
            QCOMPARE(w.BatchHandle, first);
            QCOMPARE(w.Memo1->toPlainText(), QString());
            w.BitBtn3Click();
            QCOMPARE(ui::MemoLines(w.Memo1).count(), 16);
        });
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::ShiftModifier);
        // Form3 is the window shown by the key, and BitBtn5 has hidden it rather than destroying
        // it.
        QVERIFY(shown && shown == Form3 && shown->isHidden());

        // After a disconnect the old handle is passed, and the window refuses to work.
        t.form->Button2Click();
        sim::clearJournal();
        TForm3 *second = nullptr;
        onBatchWindow([&](TForm3 &w) {
            second = &w;
            QCOMPARE(w.BatchHandle, first);
            QCOMPARE(w.Memo1->toPlainText(), QString());
            QCOMPARE(w.StatusBar1->panelText(0), QString());
            w.BitBtn3Click();
            QCOMPARE(w.StatusBar1->panelText(0), QString("读写器未连接!"));
        });
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(second && second != shown);
        QVERIFY(sim::journal().empty());
    }

    // failing lists addresses; a failure at any address of a block costs the whole block. For
    // example, 5*16+3 = 83 lies in block 5. {0, 255} removes blocks 0 and 15, leaving all.mid(1,
    // 14), which is blocks 1 to 14. A failed block leaves no line in the memo.
    void exportReadsEveryBlock_data()
    {
        QTest::addColumn<QList<int>>("failing");  // addresses
        QTest::addColumn<QList<int>>("blocks");
        QTest::addColumn<QString>("status");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QList<int> without5 = all;
        without5.removeOne(5);
        QTest::newRow("all read") << QList<int>{} << all << "从读写器导出参数成功!";
        QTest::newRow("block 5 fails") << QList<int>{5 * 16 + 3} << without5 << "从读写器导出参数失败!";
        QTest::newRow("first and last fail") << QList<int>{0, 255} << all.mid(1, 14) << "从读写器导出参数失败!";
        QTest::newRow("none read") << QList<int>{0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240}
                                   << QList<int>{} << "从读写器导出参数失败!";
    }
    // The earlier memo text is replaced. All sixteen reads are made even after a failure, and read
    // n asks for 16 bytes at n*16.
    void exportReadsEveryBlock()
    {
        QFETCH(QList<int>, failing);
        QFETCH(QList<int>, blocks);
        QFETCH(QString, status);
        Batch b;
        sim::parameters() = pattern(3);
        for (int n : failing)
            sim::failParameter(std::uint16_t(n));
        setMemo(*b.window, {"left from before"});
        b.exportAll();
        QCOMPARE(memoLines(*b.window), linesOf(pattern(3), blocks));
        QCOMPARE(b.status(), status);
        const auto reads = sim::calls("GetParameter");
        QCOMPARE(reads.size(), size_t(16));
        for (int n = 0; n < 16; ++n) {
            QCOMPARE(reads[size_t(n)].args[1], std::int64_t(n * 16));
            QCOMPARE(reads[size_t(n)].args[2], std::int64_t(16));
        }
    }

    void importWritesAllButTheProtectedBytes_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("block order") << false;
        QTest::newRow("reverse order") << true;
    }
    // Import writes in the order of the memo lines. Reversed, the list runs from 240:16 down, with
    // 106:6 at index 9 and 96:7 at index 10. The swap puts them back, since both pieces of one
    // block are always written low address first.
    void importWritesAllButTheProtectedBytes()
    {
        QFETCH(bool, reversed);
        Batch b;
        const Memory before = pattern(0x40);
        const Memory file = pattern(0x11);
        sim::parameters() = before;
        QStringList lines = linesOf(file);
        QStringList expected{"16:16", "48:16", "64:16", "80:16", "96:7", "106:6", "112:16", "128:16",
                             "144:16", "160:16", "176:16", "192:16", "208:16", "224:16", "240:16"};
        if (reversed) {
            std::reverse(lines.begin(), lines.end());
            std::reverse(expected.begin(), expected.end());
            std::swap(expected[9], expected[10]);  // the two pieces of block 6 stay in their order
        }
        setMemo(*b.window, lines);
        b.importAll();
        QCOMPARE(writes(), expected);
        // Every one of the 256 addresses is checked: protected ones keep the memory from before,
        // and all others take the file's bytes.
        for (std::size_t a = 0; a < 256; ++a)
            QVERIFY2(sim::parameters()[a] == (isProtected(a) ? before[a] : file[a]), qPrintable(QString::number(a)));
        QCOMPARE(b.status(), QString("导入参数到读写器成功!"));
    }

    // Lines are judged one at a time. A leading blank, lower-case hex, one character too few or
    // too many, or a line without the colon in second place is refused. Empty and blank lines are
    // passed over without failing. Lines for blocks 0 and 2 are accepted but write nothing. A
    // repeated block is written twice. Bad lines make the status fail but do not stop the good
    // ones.
    void importTakesEachLineByItself_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("status");
        const Memory m = pattern(0x22);
        const QString ok = "导入参数到读写器成功!";
        const QString failed = "导入参数到读写器失败!";
        const QString line1 = linesOf(m, {1})[0];
        QTest::newRow("only block 6") << linesOf(m, {6}) << QStringList{"96:7", "106:6"} << ok;
        QTest::newRow("only blocks 0 and 2") << linesOf(m, {0, 2}) << QStringList{} << ok;
        QTest::newRow("empty memo") << QStringList{} << QStringList{} << ok;
        QTest::newRow("a block twice") << linesOf(m, {9, 9}) << QStringList{"144:16", "144:16"} << ok;
        QTest::newRow("empty and blank lines") << QStringList{"", line1, "   ", "\t ", ""} << QStringList{"16:16"} << ok;
        QTest::newRow("blank before the digit") << QStringList{" " + line1} << QStringList{} << failed;
        QTest::newRow("lower case") << QStringList{line1.toLower()} << QStringList{} << failed;
        QTest::newRow("short line") << QStringList{line1.chopped(1)} << QStringList{} << failed;
        QTest::newRow("long line") << QStringList{line1 + "00"} << QStringList{} << failed;
        QTest::newRow("no colon") << QStringList{QString(line1).remove(1, 1)} << QStringList{} << failed;
        QTest::newRow("good and bad lines")
            << QStringList{"hello", line1, "", "G:" + line1.mid(2), linesOf(m, {3})[0]} << QStringList{"16:16", "48:16"}
            << failed;
    }
    void importTakesEachLineByItself()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(QString, status);
        Batch b;
        const Memory before = sim::parameters();
        setMemo(*b.window, lines);
        b.importAll();
        QCOMPARE(writes(), expected);
        // Each write carries the block's bytes from address % 16 on, so 106:6 must match bytes 10
        // to 15 of block 6.
        for (const sim::Call &c : sim::calls("SetParameter")) {
            const std::size_t address = std::size_t(c.args[1]);
            const batch::Block data = blockOf(pattern(0x22), int(address / 16));
            QVERIFY(std::equal(c.data.begin(), c.data.end(), data.begin() + address % 16));
        }
        if (expected.isEmpty())
            QVERIFY(sim::parameters() == before);
        QCOMPARE(b.status(), status);
    }

    // A line broken with Shift or Ctrl, or pasted with a line separator, is a line of the import.
    void importSeesTheMemosLines_data()
    {
        QTest::addColumn<int>("modifiers");  // of the Enter between the lines; none: pasted
        QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier);
        QTest::newRow("pasted with a line separator") << -1;
    }
    // Shift+Enter, Ctrl+Enter and a pasted line separator break a memo line without a paragraph
    // break. The test checks that MemoLines and import still see two lines and write blocks 1 and
    // 3.
    void importSeesTheMemosLines()
    {
        QFETCH(int, modifiers);
        Batch b;
        const QStringList lines = linesOf(pattern(0x22), {1, 3});
        TForm3 &w = *b.window;
        w.Memo1->clear();
        if (modifiers < 0) {
            QApplication::clipboard()->setText(lines.join(QChar::LineSeparator));
            w.Memo1->paste();
        } else {
            typeText(w.Memo1, lines[0]);
            QTest::keyClick(w.Memo1, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
            typeText(w.Memo1, lines[1]);
        }
        QCOMPARE(memoLines(w), lines);
        b.importAll();
        QCOMPARE(writes(), (QStringList{"16:16", "48:16"}));
        QCOMPARE(b.status(), QString("导入参数到读写器成功!"));
    }

    // Address 50 lies in block 3. All 15 writes are still made (14 blocks, with block 6 in two
    // pieces), the later block 7 reaches memory, and only the status shows the failure.
    void importGoesOnAfterAFailedWrite()
    {
        Batch b;
        sim::failParameter(50);
        setMemo(*b.window, linesOf(pattern(1)));
        b.importAll();
        QCOMPARE(writes().size(), 15);
        QCOMPARE(sim::parameters()[112], pattern(1)[112]);
        QCOMPARE(b.status(), QString("导入参数到读写器失败!"));
    }

    // Three hundred lines all for block 1, each with other bytes. Memory ends with the last line's
    // bytes, so every line up to the end was written, in order.
    void longMemoIsImportedToItsEnd()
    {
        Batch b;
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines.append(batch::blockLine(1, blockOf(pattern(std::uint8_t(i)), 0)));
        setMemo(*b.window, lines);
        b.importAll();
        QCOMPARE(writes().size(), 300);
        QVERIFY(blockOf(sim::parameters(), 1) == blockOf(pattern(std::uint8_t(299)), 0));
        QCOMPARE(b.status(), QString("导入参数到读写器成功!"));
    }

    // Without a connection, import and export stop with the not-connected status. The export does
    // not clear the memo, and no library call is made.
    void withoutConnectionNothingRuns()
    {
        Batch b(false);
        setMemo(*b.window, linesOf(pattern(1)));
        b.importAll();
        QCOMPARE(b.status(), QString("读写器未连接!"));
        b.exportAll();
        QCOMPARE(memoLines(*b.window), linesOf(pattern(1)));
        QCOMPARE(b.status(), QString("读写器未连接!"));
        QVERIFY(sim::journal().empty());
    }

    // The proposed name comes from the first line that starts with 2, taking hex pairs as
    // characters: "4142" gives "AB" and the later "2:4344" is ignored. With no such line the name
    // is just the extension.
    void saveProposesTheSerial_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("exported") << linesOf(sim::factoryParameters()) << "QZX7325E23110017.Txt";
        QTest::newRow("first line starting with 2")
            << QStringList{"1:00", "2:4142", "2:4344"} << "AB.Txt";
        QTest::newRow("no block-2 line") << linesOf(sim::factoryParameters(), {0, 1, 3}) << ".Txt";
        QTest::newRow("empty memo") << QStringList{} << ".Txt";
    }
    void saveProposesTheSerial()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, proposed);
        Batch b;
        setMemo(*b.window, lines);
        // The dialog is cancelled; only the name it was offered is recorded.
        DialogAnswers answers(std::nullopt);
        b.window->BitBtn2Click();
        QCOMPARE(answers.proposedNames, QStringList{proposed});
    }

    // The backup goes to the current directory, so the test runs inside a temporary one. "reader"
    // gets the default extension, the old reader.Txt becomes reader.BAK, and every line, the last
    // included, ends in CR LF.
    void saveWritesEveryLineWithItsLineEnd()
    {
        Batch b;
        InTemporaryDir dir;
        writeFile(dir.path("reader.Txt"), "old");
        b.exportAll();
        ui::MemoLines(b.window->Memo1).add("edited");
        DialogAnswers answers(dir.path("reader"));
        b.window->BitBtn2Click();

        const QByteArray expected = linesOf(sim::factoryParameters()).join("\r\n").toLatin1() + "\r\nedited\r\n";
        QCOMPARE(readAll(dir.path("reader.Txt")), expected);
        QCOMPARE(readAll(dir.path("reader.BAK")), QByteArray("old"));
        QCOMPARE(b.status(), QString("从读写器导出参数成功!"));  // the save leaves it

        // A cancelled save leaves the file as it was and shows no error box, even with the memo
        // now empty.
        answers.answer(std::nullopt);
        b.window->Memo1->clear();
        b.window->BitBtn2Click();
        QCOMPARE(readAll(dir.path("reader.Txt")), expected);
        QVERIFY(b.t.errors.texts.isEmpty());
    }

    // What the memo holds is what the file gets: a loaded file keeps its ending, typed text stays as typed.
    void saveWritesTheMemoText_data()
    {
        QTest::addColumn<QByteArray>("file");   // loaded first, unless empty
        QTest::addColumn<QString>("typed");     // then typed at the end
        QTest::addColumn<QByteArray>("saved");
        const QByteArray line = linesOf(pattern(4), {1})[0].toLatin1();
        QTest::newRow("no final line end") << line << "" << line;
        QTest::newRow("final line end") << line + "\r\n" << "" << line + "\r\n";
        QTest::newRow("LF and lone CR") << QByteArray("a\nb\rc\n") << "" << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("empty line at the end") << line + "\r\n\r\n" << "" << line + "\r\n\r\n";
        QTest::newRow("typed after a file without line end") << line << "\nx" << line + "\r\nx";
        QTest::newRow("typed") << QByteArray() << "2:41\n\nend" << QByteArray("2:41\r\n\r\nend");
    }
    void saveWritesTheMemoText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        Batch b;
        InTemporaryDir dir;
        DialogAnswers answers(dir.path("in.Txt"));
        if (!file.isEmpty()) {
            writeFile(dir.path("in.Txt"), file);
            b.window->BitBtn1Click();
        }
        b.window->Memo1->setFocus();
        b.window->Memo1->moveCursor(QTextCursor::End);
        // A newline is sent as the Return key, and any other character as its Latin-1 key.
        for (QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(b.window->Memo1, Qt::Key_Return);
            else
                QTest::keyClick(b.window->Memo1, c.toLatin1());
        }
        answers.answer(dir.path("out.Txt"));
        b.window->BitBtn2Click();
        QCOMPARE(readAll(dir.path("out.Txt")), saved);
        QVERIFY(b.t.errors.texts.isEmpty());
    }

    // Only "退出" and the close box close the window: Esc does not, wherever the focus is.
    void escapeKeepsTheWindow()
    {
        Batch b;
        TForm3 &w = *b.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        setMemo(w, {"kept"});
        // Esc is pressed with the focus on the memo, on an action button and on the exit button in
        // turn. The window must stay up each time, and the memo must keep its text.
        for (QWidget *focus : {(QWidget *)w.Memo1, (QWidget *)w.BitBtn3, (QWidget *)w.BitBtn5}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(w.isVisible(), qPrintable(focus->objectName()));
        }
        QCOMPARE(memoLines(w), QStringList{"kept"});
        QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void loadReplacesTheMemoUnchecked()
    {
        Batch b;
        InTemporaryDir dir;
        const Memory m = pattern(9);
        // All 256 byte values follow the two text lines, so the load is shown to take any bytes
        // without checking them.
        QByteArray bytes = "junk\r\n" + linesOf(m, {7})[0].toLatin1() + "\n";
        for (int c = 0; c < 256; ++c)
            bytes.append(char(c));
        writeFile(dir.path("any.bin"), bytes);
        setMemo(*b.window, {"before"});
        b.window->StatusBar1->setPanelText(0, "kept");

        DialogAnswers answers(std::nullopt);
        b.window->BitBtn1Click();
        // Cancelling the open dialog keeps the memo.
        QCOMPARE(memoLines(*b.window), QStringList{"before"});

        answers.answer(dir.path("any.bin"));
        b.window->BitBtn1Click();
        QCOMPARE(memoLines(*b.window).mid(0, 2), (QStringList{"junk", linesOf(m, {7})[0]}));
        // A load does not touch the status panel.
        QCOMPARE(b.status(), QString("kept"));

        // Only the one block line of the file reaches the reader.
        b.importAll();
        QCOMPARE(writes(), QStringList{"112:16"});
        QVERIFY(blockOf(sim::parameters(), 7) == blockOf(m, 7));
        // The junk line and the binary tail make the import fail, while the one valid line is
        // still written.
        QCOMPARE(b.status(), QString("导入参数到读写器失败!"));

        const QStringList loaded = memoLines(*b.window);
        answers.answer(dir.path("missing.Txt"));
        QTest::mouseClick(b.window->BitBtn1, Qt::LeftButton);
        // A missing file shows one error box and keeps the memo loaded before.
        QCOMPARE(b.t.errors.texts.size(), 1);
        QCOMPARE(memoLines(*b.window), loaded);

        // a file whose read fails part-way is refused as one that cannot be opened
        if (!QFileInfo("/proc/self/mem").isFile())
            QSKIP("no /proc/self/mem");
        // Reading this file fails part-way with an I/O error; the test is skipped on systems
        // without it.
        answers.answer("/proc/self/mem");
        QTest::mouseClick(b.window->BitBtn1, Qt::LeftButton);
        QCOMPARE(b.t.errors.texts.size(), 2);
        QCOMPARE(b.t.errors.texts[1], QString("Cannot open file \"/proc/self/mem\". Input/output error."));
        QCOMPARE(memoLines(*b.window), loaded);
    }

    // A name typed into the real open dialog that names no file comes back from it: the load
    // ends with the platform's error box, the memo unchanged.
    void loadOfATypedNameThatNamesNoFile()
    {
        Batch b;
        InTemporaryDir dir;
        CurrentDirectoryKept kept;
        setMemo(*b.window, {"before"});
        const QString missing = dir.path("missing.Txt");
        // The name is typed into the real dialog rather than answered by DialogAnswers, so the
        // dialog's own return path is what is tested.
        typeIntoFileDialog(missing);
        QTest::mouseClick(b.window->BitBtn1, Qt::LeftButton);
        QCOMPARE(b.t.errors.texts, QStringList{QString("Cannot open file \"%1\". No such file or directory.").arg(missing)});
        QCOMPARE(memoLines(*b.window), QStringList{"before"});
    }

    // Load and save show the toolkit's own file dialog.
    void fileDialogsAreTheToolkitsOwn()
    {
        Batch b;
        CurrentDirectoryKept kept;
        QVERIFY(opensTheToolkitsFileDialog([&] { QTest::mouseClick(b.window->BitBtn1, Qt::LeftButton); }));
        QVERIFY(opensTheToolkitsFileDialog([&] { QTest::mouseClick(b.window->BitBtn2, Qt::LeftButton); }));
    }

    // The dialogs leave the program in the chosen file's folder, so a save's backup lies there and
    // not where the program started; a cancel leaves the folder as it is.
    void dialogsLeaveTheChosenFolder()
    {
        Batch b;
        InTemporaryDir dir;
        // The folders are made in the temporary current directory, so each save or load must move
        // the current directory into the chosen file's folder.
        QVERIFY(QDir().mkdir("other") && QDir().mkdir("third"));
        writeFile(dir.path("other/reader.Txt"), "old");
        writeFile(dir.path("third/in.Txt"), "2:41");
        setMemo(*b.window, {"kept"});
        DialogAnswers answers(dir.path("other/reader.Txt"));
        b.window->BitBtn2Click();
        QCOMPARE(QDir::currentPath(), dir.path("other"));
        QCOMPARE(readAll(dir.path("other/reader.BAK")), QByteArray("old"));
        // The backup lies beside the chosen file, and nothing is left in the starting folder.
        QVERIFY(!QFileInfo::exists(dir.path("reader.BAK")));

        answers.answer(std::nullopt);
        b.window->BitBtn1Click();
        QCOMPARE(QDir::currentPath(), dir.path("other"));
        answers.answer(dir.path("third/in.Txt"));
        b.window->BitBtn1Click();
        QCOMPARE(QDir::currentPath(), dir.path("third"));
        QCOMPARE(memoLines(*b.window), QStringList{"2:41"});
        QVERIFY(b.t.errors.texts.isEmpty());
    }

    void roundTripToAnotherReader()
    {
        InTemporaryDir dir;
        const Memory source = pattern(0x5C);
        const Memory target = pattern(0xA1);
        {
            // The first Batch is destroyed at the end of this scope, so the import runs on a
            // separate window and main form that share only the file.
            Batch b;
            sim::parameters() = source;
            b.exportAll();
            DialogAnswers answers(dir.path("copy.Txt"));
            b.window->BitBtn2Click();
        }
        Batch b;
        sim::parameters() = target;
        DialogAnswers answers(dir.path("copy.Txt"));
        b.window->BitBtn1Click();
        b.importAll();
        QCOMPARE(b.status(), QString("导入参数到读写器成功!"));
        // Protected addresses keep the target reader's bytes, and every other address takes the
        // source's bytes through the saved file.
        for (std::size_t a = 0; a < 256; ++a)
            QVERIFY2(sim::parameters()[a] == (isProtected(a) ? target[a] : source[a]), qPrintable(QString::number(a)));
    }
};

// Builds the application object and runs every private slot of TestBatch. The moc include is
// needed because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
