// Whether a person could click a widget now. A widget just built is visible before the layout
// waiting to run gives it its size: for that moment it is zero pixels high, and a click at its
// centre lands outside it and is lost, as a tap on a panel still being drawn is.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace testsupport {

// Shown and, once the pending layouts have run, given a place of its own on screen.
inline bool clickable(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QPointer<QWidget> w(widget);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return w && w->isVisible() && !w->rect().isEmpty();
}

} // namespace testsupport
