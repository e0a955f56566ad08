// A memo's text kept twice: as lines, one block per line, in a document that is never laid out
// and holds the undo history; and as the memo shows it, where a line longer than PieceLength
// characters is held in several blocks ("pieces"), so that the toolkit, which lays out a whole
// block at a time, never lays out a long one. The memo's edits are made on the lines and then
// copied to what is shown; an edit that the toolkit or code makes on what is shown is copied to
// the lines. The places where a line is cut ("cuts") are known only here.
// Typing, the editing keys, undo, the clipboard, drops, input methods, the moves by characters
// and words, and double and triple clicks act on the lines as on a plain editor's text. The moves
// by rows (Up, Down, the page keys, Home and End) and a single click are the toolkit's, over what
// is shown, where a cut ends a row as a wrap does; the cursor is then read back onto the lines,
// and a selection of nothing but a cut's break is none.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <memory>
#include <vector>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QTextDocument;
class QTextFrame;

namespace ui {

class Memo;

class MemoText : public QObject {
    Q_OBJECT
public:
    static constexpr int PieceLength = 2048;

    // The memo's keeper, made on first use and living as long as the memo.
    static MemoText &of(Memo *memo);

    QTextDocument *lines() { return lines_.get(); }  // one block per line
    int lineCount() const;
    QString line(int index) const;
    QString text() const;  // the lines joined with LF, every character as it is held
    void setText(const QString &text);  // lines at LF, CR, CR LF; the undo history cleared
    // An edit of the lines that is one undo step, shown once it is done.
    void beginEdit();
    void endEdit();

    QTextCursor cursor() const;  // the memo's cursor on the lines

    // The memo's event handlers; each returns false where the toolkit's own does the same.
    bool keyPress(QKeyEvent *event, int limit);
    bool inputMethod(QInputMethodEvent *event, int limit);
    void insert(const QMimeData *source, int limit);
    QMimeData *selectionData() const;
    bool drop(QDropEvent *event, int limit);
    void contextMenu(QContextMenuEvent *event);
    // Where a click lands on the lines and how the memo is scrolled, taken before the toolkit
    // handles it: the toolkit may select a piece and scroll to its end.
    struct Click {
        int at = 0;
        int horizontal = 0;
        int topBlock = 0;  // the view's top
        int topRow = 0;
        int y = 0;  // of the place clicked, in the view
    };
    Click click(const QMouseEvent *event) const;
    // After the toolkit moved the memo's cursor over what is shown: a selection that begins at
    // a cut's break leaves the break out, so that what is shown selected is what the lines
    // have selected, and nothing when they have nothing.
    void trimSelection();
    void doubleClicked(QMouseEvent *event, const Click &click);
    void pressed(QMouseEvent *event, const Click &click);

private:
    class Editing;
    explicit MemoText(Memo *memo);
    void watch();
    void followUndoRedo();
    void linesChanged(int from, int removed, int added);
    void shownChanged(int from, int removed, int added);
    void replaceShownBlocks(int from, int to, const QString &text);
    void replaceShown(int from, int to, const QString &text);
    int toShown(int position) const;
    int toLines(int shown) const;
    int lineStart(int position) const;
    int lineEnd(int position) const;
    QString linesText(int from, int to) const;
    void setCursor(const QTextCursor &onLines);  // the memo's cursor from one on the lines
    void scrollTo(const Click &click);
    int shownAt(QPoint point) const;
    int yOf(int position) const;  // the top of the place, in the view
    void apply(QTextCursor &cursor);
    void cut();
    void undo(bool redo);
    void removeSelection();
    QString fitted(const QString &text, const QTextCursor &at, int limit) const;
    void put(QTextCursor &cursor, const QString &text, int limit);
    void paste(QTextCursor &cursor, const QString &text, int limit);
    void flush();
    void clearPreedit();
    void notePreedit(const QInputMethodEvent *event);

    Memo *memo_;
    QTextDocument *shown_ = nullptr;
    std::unique_ptr<QTextDocument> lines_;
    std::vector<int> cuts_;  // positions in the lines where what is shown has a block break more
    QTextCursor cursor_;     // the memo's cursor on the lines, moved by their edits as a plain editor's
    QTextCursor preedit_;    // in what is shown, in the block where the toolkit shows a preedit
    QPointer<QTextFrame> frame_;  // what is shown's root frame
    bool newText_ = false;        // what is shown takes a text set by code
    int quiet_ = 0;          // inside changes of our own
    int editing_ = 0;        // inside edits of the lines by the memo's cursor
    bool held_ = false;      // an edit of the lines is open until they end
    int reshow_ = -1;        // what is shown is to be made again from the lines, the cursor here
    qint64 doubleClickTime_ = -1;
    QPoint doubleClickPoint_;
    int doubleClickAt_ = -1;
};

}  // namespace ui
