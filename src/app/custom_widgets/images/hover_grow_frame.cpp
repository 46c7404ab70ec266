/*
 * Turns hover events into an animated scale and resizes the child picture to match. m_scale calls
 * place() as it changes, and place() centres the picture in a frame whose fixed size was worked
 * out once, in the constructor, from room().
 */
#include "app/custom_widgets/images/hover_grow_frame.h"

#include <QtCore/QEvent>

#include <algorithm>
#include <cmath>

HoverGrowFrame::HoverGrowFrame(QWidget* picture, QSize size, qreal scale, fw::Millis duration, QWidget* parent)
    : QWidget(parent),
      m_picture(picture),
      m_size(size),
      m_grown(std::max<qreal>(1, scale)),
      m_duration(duration),
      m_scale(1, [this](qreal) { place(); })
{
    // Without this attribute Qt sends the widget no HoverEnter or HoverLeave.
    setAttribute(Qt::WA_Hover);
    m_picture->setParent(this);
    const int side = room();
    setFixedSize(m_size.width() + 2 * side, m_size.height() + 2 * side);
    place();
}

int HoverGrowFrame::room() const
{
    const int longer = std::max(m_size.width(), m_size.height());
    // Half the growth of the longer side, rounded up and used on all sides. A 100 by 60 picture at
    // scale 1.25 gives 12.5, so 13: the frame is 126 by 86 and the grown picture 125 by 75.
    return int(std::ceil(longer * (m_grown - 1) / 2));
}

bool HoverGrowFrame::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        m_hovered = event->type() == QEvent::HoverEnter;
        m_scale.animateTo(m_hovered ? m_grown : 1.0, m_duration, QEasingCurve::OutCubic);
    }
    return QWidget::event(event);
}

void HoverGrowFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void HoverGrowFrame::place()
{
    const qreal scale = m_scale.value();
    const QSize shown(qRound(m_size.width() * scale), qRound(m_size.height() * scale));
    QRect box(QPoint(0, 0), shown);
    box.moveCenter(rect().center());
    // The picture draws at its own fixed size, so it is given the size it is shown at.
    m_picture->setFixedSize(shown);
    m_picture->setGeometry(box);
}
