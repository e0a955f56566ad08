/*
 * Page 1 handlers read and write a tag's user memory and change its password, along with the text
 * conversions they need. BitBtn3Click checks the address and length, turns Edit10's hexadecimal
 * text into bytes for a write, and enters a password first when CheckBox1 is set. It then calls
 * one of four library functions chosen by the radio buttons and logs the result. The Edit change
 * handlers clamp typed values to the largest length and tag ID.
 */
#include "Main.h"

#include "KeyFilters.h"
#include "Records.h"
#include "TagMemoryData.h"

#include <QScopeGuard>

namespace tagmemory {

QString tagStatusMessage(TagStatus code)
{
    // TagCommandError16 shares the text of TagCommandError.
    switch (code) {
    case TagCommandError:
    case TagCommandError16:
        return QStringLiteral("命令错误 !");
    case TagRangeError:
        return QStringLiteral("地址或长度错误 !");
    case TagPasswordError:
        return QStringLiteral("标签密码错误 !");
    case TagNotFound:
        return QStringLiteral("没有标签 ! ");
    default:
        return QString();
    }
}

std::optional<QString> hexDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // Lower-case a to f become upper case, so "0a 1F" yields "0A1F".
        const QChar upper = c >= u'a' && c <= u'f' ? QChar(c.unicode() - u'a' + u'A') : c;
        if (!(upper >= u'0' && upper <= u'9') && !(upper >= u'A' && upper <= u'F'))
            return std::nullopt;
        digits.append(upper);
    }
    return digits;
}

int decodeHexDigits(QStringView digits, std::uint8_t *buffer, int capacity)
{
    // Only the first `capacity` digits are read. The pairing can reuse the buffer because byte k
    // is written only after digits 2k and 2k+1 have been read. Example: "0A1F" gives values 0, 10,
    // 1, 15, then bytes 0x0A and 0x1F, and returns 2. With a 129-position buffer, a longer text
    // yields at most 64 bytes.
    const int n = std::min(int(digits.size()), capacity);
    for (int i = 0; i < n; ++i)
        buffer[i] = std::uint8_t(records::hexDigitValue(digits[i]));
    const int pairs = n / 2;
    for (int k = 0; k < pairs; ++k)
        buffer[k] = std::uint8_t(buffer[2 * k] * 16 + buffer[2 * k + 1]);
    return pairs;
}

QString dataLine(const std::uint8_t *bytes, int count)
{
    QString line;
    // Three characters per byte: {0x0A, 0x1F} gives "0A 1F ".
    line.reserve(count * 3);
    for (int i = 0; i < count; ++i)
        line += records::hexBytes(bytes + i, 1) + u' ';
    return line;
}

}  // namespace tagmemory

using namespace tagmemory;

