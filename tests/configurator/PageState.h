// What a page's controls show, for comparing a page before and after a round trip.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

// One line per box, check box, radio button and list: name, value, enabled state.
inline QStringList pageState(const QWidget *page)
{
    QStringList out;
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        QString value;
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            value = e->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            value = b->isChecked() ? "checked" : "unchecked";
        else if (const auto *l = qobject_cast<const QComboBox *>(w))
            value = QString::number(l->currentIndex());
        else if (const auto *m = qobject_cast<const QPlainTextEdit *>(w))
            value = m->toPlainText();
        else
            continue;
        out.append(QStringLiteral("%1 %2 %3").arg(w->objectName(), value, w->isEnabled() ? "on" : "off"));
    }
    out.sort();
    return out;
}
