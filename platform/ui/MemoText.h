// A memo's text held so that no block of its document grows long: the toolkit lays out a whole
// block at a time, so a line of a megabyte would cost seconds on every load and every edit.
// A line longer than PieceLength characters is kept in several blocks ("pieces"); each block
// after the first carries a mark that it continues the line before. Edits may grow a block to
// twice PieceLength before it is cut again. The reads here join the pieces again, and the key,
// copy and paste hooks keep the pieces out of the user's way.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <vector>

class QMimeData;
class QPlainTextEdit;
class QTextBlockFormat;
class QTextDocument;

namespace ui {

class MemoText : public QObject {
    Q_OBJECT
public:
    static constexpr int PieceLength = 2048;

    // The memo's text keeper, made on first use and living as long as the memo; brought up to
    // date with the document's changes.
    static MemoText &of(QPlainTextEdit *memo);
    static MemoText *find(QPlainTextEdit *memo);  // nullptr when none was made

    // Lines as the document holds them: an empty last block counts as a line here.
    int lineCount();
    QString line(int index);
    QTextCursor lineStart(int index);  // at the line's first character
    // The text between two document positions: LF between lines, pieces joined, and the
    // characters that the toolkit's plain text turns into LF or a blank turned likewise.
    QString text(int from, int to);
    bool joinsPieces(int from, int to);  // whether a piece boundary lies in between

    // Replaces the whole text. Line breaks are what the toolkit breaks blocks at (LF, CR, ...).
    void setText(const QString &text);
    // Puts text in place of the cursor's selection, as one edit.
    void insert(QTextCursor &cursor, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MemoText(QPlainTextEdit *memo);
    ~MemoText() override;
    void sync();
    void watch();
    void changed(int from, int removed, int added);
    QTextBlockFormat pieceFormat();
    void rescan();
    void markDirty(int from, int removed, int added);
    void tidy();
    bool needsTidying(int first, int last) const;
    void tidyBlocks(QTextCursor &cursor, int first, int last);
    int piecesBefore(int line) const;
    template <typename Edit>
    void editQuietly(Edit edit);

    QPlainTextEdit *memo_;
    QTextDocument *doc_ = nullptr;
    std::vector<int> pieces_;  // numbers of the blocks that continue a line, ascending
    bool piecesMade_ = false;  // pieces were made that the document or its undo steps may hold
    int blocks_ = -1;          // the block count pieces_ holds for; -1: to be found again
    int changes_ = 0;          // document changes seen
    int quiet_ = 0;            // inside changes of our own that need no tidying
    int dirtyFrom_ = -1;       // positions changed since the last tidying
    int dirtyTo_ = -1;
    bool tidyQueued_ = false;
};

// Hooks for a memo widget's copy and paste. The selection's data as copied, or nullptr where
// the toolkit's own gives the same text. Text pasted or dropped at the cursor: false where the
// toolkit's own insertion does as well.
QMimeData *memoSelectionData(QPlainTextEdit *memo);
bool insertIntoMemo(QPlainTextEdit *memo, const QString &text);

}  // namespace ui
