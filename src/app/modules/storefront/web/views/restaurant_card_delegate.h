// A restaurant's card in the storefront's lists: its logo, name, delivery line and area, its
// opening state, its rating and, for a signed-in customer, its heart. Painted by a row
// delegate (no widget per card); the logo comes from the image cache as the list shows it.
#pragma once

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "framework/row_delegate.h"

#include <QtCore/QRect>

class QAbstractItemView;

struct RestaurantCardRow {
    RestaurantCardData card;
    bool favourite = false;
    bool showHeart = false; // a signed-in customer's list
};

// Where a card's heart sits; painting and clicks use the same rectangle.
QRect restaurantCardHeartRect(const QRect& rowRect);

class RestaurantCardDelegate : public fw::RowDelegate<RestaurantCardRow> {
public:
    explicit RestaurantCardDelegate(QAbstractItemView* view);
    // The logo's box and the rating's place.
    static QRect logoRect(const QRect& rowRect);
    static QRect ratingRect(const QRect& rowRect);

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const RestaurantCardRow& row) const override;

private:
    RowImagePainter m_pictures;
};

// A card of a highlight strip: the list's card, at a width of its own, side by side.
class StripCardDelegate final : public RestaurantCardDelegate {
public:
    using RestaurantCardDelegate::RestaurantCardDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
