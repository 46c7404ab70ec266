/*
 * Lays out and paints grey placeholder shapes for lists that are still loading. The first widget
 * picks a block builder by variant, repeats its result over a fixed number of cards and paints
 * those that touch the dirty area. The second builds rows with group headers and can be dragged or
 * scrolled by the wheel through one vertical offset. Both compute their geometry anew from the
 * current width whenever they paint, so nothing has to be refreshed after a resize. The shimmer's
 * phase is handed in by the caller of paintSkeleton().
 */
#include "app/custom_widgets/visuals/loading_skeletons.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

qreal skS(qreal v)
{
    return customSizeScaler(v);
}

// The content of one order card, relative to the content box's top left, for an inner width.
struct SkeletonContent {
    std::vector<SkeletonBlock> blocks;
    qreal height = 0;
};

void skAdd(SkeletonContent& c, qreal x, qreal y, qreal w, qreal h, qreal radius = 0)
{
    // A negative width, which the builders can reach on a narrow card when they subtract fixed
    // parts from `w`, becomes an empty block instead of a reversed rectangle.
    c.blocks.push_back({QRectF(x, y, std::max<qreal>(0, w), h), radius});
}

// Moves every block added since `first` down by `dy`.
void skShift(SkeletonContent& c, size_t first, qreal dy)
{
    for (size_t i = first; i < c.blocks.size(); ++i)
        c.blocks[i].rect.translate(0, dy);
}

// The sk builders work in content coordinates, without padding or border. Their height must not
// depend on `w`, because the widget's minimum height is computed once for a sample width.
SkeletonContent skHeldOrders(qreal w)
{
    SkeletonContent c;
    skAdd(c, 0, 0, skS(40), skS(40), skS(10));
    const qreal x = skS(40 + 12);
    skAdd(c, x, 0, skS(120), skS(16));
    const qreal y = skS(16 + 5);
    skAdd(c, x, y, skS(80), skS(14));
    skAdd(c, x, y + skS(16), skS(60), skS(14));
    const qreal x2 = x + skS(80 + 50);
    skAdd(c, x2, y, skS(40), skS(14));
    skAdd(c, x2, y + skS(16), skS(80), skS(14));
    skAdd(c, w - skS(60), 0, skS(60), skS(16));
    // The two lower bars start at 21 and end 14 + 2 + 14 further down, at 51 before scaling, so
    // here the text and not the 40 high square sets the height.
    c.height = std::max(skS(40), y + skS(14 + 2 + 14));
    return c;
}

SkeletonContent skCustomerOrdersMobile(qreal w)
{
    SkeletonContent c;
    skAdd(c, 0, 0, skS(40), skS(40), skS(10));
    const qreal x = skS(40 + 10);
    const qreal right = skS(80);
    // The bars on the left may use only what the right-hand bar leaves, so a narrow card shortens
    // them before they run into it.
    const qreal free = w - x - right;
    skAdd(c, x, 0, std::min(skS(150), free), skS(16), skS(4));
    skAdd(c, x, skS(16 + 5), std::min(skS(120), free), skS(14), skS(4));
    skAdd(c, x, skS(16 + 5 + 14 + 4), std::min(skS(100), free), skS(14), skS(4));
    skAdd(c, w - right, 0, right, skS(16), skS(4));
    // The tallest of the square (40), the three text lines (53) and the right side (36) decides
    // where the pill starts: at 53 before scaling, which makes the content 85 high.
    const qreal row = std::max({skS(40), skS(16 + 5 + 14 + 4 + 14), skS(16 + 20)});
    skAdd(c, w - skS(100), row, skS(100), skS(32), skS(20));
    c.height = row + skS(32);
    return c;
}

SkeletonContent skWorkflowBoard(qreal w)
{
    SkeletonContent c;
    const qreal column = skS(16 + 2 + 16 + 2 + 14);
    const qreal height = std::max(skS(40), column);
    // Centred against the text column: unscaled, the column is 50 high and the square 40, so the
    // square starts at 5.
    skAdd(c, 0, (height - skS(40)) / 2, skS(40), skS(40), skS(5));
    const qreal x = skS(40 + 10);
    const qreal free = w - x - skS(10);
    const size_t first = c.blocks.size();
    skAdd(c, x, 0, free, skS(16), skS(4));
    skAdd(c, x, skS(18), std::min(skS(140), free), skS(16), skS(4));
    skAdd(c, x, skS(36), std::min(skS(100), free), skS(14), skS(4));
    // The column was laid out from 0 and is moved as one. `first` is taken after the square was
    // added, so the square, already centred, stays where it is.
    skShift(c, first, (height - column) / 2);
    c.height = height;
    return c;
}

