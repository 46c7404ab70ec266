#include "app/custom_widgets/floor/restaurant_table_card_shimmer.h"

#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace table_card_shimmer {
namespace {

qreal tcsPx(qreal design)
{
    return customSizeScaler(design);
}

constexpr int kFloors = 2;
constexpr int kCardsPerFloor = 6;
constexpr qreal kGap = 14;

qreal tcsCardHeight()
{
    // Stripe, header row, divider and the stats box of the table screen's card.
    return tcsPx(4) + tcsPx(12) + tcsPx(40) + tcsPx(12) + 1 + tcsPx(12) + tcsPx(44) + tcsPx(12);
}

// One card in the table screen's look at `frame`.
void manageWebCard(QPainter& p, const QRectF& frame, double phase)
{
    const qreal w = frame.width();
    QPainterPath outline;
    outline.addRoundedRect(frame, tcsPx(16), tcsPx(16));
    QColor shadow = resolveColor(QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0x020617));
    shadow.setAlphaF(0.04);
    p.fillPath(outline.translated(0, tcsPx(2)), shadow);
    p.fillPath(outline, resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xFFFFFF)));
    p.setPen(QPen(resolveColor(QColor::fromRgb(0x64748B), QColor::fromRgb(0x94A3B8)), 1));
    p.drawPath(outline);
    p.save();
    p.setClipPath(outline);
    shimmer::block(p, QRectF(frame.left(), frame.top(), w, tcsPx(4)), 0, phase);
    const qreal top = frame.top() + tcsPx(4) + tcsPx(12);
    const qreal left = frame.left() + tcsPx(12);
    shimmer::block(p, QRectF(left, top, tcsPx(40), tcsPx(40)), tcsPx(12), phase);
    shimmer::block(p, QRectF(left + tcsPx(50), top, 0.48 * w, tcsPx(18)), tcsPx(4), phase);
    shimmer::block(p, QRectF(left + tcsPx(50), top + tcsPx(22), tcsPx(76), tcsPx(22)), tcsPx(20), phase);
    shimmer::block(p, QRectF(frame.right() - tcsPx(12) - tcsPx(56), top, tcsPx(56), tcsPx(28)), tcsPx(20), phase);
    const QColor divider = resolveColor(QColor::fromRgb(0x475569), QColor::fromRgb(0xCBD5E1));
    QColor half = divider;
    half.setAlphaF(0.5);
    const qreal line = top + tcsPx(40) + tcsPx(12);
    p.fillRect(QRectF(left, line, w - 2 * tcsPx(12), 1), half);
    const QRectF stats(left, line + 1 + tcsPx(12), w - 2 * tcsPx(12), tcsPx(44));
    QColor edge = divider;
    edge.setAlphaF(0.9);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(stats, tcsPx(10), tcsPx(10));
    p.drawLine(QPointF(stats.center().x(), stats.center().y() - tcsPx(12)),
               QPointF(stats.center().x(), stats.center().y() + tcsPx(12)));
    const qreal y = stats.center().y() - tcsPx(8);
    shimmer::block(p, QRectF(stats.left() + tcsPx(12), y, tcsPx(16), tcsPx(16)), tcsPx(8), phase);
    shimmer::block(p, QRectF(stats.left() + tcsPx(32), y + tcsPx(1), tcsPx(48), tcsPx(14)), tcsPx(4), phase);
    shimmer::block(p, QRectF(stats.right() - tcsPx(12) - tcsPx(36), y + tcsPx(1), tcsPx(36), tcsPx(14)), tcsPx(4), phase);
    shimmer::block(p, QRectF(stats.right() - tcsPx(12) - tcsPx(36) - tcsPx(20), y, tcsPx(16), tcsPx(16)), tcsPx(8), phase);
    p.restore();
}

} // namespace
} // namespace table_card_shimmer

ManageTablesDashboardShimmer::ManageTablesDashboardShimmer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tablesShimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
    kitticker::animate(this);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QSize ManageTablesDashboardShimmer::sizeHint() const
{
    const qreal floor = table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8) + 2 * table_card_shimmer::tcsCardHeight()
        + table_card_shimmer::kGap;
    return {600,
            int(table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8) + table_card_shimmer::kFloors * floor
                + table_card_shimmer::kGap + table_card_shimmer::tcsPx(8))};
}

void ManageTablesDashboardShimmer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double phase = shimmer::phase();
    const qreal width = this->width();
    const qreal card = (width - 2 * table_card_shimmer::kGap) / 3;
    qreal y = 0;
    shimmer::block(p, QRectF(0, y, table_card_shimmer::tcsPx(72), table_card_shimmer::tcsPx(22)), table_card_shimmer::tcsPx(4),
                   phase);
    y += table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8);
    for (int floor = 0; floor < table_card_shimmer::kFloors; ++floor) {
        shimmer::block(p, QRectF(0, y, table_card_shimmer::tcsPx(100), table_card_shimmer::tcsPx(22)),
                       table_card_shimmer::tcsPx(4), phase);
        y += table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8);
        for (int i = 0; i < table_card_shimmer::kCardsPerFloor; ++i) {
            const QRectF frame((i % 3) * (card + table_card_shimmer::kGap),
                               y + (i / 3) * (table_card_shimmer::tcsCardHeight() + table_card_shimmer::kGap), card,
                               table_card_shimmer::tcsCardHeight());
            table_card_shimmer::manageWebCard(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), phase);
        }
        y += 2 * table_card_shimmer::tcsCardHeight() + table_card_shimmer::kGap + table_card_shimmer::kGap;
    }
}
