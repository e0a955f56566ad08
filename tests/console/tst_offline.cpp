/*
 * Tests the offline-records page of the Tagdesk window against the simulated reader in `sim`. Pure
 * helpers are checked first: `offline::recordLine` formats one record and `offline::recordsToShow`
 * caps a reported count. The remaining tests drive the page through `OfflinePage`. It connects,
 * shows the page and clears the journal, so `sim::calls` and `newMessages` see only what a test
 * itself causes. Tests then set `sim::offlineRecords()` or the reader clock, click a button, and
 * compare the memo lines, `Label12`, status panel 3, the log and `errors.texts`.
 */
#include "Fixture.h"
#include "Offline.h"

#include "Records.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

// Needed so `ReaderDateTime` can be a `QTest::addColumn` type and be read back with `QFETCH` in
// the data-driven tests.
Q_DECLARE_METATYPE(ReaderDateTime)

namespace {

// Builds a record from a time, type and ID. The ID passes through `records::tagIdFromValue`, so
// expected lines can be written from plain numbers, e.g. 0xFFFFFFFE shows as -2.
OfflineRecord record(const ReaderDateTime &time, std::uint8_t type, std::uint32_t id)
{
    // Value-initialised, so the reserved bytes are zero and only the three fields set here differ
    // between records.
    OfflineRecord r{};
    r.time = time;
    r.type = type;
    r.id = records::tagIdFromValue(id);
    return r;
}

// The fixed time 2009/6/15 10:20:30 is why most expected lines begin "2009/6/15 10:20:30  ".
OfflineRecord record(std::uint8_t type, std::uint32_t id)
{
    return record(sim::dateTime(2009, 6, 15, 10, 20, 30), type, id);
}

QStringList memoLines(ui::Memo *memo)
{
    ui::MemoLines lines(memo);
    QStringList out;
    for (int i = 0; i < lines.count(); ++i)
        out.append(lines.line(i));
    return out;
}

// A connected window showing the offline page.
struct OfflinePage : Tagdesk {
    // `connectOn` must come before the page switch and the snapshot. That way connection messages
    // and calls are excluded from `newMessages` and from the cleared journal.
    OfflinePage()
    {
        connectOn();
        form->PageControl2->setCurrentIndex(2);
        logged = messages().size();
        sim::clearJournal();
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Only the log entries added after construction; `logged` is the log size taken in the
    // constructor.
    QStringList newMessages() const { return messages().mid(logged); }
    QStringList lines() const { return memoLines(form->Memo3); }
    qsizetype logged = 0;
};

}  // namespace

class TestOffline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useChineseLocale(); }

    // Covers the line format `date[ time]  type*id`. Month and day are unpadded, the time is
    // zero-padded ("08:00:00"), and an exact midnight drops the time. The four ID bytes read
    // big-endian as a signed value: 000003E8 is 1000, FFFFFFFF is -1, 80000000 is -2147483648.
    void recordLine_data()
    {
        QTest::addColumn<ReaderDateTime>("time");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("line");
        const QByteArray id1000 = QByteArray::fromHex("000003E8");
        QTest::newRow("plain") << sim::dateTime(2009, 6, 15, 10, 20, 30) << 1 << id1000
                               << "2009/6/15 10:20:30  1*1000";
        QTest::newRow("midnight: the date alone") << sim::dateTime(2024, 12, 31, 0, 0, 0) << 7 << id1000
                                                  << "2024/12/31  7*1000";
        QTest::newRow("one second past midnight") << sim::dateTime(2024, 1, 2, 0, 0, 1) << 7 << id1000
                                                  << "2024/1/2 00:00:01  7*1000";
        QTest::newRow("negative ID") << sim::dateTime(2009, 6, 15, 8, 0, 0) << 255
                                     << QByteArray::fromHex("FFFFFFFF") << "2009/6/15 08:00:00  255*-1";
        QTest::newRow("lowest ID") << sim::dateTime(2009, 6, 15, 8, 0, 0) << 0 << QByteArray::fromHex("80000000")
                                   << "2009/6/15 08:00:00  0*-2147483648";
        ReaderDateTime highYear = sim::dateTime(2009, 2, 28, 23, 59, 59);
        // Year is 2009 (0x07D9) in the two low bytes. Setting bytes 2 and 3 must not change the
        // year shown.
        highYear.year[2] = 0x12;  // only the low 16 bits of the year count
        highYear.year[3] = 0x34;
        QTest::newRow("year's upper bytes ignored") << highYear << 2 << id1000 << "2009/2/28 23:59:59  2*1000";
    }
    void recordLine()
    {
        QFETCH(ReaderDateTime, time);
        QFETCH(int, type);
        QFETCH(QByteArray, id);
        QFETCH(QString, line);
        OfflineRecord r{};
        r.time = time;
        r.type = std::uint8_t(type);
        // Copies the four ID bytes exactly as given, bypassing `tagIdFromValue`, so the byte order
        // is what is under test.
        std::copy_n(id.constData(), 4, reinterpret_cast<char *>(r.id.bytes));
        // Non-zero reserved bytes prove the formatter reads only time, type and ID.
        r.reserved13[0] = 0xAB;  // unused bytes are not shown
        r.reserved21[2] = 0xCD;
        QCOMPARE(offline::recordLine(r), line);
    }

    // The count is unsigned from the reader but treated as signed. Anything from 0x80000000 up is
    // negative and shows 0, and positive counts are capped at 201, so 202 and 100000 both give
    // 201.
    void recordsToShow_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << 0u << 0;
        QTest::newRow("asked for") << 100u << 100;
        QTest::newRow("whole buffer") << 201u << 201;
        QTest::newRow("past the buffer") << 202u << 201;
        QTest::newRow("far past") << 100000u << 201;
        QTest::newRow("negative") << 0xFFFFFFFFu << 0;
        QTest::newRow("lowest negative") << 0x80000000u << 0;
    }
    void recordsToShow()
    {
        QFETCH(quint32, count);
        QFETCH(int, shown);
        QCOMPARE(offline::recordsToShow(count), shown);
    }

    // Checks the page's widget tree, captions and defaults. Of the buttons, only `BitBtn31` (save)
    // works without a reader: the other four follow the connection, enabled by `connectOn` and
    // disabled again by `Button2Click`.
    void design()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.Panel2->parentWidget(), f.TabSheet1);
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label11, f.Label12, f.Memo3, f.GroupBox5, f.BitBtn10,
                                                           f.BitBtn11, f.BitBtn30, f.BitBtn31, f.BitBtn32})
            QVERIFY2(w->parentWidget() == f.Panel2, qPrintable(w->objectName()));
        QCOMPARE(f.RadioButton1->parentWidget(), f.GroupBox5);
        QCOMPARE(f.RadioButton2->parentWidget(), f.GroupBox5);
        QCOMPARE(f.Label11->text(), QString("离线记录数："));
        QCOMPARE(f.Label12->text(), QString("0"));
        QCOMPARE(f.GroupBox5->title(), QString("离线功能设置"));
        QCOMPARE(f.RadioButton1->text(), QString("使能离线功能"));
        QCOMPARE(f.RadioButton2->text(), QString("禁止离线功能"));
        QVERIFY(f.RadioButton1->isChecked() && !f.RadioButton2->isChecked());
        QCOMPARE(f.BitBtn11->text(), QString("设置"));
        QCOMPARE(f.BitBtn10->text(), QString("设置日期时间"));
        QCOMPARE(f.BitBtn30->text(), QString("查询日期时间"));
        QCOMPARE(f.BitBtn31->text(), QString("保存到文件"));
        QCOMPARE(f.BitBtn32->text(), QString("读出数据"));
        QVERIFY(f.Memo3->isReadOnly() && f.Memo3->toPlainText().isEmpty());
        // A permanent scroll bar and a custom context menu are part of the memo's expected design.
        QCOMPARE(f.Memo3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(f.Memo3->contextMenuPolicy(), Qt::CustomContextMenu);

        const QList<QWidget *> needReader{f.BitBtn10, f.BitBtn11, f.BitBtn30, f.BitBtn32};
        for (QWidget *w : needReader)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.BitBtn31->isEnabled());
        t.connectOn();
        for (QWidget *w : needReader)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        f.Button2Click();
        for (QWidget *w : needReader)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.BitBtn31->isEnabled());
    }

    // A second read appends to the memo instead of replacing it. `Label12` follows the memo's line
    // count, 3 then 6, and a successful read logs nothing.
    void twoReadsAppend()
    {
        OfflinePage t;
        sim::offlineRecords() = {record(1, 1000), record(2, 2000), record(3, 0xFFFFFFFE)};
        t.click(t.form->BitBtn32);
        QCOMPARE(t.form->Label12->text(), QString("3"));
        sim::offlineRecords() = {record(4, 4), record(5, 5), record(6, 6)};
        t.click(t.form->BitBtn32);
        QCOMPARE(t.lines(), (QStringList{"2009/6/15 10:20:30  1*1000", "2009/6/15 10:20:30  2*2000",
                                         "2009/6/15 10:20:30  3*-2", "2009/6/15 10:20:30  4*4",
                                         "2009/6/15 10:20:30  5*5", "2009/6/15 10:20:30  6*6"}));
        QCOMPARE(t.form->Label12->text(), QString("6"));
        QCOMPARE(t.newMessages(), QStringList{});
        const auto reads = sim::calls("GetOLData");
        QCOMPARE(reads.size(), size_t(2));
        // The first `GetOLData` call is checked to receive the reader handle and 100.
        QCOMPARE(reads[0].args, (std::vector<std::int64_t>{t.form->readerHandle, 100}));
    }

    // A count of 0 and a failed read append nothing but still show the memo's line count.
    void emptyOrFailedRead_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("count 0") << false;
        QTest::newRow("failure") << true;
    }
    // Two lines are put in the memo first, so the label can show 2 without any record having been
    // read.
    void emptyOrFailedRead()
    {
        QFETCH(bool, fail);
        OfflinePage t;
        ui::MemoLines(t.form->Memo3).add("kept 1");
        ui::MemoLines(t.form->Memo3).add("kept 2");
        sim::offlineRecords() = {};
        if (fail) {
            // A record is queued before the failure is armed, so an empty memo result comes from
            // the failed call and not from an empty list.
            sim::offlineRecords() = {record(1, 1)};
            sim::failCall("GetOLData");
        }
        t.click(t.form->BitBtn32);
        QCOMPARE(t.lines(), (QStringList{"kept 1", "kept 2"}));
        QCOMPARE(t.form->Label12->text(), QString("2"));
        QCOMPARE(t.newMessages(), QStringList{});
        QCOMPARE(t.errors.texts, QStringList{});
    }

    // The record list takes the keyboard: a click puts its caret there, the keys move it and
    // select with Shift, Ctrl+C copies; no key changes the list.
    void recordListTakesTheKeyboard()
    {
        OfflinePage t;
        ui::MemoLines(t.form->Memo3).add("kept 1");
        ui::MemoLines(t.form->Memo3).add("kept 2");
        // Clicking at (1,1) puts the caret at the start of "kept 1". Down moves it to the start of
        // "kept 2" (position 7). Shift+Up moves it back to 0 and Shift+Right twice to 2, so the
        // selection covers positions 2 to 7, "pt 1\n".
        QTest::mouseClick(t.form->Memo3->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused, t.form->Memo3);
        QTest::keyClick(focused, Qt::Key_Down);
        QTest::keyClick(focused, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(focused, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(focused, Qt::Key_Right, Qt::ShiftModifier);
        QApplication::clipboard()->clear();
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("pt 1\n"));
        // Edit keys and Ctrl+X must leave both lines intact because the memo is read-only.
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_X, Qt::Key_Return})
            QTest::keyClick(focused, key);
        QTest::keyClick(focused, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(t.lines(), (QStringList{"kept 1", "kept 2"}));
    }

    // Each row holds one date or time field out of range. A bad month, day or year gives the date
    // error; hour 24 or second 60 gives the time error.
    void impossibleRecordStopsTheRead_data()
    {
        QTest::addColumn<ReaderDateTime>("time");
        QTest::addColumn<QString>("error");
        QTest::newRow("month 0") << sim::dateTime(2009, 0, 15, 10, 20, 30) << "Invalid argument to date encode.";
        QTest::newRow("31 June") << sim::dateTime(2009, 6, 31, 10, 20, 30) << "Invalid argument to date encode.";
        QTest::newRow("year 0") << ReaderDateTime{} << "Invalid argument to date encode.";
        QTest::newRow("hour 24") << sim::dateTime(2009, 6, 15, 24, 0, 0) << "Invalid argument to time encode.";
        QTest::newRow("second 60") << sim::dateTime(2009, 6, 15, 10, 20, 60) << "Invalid argument to time encode.";
    }
    void impossibleRecordStopsTheRead()
    {
        QFETCH(ReaderDateTime, time);
        QFETCH(QString, error);
        OfflinePage t;
        sim::offlineRecords() = {record(1, 1)};
        // A first good read leaves one line and sets `Label12` to "1", so the test can see whether
        // the failing read updates the label.
        t.click(t.form->BitBtn32);
        sim::offlineRecords() = {record(2, 2), record(time, 3, 3), record(4, 4)};
        t.click(t.form->BitBtn32);
        QCOMPARE(t.errors.texts, QStringList{error});
        // Record 2 is appended before the bad record 3 raises the error, and record 4 is never
        // reached. The label stays at "1", so the count is not refreshed when a read stops on an
        // error.
        QCOMPARE(t.lines(), (QStringList{"2009/6/15 10:20:30  1*1", "2009/6/15 10:20:30  2*2"}));
        QCOMPARE(t.form->Label12->text(), QString("1"));
        QCOMPARE(t.newMessages(), QStringList{});
    }

    // The library reports more records than it wrote: the read never goes past the buffer, and
    // the unwritten (empty) records stop it as impossible dates.
    void countAboveWhatWasWritten_data()
    {
        // With three records written, a reported count of 2 shows 2 lines. A count of 150 shows 3
        // lines, after which the zero-filled fourth record (year 0) raises one date error. A count
        // of 5000 is capped to the 201-record buffer and ends the same way. 0xFFFFFFF0 is negative
        // and shows nothing, with no error.
        QTest::addColumn<quint32>("reported");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("errors");
        QTest::newRow("fewer") << 2u << 2 << 0;
        QTest::newRow("past the records") << 150u << 3 << 1;
        QTest::newRow("past the buffer") << 5000u << 3 << 1;
        QTest::newRow("negative") << 0xFFFFFFF0u << 0 << 0;
    }
    void countAboveWhatWasWritten()
    {
        QFETCH(quint32, reported);
        QFETCH(int, lines);
        QFETCH(int, errors);
        OfflinePage t;
        sim::offlineRecords() = {record(1, 1), record(2, 2), record(3, 3)};
        sim::overrideCount("GetOLData", reported);
        t.click(t.form->BitBtn32);
        QCOMPARE(t.lines().size(), lines);
        QCOMPARE(t.errors.texts.size(), errors);
    }

    void clear()
    {
        OfflinePage t;
        sim::offlineRecords() = {record(1, 1), record(2, 2)};
        t.click(t.form->BitBtn32);
        QCOMPARE(t.form->Label12->text(), QString("2"));
        // The `Clear1` action empties the memo and resets the count label to "0". The next read
        // then starts from an empty memo instead of appending to the old lines.
        t.form->Clear1->trigger();
        QCOMPARE(t.lines(), QStringList{});
        QCOMPARE(t.form->Label12->text(), QString("0"));
        sim::offlineRecords() = {record(3, 3)};
        t.click(t.form->BitBtn32);
        QCOMPARE(t.lines(), QStringList{"2009/6/15 10:20:30  3*3"});
    }

    void setClock()
    {
        OfflinePage t;
        // `pcClock` supplies the PC time, so the test controls what is sent to the reader.
        t.form->pcClock = [] { return QDateTime(QDate(2009, 7, 4), QTime(10, 15, 30, 999)); };
        t.click(t.form->BitBtn10);
        const auto sets = sim::calls("SetReaderDateTime");
        QCOMPARE(sets.size(), size_t(1));
        // Nine bytes: year 2009 as 0x07D9 in four little-endian bytes, then month 7, day 4, hour
        // 10 (0a), minute 15 (0f) and second 30 (1e). 30.999 s becomes 30, so milliseconds are
        // truncated, not rounded.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sets[0].data.data()), 9).toHex(' '),
                 QByteArray("d9 07 00 00 07 04 0a 0f 1e"));  // seconds 30: the milliseconds dropped
        QCOMPARE(records::dateTimeFromReader(sim::clock()), QDateTime(QDate(2009, 7, 4), QTime(10, 15, 30)));
        QCOMPARE(t.newMessages(), QStringList{"设置读写器日期和时间成功 !"});

        // A failing set still logs exactly one message of its own.
        sim::failCall("SetReaderDateTime");
        t.click(t.form->BitBtn10);
        QCOMPARE(t.newMessages().size(), 1);
    }

    void queryClock()
    {
        OfflinePage t;
        sim::setClock(sim::dateTime(2024, 3, 1, 8, 5, 9));
        t.click(t.form->BitBtn30);
        QCOMPARE(t.form->StatusBar1->panelText(3), QString("2024/3/1 08:05:09"));
        QCOMPARE(t.newMessages(), QStringList{"查询读写器日期和时间成功 !"});

        // An exact midnight on the reader shows the date alone in the panel, the same rule as the
        // record lines.
        sim::setClock(sim::dateTime(2024, 3, 2, 0, 0, 0));
        t.click(t.form->BitBtn30);
        QCOMPARE(t.form->StatusBar1->panelText(3), QString("2024/3/2"));

        // Neither a failure nor a disconnect touches the panel.
        sim::failCall("GetReaderDateTime");
        t.click(t.form->BitBtn30);
        t.form->Button2Click();
        QCOMPARE(t.form->StatusBar1->panelText(3), QString("2024/3/2"));
        QCOMPARE(t.newMessages().size(), 2);
        QCOMPARE(t.errors.texts, QStringList{});
    }

    // The whole clock text fits into the part of panel 3 that the window shows.
    void clockFitsInPanel3()
    {
        OfflinePage t;
        sim::setClock(sim::dateTime(2009, 6, 15, 10, 20, 30));
        t.click(t.form->BitBtn30);
        const QString text = t.form->StatusBar1->panelText(3);
        QCOMPARE(text, QString("2009/6/15 10:20:30"));
        const auto *panel = t.form->StatusBar1->findChild<QLabel *>("Panel3");
        QVERIFY(panel && panel->isVisible());
        // The label's contents rectangle is mapped to form coordinates. It is then clipped to the
        // status bar and to the form, leaving only the part of panel 3 the user can actually see.
        const QRect contents(panel->mapTo(t.form.get(), panel->contentsRect().topLeft()), panel->contentsRect().size());
        const QRect visible = contents.intersected(t.form->StatusBar1->geometry()).intersected(t.form->rect());
        const QFontMetrics metrics = panel->fontMetrics();
        // One 'x' width stands in for the label's indent, so the check keeps a margin instead of
        // allowing an exact fit.
        const int indent = metrics.horizontalAdvance(u'x');  // the label's indent beside a frame, with room
        QVERIFY2(metrics.horizontalAdvance(text) + indent <= visible.width(),
                 qPrintable(QString("%1 px of text, %2 px shown").arg(metrics.horizontalAdvance(text)).arg(visible.width())));
    }

    void queryImpossibleClock_data()
    {
        QTest::addColumn<ReaderDateTime>("time");
        QTest::addColumn<QString>("error");
        QTest::newRow("month 0") << sim::dateTime(2024, 0, 1, 8, 0, 0) << "Invalid argument to date encode.";
        QTest::newRow("hour 24") << sim::dateTime(2024, 3, 1, 24, 0, 0) << "Invalid argument to time encode.";
    }
    void queryImpossibleClock()
    {
        QFETCH(ReaderDateTime, time);
        QFETCH(QString, error);
        OfflinePage t;
        // A first valid query puts the default clock text "2009/6/15 10:20:30" in the panel and
        // its message in the log. Only then is `before` taken, so the impossible clock's effect is
        // measured against it.
        t.click(t.form->BitBtn30);
        const qsizetype before = t.messages().size();
        sim::setClock(time);
        t.click(t.form->BitBtn30);
        QCOMPARE(t.errors.texts, QStringList{error});
        QCOMPARE(t.form->StatusBar1->panelText(3), QString("2009/6/15 10:20:30"));
        // An impossible clock raises the conversion error and leaves both the panel and the log
        // unchanged.
        QCOMPARE(t.messages().size(), before);
    }

    void offlineSwitch_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("message");
        QTest::newRow("on") << true << false << "设置离线功能成功 !";
        QTest::newRow("off") << false << false << "设置离线功能成功 !";
        QTest::newRow("failed") << true << true << "设置离线功能失败 !";
    }
    void offlineSwitch()
    {
        QFETCH(bool, enable);
        QFETCH(bool, fail);
        QFETCH(QString, message);
        OfflinePage t;
        // Clicking a radio button only changes the checked state; nothing reaches the reader until
        // `BitBtn11` is clicked.
        t.click(enable ? t.form->RadioButton1 : t.form->RadioButton2);
        QCOMPARE(t.form->RadioButton1->isChecked(), enable);
        QCOMPARE(t.form->RadioButton2->isChecked(), !enable);
        if (fail)
            sim::failCall("SetOLEnable");
        t.click(t.form->BitBtn11);
        const auto calls = sim::calls("SetOLEnable");
        QCOMPARE(calls.size(), size_t(1));
        // The second argument of `SetOLEnable` carries 1 for enable and 0 for disable; a failed
        // call leaves the simulated reader disabled.
        QCOMPARE(calls[0].args[1], enable ? 1 : 0);
        QCOMPARE(sim::offlineEnabled(), enable && !fail);
        QCOMPARE(t.newMessages(), QStringList{message});
    }

    // With the offline function on, the reader stamps each tag it reports with its own clock.
    void readerStoresRecordsWhileOn()
    {
        OfflinePage t;
        sim::setField({sim::makeTag(1000, 3), sim::makeTag(0x80000001u, 9)});
        // The reader clock is set from this PC time with 500 ms dropped, so stored records carry
        // 07:08:09.
        t.form->pcClock = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 500)); };
        t.click(t.form->BitBtn10);
        // `RadioButton1` is checked by default, so this click switches offline storage on.
        t.click(t.form->BitBtn11);
        std::uint32_t output = 0;
        std::uint32_t count = 500;
        // `count` gives the capacity of `reports`. The array has one spare entry beyond the 500
        // announced.
        TagReport reports[501]{};
        QCOMPARE(GetTagIds(t.form->readerHandle, &output, &count, reports), ReaderStatus(0));
        t.click(t.form->RadioButton2);
        t.click(t.form->BitBtn11);
        count = 500;
        // This poll runs after storage is switched off, so it must add no records. Only the two
        // tags from the first poll appear, and 0x80000001 shows as -2147483647.
        GetTagIds(t.form->readerHandle, &output, &count, reports);  // off: nothing stored
        t.click(t.form->BitBtn32);
        QCOMPARE(t.lines(), (QStringList{"2024/5/6 07:08:09  3*1000", "2024/5/6 07:08:09  9*-2147483647"}));
        QCOMPARE(t.form->Label12->text(), QString("2"));
    }

    // Each memo line is written followed by CRLF, including the last. An empty memo writes a file
    // with no bytes.
    void save_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty list") << QStringList{} << QByteArray();
        QTest::newRow("two lines") << QStringList{"2009/6/15 10:20:30  1*1000", "2009/6/16  2*-1"}
                                   << QByteArray("2009/6/15 10:20:30  1*1000\r\n2009/6/16  2*-1\r\n");
    }
    void save()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        Tagdesk t;  // no connection needed
        QTemporaryDir dir;
        sim::offlineRecords().clear();
        for (const QString &line : lines)
            ui::MemoLines(t.form->Memo3).add(line);
        // The dialog answers "offline" with no extension, and the saved file is `offline.txt`, so
        // the extension is added. The first dialog is offered an empty proposed name.
        DialogAnswers answers(dir.filePath("offline"));
        QTest::mouseClick(t.form->BitBtn31, Qt::LeftButton);
        QFile file(dir.filePath("offline.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(answers.proposedNames, QStringList{QString()});
        QCOMPARE(t.errors.texts, QStringList{});
    }

    void saveCancelled()
    {
        Tagdesk t;
        QTemporaryDir dir;
        ui::MemoLines(t.form->Memo3).add("first");
        // The first save chooses `list.txt`; the second dialog is offered that path and then
        // cancelled.
        DialogAnswers answers(dir.filePath("list.txt"));
        QTest::mouseClick(t.form->BitBtn31, Qt::LeftButton);
        ui::MemoLines(t.form->Memo3).add("second");
        answers.answer(std::nullopt);
        QTest::mouseClick(t.form->BitBtn31, Qt::LeftButton);
        QCOMPARE(answers.proposedNames, (QStringList{QString(), dir.filePath("list.txt")}));
        QFile file(dir.filePath("list.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("first\r\n"));
        // After the cancel the file still holds only the first save, and no other file was created
        // in the directory.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.txt"});
    }
};

QTEST_MAIN(TestOffline)
#include "tst_offline.moc"
