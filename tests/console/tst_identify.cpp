/*
 * Tests the identification page: the plain functions that decode reports, build row texts and
 * filter IDs, the sorted inventory table, and the run that BitBtn6 starts, Timer2Timer polls and
 * Timer3Timer watches against a target. The helpers below queue reports in the simulated reader
 * library and then call the timer handlers directly, so each test decides when a poll or a watch
 * happens. The Run fixture connects and starts a run, then clears the call journal, so a test's
 * call checks see only its own calls. Only runsOnItsTimers leaves the timing to the real timers.
 */
#include "Fit.h"
#include "Fixture.h"

#include "Inventory.h"
#include "InventoryTable.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

using inventory::SubItem;

// Defaults to a report with the battery-ok and RSSI-valid flags, RSSI -60 and type 1. Note that
// sim::report takes the type before the flags, which is not the order of this function's own
// parameters.
TagReport reportOf(std::uint32_t id, std::uint8_t flags = TagFlagBatteryOk | TagFlagRssiValid, std::int8_t rssi = -60,
                   std::uint8_t type = 1)
{
    return sim::report(id, type, flags, rssi);
}

// One default report per ID, in the order given, which is the order the poll then handles them in.
std::vector<TagReport> reportsOf(std::initializer_list<std::uint32_t> ids)
{
    std::vector<TagReport> out;
    for (std::uint32_t id : ids)
        out.push_back(reportOf(id));
    return out;
}

// Reads the captions through at(i), so the list follows the table's own sorted order and not the
// order the rows were added in.
QStringList captions(const TForm1 &f)
{
    QStringList out;
    for (int i = 0; i < f.inventoryTable->count(); ++i)
        out.append(f.inventoryTable->at(i).caption);
    return out;
}

// The cell of the row a report of `caption` would update.
QString cell(const TForm1 &f, const QString &caption, SubItem item)
{
    // findLast gives null when no row has the caption, and "<no row>" then lets a QCOMPARE print a
    // readable mismatch instead of dereferencing null.
    const InventoryTable::Entry *e = f.inventoryTable->findLast(caption);
    return e ? f.inventoryTable->row(e).subItems[item] : QString("<no row>");
}

// The timer handlers as their timers run them, through the error box wrapper.
void tick(TForm1 &f)
{
    ui::guarded([&] { f.Timer2Timer(); });
}

// Runs the watch handler, which ends the run once the target is reached and shows the elapsed
// time.
void watch(TForm1 &f)
{
    ui::guarded([&] { f.Timer3Timer(); });
}

// The queued batch is what the next GetTagIds call returns; the tick then handles it and starts
// Timer2 again, as pollRestartsItself checks.
void poll(TForm1 &f, const std::vector<TagReport> &batch)
{
    sim::queueTagReports(batch);
    tick(f);
}

// "<missing>" keeps a file that could not be opened apart from one that exists but is empty, which
// saveList expects after saving an empty table.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A Tagdesk window connected on COM1 with an identification run on.
struct Run : Tagdesk {
    Run()
    {
        // Tag 1 on BitBtn6 marks a run in progress. The journal is cleared afterwards so that
        // calls("GetTagIds").at(0) in a test is that test's first poll and not part of the start.
        connectOn(2);
        form->BitBtn6Click();
        QCOMPARE(ui::tag(form->BitBtn6), 1);
        sim::clearJournal();
    }
};

}  // namespace

class TestIdentify : public QObject {
    Q_OBJECT
private slots:
    // Plain functions

    void decode_data()
    {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<int>("rssiByte");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("rssi");
        // The RSSI byte is read as a signed 8-bit value: 0xC4 is 196, and 196 - 256 gives -60,
        // while 0x10 and 0x7F stay at 16 and 127.
        QTest::newRow("00 00 30 39") << 0x3039u << 0xC4 << 12345 << -60;
        // The ID is the four bytes taken as a signed 32-bit value, so 0x80000000 becomes the
        // lowest int. It is written as -2147483647 - 1 because the literal 2147483648 does not fit
        // in an int.
        QTest::newRow("80 00 00 00") << 0x80000000u << 0x10 << int(-2147483647 - 1) << 16;
        QTest::newRow("FF FF FF FE") << 0xFFFFFFFEu << 0x7F << -2 << 127;
    }
    void decode()
    {
        QFETCH(quint32, id);
        QFETCH(int, rssiByte);
        QFETCH(int, value);
        QFETCH(int, rssi);
        // Type 7 and flags 0x95 must pass through decode unchanged.
        TagReport r = sim::report(id, 7, 0x95, std::int8_t(rssiByte));
        r.longId.bytes[0] = 0xAB;  // only the last four bytes are the TagId
        const inventory::Reading reading = inventory::decode(r);
        QCOMPARE(reading.id, value);
        QCOMPARE(reading.rssi, rssi);
        QCOMPARE(int(reading.type), 7);
        QCOMPARE(int(reading.flags), 0x95);
    }

