#include "MemoText.h"

#include "Memo.h"
#include "TextLimit.h"
#include "Vcl.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

namespace ui {

namespace {

// A shown block grows up to this by edits before it is cut again.
constexpr int CutLength = 2 * MemoText::PieceLength;
// How far before the bound a piece may end after a blank.
constexpr qsizetype BlankReach = MemoText::PieceLength / 16;

// The lines are never drawn: this layout lays out nothing, so no edit of a long line costs its
// layout.
class NoLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// The offsets at which `line` (one line's characters, or a part of them) is cut into pieces of
// at most PieceLength: after a blank near the bound when there is one, never inside a pair.
void pieceCuts(QStringView line, int at, std::vector<int> &cuts)
{
    qsizetype start = 0;
    while (line.size() - start > MemoText::PieceLength) {
        qsizetype end = start + MemoText::PieceLength;
        qsizetype k = end;
        while (k > end - BlankReach && !line[k - 1].isSpace())
            --k;
        if (k > end - BlankReach)
            end = k;
        else if (line[end - 1].isHighSurrogate() && line[end].isLowSurrogate())
            --end;
        cuts.push_back(at + int(end));
        start = end;
    }
}

// `text` (lines at LF) as shown, starting at position `at` of the lines: the parts longer than
// `longest` cut into pieces, the cuts added to `cuts`.
QString cutText(const QString &text, int at, int longest, std::vector<int> &cuts)
{
    const std::size_t first = cuts.size();
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > longest)
            pieceCuts(QStringView(text).sliced(start, end - start), at + int(start), cuts);
        start = end + 1;
    }
    if (cuts.size() == first)
        return text;
    QString shown;
    shown.reserve(text.size() + qsizetype(cuts.size() - first));
    qsizetype from = 0;
    for (std::size_t i = first; i < cuts.size(); ++i) {
        const qsizetype cut = cuts[i] - at;
        shown.append(QStringView(text).sliced(from, cut - from));
        shown.append(u'\n');
        from = cut;
    }
    shown.append(QStringView(text).sliced(from));
    return shown;
}

// Where each block of `text` (blocks apart at LF) starts.
std::vector<qsizetype> blockStarts(QStringView text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype k = text.indexOf(u'\n'); k >= 0; k = text.indexOf(u'\n', k + 1))
        starts.push_back(k + 1);
    return starts;
}

QStringView blockAt(QStringView text, const std::vector<qsizetype> &starts, std::size_t k)
{
    const qsizetype end = k + 1 < starts.size() ? starts[k + 1] - 1 : text.size();
    return text.sliced(starts[k], end - starts[k]);
}

// Blocks [oldFirst, oldEnd) of the old text that become blocks [newFirst, newEnd) of the new.
struct BlockRun {
    std::size_t oldFirst, oldEnd, newFirst, newEnd;
};

// The runs of blocks in which `now` differs from `old`, walking both from the first block: a
// block that differs counts as inserted while the new text has more blocks left, as removed
// otherwise. That finds the blocks an edit that only inserts, or only removes, lines touched;
// any other edit gets runs that hold every block it changed, and perhaps more.
std::vector<BlockRun> changedBlocks(QStringView old, const std::vector<qsizetype> &oldStarts, QStringView now,
                                    const std::vector<qsizetype> &newStarts)
{
    const std::size_t n = oldStarts.size();
    const std::size_t m = newStarts.size();
    const auto same = [&](std::size_t i, std::size_t j) {
        return blockAt(old, oldStarts, i) == blockAt(now, newStarts, j);
    };
    std::vector<BlockRun> runs;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        BlockRun run{i, i, j, j};
        while (i < n && j < m && !same(i, j)) {
            if (m - j > n - i)
                ++j;
            else
                ++i;
        }
        if (i == n || j == m) {  // the rest of both
            i = n;
            j = m;
        }
        run.oldEnd = i;
        run.newEnd = j;
        runs.push_back(run);
    }
    return runs;
}

