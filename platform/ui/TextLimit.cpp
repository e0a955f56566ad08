#include "TextLimit.h"

#include "Helpers.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace ui {

bool isTypedText(const QKeyEvent *event, bool tabs)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) || (tabs && c == u'\t');
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString fitted(const QString &text, qsizetype length, qsizetype replaced, int limit)
{
    if (limit <= 0)
        return text;
    const qsizetype room = std::max(limit - (length - replaced), replaced);
    qsizetype end = 0;
    for (qsizetype count = 0; end < text.size() && count < room; ++count) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return end == text.size() ? text : text.left(end);
}

namespace {

qsizetype selectedCount(const QLineEdit *edit)
{
    return characterCount(edit->selectedText());
}

// What of `text` fits in the edit box in place of its selection (or of `replaced` characters).
QString fittedInto(const QLineEdit *edit, const QString &text, int limit, qsizetype replaced = -1)
{
    return fitted(text, characterCount(edit->text()), replaced < 0 ? selectedCount(edit) : replaced, limit);
}

// An edit box's limit in whole characters. What the user puts in is cut before the box takes it,
// so that the box's undo keeps the step: typed keys, the paste keys, the context menu's paste, the
// middle button's paste, a drop and an input method's text. Anything else that edits the box
// (paste() and insert() called by code) is cut after the change, as the box validates it. A text
// set by code is not cut.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit *edit, int limit) : QValidator(edit), edit_(edit), text_(edit->text()), limit_(limit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { text_ = text; });
    }
    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; }

    // The edit box validates its text after each change: the text before it is kept here and the
    // change found between the two.
    State validate(QString &input, int &pos) const override
    {
        // A text set by code comes without an undo step; only edits bring one.
        if (limit_ <= 0 || input.size() <= text_.size() || characterCount(input) <= limit_ || !edit_->isUndoAvailable())
            return Acceptable;
        // The change ends at the cursor: what follows it was there before.
        qsizetype after = 0;
        const qsizetype maxAfter = std::min<qsizetype>(input.size() - pos, text_.size());
        while (after < maxAfter && input[input.size() - 1 - after] == text_[text_.size() - 1 - after])
            ++after;
        if (after > 0 && input[input.size() - after].isLowSurrogate())
            --after;
        qsizetype before = 0;
        const qsizetype maxBefore = std::min<qsizetype>(pos, text_.size() - after);
        while (before < maxBefore && input[before] == text_[before])
            ++before;
        if (before > 0 && input[before - 1].isHighSurrogate())
            --before;
        const QString put = input.mid(before, input.size() - after - before);
        const qsizetype replaced = characterCount(QStringView(text_).mid(before, text_.size() - after - before));
        const QString kept = fitted(put, characterCount(text_), replaced, limit_);
        input = input.left(before) + kept + input.right(after);
        pos = int(before + kept.size());
        return Acceptable;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (limit_ <= 0 || passing_ || edit_->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            inputMethod(static_cast<QInputMethodEvent *>(event));
            return false;
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonRelease:
            return middleButtonPaste(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool keyPress(QKeyEvent *event)
    {
        if (event == QKeySequence::Paste) {
            paste(QClipboard::Clipboard);
            event->accept();
            return true;
        }
        if (!isTypedText(event, false))
            return false;
        const QString text = event->text();
        const QString kept = fittedInto(edit_, text, limit_);
        if (kept.size() == text.size())
            return false;
        if (!kept.isEmpty()) {
            QKeyEvent cut(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), kept, event->isAutoRepeat());
            pass(&cut);
        }
        event->accept();
        return true;
    }

    void inputMethod(QInputMethodEvent *event) const
    {
        const QString text = event->commitString();
        if (text.isEmpty())
            return;
        qsizetype replaced = selectedCount(edit_);
        if (!edit_->hasSelectedText() && event->replacementLength() > 0)
            replaced = characterCount(QStringView(edit_->text())
                                          .mid(std::max<qsizetype>(0, edit_->cursorPosition() + event->replacementStart()))
                                          .left(event->replacementLength()));
        const QString kept = fittedInto(edit_, text, limit_, replaced);
        if (kept.size() != text.size())
            event->setCommitString(kept, event->replacementStart(), event->replacementLength());
    }

    bool drop(QDropEvent *event)
    {
        if (!event->mimeData()->hasText())
            return false;
        const QString text = event->mimeData()->text();
        // A move inside the box takes out what it puts in.
        const bool move = event->source() == edit_ && event->dropAction() == Qt::MoveAction;
        const QString kept = fittedInto(edit_, text, limit_, move ? selectedCount(edit_) : 0);
        if (kept.size() == text.size())
            return false;
        if (kept.isEmpty()) {
            event->ignore();
            return true;
        }
        QMimeData data;
        data.setText(kept);
        QDropEvent cut(event->position(), event->possibleActions(), &data, event->buttons(), event->modifiers());
        cut.setDropAction(event->dropAction());
        pass(&cut);
        event->setDropAction(cut.dropAction());
        event->setAccepted(cut.isAccepted());
        return true;
    }

    // The box's own menu, its paste cut to fit.
    bool contextMenu(QContextMenuEvent *event)
    {
        if (edit_->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu *menu = edit_->createStandardContextMenu();
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
                continue;
            QObject::disconnect(action, &QAction::triggered, edit_, nullptr);
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    bool middleButtonPaste(QMouseEvent *event)
    {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        edit_->deselect();
        paste(QClipboard::Selection);
        event->accept();
        return true;
    }

    void paste(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        const QString kept = fittedInto(edit_, text, limit_);
        if (kept.size() == text.size() && mode == QClipboard::Clipboard)
            edit_->paste();
        else if (!kept.isEmpty() || edit_->hasSelectedText())
            edit_->insert(kept);
    }

    void pass(QEvent *event)
    {
        passing_ = true;
        QCoreApplication::sendEvent(edit_, event);
        passing_ = false;
    }

    QLineEdit *edit_;
    QString text_;
    int limit_;
    bool passing_ = false;
};

LengthLimit *lengthLimitOf(const QLineEdit *edit)
{
    return helperOf<LengthLimit>(edit);
}

}  // namespace

void setTextLimit(QLineEdit *edit, int limit)
{
    // The box's own maximum length counts UTF-16 units and cuts a text set by code too.
    edit->setMaxLength(32767);
    if (LengthLimit *existing = lengthLimitOf(edit)) {
        existing->setLimit(limit);
        return;
    }
    auto *lengthLimit = new LengthLimit(edit, limit);
    edit->setValidator(lengthLimit);
    edit->installEventFilter(lengthLimit);
}

int textLimit(const QLineEdit *edit)
{
    const LengthLimit *limit = lengthLimitOf(edit);
    return limit ? limit->limit() : 0;
}

void setupTextLimits(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->maxLength() < 32767)
            setTextLimit(edit, edit->maxLength());
    }
}

}  // namespace ui
