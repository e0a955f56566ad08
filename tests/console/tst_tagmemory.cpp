/*
 * Tests the tag-memory page (page 1) against the simulated reader. It covers the pure helpers in
 * `tagmemory` (hex parsing, byte decoding, data-line format, status messages), the page's design
 * and key filters, and the start and change-password handlers. `MemoryPage` leaves one tag, ID
 * 1000, in the simulated field with a cleared journal. Tests then fill the edit boxes, click start
 * or change password, and read back `sim::journal()` calls, the tag's simulated memory, `Memo1`,
 * `messages()` and `errors.texts`. `EnabledChanges` records when `BitBtn6` is switched off and on
 * relative to the reader calls made.
 */
#include "Fixture.h"

#include "Records.h"
#include "TagMemoryData.h"

#include <QToolButton>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Page 1 shown, connected, with one tag (ID 1000) in the field; journal and log empty.
struct MemoryPage : Tagdesk {
    // Clearing the journal and `Memo2` after `connectOn` makes the journal hold only a test's own
    // calls. It also makes `Memo2`'s first line the log entry the test causes.
    MemoryPage()
    {
        sim::setField({sim::makeTag(1000)});
        connectOn();
        form->PageControl2->setCurrentIndex(1);
        sim::clearJournal();
        form->Memo2->clear();
    }

    void start() { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); }
    void changePassword() { QTest::mouseClick(form->BitBtn4, Qt::LeftButton); }
    // Selects the random-write mode; `Edit10` takes the hex data and `Edit3` the byte count before
    // start is clicked.
    void write(const QString &text, int length)
    {
        form->RadioButton5->setChecked(true);
        form->Edit10->setText(text);
        form->Edit3->setText(QString::number(length));
        start();
    }
    QString dataLine() const { return ui::MemoLines(form->Memo1).line(0); }
    // Copies `count` bytes from offset `from` of the first simulated tag's memory. The caller
    // keeps the range inside that memory.
    Bytes memory(int from, int count) const
    {
        const auto &m = sim::field().front().memory;
        return Bytes(m.begin() + from, m.begin() + from + count);
    }
};

// Turns a hex string such as "000003e8" into bytes; it is used to build expected call data and
// memory contents.
Bytes bytesOf(const QString &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    return Bytes(raw.begin(), raw.end());
}

// Keeps only calls whose name contains "TagUser", the memory reads and writes. Password calls are
// left out, so a test can tell "no memory call" apart from "no call at all".
QStringList memoryCalls()
{
    QStringList names;
    for (const sim::Call &c : sim::journal())
        if (c.name.find("TagUser") != std::string::npos)
            names.append(QString::fromStdString(c.name));
    return names;
}

// Records the enabled states a widget goes through, each with the number of reader calls made
// by then.
using EnabledState = std::pair<bool, int>;
// Each `EnabledChange` event on the watched widget is stored as its new enabled state paired with
// the number of journal calls so far. This shows whether it was disabled before or after the
// reader was called.
class EnabledChanges : public QObject {
public:
    explicit EnabledChanges(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }
    QList<EnabledState> states;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::EnabledChange)
            states.append({widget_->isEnabled(), int(sim::journal().size())});
        // Returning false lets the event continue, so watching does not change the widget's
        // behaviour.
        return false;
    }

private:
    QWidget *widget_;
};

}  // namespace