QString withLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The characters from `from` to `to` of `document`, block ends as LF. A cursor's selection
// looks up where each piece of the document's text lies, slow over many blocks; the raw text
// is read in one pass.
QString textOf(QTextDocument *document, int from, int to)
{
    if (to - from > document->characterCount() / 8)
        return withLineFeeds(document->toRawText().sliced(from, to - from));
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return withLineFeeds(cursor.selectedText());
}

// Keys that move the cursor through the text rather than over what is shown.
struct TextMove {
    QKeySequence::StandardKey key;
    QTextCursor::MoveOperation operation;
    QTextCursor::MoveMode mode;
};
constexpr TextMove TextMoves[] = {
    {QKeySequence::MoveToNextChar, QTextCursor::Right, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToPreviousChar, QTextCursor::Left, QTextCursor::MoveAnchor},
    {QKeySequence::SelectNextChar, QTextCursor::Right, QTextCursor::KeepAnchor},
    {QKeySequence::SelectPreviousChar, QTextCursor::Left, QTextCursor::KeepAnchor},
    {QKeySequence::SelectNextWord, QTextCursor::WordRight, QTextCursor::KeepAnchor},
    {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, QTextCursor::KeepAnchor},
    {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock, QTextCursor::KeepAnchor},
    {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock, QTextCursor::KeepAnchor},
    {QKeySequence::MoveToNextWord, QTextCursor::WordRight, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToEndOfBlock, QTextCursor::EndOfBlock, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToStartOfBlock, QTextCursor::StartOfBlock, QTextCursor::MoveAnchor},
};

QHash<const QPlainTextEdit *, MemoText *> &keepers()
{
    static QHash<const QPlainTextEdit *, MemoText *> all;
    return all;
}

}  // namespace

// Around an edit of the lines by the memo's cursor: the toolkit's cursor measures where it ends
// in the line's layout, a pass over the whole line, unless the document is inside an edit. Such
// an edit begins once the change is made (so that the undo history takes the change as it
// would), and ends here.
class MemoText::Editing {
public:
    explicit Editing(MemoText &text) : text_(text) { ++text_.editing_; }
    ~Editing()
    {
        if (--text_.editing_ == 0 && text_.held_) {
            text_.held_ = false;
            QTextCursor(text_.lines_.get()).endEditBlock();
        }
    }
    Editing(const Editing &) = delete;
    Editing &operator=(const Editing &) = delete;

private:
    MemoText &text_;
};

MemoText &MemoText::of(Memo *memo)
{
    MemoText *text = keepers().value(memo);
    if (!text)
        text = new MemoText(memo);
    text->watch();
    text->followUndoRedo();
    text->flush();
    return *text;
}

MemoText::MemoText(Memo *memo) : QObject(memo), memo_(memo), lines_(std::make_unique<QTextDocument>())
{
    keepers().insert(memo, this);
    connect(this, &QObject::destroyed, [memo] { keepers().remove(memo); });
    lines_->setDocumentLayout(new NoLayout(lines_.get()));
    cursor_ = QTextCursor(lines_.get());
    connect(lines_.get(), &QTextDocument::contentsChange, this, &MemoText::linesChanged);
    const auto follow = [this] {
        if (!quiet_)
            cursor_ = cursor();
    };
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, follow);
    connect(memo, &QPlainTextEdit::selectionChanged, this, follow);
}

