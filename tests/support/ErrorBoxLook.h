// What a real error box shows, seen while it is up, and its OK button clicked as the mouse does.
#pragma once

#include "TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

struct ErrorBoxSeen {
    bool shown = false;
    QRect available;  // of the screen the box shows on
    QRect frame;      // the box with its window frame
    QRect button;     // the OK button, in screen coordinates
    bool buttonShownWhole = false;  // inside the box, and what the box shows at its centre
    bool closedByClick = false;     // a click at the button's centre, sent to the box's window
    QSize size;
    QStringList texts;  // the texts the box shows, from its labels and text views
    bool textsReachable = true;  // each shows whole, or wraps to its width and scrolls to its end
    bool scrolls = false;        // a text view of it scrolls
    bool tallerThanItsText = false;  // a text view that does not scroll has lines to spare
};

// Whether a label shows all its text: no word wider than it, no line below it.
inline bool labelShowsWhole(const QLabel *label)
{
    const int height = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return label->minimumSizeHint().width() <= label->width() && height <= label->height();
}

// Whether a text view wraps its text to its width and shows it whole or scrolls down to its end.
inline bool viewReaches(const QTextEdit *view)
{
    const QWidget *viewport = view->viewport();
    const QSizeF text = view->document()->size();
    const QScrollBar *bar = view->verticalScrollBar();
    return view->document()->idealWidth() <= viewport->width() &&
           (text.height() <= viewport->height() + 1 || (bar->isVisible() && bar->maximum() > 0));
}

// Sees the next error box (a QMessageBox) once it is up, then clicks its OK button.
inline void seeNextErrorBox(ErrorBoxSeen &seen)
{
    onNextModal<QMessageBox>([&seen](QMessageBox &box) {
        seen.shown = true;
        seen.available = box.screen()->availableGeometry();
        seen.frame = box.frameGeometry();
        seen.size = box.size();
        for (const QLabel *label : box.findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                seen.texts.append(label->text());
                seen.textsReachable = seen.textsReachable && labelShowsWhole(label);
            }
        }
        for (const QTextEdit *view : box.findChildren<QTextEdit *>()) {
            if (view->isVisible()) {
                seen.texts.append(view->toPlainText());
                seen.textsReachable = seen.textsReachable && viewReaches(view);
                const QScrollBar *bar = view->verticalScrollBar();
                if (bar->isVisible() && bar->maximum() > 0)
                    seen.scrolls = true;
                else if (view->viewport()->height() - view->document()->size().height() > 3 * view->fontMetrics().lineSpacing())
                    seen.tallerThanItsText = true;
            }
        }
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        if (!ok)
            return box.reject();
        seen.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        const QPoint centre = ok->mapTo(&box, ok->rect().center());
        seen.buttonShownWhole = ok->isVisible() && box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())) &&
                                box.childAt(centre) == ok;
        QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, centre);
        seen.closedByClick = !box.isVisible();
        if (box.isVisible())
            box.reject();
    });
}

// What is wrong with a seen box that should fit its screen, show `text` and close with a click
// on its OK button; nothing when all is right.
inline QString errorBoxMisfit(const ErrorBoxSeen &seen, const QString &text)
{
    const auto rect = [](const QRect &r) {
        return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    if (!seen.shown)
        return QStringLiteral("no box");
    if (!seen.available.contains(seen.frame))
        return QStringLiteral("the box, %1, is not within the screen's %2").arg(rect(seen.frame), rect(seen.available));
    if (!seen.available.contains(seen.button))
        return QStringLiteral("the button, %1, is not within the screen's %2").arg(rect(seen.button), rect(seen.available));
    if (!seen.buttonShownWhole)
        return QStringLiteral("the button is not shown whole");
    if (!seen.closedByClick)
        return QStringLiteral("a click on the button did not close the box");
    if (seen.texts != QStringList{text})
        return QStringLiteral("the box shows %1 texts, not just its own").arg(seen.texts.size());
    if (!seen.textsReachable)
        return QStringLiteral("the box cuts its text");
    if (seen.tallerThanItsText)
        return QStringLiteral("the box is taller than its text");
    return {};
}
