// Whether a text shows whole in its control, and whether a panel fills its page.
#pragma once

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QWidget>

// The width in which a line edit draws its text: the style's contents rectangle of the frame,
// less the text margins and the 2 pixels that QLineEdit keeps on each side.
inline int textAreaWidth(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    constexpr int lineEditMargin = 2;
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * lineEditMargin;
}

// The edit scrolls its text once the text and the cursor after it are wider than its text area.
inline bool showsWhole(const QLineEdit *edit, const QString &text)
{
    return qRound(QFontMetricsF(edit->font()).horizontalAdvance(text)) + 1 <= textAreaWidth(edit);
}

// A list view's cell elides a text wider than its column less the item padding on each side.
inline bool showsWhole(const QTableView *view, int column, const QString &text)
{
    const int padding = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return QFontMetricsF(view->font()).horizontalAdvance(text) <= view->horizontalHeader()->sectionSize(column) - 2 * padding;
}

// A widget laid out to fill its parent exactly (an aligned panel filling its page).
inline bool fillsParent(const QWidget *widget)
{
    return widget->geometry() == widget->parentWidget()->contentsRect();
}
