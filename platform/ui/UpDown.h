// An up-down control: a pair of arrow buttons with a position of its own, tied to no box.
#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition)
public:
    enum Button { Up, Down };
    Q_ENUM(Button)

    explicit UpDown(QWidget *parent = nullptr);

    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value);  // kept within min..max; reports no click

    // What a press of a button does: moves the position by one within min..max (no
    // wrap-around) and reports the click only when the position moved.
    void stepUp();
    void stepDown();

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void clicked(ui::UpDown::Button button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta, Button button);
    void placeButtons();

    QToolButton *up_;
    QToolButton *down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace ui
