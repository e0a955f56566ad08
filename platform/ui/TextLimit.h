// Limits on the number of characters a box takes from typing, pasting and input methods.
// A text set by code is never cut, and lowering a limit never shortens a longer text.
#pragma once

#include <QPlainTextEdit>

class QLineEdit;

namespace ui {

// An edit box: typing or pasting that would make the text longer than `limit` (0: none) is refused.
void setTextLimit(QLineEdit *edit, int limit);

// A memo with a text limit (in a .ui file, promote the QPlainTextEdit to ui::Memo, header TextLimit.h).
class Memo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit Memo(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}
    int maxLength() const { return maxLength_; }
    void setMaxLength(int limit) { maxLength_ = limit; }  // 0: none

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Whether putting `text` in place of the selection stays within the limit or does not grow the text.
    bool admits(const QString &text) const;

    int maxLength_ = 0;
};

}  // namespace ui
