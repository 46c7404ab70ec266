#include "app/custom_widgets/images/zoom_pan_frame.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

ZoomPanFrame::ZoomPanFrame(QWidget* content, QWidget* parent)
    : QWidget(parent),
      m_content(content)
{
    setObjectName(QStringLiteral("zoomPanFrame"));
    m_content->setParent(this);
    // Wheel and drag belong to the frame, whatever the content would do with them.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->show();
    place();
}

void ZoomPanFrame::resetView()
{
    m_scale = kMinScale;
    m_offset = {};
    place();
}

void ZoomPanFrame::zoomAbout(double factor, QPointF anchor)
{
    double next = std::clamp(m_scale * factor, kMinScale, kMaxScale);
    // Out by as many notches as in lands on the fitted size, not a hair above it.
    if (next < kMinScale * (1 + 1e-9))
        next = kMinScale;
    if (next == m_scale)
        return;
    // The point under the pointer stays under it.
    const double ratio = next / m_scale;
    m_offset = anchor - (anchor - m_offset) * ratio;
    m_scale = next;
    place();
}

// Sizes the content to the scaled frame and keeps it covering the frame: at the fitted size it
// sits at the origin, larger it can move only as far as its own edges.
void ZoomPanFrame::place()
{
    if (m_scale <= kMinScale) {
        m_scale = kMinScale;
        m_offset = {};
    }
    const QSizeF scaled = QSizeF(size()) * m_scale;
    const double minX = std::min(0.0, width() - scaled.width());
    const double minY = std::min(0.0, height() - scaled.height());
    m_offset.setX(std::clamp(m_offset.x(), minX, 0.0));
    m_offset.setY(std::clamp(m_offset.y(), minY, 0.0));
    m_content->setGeometry(QRect(m_offset.toPoint(), scaled.toSize()));
    setCursor(m_scale > kMinScale ? (m_dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor) : Qt::ArrowCursor);
}

void ZoomPanFrame::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    zoomAbout(std::pow(kStepPerNotch, delta / 120.0), event->position());
    event->accept();
}

void ZoomPanFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_scale <= kMinScale) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position();
    m_offsetAtDrag = m_offset;
    place();
    event->accept();
}

void ZoomPanFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_offset = m_offsetAtDrag + (event->position() - m_dragFrom);
    place();
    event->accept();
}

void ZoomPanFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    place();
    event->accept();
}

void ZoomPanFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_dragging = false;
    resetView();
    event->accept();
}

void ZoomPanFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

QSize ZoomPanFrame::sizeHint() const
{
    return m_content->sizeHint();
}

QSize ZoomPanFrame::minimumSizeHint() const
{
    return m_content->minimumSizeHint();
}
