#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"

#include "app/base/server_time.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/reservation_booking_port.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/models/order_holders.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/shell/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"
#include "framework/ui_text.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <optional>
#include <cmath>

namespace {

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

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = fw::RowDelegate<WebCatalogueRow>::sizeHint(option, index);
        const auto* rows = dynamic_cast<const fw::RowSource<WebCatalogueRow>*>(index.model());
        if (const WebCatalogueRow* row = rows ? rows->rowAt(index.row()) : nullptr)
            size.setHeight(row->kind == WebRowKind::heading       ? kWebHeadingHeight
                               : row->kind == WebRowKind::reviews ? kWebReviewsHeight
                                                                  : kWebCardRowHeight);
        return size;
    }

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (row.kind == WebRowKind::heading) {
            const QRect r = option.rect;
            sfmenu::paintHeading(p, option.font, 16, QRect(r.left(), r.top() + 10, r.width(), 28),
                                 row.popularHeading ? QStringLiteral("🔥 ") + row.title : row.title,
                                 QRect(r.left(), r.top() + 38, r.width(), 20), row.subtitle);
        } else if (row.kind == WebRowKind::reviews) {
            paintReviews(p, option, row);
        } else {
            for (size_t i = 0; i < row.cards.size(); ++i)
                paintCard(p, option, row.cards[i], int(i));
        }
        p->restore();
    }

private:
    void paintCard(QPainter* p, const QStyleOptionViewItem& option, const WebCard& card, int column) const
    {
        using V = SfrRestaurantsItemsListingWebView;
        const AppColors& c = AppColors::instance();
        const QRect box = V::cardRect(option.rect, column);
        const bool hovered = m_hoverAt && m_hoverAt->has_value() && box.contains(**m_hoverAt);
        if (hovered) {
            // Under the pointer the card takes a light tint and border of the brand colour and
            // grows a little, without shadow.
            const QRectF grown =
                QRectF(box).adjusted(-box.width() * 0.005, -box.height() * 0.005, box.width() * 0.005, box.height() * 0.005);
            p->setPen(QPen(AppColors::primary(), 1));
            p->setBrush(c.cardSurface);
            p->drawRoundedRect(grown, 12, 12);
            p->setBrush(colourAtOpacity(AppColors::primary(), 0.06));
            p->drawRoundedRect(grown, 12, 12);
        } else {
            p->setPen(c.borderSoft);
            p->setBrush(c.cardSurface);
            p->drawRoundedRect(box, 12, 12);
        }
        const QRect picture(box.right() - kWebCardPicture - 12, box.top() + (box.height() - kWebCardPicture) / 2, kWebCardPicture,
                            kWebCardPicture);
        const QRect text(box.left() + 14, box.top() + 12, picture.left() - box.left() - 28, box.height() - 24);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, QRect(text.left(), text.top(), text.width(), 22), card.title);
        int y = text.top() + 24;
        if (card.control != WebControl::book) {
            p->setPen(AppColors::primary());
            sfmenu::paintPrice(p, f, QRect(text.left(), y, text.width(), 20), card.priceText, card.originalPriceText, &c.shade600);
            y += 24;
        }
        f.setBold(false);
        p->setFont(f);
        p->setPen(c.shade600);
        const QRect description(text.left(), y, text.width(), 40);
        p->drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    QFontMetrics(f).elidedText(card.description, Qt::ElideRight, text.width() * 2 - 20));
        y += 44;
        if (card.popularTag) {
            p->setPen(c.danger);
            drawElided(p, QRect(text.left(), y, text.width(), 20), QStringLiteral("🔥 Popular"));
        }
        m_pictures.paint(*p, QRectF(picture), card.picture, 10);
        if (!card.discountBadge.isEmpty())
            sfmenu::paintBadge(p, QRect(picture.right() - 66, picture.top() + 4, 62, 20), colourAtOpacity(c.danger, 0.92),
                               AppColors::whiteStatic(), card.discountBadge);
        sfmenu::ControlRects at;
        at.control = V::cardRect(option.rect, column, V::CardPart::control);
        at.book = V::cardRect(option.rect, column, V::CardPart::book);
        at.minus = V::cardRect(option.rect, column, V::CardPart::minus);
        at.plus = V::cardRect(option.rect, column, V::CardPart::plus);
        at.pill = at.minus.united(at.plus);
        sfmenu::ControlLook look;
        look.addBrush = c.cardSurface;
        look.addPen = c.borderStrong;
        look.addText = c.black;
        look.circleBrush = AppColors::primary();
        look.circleText = AppColors::whiteStatic();
        look.pillBrush = c.cardSurface;
        look.pillPen = c.borderStrong;
        look.pillText = c.black;
        look.bookRadius = 14;
        look.bookText = AppColors::whiteStatic();
        sfmenu::paintControl(p, card.control, at, card.count, look);
    }

    static void paintReviews(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row)
    {
        const QRect area = option.rect.adjusted(0, 6, 0, -6);
        sfmenu::ReviewsLook look;
        look.cardWidth = 350;
        look.minimumRoom = 160;
        look.starsWidth = 86;
        look.nameRoom = 110;
        look.starColour = OpeningStatusBadge::colorsFor(false, false).dot;
        look.descriptionTop = 28;
        look.descriptionHeight = 48;
        look.wrapDescription = true;
        sfmenu::paintReviews(p, option.font, QRect(area.left(), area.top(), area.width() - 90, 26),
                             QRect(area.right() - 80, area.top(), 80, 26), area.left(), area.top() + 30, area.right(),
                             area.bottom(), row.reviews, look);
    }

    RowImagePainter m_pictures;
    const std::optional<QPoint>* m_hoverAt = nullptr;
};

// Loading placeholders: the shapes of what is coming, shimmering, so the page does not jump
// when the menu arrives.
QWidget* sfrWebSkeletonColumn(QWidget* parent, const char* name, int spacing = 8)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return box;
}

// Two bars at the ends of one row, a label and its value.
QHBoxLayout* sfrWebSkeletonPair(QWidget* owner, qreal right, qreal left)
{
    auto* row = new QHBoxLayout();
    row->addWidget(new ShimmerBox(left, 16, 4, owner));
    row->addStretch();
    row->addWidget(new ShimmerBox(right, 16, 4, owner));
    return row;
}

// One product card: four text bars on the left, the picture block with its round button.
QWidget* sfrWebSkeletonCard(QWidget* parent)
{
    auto* card = sfui::card(parent);
    auto* row = new QHBoxLayout(card);
    auto* bars = new QVBoxLayout();
    for (const qreal width : {160.0, 0.0, 200.0, 80.0})
        bars->addWidget(new ShimmerBox(width, 14, 4, card), 0, width > 0 ? Qt::AlignLeft : Qt::Alignment());
    bars->addStretch();
    row->addLayout(bars, 1);
    auto* picture = new ShimmerBox(120, 120, 10, card);
    auto* button = new ShimmerBox(32, 32, 16, picture);
    button->move(picture->sizeHint().width() - 36, picture->sizeHint().height() - 36);
    row->addWidget(picture);
    return card;
}

