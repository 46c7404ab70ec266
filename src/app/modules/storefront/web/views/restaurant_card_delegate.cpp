#include "app/modules/storefront/web/views/restaurant_card_delegate.h"

#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/models/business_timing.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>

namespace {

// The phone list's fixed row: the card, 10 above and 10 below it.
constexpr int kListExtent = 350;
// A highlight strip's row is 345 high, each card filling its 300-wide slot without side padding.
constexpr int kStripExtent = 345;
constexpr int kStripWidth = 300;

bool isGridForm(RestaurantCardDelegate::Form form)
{
    return form == RestaurantCardDelegate::Form::grid || form == RestaurantCardDelegate::Form::favourite;
}

constexpr auto kStar = static_cast<MaterialIcon>(0xe838); // the rating's star, filled

void drawIcon(QPainter* p, MaterialIcon icon, const QRect& box, const QColor& colour)
{
    const int side = std::min(box.width(), box.height());
    QRect at(0, 0, side, side);
    at.moveCenter(box.center());
    p->drawPixmap(at, materialicons::pixmap(icon, side, colour, p->device()->devicePixelRatioF()));
}

// A rounded chip holding `text`, from `left` on the row `row`; returns where it ends.
int drawChip(QPainter* p, int left, const QRect& row, const QString& text, const QColor& fill, const QColor& ink, int maxWidth)
{
    const int width = std::min(maxWidth, p->fontMetrics().horizontalAdvance(text) + 16);
    if (width <= 16)
        return left;
    const QRect chip(left, row.top(), width, row.height());
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(chip, row.height() / 2.0, row.height() / 2.0);
    p->setPen(ink);
    p->drawText(chip, Qt::AlignCenter, p->fontMetrics().elidedText(text, Qt::ElideRight, width - 12));
    return chip.right();
}

} // namespace

RestaurantCardDelegate::RestaurantCardDelegate(QAbstractItemView* view, Form form, const kit::CardGridView* grid)
    : fw::RowDelegate<RestaurantCardRow>(form == Form::strip ? kStripExtent : kListExtent),
      m_form(form),
      m_grid(grid),
      m_covers(view, QSize(600, 400)),
      m_logos(view, QSize(120, 120))
{}

QSize RestaurantCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (isGridForm(m_form) && m_grid)
        return m_grid->cardSize();
    if (m_form == Form::strip)
        return QSize(kStripWidth, kStripExtent);
    return fw::RowDelegate<RestaurantCardRow>::sizeHint(option, index);
}

QRect RestaurantCardDelegate::cardRect(const QRect& itemRect) const
{
    switch (m_form) {
    case Form::list: return itemRect.adjusted(20, 10, -20, -10);
    case Form::strip: return QRect(itemRect.left(), itemRect.top() + 10, kStripWidth, itemRect.height() - 20);
    case Form::grid:
    case Form::favourite: break;
    }
    return m_grid ? m_grid->cardIn(itemRect) : itemRect;
}

QRect RestaurantCardDelegate::coverRect(const QRect& itemRect) const
{
    const QRect card = cardRect(itemRect);
    switch (m_form) {
    case Form::list:
    case Form::strip: return QRect(card.topLeft(), QSize(card.width(), 200));
    case Form::grid: return QRect(card.topLeft(), QSize(card.width(), 160));
    case Form::favourite: break;
    }
    // The tile's picture takes what its three lines of text leave.
    return QRect(card.topLeft(), QSize(card.width(), std::max(card.height() * 2 / 5, card.height() - 58)));
}

QRect RestaurantCardDelegate::logoRect(const QRect& itemRect) const
{
    const QRect card = cardRect(itemRect);
    switch (m_form) {
    case Form::list:
    case Form::strip: return QRect(card.left() + 12, card.top() + 12, 60, 60);
    case Form::grid: return QRect(card.left() + 10, card.top() + 10, 70, 70);
    case Form::favourite: break;
    }
    // 42 where the picture has room for it above the rating; a short picture takes a smaller one.
    const QRect picture = coverRect(itemRect);
    const int side = std::clamp(picture.height() - 10 - 20 - 10 - 6, 16, 42);
    return QRect(card.left() + 10, card.top() + 10, side, side);
}

QRect RestaurantCardDelegate::heartRect(const QRect& itemRect) const
{
    const QRect card = cardRect(itemRect);
    switch (m_form) {
    case Form::list:
    case Form::strip: return QRect(card.right() - 12 - 36, card.top() + 12, 36, 36);
    case Form::grid: return QRect(card.right() - 8 - 34, card.top() + 8, 34, 34);
    case Form::favourite: break;
    }
    return QRect(card.right() - 10 - 32, card.top() + 10, 32, 32);
}

