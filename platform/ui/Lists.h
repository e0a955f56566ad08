// Drop-down lists and radio buttons as the window library has them, where Qt differs.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QRadioButton;

namespace ui {

// Selects item `index`; an index outside the list leaves no item selected (the box shows nothing).
void selectItem(QComboBox *list, int index);
// Selects the item whose text is exactly `text`, or none when no item has it.
void selectItemText(QComboBox *list, const QString &text);
// Replaces the items; nothing is selected afterwards.
void fillList(QComboBox *list, const QStringList &items);

// Checks or unchecks a radio button. Unchecking the checked one works and checks no other.
void setRadioChecked(QRadioButton *radio, bool checked);

// An editable list keeps the text typed into it and has no selection until the next pick:
// nothing completes the text, no item is added, and neither leaving the box nor Enter selects
// an item that matches the text.
void useTypedListText(QComboBox *list);

// The wheel turns the list only while it has the focus; over a list without it the wheel changes
// nothing there and passes on to the list's parents.
void wheelOnlyWithFocus(QComboBox *list);

// The list drops down at most eight rows high, with a scroll bar for the others (the window style
// has every list drop down below its box, where the row count holds).
void dropDownEightRows(QComboBox *list);

}  // namespace ui