QWidget* sfrWebCatalogueSkeleton(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("webMenuSkeleton"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(20);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(sfrWebSkeletonCard(box), i / 2, i % 2);
    grid->setRowStretch(3, 1);
    return box;
}

QWidget* sfrWebHeaderSkeleton(QWidget* parent)
{
    auto* card = sfui::card(parent);
    card->setObjectName(QStringLiteral("webHeaderSkeleton"));
    auto* column = new QVBoxLayout(card);
    auto* crumbs = new QHBoxLayout();
    crumbs->addWidget(new ShimmerBox(80, 12, 4, card));
    crumbs->addWidget(new ShimmerBox(120, 12, 4, card));
    crumbs->addStretch();
    column->addLayout(crumbs);
    auto* facts = new QHBoxLayout();
    facts->addWidget(new ShimmerBox(120, 120, 10, card), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout();
    bars->addWidget(new ShimmerBox(180, 12, 4, card));
    bars->addWidget(new ShimmerBox(260, 24, 4, card));
    bars->addWidget(new ShimmerBox(140, 12, 4, card));
    auto* delivery = new QHBoxLayout();
    delivery->addWidget(new ShimmerBox(16, 16, 8, card));
    delivery->addWidget(new ShimmerBox(120, 12, 4, card));
    delivery->addWidget(new ShimmerBox(16, 16, 8, card));
    delivery->addWidget(new ShimmerBox(70, 20, 10, card));
    delivery->addStretch();
    bars->addLayout(delivery);
    bars->addWidget(new ShimmerBox(160, 12, 4, card));
    bars->addStretch();
    facts->addLayout(bars, 1);
    column->addLayout(facts);
    column->addWidget(new ShimmerBox(0, 12, 4, card));
    return card;
}

// The cart panel's body while the restaurant loads: the delivery card, three lines, the popular
// row and the summary.
QWidget* sfrWebPanelSkeleton(QWidget* parent)
{
    QWidget* box = sfrWebSkeletonColumn(parent, "webPanelSkeleton", 12);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* delivery = sfui::card(box);
    auto* deliveryRow = new QHBoxLayout(delivery);
    deliveryRow->addWidget(new ShimmerBox(45, 45, 8, delivery));
    auto* deliveryBars = new QVBoxLayout();
    deliveryBars->addWidget(new ShimmerBox(120, 12, 4, delivery));
    deliveryBars->addWidget(new ShimmerBox(160, 12, 4, delivery));
    deliveryRow->addLayout(deliveryBars, 1);
    column->addWidget(delivery);
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QHBoxLayout();
        tile->addWidget(new ShimmerBox(60, 60, 8, box));
        auto* bars = new QVBoxLayout();
        bars->addWidget(new ShimmerBox(0, 12, 4, box));
        bars->addWidget(new ShimmerBox(140, 12, 4, box), 0, Qt::AlignLeft);
        tile->addLayout(bars, 1);
        tile->addWidget(new ShimmerBox(40, 12, 4, box));
        column->addLayout(tile);
    }
    column->addWidget(new ShimmerBox(200, 16, 4, box), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerBox(180, 12, 4, box), 0, Qt::AlignLeft);
    auto* popular = new QHBoxLayout();
    popular->setSpacing(12);
    for (int i = 0; i < 4; ++i)
        popular->addWidget(new ShimmerBox(120, 150, 8, box));
    popular->addStretch();
    column->addLayout(popular);
    column->addLayout(sfrWebSkeletonPair(box, 80, 90));
    column->addLayout(sfrWebSkeletonPair(box, 70, 120));
    column->addLayout(sfrWebSkeletonPair(box, 60, 100));
    column->addWidget(new ShimmerBox(0, 48, 8, box));
    column->addSpacing(20);
    column->addStretch();
    return box;
}

QWidget* sfrWebBottomSkeleton(QWidget* parent)
{
    QWidget* box = sfrWebSkeletonColumn(parent, "webBottomSkeleton");
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addLayout(sfrWebSkeletonPair(box, 80, 100));
    column->addWidget(new ShimmerBox(0, 52, 10, box));
    return box;
}

struct WebCartLine {
    Product line;
    QString title; // a variation with its product's name: "Margherita · Size(Medium)"

    QString optionsText;
    QString priceText;
};

class WebCartLineDelegate final : public fw::RowDelegate<WebCartLine> {
public:
    explicit WebCartLineDelegate(QListView* view)
        : fw::RowDelegate<WebCartLine>(kWebLineHeight),
          m_pictures(view, QSize(200, 200))
    {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCartLine& row) const override
    {
        using V = SfrRestaurantsItemsListingWebView;
        const AppColors& c = AppColors::instance();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect.adjusted(4, 4, -4, -4);
        const QRect picture(r.left(), r.top() + 4, 80, 80);
        const QString image = row.line.approvalStatus == QLatin1String("01") ? row.line.firstImage() : QString();
        m_pictures.paint(*p, QRectF(picture), image, 10);
        const int textLeft = picture.right() + 10;
        const QRect edit = V::lineRect(option.rect, V::LinePart::edit);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, QRect(textLeft, r.top(), edit.left() - textLeft - 6, 20), row.title);
        f.setBold(false);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        p->setFont(f);
        p->setPen(c.shade600);
        // A piece a line, wrapped at its words where it is wider: a line beside the edit and
        // delete buttons ends before them; the last line with room is cut with an ellipsis.
        const QFontMetrics optionsMetrics(f);
        QStringList pending = row.optionsText.split(QLatin1Char('\n'));
        for (int i = 0; !pending.isEmpty(); ++i) {
            const QRect line = V::optionsLineRect(option.rect, i, optionsMetrics.height());
            if (line.isEmpty())
                break;
            QString piece = pending.takeFirst();
            const bool lastRoom = V::optionsLineRect(option.rect, i + 1, optionsMetrics.height()).isEmpty();
            if (!lastRoom && optionsMetrics.horizontalAdvance(piece) > line.width()) {
                int cut = int(piece.size());
                while (cut > 0 && (piece.at(cut - 1) != QLatin1Char(' ')
                                   || optionsMetrics.horizontalAdvance(piece.left(cut - 1)) > line.width()))
                    --cut;
                if (cut > 1) {
                    pending.prepend(QStringLiteral("   ") + piece.mid(cut));
                    piece = piece.left(cut - 1);
                }
            }
            drawElided(p, line, piece);
        }
        // Edit and delete, the pill, and the price of one.
        p->setPen(c.borderStrong);
        p->setBrush(c.cardSurface);
        p->drawEllipse(edit);
        p->drawEllipse(V::lineRect(option.rect, V::LinePart::remove));
        p->setPen(c.black);
        p->drawText(edit, Qt::AlignCenter, QStringLiteral("✎"));
        p->setPen(c.danger);
        p->drawText(V::lineRect(option.rect, V::LinePart::remove), Qt::AlignCenter, QStringLiteral("🗑"));
        const QRect minus = V::lineRect(option.rect, V::LinePart::minus);
        const QRect plus = V::lineRect(option.rect, V::LinePart::plus);
        const QRect pill = minus.united(plus);
        p->setPen(c.borderStrong);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(pill, 14, 14);
        p->setPen(c.black);
        f.setPointSizeF(option.font.pointSizeF());
        f.setBold(true);
        p->setFont(f);
        p->drawText(minus, Qt::AlignCenter, QStringLiteral("−"));
        p->drawText(pill, Qt::AlignCenter, QString::number(row.line.selectedQuantity.value()));
        p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
        p->drawText(QRect(pill.right() + 8, pill.top(), r.right() - pill.right() - 8, pill.height()),
                    Qt::AlignRight | Qt::AlignVCenter, row.priceText);
        p->restore();
    }

private:
    RowImagePainter m_pictures;
};

class WebPopularDelegate final : public fw::RowDelegate<Product> {
public:
    explicit WebPopularDelegate(QListView* view) : fw::RowDelegate<Product>(kWebPopularHeight), m_pictures(view, QSize(200, 200))
    {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {145, kWebPopularHeight}; }
    static QRect plusRect(const QRect& itemRect) { return {itemRect.left() + 130 - 34, itemRect.top() + 130 - 34, 30, 30}; }

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& product) const override
    {
        const AppColors& c = AppColors::instance();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect picture(option.rect.left(), option.rect.top(), 130, 130);
        m_pictures.paint(*p, QRectF(picture), product.approvalStatus == QLatin1String("01") ? product.firstImage() : QString(),
                         10);
        const QRect plus = plusRect(option.rect);
        p->setPen(c.borderStrong);
        p->setBrush(c.cardSurface);
        p->drawEllipse(plus);
        p->setPen(c.black);
        p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        drawElided(p, QRect(picture.left(), picture.bottom() + 4, 130, 20), storefront::amountText(product.sellingPrice));
        f.setBold(false);
        p->setFont(f);
        p->setPen(c.shade600);
        drawElided(p, QRect(picture.left(), picture.bottom() + 24, 130, 20), product.productName);
        p->restore();
    }

private:
    RowImagePainter m_pictures;
};

