/*
 * Draws one image fitted to the widget, then scaled by m_zoom and shifted by m_pan. Wheel and
 * pinch go through zoomBy and drags change m_pan; both end in clampPan and a repaint, and
 * pictureRect gives the result to paintEvent. Mouse events that serve no drag are ignored, so Qt
 * offers them to the parent.
 */
#include "app/modules/customer_account/widgets/zoomable_picture.h"

#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

ZoomablePicture::ZoomablePicture(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

QRectF ZoomablePicture::fittedRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    // A 2000 by 1000 image in an 800 by 800 box becomes 800 by 400, placed 200 down.
    QSizeF size = m_image.size();
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
}

QRectF ZoomablePicture::pictureRect() const
{
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty())
        return fitted;
    const QSizeF size = fitted.size() * m_zoom;
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_pan;
    return QRectF(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
}

void ZoomablePicture::clampPan()
{
    // The zoomed picture never leaves a gap on a side it overflows.
    const QSizeF size = fittedRect().size() * m_zoom;
    // A picture 900 wide in a box of 600 may shift 150 either way; one narrower than the box gets
    // 0 and stays centred.
    const double spareX = std::max(0.0, (size.width() - width()) / 2.0);
    const double spareY = std::max(0.0, (size.height() - height()) / 2.0);
    m_pan.setX(std::clamp(m_pan.x(), -spareX, spareX));
    m_pan.setY(std::clamp(m_pan.y(), -spareY, spareY));
}

void ZoomablePicture::zoomBy(double factor, QPointF anchor)
{
    // Written as a negation so that NaN is refused too.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const double next = std::clamp(m_zoom * factor, 1.0, kMaxZoom);
    // The ratio after clamping, so at a zoom limit it is 1 and the pan stays put. Going from 1 to
    // 2 with the anchor 100 right of the centre shifts the pan by -100.
    const double applied = next / m_zoom;
    // The point under `anchor` stays under it.
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_pan;
    m_pan += (anchor - centre) * (1.0 - applied);
    m_zoom = next;
    clampPan();
    update();
}

void ZoomablePicture::resetZoom()
{
    m_zoom = 1.0;
    m_pan = {};
    update();
}

void ZoomablePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), AppColors::blackStatic());
    if (m_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_image);
}

void ZoomablePicture::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120, so one notch zooms by 1.25 and finer wheels give fractions.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

bool ZoomablePicture::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1.0 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomablePicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_zoom > 1.0) {
        m_dragging = true;
        m_dragFrom = event->position();
        event->accept();
        return;
    }
    // Not zoomed: the press belongs to the viewer (it pauses the paging).
    event->ignore();
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_pan += event->position() - m_dragFrom;
    m_dragFrom = event->position();
    clampPan();
    update();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Passed on so that a parent which took the press also sees it end.
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
}

void ZoomablePicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so no drag starts.
    resetZoom();
    event->accept();
}
