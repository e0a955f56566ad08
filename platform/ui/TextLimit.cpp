#include "TextLimit.h"

#include "MemoText.h"
#include "Vcl.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace ui {

QString fitted(const QString &text, qsizetype length, qsizetype replaced, int limit)
{
    if (limit <= 0)
        return text;
    const qsizetype room = std::max(limit - (length - replaced), replaced);
    if (text.size() <= room)
        return text;
    // A character outside the basic plane is kept whole or not at all.
    const qsizetype cut = room > 0 && text[room - 1].isHighSurrogate() ? room - 1 : room;
    return text.left(cut);
}

namespace {

// QLineEdit's own maximum length also cuts a text set by code, and the text itself when the limit
// is lowered. This limit cuts only what the user puts in: the edit box validates its text after
// each change, so the text before it is kept here and the change found between the two.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit *edit, int limit) : QValidator(edit), edit_(edit), text_(edit->text()), limit_(limit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { text_ = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        // A text set by code comes without an undo step; only edits bring one.
        if (input.size() <= text_.size() || input.size() <= limit_ || !edit_->isUndoAvailable())
            return Acceptable;
        // The change ends at the cursor: what follows it was there before.
        qsizetype after = 0;
        const qsizetype maxAfter = std::min<qsizetype>(input.size() - pos, text_.size());
        while (after < maxAfter && input[input.size() - 1 - after] == text_[text_.size() - 1 - after])
            ++after;
        qsizetype before = 0;
        const qsizetype maxBefore = std::min<qsizetype>(pos, text_.size() - after);
        while (before < maxBefore && input[before] == text_[before])
            ++before;
        const QString put = input.mid(before, input.size() - after - before);
        const QString kept = fitted(put, text_.size(), text_.size() - after - before, limit_);
        input = input.left(before) + kept + input.right(after);
        pos = int(before + kept.size());
        return Acceptable;
    }

private:
    const QLineEdit *edit_;
    QString text_;
    int limit_;
};

bool isLineBreak(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

void setTextLimit(QLineEdit *edit, int limit)
{
    delete dynamic_cast<const LengthLimit *>(edit->validator());
    edit->setMaxLength(32767);
    edit->setValidator(limit > 0 ? new LengthLimit(edit, limit) : nullptr);
}

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    MemoText::of(this);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isLineBreak(event) && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && !(modifiers & Qt::AltModifier)) {
        // Qt puts a line separator inside the line on Shift+Enter; here it is Enter.
        QKeyEvent plain(event->type(), event->key(), modifiers & Qt::KeypadModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), ushort(event->count()));
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    if (!MemoText::of(this).keyPress(event, maxLength_))
        QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!MemoText::of(this).inputMethod(event, maxLength_)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&preedit);
    event->accept();
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    MemoText::of(this).insert(source, maxLength_);
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    return MemoText::of(const_cast<Memo *>(this)).selectionData();
}

void Memo::dropEvent(QDropEvent *event)
{
    if (!MemoText::of(this).drop(event, maxLength_)) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    QDragLeaveEvent leave;  // ends the toolkit's drag feedback
    QPlainTextEdit::dragLeaveEvent(&leave);
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    MemoText::of(this).contextMenu(event);
}

void Memo::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    MemoText::of(this).doubleClicked(event);
}

void Memo::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    MemoText::of(this).pressed(event);
}

}  // namespace ui
