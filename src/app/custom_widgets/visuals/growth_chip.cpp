/*
 * Turns a percent text and a trend word into a small pill with an icon and a text. The trend is
 * mapped to a direction once, in the constructor; colour, font and sizes are looked up again at
 * each paint or size request, so they are not stored in the chip. The size hints and textBox() add
 * up the same paddings, icon and gap, and must be changed together.
 */
#include "app/custom_widgets/visuals/growth_chip.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

QFont growthChipFont()
{
    return TextStyle{QColor(), 700, customSizeScaler(10)}.font();
}

qreal growthChipPadding()
{
    return customSizeScaler(6);
}

qreal growthChipIcon()
{
    return customSizeScaler(10);
}

} // namespace

GrowthChip::GrowthChip(QString growthPercent, QString trend, QWidget* parent)
    : QWidget(parent),
      m_text(growthPercent + QLatin1Char('%')),
      m_direction(directionOf(trend))
{
    setObjectName(QStringLiteral("growthChip"));
    setAccessibleName(m_text);
    setToolTip(m_text);
    // The hinted width is the most the chip takes; a tight layout may shrink it towards
    // minimumSizeHint(), and shownText() then cuts the text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

GrowthChip* GrowthChip::forGrowth(const QString& growthPercent, const QString& trend, QWidget* parent)
{
    if (trend == QLatin1String("no_data"))
        return nullptr;
    return new GrowthChip(growthPercent, trend, parent);
}

GrowthChip::Direction GrowthChip::directionOf(const QString& trend)
{
    // The match is exact and case-sensitive. An unknown or empty trend ends as neutral, and so
    // does "no_data" when the constructor is called without forGrowth().
    if (trend == QLatin1String("increase") || trend == QLatin1String("new_growth"))
        return Direction::rise;
    if (trend == QLatin1String("decrease"))
        return Direction::fall;
    return Direction::neutral;
}

QColor GrowthChip::colourOf(Direction direction)
{
    // The light look's deep tones would sink into the dark card; the dark look takes lighter ones.
    switch (direction) {
    case Direction::rise: return resolveColor(QColor::fromRgba(0xFF4ADE80), QColor::fromRgba(0xFF15803D));
    case Direction::fall: return resolveColor(QColor::fromRgba(0xFFF87171), QColor::fromRgba(0xFFE53935));
    case Direction::neutral: break;
    }
    return badgeToneColour(BadgeTone::neutral);
}

QSize GrowthChip::sizeHint() const
{
    // With no scaling, a text 30 wide gives 12 + 10 + 3 + 30 + 2 = 57. textBox() then takes off 1
    // for its half pixel insets and 25 for the parts, which leaves 31, so the text is shown whole.
    const QFontMetricsF metrics(growthChipFont());
    // Two pixels more than the parts: the border is drawn half a pixel inside each edge.
    const qreal width = 2 * growthChipPadding() + growthChipIcon() + customSizeScaler(3) + metrics.horizontalAdvance(m_text) + 2;
    const qreal height = std::max(metrics.height(), growthChipIcon()) + 2 * customSizeScaler(3);
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize GrowthChip::minimumSizeHint() const
{
    // Room for the icon and an ellipsis when the space is short.
    const QFontMetricsF metrics(growthChipFont());
    const qreal width = 2 * growthChipPadding() + growthChipIcon() + customSizeScaler(3) + metrics.horizontalAdvance(QStringLiteral("\u2026"));
    return {int(std::ceil(width)), sizeHint().height()};
}

void GrowthChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(m_direction);
    // Half a pixel in, the border's 1 wide stroke covers whole pixels and is not cut at the
    // widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    painter.fillPath(path, colourAtOpacity(colour, 0.12));
    painter.setPen(QPen(colourAtOpacity(colour, 0.45), 1));
    painter.drawPath(path);

    const qreal icon = growthChipIcon();
    const QRectF iconBox(pill.left() + growthChipPadding(), pill.center().y() - icon / 2, icon, icon);
    const char16_t glyph = m_direction == Direction::rise   ? char16_t(MaterialIcon::trendingUp)
                           : m_direction == Direction::fall ? char16_t(MaterialIcon::trendingDown)
                                                            : char16_t(MaterialIcon::remove);
    painter.drawPixmap(iconBox.topLeft(), materialicons::pixmap(static_cast<MaterialIcon>(glyph), int(icon), colour, devicePixelRatioF()));

    painter.setFont(growthChipFont());
    painter.setPen(colour);
    painter.drawText(textBox(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

QRectF GrowthChip::textBox() const
{
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    return pill.adjusted(growthChipPadding() + growthChipIcon() + customSizeScaler(3), 0, -growthChipPadding(), 0);
}

QString GrowthChip::shownText() const
{
    // Measured with the font paintEvent() draws with; a different one here would cut the text too
    // early or too late.
    return QFontMetricsF(growthChipFont()).elidedText(m_text, Qt::ElideRight, textBox().width());
}
