/*
 * Runs the tag identification page. BitBtn6 toggles a run in which Timer2 polls the reader and
 * Timer3 shows the elapsed time; Timer3 also stops the run once the table holds the target number
 * of rows taken from Edit9. Each report becomes a Reading. A tag whose ID text already captions a
 * row updates that row; otherwise a new row is added, optionally only for IDs between the bounds
 * kept in the tags of Edit11 and Edit12. A bad target text is stored and thrown as a ConvertError
 * at the end of the timer handler that met it.
 */
#include "Main.h"

#include "DefaultButtons.h"
#include "InventoryTable.h"
#include "SaveFile.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTimer>

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The time of day in the long time format, for the reports of one poll: the wall clock is read
// once and followed on a monotonic clock, the text made once per second.
class PollClock {
public:
    PollClock() : base_(QTime::currentTime()) { clock_.start(); }
    // The first call always makes the text, since second_ starts as a null QTime. Example: with a
    // base of 10:15:30.900 and 250 ms elapsed, the time is 10:15:31.150, which is a new second, so
    // the text is made again. Later calls within that second return the kept text.
    QString timeText()
    {
        const QTime now = base_.addMSecs(int(clock_.elapsed()));
        const QTime second(now.hour(), now.minute(), now.second());
        if (second != second_) {
            second_ = second;
            text_ = ui::longTimeText(now);
        }
        return text_;
    }

private:
    QTime base_;
    QElapsedTimer clock_;
    QTime second_;
    QString text_;
};

}  // namespace

