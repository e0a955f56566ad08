/*
 * Builds the arrow control from two auto-repeating, unfocusable buttons whose clicks step a
 * position kept within min..max. setMin and setMax drag the other bound along, so min never
 * exceeds max, and each resize splits the height between the buttons.
 */
#include "UpDown.h"

#include <QToolButton>

#include <algorithm>

namespace ui {

UpDown::UpDown(QWidget *parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    for (QToolButton *button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    resize(17, 21);
    placeButtons();
}

void UpDown::setMin(int value)
{
    min_ = value;
    // Raising min above max pulls max up to it: min 150 with max 100 gives max 150 and position
    // 150.
    max_ = std::max(max_, min_);
    position_ = std::clamp(position_, min_, max_);
}

void UpDown::setMax(int value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    position_ = std::clamp(position_, min_, max_);
}

void UpDown::setPosition(int value)
{
    position_ = std::clamp(value, min_, max_);
}

void UpDown::stepUp()
{
    step(1, Up);
}

void UpDown::stepDown()
{
    step(-1, Down);
}

void UpDown::step(int delta, Button button)
{
    // At a bound the clamp gives back the same position, so a held button repeats without
    // emitting.
    const int next = std::clamp(position_ + delta, min_, max_);
    if (next == position_)
        return;
    position_ = next;
    emit clicked(button);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void UpDown::placeButtons()
{
    // An odd height gives the extra pixel to the down button: 21 splits into 10 and 11.
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

}  // namespace ui
