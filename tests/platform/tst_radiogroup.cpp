/*
 * Checks ui::RadioGroup, which lays out one radio button per item and tracks the checked item as
 * an index. It also checks the tab stops of radio buttons in a window set up with
 * ui::setupWindowRules. GroupWindow places three radio buttons between two line edits, as a
 * RadioGroup, as members of a QButtonGroup or as plain siblings. tabStop reports where Tab and
 * Shift+Tab land from either side. The other tests use a RadioGroup alone to check index clamping,
 * item replacement, arrow keys, the column layout and clicks.
 */
#include "Focus.h"
#include "Lists.h"
#include "RadioGroup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A box, a group of three radio buttons, a box; the group as `kind` makes it.
struct GroupWindow {
    explicit GroupWindow(const QString &kind)
    {
        // before and after already exist here, created by their member initializers. Adding them
        // to the layout makes the window their parent.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        if (kind == "RadioGroup") {
            auto *group = new ui::RadioGroup;
            group->setItems({"0", "1", "2"});
            group->setMinimumHeight(90);
            layout->addWidget(group);
            // RadioGroup builds its own buttons, and keeping pointers to them lets all three kinds
            // be driven the same way.
            for (int i = 0; i < 3; ++i)
                buttons.append(group->button(i));
        } else {
            auto *box = new QWidget;
            auto *inner = new QVBoxLayout(box);
            auto *group = new QButtonGroup(box);
            for (int i = 0; i < 3; ++i) {
                buttons.append(new QRadioButton(QString::number(i)));
                inner->addWidget(buttons.last());
                // For "parent" the buttons share only their parent widget. For "QButtonGroup" they
                // are also joined in a group.
                if (kind == "QButtonGroup")
                    group->addButton(buttons.last());
            }
            layout->addWidget(box);
        }
        layout->addWidget(after);
        ui::setupWindowRules(&window);
        window.show();
        window.activateWindow();
        // A constructor cannot report a QTest failure, so an inactive window stops the whole run
        // with qFatal.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    // Where Tab from the box before and Shift+Tab from the box after stop, or null when not the same.
    QRadioButton *tabStop()
    {
        // Each direction starts from an explicit setFocus, so the result does not depend on where
        // the focus was before.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget *forward = QApplication::focusWidget();
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
        // The result is null when the two directions disagree, or when they agree on a widget that
        // is not a radio button.
        return forward == QApplication::focusWidget() ? qobject_cast<QRadioButton *>(forward) : nullptr;
    }

    QWidget window;
    QLineEdit *before = new QLineEdit;
    QLineEdit *after = new QLineEdit;
    QList<QRadioButton *> buttons;
};

}  // namespace

