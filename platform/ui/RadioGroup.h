// A radio group: a group box holding one radio button per item, with an item index.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace ui {

// The buttons are laid out in columns, filled top to bottom, then left to right; they share the
// box's width and the height below its caption evenly. itemIndex is -1 when no item is selected.
// In a .ui file mark the items notr="true": uic then sets them before itemIndex.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return items_; }
    // New items keep the selection where it still exists, else the last item is selected.
    void setItems(const QStringList &items);
    int count() const { return int(buttons_.size()); }
    QRadioButton *button(int index) const;  // nullptr outside 0..count()-1

    int columns() const { return columns_; }
    void setColumns(int columns);  // 1 to 16

    int itemIndex() const;
    // -1 (or less) selects nothing; an index past the end selects the last item.
    void setItemIndex(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange();

    QStringList items_;
    QList<QRadioButton *> buttons_;
    QButtonGroup *group_;
    int columns_ = 1;
};

// Down and Right move the focus to the next radio button of the button's group in tab order, Up
// and Left to the previous one, round from the last to the first, skipping disabled and hidden
// ones, and check it. The group is the button's QButtonGroup, else the auto-exclusive radio
// buttons of its parent. The buttons of a RadioGroup have it already.
void walkRoundWithArrows(QRadioButton *radio);

// Only one button of the radio button's group is a tab stop: the checked one, or the group's first
// in tab order while none is checked; it follows every change of the checked button. The group is
// as for walkRoundWithArrows. Call again after the tab order changed. The buttons of a RadioGroup
// have it already.
void keepTabStopOnChecked(QRadioButton *radio);

}  // namespace ui
