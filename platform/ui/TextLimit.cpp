#include "TextLimit.h"

#include "MemoText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

namespace ui {

namespace {

bool withinLimit(int limit, qsizetype oldLength, qsizetype newLength)
{
    return limit <= 0 || newLength <= limit || newLength <= oldLength;
}

// QLineEdit's own maximum length cuts the text; this one only refuses what would grow past it.
// The edit box validates its text after the change, so the length before it is kept here.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit *edit, int limit) : QValidator(edit), length_(edit->text().size()), limit_(limit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { length_ = text.size(); });
    }

    State validate(QString &input, int &) const override
    {
        return withinLimit(limit_, length_, input.size()) ? Acceptable : Invalid;
    }

private:
    qsizetype length_;
    int limit_;
};

}  // namespace

void setTextLimit(QLineEdit *edit, int limit)
{
    delete dynamic_cast<const LengthLimit *>(edit->validator());
    edit->setMaxLength(32767);
    edit->setValidator(limit > 0 ? new LengthLimit(edit, limit) : nullptr);
}

bool Memo::admits(const QString &text) const
{
    const qsizetype length = document()->characterCount() - 1;
    const qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
    return withinLimit(maxLength_, length, length - selected + text.size());
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = lineBreak ? QStringLiteral("\n") : event->text();
    const bool inserts = lineBreak || (!text.isEmpty() && text[0].unicode() >= 32);
    if (inserts && !(event->modifiers() & Qt::ControlModifier) && !isReadOnly() && !admits(text)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !admits(event->commitString()))
        event->setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText() && !admits(source->text()))
        return;
    if (!source->hasText() || !insertIntoMemo(this, source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    QMimeData *data = memoSelectionData(const_cast<Memo *>(this));
    return data ? data : QPlainTextEdit::createMimeDataFromSelection();
}

}  // namespace ui
