// Helpers for the group page tests: the simulated reader's memory and a page's tab order.
#pragma once

#include "ReaderSim.h"

#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <cstdint>

inline std::uint8_t *memory(std::uint16_t address)
{
    return sim::parameters().data() + address;
}

// The named controls of `page` in the order the Tab key visits them; every button of a group of
// radio buttons stands in its place, though Tab stops on one of them only.
inline QStringList tabOrder(QWidget *page)
{
    QStringList out;
    QWidget *first = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (!first)
            first = w;
        const bool stop = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QRadioButton *>(w);
        if (page->isAncestorOf(w) && stop && !w->objectName().isEmpty() &&
            !out.contains(w->objectName()))
            out.append(w->objectName());
    }
    return out;
}
