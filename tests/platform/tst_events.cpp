/*
 * Qt Test cases for the event bindings of the ui layer: click, change, exit and key-press
 * handlers, the list helpers, focus stepping, and the text limits of edit boxes and memos. Each
 * slot builds its own Window or bare controls. It drives them by code, simulated keys,
 * input-method commits or the clipboard, then compares the handler log or the resulting text with
 * what the bindings are meant to do. A slot with a _data partner runs once for each row that
 * partner adds. Tests that use focus or real key and mouse events first show the window and wait
 * until it is exposed or active, because those events only reach a shown window.
 */
#include "Events.h"
#include "Lists.h"
#include "TestSupport.h"
#include "Memo.h"
#include "TextLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// A window with a few controls and a log of the handler calls.
struct Window : QWidget {
    Window()
    {
        resize(400, 300);
        // Controls are created in a fixed order, and the setTabOrder chain below fixes the order
        // that Tab and ui::focusNextControl walk: box, radio1, radio2, inner1, inner2, outside,
        // list, editable.
        box = new QCheckBox(this);
        radio1 = new QRadioButton(this);
        radio2 = new QRadioButton(this);
        group = new QGroupBox(this);
        // inner1 and inner2 are children of group, so focus moving between them stays inside the
        // container that containerExit watches.
        inner1 = new QLineEdit(group);
        inner2 = new QLineEdit(group);
        outside = new QLineEdit(this);
        list = new QComboBox(this);
        list->addItems({"任意站", "站1", "站2", "站3"});
        editable = new QComboBox(this);
        editable->setEditable(true);
        editable->addItems({"任意站", "站1", "站2", "站3"});
        // The editable list starts with no item selected (index -1), so the tests can check that
        // typed text alone never selects an item.
        editable->setCurrentIndex(-1);
        setTabOrder(box, radio1);
        setTabOrder(radio1, radio2);
        setTabOrder(radio2, inner1);
        setTabOrder(inner1, inner2);
        setTabOrder(inner2, outside);
        setTabOrder(outside, list);
        setTabOrder(list, editable);
    }
    // Logs the sender's objectName, so a test can read both the order and the number of calls from
    // `calls`. An unnamed sender logs an empty string.
    void handler(QObject *sender) { calls.append(sender->objectName()); }
    QCheckBox *box;
    QRadioButton *radio1, *radio2;
    QGroupBox *group;
    QLineEdit *inner1, *inner2, *outside;
    QComboBox *list, *editable;
    QStringList calls;
};

}  // namespace

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    // The handler is expected once per change of the checked state, by code or by click. The
    // second setChecked(true) changes nothing and logs nothing, and the click unchecks the box,
    // which gives the second entry.
    void checkBoxOnEveryChange()
    {
        Window w;
        w.box->setObjectName("box");
        ui::onClick(w.box, &w, &Window::handler);
        w.show();
        // mouseClick needs an exposed widget, so the window is shown and the test waits for it
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.box->setChecked(true);
        w.box->setChecked(true);  // no change
        QTest::mouseClick(w.box, Qt::LeftButton);
        QCOMPARE(w.calls, (QStringList{"box", "box"}));
    }

    // Both radios share a parent, so checking r2 unchecks r1 automatically. The handler runs only
    // for the radio that becomes checked, which gives "r1" then "r2".
    void radioOnlyWhenChecked()
    {
        Window w;
        w.radio1->setObjectName("r1");
        w.radio2->setObjectName("r2");
        ui::onClick(w.radio1, &w, &Window::handler);
        ui::onClick(w.radio2, &w, &Window::handler);
        w.radio1->setChecked(true);
        w.radio2->setChecked(true);  // unchecks r1: no call for it
        // ui::setRadioChecked can clear the checked radio, leaving both unchecked. Unchecking logs
        // no call, and checking r1 again makes the third call.
        ui::setRadioChecked(w.radio2, false);
        QCOMPARE(w.calls, (QStringList{"r1", "r2"}));
        QVERIFY(!w.radio1->isChecked());
        QVERIFY(!w.radio2->isChecked());
        ui::setRadioChecked(w.radio1, true);
        QCOMPARE(w.calls.size(), 3);
    }

    void editOnEveryTextChange()
    {
        Window w;
        w.outside->setObjectName("edit");
        int count = 0;
        // The handler is bound to `outside` and must see it as the sender.
        ui::onChange(w.outside, [&](QObject *sender) {
            QCOMPARE(sender, w.outside);
            ++count;
        });
        w.outside->setText("12");
        w.outside->setText("12");
        QTest::keyClicks(w.outside, "3");
        // Two calls: "12" changes the empty text, the repeated "12" changes nothing, and the typed
        // "3" makes "123".
        QCOMPARE(count, 2);
    }

    // A handler that sets its own box's text runs once more on the new text.
    void editHandlerReplacingItsText()
    {
        Window w;
        QStringList seen;
        // Trace: "7000" has 4 characters, so the handler sets "255". That change calls it again,
        // and "255" (3 characters) sets the same text, which is no change, so the handler stops
        // there.
        ui::onChange(w.outside, [&](QObject *) {
            seen.append(w.outside->text());
            if (w.outside->text().size() > 2)
                w.outside->setText("255");
        });
        w.outside->setText("7000");
        QCOMPARE(seen, (QStringList{"7000", "255"}));
        QCOMPARE(w.outside->text(), QString("255"));
    }

    void listOnlyOnThePick()
    {
        Window w;
        int count = 0;
        ui::onChange(w.list, [&](QObject *) { ++count; });
        // A selection made by code must not call the handler.
        w.list->setCurrentIndex(2);
        QCOMPARE(count, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.list->setFocus();
        // Only a user pick counts: Down moves the selection from index 2 to 3 and makes exactly
        // one call.
        QTest::keyClick(w.list, Qt::Key_Down);
        QCOMPARE(count, 1);
        QCOMPARE(w.list->currentIndex(), 3);
    }

    void editableListTypedTextHasNoSelection()
    {
        Window w;
        QList<int> indexes;
        // Records the selected index seen at each call, to show that typing never selects an item.
        ui::onChange(w.editable, [&](QObject *) { indexes.append(w.editable->currentIndex()); });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.editable->setFocus();
        // typeText comes from TestSupport and types the text into the combo's line edit.
        typeText(w.editable, "站3");
        QCOMPARE(w.editable->currentText(), QString("站3"));
        w.outside->setFocus();  // leaving the box selects nothing
        QCOMPARE(w.editable->currentIndex(), -1);
        QCOMPARE(w.editable->currentText(), QString("站3"));
        w.editable->setFocus();
        // Return keeps index -1 and leaves four items, so the typed text is not added as a new
        // item, and both calls seen so far report -1.
        QTest::keyClick(w.editable, Qt::Key_Return);
        QCOMPARE(w.editable->currentIndex(), -1);
        QCOMPARE(w.editable->count(), 4);
        QCOMPARE(indexes, (QList<int>{-1, -1}));

        // "站" is not completed to "站1"; a pick after a selection, then typing, selects nothing.
        w.editable->setCurrentIndex(1);
        // Item 1 is selected first, so the check below shows that typing after a selection does
        // not keep or complete to an item.
        w.editable->lineEdit()->clear();
        typeText(w.editable, "站");
        QCOMPARE(w.editable->currentText(), QString("站"));
        QCOMPARE(w.editable->currentIndex(), -1);
    }

    void containerExit()
    {
        Window w;
        w.group->setObjectName("group");
        // The exit handler is bound to the container, not to the edits inside it.
        ui::onExit(w.group, &w, &Window::handler);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.inner1->setFocus();
        w.inner2->setFocus();  // within the group
        QVERIFY(w.calls.isEmpty());

        // A modal box takes the focus to another window: no exit, neither when it closes.
        QTimer::singleShot(50, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        QMessageBox box(QMessageBox::Information, "t", "x", QMessageBox::Ok, &w);
        box.exec();
        // Closing the box is finished by the window system later, so the check polls until no
        // modal widget is left.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window gets the focus back when the window system says so.
        QTRY_VERIFY((w.inner2->setFocus(), QApplication::focusWidget() == w.inner2));
        QVERIFY(w.calls.isEmpty());

        w.outside->setFocus();
        // Focus leaves the group for a control outside it, which makes the single exit call.
        QCOMPARE(w.calls, QStringList{"group"});
        w.list->setFocus();  // from outside to outside
        QCOMPARE(w.calls.size(), 1);
    }

    void focusStepSelectsTheNextText()
    {
        Window w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.outside->setText("old");
        w.inner2->setFocus();
        // Steps along the tab chain from inner2 to outside and selects all of outside's text.
        ui::focusNextControl(&w);
        QCOMPARE(QApplication::focusWidget(), w.outside);
        QCOMPARE(w.outside->selectedText(), QString("old"));
        w.list->setEnabled(false);  // disabled controls are passed over
        // The disabled list is passed over, so the next step from outside lands on editable.
        ui::focusNextControl(&w);
        QCOMPARE(QApplication::focusWidget(), w.editable);
    }

    void listSemantics()
    {
        QComboBox list;
        // Filling leaves no item selected.
        ui::fillList(&list, {"-110", "-100", "-90"});
        QCOMPARE(list.currentIndex(), -1);
        ui::selectItem(&list, 1);
        QCOMPARE(list.currentIndex(), 1);
        // Index 3 is out of range for three items (0 to 2), so the selection is cleared to -1 with
        // empty text, not kept at 1.
        ui::selectItem(&list, 3);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        ui::selectItem(&list, 2);
        // "-95" is not in the list, so the earlier selection of index 2 is cleared. The exact text
        // "-100" then selects index 1.
        ui::selectItemText(&list, "-95");
        QCOMPARE(list.currentIndex(), -1);
        ui::selectItemText(&list, "-100");
        QCOMPARE(list.currentIndex(), 1);
    }

    // Every binding runs its handler through the error-box wrapper.
    void conversionErrorsEndInTheErrorBox()
    {
        // ErrorBoxes lives for the whole test and collects in `texts` each error message shown
        // while it exists.
        ErrorBoxes errors;
        Window w;
        // StrToInt("x") fails in every handler, and each binding must turn the failure into an
        // error box rather than let it escape the signal.
        const auto failing = [](QObject *) { ui::StrToInt("x"); };
        ui::onClick(w.box, failing);
        ui::onClick(w.radio1, failing);
        ui::onChange(w.outside, failing);
        ui::onChange(w.list, failing);
        w.box->setChecked(true);
        w.radio1->setChecked(true);
        w.outside->setText("1");
        // Emits the pick signal directly, because listOnlyOnThePick shows that setCurrentIndex
        // does not call the handler. Four triggers give four error texts.
        w.list->activated(0);
        QCOMPARE(errors.texts.size(), 4);
        QCOMPARE(errors.texts.first(), QString("'x' is not a valid integer value."));
    }

    void inputMethodTextThroughTheKeyFilter()
    {
        Window w;
        // The filter gets each character by reference: clearing it to a null QChar drops it, and
        // backspace (8) and ASCII digits pass.
        ui::onKeyPress(w.outside, [](QChar &key) {
            if (key != QChar(8) && !(key >= u'0' && key <= u'9'))
                key = QChar();
        });
        // Committed input-method text goes through the same filter character by character: "a1-"
        // keeps only "1".
        commitText(w.outside, "a1-");
        QCOMPARE(w.outside->text(), QString("1"));
        // The filter compares with the ASCII range '0' to '9', so the full-width digit is dropped
        // and "3" is appended, giving "13".
        commitText(w.outside, "２3");  // a full-width digit is no digit
        QCOMPARE(w.outside->text(), QString("13"));
    }

    void memoKeyFilterSeesEnter()
    {
        ui::Memo memo;
        QString seen;
        ui::onKeyPress(&memo, [&](QChar &key) {
            // Return with any modifier reaches the filter as character 13 and is logged as "|",
            // giving "ab|||c".
            seen += key.unicode() == 13 ? QChar(u'|') : key;
            if (key.unicode() == 13)
                key = QChar();
            else if (key >= u'a' && key <= u'f')
                key = key.toUpper();
        });
        QTest::keyClicks(&memo, "ab");
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(&memo, "c");
        QCOMPARE(seen, QString("ab|||c"));
        QCOMPARE(memo.toPlainText(), QString("ABC"));
        commitText(&memo, "d");
        QCOMPARE(memo.toPlainText(), QString("ABCD"));
    }

    // Typing stops at the limit; a paste or an input method's text is cut to what fits, in edit
    // boxes and memos alike. A text set by code is never cut and never has to shorten.
    void limitCutsWhatComesIn_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::addColumn<int>("limit");
        // Worked example: "1[2345]6" is the text "123456" with "2345" selected; "12|" puts the
        // cursor after "12".
        QTest::addColumn<QString>("before");  // set by code; | marks the cursor, [ ] a selection
        QTest::addColumn<QString>("how");     // type, paste, commit
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        const QString digits = "12345678901234567890";
        for (const bool memo : {false, true}) {
            const char *box = memo ? "memo" : "edit";
            // Prefixes each row name with the box kind and fills the memo column first, so every
            // case runs for both widgets.
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s: %s", box, name) << memo; };
            row("typed") << 16 << "|" << "type" << digits << digits.left(16);
            // Limit 16 with "12" already there leaves room for 14 of the 15 pasted F characters.
            row("pasted") << 16 << "12|" << "paste" << QString(15, u'F') << "12" + QString(14, u'F');
            row("committed") << 16 << "|" << "commit" << digits << digits.left(16);
            row("pasted inside") << 6 << "12|34" << "paste" << "ABCDEFG" << "12AB34";
            // Limit 3 with "12" leaves room for one character, so "2" goes in at the cursor and
            // "122" results.
            row("pasted after its own first character") << 3 << "1|2" << "paste" << "2345" << "122";
            // The replaced selection frees 4 places next to "16", so 4 of the 8 pasted characters
            // fit: "1ABCD6".
            row("pasted over a selection") << 6 << "1[2345]6" << "paste" << "ABCDEFGH" << "1ABCD6";
            row("a character outside the basic plane counts as one")
                << 3 << "ab|" << "paste" << QString::fromUtf8("\xF0\x9F\x98\x80")
                << QString::fromUtf8("ab\xF0\x9F\x98\x80");
            row("... and is kept whole or not at all")
                << 3 << "ab|" << "paste" << QString::fromUtf8("c\xF0\x9F\x98\x80") << QString("abc");
            row("a longer text: typing stops") << 3 << "123456|" << "type" << "7" << "123456";
            // The text is already longer than the limit: the paste may refill only the 2 places
            // the selection frees, so it never grows past 6.
            row("a longer text: a paste over a selection") << 3 << "12[34]56" << "paste" << "ABC" << "12AB56";
            row("a longer text: a commit") << 3 << "123|456" << "commit" << "AB" << "123456";
        }
    }
    void limitCutsWhatComesIn()
    {
        QFETCH(bool, memo);
        QFETCH(int, limit);
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QString plain = before;
        // Strips the markers to get the text as code sets it.
        plain.remove(u'|').remove(u'[').remove(u']');
        // The first marker has nothing before it, so its index in `before` is also the position in
        // `plain`.
        const int start = int(before.indexOf(before.contains(u'[') ? u'[' : u'|'));
        // The '[' before ']' takes one place, hence the -1. For "1[2345]6", start is 1 and end is
        // 6 - 1 = 5, selecting "2345".
        const int end = before.contains(u'[') ? int(before.indexOf(u']')) - 1 : start;

        QLineEdit edit;
        ui::Memo memoBox;
        QWidget *box = memo ? static_cast<QWidget *>(&memoBox) : &edit;
        if (memo) {
            // The limit is set before the text, so the later check shows that text set by code is
            // never cut.
            memoBox.setMaxLength(limit);
            memoBox.setPlainText(plain);
            QTextCursor cursor(memoBox.document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            memoBox.setTextCursor(cursor);
        } else {
            ui::setTextLimit(&edit, limit);
            edit.setText(plain);
            // With start equal to end the length is 0, which only places the cursor.
            edit.setSelection(start, end - start);
        }
        auto textOf = [&] { return memo ? memoBox.toPlainText() : edit.text(); };
        QCOMPARE(textOf(), plain);

        if (how == "type") {
            typeText(box, text);
        } else if (how == "commit") {
            commitText(box, text);
        } else {
            QApplication::clipboard()->setText(text);
            // Both widgets take the clipboard text through their own paste().
            memo ? memoBox.paste() : edit.paste();
        }
        QCOMPARE(textOf(), after);
    }

    // An edit box's limit counts characters, a surrogate pair once, however the text comes in; a
    // cut never leaves half a pair, and the box's undo takes a cut step back.
    void editLimitKeepsCharactersWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("before");  // set by code, the cursor at its end
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // A character outside the basic plane, two UTF-16 units in a QString.
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        for (const char *how : {"type", "commit", "paste", "paste key", "menu"}) {
            // Limit 4 counts characters, not units: "1" plus three pairs fills it, and the fourth
            // pair is dropped whole.
            QTest::addRow("%s: cut after whole characters", how) << how << 4 << "" << "1" + face.repeated(4)
                                                                  << "1" + face.repeated(3);
            QTest::addRow("%s: a pair counts once", how) << how << 3 << "ab" << face + face << "ab" + face;
            QTest::addRow("%s: a longer text set by code stays", how) << how << 2 << face.repeated(3) << "x"
                                                                       << face.repeated(3);
        }
    }
    void editLimitKeepsCharactersWhole()
    {
        QFETCH(QString, how);
        QFETCH(int, limit);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QLineEdit edit;
        ui::setTextLimit(&edit, limit);
        edit.setText(before);
        QApplication::clipboard()->setText(text);
        if (how == "type") {
            // Steps over a surrogate pair as one key, so each typeAtOnce delivers a whole
            // character.
            for (qsizetype i = 0; i < text.size(); i += text[i].isHighSurrogate() ? 2 : 1)
                typeAtOnce(&edit, text.mid(i, text[i].isHighSurrogate() ? 2 : 1));
        } else if (how == "commit") {
            commitText(&edit, text);
        } else if (how == "paste") {
            edit.paste();
        } else if (how == "paste key") {
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            pasteFromMenu(&edit);
        }
        QCOMPARE(edit.text(), after);
        // One undo must bring back the text before the input, which shows that the cut happened
        // inside the same edit step.
        if (after != before && how != "paste") {  // paste() called by code is cut after the change
            edit.undo();
            QCOMPARE(edit.text(), before);
        }
    }

    // A character a key filter replaces counts against the limit like a typed one.
    void limitHoldsForReplacedCharacters_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::addColumn<bool>("committed");
        QTest::newRow("edit, typed") << false << false;
        QTest::newRow("edit, committed") << false << true;
        QTest::newRow("memo, typed") << true << false;
        QTest::newRow("memo, committed") << true << true;
    }
    void limitHoldsForReplacedCharacters()
    {
        QFETCH(bool, memo);
        QFETCH(bool, committed);
        // The filter uppercases each character before the limit is applied.
        const auto upper = [](QChar &key) { key = key.toUpper(); };
        QLineEdit edit;
        ui::Memo memoBox;
        QWidget *box = memo ? static_cast<QWidget *>(&memoBox) : &edit;
        if (memo) {
            memoBox.setMaxLength(16);
            ui::onKeyPress(&memoBox, upper);
        } else {
            ui::setTextLimit(&edit, 16);
            ui::onKeyPress(&edit, upper);
        }
        committed ? commitText(box, QString(20, u'e')) : typeText(box, QString(20, u'e'));
        // 20 'e' in, 16 'E' out: replaced characters are counted against the limit exactly like
        // typed ones.
        QCOMPARE(memo ? memoBox.toPlainText() : edit.text(), QString(16, u'E'));
    }

    void loweringALimitKeepsTheText()
    {
        ui::Memo memo;
        memo.setMaxLength(32);
        memo.setPlainText(QString(32, u'A'));
        // Lowering the limit below the current length must not shorten the text: the memo keeps 32
        // characters.
        memo.setMaxLength(16);
        QCOMPARE(memo.toPlainText().size(), 32);
        memo.moveCursor(QTextCursor::End);
        // Deleting is still allowed over the limit, 32 to 31.
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QCOMPARE(memo.toPlainText().size(), 31);

        QLineEdit edit;
        ui::setTextLimit(&edit, 6);
        edit.setText("123456");
        ui::setTextLimit(&edit, 3);
        QCOMPARE(edit.text(), QString("123456"));
        // Text set by code is never cut, even beyond the lowered limit of 3.
        edit.setText("1234567");
        QCOMPARE(edit.text(), QString("1234567"));
    }

    // Enter breaks a line with or without Shift or Ctrl: the memo's lines are its blocks.
    void memoBreaksALineOnEveryEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
    }
    void memoBreaksALineOnEveryEnter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ui::Memo memo;
        QTest::keyClicks(&memo, "ab");
        // Each Enter variant adds exactly one line break, so "ab", the break and "c" make two
        // blocks.
        QTest::keyClick(&memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(&memo, "c");
        QCOMPARE(memo.toPlainText(), QString("ab\nc"));
        QCOMPARE(memo.blockCount(), 2);
    }

    // Line separators and CR, CR LF pasted, dropped or committed become the memo's line breaks.
    void memoTakesLineSeparatorsAsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("committed");
        QTest::newRow("line separator") << QStringLiteral("1\u20282") << false;
        QTest::newRow("paragraph separator") << QStringLiteral("1\u20292") << false;
        QTest::newRow("CR LF") << QString("1\r\n2") << false;
        QTest::newRow("committed line separator") << QStringLiteral("1\u20282") << true;
    }
    void memoTakesLineSeparatorsAsLines()
    {
        QFETCH(QString, text);
        QFETCH(bool, committed);
        ui::Memo memo;
        // A limit of 3 fits "1", one break and "2". CR LF must become a single break before
        // counting, or "2" would be cut.
        memo.setMaxLength(3);
        if (committed) {
            commitText(&memo, text);
        } else {
            QApplication::clipboard()->setText(text);
            memo.paste();
        }
        QCOMPARE(memo.toPlainText(), QString("1\n2"));
        QCOMPARE(memo.blockCount(), 2);
    }

    void tabLeavesAMemo()
    {
        QWidget window;
        // No tab order is set, so creation order decides it: first, memo, last.
        auto *first = new QLineEdit(&window);
        auto *memo = new ui::Memo(&window);
        auto *last = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        memo->setFocus();
        // Tab and Backtab must move the focus out of the memo rather than insert a tab, which the
        // empty text checked below confirms.
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(memo->toPlainText(), QString());
    }
};

// QTEST_MAIN creates the QApplication and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEvents)
#include "tst_events.moc"
