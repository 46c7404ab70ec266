#include "app/custom_widgets/controls/sideways_scroll.h"

#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

void scrollSideways(QScrollBar* bar, const QWheelEvent* wheel)
{
    QPoint delta = wheel->pixelDelta();
    if (delta.isNull())
        delta = wheel->angleDelta();
    const int d = delta.x() != 0 ? delta.x() : delta.y();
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
    row->setAutoFillBackground(false);
}

void SidewaysScrollArea::wheelEvent(QWheelEvent* event)
{
    scrollSideways(horizontalScrollBar(), event);
    event->accept();
}

void SidewaysScrollArea::keepInView(QWidget* child, int margin)
{
    m_inView = child;
    m_inViewMargin = margin;
    if (child && isVisible())
        ensureWidgetVisible(child, margin, 0);
}

void SidewaysScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_inView)
        ensureWidgetVisible(m_inView, m_inViewMargin, 0);
}