SkeletonContent skRefundOrders(qreal w)
{
    SkeletonContent c;
    const qreal column = skS(16 + 2 + 14);
    // The text column of 32 is the tallest part, so before scaling the leading square of 24 starts
    // at 4 and the trailing one of 20 at 6.
    const qreal height = std::max({skS(24), column, skS(20)});
    skAdd(c, 0, (height - skS(24)) / 2, skS(24), skS(24));
    const qreal x = skS(24 + 10);
    const qreal free = w - x - skS(10 + 20);
    const size_t first = c.blocks.size();
    skAdd(c, x, 0, free, skS(16));
    skAdd(c, x, skS(18), std::min(skS(100), free), skS(14));
    skShift(c, first, (height - column) / 2);
    skAdd(c, w - skS(20), (height - skS(20)) / 2, skS(20), skS(20));
    c.height = height;
    return c;
}

SkeletonContent skCustomerOrdersDesktop(qreal w)
{
    SkeletonContent c;
    skAdd(c, 0, 0, skS(40), skS(40), skS(10));
    const qreal x = skS(40 + 10);
    const qreal rightBlock = skS(70);
    // The 20 is the gap of 10 before the right-hand bar plus the 10 that bar keeps from the
    // content's right edge.
    const qreal free = w - x - rightBlock - skS(20);
    skAdd(c, x, 0, free, skS(16), skS(2));
    skAdd(c, x, skS(21), std::min(skS(140), free), skS(14), skS(2));
    skAdd(c, x, skS(39), skS(70), skS(14), skS(2));
    skAdd(c, x + skS(75), skS(39), skS(80), skS(14), skS(2));
    skAdd(c, w - skS(10) - rightBlock, 0, rightBlock, skS(16), skS(2));
    const qreal row = std::max({skS(40), skS(16 + 5 + 14 + 4 + 14), skS(16 + 20)});
    // The text lines end at 53, so the pill starts at 61 and the content ends at 85, all before
    // scaling.
    skAdd(c, w - skS(5 + 80), row + skS(8), skS(80), skS(24), skS(20));
    c.height = row + skS(8 + 24);
    return c;
}

// Like a credit book row card: an icon square, the name and phone bars beside it, the label and
// amount bars at the end.
SkeletonContent skCreditBook(qreal w)
{
    SkeletonContent c;
    skAdd(c, 0, 0, skS(40), skS(40), skS(10));
    const qreal x = skS(40 + 12);
    const qreal right = skS(80);
    const qreal free = std::max<qreal>(0, w - x - right - skS(12));
    skAdd(c, x, skS(2), std::min(skS(150), free), skS(16), skS(4));
    skAdd(c, x, skS(2 + 16 + 4), std::min(skS(120), free), skS(14), skS(4));
    skAdd(c, w - skS(80), skS(2), skS(80), skS(16), skS(4));
    skAdd(c, w - skS(60), skS(2 + 16 + 4), skS(60), skS(14), skS(4));
    // The lower bars end at 2 + 16 + 4 + 14 = 36, within the square's 40, so the square alone sets
    // the height.
    c.height = skS(40);
    return c;
}

// Like a promo card: an icon square, the code and validity bars beside it, the discount bar at
// the end, and the status pill under them at the right.
SkeletonContent skPromoCodes(qreal w)
{
    SkeletonContent c;
    skAdd(c, 0, 0, skS(40), skS(40), skS(10));
    const qreal x = skS(40 + 12);
    const qreal right = skS(60);
    const qreal free = std::max<qreal>(0, w - x - right - skS(12));
    skAdd(c, x, skS(2), std::min(skS(110), free), skS(16), skS(4));
    skAdd(c, x, skS(2 + 16 + 6), std::min(skS(150), free), skS(14), skS(4));
    skAdd(c, w - right, skS(2), right, skS(16), skS(4));
    // The radius of 11 is half the height of 22, which gives fully round ends.
    skAdd(c, w - skS(72), skS(40 + 8), skS(72), skS(22), skS(11));
    c.height = skS(40 + 8 + 22);
    return c;
}

SkeletonContent skContent(ShimmerCustomOrderWidget1::Variant variant, qreal w)
{
    using V = ShimmerCustomOrderWidget1::Variant;
    switch (variant) {
    case V::heldOrdersMobile: return skHeldOrders(w);
    case V::customerOrdersMobile: return skCustomerOrdersMobile(w);
    case V::workflowBoardMobile: return skWorkflowBoard(w);
    case V::refundOrders: return skRefundOrders(w);
    case V::customerOrdersDesktop: return skCustomerOrdersDesktop(w);
    case V::creditBookMobile: return skCreditBook(w);
    case V::promoCodesMobile: return skPromoCodes(w);
    }
    // Reached only by a value outside the cases above: no blocks and a height of 0, which leaves a
    // card of just padding and border.
    return {};
}