// Takes the memo's document as it is when it is new to us.
void MemoText::watch()
{
    if (shown_ == memo_->document())
        return;
    if (shown_)
        disconnect(shown_, nullptr, this, nullptr);
    shown_ = memo_->document();
    // What is shown keeps the memo's undoRedoEnabled, which the lines follow, and no history.
    shown_->clearUndoRedoStacks();
    connect(shown_, &QTextDocument::undoCommandAdded, this, [this] { shown_->clearUndoRedoStacks(); });
    connect(shown_, &QTextDocument::contentsChange, this, &MemoText::shownChanged);
    connect(shown_, &QTextDocument::contentsChanged, this, [this] { newText_ = false; });
    frame_ = shown_->rootFrame();
    const QString text = withLineFeeds(shown_->toRawText());
    cuts_.clear();
    ++quiet_;
    lines_->setPlainText(text);
    --quiet_;
    std::vector<int> cuts;
    const QString shown = cutText(text, 0, PieceLength, cuts);
    if (!cuts.empty()) {
        ++quiet_;
        memo_->setPlainText(shown);
        --quiet_;
        cuts_ = std::move(cuts);
    }
}

// The lines' history is on while the memo's undoRedoEnabled (what is shown holds it) is, as a
// plain editor's: turned off, it is cleared.
void MemoText::followUndoRedo()
{
    const bool enabled = shown_->isUndoRedoEnabled();
    if (lines_->isUndoRedoEnabled() != enabled)
        lines_->setUndoRedoEnabled(enabled);
}

int MemoText::lineCount() const
{
    return lines_->blockCount();
}

QString MemoText::line(int index) const
{
    return index < 0 || index >= lines_->blockCount() ? QString() : lines_->findBlockByNumber(index).text();
}

QString MemoText::text() const
{
    return withLineFeeds(lines_->toRawText());
}

void MemoText::setText(const QString &text)
{
    ++quiet_;
    lines_->setPlainText(text);
    --quiet_;
    cuts_.clear();
    const QString shown = cutText(withLineFeeds(lines_->toRawText()), 0, PieceLength, cuts_);
    ++quiet_;
    memo_->setPlainText(shown);
    --quiet_;
    cursor_ = QTextCursor(lines_.get());
}

void MemoText::beginEdit()
{
    QTextCursor(lines_.get()).beginEditBlock();
}

void MemoText::endEdit()
{
    QTextCursor(lines_.get()).endEditBlock();
}

// Position `position` of the lines in what is shown; at a cut, before its break.
int MemoText::toShown(int position) const
{
    return position + int(std::lower_bound(cuts_.begin(), cuts_.end(), position) - cuts_.begin());
}

// Cut k's break sits at cuts_[k] + k of what is shown; a position on either side of it is the cut.
int MemoText::toLines(int shown) const
{
    std::size_t lo = 0;
    std::size_t hi = cuts_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (cuts_[mid] + int(mid) < shown)
            lo = mid + 1;
        else
            hi = mid;
    }
    return shown - int(lo);
}

int MemoText::lineStart(int position) const
{
    return lines_->findBlock(position).position();
}

int MemoText::lineEnd(int position) const
{
    const QTextBlock block = lines_->findBlock(position);
    return block.position() + block.length() - 1;
}

QString MemoText::linesText(int from, int to) const
{
    return textOf(lines_.get(), from, to);
}

// What is shown from `from` to `to`, whole blocks, becomes `text`: only the blocks that differ
// are written, so that an edit of a few lines among many costs what those lines do.
void MemoText::replaceShownBlocks(int from, int to, const QString &text)
{
    // A run of blocks is written from the break before it, so that the blocks that stay keep
    // their own layouts (where an input method shows its preedit). The break before `from` is
    // read with the blocks, so that the first run has one too; at the start of what is shown,
    // the first run is written up to the end of the block after it instead.
    const int at = from > 0 ? from - 1 : 0;
    const QString old = textOf(shown_, at, to);
    const QString now = from > 0 ? u'\n' + text : text;
    const std::vector<qsizetype> oldStarts = blockStarts(old);
    const std::vector<qsizetype> newStarts = blockStarts(now);
    const std::vector<BlockRun> runs = changedBlocks(old, oldStarts, now, newStarts);
    const auto breakBefore = [](const std::vector<qsizetype> &starts, std::size_t k, qsizetype size) {
        return k < starts.size() ? starts[k] - 1 : size;
    };
    // One edit, so that the memo follows the runs at once.
    QTextCursor edit(shown_);
    edit.beginEditBlock();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        qsizetype oldFrom = 0, newFrom = 0, oldTo, newTo;
        if (run->oldFirst > 0) {
            oldFrom = breakBefore(oldStarts, run->oldFirst, old.size());
            newFrom = breakBefore(newStarts, run->newFirst, now.size());
            oldTo = breakBefore(oldStarts, run->oldEnd, old.size());
            newTo = breakBefore(newStarts, run->newEnd, now.size());
        } else {
            oldTo = breakBefore(oldStarts, run->oldEnd + 1, old.size());
            newTo = breakBefore(newStarts, run->newEnd + 1, now.size());
        }
        if (oldFrom != oldTo || newFrom != newTo)
            replaceShown(at + int(oldFrom), at + int(oldTo), now.sliced(newFrom, newTo - newFrom));
    }
    ++quiet_;
    edit.endEditBlock();
    --quiet_;
}

