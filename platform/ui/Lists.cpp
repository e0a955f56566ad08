#include "Lists.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ui {

void selectItem(QComboBox *list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void selectItemText(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void fillList(QComboBox *list, const QStringList &items)
{
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

void setRadioChecked(QRadioButton *radio, bool checked)
{
    if (checked || !radio->isChecked()) {
        radio->setChecked(checked);
        return;
    }
    // Qt keeps the checked button of an exclusive set checked; lift the rule for the change.
    QButtonGroup *group = radio->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = radio->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

namespace {

// Qt's editable list selects the item matching its text when the box loses the focus or gets
// Enter. The box passes both events on to its line edit, whose signals are held meanwhile.
class TypedText : public QObject {
public:
    explicit TypedText(QComboBox *list) : QObject(list), list_(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (busy_ || !holdsMatch(event))
            return false;
        busy_ = true;
        {
            const QSignalBlocker blocker(list_->lineEdit());
            QCoreApplication::sendEvent(list_, event);
        }
        busy_ = false;
        event->accept();  // delivered, to the parents too where the box left it
        return true;
    }

private:
    static bool holdsMatch(const QEvent *event)
    {
        if (event->type() == QEvent::FocusOut)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

    QComboBox *list_;
    bool busy_ = false;
};

class WheelOnlyWithFocus : public QObject {
public:
    explicit WheelOnlyWithFocus(QComboBox *list) : QObject(list), list_(list)
    {
        // Qt's lists take the focus from the wheel, and would then turn with it.
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || list_->hasFocus())
            return false;
        event->ignore();
        return true;
    }

private:
    QComboBox *list_;
};

}  // namespace

void useTypedListText(QComboBox *list)
{
    if (!list->isEditable() || list->property("typedListText").toBool())
        return;
    list->setProperty("typedListText", true);
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
    new TypedText(list);
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, list, [list](const QString &text) {
        if (list->currentIndex() == -1)
            return;
        QLineEdit *edit = list->lineEdit();
        const int cursor = edit->cursorPosition();
        list->setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    });
}

void wheelOnlyWithFocus(QComboBox *list)
{
    if (list->property("wheelOnlyWithFocus").toBool())
        return;
    list->setProperty("wheelOnlyWithFocus", true);
    new WheelOnlyWithFocus(list);
}

void dropDownEightRows(QComboBox *list)
{
    list->setMaxVisibleItems(8);
}

}  // namespace ui
