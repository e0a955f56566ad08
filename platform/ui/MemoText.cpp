#include "MemoText.h"

#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ui {

namespace {

// The block format property that marks a piece. Every piece gets a value of its own, so that a
// copy the toolkit makes of a piece's format (Enter or pasted lines inside a piece) shows.
constexpr int PieceProperty = QTextFormat::UserProperty + 0x3A1;
// How far before the bound a piece may end after a blank.
constexpr qsizetype BlankReach = MemoText::PieceLength / 16;
// Typing grows a block up to this before it is cut again. Typing is no edit block of the undo
// history that a cut could join, so the cut is its own undo step, and an undo of it alone gives
// back the longer block; keeping that rare keeps undo steps as the user made them.
constexpr int CutLength = 2 * MemoText::PieceLength;

qint64 pieceId(const QTextBlock &block)
{
    return block.isValid() ? block.blockFormat().property(PieceProperty).toLongLong() : 0;
}


// Removes the break after `block`; the joined block keeps the format of `block`, which the
// toolkit would give the next one when `block` is empty.
void joinToNext(QTextCursor &cursor, const QTextBlock &block)
{
    cursor.setPosition(block.next().position());
    cursor.setBlockFormat(block.blockFormat());
    cursor.setPosition(block.next().position() - 1);
    cursor.deleteChar();
}

// The characters at which the toolkit's text insertion begins a new block; CR LF is one break.
qsizetype breakLength(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r':
        return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0:  // frame marks
    case 0xFDD1:
        return 1;
    default:
        return 0;
    }
}

// Calls piece(text, startsLine) for each piece of each line of `text`, in order.
template <typename Piece>
void forEachPiece(QStringView text, Piece piece)
{
    qsizetype start = 0;
    bool startsLine = true;
    for (qsizetype i = 0;; ++i) {
        const qsizetype stop = i == text.size() ? 1 : breakLength(text, i);
        if (!stop && i - start < MemoText::PieceLength)
            continue;
        if (!stop) {
            // A piece ends after a blank near the bound if there is one, never inside a pair.
            qsizetype end = i;
            for (qsizetype k = i; k > i - BlankReach; --k) {
                if (text[k - 1].isSpace()) {
                    end = k;
                    break;
                }
            }
            if (end == i && text[i - 1].isHighSurrogate() && text[i].isLowSurrogate())
                --end;
            piece(text.sliced(start, end - start), startsLine);
            startsLine = false;
            start = end;
            i = end - 1;
            continue;
        }
        piece(text.sliced(start, i - start), startsLine);
        if (i == text.size())
            return;
        startsLine = true;
        i += stop - 1;
        start = i + 1;
    }
}

// A character as the toolkit's plain text gives it.
QChar plainChar(QChar c)
{
    switch (c.unicode()) {
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator:
    case 0xFDD0:
    case 0xFDD1:
        return u'\n';
    case QChar::Nbsp:
        return u' ';
    default:
        return c;
    }
}

}  // namespace

namespace {

QHash<const QPlainTextEdit *, MemoText *> &keepers()
{
    static QHash<const QPlainTextEdit *, MemoText *> all;
    return all;
}

}  // namespace

MemoText *MemoText::find(QPlainTextEdit *memo)
{
    return keepers().value(memo);
}

MemoText &MemoText::of(QPlainTextEdit *memo)
{
    MemoText *text = find(memo);
    if (!text)
        text = new MemoText(memo);
    text->sync();
    return *text;
}

MemoText::MemoText(QPlainTextEdit *memo) : QObject(memo), memo_(memo)
{
    keepers().insert(memo, this);
    memo->installEventFilter(this);
}

MemoText::~MemoText()
{
    keepers().remove(memo_);
}

void MemoText::watch()
{
    if (doc_ == memo_->document())
        return;
    if (doc_)
        disconnect(doc_, nullptr, this, nullptr);
    piecesMade_ = doc_ != nullptr;  // a document set in place of the first may hold some
    doc_ = memo_->document();
    connect(doc_, &QTextDocument::contentsChange, this, &MemoText::changed);
    blocks_ = -1;
    dirtyFrom_ = -1;
    markDirty(0, 0, doc_->characterCount());  // the text from before we watched
}

void MemoText::sync()
{
    watch();
    tidy();
    if (blocks_ != doc_->blockCount())
        rescan();
}

