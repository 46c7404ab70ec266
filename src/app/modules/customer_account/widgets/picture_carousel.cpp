/*
 * Lays page widgets out as a ring around a fractional position and slides between them. showPage
 * picks a target and runs the animation, each tick writes m_position, and place() turns that
 * number into geometry; a resize goes through place() too. The mouse handlers move no page
 * themselves: they report holds and drag steps through the hooks.
 */
#include "app/modules/customer_account/widgets/picture_carousel.h"

#include "framework/animation.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// Material's standard curve: fast out, slow in.
QEasingCurve fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// The start index is clamped against m_pages, not the moved-from argument, so m_pages must stay
// declared before m_current. With three pages, 9 starts on page 2.
PictureCarousel::PictureCarousel(std::vector<QWidget*> pages, int current, Hooks hooks, QWidget* parent)
    : QWidget(parent),
      m_pages(std::move(pages)),
      m_current(m_pages.empty() ? 0 : std::clamp(current, 0, int(m_pages.size()) - 1)),
      m_position(m_current),
      m_hooks(std::move(hooks))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (QWidget* page : m_pages)
        page->setParent(this);
    m_slide = new QVariantAnimation(this);
    m_slide->setEasingCurve(fastOutSlowIn());
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        place();
    });
    place();
}

double PictureCarousel::scaleAt(double distance)
{
    // One page away gives 0.98, which OutCubic lifts to 1 - 0.02³ = 0.999992.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(1.0 - 0.02 * std::abs(distance), 0.0, 1.0));
}

double PictureCarousel::distanceOf(int index, double position, int count)
{
    if (count <= 0)
        return 0;
    // With 4 pages at position 3, page 0 gives -3, which is below -2 and becomes 1: one page to
    // the right.
    double d = std::fmod(index - position, double(count));
    if (d > count / 2.0)
        d -= count;
    else if (d < -count / 2.0)
        d += count;
    return d;
}

void PictureCarousel::showPage(int index)
{
    const int count = int(m_pages.size());
    if (count == 0)
        return;
    index = ((index % count) + count) % count;
    const double from = m_position;
    double by = distanceOf(index, std::round(from), count);
    if (count == 2 && by < 0)
        by = 1; // both ways are one page: forwards
    m_current = index;
    // Left unwrapped so the slide runs on past the end: from page 3 of 4 to page 0 it goes from 3
    // to 4, and distanceOf wraps it.
    const double to = std::round(from) + by;
    m_slide->stop();
    const int duration = int(fw::animationDuration(fw::Millis(kSlideMs)).count());
    if (duration <= 0 || by == 0) {
        m_position = to;
        place();
        return;
    }
    m_slide->setDuration(duration);
    m_slide->setStartValue(from);
    m_slide->setEndValue(to);
    m_slide->start();
}

void PictureCarousel::place()
{
    const int count = int(m_pages.size());
    const double pageWidth = width() * kPageWidth;
    for (int i = 0; i < count; ++i) {
        const double d = distanceOf(i, m_position, count);
        QWidget* page = m_pages[std::size_t(i)];
        // At 1.5 pages the near edge lies about 1.41 - 0.47 = 0.94 widths from the middle, out of
        // view.
        if (std::abs(d) >= 1.5) {
            page->hide();
            continue;
        }
        const double scale = scaleAt(d);
        const double w = pageWidth * scale;
        const double h = height() * kPageHeight * scale;
        const double centreX = width() / 2.0 + d * pageWidth;
        page->setGeometry(QRectF(centreX - w / 2.0, (height() - h) / 2.0, w, h).toRect());
        page->show();
    }
}

void PictureCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void PictureCarousel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    if (m_hooks.held)
        m_hooks.held(true);
}

void PictureCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    const int dragged = event->position().toPoint().x() - m_pressAt.x();
    // The step is reported before the hold ends. Dragging left gives 1.
    if (m_hooks.step && std::abs(dragged) >= width() / 5)
        m_hooks.step(dragged < 0 ? 1 : -1);
    if (m_hooks.held)
        m_hooks.held(false);
}
