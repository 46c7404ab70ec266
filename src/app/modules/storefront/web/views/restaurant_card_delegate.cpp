#include "app/modules/storefront/web/views/restaurant_card_delegate.h"

#include "app/custom_widgets/visuals/material_icon.h"
#include "app/models/business_timing.h"
#include "app/shell/theme/app_colors.h"

#include <QtGui/QPainter>

#include <algorithm>

QRect restaurantCardHeartRect(const QRect& rowRect)
{
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    return QRect(r.right() - 60, r.top() + 44, 40, 36);
}

RestaurantCardDelegate::RestaurantCardDelegate(QAbstractItemView* view)
    : fw::RowDelegate<RestaurantCardRow>(92),
      m_pictures(view, QSize(120, 120))
{}

QRect RestaurantCardDelegate::logoRect(const QRect& rowRect)
{
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    return QRect(r.left() + 12, r.top() + 12, 60, 60);
}

QRect RestaurantCardDelegate::ratingRect(const QRect& rowRect)
{
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    return QRect(r.right() - 112, r.top() + 44, 52, 36);
}

void RestaurantCardDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const RestaurantCardRow& row) const
{
    const AppColors& c = AppColors::instance();
    const QRect r = option.rect.adjusted(4, 4, -4, -4);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(c.borderSoft);
    p->setBrush(c.cardSurface);
    p->drawRoundedRect(r, 10, 10);
    // The logo in its white box; a restaurant without one (or whose picture cannot be had) shows
    // the restaurant sign instead.
    const QRect logo = logoRect(option.rect);
    p->setBrush(Qt::white);
    p->drawRoundedRect(logo, 8, 8);
    const RowImagePainter::Drawn drawn = row.card.logoUrl.isEmpty()
        ? RowImagePainter::Drawn::error
        : m_pictures.paint(*p, QRectF(logo.adjusted(1, 1, -1, -1)), row.card.logoUrl, 8);
    if (drawn != RowImagePainter::Drawn::picture) {
        const int icon = 28;
        QRect sign(0, 0, icon, icon);
        sign.moveCenter(logo.center());
        p->drawPixmap(sign, materialicons::pixmap(MaterialIcon::restaurant, icon, c.shade600, p->device()->devicePixelRatioF()));
    }
    const int textLeft = logo.right() + 12;
    const int textWidth = std::max(40, r.right() - 120 - textLeft);
    QFont f = option.font;
    f.setPointSize(13);
    f.setBold(true);
    p->setFont(f);
    p->setPen(c.black);
    drawElided(p, QRect(textLeft, r.top() + 10, textWidth, 24), row.card.business.name);
    f.setPointSize(10);
    f.setBold(false);
    p->setFont(f);
    p->setPen(c.shade600);
    drawElided(p, QRect(textLeft, r.top() + 38, textWidth, 20), row.card.deliveryText);
    drawElided(p, QRect(textLeft, r.top() + 58, textWidth, 20),
               row.card.deliverable ? row.card.area.name : QStringLiteral("Does not deliver to your address"));
    const bool closed = row.card.statusId == BusinessTimingStatus::Closed;
    const QRect pill(r.right() - 112, r.top() + 12, 96, 24);
    p->setPen(Qt::NoPen);
    p->setBrush(closed ? c.dangerSurface : colourAtOpacity(AppColors::primary(), 0.15));
    p->drawRoundedRect(pill, 12, 12);
    p->setPen(closed ? c.danger : AppColors::primary());
    p->drawText(pill, Qt::AlignCenter,
                p->fontMetrics().elidedText(row.card.statusLabel.isEmpty() ? QStringLiteral("—") : row.card.statusLabel,
                                            Qt::ElideRight, pill.width() - 12));
    // The star, in the reviews' star colour, and the rating, beside the heart.
    p->setPen(AppColors::ratingStar());
    p->drawText(ratingRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("★ ") + (row.card.ratingText.isEmpty() ? QStringLiteral("0.0") : row.card.ratingText));
    p->setPen(AppColors::primary());
    f.setPointSize(16);
    p->setFont(f);
    if (row.showHeart)
        p->drawText(restaurantCardHeartRect(option.rect), Qt::AlignCenter,
                    row.favourite ? QStringLiteral("♥") : QStringLiteral("♡"));
    p->restore();
}

QSize StripCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(300, 92);
}
