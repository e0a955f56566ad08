#include "Events.h"
#include "Lists.h"
#include "TestSupport.h"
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
        box = new QCheckBox(this);
        radio1 = new QRadioButton(this);
        radio2 = new QRadioButton(this);
        group = new QGroupBox(this);
        inner1 = new QLineEdit(group);
        inner2 = new QLineEdit(group);
        outside = new QLineEdit(this);
        list = new QComboBox(this);
        list->addItems({"任意站", "站1", "站2", "站3"});
        editable = new QComboBox(this);
        editable->setEditable(true);
        editable->addItems({"任意站", "站1", "站2", "站3"});
        editable->setCurrentIndex(-1);
        setTabOrder(box, radio1);
        setTabOrder(radio1, radio2);
        setTabOrder(radio2, inner1);
        setTabOrder(inner1, inner2);
        setTabOrder(inner2, outside);
        setTabOrder(outside, list);
        setTabOrder(list, editable);
    }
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
    void checkBoxOnEveryChange()
    {
        Window w;
        w.box->setObjectName("box");
        ui::onClick(w.box, &w, &Window::handler);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.box->setChecked(true);
        w.box->setChecked(true);  // no change
        QTest::mouseClick(w.box, Qt::LeftButton);
        QCOMPARE(w.calls, (QStringList{"box", "box"}));
    }

    void radioOnlyWhenChecked()
    {
        Window w;
        w.radio1->setObjectName("r1");
        w.radio2->setObjectName("r2");
        ui::onClick(w.radio1, &w, &Window::handler);
        ui::onClick(w.radio2, &w, &Window::handler);
        w.radio1->setChecked(true);
        w.radio2->setChecked(true);  // unchecks r1: no call for it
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
        ui::onChange(w.outside, [&](QObject *sender) {
            QCOMPARE(sender, w.outside);
            ++count;
        });
        w.outside->setText("12");
        w.outside->setText("12");
        QTest::keyClicks(w.outside, "3");
        QCOMPARE(count, 2);
    }

    // A handler that sets its own box's text runs once more on the new text.
    void editHandlerReplacingItsText()
    {
        Window w;
        QStringList seen;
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
        w.list->setCurrentIndex(2);
        QCOMPARE(count, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.list->setFocus();
        QTest::keyClick(w.list, Qt::Key_Down);
        QCOMPARE(count, 1);
        QCOMPARE(w.list->currentIndex(), 3);
    }

    void editableListTypedTextHasNoSelection()
    {
        Window w;
        QList<int> indexes;
        ui::onChange(w.editable, [&](QObject *) { indexes.append(w.editable->currentIndex()); });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.editable->setFocus();
        typeText(w.editable, "站3");
        QCOMPARE(w.editable->currentText(), QString("站3"));
        w.outside->setFocus();  // leaving the box selects nothing
        QCOMPARE(w.editable->currentIndex(), -1);
        QCOMPARE(w.editable->currentText(), QString("站3"));
        w.editable->setFocus();
        QTest::keyClick(w.editable, Qt::Key_Return);
        QCOMPARE(w.editable->currentIndex(), -1);
        QCOMPARE(w.editable->count(), 4);
        QCOMPARE(indexes, (QList<int>{-1, -1}));

        // "站" is not completed to "站1"; a pick after a selection, then typing, selects nothing.
        w.editable->setCurrentIndex(1);
        w.editable->lineEdit()->clear();
        typeText(w.editable, "站");
        QCOMPARE(w.editable->currentText(), QString("站"));
        QCOMPARE(w.editable->currentIndex(), -1);
    }

    void containerExit()
    {
        Window w;
        w.group->setObjectName("group");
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
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window gets the focus back when the window system says so.
        QTRY_VERIFY((w.inner2->setFocus(), QApplication::focusWidget() == w.inner2));
        QVERIFY(w.calls.isEmpty());

        w.outside->setFocus();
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
        ui::focusNextControl(&w);
        QCOMPARE(QApplication::focusWidget(), w.outside);
        QCOMPARE(w.outside->selectedText(), QString("old"));
        w.list->setEnabled(false);  // disabled controls are passed over
        ui::focusNextControl(&w);
        QCOMPARE(QApplication::focusWidget(), w.editable);
    }

    void listSemantics()
    {
        QComboBox list;
        ui::fillList(&list, {"-110", "-100", "-90"});
        QCOMPARE(list.currentIndex(), -1);
        ui::selectItem(&list, 1);
        QCOMPARE(list.currentIndex(), 1);
        ui::selectItem(&list, 3);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        ui::selectItem(&list, 2);
        ui::selectItemText(&list, "-95");
        QCOMPARE(list.currentIndex(), -1);
        ui::selectItemText(&list, "-100");
        QCOMPARE(list.currentIndex(), 1);
    }

    // Every binding runs its handler through the error-box wrapper.
    void conversionErrorsEndInTheErrorBox()
    {
        ErrorBoxes errors;
        Window w;
        const auto failing = [](QObject *) { ui::StrToInt("x"); };
        ui::onClick(w.box, failing);
        ui::onClick(w.radio1, failing);
        ui::onChange(w.outside, failing);
        ui::onChange(w.list, failing);
        w.box->setChecked(true);
        w.radio1->setChecked(true);
        w.outside->setText("1");
        w.list->activated(0);
        QCOMPARE(errors.texts.size(), 4);
        QCOMPARE(errors.texts.first(), QString("'x' is not a valid integer value."));
    }

    void inputMethodTextThroughTheKeyFilter()
    {
        Window w;
        ui::onKeyPress(w.outside, [](QChar &key) {
            if (key != QChar(8) && !(key >= u'0' && key <= u'9'))
                key = QChar();
        });
        commitText(w.outside, "a1-");
        QCOMPARE(w.outside->text(), QString("1"));
        commitText(w.outside, "２3");  // a full-width digit is no digit
        QCOMPARE(w.outside->text(), QString("13"));
    }

    void memoKeyFilterSeesEnter()
    {
        QPlainTextEdit memo;
        QString seen;
        ui::onKeyPress(&memo, [&](QChar &key) {
            seen += key.unicode() == 13 ? QChar(u'|') : key;
            if (key.unicode() == 13)
                key = QChar();
            else if (key >= u'a' && key <= u'f')
                key = key.toUpper();
        });
        QTest::keyClicks(&memo, "ab");
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, "c");
        QCOMPARE(seen, QString("ab|c"));
        QCOMPARE(memo.toPlainText(), QString("ABC"));
        commitText(&memo, "d");
        QCOMPARE(memo.toPlainText(), QString("ABCD"));
    }

    void memoLimitNeverShortens()
    {
        ui::Memo memo;
        memo.setPlainText(QString(32, u'A'));
        memo.setMaxLength(16);
        QCOMPARE(memo.toPlainText().size(), 32);
        memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo, "B");
        QCOMPARE(memo.toPlainText().size(), 32);
        QTest::keyClick(&memo, Qt::Key_Backspace);  // shortening works
        QCOMPARE(memo.toPlainText().size(), 31);

        memo.clear();
        QTest::keyClicks(&memo, QString(20, u'1'));
        QCOMPARE(memo.toPlainText(), QString(16, u'1'));

        memo.clear();
        QTest::keyClicks(&memo, "12");
        QApplication::clipboard()->setText(QString(15, u'F'));
        memo.paste();  // 17 characters: refused whole
        QCOMPARE(memo.toPlainText(), QString("12"));
        QApplication::clipboard()->setText(QString(14, u'F'));
        memo.paste();
        QCOMPARE(memo.toPlainText().size(), 16);
        commitText(&memo, "9");
        QCOMPARE(memo.toPlainText().size(), 16);
    }

    void editLimitNeverShortens()
    {
        QLineEdit edit;
        edit.setText("123456");
        ui::setTextLimit(&edit, 3);
        QCOMPARE(edit.text(), QString("123456"));
        edit.end(false);
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), QString("123456"));
        edit.clear();
        QTest::keyClicks(&edit, "12345");
        QCOMPARE(edit.text(), QString("123"));
        edit.clear();
        QApplication::clipboard()->setText("4567");
        edit.paste();
        QCOMPARE(edit.text(), QString());
    }
};

QTEST_MAIN(TestEvents)
#include "tst_events.moc"
