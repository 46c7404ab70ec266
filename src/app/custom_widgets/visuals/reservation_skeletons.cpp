/*
 * Builds and paints the loading placeholders for reservation lists, reservable products and one
 * reservation's detail. The helpers first describe a card's content from its own origin as a
 * Content, place() then turns that into a card at its position in the widget, and paintCards()
 * draws the finished cards. Each widget's cards(width) runs the first two steps, and both the size
 * hint and paintSkeleton call it, so the height asked for and the picture come from the same
 * geometry. The content functions expect the width inside the padding, so the callers take the
 * padding off before the call.
 */
#include "app/custom_widgets/visuals/reservation_skeletons.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/layout/square_grid.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

qreal s(qreal v)
{
    return customSizeScaler(v);
}

// Blocks and rules of one card's content, from the content box's top left.
struct Content {
    // Blocks are drawn with the shimmer, rules as plain lines one pixel wide. height is the lowest
    // edge added so far, and place() sizes the card from it.
    std::vector<SkeletonBlock> blocks;
    std::vector<QLineF> rules;
    qreal height = 0;
    void add(qreal x, qreal y, qreal w, qreal h, qreal radius)
    {
        // Callers subtract chips and buttons from the width without checking, so a negative result
        // is turned into an empty block here.
        blocks.push_back({QRectF(x, y, std::max<qreal>(0, w), h), radius});
        height = std::max(height, y + h);
    }
    void rule(qreal y, qreal w)
    {
        // The half pixel puts the centre of a one-pixel pen in the middle of a pixel row, so the
        // line is not spread over two. The rule counts as 1 high.
        rules.emplace_back(0, y + 0.5, w, y + 0.5);
        height = std::max(height, y + 1);
    }
};

// Moves a card's content to its place and wraps the frame around it. A framed card is 2 * pad
// higher than its content and shifts it by pad on both axes. An unframed one puts the content at
// the left edge and ignores pad, so its content should be made for the full width. The blocks are
// copied, so one Content can serve several cards.
ReservationSkeletonCard place(const Content& c, qreal top, qreal width, qreal pad, qreal radius, bool framed)
{
    ReservationSkeletonCard card;
    card.frame = QRectF(0, top, width, c.height + (framed ? 2 * pad : 0));
    card.radius = radius;
    card.framed = framed;
    const QPointF at(framed ? pad : 0, top + (framed ? pad : 0));
    for (SkeletonBlock b : c.blocks) {
        b.rect.translate(at);
        card.blocks.push_back(b);
    }
    for (QLineF l : c.rules)
        card.rules.push_back(l.translated(at));
    return card;
}

// A pending booking's card: header and status chip, date and guests, a divider, the customer,
// and the footer with its two buttons.
Content bookingCard(qreal w, bool desktop)
{
    // y is the top of the current row and moves by the row's height plus the space under it. At a
    // scale of 1 the rows start at 0, 32 and 56, the rules lie at 84 and 142, and the buttons at
    // 155 end the content at 195. No step depends on w, so the height is the same at any width.
    Content c;
    // The status chip is a dot of 6, a gap of 6 and a label of 60, set against the right edge. The
    // title bar ends 12 before it.
    const qreal chip = s(6 + 6 + 60);
    c.add(0, 0, w - chip - s(12), s(20), s(4));
    c.add(w - chip, s(7), s(6), s(6), s(3));
    c.add(w - s(60), s(3), s(60), s(14), s(4));
    qreal y = s(20 + 12);
    c.add(0, y, s(16), s(16), s(4));
    c.add(s(16 + 8), y + s(1), w - s(16 + 8), s(14), s(4));
    y += s(16 + 8);
    c.add(0, y, s(16), s(16), s(4));
    c.add(s(16 + 8), y + s(1), s(80), s(14), s(4));
    y += s(16 + 12);
    c.rule(y, w);
    y += 1 + s(12);
    c.add(0, y + (desktop ? s(2) : 0), s(16), s(16), s(4));
    c.add(s(16 + 8), y, s(120), s(16), s(4));
    c.add(s(16 + 8), y + s(16 + 4), s(12), s(12), s(3));
    c.add(s(16 + 8 + 12 + 6), y + s(16 + 4), s(100), s(13), s(4));
    y += s(16 + 4 + 13 + 12);
    c.rule(y, w);
    y += 1 + s(12);
    c.add(w - s(80), y, s(80), s(40), s(8));
    // Placed from the right edge: the second button's 80, the 12 between them, then this one's 80.
    c.add(w - s(80 + 12 + 80), y, s(80), s(40), s(8));
    return c;
}