QTextBlockFormat MemoText::pieceFormat()
{
    static qint64 last = 0;
    piecesMade_ = true;
    QTextBlockFormat format;
    format.setProperty(PieceProperty, ++last);
    return format;
}

void MemoText::rescan()
{
    pieces_.clear();
    blocks_ = doc_->blockCount();
    if (!piecesMade_)
        return;
    int n = 0;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next(), ++n)
        if (pieceId(b))
            pieces_.push_back(n);
}

// The blocks from the one holding `from` to the one holding `from + added` are new or changed;
// the blocks after them only moved.
void MemoText::changed(int from, int removed, int added)
{
    ++changes_;
    const int end = doc_->characterCount() - 1;
    if (blocks_ >= 0) {
        const QTextBlock first = doc_->findBlock(std::clamp(from, 0, end));
        const QTextBlock last = doc_->findBlock(std::clamp(from + added, 0, end));
        const int count = doc_->blockCount();
        const int b0 = first.blockNumber();
        const int b1 = last.blockNumber();
        const int oldB1 = b1 - (count - blocks_);
        if (!first.isValid() || !last.isValid() || oldB1 < b0) {
            blocks_ = -1;
        } else if (!piecesMade_) {
            blocks_ = count;
        } else {
            std::vector<int> found;
            int n = b0;
            for (QTextBlock b = first;; b = b.next(), ++n) {
                if (pieceId(b))
                    found.push_back(n);
                if (b == last)
                    break;
            }
            const auto lo = std::lower_bound(pieces_.begin(), pieces_.end(), b0);
            const auto hi = std::upper_bound(lo, pieces_.end(), oldB1);
            for (auto it = hi; it != pieces_.end(); ++it)
                *it += count - blocks_;
            pieces_.insert(pieces_.erase(lo, hi), found.begin(), found.end());
            blocks_ = count;
        }
    }
    // Without pieces and without an undo step that could bring some back, none can appear.
    if (blocks_ >= 0 && pieces_.empty() && !doc_->isUndoAvailable() && !doc_->isRedoAvailable())
        piecesMade_ = false;
    if (!quiet_)
        markDirty(from, removed, added);
}

void MemoText::markDirty(int from, int removed, int added)
{
    if (dirtyFrom_ < 0) {
        dirtyFrom_ = from;
        dirtyTo_ = from + added;
    } else {
        if (dirtyTo_ >= from + removed)
            dirtyTo_ += added - removed;
        dirtyFrom_ = std::min(dirtyFrom_, from);
        dirtyTo_ = std::max(dirtyTo_, from + added);
    }
    if (!tidyQueued_) {
        tidyQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                tidyQueued_ = false;
                sync();
            },
            Qt::QueuedConnection);
    }
}

// Makes a change of the document's own (typing, Enter, a paste, an edit by code) hold pieces
// as they should be: a piece's mark that the toolkit copied to a new block removed, empty pieces
// joined to their neighbours, blocks longer than CutLength cut into pieces.
void MemoText::tidy()
{
    if (dirtyFrom_ < 0)
        return;
    const int end = doc_->characterCount() - 1;
    const int first = std::max(doc_->findBlock(std::clamp(dirtyFrom_, 0, end)).blockNumber() - 1, 0);
    const int last = std::min(doc_->findBlock(std::clamp(dirtyTo_, 0, end)).blockNumber() + 1, doc_->blockCount() - 1);
    dirtyFrom_ = dirtyTo_ = -1;
    // A state that an undo brought back stays as it was: it was tidy when it was left.
    if (doc_->isRedoAvailable() || !needsTidying(first, last))
        return;
    editQuietly([&](QTextCursor &cursor) { tidyBlocks(cursor, first, last); });
}

bool MemoText::needsTidying(int first, int last) const
{
    QTextBlock b = doc_->findBlockByNumber(first);
    for (int n = first; n <= last && b.isValid(); ++n, b = b.next()) {
        if (b.length() - 1 > CutLength)
            return true;
        if (!piecesMade_)
            continue;
        const qint64 id = pieceId(b);
        const bool empty = b.length() == 1;
        if ((id && (n == 0 || empty || pieceId(b.previous()) == id)) || (empty && pieceId(b.next())))
            return true;
    }
    return false;
}

