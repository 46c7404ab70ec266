/*
 * Draws a pill with a dot and a label whose colours follow two flags and the theme mode. The
 * constructor and setState store the label and flags, and each paint works the colours out afresh
 * through colorsFor, so a theme switch needs only the repaint that the subscription asks for.
 * sizeHint and paintEvent rely on the same paddings, dot size and font, which have to change
 * together for the label to fit uncut.
 */
#include "app/custom_widgets/visuals/opening_status_badge.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

QFont openingBadgeFont()
{
    return TextStyle{QColor(), 600, customSizeScaler(12)}.font();
}

QColor openingBadgeAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

OpeningStatusBadge::OpeningStatusBadge(const QString& label, bool open, bool temporarilyClosed, QWidget* parent)
    : QWidget(parent),
      m_label(label),
      m_open(open),
      m_temporarilyClosed(temporarilyClosed)
{
    setObjectName(QStringLiteral("openingStatusBadge"));
    setAccessibleName(label);
    // A layout may narrow the badge below its hint, down to minimumSizeHint, but not stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

void OpeningStatusBadge::setState(const QString& label, bool open, bool temporarilyClosed)
{
    m_label = label;
    m_open = open;
    m_temporarilyClosed = temporarilyClosed;
    setAccessibleName(label);
    // The preferred width depends on the label, so the layout has to ask again; the height comes
    // from the font alone and stays fixed.
    updateGeometry();
    update();
}

OpeningStatusBadge::Colors OpeningStatusBadge::colorsFor(bool open, bool temporarilyClosed)
{
    // Each set is in the order dot, text, background, while resolveStatusPillColors takes
    // background, text, dot. With both flags false the last, amber set is chosen.
    Colors c = open         ? Colors{QColor(0x22C55E), QColor(0x15803D), QColor(0xECFDF3)}
        : temporarilyClosed ? Colors{QColor(0xEF4444), QColor(0xDC2626), QColor(0xFFF5F5)}
                            : Colors{QColor(0xD97706), QColor(0xB54708), QColor(0xFFFCF5)};
    const ResolvedStatusPillColors resolved = resolveStatusPillColors(c.background, c.text, c.dot);
    return {resolved.dot, resolved.foreground, resolved.background};
}

QSize OpeningStatusBadge::sizeHint() const
{
    const QFontMetricsF metrics(openingBadgeFont());
    // Two side paddings, the dot, the gap after it and the text: at unchanged scale a label 50
    // wide gives 20 + 6 + 6 + 50 = 82, and 84 with the shadow's room.
    const qreal width = 2 * customSizeScaler(10) + customSizeScaler(6) + customSizeScaler(6) + metrics.horizontalAdvance(m_label);
    const qreal height = std::max(metrics.height(), customSizeScaler(6)) + 2 * customSizeScaler(6);
    return {int(std::ceil(width)) + 2, int(std::ceil(height)) + 2}; // room for the shadow
}

QSize OpeningStatusBadge::minimumSizeHint() const
{
    return {int(std::ceil(2 * customSizeScaler(10) + 2 * customSizeScaler(6))) + 2, sizeHint().height()};
}

void OpeningStatusBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colors c = colors();
    const bool dark = appThemeIsDarkMode().value();
    const QRectF pill = QRectF(rect()).adjusted(1, 0, -1, -2);
    const qreal radius = std::min(customSizeScaler(20), pill.height() / 2);
    // A soft shadow just below.
    const QColor shadow = openingBadgeAlpha(dark ? QColor(Qt::white) : QColor(Qt::black), 0.04);
    // The two shapes overlap, so the shadow is denser near the pill than at its outer edge.
    for (int step = 1; step <= 2; ++step) {
        QPainterPath around;
        const QRectF r = pill.translated(0, customSizeScaler(1)).adjusted(-step, -step / 2.0, step, step);
        around.addRoundedRect(r, radius + step, radius + step);
        painter.fillPath(around, shadow);
    }
    QPainterPath path;
    // Moved in by half a pixel, the one-wide outline fills whole pixels instead of straddling two.
    path.addRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(QPen(openingBadgeAlpha(c.dot, 0.35), 1));
    painter.setBrush(c.background);
    painter.drawPath(path);
    // The dot with its glow.
    const qreal dot = customSizeScaler(6);
    const QPointF centre(pill.left() + customSizeScaler(10) + dot / 2, pill.center().y());
    painter.setPen(Qt::NoPen);
    // Largest disc first, with radii 5, 4 and then 3 at unchanged scale, so the glow builds up
    // towards the solid dot.
    painter.setBrush(openingBadgeAlpha(c.dot, 0.4 * 0.5));
    painter.drawEllipse(centre, dot / 2 + customSizeScaler(2), dot / 2 + customSizeScaler(2));
    painter.setBrush(openingBadgeAlpha(c.dot, 0.4));
    painter.drawEllipse(centre, dot / 2 + customSizeScaler(1), dot / 2 + customSizeScaler(1));
    painter.setBrush(c.dot);
    painter.drawEllipse(centre, dot / 2, dot / 2);
    // The label on one line, cut with an ellipsis when the badge is narrower than it.
    const qreal textLeft = centre.x() + dot / 2 + customSizeScaler(6);
    // Held at zero, since a very narrow badge would otherwise give a negative width.
    const QRectF textBox(textLeft, pill.top(), std::max<qreal>(0, pill.right() - customSizeScaler(10) - textLeft), pill.height());
    const QFont font = openingBadgeFont();
    painter.setFont(font);
    painter.setPen(c.text);
    const QString shown = QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