// The search and tabs' strip: the page's own background under it (so the page scrolling beneath
// a pinned strip does not show through), a divider line along its top and a soft shadow along
// its bottom edge.
class WebPinnedStrip final : public QWidget {
public:
    explicit WebPinnedStrip(QWidget* parent) : QWidget(parent) { setFixedHeight(kWebStripHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColors::instance();
        QPainter p(this);
        p.fillRect(rect(), c.pageBackground);
        p.fillRect(QRect(0, 0, width(), 1), c.borderSoft);
        QLinearGradient shadow(0, height() - 6, 0, height());
        shadow.setColorAt(0, colourAtOpacity(c.black, 0.0));
        shadow.setColorAt(1, colourAtOpacity(c.black, 0.10));
        p.fillRect(QRect(0, height() - 6, width(), 6), shadow);
    }
};

// The cart panel's foot (the total and "Confirm payment and address"): the card's own surface
// with its top corners rounded, so the panel's body scrolling beneath it does not show through
// while it stands at the window's foot.
class WebCartFoot final : public QWidget {
public:
    explicit WebCartFoot(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColors::instance();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
        const qreal r = 20;
        shape.moveTo(box.left(), box.bottom());
        shape.lineTo(box.left(), box.top() + r);
        shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        shape.lineTo(box.right() - r, box.top());
        shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.right(), box.bottom());
        shape.closeSubpath();
        p.fillPath(shape, c.cardSurface);
        p.setPen(QPen(c.borderSoft, 1));
        p.drawPath(shape);
    }
};