void TForm1::connectPage0()
{
    inventoryTable = new InventoryTable(this);
    ListView1->setModel(inventoryTable);
    for (int column = 0; column < inventoryTable->columnCount(); ++column)
        ListView1->horizontalHeader()->resizeSection(column, InventoryTable::columnWidth(column));
    ListView1->verticalHeader()->setMinimumSectionSize(1);
    ListView1->verticalHeader()->setDefaultSectionSize(ListView1->fontMetrics().height() + 4);
    ui::attachPopup(ListView1, PopupMenu3);

    // This is the target the run falls back on while Edit9 holds no number; inventoryTarget keeps
    // it current.
    lastTarget_ = ui::StrToInt(Edit9->text());

    ui::setDefaultButton(BitBtn6);
    for (QLineEdit *edit : {Edit9, Edit11, Edit12})
        ui::onKeyPress(edit, this, &TForm1::Edit2KeyPress);

    ui::on(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    ui::on(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    ui::on(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    ui::on(ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox3Change);
    ui::on(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    ui::on(Edit11, &QLineEdit::textChanged, this, &TForm1::Edit11Change);
    ui::on(Edit12, &QLineEdit::textChanged, this, &TForm1::Edit12Change);
    ui::on(Clear3, &QAction::triggered, this, &TForm1::Clear3Click);
    ui::on(N1, &QAction::triggered, this, &TForm1::N1Click);
}

void TForm1::BitBtn6Click()
{
    if (ui::tag(BitBtn6) == 0) {
        // The table and counter are reset before the reader's list is cleared, so if ClearTagIds
        // fails the page stays stopped with an empty table.
        inventoryTable->clear();
        Label21->setText(QStringLiteral("0"));
        InventoryStartTime = QDateTime::currentDateTime();
        if (ClearTagIds(readerHandle) != 0)
            return;
        ui::setTag(BitBtn6, 1);
        for (QWidget *control : {Button2, Button3, BitBtn3, BitBtn4})
            control->setEnabled(false);
        BitBtn6->setText(QStringLiteral("停止"));
        Timer2->start();
        ui::setTag(Timer2, 1);
        Timer3->start();
    } else {
        ui::setTag(BitBtn6, 0);
        for (QWidget *control : {Button2, Button3, BitBtn3, BitBtn4})
            control->setEnabled(true);
        Timer2->stop();
        ui::setTag(Timer2, 0);
        Timer3->stop();
        BitBtn6->setText(QStringLiteral("开始"));
    }
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    // The poll goes on however this one ends.
    const auto restart = qScopeGuard([this] { Timer2->start(); });
    PollClock clock;

    const InventoryTable::Batch batch(*inventoryTable);
    std::array<TagReport, inventory::PollBufferSize> reports{};
    std::uint32_t output = 0;
    std::uint32_t count = inventory::PollCapacity;
    if (GetTagIds(readerHandle, &output, &count, reports.data()) != 0 || count == 0)
        return;
    // Never read past what the library may have written.
    count = std::min(count, inventory::PollCapacity);

    // The batch decoded first, so that the table's memory for each lookup is on its way.
    std::vector<inventory::Reading> readings(count);
    std::vector<QString> idTexts(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        readings[i] = inventory::decode(reports[i]);
        idTexts[i] = QString::number(readings[i].id);
        inventoryTable->prefetchFind(idTexts[i]);
    }

    // These are read once per poll, so a change to Edit9 during a poll takes effect on the next
    // one. The bounds come from the tags that Edit11Change and Edit12Change set.
    const int target = inventoryTarget();
    const bool filtered = CheckBox2->isChecked();
    const int low = ui::tag(Edit11);
    const int high = ui::tag(Edit12);
    bool added = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Once the table holds target rows, nothing more is added or updated in this poll.
        // Example: with target 10 and 9 rows, one new tag fills the table and the rest of the
        // batch is skipped.
        if (inventoryTable->count() >= target)
            break;
        const inventory::Reading &reading = readings[i];
        if (filtered && !inventory::inRange(reading.id, low, high))
            continue;
        const QString time = clock.timeText();
        // findLast matches the ID text exactly. Of several rows with that text, the one at the
        // highest position is updated.
        if (InventoryTable::Entry *entry = inventoryTable->findLast(idTexts[i])) {
            inventoryTable->update(entry, reading, time);
        } else {
            inventoryTable->add(inventory::newRow(reading, time));
            added = true;
        }
    }
    // The counter changes only when a row was added, because updates leave the row count as it is.
    if (added)
        Label21->setText(QString::number(inventoryTable->count()));
    // This is thrown only after the batch is stored, and the guard above still restarts Timer2
    // while the exception leaves.
    if (!targetError_.isEmpty())
        throw ui::ConvertError(std::exchange(targetError_, QString()));
}

void TForm1::Timer3Timer()
{
    constexpr qint64 MsecsPerDay = 24 * 60 * 60 * 1000;
    const qint64 elapsed = InventoryStartTime.msecsTo(QDateTime::currentDateTime());
    // Adding MsecsPerDay keeps a negative difference in range: -1000 ms becomes 86399000, which is
    // shown as 23:59:59.
    const int timeOfDay = int((elapsed % MsecsPerDay + MsecsPerDay) % MsecsPerDay);  // days are not shown
    Label19->setText(ui::longTimeText(QTime::fromMSecsSinceStartOfDay(timeOfDay)));
    // Timer3 is started only by the start branch of BitBtn6Click and stopped by its stop branch,
    // so this call stops the run.
    if (inventoryTable->count() >= inventoryTarget())
        BitBtn6Click();
    if (!targetError_.isEmpty())
        throw ui::ConvertError(std::exchange(targetError_, QString()));
}

// The target number in Edit9. While the box holds no number the run goes on with the last
// number it held, and each such text is reported once, when the handler ends.
int TForm1::inventoryTarget()
{
    const QString text = Edit9->text();
    try {
        // Example: "abc" is reported once and then ignored while it stays. A valid number clears
        // the stored text, so a later "abc" is reported again.
        lastTarget_ = ui::StrToInt(text);
        badTargetText_.reset();
    } catch (const ui::ConvertError &e) {
        if (badTargetText_ != text) {
            badTargetText_ = text;
            targetError_ = e.message();
        }
    }
    return lastTarget_;
}

void TForm1::ComboBox3Change()
{
    const int item = ComboBox3->currentIndex();
    // Indexes outside PollIntervals, such as -1 for no item, leave the interval as it is.
    if (item >= 0 && item < int(inventory::PollIntervals.size()))
        Timer2->setInterval(inventory::PollIntervals[std::size_t(item)]);
}

void TForm1::CheckBox2Click()
{
    const bool on = CheckBox2->isChecked();
    for (QWidget *control : {(QWidget *)Label23, (QWidget *)Label24, (QWidget *)Edit11, (QWidget *)Edit12})
        control->setEnabled(on);
}

void TForm1::Edit11Change()
{
    ui::setTag(Edit11, ui::StrToInt(Edit11->text()));
}

void TForm1::Edit12Change()
{
    ui::setTag(Edit12, ui::StrToInt(Edit12->text()));
}

void TForm1::Clear3Click()
{
    inventoryTable->clear();
    Label21->setText(QStringLiteral("0"));
}

void TForm1::N1Click()
{
    saveWithDialog(SaveDialog1, this, [this] {
        QStringList lines;
        lines.reserve(inventoryTable->count());
        for (int i = 0; i < inventoryTable->count(); ++i)
            lines.append(inventory::listLine(inventoryTable->at(i)));
        return joinLines(lines);
    });
}