class TestTagMemory : public QObject {
    Q_OBJECT
private slots:
    // Checks captions, default texts and length limits of the boxes. The default passwords are
    // checked by length only (1, 10 and 1 characters). Start (`BitBtn3`) and change password
    // (`BitBtn4`) follow the connection state, while clear data (`BitBtn5`) is always enabled.
    void pageDesign()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl2->widget(1), f.TabSheet5);
        QCOMPARE(f.GroupBox1->title(), QString("读写操作"));
        QCOMPARE(f.GroupBox3->title(), QString("安全性"));
        const QList<std::pair<QWidget *, QString>> captions{
            {f.CheckBox1, "密码"},      {f.Label3, "标签 ID"},     {f.Label4, "地址"},       {f.Label6, "(0-3999)"},
            {f.Label15, "长度"},        {f.Label16, "(1-8)"},      {f.RadioButton3, "随机读"}, {f.RadioButton5, "随机写"},
            {f.RadioButton4, "指定读"}, {f.RadioButton6, "指定写"}, {f.Label8, "写数据："},   {f.Label5, "读数据："},
            {f.BitBtn3, "开始"},        {f.BitBtn5, "清除数据"},   {f.Label9, "标签 ID"},    {f.Label7, "旧密码"},
            {f.Label10, "新密码"},      {f.BitBtn4, "修改密码"}};
        for (const auto &[widget, caption] : captions)
            QCOMPARE(widget->property("text").toString(), caption);
        const QList<std::tuple<QLineEdit *, QString, int>> boxes{
            {f.Edit8, QString(tagmemory::DefaultMemoryPassword), 0},
            {f.Edit4, "0", 8},
            {f.Edit2, "0", 4},
            {f.Edit3, "1", 2},
            {f.Edit10, "0102030405060708090A0B0C0D0E0F", 128},
            {f.Edit6, "5", 8},
            {f.Edit5, QString(tagmemory::DefaultOldPassword), 0},
            {f.Edit7, QString(tagmemory::DefaultNewPassword), 6}};
        for (const auto &[box, text, limit] : boxes) {
            QCOMPARE(box->text(), text);
            QCOMPARE(ui::textLimit(box), limit);
        }
        QCOMPARE(QString(tagmemory::DefaultMemoryPassword).size(), 1);
        QCOMPARE(QString(tagmemory::DefaultOldPassword).size(), 10);
        QCOMPARE(QString(tagmemory::DefaultNewPassword).size(), 1);
        QVERIFY(!f.CheckBox1->isChecked() && !f.Edit8->isEnabled());
        QVERIFY(f.RadioButton3->isChecked());
        QVERIFY(!f.BitBtn3->isEnabled() && !f.BitBtn4->isEnabled() && f.BitBtn5->isEnabled());
        QVERIFY(f.Memo1->toPlainText().isEmpty());
        QCOMPARE(f.UpDown1->parentWidget(), f.GroupBox3);
        QCOMPARE(f.UpDown1->min(), 0);
        QCOMPARE(f.UpDown1->max(), 100);
        QCOMPARE(f.UpDown1->position(), 0);

        t.connectOn();
        QVERIFY(f.BitBtn3->isEnabled() && f.BitBtn4->isEnabled());
        f.Button2Click();
        QVERIFY(!f.BitBtn3->isEnabled() && !f.BitBtn4->isEnabled());
    }

    // Valid text yields the digits uppercased with blanks removed, so a read data line "01 0A FF "
    // can be pasted back. Empty text is valid and yields "". Letters past F, a minus sign or a
    // full-width digit make the result empty.
    void hexDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("digits");
        QTest::newRow("design") << "0102030405060708090A0B0C0D0E0F" << true << "0102030405060708090A0B0C0D0E0F";
        QTest::newRow("lower case") << "0a1bFf" << true << "0A1BFF";
        QTest::newRow("read data line") << "01 0A FF " << true << "010AFF";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("letter past F") << "01G2" << false << "";
        QTest::newRow("minus") << "-1" << false << "";
        QTest::newRow("full-width digit") << QString::fromUtf8("０1") << false << "";
    }
    void hexDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, digits);
        const std::optional<QString> got = tagmemory::hexDigits(text);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, digits);
    }

    // Digits are taken in pairs, high digit first, and a trailing unpaired digit is dropped. "ABC"
    // gives one byte 0xAB, and "7" gives none; the return value is the byte count.
    void decodeHexDigits_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("pairs") << "0102030405060708090A0B0C0D0E0F" << "0102030405060708090a0b0c0d0e0f";
        QTest::newRow("last digit unpaired") << "ABC" << "ab";
        QTest::newRow("high digit first") << "F00F" << "f00f";
        QTest::newRow("one digit") << "7" << "";
        QTest::newRow("none") << "" << "";
    }
    void decodeHexDigits()
    {
        QFETCH(QString, digits);
        QFETCH(QString, bytes);
        const Bytes expected = bytesOf(bytes);
        std::uint8_t buffer[tagmemory::DataBufferSize] = {};
        QCOMPARE(tagmemory::decodeHexDigits(digits, buffer, tagmemory::DataBufferSize), int(expected.size()));
        QCOMPARE(Bytes(buffer, buffer + expected.size()), expected);
    }

    // 300 digits would make 150 bytes, but decoding stops at 64. The bytes at and past
    // `DataBufferSize` in the 140-byte array are pre-filled with 0x55 and must stay unchanged.
    void decodeStaysInTheBuffer()
    {
        const QString digits(300, u'F');
        std::uint8_t buffer[140];
        std::fill(std::begin(buffer), std::end(buffer), 0x55);
        QCOMPARE(tagmemory::decodeHexDigits(digits, buffer, tagmemory::DataBufferSize), 64);
        QCOMPARE(buffer[63], 0xFF);
        for (int i = tagmemory::DataBufferSize; i < 140; ++i)
            QCOMPARE(buffer[i], 0x55);
    }

    void dataLine()
    {
        const std::uint8_t bytes[] = {0x01, 0x0A, 0xFF};
        // Each byte is two uppercase hex digits followed by one blank, so n bytes give 3·n
        // characters.
        QCOMPARE(tagmemory::dataLine(bytes, 3), QString("01 0A FF "));
        QCOMPARE(tagmemory::dataLine(bytes, 0), QString());
    }

    // Codes 1, 2, 3 and 5 have messages, and 16 reuses code 1's. Other codes, including 17 and
    // 255, give an empty message.
    void tagStatusMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << 1 << "命令错误 !";
        QTest::newRow("2") << 2 << "地址或长度错误 !";
        QTest::newRow("3") << 3 << "标签密码错误 !";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("5") << 5 << "没有标签 ! ";
        QTest::newRow("6") << 6 << "";
        QTest::newRow("15") << 15 << "";
        QTest::newRow("16") << 16 << "命令错误 !";
        QTest::newRow("17") << 17 << "";
        QTest::newRow("255") << 255 << "";
    }
    void tagStatusMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(tagmemory::tagStatusMessage(TagStatus(code)), message);
    }

    // The write sends as many bytes as the length asks; a read gets them back.
    void writeAndReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("length 1") << "0102030405060708090A0B0C0D0E0F" << 1 << "01";
        QTest::newRow("length 15") << "0102030405060708090A0B0C0D0E0F" << 15 << "0102030405060708090a0b0c0d0e0f";
        QTest::newRow("ABC") << "ABC" << 1 << "ab";
        QTest::newRow("pasted with blanks") << "01 0a ff" << 3 << "010aff";
    }
    // Writes at address 100. The write call carries the address as argument 1, the length as
    // argument 2 and the decoded bytes as data. The byte after the written run must stay 0. A
    // random read of the same length then shows one data line of 3·length characters.
    void writeAndReadBack()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, bytes);
        const Bytes expected = bytesOf(bytes);
        MemoryPage t;
        t.form->Edit2->setText("100");
        t.write(text, length);
        QCOMPARE(t.messages(), QStringList{"随机写成功 ! 标签ID是 ：000003E8"});
        const auto writes = sim::calls("WriteTagUser");
        QCOMPARE(writes.size(), size_t(1));
        QCOMPARE(writes[0].args.at(1), 100);
        QCOMPARE(writes[0].args.at(2), length);
        QCOMPARE(writes[0].data, expected);
        QCOMPARE(t.memory(100, length), expected);
        QCOMPARE(t.memory(100 + length, 1), Bytes{0});

        t.form->RadioButton3->setChecked(true);
        t.start();
        QCOMPARE(t.dataLine(), tagmemory::dataLine(expected.data(), length));
        QCOMPARE(t.dataLine().size(), 3 * length);
        QCOMPARE(ui::MemoLines(t.form->Memo1).count(), 1);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("read");
        QTest::newRow("随机读") << "RadioButton3" << "ReadTagUser" << "随机读成功  !  标签ID是 : 000003E8" << true;
        QTest::newRow("随机写") << "RadioButton5" << "WriteTagUser" << "随机写成功 ! 标签ID是 ：000003E8" << false;
        QTest::newRow("指定读") << "RadioButton4" << "ReadTagUserWithID" << "指定读成功 ! " << true;
        QTest::newRow("指定写") << "RadioButton6" << "WriteTagUserWithID" << "指定写成功 !" << false;
    }
    void modes()
    {
        QFETCH(QString, radio);
        QFETCH(QString, call);
        QFETCH(QString, message);
        QFETCH(bool, read);
        MemoryPage t;
        // Byte 7 is set so that a read of length 1 at address 7 shows "C4 ".
        sim::field().front().memory[7] = 0xC4;
        t.form->TabSheet5->findChild<QRadioButton *>(radio)->setChecked(true);
        t.form->Edit2->setText("7");
        t.form->Edit4->setText("1000");
        t.form->Memo1->setPlainText("old");
        t.start();
        QCOMPARE(t.messages(), QStringList{message});
        QCOMPARE(memoryCalls(), QStringList{call});
        const sim::Call c = sim::journal().back();
        // All four modes pass the reader handle, address 7 and the default length 1.
        QCOMPARE(c.args, (std::vector<std::int64_t>{t.form->readerHandle, 7, 1}));
        // The ID modes send the ID from `Edit4` as four big-endian bytes, 1000 becoming 00 00 03
        // E8.
        if (call.endsWith("WithID"))
            QCOMPARE(Bytes(c.data.begin(), c.data.begin() + 4), bytesOf("000003e8"));
        // Reads replace `Memo1`'s text with the new data line, while writes leave "old" in place.
        QCOMPARE(t.form->Memo1->toPlainText(), read ? QString("C4 \n") : QString("old"));
    }

    void randomReadShowsTheAnsweringTag_data()
    {
        QTest::addColumn<QString>("edit4");
        QTest::newRow("another ID") << "4242";
        QTest::newRow("zero") << "0";
    }
    // A random read ignores `Edit4`. The message names the tag that answered, 000003E8, and the
    // data shows its four bytes from address 0.
    void randomReadShowsTheAnsweringTag()
    {
        QFETCH(QString, edit4);
        MemoryPage t;
        sim::field().front().memory[0] = 0x5A;
        t.form->Edit4->setText(edit4);
        t.form->Edit3->setText("4");
        t.start();
        QCOMPARE(t.messages(), QStringList{"随机读成功  !  标签ID是 : 000003E8"});
        QCOMPARE(t.dataLine(), QString("5A 00 00 00 "));
    }

    void failedCallsLogTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("16") << 16 << "命令错误 !";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("5") << 5 << "没有标签 ! ";
    }
    void failedCallsLogTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        MemoryPage t;
        t.form->Memo1->setPlainText("kept");
        // Makes `ReadTagUser` return the row's status code instead of reading.
        sim::failCall("ReadTagUser", status, 1);
        t.start();
        QCOMPARE(t.messages(), QStringList{message});
        QCOMPARE(t.form->Memo1->toPlainText(), QString("kept"));
        const QString line = ui::MemoLines(t.form->Memo2).line(0);
        // The log line in `Memo2` starts with "0 : " and ends in a blank plus the message. For
        // code 4 the message is empty, so the line just ends in a blank.
        QVERIFY(line.startsWith("0 : ") && line.endsWith(u' ' + message));
    }

    void noTagAnswers()
    {
        MemoryPage t;
        // With no tag in the field, both random read and ID read report the no-tag message.
        sim::setField({});
        t.start();
        t.form->RadioButton4->setChecked(true);
        t.start();
        QCOMPARE(t.messages(), (QStringList{"没有标签 ! ", "没有标签 ! "}));
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entered");
        QTest::newRow("data: lower case a") << "Edit10" << "a" << "A";
        QTest::newRow("data: g, blank, minus") << "Edit10" << "g -" << "";
        QTest::newRow("data: hex digits") << "Edit10" << "09AFbcx" << "09AFBC";
        for (const char *box : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"})
            QTest::newRow(box) << box << "1a -F2" << "12";
    }
    // `CheckBox1` is set first so `Edit8` is enabled and can take keys. `Edit10` lets only hex
    // digits through, uppercasing them; every other box lets only decimal digits through, so "1a
    // -F2" becomes "12".
    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, entered);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        t.form->CheckBox1->setChecked(true);
        auto *edit = t.form->TabSheet5->findChild<QLineEdit *>(box);
        edit->setText("");
        t.errors.texts.clear();
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), entered);
        // Backspace removes one character, and on an empty box leaves it empty.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), entered.chopped(entered.isEmpty() ? 0 : 1));
        // Ctrl+V leaves the text as it was after the backspace.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), entered.chopped(entered.isEmpty() ? 0 : 1));
        edit->clear();
        commitText(edit, typed);  // an input method's text passes the same filter
        QCOMPARE(edit->text(), entered);
    }

    void lengthBoxClampsAt96_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("97") << "97";
        QTest::newRow("98") << "98";
        QTest::newRow("99") << "99";
    }
    // Deleting the default "1" leaves an empty box and reports the empty-integer error. Typing "9"
    // then a second digit gives 97 to 99, and each is clamped to 96 without an error.
    void lengthBoxClampsAt96()
    {
        QFETCH(QString, typed);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        QLineEdit *edit = t.form->Edit3;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(t.errors.texts, QStringList{"'' is not a valid integer value."});
        QCOMPARE(edit->text(), QString());
        t.errors.texts.clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), QString("96"));
        QVERIFY(t.errors.texts.isEmpty());
        // Setting "96" directly is left unchanged.
        edit->setText("96");
        QCOMPARE(edit->text(), QString("96"));
    }

    // Typed values are clamped to 16777215 (2^24 − 1), so "16777216" ends as "16777215". Empty
    // text gives no error, and "-5" set by code is left as it is.
    void tagIdBoxClamps()
    {
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        QLineEdit *edit = t.form->Edit6;
        edit->clear();
        QVERIFY(t.errors.texts.isEmpty());  // an empty box passes silently
        edit->setFocus();
        QTest::keyClicks(edit, "16777215");
        QCOMPARE(edit->text(), QString("16777215"));
        edit->clear();
        QTest::keyClicks(edit, "16777216");
        QCOMPARE(edit->text(), QString("16777215"));
        edit->setText("-5");
        QCOMPARE(edit->text(), QString("-5"));
        QVERIFY(t.errors.texts.isEmpty());
    }

    // Three ups, 0 typed, three downs: -3, sent as the TagId FF FF FF FD.
    void upDownStepsTheTagId()
    {
        MemoryPage t;
        QToolButton *up = t.form->UpDown1->upButton();
        QToolButton *down = t.form->UpDown1->downButton();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(up, Qt::LeftButton);
        // `Edit6` starts at "5", so three up clicks give "8": each step moves the box's value by
        // one.
        QCOMPARE(t.form->Edit6->text(), QString("8"));
        t.form->Edit6->setText("0");
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(t.form->Edit6->text(), QString("-3"));
        // The three down clicks took the up-down position from 3 back to 0, its minimum, so a
        // fourth changes nothing. The position is bounded 0 to 100 apart from the value in the
        // box.
        QTest::mouseClick(down, Qt::LeftButton);  // position 0: nothing
        QCOMPARE(t.form->Edit6->text(), QString("-3"));
        t.changePassword();
        const auto set = sim::calls("SetTagPassword");
        QCOMPARE(set.size(), size_t(1));
        // -3 goes out as two's complement FF FF FF FD. No tag has that ID, so the reader answers
        // with the no-tag message.
        QCOMPARE(Bytes(set[0].data.begin(), set[0].data.begin() + 4), bytesOf("fffffffd"));
        QCOMPARE(t.messages(), QStringList{"没有标签 ! "});
    }

    // A down click at position 0 does nothing. 105 step-ups from "0" stop at "100" once the
    // position reaches its maximum of 100.
    void upDownBounds()
    {
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        QTest::mouseClick(t.form->UpDown1->downButton(), Qt::LeftButton);
        QCOMPARE(t.form->Edit6->text(), QString("5"));
        QCOMPARE(t.form->UpDown1->position(), 0);
        t.form->Edit6->setText("0");
        for (int i = 0; i < 105; ++i)
            t.form->UpDown1->stepUp();
        QCOMPARE(t.form->Edit6->text(), QString("100"));
        t.form->Edit6->setText("");
        // With an empty box the down click still moves the position from 100 to 99 while reporting
        // the empty-integer error.
        QTest::mouseClick(t.form->UpDown1->downButton(), Qt::LeftButton);
        QCOMPARE(t.errors.texts, QStringList{"'' is not a valid integer value."});
        QCOMPARE(t.form->UpDown1->position(), 99);
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("tagId");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("idBytes");
        QTest::addColumn<QString>("oldBytes");
        QTest::addColumn<QString>("newBytes");
        QTest::newRow("plain") << "1000" << "0" << "999999" << "000003e8" << "00000000" << "000f423f";
        QTest::newRow("low 32 bits") << "1000" << "4294967297" << "12" << "000003e8" << "00000001" << "0000000c";
        QTest::newRow("largest") << "1000" << "4294967295" << "1" << "000003e8" << "ffffffff" << "00000001";
        QTest::newRow("minus one") << "-1" << "-1" << "-1" << "ffffffff" << "ffffffff" << "ffffffff";
    }
    // The change sends `EnterTagPassword` with the old password, then `SetTagPassword` with the
    // four ID bytes followed by the four new-password bytes, all big-endian. The old password
    // keeps its low 32 bits: 4294967297 = 2^32 + 1 becomes 00000001. 999999 becomes 000F423F.
    void passwordChange()
    {
        QFETCH(QString, tagId);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, idBytes);
        QFETCH(QString, oldBytes);
        QFETCH(QString, newBytes);
        MemoryPage t;
        t.form->Edit6->setText(tagId);
        t.form->Edit5->setText(oldPassword);
        t.form->Edit7->setText(newPassword);
        t.changePassword();
        const auto &calls = sim::journal();
        QCOMPARE(calls.size(), size_t(2));
        QCOMPARE(calls[0].name, std::string("EnterTagPassword"));
        QCOMPARE(calls[0].data, bytesOf(oldBytes));
        QCOMPARE(calls[1].name, std::string("SetTagPassword"));
        QCOMPARE(calls[1].data, bytesOf(idBytes + newBytes));
        QVERIFY(t.errors.texts.isEmpty());
    }

    // A new password protects the tag: memory calls then need it.
    void protectedTag()
    {
        // The password is changed to 4711 using the factory old password. A start without the
        // password box is then refused, a start with 4711 reads, and 4712 is refused. Changing the
        // password again with the factory old password is also refused.
        MemoryPage t;
        t.form->Edit6->setText("1000");
        t.form->Edit7->setText("4711");
        t.changePassword();
        t.start();
        t.form->CheckBox1->setChecked(true);
        QVERIFY(t.form->Edit8->isEnabled());
        t.form->Edit8->setText("4711");
        t.start();
        t.form->Edit8->setText("4712");
        t.start();
        t.changePassword();  // the old password box still holds the factory one
        QCOMPARE(t.messages(), (QStringList{"设置标签密码成功 !", "标签密码错误 !", "随机读成功  !  标签ID是 : 000003E8",
                                            "标签密码错误 !", "标签密码错误 !"}));
        // Four `EnterTagPassword` calls: both password changes plus the starts with 4711 and 4712.
        // The start with the box unchecked sends none. The second call carries 4711 = 0x1267.
        QCOMPARE(sim::calls("EnterTagPassword").size(), size_t(4));
        QCOMPARE(sim::calls("EnterTagPassword")[1].data, bytesOf("00001267"));
        // The password must never appear in a logged message.
        for (const QString &line : t.messages())
            QVERIFY(!line.contains("4711"));
    }

    void passwordChangeConversionErrors_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("passwordsSent");
        QTest::newRow("Edit6") << "Edit6" << 0;
        QTest::newRow("Edit5") << "Edit5" << 0;
        QTest::newRow("Edit7") << "Edit7" << 1;
    }
    // `Edit6` and `Edit5` are converted before any call. `Edit7` is converted only after the old
    // password has been sent, which is why its row counts one `EnterTagPassword`.
    void passwordChangeConversionErrors()
    {
        QFETCH(QString, box);
        QFETCH(int, passwordsSent);
        MemoryPage t;
        t.form->TabSheet5->findChild<QLineEdit *>(box)->setText("");
        t.changePassword();
        QCOMPARE(t.errors.texts, QStringList{"'' is not a valid integer value."});
        QCOMPARE(sim::calls("EnterTagPassword").size(), size_t(passwordsSent));
        QVERIFY(sim::calls("SetTagPassword").empty());
        QVERIFY(t.messages().isEmpty());
    }

    // Each failing box ends the handler there; BitBtn6 is enabled again.
    void memoryConversionErrors_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("passwordsSent");
        QTest::addColumn<QString>("error");
        QTest::newRow("Edit2") << "Edit2" << "" << 0 << "'' is not a valid integer value.";
        QTest::newRow("Edit3") << "Edit3" << "" << 0 << "'' is not a valid integer value.";
        QTest::newRow("Edit8") << "Edit8" << "" << 0 << "'' is not a valid integer value.";
        // 2147483648 is 2^31, just above the signed 32-bit range, so it is reported as not an
        // integer.
        QTest::newRow("Edit8 above 31 bits") << "Edit8" << "2147483648" << 0
                                             << "'2147483648' is not a valid integer value.";
        QTest::newRow("Edit4") << "Edit4" << "" << 1 << "'' is not a valid integer value.";
        QTest::newRow("Edit10") << "Edit10" << "01G2" << 1 << "'01G2' is not a valid hexadecimal value.";
    }
    // Write with ID and with the password on. `Edit2`, `Edit3` and `Edit8` fail before any call.
    // `Edit4` and `Edit10` fail after the password is sent. In every case `BitBtn6` goes off with
    // 0 calls made and on again after exactly the calls that preceded the failure.
    void memoryConversionErrors()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, passwordsSent);
        QFETCH(QString, error);
        MemoryPage t;
        t.form->CheckBox1->setChecked(true);
        t.form->RadioButton6->setChecked(true);
        t.form->TabSheet5->findChild<QLineEdit *>(box)->setText(text);
        t.errors.texts.clear();
        EnabledChanges changes(t.form->BitBtn6);
        t.start();
        QCOMPARE(t.errors.texts, QStringList{error});
        QCOMPARE(sim::calls("EnterTagPassword").size(), size_t(passwordsSent));
        QVERIFY(memoryCalls().isEmpty());
        QCOMPARE(changes.states, (QList<EnabledState>{{false, 0}, {true, passwordsSent}}));
        QVERIFY(t.form->BitBtn6->isEnabled());
    }

    void bitBtn6OffDuringTheOperation()
    {
        MemoryPage t;
        EnabledChanges changes(t.form->BitBtn6);
        t.start();
        sim::failCall("ReadTagUser", 2, 1);
        t.start();
        // The first read disables `BitBtn6` before its one call and re-enables it after. The
        // failing second read disables it at 1 call and re-enables it at 2, so a failed call still
        // re-enables it.
        QCOMPARE(changes.states, (QList<EnabledState>{{false, 0}, {true, 1}, {false, 1}, {true, 2}}));
    }

    // Lengths the reader does not take, or more bytes than the text gives: no memory call.
    void refusedLengths_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("write: one digit") << "RadioButton5" << "0" << "1" << "1";
        QTest::newRow("write: no digits") << "RadioButton6" << "0" << "1" << "";
        QTest::newRow("write: more than the text") << "RadioButton5" << "0" << "3" << "01020";
        QTest::newRow("write: 96 from 64 bytes") << "RadioButton5" << "0" << "96" << QString(128, u'E');
        QTest::newRow("write: length 0") << "RadioButton5" << "0" << "0" << "0102";
        QTest::newRow("read: length 0") << "RadioButton3" << "0" << "0" << "";
        QTest::newRow("read: pasted -1") << "RadioButton4" << "0" << "-1" << "";
        QTest::newRow("read: pasted -9") << "RadioButton3" << "0" << "-9" << "";
        QTest::newRow("read: pasted address") << "RadioButton3" << "-1" << "1" << "";
    }
    // Each row is refused with the address-or-length message before any memory call. This covers
    // fewer bytes than the length, lengths of 0 or below, and a negative address. "01020" decodes
    // to 2 bytes for length 3, and 128 digits give 64 bytes for length 96. `Memo1` keeps its text,
    // no error dialog appears and `BitBtn6` ends enabled.
    void refusedLengths()
    {
        QFETCH(QString, radio);
        QFETCH(QString, address);
        QFETCH(QString, length);
        QFETCH(QString, text);
        MemoryPage t;
        t.form->TabSheet5->findChild<QRadioButton *>(radio)->setChecked(true);
        t.form->Edit2->setText(address);
        t.form->Edit3->setText(length);
        t.form->Edit10->setText(text);
        t.form->Memo1->setPlainText("kept");
        t.start();
        QVERIFY(memoryCalls().isEmpty());
        QCOMPARE(t.messages(), QStringList{"地址或长度错误 !"});
        QCOMPARE(t.form->Memo1->toPlainText(), QString("kept"));
        QVERIFY(t.errors.texts.isEmpty());
        QVERIFY(t.form->BitBtn6->isEnabled());
    }

    // The largest operations stay within the data buffer.
    void longestTransfers()
    {
        // Address 3904 with 96 bytes ends exactly at 3999. The 64-byte write is followed by a
        // 96-byte read showing those 64 FF bytes and 32 zeros. From 3905 the same read would end
        // at 4000 and is refused.
        MemoryPage t;
        t.form->Edit2->setText("3904");
        t.write(QString(128, u'F'), 64);
        QCOMPARE(sim::calls("WriteTagUser").at(0).data, Bytes(64, 0xFF));
        t.form->RadioButton3->setChecked(true);
        t.form->Edit3->setText("96");
        t.start();
        QCOMPARE(t.dataLine(), QString("FF ").repeated(64) + QString("00 ").repeated(32));
        t.form->Edit2->setText("3905");
        t.start();
        QCOMPARE(t.messages().last(), QString("地址或长度错误 !"));
    }

    void negativeIdsAreTwosComplement()
    {
        MemoryPage t;
        t.form->RadioButton4->setChecked(true);
        t.form->Edit4->setText("-3");
        t.form->CheckBox1->setChecked(true);
        t.form->Edit8->setText("-1");
        t.start();
        // Negative values in the ID and password boxes go out as 32-bit two's complement: -1 as FF
        // FF FF FF and -3 as FF FF FF FD.
        QCOMPARE(sim::calls("EnterTagPassword").at(0).data, bytesOf("ffffffff"));
        QCOMPARE(sim::calls("ReadTagUserWithID").at(0).data, bytesOf("fffffffd"));
    }

    void clearAndPasswordBox()
    {
        MemoryPage t;
        t.start();
        QVERIFY(!t.form->Memo1->toPlainText().isEmpty());
        // `BitBtn5` empties `Memo1`. Toggling `CheckBox1` only enables and disables `Edit8` and
        // sends no password.
        QTest::mouseClick(t.form->BitBtn5, Qt::LeftButton);
        QVERIFY(t.form->Memo1->toPlainText().isEmpty());
        QTest::mouseClick(t.form->CheckBox1, Qt::LeftButton);
        QVERIFY(t.form->Edit8->isEnabled());
        QTest::mouseClick(t.form->CheckBox1, Qt::LeftButton);
        QVERIFY(!t.form->Edit8->isEnabled());
        QVERIFY(sim::calls("EnterTagPassword").empty());
    }
};

QTEST_MAIN(TestTagMemory)
#include "tst_tagmemory.moc"