    void rowTexts()
    {
        // A Reading holds the ID, type, flags and RSSI in that order. The sub-items of a new row
        // are type, time, count, RSSI, battery text, an empty temperature, vibration and tamper.
        inventory::Reading r{-5, 3, TagFlagBatteryOk | TagFlagRssiValid | TagFlagVibration, -60};
        inventory::Row row = inventory::newRow(r, "10:20:30");
        QCOMPARE(row.caption, QString("-5"));
        const QStringList fresh(row.subItems.begin(), row.subItems.end());
        QCOMPARE(fresh, (QStringList{"3", "10:20:30", "1", "-60", "正常", "", "是", "否"}));
        // The list line holds the caption and the first five sub-items only; the temperature,
        // vibration and tamper cells are not part of it.
        QCOMPARE(inventory::listLine(row), QString("-5   3    10:20:30   1    -60   正常"));

        // On an update the type stays 3 even though the report carries 9. The time is renewed, the
        // count goes from 1 to 2, and the battery text turns to 异常 because the battery-ok flag is
        // missing.
        inventory::updateRow(row, {-5, 9, TagFlagTamper, 12}, "10:20:31");  // RSSI not valid
        const QStringList updated(row.subItems.begin(), row.subItems.end());
        QCOMPARE(updated, (QStringList{"3", "10:20:31", "2", "-60", "异常", "", "否", "是"}));
        QCOMPARE(inventory::listLine(row), QString("-5   3    10:20:31   2    -60   异常"));

        // A new row whose report lacks the RSSI-valid flag shows "0", not the 99 it reports.
        QCOMPARE(inventory::newRow({7, 0, 0, 99}, "t").subItems[inventory::Rssi], QString("0"));
    }

