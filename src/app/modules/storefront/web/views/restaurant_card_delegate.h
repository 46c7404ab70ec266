// A restaurant's card in the storefront's lists: its cover with the logo over its corner, the
// opening state and, for a signed-in customer, the heart over the other corner; under the cover
// its name, rating, delivery time and charge, and its kind. Painted by a row delegate (no widget
// per card); the pictures come from the image cache as the list shows them.
#pragma once

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "framework/row_delegate.h"

#include <QtCore/QRect>

class QAbstractItemView;

namespace kit {
class CardGridView;
}

struct RestaurantCardRow {
    RestaurantCardData card;
    bool favourite = false;
    bool showHeart = false; // a signed-in customer's list
    bool placeholder = false; // the shape of a card while the list loads
};

class RestaurantCardDelegate : public fw::RowDelegate<RestaurantCardRow> {
public:
    // `list`: the phone list's card, 350 high with a 200-high cover, padded at its sides.
    // `strip`: the same card in a highlight strip's row 345 high, filling its 300-wide slot
    // without side padding.
    // `grid`: a card of the desktop dashboard's grid, 300 high with a 160-high cover.
    // `favourite`: a tile of the desktop favourites, the picture over its upper part and the
    // rating on it.
    enum class Form { list, strip, grid, favourite };
    // The grid forms take their cells from `grid`.
    RestaurantCardDelegate(QAbstractItemView* view, Form form, const kit::CardGridView* grid = nullptr);

    Form form() const { return m_form; }
    // Whether the card shows its opening state beside the heart (every form but the desktop
    // favourites' does unless told otherwise).
    void setShowsStatus(bool shows) { m_showsStatus = shows; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the card's parts sit in an item's rectangle; painting and clicks use the same ones.
    QRect cardRect(const QRect& itemRect) const;
    QRect coverRect(const QRect& itemRect) const;
    QRect logoRect(const QRect& itemRect) const;
    QRect heartRect(const QRect& itemRect) const;
    QRect ratingRect(const QRect& itemRect) const;
    // The dashboard grid's tags row: the chip of the restaurant's kind, then its offer's chip in
    // the primary colour; an empty rectangle for a chip not shown. `font` is the view's.
    struct TagChips {
        QRect type;
        QRect offer;
    };
    TagChips tagChips(const QRect& itemRect, const RestaurantCardData& card, const QFont& font) const;

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const RestaurantCardRow& row) const override;

private:
    void paintCover(QPainter* p, const QRect& cover, const QString& url, qreal radius) const;
    void paintLogo(QPainter* p, const QRect& logo, const QString& url) const;
    void paintPlaceholder(QPainter* p, const QRect& item) const;

    Form m_form;
    bool m_showsStatus = true;
    const kit::CardGridView* m_grid;
    RowImagePainter m_covers;
    RowImagePainter m_logos;
};

// Where the heart of `index`'s card sits in `view`, whichever form its delegate paints.
QRect restaurantCardHeartRect(const QAbstractItemView* view, const QModelIndex& index);
