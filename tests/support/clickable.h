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

// True once the widget is clickable, waiting for it with the fixture's own wait (`settleUntil`
// takes a predicate and returns whether it came to hold); false when it went first or never got
// its room. A widget already clickable is clicked at once, so the fixture's clock is not moved.
template <typename SettleUntil>
bool becomesClickable(const QPointer<QWidget>& w, SettleUntil settleUntil)
{
    return clickable(w) || (settleUntil([&] { return !w || clickable(w); }) && w);
}

} // namespace testsupport