class TestRadioGroup : public QObject {
    Q_OBJECT
private slots:
    void itemIndex_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 2 << 2;
        QTest::newRow("past the end: the last") << 7 << 2;
        QTest::newRow("none") << -1 << -1;
        QTest::newRow("below -1: none") << -5 << -1;
    }
    void itemIndex()
    {
        QFETCH(int, set);
        QFETCH(int, index);
        ui::RadioGroup group;
        QCOMPARE(group.itemIndex(), -1);
        group.setItems({"a", "b", "c"});
        QCOMPARE(group.itemIndex(), -1);
        // Index 1 is chosen first so that the negative rows show an existing choice being cleared.
        group.setItemIndex(1);
        group.setItemIndex(set);
        QCOMPARE(group.itemIndex(), index);
        // Only the button at the resulting index is checked, and with -1 no button is.
        for (int i = 0; i < group.count(); ++i)
            QCOMPARE(group.button(i)->isChecked(), i == index);
    }

    void items()
    {
        ui::RadioGroup group;
        group.setItems({"闭合", "断开", "x"});
        QCOMPARE(group.count(), 3);
        QCOMPARE(group.button(1)->text(), QString("断开"));
        // With three items, index 3 is past the end and gives null.
        QCOMPARE(group.button(3), nullptr);
        group.setItemIndex(2);
        group.setItems({"p", "q"});  // the selected item is gone: the last one takes over
        QCOMPARE(group.items(), (QStringList{"p", "q"}));
        QCOMPARE(group.count(), 2);
        QCOMPARE(group.itemIndex(), 1);
        group.setItemIndex(0);
        // Growing the list keeps index 0 chosen.
        group.setItems({"p", "q", "r", "s"});
        QCOMPARE(group.itemIndex(), 0);
        QCOMPARE(group.button(3)->text(), QString("s"));
        group.setItems({});
        QCOMPARE(group.itemIndex(), -1);
    }

    // The arrow keys walk the items in their order and round, not by the cells' places; they
    // skip a disabled item and check the one they reach.
    void arrowsWalkRound()
    {
        ui::RadioGroup group;
        group.resize(230, 110);
        // Items fill each column top to bottom, so 0 and 1 form the first column and 2 and 3 the
        // second. Down from 1 to 3 therefore crosses columns.
        group.setColumns(2);
        group.setItems({"0", "1", "2", "3"});
        group.button(2)->setEnabled(false);
        group.setItemIndex(0);
        group.show();
        QVERIFY(QTest::qWaitForWindowActive(&group));
        group.button(0)->setFocus();
        // Down from 0 reaches 1, skips the disabled 2 to reach 3, and wraps to 0. Each step moves
        // the focus and checks the item it reaches.
        for (int i : {1, 3, 0}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), group.button(i));
            QCOMPARE(group.itemIndex(), i);
        }
        // Up from 0 wraps to 3, skips 2 to reach 1, then goes back to 0.
        for (int i : {3, 1, 0}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(QApplication::focusWidget(), group.button(i));
            QCOMPARE(group.itemIndex(), i);
        }
    }

    // Only the checked button of a group is a tab stop, the first while none is checked, whatever
    // button had the focus last.
    void tabStopsOnTheChecked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("radio buttons of one parent") << "parent";
        QTest::newRow("button group") << "QButtonGroup";
        QTest::newRow("radio group") << "RadioGroup";
    }
    void tabStopsOnTheChecked()
    {
        QFETCH(QString, kind);
        GroupWindow w(kind);
        QList<QRadioButton *> &b = w.buttons;
        QCOMPARE(w.tabStop(), b[0]);  // none checked
        b[2]->setChecked(true);
        QCOMPARE(w.tabStop(), b[2]);
        b[1]->setFocus();  // the focus alone makes no tab stop
        QCOMPARE(w.tabStop(), b[2]);
        // A click near the left edge of b[1] checks it, and b[1] becomes the stop.
        QTest::mouseClick(b[1], Qt::LeftButton, {}, QPoint(6, b[1]->height() / 2));
        QCOMPARE(w.tabStop(), b[1]);
        // Unchecking the only checked button leaves none checked, so the first button is the stop
        // again.
        ui::setRadioChecked(b[1], false);
        QCOMPARE(w.tabStop(), b[0]);
        b[0]->setEnabled(false);  // a disabled first button: Tab passes the group
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
    }

    // Items fill a column top to bottom before the next column; the cells share the box.
    void columns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("column");  // of each item
        QTest::addColumn<QList<int>>("row");
        QTest::newRow("4 in 2") << 4 << 2 << QList<int>{0, 0, 1, 1} << QList<int>{0, 1, 0, 1};
        QTest::newRow("5 in 2") << 5 << 2 << QList<int>{0, 0, 0, 1, 1} << QList<int>{0, 1, 2, 0, 1};
        QTest::newRow("3 in 1") << 3 << 1 << QList<int>{0, 0, 0} << QList<int>{0, 1, 2};
        QTest::newRow("2 in 3") << 2 << 3 << QList<int>{0, 1} << QList<int>{0, 0};
    }
    void columns()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(QList<int>, column);
        QFETCH(QList<int>, row);
        ui::RadioGroup group;
        group.resize(230, 110);
        group.setColumns(columns);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QString::number(i));
        group.setItems(names);
        // The width minus 10 is shared evenly, and cells start 8 from the left. With 230 and two
        // columns each cell is 110 wide, so column 1 starts at 118.
        const int width = (230 - 10) / columns;
        const QRect first = group.button(0)->geometry();
        QCOMPARE(first.width(), width);
        QVERIFY(first.top() > 0);
        for (int i = 0; i < count; ++i) {
            const QRect cell = group.button(i)->geometry();
            QCOMPARE(cell.left(), 8 + column[i] * width);
            // Row r sits r cell heights below the first cell. With 5 items in 2 columns, items 0
            // to 2 fill column 0 and items 3 and 4 fill column 1.
            QCOMPARE(cell.top(), first.top() + row[i] * first.height());
            QVERIFY(cell.bottom() < 110);
        }
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        group.resize(430, 110);  // the cells follow the box
        // Once the group is shown, a resize to 430 gives each of two columns a width of 210.
        QCOMPARE(group.button(0)->width(), (430 - 10) / columns);
    }

    void columnsClamped()
    {
        ui::RadioGroup group;
        group.setColumns(0);
        // The column count is clamped to the range 1 to 16.
        QCOMPARE(group.columns(), 1);
        group.setColumns(40);
        QCOMPARE(group.columns(), 16);
    }

    void clickAnywhereInTheCell()
    {
        ui::RadioGroup group;
        group.resize(230, 110);
        group.setColumns(2);
        group.setItems({"上", "下", "左", "右"});
        group.setItemIndex(0);
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        QRadioButton *right = group.button(3);
        // The click lands 3 pixels from the right edge of the last cell. It must still check item
        // 3 and uncheck item 0.
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(right->width() - 3, right->height() / 2));
        QCOMPARE(group.itemIndex(), 3);
        QVERIFY(!group.button(0)->isChecked());
    }
};

QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