qreal skCardRadius(ShimmerCustomOrderWidget1::Variant variant)
{
    using V = ShimmerCustomOrderWidget1::Variant;
    return skS(variant == V::workflowBoardMobile || variant == V::refundOrders ? 10 : 12);
}

constexpr qreal kSkBorder = 1; // fixed, not scaled

} // namespace

ShimmerCustomOrderWidget1::ShimmerCustomOrderWidget1(Variant variant, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerOrderCards"), parent),
      m_variant(variant)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The builders' heights do not depend on the width, so the height found at sizeHint()'s sample
    // width holds for whatever width the layout gives.
    setMinimumHeight(sizeHint().height());
}

QColor ShimmerCustomOrderWidget1::borderColor() const
{
    const AppColors& palette = AppColors::instance();
    return m_variant == Variant::customerOrdersDesktop ? palette.gray300 : palette.shade300;
}

// Builds the content once and copies its blocks into each card, moved from content to widget
// coordinates. Unscaled, the held orders content of 51 becomes a card of 51 + 2 * (10 + 1) = 73,
// and the cards start at 10, 93, 176 and so on.
std::vector<SkeletonCard> ShimmerCustomOrderWidget1::cards(qreal width) const
{
    const qreal pad = skS(10);
    const qreal inner = std::max<qreal>(0, width - 2 * (pad + kSkBorder));
    const SkeletonContent content = skContent(m_variant, inner);
    const qreal cardHeight = content.height + 2 * (pad + kSkBorder);
    std::vector<SkeletonCard> out;
    out.reserve(kCardCount);
    qreal y = skS(10);
    for (int i = 0; i < kCardCount; ++i) {
        SkeletonCard card;
        card.frame = QRectF(0, y, width, cardHeight);
        card.radius = skCardRadius(m_variant);
        card.blocks = content.blocks;
        for (SkeletonBlock& b : card.blocks)
            b.rect.translate(pad + kSkBorder, y + pad + kSkBorder);
        out.push_back(std::move(card));
        y += cardHeight + skS(10);
    }
    return out;
}

QSize ShimmerCustomOrderWidget1::sizeHint() const
{
    const qreal width = skS(360);
    const std::vector<SkeletonCard> all = cards(width);
    // Ends at the last card's bottom edge, without a gap under it. back() needs at least one card,
    // so kCardCount must not be 0.
    return {qRound(width), int(std::ceil(all.back().frame.bottom()))};
}

void ShimmerCustomOrderWidget1::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const QColor border = borderColor();
    for (const SkeletonCard& card : cards(width())) {
        // Only the painting is skipped; a card's place does not depend on which others are drawn.
        if (!card.frame.intersects(dirty))
            continue;
        if (!wholeCardShimmers()) {
            shimmer::framedCard(painter, card, Qt::transparent, border, kSkBorder, phase);
            continue;
        }
        // The card is one shimmer: the frame and every block share the card's sweep.
        const QRectF frame = card.frame.adjusted(kSkBorder / 2, kSkBorder / 2, -kSkBorder / 2, -kSkBorder / 2);
        // The outline runs half a border inside the frame so that the stroke stays within it,
        // while the sweep is measured over the full card.frame, as in the fill below; with
        // different areas the two would shimmer out of step.
        shimmer::outline(painter, shimmer::rounded(frame, card.radius), kSkBorder, card.frame, phase);
        QPainterPath blocks;
        for (const SkeletonBlock& b : card.blocks) {
            if (b.radius > 0)
                blocks.addRoundedRect(b.rect, b.radius, b.radius);
            else
                blocks.addRect(b.rect);
        }
        shimmer::fill(painter, blocks, card.frame, phase);
    }
}

// ---- the credit book panel ----