void MemoText::replaceShown(int from, int to, const QString &text)
{
    QTextCursor cursor(shown_);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    ++quiet_;
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text);
    --quiet_;
}

// Copies a change of the lines to what is shown: the pieces it touched are shown again, cut
// where they grew too long, and a cut that would begin or end a line is dropped.
void MemoText::linesChanged(int from, int removed, int added)
{
    if (editing_ && !held_) {
        // The edit is done; the cursor that made it measures where it stands once this ends.
        held_ = true;
        QTextCursor(lines_.get()).beginEditBlock();
    }
    if (quiet_ || reshow_ >= 0)
        return;
    const int length = lines_->characterCount() - 1;
    const int oldLength = length - added + removed;
    added = std::min(added, length - from);
    removed = std::min(removed, oldLength - from);
    const int delta = added - removed;
    const auto first = cuts_.begin();
    // Cuts before the change stay, cuts inside it go, cuts after it move.
    const int before = int(std::lower_bound(first, cuts_.end(), from) - first);
    const int moved = int(std::lower_bound(first + before, cuts_.end(), from + removed) - first);
    const int start = std::max(lineStart(from), before > 0 ? cuts_[std::size_t(before) - 1] : 0);
    int end = lineEnd(from + added);
    int next = moved;  // the first cut after the change that stays
    bool endsAtCut = false;
    for (; next < int(cuts_.size()) && cuts_[std::size_t(next)] + delta <= end; ++next) {
        const int cut = cuts_[std::size_t(next)] + delta;
        // A cut that a line break put before (an edit that ends in one, at the cut) goes too.
        if (cut > start && cut < end && lineStart(cut) != cut) {
            end = cut;
            endsAtCut = true;
            break;
        }
    }
    if (next == moved && moved == before && end - start <= CutLength && lineStart(start) == lineStart(end)) {
        // No cut comes or goes: just the characters change.
        replaceShown(from + before, from + removed + before, linesText(from, from + added));
        for (auto it = first + moved; it != cuts_.end(); ++it)
            *it += delta;
    } else {
        const int oldEnd = endsAtCut ? cuts_[std::size_t(next)] + next : end - delta + next;
        std::vector<int> cuts(first, first + before);
        const QString shown = cutText(linesText(start, end), start, CutLength, cuts);
        replaceShownBlocks(start + before, oldEnd, shown);
        for (auto it = first + next; it != cuts_.end(); ++it)
            cuts.push_back(*it + delta);
        cuts_ = std::move(cuts);
    }
    ++quiet_;
    setCursor(cursor_);
    --quiet_;
}