// From the last block to the first, so that each edit leaves the blocks still to come in place.
void MemoText::tidyBlocks(QTextCursor &cursor, int first, int last)
{
    for (int n = last; n >= first; --n) {
        const QTextBlock b = doc_->findBlockByNumber(n);
        const qint64 id = pieceId(b);
        bool piece = id != 0;
        if (piece && (n == 0 || pieceId(b.previous()) == id)) {
            QTextBlockFormat format = b.blockFormat();
            format.clearProperty(PieceProperty);
            cursor.setPosition(b.position());
            cursor.setBlockFormat(format);
            piece = false;
        }
        if (b.length() == 1) {
            // An empty piece goes into the block before; an empty line start takes the next piece.
            if (piece)
                joinToNext(cursor, b.previous());
            else if (pieceId(b.next()))
                joinToNext(cursor, b);
            continue;
        }
        if (b.length() - 1 <= CutLength)
            continue;
        std::vector<int> cuts;
        int at = 0;
        forEachPiece(b.text(), [&](QStringView text, bool startsLine) {
            if (!startsLine)
                cuts.push_back(at);
            at += int(text.size());
        });
        const int start = b.position();
        for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
            cursor.setPosition(start + *it);
            cursor.insertBlock(pieceFormat());
        }
    }
}

// Edits that are part of the text as it stands: joined to the last undo step, or outside the
// undo history while it is empty; the document's modified flag stays.
template <typename Edit>
void MemoText::editQuietly(Edit edit)
{
    const bool modified = doc_->isModified();
    const bool undo = doc_->isUndoRedoEnabled();
    const bool join = undo && doc_->isUndoAvailable();
    if (undo && !join)
        doc_->setUndoRedoEnabled(false);
    QTextCursor cursor(doc_);
    ++quiet_;
    if (join)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    edit(cursor);
    cursor.endEditBlock();
    --quiet_;
    if (undo && !join)
        doc_->setUndoRedoEnabled(true);
    doc_->setModified(modified);
}

int MemoText::lineCount()
{
    sync();
    return doc_->blockCount() - int(pieces_.size());
}

