// Shared test helpers: the error box sink, file dialog answers, the locale.
#pragma once

#include "Memo.h"
#include "TextLimit.h"
#include "Vcl.h"

#include <QDir>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Unit2.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// Records the error box texts instead of showing the modal box, while it lives.
class ErrorBoxes {
public:
    ErrorBoxes() { ui::setErrorSink([this](const QString &text) { texts.append(text); }); }
    ~ErrorBoxes() { ui::setErrorSink({}); }
    QStringList texts;
};

// Puts the process's current directory back when it goes; a file dialog moves it.
class CurrentDirectoryKept {
public:
    ~CurrentDirectoryKept() { QDir::setCurrent(path_); }

private:
    QString path_ = QDir::currentPath();
};

// Answers every file dialog with `answer` (nullopt: cancel), recording the proposed names; the
// current directory is put back at the end.
class DialogAnswers {
public:
    explicit DialogAnswers(std::optional<QString> answer) : answer_(std::move(answer))
    {
        ui::setFileDialogHook([this](const QString &proposed) {
            proposedNames.append(proposed);
            return answer_;
        });
    }
    ~DialogAnswers() { ui::setFileDialogHook({}); }
    void answer(std::optional<QString> a) { answer_ = std::move(a); }
    QStringList proposedNames;

private:
    CurrentDirectoryKept current_;
    std::optional<QString> answer_;
};

// Picks an item from a drop-down list as the user does.
inline void pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Picks a tab with the mouse, as the user does; true when its page is then current.
inline bool pickTab(QTabWidget *pages, int index)
{
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return pages->currentIndex() == index;
}

// Types `text` into `widget` key by key, any characters (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

// Commits `text` into `widget` as an input method does.
inline void commitText(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Sends one key event carrying `text`, as key compression or a compose key does.
inline void typeAtOnce(QWidget *widget, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// Pastes into `edit` with its context menu's paste.
inline void pasteFromMenu(QLineEdit *edit)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    const QList<QMenu *> menus = edit->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QMenu *menu = menus.isEmpty() ? nullptr : menus.last();
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
    });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    menu->close();
    delete menu;
}

// Pastes "1" and then as many characters outside the basic plane as its limit into every box of
// `form` with a length limit, from its menu: each must keep "1" and one character less. The
// names of the boxes with a limit go to `limited`, sorted.
inline void pasteIntoLimitedBoxes(QWidget *form, QStringList &limited)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        const int limit = ui::textLimit(edit);
        if (limit == 0)
            continue;
        limited.append(edit->objectName());
        for (QWidget *w = edit; w; w = w->parentWidget())
            w->setEnabled(true);
        const QSignalBlocker quiet(edit);  // no change handler, range fix or focus step
        edit->clear();
        QApplication::clipboard()->setText("1" + face.repeated(limit));
        pasteFromMenu(edit);
        QVERIFY2(edit->text() == "1" + face.repeated(limit - 1), qPrintable(edit->objectName()));
    }
    limited.sort();
}

// Whether Tab and Shift+Tab each move the focus off `memo`, leaving its text as it was.
inline bool tabLeaves(QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        memo->setFocus();
        if (QApplication::focusWidget() != memo)
            return false;
        QTest::keyClick(memo, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (QApplication::focusWidget() == memo)
            return false;
    }
    return memo->toPlainText() == text;
}

inline void useChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

// Runs `inside` on the next modal window of class `Dialog` once it is up; gives up after 2 s.
template <typename Dialog>
void onNextModal(std::function<void(Dialog &)> inside)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 400)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            inside(*dialog);
    });
    timer->start();
}

// Answers the next modal port dialog with `text`, pressing OK or Cancel; waits for it to open.
inline void answerPortDialog(const QString &text, bool ok, QString *shown = nullptr)
{
    onNextModal<TForm2>([=](TForm2 &dialog) {
        if (shown)
            *shown = dialog.Edit1->text();
        dialog.Edit1->setText(text);
        QTest::mouseClick(ok ? dialog.BitBtn1 : dialog.BitBtn2, Qt::LeftButton);
    });
}

// Types `keys` into the next modal port dialog where it has the focus, then presses Enter.
inline void typeIntoPortDialog(const QString &keys)
{
    onNextModal<TForm2>([=](TForm2 &dialog) {
        if (QTest::qWaitFor([&] { return dialog.isAncestorOf(QApplication::focusWidget()); }, 2000)) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        if (dialog.isVisible())
            dialog.reject();  // the keys did not close it
    });
}

// Types `name` into the next real file dialog and presses its button. A dialog that refuses the
// name with a message box of its own is then cancelled, and the box closed.
inline void typeIntoFileDialog(const QString &name)
{
    onNextModal<QFileDialog>([=](QFileDialog &dialog) {
        onNextModal<QMessageBox>([](QMessageBox &box) { box.done(0); });
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        static_cast<QDialog &>(dialog).accept();  // its button
        if (dialog.isVisible())
            dialog.reject();
    });
}

// A log memo's lines with the prefix (number and time) removed.
inline QStringList logMessages(ui::Memo *memo, const QRegularExpression &prefix)
{
    QStringList out;
    ui::MemoLines lines(memo);
    for (int i = 0; i < lines.count(); ++i)
        out.append(lines.line(i).remove(prefix));
    return out;
}

// What is wrong with the way `memo` shows `lines`, or nothing: each line is shown in one block,
// or a long one in several (its pieces), none of them empty.
inline std::optional<QString> shownPiecesWrong(const QPlainTextEdit *memo, const QStringList &lines)
{
    QTextBlock b = memo->document()->begin();
    for (int i = 0; i < int(lines.size()); ++i, b = b.next()) {
        if (!b.isValid())
            return QStringLiteral("line %1 is not shown").arg(i);
        QString joined = b.text();
        if (joined.isEmpty() && !lines[i].isEmpty())
            return QStringLiteral("an empty piece begins line %1, of %2 characters").arg(i).arg(lines[i].size());
        while (joined.size() < lines[i].size() && b.next().isValid()) {
            b = b.next();
            if (b.text().isEmpty())
                return QStringLiteral("an empty piece after %1 characters of line %2, of %3")
                    .arg(joined.size()).arg(i).arg(lines[i].size());
            joined += b.text();
        }
        if (joined != lines[i])
            return QStringLiteral("line %1 (%2 characters) is shown as %3").arg(i).arg(lines[i].size()).arg(joined.size());
    }
    if (b.isValid())
        return QStringLiteral("%1 blocks shown for %2 lines").arg(memo->document()->blockCount()).arg(lines.size());
    return std::nullopt;
}
