#include "RadioGroup.h"

#include "Helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace ui {

namespace {

// The whole cell of an item answers a click, not only its circle and caption.
class GroupButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// Whether `w` is a button of the radio button's group: the same QButtonGroup, else an
// auto-exclusive radio button of the same parent. The button itself is one, also while
// setRadioChecked lifts its auto-exclusive rule to uncheck it.
bool inGroupOf(const QRadioButton *radio, const QWidget *w)
{
    if (w == radio)
        return true;
    const auto *other = qobject_cast<const QRadioButton *>(w);
    if (!other)
        return false;
    if (radio->group())
        return other->group() == radio->group();
    return other->autoExclusive() && !other->group() && other->parentWidget() == radio->parentWidget();
}

class ArrowWalk : public QObject {
public:
    explicit ArrowWalk(QRadioButton *radio) : QObject(radio), radio_(radio) { radio->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || (!radio_->group() && !radio_->autoExclusive()))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        bool forward = true;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            forward = false;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            break;
        default:
            return false;
        }
        const QWidget *window = radio_->window();
        for (QWidget *w = step(radio_, forward); w != radio_; w = step(w, forward)) {
            if (!inGroupOf(radio_, w) || !w->isEnabled() || !w->isVisibleTo(window))
                continue;
            auto *next = static_cast<QRadioButton *>(w);
            next->setFocus(Qt::OtherFocusReason);
            if (!next->isChecked())
                next->click();
            break;
        }
        return true;
    }

private:
    // The focus chain is a ring through the whole window: the walk comes round.
    static QWidget *step(QWidget *w, bool forward) { return forward ? w->nextInFocusChain() : w->previousInFocusChain(); }

    QRadioButton *radio_;
};

// Keeps the group's one tab stop on its checked button, or on its first one when none is checked.
class TabStop : public QObject {
public:
    explicit TabStop(QRadioButton *radio) : QObject(radio), radio_(radio)
    {
        connect(radio, &QAbstractButton::toggled, this, &TabStop::place);
        // Qt makes a button that takes the focus its group's tab stop.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now == radio_)
                place();
        });
    }

    void place() const
    {
        // The group's buttons in tab order: the window's focus chain from its start.
        QWidget *const window = radio_->window();
        QList<QRadioButton *> buttons;
        QWidget *w = window;
        do {
            if (inGroupOf(radio_, w))
                buttons.append(static_cast<QRadioButton *>(w));
            w = w->nextInFocusChain();
        } while (w != window);
        if (buttons.isEmpty())
            return;
        const auto checked = std::find_if(buttons.cbegin(), buttons.cend(),
                                          [](const QRadioButton *b) { return b->isChecked(); });
        const QRadioButton *stop = checked != buttons.cend() ? *checked : buttons.first();
        for (QRadioButton *button : buttons) {
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

private:
    QRadioButton *radio_;
};

}  // namespace

void keepTabStopOnChecked(QRadioButton *radio)
{
    TabStop *stop = helperOf<TabStop>(radio);
    if (!stop)
        stop = new TabStop(radio);
    stop->place();
}

void walkRoundWithArrows(QRadioButton *radio)
{
    if (radio->property("walkRoundWithArrows").toBool())
        return;
    radio->setProperty("walkRoundWithArrows", true);
    new ArrowWalk(radio);
}

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
}

void RadioGroup::setItems(const QStringList &items)
{
    const int selected = itemIndex();
    items_ = items;
    while (count() > items_.size())
        delete buttons_.takeLast();
    for (int i = 0; i < items_.size(); ++i) {
        if (i == count()) {
            auto *button = new GroupButton(this);
            group_->addButton(button, i);
            walkRoundWithArrows(button);
            keepTabStopOnChecked(button);
            buttons_.append(button);
            button->show();
        }
        buttons_[i]->setText(items_[i]);
    }
    arrange();
    setItemIndex(selected);
}

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

void RadioGroup::setColumns(int columns)
{
    columns_ = std::clamp(columns, 1, 16);
    arrange();
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    index = std::min(index, count() - 1);
    if (index < 0) {
        // An exclusive group cannot uncheck its last checked button.
        if (QAbstractButton *checked = group_->checkedButton()) {
            group_->setExclusive(false);
            checked->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    buttons_[index]->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrange();
}

void RadioGroup::arrange()
{
    if (buttons_.isEmpty())
        return;
    const int lineHeight = fontMetrics().height();
    const int perColumn = (count() + columns_ - 1) / columns_;
    const int buttonWidth = (width() - 10) / columns_;
    const int below = height() - lineHeight - 5;
    const int buttonHeight = below / perColumn;
    const int top = lineHeight + 1 + (below % perColumn) / 2;
    for (int i = 0; i < count(); ++i)
        buttons_[i]->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + top,
                                 buttonWidth, buttonHeight);
}

}  // namespace ui
