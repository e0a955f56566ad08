// The Delete key as the desktop sends it, and what it does in a box.
#pragma once

#include "TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <vector>

// Presses Delete as the X11 desktop sends it: the key Qt::Key_Delete carrying the character
// U+007F, with Shift, Ctrl or Alt and on the keypad too (QTest's own key clicks carry no text for it).
inline void pressDelete(QWidget *box, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7f)), modifiers);
}

// One way of pressing Delete in a box holding "60": where the caret stands first (Shift+Right
// after it selects), and what a box without a key filter then holds, before and after a typed "5".
struct DeleteStroke {
    const char *name;
    Qt::KeyboardModifiers modifiers;
    int right;       // Right presses after Home
    bool selectOne;  // then Shift+Right
    QString left;
    QString typed;
};

inline const std::vector<DeleteStroke> &deleteStrokes()
{
    static const std::vector<DeleteStroke> strokes{
        {"Delete", Qt::NoModifier, 0, false, "0", "50"},
        {"keypad Delete", Qt::KeypadModifier, 0, false, "0", "50"},
        {"Shift+Delete cuts the selection", Qt::ShiftModifier, 0, true, "0", "50"},
        {"Ctrl+Delete deletes to the end of the word", Qt::ControlModifier, 1, false, "6", "65"},
    };
    return strokes;
}

// Runs `stroke` on `box`, an edit box or a memo, from "60" typed over its text; returns what
// differs from a box without a key filter, nothing when they agree.
inline QString deleteStrokeFailure(QWidget *box, const DeleteStroke &stroke)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    auto *memo = qobject_cast<QPlainTextEdit *>(box);
    const auto text = [&] { return edit ? edit->text() : memo->toPlainText(); };
    edit ? edit->selectAll() : memo->selectAll();  // no empty text for a range fix to replace
    typeText(box, QStringLiteral("60"));
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < stroke.right; ++i)
        QTest::keyClick(box, Qt::Key_Right);
    if (stroke.selectOne)
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    pressDelete(box, stroke.modifiers);
    const QString left = text();
    typeText(box, QStringLiteral("5"));
    const QString typed = text();
    if (left == stroke.left && typed == stroke.typed)
        return {};
    return QStringLiteral("%1, %2: \"60\" gave \"%3\", then \"5\" \"%4\" (wanted \"%5\", \"%6\")")
        .arg(box->objectName(), stroke.name, left, typed, stroke.left, stroke.typed);
}

// Every stroke on every edit box and memo of `window` that onKeyPress gave a key filter and that
// takes edits; the names of the boxes tried go to `tried`, sorted. Returns a line for each stroke
// that fails.
inline QStringList deleteStrokeFailuresIn(QWidget *window, QStringList &tried)
{
    QStringList failures;
    const auto run = [&](auto *box) {
        if (!ui::hasKeyPressFilter(box) || box->isReadOnly())
            return;
        tried.append(box->objectName());
        for (QWidget *w = box; w; w = w->parentWidget())
            w->setEnabled(true);
        for (const DeleteStroke &stroke : deleteStrokes())
            if (const QString failure = deleteStrokeFailure(box, stroke); !failure.isEmpty())
                failures.append(failure);
    };
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        run(edit);
    for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>())
        run(memo);
    tried.sort();
    return failures;
}

// The failures in a message short enough for a test log: their number and the first few.
inline QString describeFailures(const QStringList &failures)
{
    return QStringLiteral("%1 strokes failed, among them:\n").arg(failures.size()) + failures.mid(0, 4).join(u'\n');
}
