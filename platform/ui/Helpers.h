// The helper objects that give windows and controls their behaviour.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace ui {

// The helper of type `Helper` that `owner` holds as a child, if any.
template <typename Helper>
Helper *helperOf(const QObject *owner)
{
    for (QObject *child : owner->children())
        if (auto *helper = dynamic_cast<Helper *>(child))
            return helper;
    return nullptr;
}

// The one application event filter of type `Filter`, made and installed on first use; it serves
// every window. A filter installed while another application filter runs (a window made by a key
// handler) would make Qt pass that event to the running one again, so there is never a second.
template <typename Filter>
Filter *applicationFilter()
{
    static QPointer<Filter> filter;
    if (!filter) {
        filter = new Filter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}

}  // namespace ui