// A change made to what is shown by the toolkit or by code, not through the lines: the lines
// take it; where cuts were or a long line came, what is shown is made again from the lines once
// the toolkit is done with its change.
void MemoText::shownChanged(int from, int removed, int added)
{
    if (frame_ != shown_->rootFrame()) {
        // A document cleared makes its root frame anew: what comes until the change ends is a
        // text set by code (setPlainText, clear), which drops the old text's history.
        frame_ = shown_->rootFrame();
        newText_ = !quiet_;
    }
    if (quiet_)
        return;
    followUndoRedo();
    if (newText_) {
        from = 0;
        removed = lines_->characterCount();
        added = shown_->characterCount();
    }
    // The counts may take in the document's last block end, which no text holds; a document
    // being cleared reports its change before it is empty.
    const bool marked = !newText_ && removed == added;  // perhaps a block the toolkit marks changed
    const int length = std::max(shown_->characterCount() - 1, 0);
    from = std::clamp(from, 0, length);
    added = std::clamp(added, 0, length - from);
    const int linesLength = lines_->characterCount() - 1;
    const int at = std::min(toLines(from), linesLength);
    const int end = std::clamp(toLines(from + removed), at, linesLength);
    QTextCursor shown(shown_);
    shown.setPosition(from);
    shown.setPosition(from + added, QTextCursor::KeepAnchor);
    QString text = withLineFeeds(shown.selectedText());
    QTextCursor cursor(lines_.get());
    cursor.setPosition(at);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (at == end && text.isEmpty())
        return;
    if (marked) {
        // The toolkit marks a block changed (an input method's preedit): no text need change.
        QString joined = text;
        for (std::size_t k = cuts_.size(); k-- > 0;) {
            const int at = cuts_[k] + int(k) - from;
            if (at >= 0 && at < joined.size())
                joined.remove(at, 1);
        }
        if (joined == withLineFeeds(cursor.selectedText()))
            return;
    }
    ++quiet_;
    if (newText_)
        lines_->setPlainText(text);
    else
        cursor.insertText(text);  // the toolkit's edit, one step of the history
    --quiet_;
    bool again = !cuts_.empty();
    for (QTextBlock b = lines_->findBlock(at); !again && b.isValid() && b.position() <= at + text.size(); b = b.next())
        again = b.length() - 1 > CutLength;
    if (!again)
        return;
    cuts_.clear();
    reshow_ = at + int(text.size());
    QMetaObject::invokeMethod(this, &MemoText::flush, Qt::QueuedConnection);
}

void MemoText::flush()
{
    if (reshow_ < 0)
        return;
    const int at = std::min(reshow_, lines_->characterCount() - 1);
    reshow_ = -1;
    const QString shown = cutText(text(), 0, PieceLength, cuts_);
    ++quiet_;
    memo_->setPlainText(shown);
    --quiet_;
    cursor_.setPosition(at);
    setCursor(cursor_);
}

// A cursor placed on the lines outside an edit measures where it stands in the line's layout,
// a pass over the whole line; inside one it does not.
QTextCursor MemoText::cursor() const
{
    const QTextCursor shown = memo_->textCursor();
    QTextCursor cursor(lines_.get());
    QTextCursor edit(lines_.get());
    edit.beginEditBlock();
    cursor.setPosition(toLines(shown.anchor()));
    cursor.setPosition(toLines(shown.position()), QTextCursor::KeepAnchor);
    edit.endEditBlock();
    return cursor;
}

void MemoText::setCursor(const QTextCursor &onLines)
{
    QTextCursor shown(shown_);
    shown.setPosition(toShown(onLines.anchor()));
    shown.setPosition(toShown(onLines.position()), QTextCursor::KeepAnchor);
    memo_->setTextCursor(shown);
}

void MemoText::apply(QTextCursor &cursor)
{
    setCursor(cursor);
    memo_->ensureCursorVisible();
}

QString MemoText::fitted(const QString &text, const QTextCursor &at, int limit) const
{
    if (limit <= 0)
        return text;
    return ui::fitted(text, characterCount(this->text()), characterCount(at.selectedText()), limit);
}

// Typed, pasted or committed text in place of the cursor's selection, cut to the limit.
void MemoText::put(QTextCursor &cursor, const QString &text, int limit)
{
    const QString kept = fitted(memoLineBreaks(text), cursor, limit);
    if (!kept.isEmpty() || text.isEmpty())
        cursor.insertText(kept);
}