// A booking of the customer's list: the picture's square, then the name beside its chip, the
// business, the date and the time, and the guests.
Content customerBookingCard(qreal w)
{
    Content c;
    const qreal image = s(88);
    c.add(0, 0, image, image, s(12));
    const qreal x = image + s(12);
    // What is left beside the picture. The bars on the right are limited by it, so on a narrow
    // card they shrink instead of running out of the frame.
    const qreal rest = std::max<qreal>(0, w - x);
    const qreal chip = s(70);
    c.add(x, 0, rest - chip - s(8), s(18), s(4));
    c.add(w - chip, 0, chip, s(20), s(10));
    c.add(x, s(18 + 8), std::min(s(140), rest), s(14), s(4));
    // The date and the time each get at most half of the rest less 6, which leaves room for the 12
    // between them. With 230 to share at a scale of 1 the half is 109, so both keep their full 90
    // and 70.
    c.add(x, s(18 + 8 + 14 + 10), std::min(s(90), rest / 2 - s(6)), s(13), s(4));
    c.add(x + std::min(s(90), rest / 2 - s(6)) + s(12), s(18 + 8 + 14 + 10), std::min(s(70), rest / 2 - s(6)), s(13), s(4));
    // This row ends at 71 + 13 = 84, still above the bottom of the picture, so the picture's 88
    // sets the card's height.
    c.add(x, s(18 + 8 + 14 + 10 + 13 + 8), std::min(s(80), rest), s(13), s(4));
    return c;
}

// A reservable product's card of `w` by `h` (content box): the banner with the badge's circle at
// its top left (top right on the desktop) and the phone's "View" block, then the name, the date
// row and the figures (two rows of two on the desktop).
Content productCard(qreal w, qreal h, bool desktop)
{
    Content c;
    const qreal figures = desktop ? s(14 + 8 + 14) : s(14);
    // What the rows under the banner need with their spaces: 56 and 36 of figures on the desktop,
    // 92 at a scale of 1. The steps of y below add up to the same sum, so a row added there has to
    // be counted here too.
    const qreal under = s(8 + 18 + 8 + 14 + 8) + figures;
    // On the desktop the banner takes what the rows leave of the square: a content box 200 high
    // gives 200 - 92 = 108, and never less than 40. The phone ignores h and uses a fixed 140, for
    // a content height of 210.
    const qreal banner = desktop ? std::max<qreal>(s(40), h - under) : s(140);
    c.add(0, 0, w, banner, s(10));
    // The badge and the "View" button stand over the picture: in the banner's own grey they would
    // not show, so the banner's block stands for them too.
    qreal y = banner + s(8);
    c.add(0, y, std::min(w, s(160)), s(18), s(4));
    y += s(18 + 8);
    c.add(0, y, s(14), s(14), s(3));
    c.add(s(14 + 6), y, std::min(std::max<qreal>(0, w - s(20)), s(120)), s(14), s(4));
    y += s(14 + 8);
    // Limiting each bar to half the width less 6 keeps at least 12 between the left and the right
    // one.
    const qreal bar = std::min(s(80), std::max<qreal>(0, w / 2 - s(6)));
    c.add(0, y, bar, s(14), s(4));
    c.add(w - bar, y, bar, s(14), s(4));
    if (desktop) {
        y += s(14 + 8);
        c.add(0, y, bar, s(14), s(4));
        c.add(w - std::min(bar, s(44)), y, std::min(bar, s(44)), s(14), s(7));
    }
    return c;
}

// A label and its value; the value takes two shares of the width to the label's one.
void infoRow(Content& c, qreal y, qreal w)
{
    // The 16 between label and value is taken off before the split, so the value ends exactly at
    // w. At a scale of 1 and 318 wide the share is 100.7: the label's bar is held to 80, and the
    // value starts at 116.7 and is 201.3 wide.
    const qreal share = (w - s(16)) / 3;
    c.add(0, y, std::min(s(80), share), s(16), s(4));
    c.add(share + s(16), y, 2 * share, s(16), s(4));
}
// The step from one info row to the next, a 16 high bar and 12 under it. It is a design length, so
// the uses below pass it through s().
constexpr qreal kInfoRow = 16 + 12;

// A card's title row: an icon square and a bar beside it.
qreal titleRow(Content& c, qreal barWidth)
{
    c.add(0, 0, s(42), s(42), s(12));
    c.add(s(42 + 12), s(11), barWidth, s(20), s(4));
    // Returns the row's height so the caller can go on below it. The bar is centred on the icon:
    // 11 + 20 + 11 = 42.
    return s(42);
}