void TForm1::connectPage1()
{
    Edit8->setText(DefaultMemoryPassword);
    Edit5->setText(DefaultOldPassword);
    Edit7->setText(DefaultNewPassword);

    for (QLineEdit *edit : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        ui::onKeyPress(edit, this, &TForm1::Edit2KeyPress);
    // Edit10 holds the write data, so it takes hexadecimal keys while the other boxes take decimal
    // ones.
    ui::onKeyPress(Edit10, this, &TForm1::Edit8KeyPress);

    ui::on(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    ui::on(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    ui::on(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    ui::on(Edit6, &QLineEdit::textChanged, this, &TForm1::Edit6Change);
    connect(UpDown1, &ui::UpDown::clicked, this,
            [this](ui::UpDown::Button button) { ui::guarded([&] { UpDown1Click(button); }); });
}

void TForm1::LogTagStatus(TagStatus code)
{
    AddLog(tagStatusMessage(code));
}

void TForm1::BitBtn3Click()
{
    BitBtn6->setEnabled(false);
    // The guard re-enables BitBtn6 on every exit, including the early returns and a thrown
    // ui::ConvertError.
    const auto enableAgain = qScopeGuard([this] { BitBtn6->setEnabled(true); });

    const int address = ui::StrToInt(Edit2->text());
    const int length = ui::StrToInt(Edit3->text());
    // The password is entered before the memory call, so that it applies to that call.
    if (CheckBox1->isChecked()) {
        TagPassword password = records::passwordFromValue(std::uint32_t(ui::StrToInt(Edit8->text())));
        EnterTagPassword(readerHandle, &password);
    }
    TagId id = records::tagIdFromValue(std::uint32_t(ui::StrToInt(Edit4->text())));

    std::uint8_t data[DataBufferSize] = {};
    const bool write = RadioButton5->isChecked() || RadioButton6->isChecked();
    int supplied = 0;
    if (write) {
        const std::optional<QString> digits = hexDigits(Edit10->text());
        if (!digits)
            throw ui::ConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(Edit10->text()));
        supplied = decodeHexDigits(*digits, data, DataBufferSize);
    }
    // Only lengths the reader takes, and for a write only bytes the text gives.
    if (address < 0 || length < 1 || length > MaxLength || (write && length > supplied)) {
        AddLog(tagStatusMessage(TagRangeError));
        return;
    }
    const auto memoryAddress = std::uint16_t(address);
    const auto count = std::uint8_t(length);

    const auto showData = [&] {
        ui::MemoLines lines(Memo1);
        lines.clear();
        lines.add(dataLine(data, count));
    };
    TagStatus code;
    // RadioButton3 and RadioButton5 use the functions without an ID and log the ID the reader
    // returns. RadioButton4 and RadioButton6 use the ID from Edit4. With none checked, nothing is
    // sent or logged.
    if (RadioButton3->isChecked()) {
        code = ReadTagUser(readerHandle, &id, memoryAddress, count, data);
        if (code == TagOk) {
            AddLog(QStringLiteral("随机读成功  !  标签ID是 : ") + records::tagIdHex(id));
            showData();
        }
    } else if (RadioButton5->isChecked()) {
        code = WriteTagUser(readerHandle, &id, memoryAddress, count, data);
        if (code == TagOk)
            AddLog(QStringLiteral("随机写成功 ! 标签ID是 ：") + records::tagIdHex(id));
    } else if (RadioButton4->isChecked()) {
        code = ReadTagUserWithID(readerHandle, &id, memoryAddress, count, data);
        if (code == TagOk) {
            AddLog(QStringLiteral("指定读成功 ! "));
            showData();
        }
    } else if (RadioButton6->isChecked()) {
        code = WriteTagUserWithID(readerHandle, &id, memoryAddress, count, data);
        if (code == TagOk)
            AddLog(QStringLiteral("指定写成功 !"));
    } else {
        return;
    }
    if (code != TagOk)
        LogTagStatus(code);
}

void TForm1::BitBtn4Click()
{
    // The old password from Edit5 is entered first, then Edit7's value is set as the new password
    // of the tag in Edit6.
    TagId id = records::tagIdFromValue(std::uint32_t(ui::StrToInt64(Edit6->text())));
    TagPassword password = records::passwordFromValue(std::uint32_t(ui::StrToInt64(Edit5->text())));
    EnterTagPassword(readerHandle, &password);
    password = records::passwordFromValue(std::uint32_t(ui::StrToInt64(Edit7->text())));
    const TagStatus code = SetTagPassword(readerHandle, &id, &password);
    if (code == TagOk)
        AddLog(QStringLiteral("设置标签密码成功 !"));
    else
        LogTagStatus(code);
}

void TForm1::BitBtn5Click()
{
    Memo1->clear();
}

void TForm1::CheckBox1Click()
{
    Edit8->setEnabled(CheckBox1->isChecked());
}

void TForm1::Edit3Change()
{
    if (ui::StrToInt(Edit3->text()) > MaxLength)
        Edit3->setText(QString::number(MaxLength));
}

void TForm1::Edit6Change()
{
    // 16777215 is 2^24 - 1, the largest value three bytes hold.
    constexpr qint64 HighestTagId = 16777215;
    qint64 value;
    try {
        value = ui::StrToInt64(Edit6->text());
    } catch (const ui::ConvertError &) {
        return;  // not a number yet, for example while typing
    }
    if (value > HighestTagId)
        Edit6->setText(QString::number(HighestTagId));
}

void TForm1::Edit8KeyPress(QChar &key)
{
    key = keyfilter::hexKey(key);
}

void TForm1::UpDown1Click(ui::UpDown::Button button)
{
    const int value = ui::StrToInt(Edit6->text());
    // The new text fires Edit6Change, which clamps a value above the highest tag ID.
    Edit6->setText(QString::number(button == ui::UpDown::Up ? value + 1 : value - 1));
}