// Pasted or dropped text in place of the cursor's selection, as the toolkit inserts it.
void MemoText::paste(QTextCursor &cursor, const QString &text, int limit)
{
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(fitted(memoLineBreaks(text), cursor, limit)));
}

void MemoText::cut()
{
    const Editing editing(*this);
    if (memo_->isReadOnly() || !cursor().hasSelection())
        return;
    memo_->copy();
    QTextCursor c = cursor();
    c.removeSelectedText();
    apply(c);
}

void MemoText::undo(bool redo)
{
    const Editing editing(*this);
    QTextCursor c = cursor();
    if (redo)
        lines_->redo(&c);
    else
        lines_->undo(&c);
    apply(c);
}

void MemoText::removeSelection()
{
    const Editing editing(*this);
    QTextCursor c = cursor();
    c.removeSelectedText();
    apply(c);
}

bool MemoText::keyPress(QKeyEvent *event, int limit)
{
    const Editing editing(*this);
    if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy))
        return false;
    for (const TextMove &move : TextMoves) {
        if (event->matches(move.key)) {
            QTextCursor c = cursor();
            c.movePosition(move.operation, move.mode);
            apply(c);
            event->accept();
            return true;
        }
    }
    if (memo_->isReadOnly())
        return false;  // the toolkit's moves over what is shown; no key edits
    // Other moves go over the lines as shown, a paste through the memo's hook.
    const auto isKey = [&](QKeySequence::StandardKey key) { return event->matches(key); };
    QTextCursor c = cursor();
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        c.deletePreviousChar();
    } else if (isKey(QKeySequence::InsertParagraphSeparator) || isKey(QKeySequence::InsertLineSeparator)) {
        if (!fitted(QStringLiteral("\n"), c, limit).isEmpty())
            c.insertBlock();
    } else if (isKey(QKeySequence::Undo)) {
        undo(false);
        return true;
    } else if (isKey(QKeySequence::Redo)) {
        undo(true);
        return true;
    } else if (isKey(QKeySequence::Cut)) {
        cut();
        return true;
    } else if (isKey(QKeySequence::Delete)) {
        c.deleteChar();
    } else if (isKey(QKeySequence::Backspace)) {
        c.deletePreviousChar();
    } else if (isKey(QKeySequence::DeleteEndOfWord)) {
        if (!c.hasSelection())
            c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else if (isKey(QKeySequence::DeleteStartOfWord)) {
        if (!c.hasSelection())
            c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else if (isKey(QKeySequence::DeleteEndOfLine)) {
        const QTextBlock block = c.block();
        if (c.position() == block.position() + block.length() - 2)
            c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        else
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else if (isTypedText(event, true)) {
        put(c, event->text(), limit);
    } else {
        return false;
    }
    apply(c);
    event->accept();
    return true;
}

// A commit (and a selection the composing replaces) goes into the lines; the preedit, which is
// only shown, is left to the toolkit.
bool MemoText::inputMethod(QInputMethodEvent *event, int limit)
{
    const Editing editing(*this);
    if (memo_->isReadOnly())
        return false;
    const QTextCursor shown = memo_->textCursor();
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    const bool input = commits || event->preeditString() != shown.block().layout()->preeditAreaText();
    if (!commits && !(input && shown.hasSelection())) {
        notePreedit(event);
        return false;
    }
    QTextCursor c = cursor();
    c.beginEditBlock();
    if (input)
        c.removeSelectedText();
    if (commits) {
        QTextCursor replaced = c;
        replaced.setPosition(replaced.position() + event->replacementStart());
        replaced.setPosition(replaced.position() + event->replacementLength(), QTextCursor::KeepAnchor);
        put(replaced, event->commitString(), limit);
    }
    c.endEditBlock();
    setCursor(c);
    clearPreedit();
    notePreedit(event);
    return true;
}

void MemoText::notePreedit(const QInputMethodEvent *event)
{
    preedit_ = event->preeditString().isEmpty() ? QTextCursor() : memo_->textCursor();
    preedit_.setKeepPositionOnInsert(true);
}

// The toolkit clears a preedit only in the block that holds the cursor, which the commit may
// have left.
void MemoText::clearPreedit()
{
    const QTextBlock at = preedit_.block();
    preedit_ = QTextCursor();
    for (const QTextBlock &block : {at.previous(), at, at.next()}) {
        if (!block.isValid() || block.layout()->preeditAreaText().isEmpty())
            continue;
        block.layout()->setPreeditArea(-1, QString());
        ++quiet_;
        shown_->markContentsDirty(block.position(), block.length());
        --quiet_;
    }
}

void MemoText::insert(const QMimeData *source, int limit)
{
    const Editing editing(*this);
    if (memo_->isReadOnly() || !source || source->text().isNull())
        return;
    QTextCursor c = cursor();
    paste(c, source->text(), limit);
    apply(c);
}

QMimeData *MemoText::selectionData() const
{
    auto *data = new QMimeData;
    data->setText(QTextDocumentFragment(cursor()).toPlainText());
    return data;
}

bool MemoText::drop(QDropEvent *event, int limit)
{
    const Editing editing(*this);
    const QMimeData *data = event->mimeData();
    if (memo_->isReadOnly() || !data || !data->hasText() || data->text().isEmpty())
        return false;
    QTextCursor at(lines_.get());
    at.setPosition(toLines(memo_->cursorForPosition(event->position().toPoint()).position()));
    at.beginEditBlock();
    if (event->dropAction() == Qt::MoveAction && (event->source() == memo_ || event->source() == memo_->viewport()))
        cursor().removeSelectedText();
    paste(at, data->text(), limit);
    at.endEditBlock();
    apply(at);
    event->acceptProposedAction();
    return true;
}

void MemoText::contextMenu(QContextMenuEvent *event)
{
    QMenu *menu = memo_->createStandardContextMenu();
    const bool editable = !memo_->isReadOnly();
    const bool selected = cursor().hasSelection();
    const auto rewire = [&](QAction *action, bool enabled, auto run) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, run);
        action->setEnabled(enabled);
    };
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == u"edit-undo")
            rewire(action, editable && lines_->isUndoAvailable(), [this] { undo(false); });
        else if (name == u"edit-redo")
            rewire(action, editable && lines_->isRedoAvailable(), [this] { undo(true); });
        else if (name == u"edit-cut")
            rewire(action, editable && selected, [this] { cut(); });
        else if (name == u"edit-delete")
            rewire(action, editable && selected, [this] { removeSelection(); });
        else if (name == u"edit-copy")
            action->setEnabled(selected);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The view's top as the block there and the row of it: the scroll bar counts rows, and a block