// Gives the contents of the detail page's cards from top to bottom. The positions have fixed
// meanings, since cards() treats part 1 as an unframed title and part 0 as the header. Index 6 is
// written below, so kParts has to be at least 7.
std::vector<Content> detailParts(qreal w, bool desktop)
{
    std::vector<Content> parts(ShimmerReservationDetail::kParts);
    parts[0].add(0, 0, s(200), s(22), s(4));
    parts[0].add(0, s(22 + 6), s(150), s(16), s(4));
    parts[1].add(0, 0, s(desktop ? 150 : 180), s(16), s(4));
    {
        Content& c = parts[2];
        c.add(0, 0, s(42), s(42), s(12));
        // The title's bar gives way to the icon, two gaps of 12 and the 70 wide block at the
        // right, which is 38 high and sits 2 down to be centred on the icon.
        c.add(s(42 + 12), s(11), w - s(42 + 12 + 12 + 70), s(20), s(4));
        c.add(w - s(70), s(2), s(70), s(38), s(10));
        for (int i = 0; i < 2; ++i)
            infoRow(c, s(42 + 16) + i * s(kInfoRow), w);
    }
    {
        Content& c = parts[3];
        const qreal top = titleRow(c, s(140)) + s(16);
        for (int i = 0; i < 3; ++i)
            infoRow(c, top + i * s(kInfoRow), w);
    }
    // Parts 4 and 5 differ in kind, not only in size: on the desktop a heading over plain lines,
    // on the phone a title row with info rows. The count of parts stays the same, so the code that
    // stacks them needs no such case.
    if (desktop) {
        parts[4].add(0, 0, s(100), s(20), s(4));
        parts[4].add(0, s(20 + 16), w, s(12), s(4));
        parts[4].add(0, s(20 + 16 + 12 + 12), w, s(12), s(4));
        parts[5].add(0, 0, s(100), s(20), s(4));
        parts[5].add(0, s(20 + 16), w, s(12), s(4));
    } else {
        {
            Content& c = parts[4];
            const qreal top = titleRow(c, s(150)) + s(16);
            for (int i = 0; i < 2; ++i)
                infoRow(c, top + i * s(kInfoRow), w);
        }
        Content& c = parts[5];
        qreal y = titleRow(c, s(140)) + s(16);
        for (int i = 0; i < 2; ++i)
            infoRow(c, y + i * s(kInfoRow), w);
        y += 2 * s(kInfoRow);
        // A rule sets the last line, a label at the left and an amount's bar at the right, apart
        // from the info rows.
        c.rule(y, w);
        y += 1 + s(12);
        c.add(0, y, s(100), s(18), s(4));
        c.add(w - s(80), y, s(80), s(18), s(4));
    }
    {
        Content& c = parts[6];
        const qreal buttons = s(80 + 12 + 80);
        // The texts get what the two buttons and a gap of 16 leave. At 318 wide and a scale of 1
        // that is 318 - 172 - 16 = 130, so both bars are cut to 130.
        const qreal text = std::max<qreal>(0, w - buttons - s(16));
        c.add(0, s(6), std::min(s(140), text), s(16), s(4));
        c.add(0, s(6 + 16 + 4), std::min(s(200), text), s(14), s(4));
        c.add(w - buttons, 0, s(80), s(44), s(8));
        c.add(w - s(80), 0, s(80), s(44), s(8));
    }
    return parts;
}

// `shadowBlur` above 0 softens the shadow over that many pixels around the card; at 0 it is the
// card's shape set 2 lower.
void paintCards(QPainter& painter, double phase, const std::vector<ReservationSkeletonCard>& cards, qreal border,
                const QColor& outline, const QColor& shadow, const QRectF& visible, qreal shadowBlur = 0)
{
    const AppColors& palette = AppColors::instance();
    for (const ReservationSkeletonCard& card : cards) {
        // Cards outside the area to repaint are skipped, which keeps each step of the animation
        // cheap when few cards are in view.
        if (!card.frame.intersects(visible))
            continue;
        // Half the border's width inwards, so that a stroke centred on this path stays within the
        // card's frame.
        const QRectF frame = card.frame.adjusted(border / 2, border / 2, -border / 2, -border / 2);
        // The shadow goes first and the card's surface covers its inner part. A shadow colour with
        // alpha 0 turns off both forms, and unframed cards cast none.
        if (card.framed && shadow.alpha() > 0 && shadowBlur > 0)
            paintCardShadow(painter, frame, CardCorners::all(card.radius), CardShadow{shadow, QPointF(0, s(2)), shadowBlur, 0});
        else if (card.framed && shadow.alpha() > 0)
            painter.fillPath(shimmer::rounded(frame.translated(0, s(2)), card.radius), shadow);
        if (card.framed && card.filled) {
            const QPainterPath path = shimmer::rounded(frame, card.radius);
            painter.fillPath(path, card.subtleFill ? palette.shade100 : palette.cardSurface);
            shimmer::outline(painter, path, border, card.frame, phase);
        } else if (card.framed) {
            // A card with a shadow needs an opaque surface, or the shadow would show through it.
            // Without a shadow the fill is transparent and the page's background stays visible.
            shimmer::frame(painter, card.frame, card.radius, shadow.alpha() > 0 ? palette.cardSurface : QColor(Qt::transparent),
                           outline, border);
        }
        shimmer::blocks(painter, card.blocks, phase);
        painter.setPen(QPen(outline, 1));
        for (const QLineF& l : card.rules)
            painter.drawLine(l);
    }
}