QRect RestaurantCardDelegate::ratingRect(const QRect& itemRect) const
{
    const QRect card = cardRect(itemRect);
    const QRect cover = coverRect(itemRect);
    switch (m_form) {
    case Form::list:
    case Form::strip: return QRect(card.right() - 16 - 60, cover.bottom() + 16, 60, 24);
    case Form::grid: return QRect(card.right() - 15 - 56, cover.bottom() + 12, 56, 22);
    case Form::favourite: break;
    }
    // On the picture, 10 from its bottom and left edges.
    return QRect(card.left() + 10, cover.bottom() - 10 - 20, 56, 20);
}

void RestaurantCardDelegate::paintCover(QPainter* p, const QRect& cover, const QString& url, qreal radius) const
{
    const AppColors& c = AppColors::instance();
    // A cover that is still loading shows the plain box; one there is none of, or that cannot be
    // had, the box with the crossed-out picture.
    const RowImagePainter::Drawn drawn =
        url.isEmpty() ? RowImagePainter::Drawn::error : m_covers.paint(*p, QRectF(cover), url, radius);
    if (drawn == RowImagePainter::Drawn::picture)
        return;
    if (drawn == RowImagePainter::Drawn::error) {
        p->fillRect(cover, c.shade100);
        drawIcon(p, MaterialIcon::imageNotSupported, QRect(cover.center() - QPoint(20, 20), QSize(40, 40)), c.shade400);
    }
}

