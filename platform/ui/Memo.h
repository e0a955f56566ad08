// The memo of both programs (in a .ui file, promote the QPlainTextEdit to ui::Memo, header
// Memo.h): Enter with or without Shift or Ctrl breaks a line, and typed, pasted, dropped or
// committed line separators become line breaks, so what it shows as lines are its lines; Tab and
// Backtab move the focus on; it takes a text limit (TextLimit.h); read-only, it keeps a caret
// that the keys move and select with, and takes no edit; and its edits go through its text
// keeper (MemoText.h), so that a long line acts as one line.
#pragma once

#include <QPlainTextEdit>

namespace ui {

// The toolkit's undoRedoEnabled, set through a ui::Memo or a QPlainTextEdit, turns the history
// of the memo's lines on and off, as it turns a plain editor's on and off; what the memo shows
// keeps none.
class Memo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit Memo(QWidget *parent = nullptr);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int limit) { maxLength_ = limit; }  // 0: none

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
    friend class MemoText;  // finds where the toolkit shows a block
    int maxLength_ = 0;
};

}  // namespace ui
