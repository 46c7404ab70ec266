/*
 * Paints a rounded track and, over it, a fill whose width is a fixed share of the track's.
 */
#include "app/custom_widgets/visuals/fill_bar.h"

#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

// A fraction outside 0 to 1 is held to the nearer end, so 1.3 fills the bar, while infinity and
// not-a-number count as 0.
FillBar::FillBar(double fraction, QColor fill, int height, QWidget* parent)
    : QWidget(parent),
      m_fraction(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0),
      m_fill(std::move(fill)),
      m_height(std::max(2, height))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(m_height);
}

QSize FillBar::sizeHint() const
{
    return {m_height * 8, m_height};
}

void FillBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track(0, 0, width(), height());
    const qreal radius = height() / 2.0;
    p.setBrush(AppColors::instance().gray200);
    p.drawRoundedRect(track, radius, radius);
    if (m_fraction <= 0)
        return;
    // The fill is cut from the track's shape, so a short fill keeps the rounded left end.
    QPainterPath shape;
    shape.addRoundedRect(track, radius, radius);
    p.setClipPath(shape);
    p.setBrush(m_fill);
    // At a fraction of 0.02 a 100-wide bar gets a fill 2 wide; the clip trims it to the track's
    // curve.
    p.drawRoundedRect(QRectF(0, 0, track.width() * m_fraction, track.height()), radius, radius);
}
