/*
 * Page 2 handlers set and read the reader's clock, switch offline storage on or off, and fetch
 * stored offline records into Memo3, with Label12 showing how many lines Memo3 holds. The
 * namespace functions turn a record into its text line.
 */
#include "Main.h"
#include "Offline.h"

#include "Records.h"
#include "SaveFile.h"

#include <QMenu>

#include <algorithm>
#include <array>

namespace offline {

int recordsToShow(std::uint32_t count)
{
    // Read as signed, a count of 0xFFFFFFFF is -1 and shows none. A count of 150 shows 150, and
    // 500 shows 201, the buffer size.
    const auto signedCount = std::int32_t(count);
    return std::clamp(signedCount, 0, RecordBufferSize);
}

QString recordLine(const OfflineRecord &record)
{
    return ui::dateTimeText(records::dateTimeFromReader(record.time)) + QStringLiteral("  ") +
           QString::number(record.type) + u'*' + records::tagIdDecimal(record.id);
}

}  // namespace offline

void TForm1::connectPage2()
{
    ui::attachPopup(Memo3, PopupMenu1);
    ui::on(Clear1, &QAction::triggered, this, &TForm1::Clear1Click);
    ui::on(BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
    ui::on(BitBtn30, &QPushButton::clicked, this, &TForm1::BitBtn30Click);
    ui::on(BitBtn11, &QPushButton::clicked, this, &TForm1::BitBtn11Click);
    ui::on(BitBtn32, &QPushButton::clicked, this, &TForm1::BitBtn32Click);
    ui::on(BitBtn31, &QPushButton::clicked, this, &TForm1::BitBtn31Click);
}

void TForm1::BitBtn10Click()
{
    ReaderDateTime time = records::readerDateTimeFrom(pcClock());
    if (SetReaderDateTime(readerHandle, &time) == 0)
        AddLog(QStringLiteral("设置读写器日期和时间成功 !"));
}

void TForm1::BitBtn30Click()
{
    ReaderDateTime time{};
    if (GetReaderDateTime(readerHandle, &time) != 0)
        return;
    // Panel 3 of the status bar shows the clock text. A failed read leaves both the panel and the
    // log unchanged.
    StatusBar1->setPanelText(3, ui::dateTimeText(records::dateTimeFromReader(time)));
    AddLog(QStringLiteral("查询读写器日期和时间成功 !"));
}

void TForm1::BitBtn11Click()
{
    const std::uint8_t on = RadioButton1->isChecked() ? 1 : 0;
    if (SetOLEnable(readerHandle, on) == 0)
        AddLog(QStringLiteral("设置离线功能成功 !"));
    else
        AddLog(QStringLiteral("设置离线功能失败 !"));
}

void TForm1::BitBtn32Click()
{
    std::uint8_t output = 0;
    std::uint32_t count = offline::RecordsAsked;
    std::array<OfflineRecord, offline::RecordBufferSize> records{};
    ui::MemoLines lines(Memo3);
    // Lines are appended to what Memo3 already holds, and nothing is added on failure. Label12
    // then shows the total number of lines, not only the new ones.
    if (GetOLData(readerHandle, &output, &count, records.data()) == 0) {
        const int shown = offline::recordsToShow(count);
        for (int i = 0; i < shown; ++i)
            lines.add(offline::recordLine(records[i]));
    }
    Label12->setText(QString::number(lines.count()));
}

void TForm1::BitBtn31Click()
{
    saveWithDialog(SaveDialog1, this, [this] { return ui::MemoLines(Memo3).text(); });
}

void TForm1::Clear1Click()
{
    Memo3->clear();
    Label12->setText(QStringLiteral("0"));
}
