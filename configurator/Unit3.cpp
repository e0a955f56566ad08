/*
 * Runs the batch window, which moves the reader's parameter memory block by block between the
 * reader, the memo and a text file. The reader handle is taken from the window's tag on its first
 * show, and the readerOpen flag given at construction gates both reader transfers. Export reads
 * every block and adds one memo line per block read; import parses each nonblank memo line and
 * sends the writes it yields. The status bar's first panel reports each transfer's outcome.
 */
#include "Unit3.h"

#include "BatchFile.h"
#include "Focus.h"
#include "TextLimit.h"
#include "SaveFile.h"
#include "Window.h"

#include <QStyle>

TForm3 *Form3 = nullptr;

namespace {

const QString ExportDone = QStringLiteral("从读写器导出参数成功!");
const QString ExportFailed = QStringLiteral("从读写器导出参数失败!");
const QString ImportDone = QStringLiteral("导入参数到读写器成功!");
const QString ImportFailed = QStringLiteral("导入参数到读写器失败!");
const QString NoReader = QStringLiteral("读写器未连接!");

}  // namespace

TForm3::TForm3(QWidget *owner, bool readerOpen) : QDialog(owner), readerOpen_(readerOpen)
{
    setupUi(this);
    ui::setupTextLimits(this);
    ui::setupFixedWindow(this, QSize(479, 321), ui::BorderIcons::SystemMenu, owner);
    ui::setupWindowRules(this);
    // FormShow runs on the first show only, so later shows keep the memo and the handle.
    ui::onFirstShow(this, [this] { FormShow(); });

    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    BitBtn4->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 302, 479, 19);
    StatusBar1->addPanel(100, Qt::AlignLeft);  // the last panel reaches to the bar's right edge

    SaveDialog1.defaultExt = QStringLiteral("Txt");

    ui::on(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TForm3::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TForm3::BitBtn5Click);
}

void TForm3::FormShow()
{
    Memo1->clear();
    // The handle comes from the window's tag, and the memo is emptied before any transfer.
    BatchHandle = ReaderHandle(ui::tag(this));
}

// From the file.
void TForm3::BitBtn1Click()
{
    if (!OpenDialog1.execute(this))
        return;
    ui::MemoLines(Memo1).loadFromFile(OpenDialog1.fileName);
}

// To the file.
void TForm3::BitBtn2Click()
{
    // The proposed name is the serial text plus ".Txt"; with no serial line it is just ".Txt".
    SaveDialog1.fileName = GetSerialText() + QStringLiteral(".Txt");
    saveWithDialog(SaveDialog1, this, [this] { return ui::MemoLines(Memo1).text(); });
}

// From the reader: one line per block read.
void TForm3::BitBtn3Click()
{
    // Without an open reader, only the status text changes and the memo is left untouched.
    if (refusedWithoutReader())
        return;
    ui::MemoLines lines(Memo1);
    lines.clear();
    bool allRead = true;
    for (int n = 0; n < batch::BlockCount; ++n) {
        batch::Block buffer{};
        // A block that fails to read adds no line and marks the export failed, but the loop still
        // tries every remaining block.
        if (GetParameter(BatchHandle, batch::blockAddress(n), batch::BlockSize, buffer.data()) != 0) {
            allRead = false;
            continue;
        }
        lines.add(batch::blockLine(n, buffer));
    }
    StatusBar1->setPanelText(0, allRead ? ExportDone : ExportFailed);
}

// To the reader: each block line by itself; empty lines are skipped, other lines write nothing
// and fail the import.
void TForm3::BitBtn4Click()
{
    // Refused the same way as the export when the window was made without an open reader.
    if (refusedWithoutReader())
        return;
    bool allWritten = true;
    for (const QString &text : memoLines()) {
        if (batch::isBlankLine(text))
            continue;
        const std::optional<batch::BlockLine> line = batch::parseBlockLine(text);
        if (!line) {
            allWritten = false;
            continue;
        }
        // One line may yield several writes; any nonzero SetParameter result fails the import
        // while the remaining writes are still sent.
        for (batch::Write write : batch::importWrites(*line))
            if (SetParameter(BatchHandle, write.address, std::uint8_t(write.bytes.size()), write.bytes.data()) != 0)
                allWritten = false;
    }
    StatusBar1->setPanelText(0, allWritten ? ImportDone : ImportFailed);
}

void TForm3::BitBtn5Click()
{
    close();
}

// The default file name: the data of the first line that starts with the serial's block digit.
QString TForm3::GetSerialText() const
{
    // The first line beginning with '2' is taken as the serial's block line; later ones are
    // ignored.
    for (const QString &line : memoLines())
        if (line.startsWith(u'2'))
            return batch::serialText(line);
    return {};
}

// Copies every memo line into a list so the loops above can walk them by value.
QStringList TForm3::memoLines() const
{
    const ui::MemoLines lines(Memo1);
    const int count = lines.count();
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(lines.line(i));
    return out;
}

// Shows the no-reader text and returns true when the window was made without an open reader;
// otherwise it changes nothing.
bool TForm3::refusedWithoutReader()
{
    if (!readerOpen_)
        StatusBar1->setPanelText(0, NoReader);
    return !readerOpen_;
}
