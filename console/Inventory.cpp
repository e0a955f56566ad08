/*
 * Turns a reader's TagReport into a Reading and writes the table's row texts from it. newRow fills
 * every sub-item except Temperature, which stays empty, and updateRow rewrites the ones a repeat
 * report can change.
 */
#include "Inventory.h"

#include "Records.h"

namespace inventory {

Reading decode(const TagReport &report)
{
    Reading r;
    // The long ID is reduced to the signed TagId that the rows are captioned with.
    r.id = records::tagIdValue(records::tagIdOf(report.longId));
    r.type = report.type;
    r.flags = report.flags;
    r.rssi = report.rssi;
    return r;
}

QString batteryText(std::uint8_t flags)
{
    return records::batteryOk(flags) ? QStringLiteral("正常") : QStringLiteral("异常");
}

QString yesNo(bool set)
{
    return set ? QStringLiteral("是") : QStringLiteral("否");
}

Row newRow(const Reading &reading, const QString &time)
{
    Row row;
    row.caption = QString::number(reading.id);
    row.subItems[Type] = QString::number(reading.type);
    row.subItems[Time] = time;
    row.subItems[Count] = QStringLiteral("1");
    // Without a valid RSSI a new row shows 0, while updateRow later keeps the last valid value.
    row.subItems[Rssi] = records::rssiValid(reading.flags) ? QString::number(reading.rssi) : QStringLiteral("0");
    row.subItems[Battery] = batteryText(reading.flags);
    row.subItems[Vibration] = yesNo(records::vibration(reading.flags));
    row.subItems[Tamper] = yesNo(records::tamper(reading.flags));
    return row;
}

void updateRow(Row &row, const Reading &reading, const QString &time)
{
    row.subItems[Time] = time;
    // The count is read back from its text, so "3" becomes "4".
    row.subItems[Count] = QString::number(row.subItems[Count].toInt() + 1);
    if (records::rssiValid(reading.flags))
        row.subItems[Rssi] = QString::number(reading.rssi);
    row.subItems[Battery] = batteryText(reading.flags);
    row.subItems[Vibration] = yesNo(records::vibration(reading.flags));
    row.subItems[Tamper] = yesNo(records::tamper(reading.flags));
}

QString listLine(const Row &row)
{
    // The fields are separated by three and four spaces in turn.
    return row.caption + QStringLiteral("   ") + row.subItems[Type] + QStringLiteral("    ") + row.subItems[Time] +
           QStringLiteral("   ") + row.subItems[Count] + QStringLiteral("    ") + row.subItems[Rssi] +
           QStringLiteral("   ") + row.subItems[Battery];
}

}  // namespace inventory
