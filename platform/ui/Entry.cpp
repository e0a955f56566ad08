#include "Entry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

namespace {

class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(QLineEdit *edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusOut) {
            kept_ = away;
            return false;
        }
        // Qt selects only on Tab and Shift+Tab, and not at all when a part is selected already.
        if (away ? !kept_ : reason != Qt::MouseFocusReason)
            edit_->selectAll();
        kept_ = false;
        return false;
    }

private:
    QLineEdit *edit_;
    bool kept_ = false;  // the box lost the focus to another window or a pop-up menu only
};

}  // namespace

void selectTextOnEntry(QLineEdit *edit)
{
    if (edit->property("selectTextOnEntry").toBool())
        return;
    edit->setProperty("selectTextOnEntry", true);
    new SelectOnEntry(edit);
}

}  // namespace ui