// not yet laid out counts as one until it is.
MemoText::Click MemoText::click(const QMouseEvent *event) const
{
    const int top = memo_->verticalScrollBar()->value();
    const QTextBlock block = shown_->findBlockByLineNumber(top);
    const int at = toLines(shownAt(event->position().toPoint()));
    return {at, memo_->horizontalScrollBar()->value(), block.blockNumber(), top - block.firstLineNumber(), yOf(at)};
}

// Where `point` of the view lands in what is shown. The toolkit's hit test counts an input
// method's preedit, which only the layout of the cursor's block holds, as characters of the
// text, and looks past the end of what is shown for them; in that block the place is found
// here: on the preedit, where it stands; past it, as if it were gone, as the toolkit's double
// click finds it once it has committed the preedit.
int MemoText::shownAt(QPoint point) const
{
    const QTextBlock block = memo_->textCursor().block();
    const QTextLayout *layout = block.layout();
    const qsizetype preedit = layout ? layout->preeditAreaText().size() : 0;
    if (preedit == 0)
        return memo_->cursorForPosition(point).position();
    const QRectF area = memo_->blockBoundingGeometry(block).translated(memo_->contentOffset());
    const bool above = point.y() < area.top() && block.previous().isValid();
    const bool below = point.y() >= area.bottom() && block.next().isValid();
    if (above || below)  // in a block that holds no preedit
        return memo_->cursorForPosition(point).position();
    const QPointF inBlock = QPointF(point) - area.topLeft();
    int at = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine row = layout->lineAt(i);
        if (inBlock.y() < row.y() + row.height() || i + 1 == layout->lineCount()) {
            at = row.xToCursor(inBlock.x());
            break;
        }
    }
    const int hit = block.position() + at;
    const int from = block.position() + layout->preeditAreaPosition();
    return hit > from ? hit - int(std::min<qsizetype>(hit - from, preedit)) : hit;
}

