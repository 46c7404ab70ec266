#include "app/custom_widgets/visuals/report_skeletons.h"

#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>

#include <algorithm>

namespace report_skeleton {

qreal s(qreal design)
{
    return customSizeScaler(design);
}

// A key-figure card: an icon block, a line across and the value's block.
SkeletonCard figureCard(const QRectF& frame, bool phone)
{
    SkeletonCard card{frame, s(10), {}};
    const qreal pad = s(10);
    const qreal icon = s(phone ? 20 : 24);
    qreal y = frame.top() + pad;
    card.blocks.push_back({QRectF(frame.left() + pad, y, icon, icon), s(6)});
    y += icon + s(8);
    card.blocks.push_back({QRectF(frame.left() + pad, y, frame.width() - 2 * pad, s(12)), s(4)});
    y += s(12) + s(8);
    card.blocks.push_back({QRectF(frame.left() + pad, y, s(phone ? 80 : 72), s(phone ? 16 : 18)), s(4)});
    return card;
}

SkeletonCard chartBox(const QRectF& frame)
{
    SkeletonCard card{frame, s(12), {}};
    const qreal pad = s(12);
    card.blocks.push_back({QRectF(frame.left() + pad, frame.top() + pad, s(160), s(16)), s(4)});
    const qreal top = frame.top() + pad + s(16) + s(12);
    card.blocks.push_back({QRectF(frame.left() + pad, top, frame.width() - 2 * pad, frame.bottom() - pad - top), s(8)});
    return card;
}

} // namespace report_skeleton

ReportBodySkeleton::ReportBodySkeleton(int cards, bool phone, QWidget* parent)
    : QWidget(parent),
      m_cards(std::max(0, cards)),
      m_phone(phone)
{
    setObjectName(QStringLiteral("reportSkeleton"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(qRound(layout(phone ? 350 : 900).height));
    kitticker::animate(this);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

ReportBodySkeleton::Layout ReportBodySkeleton::layout(qreal width) const
{
    using report_skeleton::s;
    Layout out;
    const qreal gap = s(m_phone ? 10 : 12);
    // Cards: two to a row on the phone, each twice as wide as high; on the desktop as many as
    // the report's own grid fits (one per 180, two to six), 84 high.
    const int columns = m_phone ? 2 : std::clamp(int(width / s(180)), 2, 6);
    const qreal cellWidth = (width - (columns - 1) * gap) / columns;
    const qreal cellHeight = m_phone ? cellWidth / 2 : s(84);
    qreal y = 0;
    for (int i = 0; i < m_cards; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        const QRectF frame(column * (cellWidth + gap), row * (cellHeight + gap), cellWidth, cellHeight);
        out.cards.push_back(report_skeleton::figureCard(frame, m_phone));
    }
    if (m_cards > 0)
        y = ((m_cards - 1) / columns + 1) * (cellHeight + gap) + s(6);
    const auto title = [&](qreal w) {
        out.titles.push_back({QRectF(0, y, s(w), s(18)), s(4)});
        y += s(18) + s(12);
    };
    const auto chart = [&](qreal h) {
        out.charts.push_back(report_skeleton::chartBox(QRectF(0, y, width, s(h))));
        y += s(h) + s(16);
    };
    if (m_phone) {
        title(160);
        chart(200);
        title(160);
        chart(240);
    } else {
        chart(300);
    }
    title(m_phone ? 160 : 120);
    // The table: its header band and five rows, each row's bars sharing the width (2 : 1 on the
    // phone, three columns on the desktop).
    const int rows = 5;
    const qreal header = s(48);
    const qreal rowHeight = s(44);
    out.table.frame = QRectF(0, y, width, header + rows * rowHeight);
    out.table.radius = s(10);
    out.table.blocks.push_back({QRectF(0, y, width, header), 0});
    const std::vector<qreal> shares = m_phone ? std::vector<qreal>{2, 1} : std::vector<qreal>{200, 80, 140};
    qreal total = 0;
    for (const qreal share : shares)
        total += share;
    const qreal pad = s(20);
    const qreal usable = width - 2 * pad - (shares.size() - 1) * s(32);
    for (int r = 0; r < rows; ++r) {
        const qreal top = y + header + r * rowHeight + (rowHeight - s(14)) / 2;
        qreal x = pad;
        for (const qreal share : shares) {
            const qreal w = usable * share / total;
            out.table.blocks.push_back({QRectF(x, top, w * 0.7, s(14)), s(4)});
            x += w + s(32);
        }
    }
    out.height = out.table.frame.bottom() + s(8);
    return out;
}

QSize ReportBodySkeleton::sizeHint() const
{
    const qreal width = m_phone ? 350 : 900;
    return QSize(qRound(width), qRound(layout(width).height));
}

void ReportBodySkeleton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setMinimumHeight(qRound(layout(event->size().width()).height));
}

void ReportBodySkeleton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double phase = shimmer::phase();
    const AppColors& palette = AppColors::instance();
    const Layout all = layout(width());
    const auto frame = [&](const SkeletonCard& card) {
        QPainterPath path;
        path.addRoundedRect(card.frame.adjusted(0.6, 0.6, -0.6, -0.6), card.radius, card.radius);
        painter.fillPath(path, palette.cardSurface);
        painter.setPen(QPen(palette.borderSoft, 1.2));
        painter.drawPath(path);
    };
    for (const SkeletonCard& card : all.cards) {
        frame(card);
        for (const SkeletonBlock& b : card.blocks)
            shimmer::block(painter, b.rect, b.radius, phase);
    }
    for (const SkeletonCard& card : all.charts) {
        frame(card);
        for (const SkeletonBlock& b : card.blocks)
            shimmer::block(painter, b.rect, b.radius, phase);
    }
    for (const SkeletonBlock& b : all.titles)
        shimmer::block(painter, b.rect, b.radius, phase);
    frame(all.table);
    if (!all.table.blocks.empty()) {
        // The header band in the tables' own header colour; the row bars shimmer.
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(all.table.frame, all.table.radius, all.table.radius);
        painter.setClipPath(clip);
        painter.fillRect(all.table.blocks.front().rect, palette.shade200);
        painter.restore();
        for (size_t i = 1; i < all.table.blocks.size(); ++i)
            shimmer::block(painter, all.table.blocks[i].rect, all.table.blocks[i].radius, phase);
    }
}