ShimmerCreditBookRightPanelList::ShimmerCreditBookRightPanelList(bool invoiceLayout, int rowCount, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerCreditBookList"), parent),
      m_invoice(invoiceLayout),
      m_rows(std::max(0, rowCount))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Places headers and rows from top to bottom in content coordinates, before scrolling. Unscaled,
// the first header is at 6 and the first row at 26; a row is 2 * (6 + 1) + 22 = 36 high and the
// next starts 42 lower, so the rows follow at 68 and 110 and the second header at 152. With no
// rows the height is just the top space of 6.
ShimmerCreditBookRightPanelList::Layout ShimmerCreditBookRightPanelList::layout(qreal width) const
{
    Layout out;
    qreal y = skS(6);
    const qreal padX = skS(10);
    const qreal padY = skS(6);
    for (int i = 0; i < m_rows; ++i) {
        // Headers stand before the first, fourth and seventh row only; later rows all belong to
        // the third group.
        if (i == 0 || i == 3 || i == 6) {
            out.headers.push_back({QRectF(0, y, skS(64), skS(14)), skS(3)});
            y += skS(14 + 6);
        }
        SkeletonCard card;
        const qreal height = 2 * (padY + kSkBorder) + skS(22);
        card.frame = QRectF(0, y, width, height);
        card.radius = skS(8);
        const qreal left = padX + kSkBorder;
        const qreal right = width - padX - kSkBorder;
        const qreal middle = y + height / 2;
        const QSizeF tail = m_invoice ? QSizeF(skS(22), skS(22)) : QSizeF(skS(88), skS(14));
        const qreal lineLeft = left + skS(52 + 10);
        // The middle bar takes what the end block leaves. Unscaled at a width of 420 it runs from
        // 73 to 409 - 88 - 8 = 313, or to 409 - 22 - 6 = 381 in the invoice layout.
        const qreal lineRight = right - tail.width() - skS(m_invoice ? 6 : 8);
        card.blocks.push_back({QRectF(left, middle - skS(11), skS(52), skS(22)), skS(6)});
        card.blocks.push_back({QRectF(lineLeft, middle - skS(7), std::max<qreal>(0, lineRight - lineLeft), skS(14)), skS(4)});
        card.blocks.push_back({QRectF(QPointF(right - tail.width(), middle - tail.height() / 2), tail), skS(4)});
        out.rows.push_back(std::move(card));
        y += height + skS(6);
    }
    // The last card's own gap of 6 below it is the list's space under the last row.
    out.contentHeight = y;
    return out;
}

QSize ShimmerCreditBookRightPanelList::sizeHint() const
{
    return {qRound(skS(420)), int(std::ceil(layout(skS(420)).contentHeight))};
}

qreal ShimmerCreditBookRightPanelList::lowestOffset() const
{
    // The offset is 0 at the top and negative when scrolled down. A view of 300 over content of
    // 500 gives -200; content shorter than the view gives 0, so it cannot be scrolled.
    return std::min<qreal>(0, height() - layout(width()).contentHeight);
}

qreal ShimmerCreditBookRightPanelList::settled(qreal offset) const
{
    // std::clamp needs its lower bound not to exceed the upper one, which lowestOffset() ensures
    // by never going above 0.
    return std::clamp(offset, lowestOffset(), qreal(0));
}

void ShimmerCreditBookRightPanelList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_pressY = event->position().y();
    // Moves are measured from this fixed start and not from the previous move, so the halving at
    // the ends does not build up over a drag.
    m_pressOffset = m_offset;
}

void ShimmerCreditBookRightPanelList::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    const qreal wanted = m_pressOffset + event->position().y() - m_pressY;
    const qreal inRange = settled(wanted);
    // Past either end the content follows at half the pointer's pace, as an elastic edge.
    m_offset = inRange + (wanted - inRange) / 2;
    update();
}

void ShimmerCreditBookRightPanelList::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    // A drag can leave the offset past an end, so it jumps back into range here, in a single step.
    m_offset = settled(m_offset);
    update();
}

void ShimmerCreditBookRightPanelList::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch reports 120, which moves the content by 30 pixels. The result is held to
    // the range, so the wheel has no elastic edge.
    m_offset = settled(m_offset + event->angleDelta().y() / 4.0);
    update();
    // Accepted even at either end, so a scrolling parent does not take over the wheel there.
    event->accept();
}

void ShimmerCreditBookRightPanelList::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    // Scrolling happens only here: the layout stays in content coordinates and the painter is
    // moved, so the offset must not be added to a rectangle as well.
    painter.translate(0, m_offset);
    const AppColors& palette = AppColors::instance();
    const Layout all = layout(width());
    shimmer::blocks(painter, all.headers, phase);
    QColor shadow = palette.black;
    for (const SkeletonCard& card : all.rows) {
        // A soft shadow a little below the card: a few widening, fading outlines.
        for (int step = 1; step <= 3; ++step) {
            // The alpha falls from 0.04 to 0.02 and about 0.013 as the shape grows by 1, 2 and 3
            // pixels. The fills overlap, so the shadow is darkest close to the card.
            shadow.setAlphaF(0.04 / step);
            const qreal grow = step * 1.0;
            painter.fillPath(shimmer::rounded(card.frame.translated(0, 1).adjusted(-grow, -grow, grow, grow), card.radius + grow),
                             shadow);
        }
        // Painted after the shadow, whose filled shapes also lie under the card and would
        // otherwise tint its face.
        shimmer::framedCard(painter, card, palette.cardSurface, palette.shade300, kSkBorder, phase);
    }
}
