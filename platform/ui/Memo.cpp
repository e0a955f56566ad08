/*
 * Routes the memo's keys, input method events, pastes, copies, drops, context menus and mouse
 * clicks to its text keeper, which MemoText::of finds or makes for the memo. Where a keeper
 * handler returns false, QPlainTextEdit handles the event instead. After the toolkit's own key
 * handling and its mouse presses and moves, the keeper trims the selection.
 */
#include "Memo.h"

#include "MemoText.h"

#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

namespace {

bool isLineBreak(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // Makes the keeper here, so that it follows the memo's cursor and selection from the start.
    MemoText::of(this);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isLineBreak(event) && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && !(modifiers & Qt::AltModifier)) {
        // Qt puts a line separator inside the line on Shift+Enter; here it is Enter.
        QKeyEvent plain(event->type(), event->key(), modifiers & Qt::KeypadModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), ushort(event->count()));
        // The rebuilt event no longer carries Shift or Ctrl, so this call takes the keeper's path
        // below.
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    MemoText &text = MemoText::of(this);
    if (!text.keyPress(event, maxLength_)) {
        QPlainTextEdit::keyPressEvent(event);
        text.trimSelection();
    }
}

void Memo::changeEvent(QEvent *event)
{
    // A read-only memo takes the keyboard for its cursor and selection, as an editable one does.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QPlainTextEdit::changeEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        // A read-only memo takes no composing or commit.
        event->ignore();
        return;
    }
    if (!MemoText::of(this).inputMethod(event, maxLength_)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The keeper has already put the commit into the lines, so only the preedit goes on to the
    // toolkit, and the commit is not inserted twice.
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
    MemoText &text = MemoText::of(this);
    // The click is measured before the toolkit moves the view, so that the keeper can bring that
    // view back afterwards.
    const MemoText::Click click = text.click(event);
    QPlainTextEdit::mouseDoubleClickEvent(event);
    text.doubleClicked(event, click);
}

void Memo::mousePressEvent(QMouseEvent *event)
{
    MemoText &text = MemoText::of(this);
    const MemoText::Click click = text.click(event);
    QPlainTextEdit::mousePressEvent(event);
    text.pressed(event, click);
    text.trimSelection();
}

void Memo::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    MemoText::of(this).trimSelection();
}

}  // namespace ui