// pieces_[j] - j ascends; the j-th piece lies before the start of line `line` exactly when it
// is at most `line`.
int MemoText::piecesBefore(int line) const
{
    std::size_t lo = 0;
    std::size_t hi = pieces_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (pieces_[mid] - int(mid) <= line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return int(lo);
}

QString MemoText::line(int index)
{
    if (index < 0 || index >= lineCount())
        return {};
    std::size_t j = std::size_t(piecesBefore(index));
    int n = index + int(j);
    QTextBlock block = doc_->findBlockByNumber(n);
    QString text = block.text();
    for (; j < pieces_.size() && pieces_[j] == n + 1; ++j, ++n) {
        block = block.next();
        text += block.text();
    }
    return text;
}

QTextCursor MemoText::lineStart(int index)
{
    index = std::clamp(index, 0, lineCount() - 1);
    return QTextCursor(doc_->findBlockByNumber(index + piecesBefore(index)));
}

bool MemoText::joinsPieces(int from, int to)
{
    sync();
    const int b0 = doc_->findBlock(from).blockNumber();
    const int b1 = doc_->findBlock(to).blockNumber();
    const auto next = std::upper_bound(pieces_.begin(), pieces_.end(), b0);
    return next != pieces_.end() && *next <= b1;
}

QString MemoText::text(int from, int to)
{
    sync();
    QTextCursor cursor(doc_);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    const QString selected = cursor.selectedText();
    // The block breaks that begin pieces, as offsets into the selected text.
    std::vector<int> joins;
    const int b0 = doc_->findBlock(from).blockNumber();
    const int b1 = doc_->findBlock(to).blockNumber();
    for (auto it = std::upper_bound(pieces_.begin(), pieces_.end(), b0); it != pieces_.end() && *it <= b1; ++it)
        joins.push_back(doc_->findBlockByNumber(*it).position() - 1 - from);
    QString out;
    out.reserve(selected.size());
    auto join = joins.begin();
    for (int i = 0; i < selected.size(); ++i) {
        if (join != joins.end() && *join == i) {
            ++join;
            continue;
        }
        out += plainChar(selected[i]);
    }
    return out;
}

void MemoText::setText(const QString &text)
{
    watch();
    // The text with the long lines cut, and the numbers of the blocks that continue a line.
    QString held;
    std::vector<int> pieces;
    int block = 0;
    bool cut = false;
    forEachPiece(text, [&](QStringView piece, bool startsLine) {
        if (!startsLine) {
            if (!cut) {
                held.reserve(text.size() + text.size() / PieceLength + 1);
                held.append(text.first(piece.data() - text.data()));
                cut = true;
            }
            held += u'\n';
            pieces.push_back(block);
        } else if (cut && block > 0) {
            held += u'\n';
        }
        if (cut)
            held += piece;
        ++block;
    });
    blocks_ = -1;
    ++quiet_;
    memo_->setPlainText(cut ? held : text);
    --quiet_;
    if (!pieces.empty()) {
        editQuietly([&](QTextCursor &cursor) {
            for (int n : pieces) {
                cursor.setPosition(doc_->findBlockByNumber(n).position());
                cursor.setBlockFormat(pieceFormat());
            }
        });
    }
    pieces_ = std::move(pieces);
    blocks_ = doc_->blockCount();
    dirtyFrom_ = dirtyTo_ = -1;
}

void MemoText::insert(QTextCursor &cursor, const QString &text)
{
    sync();
    const bool selected = cursor.hasSelection();
    const int blocksBefore = doc_->blockCount();
    const int changesBefore = changes_;
    cursor.beginEditBlock();
    if (selected)
        cursor.removeSelectedText();
    const int start = cursor.blockNumber();
    std::vector<int> added;  // new blocks that continue a line, counted from `start`
    int breaks = 0;
    bool firstPiece = true;
    forEachPiece(text, [&](QStringView piece, bool startsLine) {
        if (!firstPiece) {
            cursor.insertBlock(startsLine ? QTextBlockFormat() : pieceFormat());
            if (!startsLine)
                added.push_back(start + ++breaks);
            else
                ++breaks;
        }
        firstPiece = false;
        cursor.insertText(piece.toString());
    });
    cursor.endEditBlock();
    if (changes_ != changesBefore)
        return;  // the change was seen as it happened
    // An edit block around this one holds the change back; the pieces move by what we know.
    if (selected || blocks_ != blocksBefore) {
        blocks_ = -1;
        return;
    }
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), start);
    for (auto it = after; it != pieces_.end(); ++it)
        *it += breaks;
    pieces_.insert(after, added.begin(), added.end());
    blocks_ = doc_->blockCount();
}

bool MemoText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != memo_ || event->type() != QEvent::KeyPress)
        return false;
    sync();
    // A key that would cross a piece boundary alone crosses it and goes on to the character
    // behind it: Backspace and Delete remove that character, the arrows step over it.
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (modifiers != Qt::NoModifier && !shift)
        return false;
    int step = 0;
    bool extends = false;
    switch (key->key()) {
    case Qt::Key_Backspace:
        step = -1;
        break;
    case Qt::Key_Delete:
        step = shift ? 0 : 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        step = key->key() == Qt::Key_Left ? -1 : 1;
        extends = shift;
        break;
    default:
        break;
    }
    QTextCursor cursor = memo_->textCursor();
    if (!step || (cursor.hasSelection() && !extends))
        return false;
    const QTextBlock block = cursor.block();
    const bool atBoundary = step < 0 ? cursor.atBlockStart() && pieceId(block) && block.blockNumber() > 0
                                     : cursor.atBlockEnd() && pieceId(block.next());
    if (atBoundary) {
        cursor.setPosition(cursor.position() + step, extends ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        memo_->setTextCursor(cursor);
    }
    return false;
}

QMimeData *memoSelectionData(QPlainTextEdit *memo)
{
    MemoText *text = MemoText::find(memo);
    const QTextCursor cursor = memo->textCursor();
    if (!text || !text->joinsPieces(cursor.selectionStart(), cursor.selectionEnd()))
        return nullptr;
    auto *data = new QMimeData;
    data->setText(text->text(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

bool insertIntoMemo(QPlainTextEdit *memo, const QString &text)
{
    bool longLine = false;
    forEachPiece(text, [&](QStringView, bool startsLine) { longLine = longLine || !startsLine; });
    if (!longLine)
        return false;
    QTextCursor cursor = memo->textCursor();
    MemoText::of(memo).insert(cursor, text);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    return true;
}

}  // namespace ui
