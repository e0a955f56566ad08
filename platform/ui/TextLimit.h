// Limits on the number of characters a box takes from typing, pasting, dropping and input methods:
// typing stops at the limit, a longer text is cut to what fits. A text set by code is never cut,
// and lowering a limit never shortens a longer text.
#pragma once

#include <QPlainTextEdit>

class QKeyEvent;
class QLineEdit;

namespace ui {

// Whether a box takes a key's text as typed text, as the toolkit's editors decide it; `tabs`: a tab
// too, as a memo does.
bool isTypedText(const QKeyEvent *event, bool tabs);

// The number of characters of `text`: a surrogate pair is one character.
qsizetype characterCount(QStringView text);

// The part of `text` that may take the place of `replaced` of a text's `length` characters under
// `limit` (0: none): the text grows up to the limit, and a replacement never has to shorten it.
// Lengths count characters: a character outside the basic plane is kept whole or not at all.
QString fitted(const QString &text, qsizetype length, qsizetype replaced, int limit);

// An edit box whose typed, pasted, dropped or committed text is cut to `limit` characters (0:
// none), never inside a surrogate pair; the box's own maximum length no longer counts. Set it
// before the box's key filter (onKeyPress), so that the filter's characters meet the limit.
void setTextLimit(QLineEdit *edit, int limit);
int textLimit(const QLineEdit *edit);  // 0: none
// Turns the maximum length of every edit box in `window` (from its design) into its text limit;
// called once per window, before its key filters are installed.
void setupTextLimits(QWidget *window);

// The memo of both programs (in a .ui file, promote the QPlainTextEdit to ui::Memo, header
// TextLimit.h): Enter with or without Shift or Ctrl breaks a line, and typed, pasted, dropped or
// committed line separators become line breaks, so what it shows as lines are its lines; Tab and
// Backtab move the focus on; it takes a text limit; read-only, it keeps a caret that the keys
// move and select with, and takes no edit; and its edits go through its text keeper (MemoText.h),
// so that a long line acts as one line.
class Memo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool undoRedoEnabled READ isUndoRedoEnabled WRITE setUndoRedoEnabled)
public:
    explicit Memo(QWidget *parent = nullptr);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int limit) { maxLength_ = limit; }  // 0: none
    // The history is the lines' one; what the memo shows keeps none.
    bool isUndoRedoEnabled() const;
    void setUndoRedoEnabled(bool enabled);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int maxLength_ = 0;
};

}  // namespace ui
