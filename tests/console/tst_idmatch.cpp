/*
 * GUI tests of page 3 of TForm1, where tag IDs are collected into Memo4, imported from and saved
 * to files, read from the reader and written back to it. Each test builds an IdPage, which
 * connects and shows the page, then drives the form by clicks, keys and direct handler calls,
 * while the sim functions queue tag reports, force failures and record each reader call with its
 * arguments and result. A poll is one Timer1Timer call answered with the queued reports; its lines
 * are merged into the memo text in line order, and Label14 shows the memo's line count. Results
 * are read from the memo text, the recorded calls, the log messages and the error boxes.
 */
#include "Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <optional>

#include <sys/stat.h>

namespace {

// "type*" and the ID as 16 digits with `id` in its last four bytes.
QString line(std::uint32_t id, int type = 1)
{
    // Example: line(0x1234) gives 1*0000000000001234 and line(1, 10) gives 10*0000000000000001;
    // toUpper turns the hex letters to upper case.
    return QStringLiteral("%1*00000000%2").arg(type).arg(id, 8, 16, QChar(u'0')).toUpper();
}

QString memoText(const TForm1 &f)
{
    // The tests expect this text with CR LF after each line that had a line end.
    return ui::MemoLines(f.Memo4).text();
}

// The entry bytes the list is written as: type, 8 zero bytes, the 8 ID bytes, a zero byte.
QByteArray entryBytes(int type, const QByteArray &id)
{
    // Each entry is 18 bytes, which is why writeToReader divides the expected bytes by 18 to get
    // the entry count.
    return char(type) + QByteArray(8, '\0') + id + QByteArray(1, '\0');
}

// A tag-ID poll answered with `batch`.
void poll(TForm1 &f, const std::vector<TagReport> &batch)
{
    sim::queueTagReports(batch);
    // Calling the timer handler directly runs one poll at once, without waiting for Timer1's
    // interval.
    f.Timer1Timer();
}

// Page 3 of a connected Tagdesk, with its file dialogs answered from a temporary folder.
struct IdPage : Tagdesk {
    IdPage()
    {
        // The start, read and download buttons stay disabled without a connection, as design
        // shows, so the page tests connect first.
        connectOn(2);
        form->PageControl2->setCurrentIndex(3);
        // Clearing the journal drops the calls made while connecting, so sim::calls sees only what
        // the test itself causes.
        sim::clearJournal();
    }

    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("ids.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // A short write counts as a failure, so no test runs on a partial file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    void import(const QByteArray &bytes)
    {
        // The next file dialog returns this path, so the click on BitBtn34 imports the file
        // without user input.
        dialogs.answer(writeFile(bytes));
        QTest::mouseClick(form->BitBtn34, Qt::LeftButton);
    }

    QTemporaryDir dir;
    // Starts with no answer, which the dialogs take as a cancel; importCancelledOrUnreadable
    // relies on this.
    DialogAnswers dialogs{std::nullopt};
};

}  // namespace

class TestIdMatch : public QObject {
    Q_OBJECT
private slots:
    void design()
    {
        // A plain Tagdesk is not connected, so of the page's buttons only import and save are
        // enabled.
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl2->tabText(3), QString("ID 匹配功能"));
        QCOMPARE(f.Label13->text(), QString("ID匹配数:"));
        QCOMPARE(f.Label14->text(), QString("0"));
        QCOMPARE(f.BitBtn39->text(), QString("开始读ID"));
        QCOMPARE(f.BitBtn40->text(), QString("停止读ID"));
        QCOMPARE(f.BitBtn34->text(), QString("从文件导入"));
        QCOMPARE(f.BitBtn35->text(), QString("保存到文件"));
        QCOMPARE(f.BitBtn36->text(), QString("从读写器读出"));
        QCOMPARE(f.BitBtn37->text(), QString("下载到读写器"));
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label13, f.Label14, f.Memo4, f.BitBtn34, f.BitBtn35,
                                                            f.BitBtn36, f.BitBtn37, f.BitBtn39, f.BitBtn40})
            QVERIFY2(w->parentWidget() == f.Panel6, qPrintable(w->objectName()));
        QVERIFY(f.BitBtn34->isEnabled() && f.BitBtn35->isEnabled());
        QVERIFY(!f.BitBtn36->isEnabled() && !f.BitBtn37->isEnabled() && !f.BitBtn39->isEnabled() &&
                !f.BitBtn40->isEnabled());
        QVERIFY(f.Memo4->isReadOnly());
        QCOMPARE(f.Memo4->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(f.Memo4->toPlainText().isEmpty());
        QCOMPARE(f.Memo4->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(f.Clear2->text(), QString("Clear"));
        // Collection polls once a second and starts switched off, with tag 0.
        QCOMPARE(f.Timer1->interval(), 1000);
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(ui::tag(f.Timer1), 0);
        QVERIFY(f.OpenDialog1.filter.isEmpty() && f.OpenDialog1.defaultExt.isEmpty());
    }

    void startAndStop()
    {
        IdPage t;
        TForm1 &f = *t.form;
        // Starting sets tag 1 on Timer1 and swaps which of BitBtn39 and BitBtn40 is enabled; other
        // tests read tag 1 as the mark that collection runs.
        QTest::mouseClick(f.BitBtn39, Qt::LeftButton);
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(ui::tag(f.Timer1), 1);
        QVERIFY(!f.BitBtn39->isEnabled() && f.BitBtn40->isEnabled());
        QTest::mouseClick(f.BitBtn40, Qt::LeftButton);
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(ui::tag(f.Timer1), 0);
        QVERIFY(f.BitBtn39->isEnabled() && !f.BitBtn40->isEnabled());
        // The collection neither clears the reader's list of seen tags nor locks the connection.
        QVERIFY(sim::calls("ClearTagIds").empty());
        QVERIFY(f.Button2->isEnabled() && f.Button3->isEnabled());
    }

    // Enter and Esc on page 3: the focused button, then the memos, then the default and cancel buttons.
    void dialogKeys_data()
    {
        // Each row sets whether collection runs, which widget holds focus, the key and the shown
        // page, then what must follow: whether collection runs and how many SetIdmData calls the
        // key caused.
        QTest::addColumn<bool>("collecting");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("collectingAfter");
        QTest::addColumn<int>("writes");  // SetIdmData calls
        QTest::newRow("Enter in the station list starts") << false << "ComboBox12" << int(Qt::Key_Return) << 3 << true
                                                          << 0;
        QTest::newRow("Esc in the station list stops") << true << "ComboBox12" << int(Qt::Key_Escape) << 3 << false
                                                       << 0;
        // Enter on the focused download button clicks it, so one SetIdmData call follows even with
        // an empty list, and collection does not start.
        QTest::newRow("Enter on 下载到读写器 downloads") << false << "BitBtn37" << int(Qt::Key_Return) << 3 << false
                                                          << 1;
        // With focus in either memo the key stays there: Enter starts nothing and Esc stops
        // nothing.
        QTest::newRow("Enter in Memo4 starts nothing") << false << "Memo4" << int(Qt::Key_Return) << 3 << false << 0;
        QTest::newRow("Esc in Memo4 stops nothing") << true << "Memo4" << int(Qt::Key_Escape) << 3 << true << 0;
        QTest::newRow("Esc in Memo2 stops nothing") << true << "Memo2" << int(Qt::Key_Escape) << 3 << true << 0;
        QTest::newRow("Enter in Memo2 starts nothing") << false << "Memo2" << int(Qt::Key_Enter) << 3 << false << 0;
        // On page 1 the same Enter in ComboBox12 leaves collection off.
        QTest::newRow("Enter on another page starts nothing") << false << "ComboBox12" << int(Qt::Key_Return) << 1
                                                              << false << 0;
    }
    void dialogKeys()
    {
        QFETCH(bool, collecting);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, page);
        QFETCH(bool, collectingAfter);
        QFETCH(int, writes);
        IdPage t;
        TForm1 &f = *t.form;
        if (collecting)
            QTest::mouseClick(f.BitBtn39, Qt::LeftButton);
        f.PageControl2->setCurrentIndex(page);
        auto *target = f.findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        // Memo2's text before the key, so an Enter it takes can be seen as one more character.
        const QString memo = f.Memo2->toPlainText();
        // The key goes to the window, so Qt delivers it to the focused widget first, as with a
        // real key press.
        QTest::keyClick(f.windowHandle(), Qt::Key(key));
        QCOMPARE(ui::tag(f.Timer1) == 1, collectingAfter);
        QCOMPARE(f.BitBtn40->isEnabled(), collectingAfter);
        QCOMPARE(int(sim::calls("SetIdmData").size()), writes);
        if (focus == "Memo2" && key != Qt::Key_Escape)
            QCOMPARE(f.Memo2->toPlainText().size(), memo.size() + 1);  // the log memo took its Enter
    }

    void collectionMerges()
    {
        IdPage t;
        TForm1 &f = *t.form;
        // Three reports with 5 twice: the memo gets 3, then 5, each once, and Label14 counts 2
        // lines.
        poll(f, {sim::report(5), sim::report(3), sim::report(5)});
        QCOMPARE(memoText(f), line(3) + "\r\n" + line(5) + "\r\n");
        QCOMPARE(f.Label14->text(), QString("2"));
        // a tag seen again stands once; type 10 comes after type 1 and before type 2
        poll(f, {sim::report(1, 2), sim::report(1, 10), sim::report(3), sim::report(9, 1)});
        // The byte '0' in 10* sorts above the '*' of 1* and below '2', which puts 1*...9 before
        // 10*...1 and that before 2*...1; 3 is already present.
        QCOMPARE(memoText(f), line(3) + "\r\n" + line(5) + "\r\n" + line(9) + "\r\n" + line(1, 10) + "\r\n" +
                                  line(1, 2) + "\r\n");
        QCOMPARE(f.Label14->text(), QString("5"));
        const auto calls = sim::calls("GetTagIds");
        QCOMPARE(calls.size(), size_t(2));
        // Each poll asks GetTagIds for at most 200 reports on the connected reader's handle.
        QCOMPARE(calls[0].args, (std::vector<std::int64_t>{f.readerHandle, 200}));
        QVERIFY(f.Timer1->isActive());  // the poll switches its timer on again
        QVERIFY(t.messages().size() == 4);  // only the connect's lines
    }

    void importedListMerges_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::vector<std::uint32_t>>("ids");
        QTest::addColumn<QString>("result");
        const QByteArray l5 = line(5).toLatin1(), l3 = line(3, 3).toLatin1();
        // 1 lands before 5, while 9 and 0x7FFFFFFF meet the empty line, which compares as equal,
        // and are dropped as present; the empty line and the line after it stay in place.
        QTest::newRow("an empty line swallows the lines that do not sort above it")
            << l5 + "\r\n\r\n" + l3 + "\r\n" << std::vector<std::uint32_t>{1, 9, 0x7FFFFFFF}
            << line(1) + "\r\n" + line(5) + "\r\n\r\n" + line(3, 3) + "\r\n";
        // 1*000000 is a prefix of line(7), so 7 counts as present and the file text stays as it
        // was, with no line end added.
        QTest::newRow("a prefix line counts as present")
            << QByteArray("1*000000") << std::vector<std::uint32_t>{7} << QString("1*000000");
        // The file's last line gets the line end it lacked before the new line, and the new line
        // itself ends without one.
        QTest::newRow("lines added after a file without a final line end")
            << l5 << std::vector<std::uint32_t>{9} << line(5) + "\r\n" + line(9);
        // 3*...3 sorts above both new lines: 1*...1 goes first, and 1*...6 sorts above it but
        // below 3*...3, so 1*...5 after it stays out of order.
        QTest::newRow("order kept only as far as the list was in order")
            << l3 + "\r\n" + l5 + "\r\n" << std::vector<std::uint32_t>{1, 6}
            << line(1) + "\r\n" + line(6) + "\r\n" + line(3, 3) + "\r\n" + line(5) + "\r\n";
    }
    void importedListMerges()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::vector<std::uint32_t>, ids);
        QFETCH(QString, result);
        IdPage t;
        t.import(file);
        std::vector<TagReport> batch;
        for (std::uint32_t id : ids)
            batch.push_back(sim::report(id));
        poll(*t.form, batch);
        QCOMPARE(memoText(*t.form), result);
        // In each row Label14 must match the memo's line count.
        QCOMPARE(t.form->Label14->text(), QString::number(ui::MemoLines(t.form->Memo4).count()));
    }

    void mergeFollowsOtherChangesOfTheMemo()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(5)});
        ui::MemoLines(f.Memo4).setText(line(9) + "\r\n");  // same number of lines, other text
        poll(f, {sim::report(5)});
        // The second poll merges into the edited text, not into what the first poll left: 5 goes
        // in before 9.
        QCOMPARE(memoText(f), line(5) + "\r\n" + line(9) + "\r\n");
        // A line appended by hand is present for the next poll, so only line(2, 3) is added after
        // it.
        ui::MemoLines(f.Memo4).add(line(1, 3));
        poll(f, {sim::report(1, 3), sim::report(2, 3)});
        QCOMPARE(memoText(f), line(5) + "\r\n" + line(9) + "\r\n" + line(1, 3) + "\r\n" + line(2, 3) + "\r\n");
    }

    // The poll merges around a long line, which the list holds whole.
    void mergeAroundALongLine()
    {
        IdPage t;
        TForm1 &f = *t.form;
        // Each of the 2^19 ones turns into 2*, giving one line of 2^20 bytes.
        const QString mib = QString(1 << 19, u'1').replace("1", "2*");
        t.import((line(3) + "\r\n" + mib + "\r\n" + line(7) + "\r\n").toLatin1());
        // line(1) goes before line(3); line(5) and line(9) sort below the long line's leading '2'
        // and go before it, so the long line is compared but not moved.
        poll(f, {sim::report(5), sim::report(9), sim::report(1)});
        QCOMPARE(f.Label14->text(), QString("6"));
        const QStringList lines = memoText(f).split("\r\n");
        // Six lines, each with a line end, split into seven parts, the last one empty.
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines.indexOf(line(3)) < lines.indexOf(mib) && lines.indexOf(mib) < lines.indexOf(line(7)));
        for (std::uint32_t id : {1, 5, 9})
            QVERIFY(lines.contains(line(id)));
    }

    // A poll writes into what the memo shows the lines it adds, not the list between them: a
    // place in a line it leaves stays where it is.
    void pollLeavesTheListBetweenAlone()
    {
        IdPage t;
        TForm1 &f = *t.form;
        QByteArray file;
        // 2000 lines for the even IDs 0 to 3998, already in order.
        for (std::uint32_t id = 0; id < 4000; id += 2)
            file += line(id).toLatin1() + "\r\n";
        t.import(file);
        std::vector<QTextCursor> places;
        // A block's length counts its separator, so a length above 1 means text; this skips the
        // empty block after the final line end.
        for (QTextBlock b = f.Memo4->document()->begin(); b.isValid(); b = b.next()) {
            if (b.length() > 1)
                places.emplace_back(b).setPosition(b.position() + 5);
        }
        std::vector<TagReport> batch;
        // IDs 1, 41, 81 and so on up to 3961: 100 odd IDs, each absent, so the memo grows to 2000
        // + 100 = 2100 lines.
        for (std::uint32_t id = 1; id < 4000; id += 40)
            batch.push_back(sim::report(id));
        poll(f, batch);
        QCoreApplication::processEvents();
        QCOMPARE(f.Label14->text(), QString("2100"));
        QCOMPARE(places.size(), std::size_t(2000));
        std::uint32_t id = 0;
        // Each cursor must still sit 5 characters into its own even line, in order, which holds
        // only if the poll inserted its lines and left the others in place.
        for (const QTextCursor &place : places) {
            QCOMPARE(place.block().text(), line(id));
            QCOMPARE(place.positionInBlock(), 5);
            id += 2;
        }
    }

    void failedPollGoesOn()
    {
        IdPage t;
        TForm1 &f = *t.form;
        QTest::mouseClick(f.BitBtn39, Qt::LeftButton);
        // A 10 ms interval lets the timer poll again well within QTRY_COMPARE's wait.
        f.Timer1->setInterval(10);
        // The first GetTagIds call returns 1, as checked below; the queued report arrives with a
        // later poll, so a failure does not end collection.
        sim::failCall("GetTagIds", 1, 1);
        sim::queueTagReports({sim::report(4)});
        QTRY_COMPARE(memoText(f), line(4) + "\r\n");
        QCOMPARE(sim::calls("GetTagIds").at(0).result, 1);
        QCOMPARE(f.Label14->text(), QString("1"));
        QCOMPARE(t.messages().size(), 4);  // a failed poll logs nothing
    }

    void collectsOnlyWhilePageIsShown()
    {
        IdPage t;
        TForm1 &f = *t.form;
        QTest::mouseClick(f.BitBtn39, Qt::LeftButton);
        f.Timer1->setInterval(10);
        // Leaving page 3 stops Timer1 at once while collection stays started, and showing the page
        // again restarts the timer.
        f.PageControl2->setCurrentIndex(0);
        QVERIFY(!f.Timer1->isActive());
        sim::queueTagReports({sim::report(8)});
        // 100 ms covers ten intervals, in which no poll may happen.
        QTest::qWait(100);
        QVERIFY(sim::calls("GetTagIds").empty());
        f.PageControl2->setCurrentIndex(3);
        QVERIFY(f.Timer1->isActive());
        QTRY_COMPARE(memoText(f), line(8) + "\r\n");
    }

    void connectionEndEndsCollection_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("disconnect") << false;
        QTest::newRow("reset") << true;
    }
    void connectionEndEndsCollection()
    {
        QFETCH(bool, reset);
        IdPage t;
        TForm1 &f = *t.form;
        QTest::mouseClick(f.BitBtn39, Qt::LeftButton);
        // Button3Click serves the reset row and Button2Click the disconnect row; both must end
        // collection along with the connection.
        reset ? f.Button3Click() : f.Button2Click();
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(ui::tag(f.Timer1), 0);
        QVERIFY(!f.BitBtn39->isEnabled() && !f.BitBtn40->isEnabled());
        f.PageControl2->setCurrentIndex(0);
        // Showing the page again must not restart the timer once the connection has ended
        // collection.
        f.PageControl2->setCurrentIndex(3);
        QVERIFY(!f.Timer1->isActive());
        // A new connection enables start again but leaves collection off until it is clicked.
        t.connectOn(2);
        QVERIFY(f.BitBtn39->isEnabled() && !f.BitBtn40->isEnabled());
        QVERIFY(!f.Timer1->isActive());
    }

    void pollTakesNoMoreThanItsCapacity()
    {
        IdPage t;
        std::vector<TagReport> batch;
        for (std::uint32_t id = 1; id <= 300; ++id)
            batch.push_back(sim::report(id));
        // With the reported count raised to 600, above the capacity of 200, the poll still merges
        // only 200 of the 300 queued lines.
        sim::overrideCount("GetTagIds", 600);
        poll(*t.form, batch);
        QCOMPARE(t.form->Label14->text(), QString("200"));
    }

    void import_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");
        // Rows give file bytes, the line count Label14 and the log must show, and the memo text:
        // each line end becomes CR LF, a missing final line end stays missing, and order and
        // duplicates are kept.
        QTest::newRow("CR LF") << QByteArray("1*0000000000000001\r\n2*0000000000000001\r\n") << 2
                               << "1*0000000000000001\r\n2*0000000000000001\r\n";
        QTest::newRow("no final line end") << QByteArray("a\nb") << 2 << "a\r\nb";
        // A lone CR and a lone LF each end a line, so LF followed by CR makes two ends with an
        // empty line between: a, b, empty, c.
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\n\rc\r") << 4 << "a\r\nb\r\n\r\nc\r\n";
        QTest::newRow("empty") << QByteArray() << 0 << "";
        QTest::newRow("one line end") << QByteArray("\r\n") << 1 << "\r\n";
        QTest::newRow("duplicates and disorder kept")
            << QByteArray("2*0000000000000001\r\n1*0000000000000001\r\n2*0000000000000001\r\n") << 3
            << "2*0000000000000001\r\n1*0000000000000001\r\n2*0000000000000001\r\n";
        // The bytes are decoded as code page 936 for the memo.
        QTest::newRow("code page 936") << QByteArray("\xD5\xFD\xB3\xA3\r\n") << 1 << QString::fromUtf8("正常\r\n");
    }
    void import()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, lines);
        QFETCH(QString, text);
        IdPage t;
        // The polled lines are there first, so the check also shows that an import replaces the
        // memo rather than merging into it.
        poll(*t.form, {sim::report(1), sim::report(2)});
        t.import(file);
        QCOMPARE(memoText(*t.form), text);
        QCOMPARE(t.form->Label14->text(), QString::number(lines));
        QCOMPARE(t.messages().last(), QStringLiteral("导入  %1  IDM 数据成功 !").arg(lines));
    }

    void importCancelledOrUnreadable()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1)});
        const QString before = memoText(f);
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);  // cancelled
        // A path that names no file gives one error box naming it, and the memo, Label14 and log
        // stay as they were.
        t.dialogs.answer(t.dir.filePath("missing.txt"));
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);
        QCOMPARE(t.errors.texts.size(), 1);
        QVERIFY2(t.errors.texts[0].contains("missing.txt"), qPrintable(t.errors.texts[0]));
        QCOMPARE(memoText(f), before);
        QCOMPARE(f.Label14->text(), QString("1"));
        QCOMPARE(t.messages().size(), 4);
    }

    // A name typed into the real open dialog that names no file comes back from it: the import
    // ends with the platform's error box.
    void importOfATypedNameThatNamesNoFile()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1)});
        const QString before = memoText(f);
        // An empty hook lets the real open dialog run, and typeIntoFileDialog enters the name into
        // it.
        ui::setFileDialogHook({});
        const QString missing = t.dir.filePath("missing.txt");
        typeIntoFileDialog(missing);
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);
        QCOMPARE(t.errors.texts, QStringList{QString("Cannot open file \"%1\". No such file or directory.").arg(missing)});
        QCOMPARE(memoText(f), before);
        QCOMPARE(f.Label14->text(), QString("1"));
    }

    // The dialogs leave the program in the chosen file's folder, so a save's backup lies there and
    // not where the program started; a cancel leaves the folder as it is.
    void dialogsLeaveTheChosenFolder()
    {
        IdPage t;
        TForm1 &f = *t.form;
        const QDir dir(t.dir.path());
        QVERIFY(dir.mkdir("start") && dir.mkdir("other") && dir.mkdir("third"));
        // The program starts in start, which the save must leave empty.
        QVERIFY(QDir::setCurrent(dir.filePath("start")));
        // An existing list.txt holding old makes the save keep it as list.BAK beside the new file.
        t.writeFile("old", "other/list.txt");
        poll(f, {sim::report(1)});
        t.dialogs.answer(dir.filePath("other/list.txt"));
        QTest::mouseClick(f.BitBtn35, Qt::LeftButton);
        QCOMPARE(QDir::currentPath(), dir.filePath("other"));
        QFile backup(dir.filePath("other/list.BAK"));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), QByteArray("old"));
        QVERIFY(QDir(dir.filePath("start")).isEmpty());

        // A cancelled import must leave the current folder at other.
        t.dialogs.answer(std::nullopt);
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);
        QCOMPARE(QDir::currentPath(), dir.filePath("other"));
        // Importing from third changes the folder again and replaces the memo with the file's
        // single line.
        t.dialogs.answer(t.writeFile("1*0000000000000002", "third/ids.txt"));
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);
        QCOMPARE(QDir::currentPath(), dir.filePath("third"));
        QCOMPARE(memoText(f), QString("1*0000000000000002"));
        QCOMPARE(t.errors.texts, QStringList{});
    }

    // What is not a regular file is refused at once, without reading it; a file whose read fails
    // is refused in the same way.
    void importOfWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
        QTest::newRow("read error") << "read error";
    }
    void importOfWhatIsNoFile()
    {
        QFETCH(QString, kind);
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1)});
        QString path = t.dir.filePath("special");
        // Each kind makes or picks its path; a kind this system cannot provide skips the row.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir(t.dir.path()).mkdir("special"));
        else if (kind == "read error" && QFileInfo("/proc/self/mem").isFile())
            path = "/proc/self/mem";  // opens, and its first read fails
        else if (kind == "device" && QFileInfo::exists("/dev/zero"))
            path = "/dev/zero";
        else
            QSKIP("no such file here");
        const QString before = memoText(f);
        const int logLines = t.messages().size();
        t.dialogs.answer(path);
        QTest::mouseClick(f.BitBtn34, Qt::LeftButton);
        // Each kind has its own reason after the quoted path; a pipe and a device share Not a
        // regular file.
        const QString reason = kind == "folder"       ? "Is a directory."
                               : kind == "read error" ? "Input/output error."
                                                      : "Not a regular file.";
        QCOMPARE(t.errors.texts, QStringList{QString("Cannot open file \"%1\". %2").arg(path, reason)});
        QCOMPARE(memoText(f), before);
        QCOMPARE(f.Label14->text(), QString("1"));
        // A refused import writes nothing to the log.
        QCOMPARE(t.messages().size(), logLines);
    }

    // Bytes that are no text are kept: the merge and the download see them, the save writes them back.
    void undecodableBytesSurvive()
    {
        IdPage t;
        TForm1 &f = *t.form;
        // Four lines, the last without a final line end.
        const QByteArray file("1*00000000\x81\x20\r\n\xFE\x7F\r\n\xA0\r\n\x81");
        t.import(file);
        QCOMPARE(f.Label14->text(), QString("4"));
        QCOMPARE(t.messages().last(), QString("导入  4  IDM 数据成功 !"));

        poll(f, {sim::report(0xA0000000)});  // "A" sorts below the byte 81, not above a "?"
        QCOMPARE(ui::MemoLines(f.Memo4).line(0), QString("1*00000000A0000000"));
        const QString path = t.dir.filePath("saved.txt");
        t.dialogs.answer(path);
        QTest::mouseClick(f.BitBtn35, Qt::LeftButton);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The save writes the new line and a CR LF, then the imported bytes unchanged, down to the
        // missing final line end.
        QCOMPARE(saved.readAll().toHex(' '), ("1*00000000A0000000\r\n" + file).toHex(' '));

        // The list is cleared and imported again, so the download sees only the four file lines.
        f.Clear2->trigger();
        t.import(file);
        f.BitBtn37Click();
        const std::vector<IdmEntry> &written = sim::idmList();
        QCOMPARE(written.size(), std::size_t(4));
        // By the digit rule 0x81 gives 0x81 - 55 = 74 and 0x20 gives 233, so byte 4 is 16 * 74 +
        // 233 = 1417, which is 137 modulo 256.
        QCOMPARE(written[0].longId.bytes[4], std::uint8_t(16 * (0x81 - 55) + (0x20 - 48 + 256 - 7) % 256));
        // The second line has no star, so its ID starts at the first byte: 16 * 199 + 72 = 3256,
        // which is 184 modulo 256.
        QCOMPARE(written[1].longId.bytes[0], std::uint8_t(16 * (0xFE - 55) + 0x7F - 55));
    }

    void badFilesLoad_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("lines");
        QByteArray binary;
        // 16384 bytes cycling through every byte value, line ends and zero bytes included; its
        // line count is not fixed, so -1 skips that check.
        for (int round = 0; round < 64; ++round)
            for (int b = 0; b < 256; ++b)
                binary.append(char((b * 7 + round) & 0xFF));
        QTest::newRow("binary bytes") << binary << -1;
        QTest::newRow("a very long line") << QByteArray(1 << 18, 'A') + "\r\n" + QByteArray(300, '7') << 2;
        QTest::newRow("a long line of 8-bit bytes") << QByteArray(200000, '\xB0') << 1;
        // The length 10 keeps the zero bytes: 1*00, three zeros and CR LF, then one zero as a
        // second line.
        QTest::newRow("zero bytes") << QByteArray("1*00\0\0\0\r\n\0", 10) << 2;
        QByteArray many;
        for (int i = 0; i < 100000; ++i)
            many += "1*" + QByteArray::number(i, 16).rightJustified(16, '0').toUpper() + "\r\n";
        QTest::newRow("100,000 lines") << many << 100000;
    }
    void badFilesLoad()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, lines);
        IdPage t;
        TForm1 &f = *t.form;
        t.import(file);
        const int count = ui::MemoLines(f.Memo4).count();
        if (lines >= 0)
            QCOMPARE(count, lines);
        QCOMPARE(f.Label14->text(), QString::number(count));
        QTest::qWait(10);  // the page shows the text
        poll(f, {sim::report(1), sim::report(0xFFFFFFFF, 255)});
        // Four connect lines plus the import's message; the poll adds none.
        QCOMPARE(t.messages().size(), 5);
        f.BitBtn37Click();
        const auto set = sim::calls("SetIdmData");
        QCOMPARE(set.size(), size_t(1));
        // The download sends the memo's lines, the poll's additions included, but never more than
        // 2001.
        QCOMPARE(set[0].args[3], std::min<std::int64_t>(ui::MemoLines(f.Memo4).count(), 2001));
        QVERIFY(t.errors.texts.isEmpty());
    }

    void save()
    {
        IdPage t;
        TForm1 &f = *t.form;
        t.import("2*0000000000000001\r\n1*00000000000000FF");  // no final line end
        poll(f, {sim::report(3, 1)});
        // The path has no extension, so the file written is saved.txt.
        const QString path = t.dir.filePath("saved");
        t.dialogs.answer(path);
        QTest::mouseClick(f.BitBtn35, Qt::LeftButton);
        QFile file(path + ".txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The polled line went first, and the missing final line end stays missing.
        QCOMPARE(file.readAll(), QByteArray("1*0000000000000003\r\n2*0000000000000001\r\n1*00000000000000FF"));
    }

    void readFromReader()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1)});
        IdmEntry a{}, b{};
        a.type = 1;
        a.longId = sim::report(0x1234).longId;
        b.type = 200;
        for (int i = 0; i < 8; ++i)
            b.longId.bytes[i] = std::uint8_t(0xA0 + i);
        b.reserved1[0] = 0x55;  // bytes without data are not shown
        sim::idmList() = {a, b};
        QTest::mouseClick(f.BitBtn36, Qt::LeftButton);
        // The read replaces the memo with one line per entry, each with a CR LF: the type in
        // decimal, the ID as 16 upper-case hex digits.
        QCOMPARE(memoText(f), QString("1*0000000000001234\r\n200*A0A1A2A3A4A5A6A7\r\n"));
        QCOMPARE(f.Label14->text(), QString("2"));
        QCOMPARE(t.messages().last(), QString("读出 2 ID匹配数据成功 !"));
        const sim::Call call = sim::calls("GetIdmData").at(0);
        // GetIdmData is asked for at most 190 entries on the reader's handle.
        QCOMPARE(call.args, (std::vector<std::int64_t>{f.readerHandle, 190}));
        QCOMPARE(call.data, std::vector<std::uint8_t>{1});
    }

    void readFails()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1)});
        sim::idmList() = {IdmEntry{}};
        sim::failCall("GetIdmData");
        f.BitBtn36Click();
        // A failed read still empties the memo and sets Label14 to 0, yet logs nothing.
        QCOMPARE(memoText(f), QString());
        QCOMPARE(f.Label14->text(), QString("0"));
        QCOMPARE(t.messages().size(), 4);
    }

    void readTakesNoMoreThanItsCapacity()
    {
        IdPage t;
        std::vector<IdmEntry> list(300);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i].longId.bytes[7] = std::uint8_t(i);
        sim::idmList() = list;
        // With the count raised to 5000, the read still shows only the 190 it asked for.
        sim::overrideCount("GetIdmData", 5000);
        t.form->BitBtn36Click();
        QCOMPARE(ui::MemoLines(t.form->Memo4).count(), 190);
        QCOMPARE(t.messages().last(), QString("读出 190 ID匹配数据成功 !"));
    }

    void writeToReader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("entries");
        // Rows give an imported file and the entry bytes SetIdmData must receive, 18 per line.
        QTest::newRow("written lines") << QByteArray("1*0000000000001234\r\n10*ABCDEF0123456789\r\n")
                                       << entryBytes(1, QByteArray::fromHex("0000000000001234")) +
                                              entryBytes(10, QByteArray::fromHex("ABCDEF0123456789"));
        // An empty file still calls SetIdmData, with zero entries.
        QTest::newRow("an empty list") << QByteArray() << QByteArray();
        QTest::newRow("a line without a star")
            << QByteArray("1122334455667788") << entryBytes(0, QByteArray::fromHex("1122334455667788"));
        QTest::newRow("type 300 is 44") << QByteArray("300*0000000000000001\r\n")
                                        << entryBytes(44, QByteArray::fromHex("0000000000000001"));
        // The type digits of the bytes 81 and 20: 74, then (740 + 233) modulo 256.
        QTest::newRow("type of undecodable bytes") << QByteArray("\x81\x20*0000000000000001\r\n")
                                                   << entryBytes(205, QByteArray::fromHex("0000000000000001"));
        // 5*12 fills only the first ID byte, 0x12; the empty line becomes type 0 with a zero ID.
        QTest::newRow("a short line, an empty line")
            << QByteArray("5*12\r\n\r\n") << entryBytes(5, QByteArray::fromHex("1200000000000000")) + entryBytes(0, QByteArray(8, '\0'));
    }
    void writeToReader()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, entries);
        IdPage t;
        TForm1 &f = *t.form;
        t.import(file);
        const QString before = memoText(f);
        QTest::mouseClick(f.BitBtn37, Qt::LeftButton);
        const sim::Call call = sim::calls("SetIdmData").at(0);
        const int n = int(entries.size() / 18);
        // The entry count n is the last argument; the entries travel in the call's data.
        QCOMPARE(call.args, (std::vector<std::int64_t>{f.readerHandle, 1, 8, n}));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(call.data.data()), qsizetype(call.data.size())).toHex(),
                 entries.toHex());
        QCOMPARE(t.messages().mid(t.messages().size() - 2),
                 (QStringList{"正在下载 ID 匹配数据 ......", "下载 ID 匹配数据成功 !"}));
        // Afterwards the reader's list holds exactly the n entries written.
        QCOMPARE(int(sim::idmList().size()), n);
        // The download leaves the memo as it was.
        QCOMPARE(memoText(f), before);
    }

    void writeFails()
    {
        IdPage t;
        t.import("1*0000000000000001\r\n");
        sim::failCall("SetIdmData");
        t.form->BitBtn37Click();
        QCOMPARE(t.messages().mid(t.messages().size() - 2),
                 (QStringList{"正在下载 ID 匹配数据 ......", "下载 ID 匹配数据失败 !"}));
    }

    void writeOfMoreLinesThanTheArrayHolds()
    {
        IdPage t;
        QByteArray file;
        // 2500 lines, more than the 2001 entries a download sends.
        for (int i = 0; i < 2500; ++i)
            file += line(std::uint32_t(i)).toLatin1() + "\r\n";
        t.import(file);
        t.form->BitBtn37Click();
        const sim::Call call = sim::calls("SetIdmData").at(0);
        QCOMPARE(call.args[3], 2001);
        QCOMPARE(int(sim::idmList().size()), 2001);
        // The last entry sent is the line for ID 2000, so its low byte is 2000 & 0xFF = 208.
        QCOMPARE(sim::idmList().back().longId.bytes[7], std::uint8_t(2000 & 0xFF));
        // After the success message a third message counts the lines left out: 2500 - 2001 = 499.
        QCOMPARE(t.messages().mid(t.messages().size() - 3),
                 (QStringList{"正在下载 ID 匹配数据 ......", "下载 ID 匹配数据成功 !",
                              "只下载了前 2001 条 ID 匹配数据, 其余 499 条未下载 !"}));
    }

    void clearEmptiesTheList()
    {
        IdPage t;
        TForm1 &f = *t.form;
        poll(f, {sim::report(1), sim::report(2)});
        f.Clear2->trigger();
        QCOMPARE(memoText(f), QString());
        QCOMPARE(f.Label14->text(), QString("0"));
        // After clearing, a tag seen before is added again, since the merge reads the now empty
        // memo.
        poll(f, {sim::report(2)});
        QCOMPARE(memoText(f), line(2) + "\r\n");
    }
};

QTEST_MAIN(TestIdMatch)
#include "tst_idmatch.moc"