    void filterRange_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("passes");
        // Both bounds are inclusive.
        QTest::newRow("low bound") << 10000 << 10000 << 20000 << true;
        QTest::newRow("high bound") << 20000 << 10000 << 20000 << true;
        QTest::newRow("below") << 9999 << 10000 << 20000 << false;
        QTest::newRow("above") << 20001 << 10000 << 20000 << false;
        // When the low bound is above the high one, no ID passes; the two bounds are not swapped.
        QTest::newRow("low above high") << 15000 << 20000 << 10000 << false;
        // The comparison is signed, so the lowest int falls outside 0 to the highest int.
        QTest::newRow("negative, signed") << int(-2147483647 - 1) << 0 << 2147483647 << false;
        QTest::newRow("negative inside") << -7 << -10 << 0 << true;
    }
    void filterRange()
    {
        QFETCH(int, id);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, passes);
        QCOMPARE(inventory::inRange(id, low, high), passes);
    }

    // The table against the straightforward model: a list kept in order by a stable sort on
    // QString::localeAwareCompare, searched from the last row to the first.
    void tableMatchesStraightforwardModel()
    {
        // Both the table and the reference order captions with localeAwareCompare. Fixing the
        // locale makes the order of the tricky captions the same on every machine.
        useChineseLocale();
        InventoryTable table;
        struct Ref {
            QString caption;
            // The tag is a unique number kept in the first sub-item, so rows with equal captions
            // can still be told apart when they are compared.
            QString tag;  // identifies the row
        };
        std::vector<Ref> ref;
        // A strict less-than, so upper_bound puts a new row after any rows with an equal caption.
        // lastIn scans from the end and gives the position of the last equal caption, or -1 when
        // there is none.
        const auto before = [](const Ref &a, const Ref &b) { return QString::localeAwareCompare(a.caption, b.caption) < 0; };
        const auto lastIn = [&](const QString &c) {
            for (int i = int(ref.size()) - 1; i >= 0; --i) {
                if (ref[std::size_t(i)].caption == c)
                    return i;
            }
            return -1;
        };
        // These captions put the table's collation to the test: the empty text, numbers that sort
        // differently as text than as values, case, accents, CJK text, spaces, hyphens and control
        // characters.
        const QStringList tricky{"", "1", "10", "100", "99", "-5", "-50", "a", "A", "b", "é", "e", "正常", "异常",
                                 "1 0", "1-0", "\u0001", "x\u0001"};
        // A fixed seed makes every run perform the same sequence of operations, so a failure can
        // be reproduced.
        QRandomGenerator random(20240613);
        // One caption in three comes from the tricky list and the rest are numbers from -2000 to
        // 1999, so equal captions come up often.
        const auto someCaption = [&] {
            if (random.bounded(3) == 0)
                return tricky[random.bounded(int(tricky.size()))];
            return QString::number(int(random.bounded(4000)) - 2000);
        };
        int tags = 0;
        for (int step = 0; step < 4000; ++step) {
            const int op = random.bounded(100);
            // Out of 100, 60 steps add a row, 25 edit a caption, 7 remove a row and 8 search. An
            // empty reference always adds, so the other branches always have a row to work on.
            if (op < 60 || ref.empty()) {
                inventory::Row row;
                row.caption = someCaption();
                row.subItems[0] = QString::number(++tags);
                Ref r{row.caption, row.subItems[0]};
                // Whether add keeps the order while a batch is open is part of what is checked,
                // because the comparison runs after each step.
                const InventoryTable::Batch batch(table);  // rows added inside a batch too
                table.add(row);
                ref.insert(std::upper_bound(ref.begin(), ref.end(), r, before), r);
            } else if (op < 85) {
                const int pos = random.bounded(int(ref.size()));
                const QString c = someCaption();
                // Writing column 0 changes the caption and must move the row. stable_sort keeps
                // the edited row's earlier order relative to rows with an equal caption, and the
                // table has to match that.
                table.setData(table.index(pos, 0), c);
                Ref moved = ref[std::size_t(pos)];
                moved.caption = c;
                ref[std::size_t(pos)] = moved;
                std::stable_sort(ref.begin(), ref.end(), before);
            } else if (op < 92) {
                const int pos = random.bounded(int(ref.size()));
                // Removals are made both inside a batch and outside one.
                if (random.bounded(2)) {
                    const InventoryTable::Batch batch(table);
                    table.removeRows(pos, 1);
                } else {
                    table.removeRows(pos, 1);
                }
                ref.erase(ref.begin() + pos);
            } else {
                const QString c = someCaption();
                const InventoryTable::Entry *e = table.findLast(c);
                // The row findLast returns must sit at the same position as the last match in the
                // reference, or both must report no match.
                QCOMPARE(e ? table.positionOf(e) : -1, lastIn(c));
            }
            QCOMPARE(table.count(), int(ref.size()));
            // The full row-by-row comparison runs every 50 steps and on each of the last 100
            // steps, which keeps the test fast while still checking the final states closely.
            if (step % 50 == 0 || step > 3900) {
                for (int i = 0; i < table.count(); ++i) {
                    QCOMPARE(table.at(i).caption, ref[std::size_t(i)].caption);
                    QCOMPARE(table.at(i).subItems[0], ref[std::size_t(i)].tag);
                }
            }
        }
        QVERIFY(table.count() > 1024);  // several blocks
        // A last search for every tricky caption, including the ones no row has.
        for (const QString &c : tricky) {
            const InventoryTable::Entry *e = table.findLast(c);
            QCOMPARE(e ? table.positionOf(e) : -1, lastIn(c));
        }
    }

    // The page

    void pageControls()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.Label22->text(), QString("读标签间隔"));
        const QStringList intervals{"100  ms", "200  ms", "500  ms", "1000 ms", "2000 ms"};
        QCOMPARE(f.ComboBox3->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.ComboBox3->itemText(i), intervals[i]);
        // Index 1 is "200  ms", the interval that pollRestartsItself expects after a tick.
        QCOMPARE(f.ComboBox3->currentIndex(), 1);
        QCOMPARE(f.Label17->text(), QString("需识别标签数量"));
        QCOMPARE(f.Edit9->text(), QString("1000"));
        QCOMPARE(f.Label18->text(), QString("识别时间:"));
        QCOMPARE(f.Label19->text(), QString());
        QCOMPARE(f.Label20->text(), QString("识别数量："));
        QCOMPARE(f.Label21->text(), QString("0"));
        QCOMPARE(f.CheckBox2->text(), QString("标签过滤"));
        QVERIFY(!f.CheckBox2->isChecked());
        QCOMPARE(f.Label23->text(), QString("起始ID"));
        QCOMPARE(f.Label24->text(), QString("结束ID"));
        QCOMPARE(f.Edit11->text(), QString("10000"));
        QCOMPARE(f.Edit12->text(), QString("20000"));
        // The bounds start out enabled even though the filter box is unchecked;
        // checkBoxEnablesBounds shows that only a click on the box changes this.
        for (QWidget *w : {(QWidget *)f.Label23, (QWidget *)f.Label24, (QWidget *)f.Edit11, (QWidget *)f.Edit12})
            QVERIFY(w->isEnabled());
        for (QLineEdit *e : {f.Edit9, f.Edit11, f.Edit12})
            QCOMPARE(ui::textLimit(e), 0);  // no limit
        QCOMPARE(f.BitBtn6->text(), QString("开始"));
        // Start is disabled until a connect, but it is already the window's default button.
        QVERIFY(!f.BitBtn6->isEnabled());
        QVERIFY(f.BitBtn6->isDefault());
        QVERIFY(!f.Timer2->isActive() && !f.Timer3->isActive());

        const QStringList headers{"ID", "标签类型", "时间", "次数", "RSSI", "电池", "温度", "震动", "防拆"};
        const int widths[] = {0, 70, 70, 55, 60, 70, 80, 70, 50};  // the ID column fits its values
        QAbstractItemModel *model = f.ListView1->model();
        QCOMPARE(model->columnCount(), 9);
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
            // The ID column's width is left out because it is fitted to the values.
            if (c > 0)
                QCOMPARE(f.ListView1->horizontalHeader()->sectionSize(c), widths[c]);
            const int horizontal = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
            // The ID and type headers are aligned left and all the others are centered.
            QCOMPARE(horizontal, c < 2 ? int(Qt::AlignLeft) : int(Qt::AlignHCenter));
        }
        QCOMPARE(f.ListView1->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(f.PopupMenu3->actions(), (QList<QAction *>{f.Clear3, f.N1}));
        emit f.ListView1->customContextMenuRequested(QPoint(10, 10));
        // The menu opens in response to the signal, so the check waits until it is visible and
        // then closes it again.
        QTRY_VERIFY(f.PopupMenu3->isVisible());
        f.PopupMenu3->hide();
    }

    // The widest values show whole in the window's font.
    void widestValuesShowWhole_data()
    {
        QTest::addColumn<bool>("idColumn");  // else the target number box
        QTest::addColumn<QString>("text");
        // The lowest int has the longest text an ID can show, because of its minus sign.
        QTest::newRow("lowest ID") << true << "-2147483648";
        QTest::newRow("highest ID") << true << "2147483647";
        QTest::newRow("target number") << false << "2147483647";
    }
    void widestValuesShowWhole()
    {
        QFETCH(bool, idColumn);
        QFETCH(QString, text);
        Tagdesk t;
        TForm1 &f = *t.form;
        QVERIFY(idColumn ? showsWhole(f.ListView1, 0, text) : showsWhole(f.Edit9, text));
    }

    void startAndStop()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        t.connectOn(2);
        poll(f, reportsOf({1, 2}));  // rows left from before
        sim::clearJournal();
        // The start clears the library's IDs with one ClearTagIds call, empties the table and
        // resets the count to "0".
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        QCOMPARE(sim::calls("ClearTagIds").size(), size_t(1));
        QCOMPARE(f.inventoryTable->count(), 0);
        QCOMPARE(f.Label21->text(), QString("0"));
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        QCOMPARE(ui::tag(f.Timer2), 1);
        QCOMPARE(f.BitBtn6->text(), QString("停止"));
        QVERIFY(f.Timer2->isActive() && f.Timer3->isActive());
        // The disconnect, reset and BitBtn3/BitBtn4 buttons stay disabled for as long as the run
        // lasts.
        for (QWidget *w : {(QWidget *)f.Button2, (QWidget *)f.Button3, (QWidget *)f.BitBtn3, (QWidget *)f.BitBtn4})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

        poll(f, reportsOf({5}));
        sim::clearJournal();
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        QVERIFY(sim::journal().empty());  // stopping calls no reader function
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        QCOMPARE(ui::tag(f.Timer2), 0);
        QCOMPARE(f.BitBtn6->text(), QString("开始"));
        QVERIFY(!f.Timer2->isActive() && !f.Timer3->isActive());
        for (QWidget *w : {(QWidget *)f.Button2, (QWidget *)f.Button3, (QWidget *)f.BitBtn3, (QWidget *)f.BitBtn4})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(captions(f), QStringList{"5"});  // the table keeps its rows after a stop
        QVERIFY(t.messages().size() == 4);         // nothing logged beyond the connect
    }

    void startFailsSilently()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        t.connectOn(2);
        poll(f, reportsOf({1}));
        // The poll's tick started Timer2 again even without a run, so it is stopped here; that way
        // the check that the timer is inactive below is about the failed start.
        f.Timer2->stop();
        // When ClearTagIds fails, the table and count are still cleared, but no run starts and
        // nothing is logged.
        sim::failCall("ClearTagIds");
        f.BitBtn6Click();
        QCOMPARE(f.inventoryTable->count(), 0);
        QCOMPARE(f.Label21->text(), QString("0"));
        QCOMPARE(f.BitBtn6->text(), QString("开始"));
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        QVERIFY(!f.Timer2->isActive() && !f.Timer3->isActive());
        QVERIFY(f.Button2->isEnabled());
        QCOMPARE(t.messages().size(), 4);
    }

    void pollAddsThenUpdates()
    {
        Run t;
        TForm1 &f = *t.form;
        poll(f, {reportOf(12345, TagFlagBatteryOk | TagFlagRssiValid, -60, 3)});
        const sim::Call call = sim::calls("GetTagIds").at(0);
        // The second argument of GetTagIds is the number of reports the poll has room for.
        QCOMPARE(call.args.at(1), 500);  // the capacity
        QCOMPARE(f.Label21->text(), QString("1"));
        const QString time = cell(f, "12345", inventory::Time);
        // The tick may cross a second boundary before the check runs, so the time shown can be the
        // current second or the one before.
        QVERIFY(time == ui::longTimeText(QTime::currentTime()) ||
                time == ui::longTimeText(QTime::currentTime().addSecs(-1)));
        const auto cells = [&](const QString &c) {
            QStringList out;
            for (int i = 0; i < inventory::SubItemCount; ++i)
                out.append(i == inventory::Time ? QString("t") : cell(f, c, SubItem(i)));
            return out;
        };
        QCOMPARE(cells("12345"), (QStringList{"3", "t", "1", "-60", "正常", "", "否", "否"}));

        f.Label21->setText("unchanged");
        // The type stays 3 although the report carries 9. The count goes to 2, the RSSI is
        // replaced because it is valid, and the missing battery flag turns the text to 异常.
        poll(f, {reportOf(12345, TagFlagRssiValid | TagFlagVibration | TagFlagTamper, -42, 9)});
        QCOMPARE(cells("12345"), (QStringList{"3", "t", "2", "-42", "异常", "", "是", "是"}));
        QCOMPARE(f.Label21->text(), QString("unchanged"));  // an update does not count rows
        // View column 0 is the caption and view column c is sub-item c - 1, so column 4 is the
        // RSSI.
        QCOMPARE(f.ListView1->model()->data(f.ListView1->model()->index(0, 4)).toString(), QString("-42"));
        QVERIFY(f.Timer2->isActive());
    }

    void rssiValidity_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("shown");
        // The second report lacks the RSSI-valid flag. A row that already exists keeps its -60,
        // while a new row shows 0.
        QTest::newRow("known tag keeps its cell") << true << "-60";
        QTest::newRow("new tag shows 0") << false << "0";
    }
    void rssiValidity()
    {
        QFETCH(bool, known);
        QFETCH(QString, shown);
        Run t;
        if (known)
            poll(*t.form, {reportOf(7)});
        poll(*t.form, {reportOf(7, TagFlagBatteryOk, 33)});
        QCOMPARE(cell(*t.form, "7", inventory::Rssi), shown);
    }

    void negativeIdShowsSigned()
    {
        Run t;
        poll(*t.form, reportsOf({0x80000000u, 0xFFFFFFFEu}));
        // In text order "-2" is a prefix of "-2147483648", so it sorts first.
        QCOMPARE(captions(*t.form), (QStringList{"-2", "-2147483648"}));
    }

    // The poll goes on at the chosen interval however a tick ends.
    void pollRestartsItself_data()
    {
        QTest::addColumn<int>("failure");  // 0 none, 1 call fails, 2 empty batch
        QTest::newRow("reports") << 0;
        QTest::newRow("failed call") << 1;
        QTest::newRow("empty batch") << 2;
    }
    void pollRestartsItself()
    {
        QFETCH(int, failure);
        Run t;
        TForm1 &f = *t.form;
        if (failure == 1)
            sim::failCall("GetTagIds");
        // An empty batch gives the tick nothing to add.
        if (failure == 2)
            sim::queueTagReports({});
        else
            sim::queueTagReports(reportsOf({1}));
        // The timer is stopped first, so finding it active after the tick proves that the tick
        // itself started it again.
        f.Timer2->stop();
        tick(f);
        QVERIFY(f.Timer2->isActive());
        QCOMPARE(f.Timer2->interval(), 200);
        QCOMPARE(f.inventoryTable->count(), failure == 0 ? 1 : 0);
        // The four messages come from the connect; a failed call logs nothing more.
        QCOMPARE(t.messages().size(), 4);
    }

    // A library that reports more than the capacity is read no further than the capacity.
    void countAboveCapacity()
    {
        Run t;
        std::vector<TagReport> batch;
        for (std::uint32_t id = 1; id <= 600; ++id)
            batch.push_back(reportOf(id));
        // The library reports far more IDs than there are, and 600 are queued, but the poll reads
        // no more than its capacity of 500.
        sim::overrideCount("GetTagIds", 100000);
        poll(*t.form, batch);
        QCOMPARE(t.form->inventoryTable->count(), 500);
        QVERIFY(t.form->Timer2->isActive());
    }

    void targetZeroEndsAtTheFirstWatchTick()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        t.connectOn(2);
        f.Edit9->setText("0");
        f.BitBtn6Click();
        // With a target of 0 the table already holds the target, so the poll adds nothing. The run
        // still goes on until the watch handles it.
        poll(f, reportsOf({1, 2, 3}));
        QCOMPARE(f.inventoryTable->count(), 0);
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        // The watch ends the run, sets the button back and stops both timers.
        watch(f);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        QCOMPARE(f.BitBtn6->text(), QString("开始"));
        QVERIFY(!f.Timer2->isActive() && !f.Timer3->isActive());
    }

    // Once the table holds the target, the rest of the batch is dropped, updates included.
    void targetReachedMidBatch()
    {
        Run t;
        TForm1 &f = *t.form;
        f.Edit9->setText("3");
        poll(f, reportsOf({1}));
        // One row is below the target of 3, so the run goes on.
        watch(f);
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        // 2 and 3 are added, which reaches the target. The update for 1 and the new 4 are then
        // dropped, so the count of 1 stays at 1.
        poll(f, reportsOf({2, 3, 1, 4}));
        QCOMPARE(captions(f), (QStringList{"1", "2", "3"}));
        QCOMPARE(cell(f, "1", inventory::Count), QString("1"));
        QCOMPARE(f.Label21->text(), QString("3"));
        watch(f);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("off") << "10000" << "20000" << false
                             << QStringList{"-2147483648", "10000", "20000", "20001", "5", "9999"};
        QTest::newRow("bounds belong") << "10000" << "20000" << true << QStringList{"10000", "20000"};
        QTest::newRow("low above high") << "20000" << "10000" << true << QStringList{};
        QTest::newRow("signed") << "0" << "2147483647" << true << QStringList{"10000", "20000", "20001", "5", "9999"};
        // The lowest int passes a range that starts at it.
        QTest::newRow("negative range") << "-2147483648" << "0" << true << QStringList{"-2147483648"};
    }
    void filter()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, on);
        QFETCH(QStringList, rows);
        Run t;
        TForm1 &f = *t.form;
        // The bounds can be edited before the first click on the check box.
        f.Edit11->setText(low);
        f.Edit12->setText(high);
        if (on)
            QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
        poll(f, reportsOf({9999, 10000, 20000, 20001, 5, 0x80000000u}));
        QCOMPARE(captions(f), rows);
        QVERIFY(t.errors.texts.isEmpty());
    }

    void checkBoxEnablesBounds()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        const QList<QWidget *> bounds{f.Label23, f.Label24, f.Edit11, f.Edit12};
        // The first click checks the box and the bounds stay enabled; the second click unchecks it
        // and disables them.
        QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
        for (QWidget *w : bounds)
            QVERIFY(w->isEnabled());
        QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
        for (QWidget *w : bounds)
            QVERIFY(!w->isEnabled());
    }

    void clearDuringRun()
    {
        Run t;
        TForm1 &f = *t.form;
        poll(f, reportsOf({1, 2}));
        poll(f, reportsOf({1, 2}));
        QCOMPARE(cell(f, "1", inventory::Count), QString("2"));
        // Clearing empties the table and resets the count while the run goes on, so reports that
        // follow start new rows with a count of 1.
        f.Clear3->trigger();
        QCOMPARE(f.inventoryTable->count(), 0);
        QCOMPARE(f.Label21->text(), QString("0"));
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        QVERIFY(f.Timer3->isActive());
        poll(f, reportsOf({1, 2}));
        QCOMPARE(cell(f, "1", inventory::Count), QString("1"));
        QCOMPARE(f.Label21->text(), QString("2"));
    }

    void intervalChange()
    {
        Run t;
        TForm1 &f = *t.form;
        const int expected[] = {100, 200, 500, 1000, 2000};
        // Each activation sets Timer2 to the interval of that item and keeps it running during a
        // run.
        for (int item : {0, 4, 3, 2}) {
            f.ComboBox3->setCurrentIndex(item);
            emit f.ComboBox3->activated(item);
            QCOMPARE(f.Timer2->interval(), expected[item]);
            QVERIFY(f.Timer2->isActive());
        }
        // A tick starts the timer again at the last interval chosen, item 2's 500 ms.
        tick(f);
        QCOMPARE(f.Timer2->interval(), 500);
        // This stops the run; after that a change of the interval is kept, but the timer stays
        // off.
        f.BitBtn6Click();
        f.ComboBox3->setCurrentIndex(0);
        emit f.ComboBox3->activated(0);
        QCOMPARE(f.Timer2->interval(), 100);
        QVERIFY(!f.Timer2->isActive());  // idle: the interval changes, the poll stays off
    }

    // Rows are in text order, and a row takes its place as it is added.
    void textOrder()
    {
        Run t;
        TForm1 &f = *t.form;
        // 0xFFFFFFFF shows as "-1". In text order "1000" comes before "5" and "99".
        poll(f, reportsOf({99, 100, 5, 0xFFFFFFFFu, 1000, 10}));
        QCOMPARE(captions(f), (QStringList{"-1", "10", "100", "1000", "5", "99"}));
        poll(f, reportsOf({20}));
        QCOMPARE(captions(f), (QStringList{"-1", "10", "100", "1000", "20", "5", "99"}));
        // The new row "20" lands at view row 4, between "1000" and "5".
        QCOMPARE(f.ListView1->model()->data(f.ListView1->model()->index(4, 0)).toString(), QString("20"));
    }

    // A caption edited in place takes its place in the order and is what later reports match.
    void editedCaptions()
    {
        Run t;
        TForm1 &f = *t.form;
        poll(f, reportsOf({200, 555, 700}));
        // Row 0 holds "200", the first caption in text order.
        const QModelIndex row200 = f.inventoryTable->index(0, 0);
        f.ListView1->setFocus();
        f.ListView1->setCurrentIndex(row200);
        // F2 opens an editor in the view's viewport, which the test then finds as a QLineEdit.
        QTest::keyClick(f.ListView1, Qt::Key_F2);
        auto *editor = f.ListView1->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "800");
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit is committed after the Return key, so the check waits for the row to move to
        // its new place.
        QTRY_COMPARE(captions(f), (QStringList{"555", "700", "800"}));

        // The report for 800 now goes to the edited row, whose count becomes 2, while the report
        // for 200 starts a new row.
        poll(f, reportsOf({800, 200}));
        QCOMPARE(cell(f, "800", inventory::Count), QString("2"));
        QCOMPARE(cell(f, "200", inventory::Count), QString("1"));
        QCOMPARE(captions(f), (QStringList{"200", "555", "700", "800"}));

        // Two rows showing the same text: the last one gets the reports.
        f.inventoryTable->setData(f.inventoryTable->index(3, 0), "555");  // the row of 800 becomes "555"
        QCOMPARE(captions(f), (QStringList{"200", "555", "555", "700"}));
        // Only the last "555" row, the former 800 row, takes the report and goes from 2 to 3; the
        // first one stays at 1.
        poll(f, reportsOf({555}));
        QCOMPARE(f.inventoryTable->at(1).subItems[inventory::Count], QString("1"));
        QCOMPARE(f.inventoryTable->at(2).subItems[inventory::Count], QString("3"));
    }

    // The current row stays on its tag while a poll adds rows around it.
    void currentRowFollowsItsTag()
    {
        Run t;
        TForm1 &f = *t.form;
        poll(f, reportsOf({5, 7}));
        // Row 0 is tag 5. After 1 and 3 are added before it, the same tag sits at row 2.
        f.ListView1->setCurrentIndex(f.inventoryTable->index(0, 0));
        poll(f, reportsOf({1, 3, 6, 8}));
        QCOMPARE(f.ListView1->currentIndex().data().toString(), QString("5"));
        QCOMPARE(f.ListView1->currentIndex().row(), 2);
    }

    void leavingPageZeroPausesThePoll()
    {
        Run t;
        TForm1 &f = *t.form;
        // Leaving page 0 stops Timer2 but keeps the run marked as on, and the watch timer keeps
        // running. Coming back to page 0 starts the poll again.
        f.PageControl2->setCurrentIndex(1);
        QVERIFY(!f.Timer2->isActive());
        QVERIFY(f.Timer3->isActive());
        QCOMPARE(ui::tag(f.Timer2), 1);
        f.PageControl2->setCurrentIndex(0);
        QVERIFY(f.Timer2->isActive());

        // The watch ends the run on another page; page 0 then shows no poll.
        f.PageControl2->setCurrentIndex(2);
        f.Edit9->setText("0");
        watch(f);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        // The run ended while another page was shown, so coming back to page 0 does not start the
        // poll.
        f.PageControl2->setCurrentIndex(0);
        QVERIFY(!f.Timer2->isActive());
    }

    void watchShowsElapsedTime()
    {
        Run t;
        TForm1 &f = *t.form;
        watch(f);
        // The run has only just started, so the elapsed time shown is 0 or 1 second.
        const QStringList expected{ui::longTimeText(QTime(0, 0, 0)), ui::longTimeText(QTime(0, 0, 1))};
        QVERIFY2(expected.contains(f.Label19->text()), qPrintable(f.Label19->text()));
        f.BitBtn6Click();
        f.Label19->setText("last");
        f.BitBtn6Click();  // a new start leaves it until the watch's first tick
        QCOMPARE(f.Label19->text(), QString("last"));
        watch(f);
        QVERIFY(expected.contains(f.Label19->text()));
    }

    // On the real timers: the poll fills the table, the watch ends the run at the target.
    void runsOnItsTimers()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        t.connectOn(2);
        // Four tags are in the simulated field, with a target of 3 at the 100 ms interval; the
        // check waits until the watch ends the run.
        sim::setField({sim::makeTag(11), sim::makeTag(12), sim::makeTag(13), sim::makeTag(14)});
        f.Edit9->setText("3");
        f.ComboBox3->setCurrentIndex(0);
        emit f.ComboBox3->activated(0);
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        QTRY_COMPARE(f.BitBtn6->text(), QString("开始"));
        QCOMPARE(f.inventoryTable->count(), 3);
        QCOMPARE(f.Label21->text(), QString("3"));
        QVERIFY(!f.Label19->text().isEmpty());
    }

    void enterPressesStart()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        f.Edit9->setFocus();
        QTest::keyClick(f.Edit9, Qt::Key_Return);  // disabled before a connect
        QVERIFY(sim::calls("ClearTagIds").empty());
        t.connectOn(2);
        // Return in a box presses the default button, Start.
        QTest::keyClick(f.Edit9, Qt::Key_Return);
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        f.Edit12->setFocus();
        // Enter from the keypad acts the same way, here stopping the run.
        QTest::keyClick(f.Edit12, Qt::Key_Enter);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        f.BitBtn6->setEnabled(false);  // as during a tag memory operation
        f.Edit11->setFocus();
        QTest::keyClick(f.Edit11, Qt::Key_Return);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
        // Of the three key presses, only the first start after the connect called ClearTagIds.
        QCOMPARE(sim::calls("ClearTagIds").size(), size_t(1));
    }

    // Non-digits pasted into the bounds: the error box, the bound keeps its value, the run goes on.
    void badBounds_data()
    {
        QTest::addColumn<bool>("high");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in the low bound") << false << "12a";
        QTest::newRow("empty high bound") << true << "";
        // One more than the highest int, so the text cannot be read as an int.
        QTest::newRow("high bound out of range") << true << "2147483648";
    }
    void badBounds()
    {
        QFETCH(bool, high);
        QFETCH(QString, text);
        Run t;
        TForm1 &f = *t.form;
        QLineEdit *edit = high ? f.Edit12 : f.Edit11;
        const int before = ui::tag(edit);
        // Setting the text already validates it and shows the error box. The bound's tag keeps its
        // last good value, so the filter below still uses 10000 to 20000.
        edit->setText(text);
        QCOMPARE(t.errors.texts, QStringList{QString("'%1' is not a valid integer value.").arg(text)});
        QCOMPARE(ui::tag(edit), before);
        f.CheckBox2->setChecked(true);
        poll(f, reportsOf({15000, 30000}));
        QCOMPARE(captions(f), QStringList{"15000"});
        QVERIFY(f.Timer2->isActive() && f.Timer3->isActive());
    }

    // Edit9 without a number: one error box per such text; the run goes on with the last number.
    void badTarget()
    {
        Run t;
        TForm1 &f = *t.form;
        f.Edit9->setText("2");
        poll(f, reportsOf({1}));
        // Setting this text shows no box yet; the text is checked when the poll reads the target.
        f.Edit9->setText("2x");  // pasted
        QVERIFY(t.errors.texts.isEmpty());
        poll(f, reportsOf({2, 3}));
        QCOMPARE(t.errors.texts, QStringList{"'2x' is not a valid integer value."});
        QVERIFY(f.Timer2->isActive());
        // 2 is added and 3 is dropped, because the last good target of 2 is still in force.
        QCOMPARE(captions(f), (QStringList{"1", "2"}));  // still the target 2

        poll(f, reportsOf({4}));
        // The text has not changed, so no second box appears, and the table already holds the
        // target.
        watch(f);  // the target is reached: the run ends, no second box
        QCOMPARE(t.errors.texts.size(), 1);
        QCOMPARE(ui::tag(f.BitBtn6), 0);

        // A new run clears the table. The empty text then fails at the watch, while the run goes
        // on with the last target.
        f.BitBtn6Click();
        f.Edit9->setText("");
        watch(f);
        QCOMPARE(t.errors.texts.last(), QString("'' is not a valid integer value."));
        QCOMPARE(ui::tag(f.BitBtn6), 1);
        // The same empty text again brings no second box.
        poll(f, reportsOf({4}));
        QCOMPARE(t.errors.texts.size(), 2);
        QVERIFY(f.Timer2->isActive() && f.Timer3->isActive());
        // The table holds the single row for 4, so a target of 1 is reached and the run ends.
        f.Edit9->setText("1");
        watch(f);
        QCOMPARE(ui::tag(f.BitBtn6), 0);
    }

    void saveList()
    {
        Run t;
        TForm1 &f = *t.form;
        QTemporaryDir dir;
        const QString current = QDir::currentPath();
        // The working directory is switched so that the test's files stay in the temporary folder.
        QDir::setCurrent(dir.path());
        // The answer "ids" is saved as ids.txt, so ".txt" is added to a name given without one.
        DialogAnswers answers(dir.filePath("ids"));

        // An empty table still writes a file, and it is empty.
        f.N1->trigger();  // an empty table
        QCOMPARE(readAll(dir.filePath("ids.txt")), QByteArray());

        poll(f, {reportOf(100, TagFlagBatteryOk | TagFlagRssiValid, -60, 2), reportOf(99, TagFlagRssiValid, 5, 0),
                 reportOf(0x80000000u, 0, 0, 1)});
        f.N1->trigger();  // during the run
        const QString time = cell(f, "100", inventory::Time);
        QByteArray expected;
        // Each line holds the caption, type, time, count and RSSI, followed by the battery text in
        // a legacy byte encoding and CRLF. The lines follow the table's text order.
        expected += "-2147483648   1    " + time.toLatin1() + "   1    0   \xD2\xEC\xB3\xA3\r\n";
        expected += "100   2    " + time.toLatin1() + "   1    -60   \xD5\xFD\xB3\xA3\r\n";
        expected += "99   0    " + time.toLatin1() + "   1    5   \xD2\xEC\xB3\xA3\r\n";
        QCOMPARE(readAll(dir.filePath("ids.txt")), expected);
        QCOMPARE(readAll(dir.filePath("ids.BAK")), QByteArray());  // the empty file before it
        // The first save proposes an empty name, and the next one proposes the last file saved.
        QCOMPARE(answers.proposedNames, (QStringList{"", dir.filePath("ids.txt")}));
        QCOMPARE(f.SaveDialog1.fileName, dir.filePath("ids.txt"));

        // A cancelled dialog leaves the file as it was and shows no error.
        answers.answer(std::nullopt);
        f.N1->trigger();
        QCOMPARE(readAll(dir.filePath("ids.txt")), expected);
        QVERIFY(t.errors.texts.isEmpty());

        // A folder that cannot be written: the platform's error, and the run goes on.
        const QString missing = dir.filePath("missing/ids.txt");
        answers.answer(missing);
        f.N1->trigger();
        QCOMPARE(t.errors.texts,
                 QStringList{QString("Cannot create file \"%1\". No such file or directory.").arg(missing)});
        QVERIFY(f.Timer3->isActive());
        // The working directory is put back before the temporary folder is removed at the end of
        // the scope.
        QDir::setCurrent(current);
    }
};

QTEST_MAIN(TestIdentify)
#include "tst_identify.moc"