int MemoText::yOf(int position) const
{
    QTextCursor at(shown_);
    at.setPosition(toShown(position));
    return memo_->cursorRect(at).top();
}

// Back to the view of the click; where the bar's rows and the view stand apart, the place clicked
// goes back to where it was.
void MemoText::scrollTo(const Click &click)
{
    memo_->horizontalScrollBar()->setValue(click.horizontal);
    const QTextBlock block = shown_->findBlockByNumber(click.topBlock);
    if (block.isValid())
        memo_->verticalScrollBar()->setValue(block.firstLineNumber() + click.topRow);
    const int rows = qRound(double(yOf(click.at) - click.y) / memo_->fontMetrics().lineSpacing());
    if (rows != 0)
        memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->value() + rows);
}

void MemoText::trimSelection()
{
    QTextCursor shown = memo_->textCursor();
    const int anchor = shown.anchor();
    const int position = shown.position();
    const int at = toLines(anchor);
    if (anchor == position || !std::binary_search(cuts_.begin(), cuts_.end(), at))
        return;
    const int before = toShown(at);  // the break; after it, before + 1
    const int trimmed = position > anchor ? before + 1 : before;
    if (trimmed == anchor)
        return;
    const int x = shown.verticalMovementX();  // where Up and Down go on from
    shown.setPosition(trimmed);
    shown.setPosition(position, QTextCursor::KeepAnchor);
    shown.setVerticalMovementX(x);
    memo_->setTextCursor(shown);
}

// After the toolkit's double click has selected a word of a piece: the word of the line, the
// view where it was.
void MemoText::doubleClicked(QMouseEvent *event, const Click &click)
{
    if (event->button() != Qt::LeftButton)
        return;
    QTextCursor c(lines_.get());
    doubleClickAt_ = click.at;
    c.setPosition(doubleClickAt_);
    if (c.block().length() > 1)  // as the toolkit, in a line that is not empty
        c.select(QTextCursor::WordUnderCursor);
    setCursor(c);
    scrollTo(click);
    doubleClickTime_ = QDateTime::currentMSecsSinceEpoch();
    doubleClickPoint_ = event->position().toPoint();
}

// After the toolkit's third click has selected a piece: the line, scrolled to its end from
// where the view was, as the toolkit scrolls an editable memo; a read-only one stays.
void MemoText::pressed(QMouseEvent *event, const Click &click)
{
    // As the toolkit, a third click near the second one selects the line of the word the second
    // one selected.
    const bool third = event->button() == Qt::LeftButton && doubleClickTime_ >= 0 &&
                       QDateTime::currentMSecsSinceEpoch() - doubleClickTime_ < QApplication::doubleClickInterval() &&
                       (event->position().toPoint() - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    doubleClickTime_ = -1;
    if (!third)
        return;
    QTextCursor c(lines_.get());
    c.setPosition(std::min(doubleClickAt_, lines_->characterCount() - 1));
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    scrollTo(click);
    setCursor(c);
    if (memo_->isReadOnly())
        scrollTo(click);
}

}  // namespace ui
