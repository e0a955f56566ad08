/*
 * Drives the ID-matching page. The memo Memo4, wrapped in an IdListMemo, holds one line per tag,
 * each built by idlist::lineOf from a type and a long ID. Timer1 polls the reader for tag reports
 * and merges them into the list from the time BitBtn39 starts it until BitBtn40 stops it. The
 * other buttons load the list from a file, save it, replace it with the reader's stored entries,
 * or write it to the reader. Label14 is set to the list's line count after each change.
 */
#include "Main.h"

#include "DefaultButtons.h"
#include "IdList.h"
#include "IdListMemo.h"
#include "SaveFile.h"

#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <vector>

void TForm1::connectPage3()
{
    idList_ = new IdListMemo(Memo4);
    ui::attachPopup(Memo4, PopupMenu2);

    BitBtn39->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn40->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui::setDefaultButton(BitBtn39);
    ui::setCancelButton(BitBtn40);

    ui::on(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    ui::on(BitBtn34, &QPushButton::clicked, this, &TForm1::BitBtn34Click);
    ui::on(BitBtn35, &QPushButton::clicked, this, &TForm1::BitBtn35Click);
    ui::on(BitBtn36, &QPushButton::clicked, this, &TForm1::BitBtn36Click);
    ui::on(BitBtn37, &QPushButton::clicked, this, &TForm1::BitBtn37Click);
    ui::on(BitBtn39, &QPushButton::clicked, this, &TForm1::BitBtn39Click);
    ui::on(BitBtn40, &QPushButton::clicked, this, &TForm1::BitBtn40Click);
    ui::on(Clear2, &QAction::triggered, this, &TForm1::Clear2Click);
}

void TForm1::BitBtn39Click()
{
    Timer1->start();
    // Tag 1 marks polling as on; BitBtn40Click sets it back to 0.
    ui::setTag(Timer1, 1);
    BitBtn39->setEnabled(false);
    BitBtn40->setEnabled(true);
}

void TForm1::BitBtn40Click()
{
    BitBtn39->setEnabled(true);
    BitBtn40->setEnabled(false);
    Timer1->stop();
    ui::setTag(Timer1, 0);
}

void TForm1::Timer1Timer()
{
    // The timer is stopped for the call and started again at the end, whether or not the reader
    // answered, so the next interval counts from the end of this poll.
    Timer1->stop();
    std::uint32_t output = 0;
    std::uint32_t count = idlist::ReportCapacity;
    std::vector<TagReport> reports(idlist::ReportRoom);
    if (GetTagIds(readerHandle, &output, &count, reports.data()) == 0) {
        // A library that reports more than it was asked for is taken at the capacity.
        const std::uint32_t delivered = std::min(count, idlist::ReportCapacity);
        QStringList lines;
        lines.reserve(qsizetype(delivered));
        for (std::uint32_t i = 0; i < delivered; ++i)
            lines.append(idlist::lineOf(reports[i].type, reports[i].longId));
        idList_->merge(lines);
    }
    Timer1->start();
    Label14->setText(QString::number(idList_->count()));
}

void TForm1::BitBtn34Click()
{
    if (!OpenDialog1.execute(this))
        return;
    idList_->loadFromFile(OpenDialog1.fileName);
    const QString n = QString::number(idList_->count());
    AddLog(QStringLiteral("导入  ") + n + QStringLiteral("  IDM 数据成功 !"));
    Label14->setText(n);
}

void TForm1::BitBtn35Click()
{
    saveWithDialog(SaveDialog1, this, [this] { return ui::MemoLines(Memo4).text(); });
}

void TForm1::BitBtn36Click()
{
    // The list is emptied before the read, so a failed read leaves it empty and Label14 shows 0.
    idList_->clear();
    std::uint8_t preset = 1;
    std::uint32_t count = idlist::ReadCapacity;
    std::vector<IdmEntry> entries(idlist::EntryRoom);
    if (GetIdmData(readerHandle, &preset, &count, entries.data()) == 0) {
        const std::uint32_t delivered = std::min(count, idlist::ReadCapacity);
        QStringList lines;
        lines.reserve(qsizetype(delivered));
        for (std::uint32_t i = 0; i < delivered; ++i)
            lines.append(idlist::lineOf(entries[i].type, entries[i].longId));
        idList_->append(lines);
        AddLog(QStringLiteral("读出 ") + QString::number(idList_->count()) + QStringLiteral(" ID匹配数据成功 !"));
    }
    Label14->setText(QString::number(idList_->count()));
}

void TForm1::BitBtn37Click()
{
    const int n = idList_->count();
    // At most EntryRoom lines are written. With EntryRoom + 3 lines, the last 3 stay out and the
    // log below gives both counts.
    const int written = std::min(n, idlist::EntryRoom);
    std::vector<IdmEntry> entries(idlist::EntryRoom);  // bytes without data stay 0
    for (int i = 0; i < written; ++i)
        entries[std::size_t(i)] = idlist::entryOf(idList_->bytes(i));
    AddLog(QStringLiteral("正在下载 ID 匹配数据 ......"));
    if (SetIdmData(readerHandle, 1, 8, std::uint32_t(written), entries.data()) != 0) {
        AddLog(QStringLiteral("下载 ID 匹配数据失败 !"));
        return;
    }
    AddLog(QStringLiteral("下载 ID 匹配数据成功 !"));
    // This is logged only after a successful write, because the return above skips it on failure.
    if (written < n)
        AddLog(QStringLiteral("只下载了前 %1 条 ID 匹配数据, 其余 %2 条未下载 !").arg(written).arg(n - written));
}

void TForm1::Clear2Click()
{
    idList_->clear();
    Label14->setText(QStringLiteral("0"));
}