int bottomOf(const std::vector<ReservationSkeletonCard>& cards, qreal after)
{
    // Rounded up, so that a fraction of a pixel does not cut the last border. It takes the last
    // card as the lowest one, which holds because the cards are added from top to bottom. No cards
    // give 0, without the space after them.
    return cards.empty() ? 0 : int(std::ceil(cards.back().frame.bottom() + after));
}

} // namespace

ShimmerReservationCards::ShimmerReservationCards(bool desktop, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerReservationCards"), parent),
      m_desktop(desktop)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Measured at the hint's width, but good for any other: the content of these cards is equally
    // high at every width.
    setMinimumHeight(sizeHint().height());
}

std::vector<ReservationSkeletonCard> ShimmerReservationCards::cards(qreal width) const
{
    const qreal border = 1.5;
    // The border counts as part of the padding, so the content starts inside it. At a scale of 1
    // the padding is 17.5 and a card is 195 + 35 = 230 high; the next one starts at 236 on the
    // phone and at 242 on the desktop.
    const qreal pad = s(16) + border;
    const Content content = bookingCard(std::max<qreal>(0, width - 2 * pad), m_desktop);
    std::vector<ReservationSkeletonCard> out;
    qreal y = 0;
    for (int i = 0; i < cardCount(); ++i) {
        out.push_back(place(content, y, width, pad, s(14), true));
        // Each card keeps a gap of 6 below it; the board adds another 6 between its cards.
        y = out.back().frame.bottom() + s(6) + (m_desktop ? s(6) : 0);
    }
    return out;
}

QSize ShimmerReservationCards::sizeHint() const
{
    const qreal width = s(360);
    // The 6 is the gap below the last card, the 20 the space that closes the list.
    return {qRound(width), bottomOf(cards(width), s(6) + s(20))};
}

void ShimmerReservationCards::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    // The phone's shadow takes the theme's contrast colour; the board's stays black in both.
    QColor shadow = m_desktop ? AppColors::blackStatic() : palette.black;
    shadow.setAlphaF(0.06);
    // The last argument is the blur, which selects the soft shadow in paintCards; the two lists
    // below leave it out and get the plain shifted shape.
    paintCards(painter, phase, cards(width()), 1.5, palette.borderSoft, shadow, dirty, s(10));
}

ShimmerBookingCards::ShimmerBookingCards(QWidget* parent) : ShimmerCanvas(QStringLiteral("shimmerBookingCards"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
}

std::vector<ReservationSkeletonCard> ShimmerBookingCards::cards(qreal width) const
{
    const qreal border = 1;
    const qreal pad = s(14) + border;
    // All the cards are alike, so the content is built once and placed for each of them.
    const Content content = customerBookingCard(std::max<qreal>(0, width - 2 * pad));
    std::vector<ReservationSkeletonCard> out;
    qreal y = 0;
    for (int i = 0; i < kCards; ++i) {
        out.push_back(place(content, y, width, pad, s(14), true));
        y = out.back().frame.bottom() + s(12);
    }
    return out;
}

QSize ShimmerBookingCards::sizeHint() const
{
    const qreal width = s(360);
    return {qRound(width), bottomOf(cards(width), s(20))};
}

void ShimmerBookingCards::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    QColor shadow = palette.black;
    shadow.setAlphaF(0.04);
    paintCards(painter, phase, cards(width()), 1, palette.borderSoft, shadow, dirty);
}

ShimmerReservableProducts::ShimmerReservableProducts(bool desktop, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerReservableProducts"), parent),
      m_desktop(desktop)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the desktop's square cells make the height depend on the width; on the phone the cards
    // are equally high at any width.
    policy.setHeightForWidth(desktop);
    setSizePolicy(policy);
    setMinimumHeight(heightForWidth(qRound(s(360))));
}