void RestaurantCardDelegate::paintLogo(QPainter* p, const QRect& logo, const QString& url) const
{
    const AppColors& c = AppColors::instance();
    if (m_form == Form::grid) {
        // The dashboard's logo is only a thin white frame over the cover: the picture when there
        // is one, and the cover showing through while it loads, when there is none or it fails.
        m_logos.paintPicture(*p, QRectF(logo), url, 10);
        p->setPen(QPen(Qt::white, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(logo).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        return;
    }
    p->setPen(QPen(Qt::white, 2));
    p->setBrush(Qt::white);
    p->drawRoundedRect(logo, 10, 10);
    const RowImagePainter::Drawn drawn =
        url.isEmpty() ? RowImagePainter::Drawn::error : m_logos.paint(*p, QRectF(logo.adjusted(2, 2, -2, -2)), url, 8);
    if (drawn == RowImagePainter::Drawn::error) {
        const int icon = std::min(28, logo.width() - 8);
        drawIcon(p, MaterialIcon::restaurant, QRect(logo.center() - QPoint(icon / 2, icon / 2), QSize(icon, icon)), c.shade600);
    }
}

namespace {

QFont tagFont(const QFont& viewFont)
{
    QFont f = viewFont;
    f.setBold(false);
    f.setPointSize(10);
    return f;
}

constexpr int kTagHeight = 22;
constexpr int kOfferIcon = 14;

} // namespace

RestaurantCardDelegate::TagChips RestaurantCardDelegate::tagChips(const QRect& itemRect, const RestaurantCardData& card,
                                                                  const QFont& font) const
{
    TagChips chips;
    const QFontMetrics metrics(tagFont(font));
    const QRect body = cardRect(itemRect);
    const int left = body.left() + 15;
    const int right = body.right() - 15;
    // Under the title row: the cover, 12, the 24-high title, 8.
    const int y = coverRect(itemRect).bottom() + 12 + 24 + 8;
    int x = left;
    const QString type = card.business.businessType.trimmed();
    if (!type.isEmpty()) {
        const int width = std::min(right - x, metrics.horizontalAdvance(card.business.businessType) + 16);
        if (width > 16) {
            chips.type = QRect(x, y, width, kTagHeight);
            x = chips.type.right() + 9;
        }
    }
    if (!card.offerText.isEmpty()) {
        const int width = std::min(right - x, 8 + kOfferIcon + 4 + metrics.horizontalAdvance(card.offerText) + 10);
        if (width > 8 + kOfferIcon + 16)
            chips.offer = QRect(x, y, width, kTagHeight);
    }
    return chips;
}

void RestaurantCardDelegate::paintPlaceholder(QPainter* p, const QRect& item) const
{
    const AppColors& c = AppColors::instance();
    const QRect body = cardRect(item);
    const QRect cover = coverRect(item);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(c.borderSoft);
    p->setBrush(c.cardSurface);
    p->drawRoundedRect(body, 15, 15);
    p->setPen(Qt::NoPen);
    p->setBrush(c.shimmerBase);
    // Where the cover, the logo, the name, two chips and the right-hand detail will be.
    QPainterPath top;
    top.addRoundedRect(QRectF(body), 15, 15);
    p->save();
    p->setClipPath(top);
    p->fillRect(cover, c.shimmerBase);
    p->restore();
    p->setBrush(c.shimmerHighlight);
    p->drawRoundedRect(logoRect(item), 10, 10);
    p->setBrush(c.shimmerBase);
    const int left = body.left() + 15;
    const int y = cover.bottom() + 12;
    p->drawRoundedRect(QRect(left, y, body.width() / 2, 18), 6, 6);
    p->drawRoundedRect(QRect(left, y + 30, 70, 20), 10, 10);
    p->drawRoundedRect(QRect(left + 80, y + 30, 70, 20), 10, 10);
    p->drawRoundedRect(QRect(body.right() - 15 - 80, y + 62, 80, 16), 6, 6);
    p->restore();
}

void RestaurantCardDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const RestaurantCardRow& row) const
{
    if (row.placeholder) {
        paintPlaceholder(p, option.rect);
        return;
    }
    const AppColors& c = AppColors::instance();
    const RestaurantCardData& card = row.card;
    const QRect item = option.rect;
    const QRect body = cardRect(item);
    const QRect cover = coverRect(item);
    const qreal radius = m_form == Form::favourite ? 12 : 15;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(body), radius, radius);
    p->fillPath(outline, c.cardSurface);
    // The cover fills the card's top, inside its rounded corners.
    p->save();
    p->setClipPath(outline);
    paintCover(p, cover, card.coverUrl, 0);
    p->restore();
    p->setPen(c.borderSoft);
    p->setBrush(Qt::NoBrush);
    p->drawPath(outline);

    paintLogo(p, logoRect(item), card.logoUrl);

    const QRect heart = heartRect(item);
    QFont f = option.font;
    if (row.showHeart) {
        p->setPen(Qt::NoPen);
        p->setBrush(colourAtOpacity(Qt::white, 0.95));
        p->drawEllipse(heart);
        // A filled heart in the primary colour for a favourite, an outline heart otherwise.
        constexpr auto kOutlineHeart = static_cast<MaterialIcon>(0xe87e);
        const int glyph = m_form == Form::favourite ? 18 : 22;
        const QPixmap mark = materialicons::pixmap(row.favourite ? MaterialIcon::favorite : kOutlineHeart, glyph,
                                                   row.favourite ? AppColors::primary() : c.shade500);
        const QSize drawn = mark.deviceIndependentSize().toSize();
        p->drawPixmap(QRect(heart.center() - QPoint(drawn.width() / 2, drawn.height() / 2), drawn), mark);
    }
    // The opening state beside the heart (where the heart is not shown, in its place): green
    // while open, red while closed, amber between.
    f.setPointSize(9);
    f.setBold(true);
    p->setFont(f);
    if (m_form != Form::favourite && m_showsStatus) {
        const QString status = card.statusLabel.isEmpty() ? QStringLiteral("—") : card.statusLabel;
        const int width = std::min(body.width() / 2, p->fontMetrics().horizontalAdvance(status) + 20);
        const int right = row.showHeart ? heart.left() - 8 : heart.right();
        const QRect badge(right - width - 10, heart.center().y() - 12, width + 10, 24);
        // The kit's badge colours: the dot and the text in the state's colour on its light pill.
        const OpeningStatusBadge::Colors tone = OpeningStatusBadge::colorsFor(card.isOpen, card.isClosed);
        p->setPen(Qt::NoPen);
        p->setBrush(tone.background);
        p->drawRoundedRect(badge, 12, 12);
        p->setBrush(tone.dot);
        p->drawEllipse(QRect(badge.left() + 9, badge.center().y() - 3, 7, 7));
        p->setPen(tone.text);
        p->drawText(badge.adjusted(20, 0, -6, 0), Qt::AlignCenter,
                    p->fontMetrics().elidedText(status, Qt::ElideRight, width - 12));
    }

    const QString rating = card.ratingText.isEmpty() ? QStringLiteral("0.0") : card.ratingText;
    const QRect ratingBox = ratingRect(item);
    if (m_form == Form::favourite) {
        // The rating on a dark pill over the picture.
        p->setPen(Qt::NoPen);
        p->setBrush(colourAtOpacity(Qt::black, 0.55));
        p->drawRoundedRect(ratingBox, 10, 10);
        drawIcon(p, kStar, QRect(ratingBox.left() + 6, ratingBox.top() + (ratingBox.height() - 14) / 2, 14, 14),
                 AppColors::ratingStar());
        p->setPen(Qt::white);
        p->drawText(ratingBox.adjusted(24, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, rating);
    }

    const int padding = m_form == Form::grid ? 15 : (m_form == Form::favourite ? 10 : 16);
    const int left = body.left() + padding;
    const int width = body.width() - 2 * padding;
    const bool small = m_form == Form::favourite;
    int y = cover.bottom() + (small ? 5 : (m_form == Form::grid ? 12 : 16));
    const int titleHeight = small ? 16 : 24;
    f.setPointSize(small ? 10 : 13);
    p->setFont(f);
    p->setPen(c.black);
    const int nameWidth = small ? width : std::max(40, ratingBox.left() - 8 - left);
    drawElided(p, QRect(left, y, nameWidth, titleHeight), card.business.name);
    f.setBold(false);
    f.setPointSize(small ? 8 : 10);
    p->setFont(f);
    if (!small) {
        drawIcon(p, kStar, QRect(ratingBox.left(), ratingBox.top() + 3, 18, 18), AppColors::ratingStar());
        p->setPen(c.black);
        p->drawText(ratingBox.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, rating);
    }
    y += titleHeight + (small ? 2 : 8);

    // The kind of restaurant, as a chip; the dashboard's grid has it above the delivery line,
    // the other forms below it.
    const int chipHeight = small ? 16 : 22;
    const auto typeRow = [&] {
        if (!card.business.businessType.trimmed().isEmpty())
            drawChip(p, left, QRect(left, y, width, chipHeight), card.business.businessType, c.shade100, c.shade700, width);
        y += chipHeight + (small ? 2 : 8);
    };
    if (m_form == Form::grid) {
        // The kind, then the offer in the primary colour with its tag icon.
        const TagChips chips = tagChips(item, card, option.font);
        p->setFont(tagFont(option.font));
        if (!chips.type.isEmpty())
            drawChip(p, chips.type.left(), chips.type, card.business.businessType, c.shade100, c.shade700, chips.type.width());
        if (!chips.offer.isEmpty()) {
            p->setPen(Qt::NoPen);
            p->setBrush(AppColors::primary());
            p->drawRoundedRect(chips.offer, kTagHeight / 2.0, kTagHeight / 2.0);
            drawIcon(p, MaterialIcon::localOffer,
                     QRect(chips.offer.left() + 8, chips.offer.center().y() - kOfferIcon / 2 + 1, kOfferIcon, kOfferIcon),
                     Qt::white);
            p->setPen(Qt::white);
            const QRect text = chips.offer.adjusted(8 + kOfferIcon + 4, 0, -10, 0);
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        p->fontMetrics().elidedText(card.offerText, Qt::ElideRight, text.width()));
        }
        y += chipHeight + 8;
    }
    const int lineHeight = small ? 14 : 20;
    const int icon = small ? 12 : 16;
    {
        // The time at the left, the charge after it (at the right on the dashboard's grid).
        const int half = width / 2;
        drawIcon(p, MaterialIcon::schedule, QRect(left, y + (lineHeight - icon) / 2, icon, icon), c.shade600);
        p->setPen(c.shade600);
        drawElided(p, QRect(left + icon + 4, y, half - icon - 8, lineHeight), card.deliveryTimeText);
        // On the grid the charge keeps to the right edge, its moped right before it.
        const int room = width - half - icon - 4;
        const int textWidth = m_form == Form::grid
            ? std::min(room, p->fontMetrics().horizontalAdvance(card.deliveryChargeText))
            : room;
        const int chargeLeft = m_form == Form::grid ? left + width - textWidth - icon - 4 : left + half;
        drawIcon(p, MaterialIcon::deliveryDining, QRect(chargeLeft, y + (lineHeight - icon) / 2, icon, icon), c.shade600);
        drawElided(p, QRect(chargeLeft + icon + 4, y, textWidth, lineHeight), card.deliveryChargeText,
                   (m_form == Form::grid ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    y += lineHeight + (small ? 2 : 8);
    if (m_form != Form::grid)
        typeRow();
    p->restore();
}

QRect restaurantCardHeartRect(const QAbstractItemView* view, const QModelIndex& index)
{
    const auto* cards = view ? dynamic_cast<const RestaurantCardDelegate*>(view->itemDelegate()) : nullptr;
    return cards ? cards->heartRect(view->visualRect(index)) : QRect();
}
