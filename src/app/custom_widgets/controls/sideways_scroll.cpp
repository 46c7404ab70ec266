/*
 * Scrolls a single row sideways by wheel and keeps a chosen child in view. keepInView remembers
 * the child and its margin, so that each resize can place it again; inViewValue works out the bar
 * position for both.
 */
#include "app/custom_widgets/controls/sideways_scroll.h"

#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

void scrollSideways(QScrollBar* bar, const QWheelEvent* wheel)
{
    // Touchpads usually give pixels; an ordinary wheel gives none, so its angle is used, 120 for a
    // usual notch.
    QPoint delta = wheel->pixelDelta();
    if (delta.isNull())
        delta = wheel->angleDelta();
    const int d = delta.x() != 0 ? delta.x() : delta.y();
    // A positive turn moves towards the start: from 200, a notch of 120 leads to 80.
    bar->setValue(std::clamp(bar->value() - d, bar->minimum(), bar->maximum()));
}

SidewaysScrollArea::SidewaysScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void SidewaysScrollArea::setRow(QWidget* row)
{
    setWidget(row);
    // Must follow setWidget, which turns the background fill on.
    row->setAutoFillBackground(false);
}

void SidewaysScrollArea::wheelEvent(QWheelEvent* event)
{
    scrollSideways(horizontalScrollBar(), event);
    // Accepted even at the end of the row, so a page around it does not start scrolling instead.
    event->accept();
}

int SidewaysScrollArea::inViewValue(QWidget* child, int margin) const
{
    QScrollBar* bar = horizontalScrollBar();
    const int left = widget() ? child->mapTo(widget(), QPoint(0, 0)).x() : child->x();
    int target = bar->value();
    // Moves no further than needed. With a view of 300 at 0, a child at 350 that is 80 wide and a
    // margin of 10 give 350 + 80 + 10 - 300 = 140.
    if (left - margin < target)
        target = left - margin;
    else if (left + child->width() + margin > target + viewport()->width())
        target = left + child->width() + margin - viewport()->width();
    return std::clamp(target, bar->minimum(), bar->maximum());
}

void SidewaysScrollArea::keepInView(QWidget* child, int margin, fw::Millis glide)
{
    // Stored before the visibility check, so a hidden area still places the child when it gets its
    // size.
    m_inView = child;
    m_inViewMargin = margin;
    if (!child || !isVisible())
        return;
    QScrollBar* bar = horizontalScrollBar();
    const int target = inViewValue(child, margin);
    if (glide.count() <= 0 || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    if (!m_glide)
        m_glide = std::make_unique<KitMotion>(bar->value(), [bar](qreal v) { bar->setValue(qRound(v)); });
    // The wheel may have moved the bar since the last glide, so each glide starts from where the
    // bar stands now.
    m_glide->jumpTo(bar->value());
    m_glide->animateTo(target, glide, QEasingCurve::OutCubic);
}

void SidewaysScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A running glide is left to finish; setting the bar here would make it jump.
    if (m_inView && !(m_glide && m_glide->running()))
        horizontalScrollBar()->setValue(inViewValue(m_inView, m_inViewMargin));
}