std::vector<ReservationSkeletonCard> ShimmerReservableProducts::cards(qreal width) const
{
    const qreal border = 1;
    const qreal pad = theme::space::l + border;
    std::vector<ReservationSkeletonCard> out;
    if (!m_desktop) {
        // The height passed is 0 because the phone's card does not use it.
        const Content content = productCard(std::max<qreal>(0, width - 2 * pad), 0, false);
        qreal y = 0;
        for (int i = 0; i < cardCount(); ++i) {
            out.push_back(place(content, y, width, pad, s(12), true));
            y = out.back().frame.bottom() + theme::space::l;
        }
        return out;
    }
    // The desktop's cells, as many across as the grid of the products holds at this width.
    const int columns = kit::SquareGrid::columnsFor(int(width));
    const qreal gap = theme::space::l;
    const qreal side = std::max<qreal>(0, (width - (columns - 1) * gap) / columns);
    const Content content = productCard(std::max<qreal>(0, side - 2 * pad), std::max<qreal>(0, side - 2 * pad), true);
    for (int i = 0; i < cardCount(); ++i) {
        // place() knows no columns and sets the card at the left edge, so the frame and the blocks
        // are then moved to their column. With 3 columns the card at index 4 goes to row 1, column
        // 1. Rules are not moved: productCard adds none, and a rule added there would need the
        // same shift.
        ReservationSkeletonCard card = place(content, (i / columns) * (side + gap), side, pad, s(12), true);
        card.frame.moveLeft((i % columns) * (side + gap));
        for (SkeletonBlock& b : card.blocks)
            b.rect.translate((i % columns) * (side + gap), 0);
        // Makes the cell exactly square, whatever height its content came to.
        card.frame.setHeight(side);
        out.push_back(std::move(card));
    }
    return out;
}

int ShimmerReservableProducts::heightForWidth(int width) const
{
    return bottomOf(cards(width), theme::space::l);
}

QSize ShimmerReservableProducts::sizeHint() const
{
    // Uses the current width once it exceeds the nominal one, so on the desktop the hinted height
    // follows the cells as they grow.
    const int width = std::max(this->width(), qRound(s(360)));
    return {width, heightForWidth(width)};
}

void ShimmerReservableProducts::resizeEvent(QResizeEvent* event)
{
    ShimmerCanvas::resizeEvent(event);
    // The desktop's cells are as high as they are wide: the column grows with the width.
    if (m_desktop)
        setMinimumHeight(heightForWidth(width()));
}

void ShimmerReservableProducts::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    QColor shadow = palette.black;
    shadow.setAlphaF(0.04);
    paintCards(painter, phase, cards(width()), 1, palette.borderSoft, shadow, dirty);
}

ShimmerReservationDetail::ShimmerReservationDetail(bool desktop, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerReservationDetail"), parent),
      m_desktop(desktop)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
}

// Stacks the parts 14 apart. At a scale of 1 the header is 44 + 42 = 86 high, the title stands at
// 100 without a frame, and the next card starts at 130.
std::vector<ReservationSkeletonCard> ShimmerReservationDetail::cards(qreal width) const
{
    const qreal pad = s(20) + 1;
    const std::vector<Content> parts = detailParts(std::max<qreal>(0, width - 2 * pad), m_desktop);
    std::vector<ReservationSkeletonCard> out;
    qreal y = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool title = i == 1;
        // The title has no frame and no padding, so its content is built for the full width and
        // not for the inner one. For the other parts own stays empty and is not read.
        const std::vector<Content> own = title ? detailParts(width, m_desktop) : std::vector<Content>{};
        ReservationSkeletonCard card = place(title ? own[1] : parts[i], y, width, pad, s(10), !title);
        // A filled card gets a surface and a shimmering outline in paintCards. On the phone the
        // cards stay unfilled and show a plain border over the page's background.
        card.filled = m_desktop && !title;
        // The desktop's header stands on the page's subtle fill, the cards under it on white.
        card.subtleFill = card.filled && i == 0;
        out.push_back(std::move(card));
        y = out.back().frame.bottom() + s(14);
    }
    return out;
}

QSize ShimmerReservationDetail::sizeHint() const
{
    const qreal width = s(360);
    return {qRound(width), bottomOf(cards(width), s(24))};
}

void ShimmerReservationDetail::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    // The transparent shadow switches the shadows off, and with them the surface that paintCards
    // gives to unfilled cards.
    paintCards(painter, phase, cards(width()), 1, AppColors::instance().borderStrong, QColor(Qt::transparent), dirty);
}
