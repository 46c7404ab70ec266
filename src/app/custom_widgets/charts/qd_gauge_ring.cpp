/*
 * Paints a bordered card with a circular track, an accent arc over part of it, a text in the
 * middle and a line below. The constructor brings the fraction into 0 to 1 once, and the sweep and
 * the painting rely on that. sizeHint and ringRect scale the same design constants, so a change to
 * one of them has to keep the ring and the lower line within the height asked for.
 */
#include "app/custom_widgets/charts/qd_gauge_ring.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kRing = 140;  // the ring's design diameter
constexpr qreal kStroke = 14; // its design thickness
constexpr qreal kPad = 16;
constexpr qreal kUnderGap = 12;

QFont gaugeFont(qreal size, int weight)
{
    TextStyle style;
    style.size = customSizeScaler(size);
    style.weight = weight;
    return style.font();
}

} // namespace

QdGaugeRing::QdGaugeRing(Config config, QWidget* parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("gaugeRing"));
    // Clamping alone would let a NaN through, since its comparisons are all false. Infinity
    // becomes 0 as well, while 1.3 becomes 1.
    m_config.fraction = std::isfinite(m_config.fraction) ? std::clamp(m_config.fraction, 0.0, 1.0) : 0.0;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_config.centre + QLatin1Char(' ') + m_config.under);
}

QSize QdGaugeRing::sizeHint() const
{
    const qreal underHeight = QFontMetricsF(gaugeFont(14, 600)).height();
    const int side = qRound(customSizeScaler(kRing + 2 * kPad));
    // Unscaled, the height is 184 plus the text: 16 above the ring, 140 for it, a gap of 12 and 16
    // left below the line.
    return {side, qRound(customSizeScaler(kRing + 2 * kPad + kUnderGap) + underHeight)};
}

QRectF QdGaugeRing::ringRect() const
{
    const qreal d = customSizeScaler(kRing);
    return {(width() - d) / 2.0, customSizeScaler(kPad), d, d};
}

double QdGaugeRing::sweepDegrees() const
{
    return 360.0 * m_config.fraction;
}

void QdGaugeRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppColors::instance();
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(card, colors.cardSurface);
    p.setPen(QPen(colors.borderSoft, 1));
    p.drawPath(card);

    const qreal stroke = customSizeScaler(kStroke);
    // A pen is centred on its path, so the path is drawn in by half the stroke. A ring of 140 with
    // a stroke of 14 has a path 126 across, and its outer edge lands on ringRect.
    const QRectF ring = ringRect().adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colors.shade200, stroke, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
    // At zero the round caps would still paint a dot. A fraction of 0.25 sweeps 90 degrees, that
    // is -1440 from 1440, and ends at three o'clock.
    if (m_config.fraction > 0) {
        p.setPen(QPen(m_config.accent, stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
        p.drawArc(ring, 90 * 16, -qRound(sweepDegrees() * 16));
    }
    p.setPen(m_config.accent);
    p.setFont(gaugeFont(22, 700));
    p.drawText(ringRect(), Qt::AlignCenter, m_config.centre);
    p.setPen(colors.black);
    p.setFont(gaugeFont(14, 600));
    const qreal top = ringRect().bottom() + customSizeScaler(kUnderGap);
    p.drawText(QRectF(0, top, width(), height() - top), Qt::AlignHCenter | Qt::AlignTop, m_config.under);
}