QPushButton* sfrWebLink(const QString& text, QWidget* parent, const char* name)
{
    auto* b = sfui::quietButton(text, parent, name);
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

struct SfrRestaurantsItemsListingWebView::Parts {
    std::shared_ptr<SfrItemsListingWebController> controller;
    // A row of cards reads as its products' names, one a line.
    fw::ListModel<WebCatalogueRow> catalogue{[](const WebCatalogueRow& r) {
        QStringList names;
        for (const WebCard& card : r.cards)
            names << card.title;
        return QVariant(r.cards.empty() ? r.title : names.join(QLatin1Char('\n')));
    }};
    fw::ListModel<WebCartLine> lines{[](const WebCartLine& l) { return QVariant(l.line.productName); }};
    fw::ListModel<Product> popular{[](const Product& p) { return QVariant(p.productName); }};
    std::unique_ptr<WebCatalogueDelegate> catalogueDelegate;
    std::unique_ptr<WebCartLineDelegate> lineDelegate;
    std::unique_ptr<WebPopularDelegate> popularDelegate;
    QBoxLayout* body = nullptr;
    QScrollArea* pageScroll = nullptr;
    QWidget* content = nullptr;
    QWidget* headerBand = nullptr;
    QWidget* stripSlot = nullptr;
    QWidget* bodyBand = nullptr;
    QWidget* strip = nullptr;
    QVBoxLayout* stripRow = nullptr;
    QListView* catalogueList = nullptr;
    QListView* lineList = nullptr;
    QListView* popularList = nullptr;
    QWidget* popularBox = nullptr;
    QLabel* location = nullptr;
    LocationPopupMenu* changeLocation = nullptr;
    QPushButton* login = nullptr;
    QPushButton* signup = nullptr;
    QLabel* signedInAs = nullptr;
    QLabel* crumbName = nullptr;
    CachedNetworkImageCustomer* picture = nullptr;
    QLabel* tagLine = nullptr;
    QLabel* name = nullptr;
    QLabel* minOrder = nullptr;
    QLabel* deliveryRow = nullptr;
    OpeningStatusBadge* openBadge = nullptr;
    QWidget* badgeHost = nullptr;
    QHBoxLayout* badgeSlot = nullptr;
    QLabel* rating = nullptr;
    QLabel* address = nullptr;
    QLabel* loading = nullptr;
    QVBoxLayout* root = nullptr;
    QWidget* header = nullptr;
    QWidget* headerSkeleton = nullptr;
    QWidget* searchSkeleton = nullptr;
    QWidget* tabSkeleton = nullptr;
    QScrollArea* tabScroll = nullptr;
    QWidget* catalogueSkeleton = nullptr;
    QScrollArea* panelScroll = nullptr;
    QWidget* panelSkeleton = nullptr;
    QWidget* bottom = nullptr;
    QWidget* bottomSlot = nullptr;
    QWidget* cartPanel = nullptr;
    QWidget* bottomSkeleton = nullptr;
    std::optional<QPoint> hoverAt;
    QVariantAnimation* summaryFade = nullptr;
    QHBoxLayout* tabs = nullptr;
    std::vector<QPushButton*> tabButtons;
    QLineEdit* search = nullptr;
    QLabel* deliveryTime = nullptr;
    QFrame* summary = nullptr;
    QLabel* subTotal = nullptr;
    QLabel* discount = nullptr;
    QLabel* delivery = nullptr;
    QLabel* taxName = nullptr;
    QLabel* taxValue = nullptr;
    QPushButton* applyVoucher = nullptr;
    QFrame* voucherCard = nullptr;
    QLabel* voucherTitle = nullptr;
    QLabel* voucherAmount = nullptr;
    QPushButton* removeVoucher = nullptr;
    QLabel* totalLabel = nullptr;
    QLabel* total = nullptr;
    QPushButton* checkout = nullptr;
    QPoint pressAt;
    QPoint linePressAt;
    QPoint popularPressAt;
    fw::SubscriptionBag bindings;

    WebCard cardOf(const std::vector<Product>& entry, bool popularTag) const
    {
        const Product& first = entry.front();
        WebCard card;
        card.entry = entry;
        // A variation reads by its product's name ("Margherita"), not by its own ("Size(Small)").
        const QString base = first.baseCatalogProductName.trimmed();
        card.title = BaseController::extractBeforeBrackets(base.isEmpty() ? first.productName : base);
        const sfmenu::CardFacts facts = sfmenu::cardFacts(*controller, first, popularTag);
        card.description = facts.description;
        const int64_t s = first.sellingPrice;
        const int64_t o = first.originalPrice;
        if (o > 0 && s < o) {
            card.priceText = QStringLiteral("from ") + storefront::amountText(s);
            card.originalPriceText = storefront::amountText(o);
        } else {
            card.priceText = storefront::amountText(s);
        }
        if (s >= 1 && s < o && first.productDiscountPercentage() > 0)
            card.discountBadge = QString::number(first.productDiscountPercentage()) + QStringLiteral("% OFF");
        card.picture = facts.picture;
        card.popularTag = facts.popularTag;
        card.count = facts.count;
        const bool variant = first.id.contains(QLatin1Char('_'));
        const bool needsChoice = !first.isSimple() || entry.size() > 1 || storefront::needsChoices(first);
        if (VkSfrRestaurantsItemsListingMobController::isReservable(first))
            card.control = WebControl::book;
        else if ((variant || needsChoice) && card.count > 0)
            card.control = WebControl::circle;
        else if (card.count > 0)
            card.control = controller->isPillShown(first.id) ? WebControl::pill : WebControl::circle;
        return card;
    }

    std::vector<WebCatalogueRow> catalogueRows() const
    {
        std::vector<WebCatalogueRow> out;
        for (const MenuCategoryGroup& g : controller->categoryGroups.value()) {
            WebCatalogueRow heading;
            heading.kind = WebRowKind::heading;
            heading.title = g.title;
            heading.popularHeading = g.isPopular;
            heading.subtitle = g.isPopular ? QStringLiteral("Most ordered right now.") : QString();
            out.push_back(std::move(heading));
            WebCatalogueRow pair;
            for (const auto& entry : g.items) {
                if (entry.empty())
                    continue;
                pair.cards.push_back(cardOf(entry, !g.isPopular));
                if (pair.cards.size() == 2)
                    out.push_back(std::exchange(pair, WebCatalogueRow{}));
            }
            if (!pair.cards.empty())
                out.push_back(std::move(pair));
            if (sfmenu::reviewsFollow(*controller, g)) {
                WebCatalogueRow reviews;
                reviews.kind = WebRowKind::reviews;
                reviews.title = QStringLiteral("Fellow foodies say");
                const auto& all = controller->reviewsPreview.value();
                reviews.reviews.assign(all.begin(), all.begin() + std::min<size_t>(5, all.size()));
                out.push_back(std::move(reviews));
            }
        }
        return out;
    }

    void refreshCatalogue() { catalogue.assign(catalogueRows()); }

    void refreshLines()
    {
        std::vector<WebCartLine> rows;
        for (const Product& line : controller->cartLines.value())
            rows.push_back({line,
                            line.baseCatalogProductName.trimmed().isEmpty()
                                    || line.baseCatalogProductName.trimmed() == line.productName.trimmed()
                                ? line.productName
                                : line.baseCatalogProductName.trimmed() + QStringLiteral(" · ") + line.productName,
                            SfrItemsListingWebController::cartLineOptionsText(line),
                            storefront::amountText(storefront::unitPriceWithOptions(line))});
        lineList->setFixedHeight(std::max<int>(1, int(rows.size()) * kWebLineHeight + 4));
        lines.assign(std::move(rows));
    }

    void refreshHeader()
    {
        const auto facts = controller->headerFacts(server_time::now());
        const Business& b = controller->business;
        crumbName->setText(b.name);
        name->setText(b.name);
        tagLine->setText(controller->categoryNamesTagLine.value());
        tagLine->setVisible(!tagLine->text().isEmpty());
        minOrder->setText(facts.minOrderText);
        const AreaInfo area = controller->selectedAreaInfo.value();
        const QString unit = area.deliveryTimeType == QLatin1String("01") ? fw::text("textDays")
            : area.deliveryTimeType == QLatin1String("02")                ? fw::text("textHours")
            : area.deliveryTimeType == QLatin1String("03")                ? fw::text("textMinutes")
                                                                          : QString();
        const QString time = area.estimatedDeliveryTime.trimmed();
        deliveryRow->setText(QStringLiteral("🕒 ") + (time.isEmpty() ? QString() : time + QLatin1Char(' ') + unit)
                             + QStringLiteral("   🛵 ") + storefront::amountText(area.deliveryCharges));
        // Green while open, red while closed, amber in between.
        delete openBadge;
        openBadge = nullptr;
        if (!facts.statusText.isEmpty()) {
            openBadge = new OpeningStatusBadge(facts.statusText, facts.open, facts.closed && !facts.open, badgeHost);
            openBadge->setObjectName(QStringLiteral("webOpenBadge"));
            badgeSlot->insertWidget(0, openBadge);
        }
        rating->setText(sfmenu::starsText(facts.stars) + QStringLiteral(" (") + QString::number(facts.voters) + QStringLiteral(")"));
        // "… . Within 3 km away" once the distance is known; the address alone before that.
        const QString distance = controller->distanceText.value().trimmed();
        address->setText(distance.isEmpty() ? b.addressInfo.address
                                            : b.addressInfo.address + QStringLiteral(" . ") + distance + QStringLiteral(" away"));
    }

    void refreshTopBar()
    {
        const bool signedIn = Session::userLoginInState().value();
        const ShippingAddress& a = controller->shippingAddress.value();
        location->setText(QStringLiteral("📍 ")
                          + (a.address.trimmed().isEmpty() ? QStringLiteral("Choose where to deliver") : a.address.trimmed()));
        changeLocation->setVisible(!controller->business.useStandardDeliveryCharges);
        changeLocation->setLocationText(controller->shippingAddress.value().address.trimmed());
        login->setVisible(!signedIn);
        signup->setVisible(!signedIn);
        signedInAs->setVisible(signedIn);
        signedInAs->setText(signedIn ? Session::getLoggedInUser().name : QString());
    }

    void refreshTabs(QWidget* owner)
    {
        auto c = controller;
        sfmenu::rebuildTabs(*c, tabs, tabButtons, owner, "webMenuTab", [this, c](const QString& id, QPushButton* b) {
            // The highlighted tab stays as it is, its search too.
            if (id == c->selectedSubCategoryKey.value()) {
                b->setChecked(true);
                return;
            }
            c->onSubCategoryClick(id, false);
            search->blockSignals(true);
            search->clear();
            search->blockSignals(false);
            for (QPushButton* other : tabButtons)
                other->setChecked(other == b);
        });
    }

    void refreshSummary()
    {
        subTotal->setText(controller->itemsTotalText.value());
        discount->setText(controller->discountText.value());
        delivery->setText(controller->deliveryChargesText.value());
        const bool taxed = controller->isTaxAppliedOnProducts.value();
        taxName->setVisible(taxed);
        taxValue->setVisible(taxed);
        taxName->setText(controller->taxLabel.value());
        taxValue->setText(QStringLiteral("Rs. ") + controller->taxAmountText.value());
        totalLabel->setText(taxed ? QStringLiteral("Total (incl. tax)") : QStringLiteral("Total"));
        total->setText(controller->grandTotalText.value());
        const bool applied = controller->isPromoApplied.value();
        applyVoucher->setVisible(!applied);
        voucherCard->setVisible(applied);
        voucherTitle->setText(controller->promoCodeText.value().isEmpty() ? fw::text("textPromoCodeAppliedSuccess")
                                                                          : controller->promoCodeText.value());
        voucherAmount->setText(QStringLiteral("- ") + storefront::amountText(controller->promoDiscount.value()));
        removeVoucher->setText(controller->isClearingPromo.value() ? QStringLiteral("…") : QStringLiteral("Remove"));
        const AppColors& c = AppColors::instance();
        const QColor target = controller->isSummaryHighlighted.value() ? colourAtOpacity(c.danger, 0.10) : c.cardSurface;
        if (target != summary->palette().color(QPalette::Window))
            fadeSummaryTo(target);
        deliveryTime->setText(!controller->isDeliverable.value()
                                  ? QStringLiteral("The restaurant does not deliver to this address")
                                  : controller->deliveryTimeText.value().isEmpty() ? QStringLiteral("Standard")
                                                                                   : controller->deliveryTimeText.value());
    }

    void paintSummary(const QColor& colour)
    {
        QPalette pal = summary->palette();
        pal.setColor(QPalette::Window, colour);
        summary->setPalette(pal);
    }

    // The summary changes colour over 300 ms, so the eye follows it to the block.
    void fadeSummaryTo(const QColor& target)
    {
        summaryFade->stop();
        const fw::Millis length = fw::animationDuration(fw::Millis(300));
        if (length.count() <= 0) {
            paintSummary(target);
            return;
        }
        summaryFade->setStartValue(summary->palette().color(QPalette::Window));
        summaryFade->setEndValue(target);
        summaryFade->setDuration(int(length.count()));
        summaryFade->start();
    }

    void showLoading(bool loading, const QString& error)
    {
        header->setVisible(!loading);
        headerSkeleton->setVisible(loading);
        search->setVisible(!loading);
        searchSkeleton->setVisible(loading);
        tabScroll->setVisible(!loading);
        tabSkeleton->setVisible(loading);
        catalogueList->setVisible(!loading);
        catalogueSkeleton->setVisible(loading);
        panelScroll->setVisible(!loading);
        panelSkeleton->setVisible(loading);
        bottom->setVisible(!loading);
        bottomSlot->setVisible(!loading);
        bottomSkeleton->setVisible(loading);
        this->loading->setVisible(!loading && !error.isEmpty());
        this->loading->setText(error);
    }

    void placePanels(int width)
    {
        // Side by side from 720 wide, the cart under the menu below it; wide windows keep the
        // page off their edges.
        body->setDirection(width >= 720 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        const int side = width >= 900 ? 80 : 16;
        headerBand->layout()->setContentsMargins(side, 10, side, 10);
        body->setContentsMargins(side, 15, side, 15);
        stripRow->setContentsMargins(side, 1, side, 6);
    }

    // The strip stands on its slot while the slot is in view and stays at the top of the
    // window once the page has scrolled past it.
    void placeStrip()
    {
        QWidget* viewport = pageScroll->viewport();
        const int slotTop = stripSlot->mapTo(viewport, QPoint(0, 0)).y();
        strip->setGeometry(0, std::max(0, slotTop), viewport->width(), kWebStripHeight);
        placeBottom();
        strip->raise();
    }

    // The cart's foot stands on its slot at the panel's foot while that is in the window; while
    // the panel's foot is below the window's, it stays at the window's foot over the panel, so the
    // total and the way on to checkout are in sight without scrolling the page. It never rises
    // above the panel's top.
    void placeBottom()
    {
        QWidget* viewport = pageScroll->viewport();
        const QPoint slotAt = bottomSlot->mapTo(viewport, QPoint(0, 0));
        const int panelTop = cartPanel->mapTo(viewport, QPoint(0, 0)).y();
        const int height = bottomSlot->height();
        const int top = std::max(panelTop, std::min(slotAt.y(), viewport->height() - height));
        bottom->setGeometry(slotAt.x(), top, bottomSlot->width(), height);
        bottom->raise();
    }
};

QRect SfrRestaurantsItemsListingWebView::cardRect(const QRect& rowRect, int column, CardPart part)
{
    const int width = (rowRect.width() - kWebCardGap) / 2;
    const QRect card(rowRect.left() + column * (width + kWebCardGap), rowRect.top() + 6, width, rowRect.height() - 12);
    const QRect picture(card.right() - kWebCardPicture - 12, card.top() + (card.height() - kWebCardPicture) / 2, kWebCardPicture,
                        kWebCardPicture);
    switch (part) {
    case CardPart::card: return card;
    case CardPart::control: return {picture.right() - 34, picture.bottom() - 34, 32, 32};
    case CardPart::minus: return {picture.right() - 98, picture.bottom() - 34, 32, 32};
    case CardPart::plus: return {picture.right() - 34, picture.bottom() - 34, 32, 32};
    case CardPart::book: return {card.left() + 14, card.bottom() - 40, 100, 30};
    }
    return card;
}

QRect SfrRestaurantsItemsListingWebView::optionsLineRect(const QRect& rowRect, int line, int lineHeight)
{
    // The options text stands under the name, left of the quantity's row; the lines that do not
    // fit above that row are left out.
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    const int left = r.left() + 89;
    const int top = r.top() + 22 + line * lineHeight;
    if (line < 0 || lineHeight <= 0 || top + lineHeight > r.top() + 62)
        return {};
    const QRect edit = lineRect(rowRect, LinePart::edit);
    const int right = top < edit.bottom() + 1 ? edit.left() - 6 : r.right();
    return {left, top, right - left + 1, lineHeight};
}

QRect SfrRestaurantsItemsListingWebView::lineRect(const QRect& rowRect, LinePart part)
{
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    switch (part) {
    case LinePart::edit: return {r.right() - 62, r.top(), 28, 28};
    case LinePart::remove: return {r.right() - 28, r.top(), 28, 28};
    case LinePart::minus: return {r.left() + 90, r.bottom() - 30, 30, 28};
    case LinePart::plus: return {r.left() + 150, r.bottom() - 30, 30, 28};
    }
    return r;
}

SfrRestaurantsItemsListingWebView::SfrRestaurantsItemsListingWebView(std::shared_ptr<SfrItemsListingWebController> controller,
                                                                     QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("SfrRestaurantsItemsListingWebView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    // The page scrolls as a whole: the top bar, the restaurant's header, the search and tabs, then
    // the menu's box and the cart panel side by side. The search and tabs stay at the top of the
    // window once scrolled to.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    p.pageScroll = new QScrollArea(this);
    p.pageScroll->setObjectName(QStringLiteral("webPageScroll"));
    p.pageScroll->setWidgetResizable(true);
    p.pageScroll->setFrameShape(QFrame::NoFrame);
    p.pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->addWidget(p.pageScroll);
    QPalette pagePalette = p.pageScroll->viewport()->palette();
    pagePalette.setColor(QPalette::Window, AppColors::instance().pageBackground);
    p.pageScroll->viewport()->setPalette(pagePalette);
    p.pageScroll->viewport()->setAutoFillBackground(true);
    p.content = new QWidget(p.pageScroll);
    p.content->setObjectName(QStringLiteral("webPageContent"));
    auto* root = new QVBoxLayout(p.content);
    p.root = root;
    root->setContentsMargins(0, 10, 0, 10);
    root->setSpacing(0);

    // The top bar: where the order goes, and sign-in or the signed-in customer.
    auto* top = sfui::card(p.content);
    auto* topRow = new QHBoxLayout(top);
    p.location = sfui::label({}, top, 10, false, "webLocation");
    topRow->addWidget(p.location, 1);
    // The chooser searches an address; a found place with its coordinates goes on to the picker.
    p.changeLocation = new LocationPopupMenu(
        // The chip and its search start from the address in force.
        c->shippingAddress.value().address.trimmed().isEmpty()
            ? std::nullopt
            : std::optional<QString>(c->shippingAddress.value().address.trimmed()),
        [c](const AddressResult& place) {
            fw::spawn(c->handleLocationSelectedFromPopup(place.latitude, place.longitude),
                      QStringLiteral("storefront.web.location"));
        },
        top);
    p.changeLocation->setObjectName(QStringLiteral("webChangeLocation"));
    p.changeLocation->setMinimumWidth(260);
    topRow->addWidget(p.changeLocation);
    p.signedInAs = sfui::label({}, top, 10, true, "webSignedInAs");
    topRow->addWidget(p.signedInAs);
    p.login = sfui::quietButton(QStringLiteral("Log in"), top, "webLogIn");
    p.signup = sfui::quietButton(QStringLiteral("Sign up"), top, "webSignUp");
    topRow->addWidget(p.login);
    topRow->addWidget(p.signup);
    root->addWidget(top);

    // The restaurant's header, inside the page's side margins.
    p.headerBand = new QWidget(p.content);
    auto* headerBandColumn = new QVBoxLayout(p.headerBand);
    headerBandColumn->setContentsMargins(16, 10, 16, 10);
    root->addWidget(p.headerBand);
    // Where the search and tabs stand until the page scrolls past them.
    p.stripSlot = new QWidget(p.content);
    p.stripSlot->setObjectName(QStringLiteral("webSearchTabsSlot"));
    p.stripSlot->setFixedHeight(kWebStripHeight);
    root->addWidget(p.stripSlot);
    p.bodyBand = new QWidget(p.content);
    p.body = new QBoxLayout(QBoxLayout::LeftToRight, p.bodyBand);
    p.body->setSpacing(16);
    p.body->setContentsMargins(16, 15, 16, 15);
    root->addWidget(p.bodyBand);
    root->addStretch(1);
    p.pageScroll->setWidget(p.content);

    // The menu side.
    auto* left = new QWidget(p.bodyBand);
    left->setObjectName(QStringLiteral("webCatalogueBox"));
    left->setFixedHeight(kWebPanelHeight);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto* header = sfui::card(p.headerBand);
    auto* headerColumn = new QVBoxLayout(header);
    auto* crumbs = new QHBoxLayout();
    auto* home = sfrWebLink(QStringLiteral("HomePage"), header, "webBreadcrumbBack");
    crumbs->addWidget(home);
    crumbs->addWidget(sfui::label(QStringLiteral("›"), header, 10));
    p.crumbName = sfui::label({}, header, 10, false, "webCrumbName");
    crumbs->addWidget(p.crumbName, 1);
    headerColumn->addLayout(crumbs);
    auto* facts = new QHBoxLayout();
    CachedNetworkImageCustomer::Options picture;
    const Business& b = c->business;
    picture.source = b.approvalStatus == QLatin1String("01") ? b.imageUrl : QString();
    picture.width = 120;
    picture.height = 120;
    picture.radius = CornerRadii::all(10);
    p.picture = new CachedNetworkImageCustomer(picture, header);
    p.picture->setObjectName(QStringLiteral("webBusinessPicture"));
    facts->addWidget(p.picture, 0, Qt::AlignTop);
    auto* details = new QVBoxLayout();
    p.tagLine = sfui::label({}, header, 9, false, "webTagLine");
    p.name = sfui::label({}, header, 20, true, "webRestaurantName");
    p.minOrder = sfui::label({}, header, 10, false, "webMinOrder");
    auto* deliveryLine = new QHBoxLayout();
    p.deliveryRow = sfui::label({}, header, 10, false, "webDeliveryRow");
    p.deliveryRow->setWordWrap(false);
    p.badgeHost = new QWidget(header);
    p.badgeSlot = new QHBoxLayout(p.badgeHost);
    p.badgeSlot->setContentsMargins(0, 0, 0, 0);
    deliveryLine->addWidget(p.deliveryRow);
    deliveryLine->addWidget(p.badgeHost);
    deliveryLine->addStretch();
    auto* ratingLine = new QHBoxLayout();
    p.rating = sfui::label({}, header, 10, false, "webRating");
    ratingLine->addWidget(p.rating);
    auto* reviewsLink = sfrWebLink(QStringLiteral("Reviews"), header, "webReviews");
    auto* moreInfo = sfrWebLink(QStringLiteral("ⓘ More info"), header, "webMoreInfo");
    ratingLine->addWidget(reviewsLink);
    ratingLine->addWidget(moreInfo);
    ratingLine->addStretch();
    details->addWidget(p.tagLine);
    details->addWidget(p.name);
    details->addWidget(p.minOrder);
    details->addLayout(deliveryLine);
    details->addLayout(ratingLine);
    facts->addLayout(details, 1);
    headerColumn->addLayout(facts);
    auto* addressLine = new QHBoxLayout();
    p.address = sfui::label({}, header, 10, false, "webAddress");
    addressLine->addWidget(p.address, 1);
    auto* openInMap = sfrWebLink(QStringLiteral("🗺 Open in Map"), header, "webOpenInMap");
    addressLine->addWidget(openInMap);
    headerColumn->addLayout(addressLine);
    headerBandColumn->addWidget(header);
    p.header = header;
    p.headerSkeleton = sfrWebHeaderSkeleton(p.headerBand);
    headerBandColumn->addWidget(p.headerSkeleton);

    // The search and tabs: over the page's viewport, standing on their slot or pinned to the top.
    p.strip = new WebPinnedStrip(p.pageScroll->viewport());
    p.strip->setObjectName(QStringLiteral("webSearchTabs"));
    auto* stripColumn = new QVBoxLayout(p.strip);
    stripColumn->setContentsMargins(16, 1, 16, 6);
    p.stripRow = stripColumn;
    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(15);
    stripColumn->addStretch(1);
    stripColumn->addLayout(searchRow);
    stripColumn->addStretch(1);
    p.search = new QLineEdit(p.strip);
    p.search->setObjectName(QStringLiteral("webMenuSearch"));
    p.search->setPlaceholderText(fw::text("textSearch"));
    p.search->setClearButtonEnabled(true);
    searchRow->addWidget(p.search, 1);
    p.searchSkeleton = new ShimmerBox(0, 50, 10, p.strip);
    p.searchSkeleton->setObjectName(QStringLiteral("webSearchSkeleton"));
    searchRow->addWidget(p.searchSkeleton, 1);
    QScrollArea* tabScroll = sfmenu::tabScroller(p.strip, &p.tabs);
    searchRow->addWidget(tabScroll, 3);
    p.tabScroll = tabScroll;
    p.tabSkeleton = buildShimmerTabLoader(15, p.strip);
    searchRow->addWidget(p.tabSkeleton, 3);
    p.loading = sfui::label({}, left, 10, false, "webMenuLoading");
    leftColumn->addWidget(p.loading);
    p.catalogueSkeleton = sfrWebCatalogueSkeleton(left);
    leftColumn->addWidget(p.catalogueSkeleton, 1);

    p.catalogueList = new QListView(left);
    p.catalogueList->setObjectName(QStringLiteral("webMenuList"));
    p.catalogueDelegate = std::make_unique<WebCatalogueDelegate>(p.catalogueList);
    p.catalogueDelegate->setHoverPoint(&p.hoverAt);
    p.catalogueList->viewport()->setMouseTracking(true);
    sfmenu::setUpMenuList(p.catalogueList, &p.catalogue, p.catalogueDelegate.get());
    p.catalogueList->setUniformItemSizes(false);
    leftColumn->addWidget(p.catalogueList, 1);
    p.body->addWidget(left, 7);

    // The cart panel: its body scrolls, its total and button stay at its foot.
    auto* panel = sfui::card(p.bodyBand);
    panel->setObjectName(QStringLiteral("webCartPanel"));
    panel->setFixedHeight(kWebPanelHeight);
    auto* panelColumn = new QVBoxLayout(panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    auto* deliveryCard = sfui::card(inner);
    auto* deliveryCardRow = new QHBoxLayout(deliveryCard);
    deliveryCardRow->addWidget(sfui::label(QStringLiteral("🛵"), deliveryCard, 18));
    auto* deliveryTexts = new QVBoxLayout();
    deliveryTexts->addWidget(sfui::label(QStringLiteral("Estimated delivery"), deliveryCard, 9));
    p.deliveryTime = sfui::label({}, deliveryCard, 10, true, "webDeliveryTime");
    p.deliveryTime->setWordWrap(true);
    deliveryTexts->addWidget(p.deliveryTime);
    deliveryCardRow->addLayout(deliveryTexts, 1);
    innerColumn->addWidget(deliveryCard);

    p.lineList = new QListView(inner);
    p.lineList->setObjectName(QStringLiteral("webCartLines"));
    sfui::plainList(p.lineList);
    p.lineDelegate = std::make_unique<WebCartLineDelegate>(p.lineList);
    fw::setUpRowView(p.lineList, &p.lines, p.lineDelegate.get());
    p.lineList->setSelectionMode(QAbstractItemView::NoSelection);
    p.lineList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    innerColumn->addWidget(p.lineList);

    p.popularBox = new QWidget(inner);
    auto* popularColumn = new QVBoxLayout(p.popularBox);
    popularColumn->setContentsMargins(0, 0, 0, 0);
    popularColumn->addWidget(sfui::label(QStringLiteral("Popular with your order"), p.popularBox, 12, true));
    popularColumn->addWidget(sfui::label(QStringLiteral("Other customers also bought these"), p.popularBox, 9));
    p.popularList = new QListView(p.popularBox);
    p.popularList->setObjectName(QStringLiteral("webPopularItems"));
    sfui::plainList(p.popularList);
    p.popularDelegate = std::make_unique<WebPopularDelegate>(p.popularList);
    fw::setUpRowView(p.popularList, &p.popular, p.popularDelegate.get());
    p.popularList->setFlow(QListView::LeftToRight);
    p.popularList->setWrapping(false);
    p.popularList->setSelectionMode(QAbstractItemView::NoSelection);
    p.popularList->setFixedHeight(kWebPopularHeight + 20);
    popularColumn->addWidget(p.popularList);
    innerColumn->addWidget(p.popularBox);

    p.summary = new QFrame(inner);
    p.summary->setObjectName(QStringLiteral("webOrderSummary"));
    p.summary->setAutoFillBackground(true);
    auto* summaryColumn = new QVBoxLayout(p.summary);
    const auto summaryRow = [&](const QString& label, QLabel** value, const char* name, bool large) {
        auto* row = new QHBoxLayout();
        auto* l = sfui::label(label, p.summary, large ? 12 : 10, large);
        row->addWidget(l, 1);
        *value = sfui::label({}, p.summary, large ? 12 : 10, large, name);
        row->addWidget(*value);
        summaryColumn->addLayout(row);
        return l;
    };
    summaryRow(fw::text("textSubTotal"), &p.subTotal, "webSubTotal", true);
    summaryRow(fw::text("textDiscount"), &p.discount, "webDiscount", false);
    summaryRow(fw::text("textDelivery"), &p.delivery, "webDelivery", false);
    p.taxName = summaryRow(QString(), &p.taxValue, "webTax", false);
    p.applyVoucher = sfui::quietButton(QStringLiteral("🎟 Apply a voucher"), p.summary, "webApplyVoucher");
    summaryColumn->addWidget(p.applyVoucher);
    p.voucherCard = sfui::card(p.summary);
    p.voucherCard->setObjectName(QStringLiteral("webVoucherCard"));
    auto* voucherColumn = new QVBoxLayout(p.voucherCard);
    p.voucherTitle = sfui::label({}, p.voucherCard, 10, true, "webVoucherTitle");
    p.voucherAmount = sfui::label({}, p.voucherCard, 10, false, "webVoucherAmount");
    voucherColumn->addWidget(p.voucherTitle);
    voucherColumn->addWidget(p.voucherAmount);
    auto* voucherFoot = new QHBoxLayout();
    auto* applied = sfui::label(QStringLiteral("✔ Voucher applied!"), p.voucherCard, 10, true, "webVoucherApplied");
    QPalette appliedPalette = applied->palette();
    appliedPalette.setColor(QPalette::WindowText, AppColors::instance().success);
    applied->setPalette(appliedPalette);
    voucherFoot->addWidget(applied, 1);
    p.removeVoucher = sfrWebLink(QStringLiteral("Remove"), p.voucherCard, "webRemoveVoucher");
    voucherFoot->addWidget(p.removeVoucher);
    voucherColumn->addLayout(voucherFoot);
    summaryColumn->addWidget(p.voucherCard);
    innerColumn->addWidget(p.summary);
    innerColumn->addStretch();
    scroll->setWidget(inner);
    panelColumn->addWidget(scroll, 1);
    p.panelScroll = scroll;
    p.panelSkeleton = sfrWebPanelSkeleton(panel);
    panelColumn->addWidget(p.panelSkeleton, 1);

    auto* bottom = new WebCartFoot(p.pageScroll->viewport());
    bottom->setObjectName(QStringLiteral("webCartFoot"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(12, 10, 12, 12);
    auto* totalRow = new QHBoxLayout();
    auto* totalTexts = new QVBoxLayout();
    p.totalLabel = sfui::label({}, bottom, 11, true, "webTotalLabel");
    totalTexts->addWidget(p.totalLabel);
    auto* seeSummary = sfrWebLink(QStringLiteral("See summary"), bottom, "webSeeSummary");
    totalTexts->addWidget(seeSummary, 0, Qt::AlignLeft);
    totalRow->addLayout(totalTexts, 1);
    p.total = sfui::label({}, bottom, 14, true, "webGrandTotal");
    totalRow->addWidget(p.total);
    bottomColumn->addLayout(totalRow);
    p.checkout = sfui::primaryButton(QStringLiteral("Confirm payment and address"), bottom, "webConfirmPayment");
    bottomColumn->addWidget(p.checkout);
    // The foot's place in the panel; the foot itself stands over the page (placeBottom).
    p.bottomSlot = new QWidget(panel);
    p.bottomSlot->setObjectName(QStringLiteral("webCartFootSlot"));
    p.bottomSlot->setFixedHeight(bottom->sizeHint().height());
    panelColumn->addWidget(p.bottomSlot);
    p.bottom = bottom;
    p.cartPanel = panel;
    p.bottomSkeleton = sfrWebBottomSkeleton(panel);
    panelColumn->addWidget(p.bottomSkeleton);
    panel->setMinimumWidth(320);
    p.body->addWidget(panel, 3);

    Parts* parts = &p;
    sfmenu::followMenu(*c, p.bindings, [parts] { parts->refreshCatalogue(); });
    p.bindings += c->subCategoryTabs.subscribe([this, parts](const auto&) { parts->refreshTabs(this); });
    // The chosen tab stands out, also when the menu chose it itself ("All" once loaded).
    sfmenu::followChosenTab(*c, p.bindings, p.tabButtons);
    p.bindings += c->cartLines.subscribe([parts](const auto&) { parts->refreshLines(); });
    p.bindings += c->popularItems.subscribe([parts](const std::vector<Product>& items) {
        parts->popular.assign(items);
        parts->popularBox->setVisible(!items.empty());
    });
    const auto summary = [parts] { parts->refreshSummary(); };
    for (auto* text : {&c->itemsTotalText, &c->discountText, &c->deliveryChargesText, &c->taxLabel, &c->taxAmountText,
                       &c->grandTotalText, &c->promoCodeText, &c->deliveryTimeText})
        p.bindings += text->subscribe([summary](const QString&) { summary(); });
    for (auto* flag :
         {&c->isTaxAppliedOnProducts, &c->isPromoApplied, &c->isClearingPromo, &c->isSummaryHighlighted, &c->isDeliverable})
        p.bindings += flag->subscribe([summary](bool) { summary(); });
    p.bindings += c->promoDiscount.subscribe([summary](const int64_t&) { summary(); });
    p.bindings += c->isCheckoutOpen.subscribe([parts](bool open) { parts->checkout->setEnabled(!open); });
    p.bindings += c->selectedAreaInfo.subscribe([parts](const auto&) { parts->refreshHeader(); });
    p.bindings += c->distanceText.subscribe([parts](const QString&) { parts->refreshHeader(); });
    p.bindings += c->categoryNamesTagLine.subscribe([parts](const QString&) { parts->refreshHeader(); });
    p.bindings += c->shippingAddress.subscribe([parts](const auto&) { parts->refreshTopBar(); });
    p.bindings += Session::userLoginInState().subscribe([parts](bool) { parts->refreshTopBar(); });
    p.summaryFade = new QVariantAnimation(this);
    connect(p.summaryFade, &QVariantAnimation::valueChanged, this,
            [parts](const QVariant& colour) { parts->paintSummary(colour.value<QColor>()); });
    p.paintSummary(AppColors::instance().cardSurface);
    const auto loadingText = [parts, c] { parts->showLoading(c->isLoading.value(), c->loadError.value()); };
    p.bindings += c->isLoading.subscribe([loadingText](bool) { loadingText(); });
    p.bindings += c->loadError.subscribe([loadingText](const QString&) { loadingText(); });

    connect(home, &QPushButton::clicked, this,
            [c] { fw::spawn(c->goToHomePageFromBreadcrumb(), QStringLiteral("storefront.web.home")); });
    connect(reviewsLink, &QPushButton::clicked, this,
            [c] { fw::spawn(c->seeAllReviewClick(), QStringLiteral("storefront.web.reviews")); });
    connect(moreInfo, &QPushButton::clicked, this, [c] { fw::spawn(c->moreInfoClick(), QStringLiteral("storefront.web.info")); });
    connect(openInMap, &QPushButton::clicked, this, [c] { c->openInMapClick(); });
    connect(p.login, &QPushButton::clicked, this, [c] { c->handleLoginClick(); });
    connect(p.signup, &QPushButton::clicked, this, [c] { c->handleSignupClick(); });
    connect(p.search, &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    connect(p.applyVoucher, &QPushButton::clicked, this,
            [c] { fw::spawn(c->applyPromoCode(), QStringLiteral("storefront.web.voucher")); });
    connect(p.removeVoucher, &QPushButton::clicked, this, [c] {
        if (!c->isClearingPromo.value())
            c->clearPromoCodeIfExists();
    });
    connect(seeSummary, &QPushButton::clicked, this, [c] { c->highlightSummaryForAWhile(); });
    connect(p.checkout, &QPushButton::clicked, this,
            [c] { fw::spawn(c->proceedToCheckout(), QStringLiteral("storefront.web.checkout")); });

    p.content->installEventFilter(this);
    p.stripSlot->installEventFilter(this);
    p.bottomSlot->installEventFilter(this);
    p.cartPanel->installEventFilter(this);
    p.pageScroll->viewport()->installEventFilter(this);
    p.catalogueList->viewport()->installEventFilter(this);
    p.lineList->viewport()->installEventFilter(this);
    p.popularList->viewport()->installEventFilter(this);
    connect(p.catalogueList, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const WebCatalogueRow* row = parts->catalogue.rowAt(index.row());
        if (!row)
            return;
        const QRect rect = parts->catalogueList->visualRect(index);
        const QPoint at = parts->pressAt;
        if (row->kind == WebRowKind::reviews) {
            if (at.x() > rect.right() - 90 && at.y() < rect.top() + 36)
                fw::spawn(c->seeAllReviewClick(), QStringLiteral("storefront.web.reviews"));
            return;
        }
        if (row->kind != WebRowKind::cards)
            return;
        for (size_t i = 0; i < row->cards.size(); ++i) {
            if (!cardRect(rect, int(i)).contains(at))
                continue;
            const WebCard& card = row->cards[i];
            const Product product = card.entry.front();
            const auto hit = [&](CardPart part) { return cardRect(rect, int(i), part).contains(at); };
            if (card.control == WebControl::pill && hit(CardPart::minus)) {
                c->handleMinusClick(product);
                return;
            }
            if (card.control == WebControl::pill && hit(CardPart::plus)) {
                c->handlePillPlusClick(product);
                return;
            }
            if (card.control == WebControl::circle && hit(CardPart::control) && !product.id.contains(QLatin1Char('_'))
                && card.entry.size() == 1 && !storefront::needsChoices(product) && product.isSimple()) {
                c->showPill(product.id);
                return;
            }
            if (card.control != WebControl::book && hit(CardPart::control)) {
                if (c->handlePlusClick(product) == VkSfrRestaurantsItemsListingMobController::Plus::openDetail)
                    fw::spawn(c->showProductChoice(card.entry), QStringLiteral("storefront.web.choice"));
                return;
            }
            // "Book Now" and a tap on the card itself: the product's page, or its booking.
            fw::spawn(c->showProductChoice(hit(CardPart::book) ? std::vector<Product>{product} : card.entry),
                      QStringLiteral("storefront.web.choice"));
            return;
        }
    });
    connect(p.lineList, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const WebCartLine* row = parts->lines.rowAt(index.row());
        if (!row)
            return;
        const QRect rect = parts->lineList->visualRect(index);
        const QPoint at = parts->linePressAt;
        const QString id = row->line.id;
        if (lineRect(rect, LinePart::plus).contains(at))
            c->handlePlusClickRightPanel(id);
        else if (lineRect(rect, LinePart::minus).contains(at))
            fw::spawn(c->handleMinusClickRightPanel(id), QStringLiteral("storefront.web.minus"));
        else if (lineRect(rect, LinePart::remove).contains(at))
            fw::spawn(c->handleDeleteClickRightPanel(id), QStringLiteral("storefront.web.delete"));
        else if (lineRect(rect, LinePart::edit).contains(at))
            fw::spawn(c->editCartLine(id), QStringLiteral("storefront.web.edit"));
    });
    connect(p.popularList, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const Product* product = parts->popular.rowAt(index.row());
        if (product && WebPopularDelegate::plusRect(parts->popularList->visualRect(index)).contains(parts->popularPressAt))
            fw::spawn(c->handlePopularItemPlusClick(*product), QStringLiteral("storefront.web.popular"));
    });

    p.refreshCatalogue();
    p.refreshTabs(this);
    p.refreshLines();
    p.refreshHeader();
    p.refreshTopBar();
    p.refreshSummary();
    p.popular.assign(c->popularItems.value());
    p.popularBox->setVisible(!c->popularItems.value().empty());
    loadingText();
}

SfrRestaurantsItemsListingWebView::~SfrRestaurantsItemsListingWebView() = default;

bool SfrRestaurantsItemsListingWebView::eventFilter(QObject* watched, QEvent* event)
{
    Parts& parts = *m_parts;
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && watched == parts.pageScroll->viewport())
        parts.placePanels(parts.pageScroll->viewport()->width());
    if (moved && (watched == parts.content || watched == parts.stripSlot || watched == parts.pageScroll->viewport()))
        parts.placeStrip();
    else if (moved && (watched == parts.bottomSlot || watched == parts.cartPanel))
        parts.placeBottom();
    if (watched == m_parts->catalogueList->viewport()) {
        const bool move = event->type() == QEvent::MouseMove;
        if (move || event->type() == QEvent::Leave) {
            Parts& p = *m_parts;
            const std::optional<QPoint> at =
                move ? std::optional<QPoint>(static_cast<QMouseEvent*>(event)->position().toPoint()) : std::nullopt;
            if (at != p.hoverAt) {
                p.hoverAt = at;
                p.catalogueList->viewport()->update();
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Parts& p = *m_parts;
        if (watched == p.catalogueList->viewport())
            p.pressAt = at;
        else if (watched == p.lineList->viewport())
            p.linePressAt = at;
        else if (watched == p.popularList->viewport())
            p.popularPressAt = at;
    }
    return QWidget::eventFilter(watched, event);
}

void SfrRestaurantsItemsListingWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_parts->placePanels(m_parts->pageScroll->viewport()->width());
    m_parts->placeStrip();
}

QWidget* SfrRestaurantsItemsListingWebView::page(const fw::RouteContext& ctx)
{
    return new SfrRestaurantsItemsListingWebView(ctx.find<SfrItemsListingWebController>());
}

namespace {

// Shows `content` over the storefront with `binding`'s controllers living as long as it does;
// completes when it has closed.
QCoro::Task<void> sfrWebShowOver(fw::PageFactory content, QString name, fw::Binding binding, bool centred = false)
{
    ScreenPopupOptions options;
    options.name = std::move(name);
    options.addPadding = false;
    options.showCenter = centred;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [content = std::move(content), binding = std::move(binding)](const fw::RouteContext& ctx) -> QWidget* {
            if (binding)
                binding(ctx);
            return content(ctx);
        },
        std::move(options));
    if (handle.id() == 0)
        co_return;
    auto waiting = handle.outcome<bool>();
    co_await std::move(waiting);
}

class SfrWebProgramPopups final : public SfrStorefrontPopups {
public:
    QCoro::Task<void> productChoice(std::vector<Product> candidates, std::optional<Product> cartItemForEdit,
                                    QString orderingClosedReason) override
    {
        auto controller = std::make_shared<ProductDetailMobController>(std::move(candidates), std::move(cartItemForEdit));
        controller->orderingClosedReason = std::move(orderingClosedReason);
        auto showing = sfrWebShowOver(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new ProductDetailMobView(ctx.find<ProductDetailMobController>(),
                                                [handle = ctx.dialog()] { handle.close(std::any(true)); });
            },
            Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB,
            [controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<void> reservation(Product product, Business business) override
    {
        auto port = fw::Registry::instance().find<ReservationBookingPort>();
        if (!port) {
            fw::toastInfo(QStringLiteral("Reservations cannot be booked from this app yet."), QStringLiteral("Book Now"));
            co_return;
        }
        auto booking = port->bookForCustomer(std::move(product), std::move(business));
        co_await std::move(booking);
    }
    QCoro::Task<void> checkout() override
    {
        auto source = fw::Registry::instance().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();
        auto controller =
            std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, OnlineOrderUtil::getInstance().onlineBusiness);
        ShippingAddress address = CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.value();
        if (address.address.trimmed().isEmpty())
            address = OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress;
        fw::spawn(controller->setAddress(address), QStringLiteral("storefront.web.checkout.address"));
        auto showing = sfrWebShowOver(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new MorvessaSfrRestaurantsCheckoutMobView(ctx.find<MorvessaSfrRestaurantsCheckoutMobController>());
            },
            Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB,
            [controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<std::optional<PromoCode>> voucher(QString businessId, int64_t productsTotal) override
    {
        auto picking = storefront_vouchers::pick(std::move(businessId), productsTotal, true);
        co_return co_await std::move(picking);
    }
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        auto agreed = std::make_shared<bool>(false);
        auto handle = PopDialog::confirmationDialog(
            message, [agreed] { *agreed = true; }, confirmText, title);
        auto closed = handle.result();
        co_await std::move(closed);
        co_return *agreed;
    }
    QCoro::Task<void> moreInfo(Business business) override
    {
        auto panel = std::make_shared<RestaurantMoreInfoViewController>(std::move(business));
        auto showing = sfrWebShowOver(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new RestaurantMoreInfoView(ctx.find<RestaurantMoreInfoViewController>());
            },
            QStringLiteral("/restaurant/more-info"), [panel](const fw::RouteContext& ctx) { ctx.registry().put(panel); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<void> reviews(Business business) override
    {
        auto source = fw::Registry::instance().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();
        auto popup = std::make_shared<RestaurantReviewsPopupController>(source, business.id, business.name);
        auto showing = sfrWebShowOver(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new RestaurantReviewsPopupView(ctx.find<RestaurantReviewsPopupController>());
            },
            QStringLiteral("/restaurant/reviews"), [popup](const fw::RouteContext& ctx) { ctx.registry().put(popup); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<std::optional<ShippingAddress>> pickPlace(double latitude, double longitude, ShippingAddress current) override
    {
        auto picked = std::make_shared<std::optional<ShippingAddress>>();
        BaseController base;
        auto showing = base.showPlacePickerDialog(
            nullptr, GeoCoordinates{latitude, longitude},
            [picked, current](PickResult pick) {
                *picked = AddressSelectionService::shippingAddressFromPickResult(current, pick, true);
            },
            [picked](ShippingAddress address) { *picked = std::move(address); });
        co_await std::move(showing);
        co_return *picked;
    }
    QCoro::Task<bool> browseOther(QString businessName) override
    {
        auto browse = std::make_shared<bool>(false);
        PopDialogOptions options;
        auto handle = PopDialog::infoDialog(
            QStringLiteral("Do you wish to browse other restaurants with new location?"), [browse] { *browse = true; },
            QStringLiteral("Browse other restaurants"),
            businessName + QStringLiteral(" is a little too far from selected location"), options);
        auto closed = handle.result();
        co_await std::move(closed);
        co_return *browse;
    }
};

} // namespace

std::shared_ptr<SfrStorefrontPopups> SfrRestaurantsItemsListingWebView::programPopups()
{
    return std::make_shared<SfrWebProgramPopups>();
}
