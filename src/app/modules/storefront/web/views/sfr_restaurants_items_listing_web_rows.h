// The large-window storefront's menu rows and cart rows: the page's measures, the rows its lists
// hold, and the delegates that paint them (cards two a row, category headings, the reviews strip,
// cart lines, popular items).
#pragma once

#include "app/models/product.h"
#include "app/models/reviews.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "framework/row_delegate.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtWidgets/QListView>

#include <optional>
#include <vector>

namespace sfweb {

constexpr int kWebHeadingHeight = 64;
constexpr int kWebCardRowHeight = 156;
constexpr int kWebReviewsHeight = 150;
constexpr int kWebCardGap = 20;
constexpr int kWebCardPicture = 120;
constexpr int kWebLineHeight = 112;
constexpr int kWebPopularHeight = 185;
constexpr int kWebStripHeight = 80;
constexpr int kWebPanelHeight = 800;

enum class WebRowKind { heading, cards, reviews };
using WebControl = sfmenu::Control;

struct WebCard {
    std::vector<Product> entry;
    QString title, description, priceText, originalPriceText, discountBadge, picture;
    int64_t count = 0;
    WebControl control = WebControl::add;
    bool popularTag = false;
};

struct WebCatalogueRow {
    WebRowKind kind = WebRowKind::cards;
    QString title;
    QString subtitle;
    bool popularHeading = false;
    std::vector<WebCard> cards; // one or two
    std::vector<Reviews> reviews;
};

class WebCatalogueDelegate final : public fw::RowDelegate<WebCatalogueRow> {
public:
    explicit WebCatalogueDelegate(QListView* view)
        : fw::RowDelegate<WebCatalogueRow>(kWebCardRowHeight),
          m_pictures(view, QSize(240, 240))
    {}

    // Where the pointer rests on the list's viewport; the card under it lifts.
    void setHoverPoint(const std::optional<QPoint>* at) { m_hoverAt = at; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row) const override;

private:
    void paintCard(QPainter* p, const QStyleOptionViewItem& option, const WebCard& card, int column) const;
    static void paintReviews(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row);

    RowImagePainter m_pictures;
    const std::optional<QPoint>* m_hoverAt = nullptr;
};

struct WebCartLine {
    Product line;
    QString title; // the product's name with its size in brackets after it

    QString optionsText;
    QString priceText;
    int height = kWebLineHeight; // tall enough for every line of the options text
};

class WebCartLineDelegate final : public fw::RowDelegate<WebCartLine> {
public:
    explicit WebCartLineDelegate(QListView* view)
        : fw::RowDelegate<WebCartLine>(kWebLineHeight),
          m_pictures(view, QSize(200, 200))
    {
        // A spinner while the picture loads; the fast-food mark where there is none to show.
        m_pictures.setLook({.spinnerWhileLoading = true, .missingIcon = MaterialIcon::fastfood, .missingIconSize = 0});
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The font of a line's options text under the name in `font`.
    static QFont optionsFont(QFont font);

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCartLine& row) const override;

private:
    RowImagePainter m_pictures;
};

class WebPopularDelegate final : public fw::RowDelegate<Product> {
public:
    explicit WebPopularDelegate(QListView* view) : fw::RowDelegate<Product>(kWebPopularHeight), m_pictures(view, QSize(200, 200))
    {
        m_pictures.setLook({.spinnerWhileLoading = true, .missingIcon = MaterialIcon::fastfood, .missingIconSize = 0});
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {145, kWebPopularHeight}; }
    static QRect plusRect(const QRect& itemRect) { return {itemRect.left() + 130 - 34, itemRect.top() + 130 - 34, 30, 30}; }

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& product) const override;

private:
    RowImagePainter m_pictures;
};

} // namespace sfweb
