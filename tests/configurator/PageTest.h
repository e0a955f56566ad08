// Helpers for the group page tests: the simulated reader's memory and a page's tab order.
#pragma once

#include "ReaderSim.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

inline std::uint8_t *memory(std::uint16_t address)
{
    return sim::parameters().data() + address;
}

// The named controls of `page` in the order the Tab key visits them.
inline QStringList tabOrder(QWidget *page)
{
    QStringList out;
    QWidget *first = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (!first)
            first = w;
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
            !out.contains(w->objectName()))
            out.append(w->objectName());
    }
    return out;
}
