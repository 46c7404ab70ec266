#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"

#include "app/base/server_time.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/collapsing_header.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/custom_font_style.h"
#include "framework/form_field.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "framework/ui_text.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <map>

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// The toolbar's back arrow: the program's back picture, 22 high, in black.
QIcon backArrowIcon()
{
    constexpr int side = 22;
    QSvgRenderer renderer(QStringLiteral(":/assets/common/svgs/ic_toolbar_back.svg"));
    QImage image(QSize(side, side) * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), AppColors::blackStatic());
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// Opens the restaurant's panel `View` over the program's window, `controller` living in the
// panel's own scope (each opening starts from a fresh one).
template <typename View, typename Controller>
void openRestaurantPanel(std::shared_ptr<Controller> controller, bool asSheet = false)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    fw::PopupOptions options;
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    if (asSheet) {
        // The kit's rounded sheet, hanging from the foot of the screen.
        RoundedSheetOptions sheet;
        sheet.floating = false;
        (void)BottomSheetUtils::openRoundedBottomSheetRoute(
            navigator,
            [controller](const fw::RouteContext& ctx) {
                ctx.registry().put(controller);
                return fw::viewPage<View, Controller>()(ctx);
            },
            sheet);
        return;
    }
    (void)navigator->openDialog(fw::viewPage<View, Controller>(), std::move(options));
}

const QColor kStarGold(0xFF, 0xB6, 0x00); // the stars of a rating, filled
constexpr auto kOutlineHeart = static_cast<MaterialIcon>(0xe87e);
constexpr auto kFilledStar = static_cast<MaterialIcon>(0xe838);
constexpr auto kOutlineStar = static_cast<MaterialIcon>(0xe83a);

// The header's rating line: five star icons of 18 (the filled ones gold, the others outlined in
// white at 60 %) and the count after them in white. Its text is the line as read, stars and
// count; the stars are drawn as the kit's icons, not as the text's characters.
class StarsLine final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int kStar = 18;
        QPainter p(this);
        const QString line = text();
        const qsizetype filled = line.count(QChar(0x2605));
        QString rest = line;
        rest.remove(QChar(0x2605)).remove(QChar(0x2606));
        const QFontMetrics metrics(font());
        int x = (width() - 5 * kStar - metrics.horizontalAdvance(rest)) / 2;
        p.setFont(materialicons::font(kStar));
        for (int i = 0; i < 5; ++i) {
            p.setPen(i < filled ? kStarGold : colourAtOpacity(AppColors::whiteStatic(), 0.6));
            p.drawText(QRect(x, (height() - kStar) / 2, kStar, kStar), Qt::AlignCenter,
                       QString(QChar(char16_t(i < filled ? kFilledStar : kOutlineStar))));
            x += kStar;
        }
        p.setFont(font());
        p.setPen(AppColors::whiteStatic());
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, rest);
    }
};

constexpr int kHeaderExpanded = 300;
constexpr int kHeaderCollapsed = 56;
// A card is 120 high, its picture a 120 square; a gap of 10 closes each group; the reviews
// strip is its title row over 100 of cards 320 wide.
constexpr int kMenuPicture = 120;
constexpr int kMenuRowHeight = kMenuPicture + 8;
constexpr int kMenuGroupGap = 10;
constexpr int kMenuHeading = 44;
constexpr int kMenuPopularHeading = 66;
constexpr int kMenuReviewCard = 320;
constexpr int kMenuReviewsHeight = 36 + 100 + 8;
constexpr int kMenuSkeletons = 8;        // the list's placeholders while the menu loads
constexpr int kMenuSkeletonHeading = 36; // a group's placeholder heading above its card
constexpr int kMenuRing = 28; // the ring that ends the list while later groups are still coming
constexpr int kMenuRingRow = kMenuRing + 20;

enum class MenuRowKind { header, product, reviews, loadingMore, skeleton };
using MenuControl = sfmenu::Control;

struct MenuRow {
    MenuRowKind kind = MenuRowKind::product;
    QString title;
    QString subtitle; // a heading's line under its title
    QString description;
    QString priceText;
    QString originalPriceText; // struck through when the row sells below it
    QString discountBadge;     // "10% OFF"
    QString picture;
    MenuEntry entry; // the products the row stands for, shared with the menu's groups
    int64_t count = 0;
    MenuControl control = MenuControl::add;
    bool popularMarker = false;
    bool popularHeading = false; // a heading after a red flame
    int gapAbove = 0; // a heading's room above it: the gap that closes the group before
    std::vector<Reviews> reviews;
};

// Where a product row's parts sit; painting and clicks use the same rectangles.
struct MenuRowGeometry {
    QRect card, picture, control, minus, plus, seeAll;
    static MenuRowGeometry of(const QRect& rowRect, const MenuRow& row)
    {
        MenuRowGeometry g;
        g.card = rowRect.adjusted(12, 4, -12, -4);
        g.picture = QRect(g.card.right() - kMenuPicture + 1, g.card.top(), kMenuPicture, std::min(kMenuPicture, g.card.height()));
        const int w = row.control == MenuControl::pill ? 96 : 32;
        g.control = QRect(g.picture.right() - w + 4, g.picture.bottom() - 28, w, 32);
        // A reservable product's "Book Now" closes its details column, inside the card; its
        // picture carries no button.
        if (row.control == MenuControl::book)
            g.control = QRect(g.card.left() + 14, g.card.bottom() - 35, 96, 28);
        g.minus = QRect(g.control.left(), g.control.top(), g.control.width() / 3, g.control.height());
        g.plus = QRect(g.control.right() - g.control.width() / 3, g.control.top(), g.control.width() / 3, g.control.height());
        g.seeAll = QRect(g.card.right() - 80, g.card.top(), 80, 28);
        return g;
    }
    // Whether a tap at `at` lands on the control: the count's circle takes taps over its round
    // shape only, a tap in its square's corners being one on the card.
    bool onControl(const QPoint& at, MenuControl shape) const
    {
        if (!control.contains(at))
            return false;
        if (shape != MenuControl::circle)
            return true;
        const QPointF from = QPointF(at) - QRectF(control).center();
        const qreal radius = control.width() / 2.0;
        return from.x() * from.x() + from.y() * from.y() <= radius * radius;
    }
};

class MenuRowDelegate final : public fw::RowDelegate<MenuRow> {
public:
    explicit MenuRowDelegate(QListView* view, const fw::ListModel<MenuRow>* model)
        : fw::RowDelegate<MenuRow>(kMenuRowHeight), m_pictures(view, QSize(240, 240)), m_model(model), m_viewport(view->viewport())
    {
        RowImagePainter::Look look;
        look.placeholderBorder = AppColors::instance().borderSoft;
        m_pictures.setLook(look);
    }
    // A change of a card's control between its shapes (the "+", the count's circle, the pill)
    // takes this long to grow or shrink to its new width, its right edge held where it is.
    static constexpr fw::Millis kControlResize{300};

    // Headings, cards and the reviews strip each take their own height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = fw::RowDelegate<MenuRow>::sizeHint(option, index);
        if (const MenuRow* row = m_model->rowAt(index.row()))
            size.setHeight(heightOf(*row));
        return size;
    }
    static int heightOf(const MenuRow& row)
    {
        switch (row.kind) {
        case MenuRowKind::header: return row.gapAbove + (row.subtitle.isEmpty() ? kMenuHeading : kMenuPopularHeading);
        case MenuRowKind::reviews: return kMenuReviewsHeight;
        case MenuRowKind::loadingMore: return kMenuRingRow;
        case MenuRowKind::skeleton: return (row.gapAbove > 0 ? kMenuSkeletonHeading : 0) + kMenuRowHeight;
        case MenuRowKind::product: break;
        }
        return kMenuRowHeight;
    }

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const MenuRow& row) const override
    {
        const AppColors& c = AppColors::instance();
        const MenuRowGeometry g = MenuRowGeometry::of(option.rect, row);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QFont f = option.font;
        if (row.kind == MenuRowKind::header) {
            // The title at 22 in the heaviest weight; the popular group's line under it.
            const QRect at = option.rect.adjusted(12, row.gapAbove, -12, 0);
            QFont title = f;
            title.setPixelSize(22);
            title.setWeight(QFont::Black);
            QRect titleRect(at.left(), at.top() + 8, at.width(), 30);
            if (row.popularHeading) {
                p->setFont(materialicons::font(26));
                p->setPen(AppColors::dangerStatic());
                p->drawText(QRect(titleRect.left(), titleRect.top(), 28, titleRect.height()), Qt::AlignCenter,
                            QString(QChar(char16_t(MaterialIcon::localFireDepartment))));
                titleRect.setLeft(titleRect.left() + 32);
            }
            p->setFont(title);
            p->setPen(c.black);
            drawElided(p, titleRect, row.title);
            if (!row.subtitle.isEmpty()) {
                QFont line = f;
                line.setPixelSize(13);
                p->setFont(line);
                p->setPen(c.shade600);
                drawElided(p, QRect(at.left(), at.top() + 40, at.width(), 20), row.subtitle);
            }
            p->restore();
            return;
        }
        if (row.kind == MenuRowKind::skeleton) {
            paintSkeleton(p, option.rect, row.gapAbove > 0);
            p->restore();
            return;
        }
        if (row.kind == MenuRowKind::loadingMore) {
            // A ring of 28 with a stroke of 2 in the brand colour at 80 %, centred.
            const QRect ring(option.rect.center().x() - kMenuRing / 2, option.rect.center().y() - kMenuRing / 2, kMenuRing, kMenuRing);
            p->setPen(QPen(colourAtOpacity(AppColors::primary(), 0.8), 2));
            p->setBrush(Qt::NoBrush);
            p->drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
            p->restore();
            return;
        }
        if (row.kind == MenuRowKind::reviews) {
            paintReviews(p, option, row, g);
            p->restore();
            return;
        }
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(g.card, 15, 15);
        const QRect text(g.card.left() + 14, g.card.top() + 10, g.picture.left() - g.card.left() - 24, g.card.height() - 20);
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, QRect(text.left(), text.top(), text.width(), 20), row.title);
        int y = text.top() + 22;
        if (row.control != MenuControl::book) {
            // A price below the original reads "from" it at 16 in bold, the original struck
            // through at 13; a plain price stands alone at 15.
            QFont priceFont = f;
            priceFont.setPixelSize(row.originalPriceText.isEmpty() ? 15 : 16);
            priceFont.setBold(!row.originalPriceText.isEmpty());
            p->setPen(AppColors::primary());
            p->setFont(priceFont);
            sfmenu::paintPrice(p, priceFont, QRect(text.left(), y, text.width(), 22), row.priceText, row.originalPriceText, nullptr, 13);
            y += 24;
        }
        f.setBold(false);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        p->setFont(f);
        p->setPen(c.shade600);
        // The description in at most two lines, cut with an ellipsis.
        const QFontMetrics metrics(f);
        const int lineHeight = metrics.height();
        const QString said = metrics.elidedText(row.description.simplified(), Qt::ElideRight, text.width() * 2 - metrics.averageCharWidth() * 4);
        p->drawText(QRect(text.left(), y, text.width(), lineHeight * 2 + 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, said);
        y += std::min(metrics.boundingRect(QRect(0, 0, text.width(), lineHeight * 3), Qt::TextWordWrap, said).height(), lineHeight * 2) + 2;
        if (row.popularMarker) {
            p->setPen(QColor(0xDC, 0x26, 0x26));
            // A red flame of 16 and the word, semi-bold at 13.
            QFont word = p->font();
            p->setFont(materialicons::font(16));
            p->drawText(QRect(text.left(), y, 16, 18), Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::localFireDepartment))));
            word.setPixelSize(13);
            word.setWeight(QFont::DemiBold);
            p->setFont(word);
            drawElided(p, QRect(text.left() + 19, y, text.width() - 19, 18), QStringLiteral("Popular"));
        }
        // The picture, its corners rounded 10 on the left and 15 on the right, its discount badge
        // and the quantity control over its corner.
        m_pictures.paint(*p, QRectF(g.picture), row.picture, CornerRadii{10, 15, 15, 10});
        if (!row.discountBadge.isEmpty())
            sfmenu::paintBadge(p, QRect(g.picture.right() - 62, g.picture.top() + 4, 58, 18), QColor(0xDC, 0x26, 0x26, 235),
                               Qt::white, row.discountBadge);
        const int drawn = row.entry.empty() ? g.control.width() : controlWidth(row.entry.front().id, row.control, g.control.width());
        if (drawn < g.control.width()) {
            // Growing into its new shape: the shape is shown as far as the width has come.
            p->save();
            p->setClipRect(QRect(g.control.right() - drawn + 1, g.control.top(), drawn, g.control.height()));
            paintControl(p, row, g);
            p->restore();
        } else {
            paintControl(p, row, g);
        }
        p->restore();
    }

private:
    // A card's placeholder, under a heading's when it starts a group: four bars on the left and
    // the picture's square with its button's dot on the right.
    static void paintSkeleton(QPainter* p, const QRect& rowRect, bool heading)
    {
        const double phase = shimmer::phase();
        QRect at = rowRect.adjusted(12, 4, -12, -4);
        if (heading) {
            shimmer::block(*p, QRectF(at.left(), at.top() + 8, 150, 20), 4, phase);
            at.setTop(at.top() + kMenuSkeletonHeading);
        }
        const QRectF picture(at.right() - kMenuPicture + 1, at.top(), kMenuPicture, kMenuPicture);
        const qreal left = at.left() + 14;
        const qreal width = picture.left() - left - 14;
        shimmer::block(*p, QRectF(left, at.top() + 10, width, 18), 4, phase);
        shimmer::block(*p, QRectF(left, at.top() + 36, 80, 16), 4, phase);
        shimmer::block(*p, QRectF(left, at.top() + 60, width, 14), 4, phase);
        shimmer::block(*p, QRectF(left, at.top() + 82, std::min<qreal>(200, width), 14), 4, phase);
        shimmer::block(*p, picture, 10, phase);
        shimmer::block(*p, QRectF(picture.right() - 30, picture.bottom() - 30, 24, 24), 12, phase);
    }

    static void paintControl(QPainter* p, const MenuRow& row, const MenuRowGeometry& g)
    {
        const AppColors& c = AppColors::instance();
        sfmenu::ControlRects at;
        at.control = g.control;
        at.pill = g.control;
        at.book = g.control;
        at.minus = g.minus;
        at.plus = g.plus;
        sfmenu::ControlLook look;
        look.addBrush = c.cardSurface;
        look.addPen = c.borderSoft;
        look.addText = c.black;
        look.circleBrush = c.black;
        look.circleText = c.cardSurface; // the count reads in both themes
        look.pillBrush = c.gray200;
        look.pillText = c.black;
        // The "+" an icon of 20 in its 32 circle, the count at 14 in white on the dark circle; the
        // pill a capsule rounded 20 on a soft shadow, its "−" and "+" icons of 18 about the count at 16.
        look.addIconSize = 20;
        look.circleCountPixelSize = 14;
        look.pillRadius = 20;
        look.pillShadow = true;
        look.pillIconSize = 18;
        look.pillCountPixelSize = 16;
        look.bookRadius = 10;
        look.bookText = Qt::white;
        sfmenu::paintControl(p, row.control, at, row.count, look);
    }

    static void paintReviews(QPainter* p, const QStyleOptionViewItem& option, const MenuRow& row, const MenuRowGeometry& g)
    {
        sfmenu::ReviewsLook look;
        look.cardWidth = kMenuReviewCard;
        look.minimumRoom = 120;
        look.starsWidth = 80;
        look.starSize = 14;
        look.nameRoom = 100;
        look.starColour = kStarGold;
        look.descriptionTop = 24;
        look.descriptionHeight = 50;
        look.wrapDescription = true;
        sfmenu::paintReviews(p, option.font, QRect(g.card.left(), g.card.top(), g.card.width() - 90, 28), g.seeAll, g.card.left(),
                             g.card.top() + 36, g.card.right(), g.card.top() + 36 + 100, row.reviews, look);
    }

    // The width a product's control is drawn at now: its own width, unless its shape changed
    // within the last 300 ms.
    int controlWidth(const QString& productId, MenuControl shape, int width) const
    {
        auto& held = m_controls[productId];
        if (!held.motion) {
            held.shape = shape;
            held.motion = std::make_unique<KitMotion>(width, [viewport = m_viewport](qreal) {
                if (viewport)
                    viewport->update();
            });
            return width;
        }
        if (held.shape != shape) {
            held.shape = shape;
            held.motion->animateTo(width, kControlResize, QEasingCurve::InOutCubic);
        }
        return int(std::lround(held.motion->value()));
    }

    struct ControlMotion {
        MenuControl shape = MenuControl::none;
        std::unique_ptr<KitMotion> motion;
    };
    RowImagePainter m_pictures;
    const fw::ListModel<MenuRow>* m_model;
    QPointer<QWidget> m_viewport;
    mutable std::map<QString, ControlMotion> m_controls;
};

} // namespace

struct VkSfrRestaurantsItemsListingMobView::Parts {
    VkSfrRestaurantsItemsListingMobController* controller = nullptr; // the view's own, which outlives its parts
    fw::ListModel<MenuRow> model{[](const MenuRow& r) { return QVariant(r.title); }};
    sfmenu::MadeGroups madeGroups;
    std::unique_ptr<MenuRowDelegate> delegate;
    QVBoxLayout* column = nullptr; // the page's column, which holds the list and the empty view in its place
    QListView* list = nullptr;
    CustomNoRecord* empty = nullptr; // made when first needed
    CollapsingHeader* header = nullptr;
    // What stands while the menu is loaded, and the placeholders that stand in for it meanwhile.
    std::vector<QWidget*> loaded, loadedFacts, loading;
    QWidget* tabScroller = nullptr;
    bool ringShown = false; // the list's last row is the ring of groups still coming
    QString coverShown; // the cover address the header shows (empty: none)
    QLabel* name = nullptr;
    QLabel* area = nullptr;
    QLabel* status = nullptr;
    OpeningStatusBadge* openState = nullptr;
    QLabel* minOrder = nullptr;
    // The delivery pill: the clock and the time with the separator (left out while the area names
    // no time), then the delivery mark and the charge.
    QWidget* deliveryPill = nullptr;
    QWidget* deliveryTimeIcon = nullptr;
    QLabel* deliveryTime = nullptr;
    QLabel* deliverySeparator = nullptr;
    QLabel* deliveryCharge = nullptr;
    QLabel* rating = nullptr;
    QWidget* cartBar = nullptr;
    QPushButton* heart = nullptr;
    QLabel* cartCount = nullptr;
    QLabel* cartRestaurant = nullptr;
    QLabel* cartTotal = nullptr;
    QPushButton* cartButton = nullptr;
    kit::TabStrip* tabs = nullptr;
    fw::FormField searchText; // the search field's text
    kit::CustomSearchField* searchBox = nullptr;
    QPoint pressAt;

    MenuRow productRow(const MenuEntry& entry, bool showPopular) const
    {
        const Product& first = entry.front();
        MenuRow r;
        r.entry = entry;
        const QString base = first.baseCatalogProductName.trimmed();
        r.title = base.isEmpty() ? first.productName : base;
        const sfmenu::CardFacts facts = sfmenu::cardFacts(*controller, first, showPopular);
        r.description = facts.description;
        // A product with combined variants is described by its first variant when that says
        // something.
        if (first.hasCatalogVariations()) {
            const QString said = first.variations.combinedVariants.front().description.trimmed();
            if (!said.isEmpty())
                r.description = said;
        }
        const sfmenu::CardPrice price = sfmenu::cardPrice(entry);
        if (price.belowOriginal()) {
            r.priceText = QStringLiteral("from ") + storefront::amountText(price.selling);
            r.originalPriceText = storefront::amountText(price.original);
        } else {
            r.priceText = storefront::amountText(price.selling);
        }
        if (first.sellingPrice >= 1 && first.originalPrice > 0 && first.sellingPrice < first.originalPrice)
            r.discountBadge = QString::number(first.productDiscountPercentage()) + QStringLiteral("% OFF");
        r.picture = facts.picture;
        r.popularMarker = facts.popularTag;
        r.count = facts.count;
        const bool variant = first.id.contains(QLatin1Char('_'));
        const bool simple = !first.hasCatalogVariations() && entry.size() == 1 && !storefront::needsChoices(first);
        if (VkSfrRestaurantsItemsListingMobController::isReservable(first))
            r.control = MenuControl::book;
        else if ((simple || variant) && r.count > 0)
            r.control = !variant && controller->isPillShown(first.id) ? MenuControl::pill : MenuControl::circle;
        else
            r.control = MenuControl::add;
        return r;
    }

    // The rows of the groups from `fromGroup` on; placeholders while the menu loads.
    std::vector<MenuRow> rows(size_t fromGroup = 0) const
    {
        std::vector<MenuRow> out;
        if (controller->isLoading.value()) {
            for (int i = 0; i < kMenuSkeletons; ++i) {
                MenuRow r;
                r.kind = MenuRowKind::skeleton;
                r.gapAbove = i % 4 == 0 ? 1 : 0; // the start of a group
                out.push_back(std::move(r));
            }
            return out;
        }
        const auto& groups = controller->categoryGroups.value();
        for (size_t i = fromGroup; i < groups.size(); ++i) {
            const MenuCategoryGroup& g = groups[i];
            MenuRow h;
            h.kind = MenuRowKind::header;
            h.title = g.title;
            h.popularHeading = g.isPopular;
            h.subtitle = g.isPopular ? QStringLiteral("Most ordered right now.") : QString();
            // The gap that closes the group before; after the popular group on "All" without
            // reviews, the strip's own gap of 10 as well.
            if (i > 0) {
                h.gapAbove = kMenuGroupGap;
                if (groups[i - 1].isPopular && controller->selectedSubCategoryKey.value() == ShopFromRestaurantBaseController::kAll
                    && controller->reviewsPreview.value().empty())
                    h.gapAbove += kMenuGroupGap;
            }
            out.push_back(std::move(h));
            for (const auto& entry : g.items)
                if (!entry.empty())
                    out.push_back(productRow(entry, !g.isPopular));
            // The latest reviews follow the popular group on the "All" tab.
            if (sfmenu::reviewsFollow(*controller, g)) {
                MenuRow reviews;
                reviews.kind = MenuRowKind::reviews;
                reviews.title = QStringLiteral("Fellow foodies say");
                reviews.reviews = controller->reviewsPreview.value();
                out.push_back(std::move(reviews));
            }
        }
        return out;
    }
    void refreshRows()
    {
        model.assign(rows());
        ringShown = false;
        madeGroups.madeAll(*controller);
        refreshRing();
        refreshEmpty();
    }
    void refreshGroups()
    {
        const std::optional<size_t> appended = madeGroups.appendedFrom(*controller);
        if (!appended) {
            refreshRows();
            return;
        }
        // The appended groups' rows go before the ring, which stays last while more are coming.
        if (ringShown) {
            model.removeRange(model.rowCount() - 1, 1);
            ringShown = false;
        }
        model.insertRange(model.rowCount(), rows(*appended));
        refreshRing();
        refreshEmpty();
    }
    // The list ends with a ring while the menu still appends its later groups.
    void refreshRing()
    {
        const bool wanted = controller->isAppendingGroups.value() && !controller->categoryGroups.value().empty();
        if (wanted == ringShown)
            return;
        if (wanted) {
            MenuRow ring;
            ring.kind = MenuRowKind::loadingMore;
            model.insertRange(model.rowCount(), {ring});
        } else {
            model.removeRange(model.rowCount() - 1, 1);
        }
        ringShown = wanted;
    }
    void refreshEmpty()
    {
        const bool nothing = controller->showsEmptyMenu();
        if (nothing) {
            const auto texts = controller->emptyMenuTexts();
            // Made the first time the menu has nothing to show: a menu that opens with products
            // never builds it.
            if (!empty) {
                empty = new CustomNoRecord(texts.title, texts.message, column->parentWidget());
                empty->setObjectName(QStringLiteral("menuEmpty"));
                column->insertWidget(column->indexOf(list) + 1, empty, 1);
            }
            empty->body()->titleLabel()->setText(texts.title);
            if (QLabel* message = empty->body()->subtitleLabel())
                message->setText(texts.message);
        }
        if (empty)
            empty->setVisible(nothing);
        list->setVisible(!nothing);
    }
    void seeAllReviews() const
    {
        openRestaurantPanel<RestaurantReviewsPopupView>(std::make_shared<RestaurantReviewsPopupController>(
            controller->sourceForScreens(), controller->business.id, controller->business.name));
    }
    void refreshCart()
    {
        const QString count = controller->cartItemCountText.value();
        cartCount->setText(count);
        cartTotal->setText(storefront::amountText(controller->cartTotalText.value().toLongLong()));
        cartRestaurant->setText(controller->business.name);
        // An empty cart has no bar at all.
        cartBar->setVisible(!count.isEmpty() && count != QLatin1String("0"));
    }
    // The loading flag swaps the placeholders and the pieces they stand for; the heart is there
    // only for a signed-in customer, the tabs only when there are some.
    void refreshLoading()
    {
        const bool now = controller->isLoading.value();
        for (QWidget* w : loading)
            w->setVisible(now);
        for (QWidget* w : loaded)
            w->setVisible(!now);
        for (QWidget* w : loadedFacts)
            w->setVisible(!now);
        // The load's own word (an error) stays readable where the facts are.
        status->setVisible(!now && !status->text().isEmpty());
        heart->setVisible(!now && Session::userLoginInState().value());
        tabScroller->setVisible(!now && !controller->subCategoryTabs.value().empty());
    }
    void refreshHeader()
    {
        // While the menu loads the head is see-through and unveiled; once loaded it stands on the
        // brand colour, the approved cover under a 65 % black veil.
        const bool loading = controller->isLoading.value();
        const Business& b = controller->business;
        header->setColours(loading ? QColor(Qt::transparent) : AppColors::primary(),
                           loading ? QColor(Qt::transparent) : colourAtOpacity(AppColors::blackStatic(), 0.65));
        const QString cover = !loading && b.approvalStatus == QLatin1String("01") ? b.coverImageUrl.trimmed() : QString();
        if (cover != coverShown) {
            coverShown = cover;
            CachedNetworkImageCustomer* picture = nullptr;
            if (!cover.isEmpty()) {
                CachedNetworkImageCustomer::Options o;
                o.source = cover;
                o.fit = ImageFit::cover;
                o.radius = CornerRadii::all(0);
                o.memCacheWidth = 600;
                o.memCacheHeight = 400;
                picture = new CachedNetworkImageCustomer(o, header);
                picture->setObjectName(QStringLiteral("menuCover"));
            }
            header->setPicture(picture);
        }
        name->setText(b.name);
        const auto facts = controller->headerFacts(server_time::now());
        // The state in its own words ("Open", "Closed", "Temporarily Closed", the next opening) on
        // the kit's badge: green open, red closed, amber for the states in between.
        openState->setState(facts.statusText, facts.open, facts.closed && !facts.open);
        openState->setVisible(!facts.statusText.isEmpty());
        minOrder->setText(facts.minOrderText);
        const bool timed = !facts.deliveryTimeText.isEmpty();
        deliveryTimeIcon->setVisible(timed);
        deliveryTime->setVisible(timed);
        deliverySeparator->setVisible(timed);
        deliveryTime->setText(facts.deliveryTimeText);
        deliveryCharge->setText(facts.deliveryChargeText);
        rating->setText(sfmenu::starsText(facts.stars) + QStringLiteral(" (") + QString::number(facts.voters) + QStringLiteral(")"));
    }
};

VkSfrRestaurantsItemsListingMobView::VkSfrRestaurantsItemsListingMobView(
    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("VkSfrRestaurantsItemsListingMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = m_controller.get();
    auto* root = sfui::pageColumn(this);
    root->setSpacing(8);

    // The collapsing head: 300 high over the list's top, folding to its 56-high toolbar as the
    // list scrolls. The toolbar holds the way back, the name, the opening state and the heart;
    // the ground holds the cover under a veil, the facts in white and the information chips.
    auto* header = new CollapsingHeader(kHeaderExpanded, kHeaderCollapsed, this);
    header->setObjectName(QStringLiteral("menuHeader"));
    p.header = header;
    auto* toolbar = new QHBoxLayout(header->toolbar());
    toolbar->setContentsMargins(8, 10, 8, 10);
    toolbar->setSpacing(8);
    auto* back = new QPushButton(header->toolbar());
    back->setIcon(backArrowIcon());
    back->setIconSize(QSize(22, 22));
    back->setObjectName(QStringLiteral("menuBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedSize(35, 35);
    kitlooks::whiteDiscButton(back, 0.92, [] { return AppColors::blackStatic(); });
    connect(back, &QPushButton::clicked, this, [] {
        if (auto* navigator = fw::Navigator::root())
            fw::spawn(navigator->maybeBack(), QStringLiteral("storefront.back"));
    });
    toolbar->addWidget(back);
    // While the menu loads, placeholders stand where the back button, the name and the state
    // and heart will be.
    auto* leadingSkeleton = new ShimmerBox(35, 35, 17.5, header->toolbar());
    leadingSkeleton->setObjectName(QStringLiteral("menuSkeletonLeading"));
    toolbar->addWidget(leadingSkeleton);
    auto* titleSkeleton = new ShimmerBox(180, 20, 4, header->toolbar());
    titleSkeleton->setObjectName(QStringLiteral("menuSkeletonTitle"));
    toolbar->addWidget(titleSkeleton);
    toolbar->addStretch();
    auto* stateSkeleton = new ShimmerBox(100, 28, 14, header->toolbar());
    stateSkeleton->setObjectName(QStringLiteral("menuSkeletonActions"));
    toolbar->addWidget(stateSkeleton, 0, Qt::AlignVCenter);
    auto* heartSkeleton = new ShimmerBox(35, 35, 17.5, header->toolbar());
    toolbar->addWidget(heartSkeleton, 0, Qt::AlignVCenter);
    // The name in white at 18 on one line, cut with an ellipsis when the toolbar is narrow.
    p.name = new kitcards::CardText(p.controller->business.name, 18, QFont::Bold,
                                    kitcards::ModeColor{AppColors::whiteStatic(), AppColors::whiteStatic()},
                                    kitcards::CardText::Lines::OneLineElided, header->toolbar());
    p.name->setObjectName(QStringLiteral("restaurantName"));
    kit::inkLabel(p.name, AppColors::whiteStatic(), true); // over the page's own ink for its texts
    toolbar->addWidget(p.name, 1);
    p.openState = new OpeningStatusBadge(QString(), false, false, header->toolbar());
    p.openState->setObjectName(QStringLiteral("menuOpenState"));
    p.openState->setMaximumWidth(140);
    toolbar->addWidget(p.openState, 0, Qt::AlignVCenter);
    // The favourite: a heart on a white disc, only for a signed-in customer.
    p.heart = new QPushButton(header->toolbar());
    p.heart->setObjectName(QStringLiteral("favouriteButton"));
    p.heart->setCursor(Qt::PointingHandCursor);
    p.heart->setFixedSize(35, 35);
    p.heart->setToolTip(QStringLiteral("Favourite"));
    p.heart->setAccessibleName(QStringLiteral("Favourite"));
    toolbar->addWidget(p.heart, 0, Qt::AlignVCenter);

    // The facts, centred in the ground in white: the minimum order and the distance, the
    // delivery time and charge in an outlined pill, the stars; the chips on a band at its foot.
    auto* ground = new QVBoxLayout(header->ground());
    ground->setContentsMargins(0, kHeaderCollapsed, 0, 0);
    ground->setSpacing(6);
    ground->addStretch(1);
    const auto fact = [&](const char* name) {
        QLabel* l = sfui::label({}, header->ground(), 11, true, name);
        QFont f = l->font();
        f.setPixelSize(15);
        l->setFont(f);
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignCenter);
        kit::inkLabel(l, AppColors::whiteStatic(), true);
        return l;
    };
    auto* orderRow = new QHBoxLayout();
    orderRow->setSpacing(0);
    orderRow->addStretch();
    p.minOrder = fact("menuMinOrder");
    orderRow->addWidget(p.minOrder);
    p.area = fact("deliveryArea");
    orderRow->addWidget(p.area);
    orderRow->addStretch();
    ground->addLayout(orderRow);
    auto* pillRow = new QHBoxLayout();
    pillRow->addStretch();
    auto* pill = new QFrame(header->ground());
    pill->setObjectName(QStringLiteral("menuDeliveryFacts"));
    kit::outlineBox(pill, AppColors::whiteStatic(), 14);
    auto* inPill = new QHBoxLayout(pill);
    inPill->setContentsMargins(12, 4, 12, 4);
    inPill->setSpacing(4);
    const auto whiteMark = [&](MaterialIcon icon, const char* name) {
        auto* mark = new QLabel(pill);
        mark->setObjectName(QString::fromLatin1(name));
        mark->setPixmap(materialicons::pixmap(icon, 16, AppColors::whiteStatic(), pill->devicePixelRatioF()));
        return mark;
    };
    p.deliveryTimeIcon = whiteMark(MaterialIcon::accessTime, "menuDeliveryTimeIcon");
    p.deliveryTime = fact("menuDeliveryTime");
    p.deliverySeparator = fact("menuDeliverySeparator");
    p.deliverySeparator->setText(QStringLiteral(" - "));
    p.deliveryCharge = fact("menuDeliveryCharge");
    QWidget* chargeIcon = whiteMark(MaterialIcon::deliveryDining, "menuDeliveryChargeIcon");
    for (QWidget* piece : {p.deliveryTimeIcon, static_cast<QWidget*>(p.deliveryTime), static_cast<QWidget*>(p.deliverySeparator),
                           chargeIcon, static_cast<QWidget*>(p.deliveryCharge)})
        inPill->addWidget(piece, 0, Qt::AlignVCenter);
    p.deliveryPill = pill;
    pillRow->addWidget(pill);
    pillRow->addStretch();
    ground->addLayout(pillRow);
    p.rating = new StarsLine(header->ground());
    p.rating->setObjectName(QStringLiteral("menuRating"));
    p.rating->setTextFormat(Qt::PlainText);
    {
        QFont f = p.rating->font();
        f.setPixelSize(18);
        f.setBold(true);
        p.rating->setFont(f);
        p.rating->setAlignment(Qt::AlignCenter);
    }
    ground->addWidget(p.rating);
    p.status = fact("menuStatus");
    ground->addWidget(p.status);
    ground->addStretch(1);
    auto* band = new QFrame(header->ground());
    band->setObjectName(QStringLiteral("menuChipBand"));
    band->setFixedHeight(60);
    kit::drawAsCard(band, 0);
    auto* actions = new QHBoxLayout(band);
    actions->setContentsMargins(8, 0, 8, 0);
    actions->addStretch();
    const auto chip = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, band);
        b->setObjectName(QString::fromLatin1(name));
        b->setCursor(Qt::PointingHandCursor);
        QFont f = b->font();
        f.setPixelSize(15);
        b->setFont(f);
        kitlooks::underlinedAction(b);
        actions->addWidget(b);
        return b;
    };
    auto* reviews = chip(QStringLiteral("Reviews"), "restaurantReviewsButton");
    auto* info = chip(QStringLiteral("More info"), "restaurantInfoButton");
    auto* openInMap = chip(QStringLiteral("Open in Map"), "restaurantOpenInMap");
    // Each chip's icon at 18, in the main text colour as its text is.
    kitlooks::followTheme(band, [reviews, info, openInMap] {
        const QColor ink = AppColors::instance().black;
        for (const auto& [button, icon] : {std::pair{reviews, MaterialIcon::reviews}, std::pair{info, MaterialIcon::info},
                                           std::pair{openInMap, MaterialIcon::map}}) {
            button->setIconSize(QSize(18, 18));
            button->setIcon(QIcon(materialicons::pixmap(icon, 18, ink, button->devicePixelRatioF())));
        }
    });
    actions->addStretch();
    ground->addWidget(band);
    // The facts' placeholders: bars in their three lines, five dots for the stars, three chips.
    auto* factsSkeleton = new QWidget(header->ground());
    factsSkeleton->setObjectName(QStringLiteral("menuSkeletonFacts"));
    auto* skeletonColumn = new QVBoxLayout(factsSkeleton);
    skeletonColumn->setContentsMargins(0, kHeaderCollapsed + 40, 0, 12);
    skeletonColumn->setSpacing(10);
    const auto centred = [&](std::vector<QWidget*> pieces) {
        auto* row = new QHBoxLayout();
        row->addStretch();
        for (QWidget* piece : pieces)
            row->addWidget(piece);
        row->addStretch();
        skeletonColumn->addLayout(row);
    };
    centred({new ShimmerBox(200, 16, 4, factsSkeleton)});
    centred({new ShimmerBox(180, 28, 14, factsSkeleton)});
    std::vector<QWidget*> dots;
    for (int i = 0; i < 5; ++i)
        dots.push_back(new ShimmerBox(16, 16, 8, factsSkeleton));
    centred(dots);
    skeletonColumn->addStretch(1);
    centred({new ShimmerBox(90, 24, 6, factsSkeleton), new ShimmerBox(90, 24, 6, factsSkeleton), new ShimmerBox(90, 24, 6, factsSkeleton)});
    ground->insertWidget(0, factsSkeleton, 1);
    p.loaded = {back, p.name, p.openState, band};
    p.loadedFacts = {p.minOrder, p.area, p.deliveryPill, p.rating};
    p.loading = {leadingSkeleton, titleSkeleton, stateSkeleton, heartSkeleton, factsSkeleton};
    root->addWidget(header);

    // The block pinned under the head, on the page's ground, at least 130 high: a one-pixel
    // rule, then the search row over the tab row (their placeholders while the menu loads). The
    // list scrolls beneath it.
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("menuSearchAndTabs"));
    block->setMinimumHeight(int(std::lround(customSizeScaler(130))));
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(8);
    auto* rule = new QFrame(block);
    rule->setObjectName(QStringLiteral("menuSearchRule"));
    rule->setFixedHeight(1);
    kitlooks::followTheme(rule, [rule] { kit::paintRule(rule, AppColors::instance().borderSoft); });
    blockColumn->addWidget(rule);
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("menuSearchBox");
    searchOptions.hintText = fw::text("textSearch");
    auto* search = new kit::CustomSearchField(&p.searchText, std::move(searchOptions), block);
    search->input()->setObjectName(QStringLiteral("menuSearch"));
    p.searchBox = search;
    blockColumn->addWidget(search);
    auto* searchSkeleton = new ShimmerBox(0, 46, 8, block);
    searchSkeleton->setObjectName(QStringLiteral("menuSkeletonSearch"));
    blockColumn->addWidget(searchSkeleton);
    p.tabScroller = sfmenu::tabScroller(block, &p.tabs, "menuTabs");
    blockColumn->addWidget(p.tabScroller);
    QWidget* tabsSkeleton = buildShimmerTabLoader(8, block);
    blockColumn->addWidget(tabsSkeleton);
    blockColumn->addStretch();
    root->addWidget(block);
    p.loaded.push_back(search);
    p.loading.push_back(searchSkeleton);
    p.loading.push_back(tabsSkeleton);

    p.list = new QListView(this);
    p.list->setObjectName(QStringLiteral("menuList"));
    p.delegate = std::make_unique<MenuRowDelegate>(p.list, &p.model);
    sfmenu::setUpMenuList(p.list, &p.model, p.delegate.get());
    p.list->setUniformItemSizes(false); // headings, cards and the reviews strip differ in height
    root->addWidget(p.list, 1);
    p.column = root;
    header->follow(p.list);

    // The cart's bar, the whole of it one button: the count in a circle, "View your cart" over the
    // restaurant, and the cart's total.
    auto* barHolder = new QWidget(this);
    barHolder->setObjectName(QStringLiteral("menuCartBar"));
    auto* holderRow = new QHBoxLayout(barHolder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    auto* bar = sfui::primaryButton({}, barHolder, "viewCartButton");
    bar->setMinimumHeight(60);
    bar->setAccessibleName(QStringLiteral("View your cart"));
    holderRow->addWidget(bar);
    p.cartBar = barHolder;
    p.cartButton = bar;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(14, 8, 14, 8);
    p.cartCount = sfui::label({}, bar, 10, true, "menuCartCount");
    p.cartCount->setAlignment(Qt::AlignCenter);
    p.cartCount->setFixedSize(30, 30);
    kit::roundLabel(p.cartCount, AppColors::whiteStatic(), AppColors::primary(), 15, AppColors::primary());
    barRow->addWidget(p.cartCount);
    auto* barTexts = new QVBoxLayout();
    barTexts->setSpacing(0);
    auto* viewCart = sfui::label(QStringLiteral("View your cart"), bar, 11, true, "menuCartTitle");
    kit::inkLabel(viewCart, AppColors::whiteStatic(), false);
    barTexts->addWidget(viewCart);
    p.cartRestaurant = sfui::label({}, bar, 9, false, "menuCartRestaurant");
    p.cartRestaurant->setWordWrap(false);
    kit::inkLabel(p.cartRestaurant, colourAtOpacity(AppColors::whiteStatic(), 0.8), false);
    barTexts->addWidget(p.cartRestaurant);
    barRow->addLayout(barTexts, 1);
    p.cartTotal = sfui::label({}, bar, 12, true, "menuCartTotal");
    p.cartTotal->setWordWrap(false);
    kit::inkLabel(p.cartTotal, AppColors::whiteStatic(), false);
    barRow->addWidget(p.cartTotal);
    root->addWidget(barHolder);

    auto c = m_controller;
    Parts* parts = &p;
    sfmenu::followMenu(*c, m_bindings, [parts] { parts->refreshRows(); }, [parts] { parts->refreshGroups(); });
    m_bindings += c->cartRevision.subscribe([parts](const auto&) { parts->refreshCart(); });
    m_bindings += c->isAppendingGroups.subscribe([parts](bool) { parts->refreshRing(); });
    m_bindings += c->cartTotalText.subscribe([parts](const auto&) { parts->refreshCart(); });
    m_bindings += c->subCategoryTabs.subscribe([parts](const auto&) {
        sfmenu::rebuildTabs(*parts->controller, parts->tabs);
        parts->refreshLoading();
    });
    // The chosen tab stands out, also when the menu chose it itself ("All" once loaded).
    sfmenu::followChosenTab(*c, m_bindings, p.tabs);
    // A tab regroups the menu and clears the search: the field shows it cleared.
    p.tabs->setOnChosen([c, parts](const QString& id) {
        c->onSubCategoryClick(id, false);
        if (!parts->searchBox->input()->text().isEmpty()) {
            parts->searchText.input(QString());
            parts->searchBox->input()->clear();
        }
    });
    m_bindings += c->distanceText.subscribe([parts](const QString& text) {
        parts->area->setText(text.isEmpty() ? QString() : QStringLiteral("  -  ") + text + QStringLiteral(" away"));
    });
    m_bindings += c->favouriteBusinessIds.subscribe([parts, c](const auto&) {
        // Filled in the brand colour for a favourite, outlined in dark grey otherwise: the disc is
        // white in both looks, and so is what reads on it.
        const bool favourite = c->isFavourite();
        parts->heart->setProperty("filled", favourite);
        const auto ink = [c] { return c->isFavourite() ? AppColors::primary() : AppColors::greyStatic(); };
        kitlooks::whiteDiscButton(parts->heart, 0.9, ink);
        sfui::buttonIcon(parts->heart, favourite ? MaterialIcon::favorite : kOutlineHeart, 22, ink);
    });
    // Only a signed-in customer has favourites.
    m_bindings += Session::userLoginInState().subscribe([parts](bool) { parts->refreshLoading(); });
    m_bindings += c->selectedAreaInfo.subscribe([parts](const auto&) { parts->refreshHeader(); });
    // While the menu loads its placeholders say so; the line holds only a failed load's words.
    const auto status = [parts, c] { parts->status->setText(c->isLoading.value() ? QString() : c->loadError.value()); };
    m_bindings += c->isLoading.subscribe([status, parts](bool) {
        status();
        parts->refreshLoading();
        parts->refreshRows();
        parts->refreshHeader();
    });
    m_bindings += c->loadError.subscribe([status, parts](const QString&) {
        status();
        parts->refreshLoading();
        parts->refreshEmpty();
    });
    connect(info, &QPushButton::clicked, this, [c] {
        // The restaurant's facts rise from the foot of the screen, as a sheet.
        openRestaurantPanel<RestaurantMoreInfoView>(std::make_shared<RestaurantMoreInfoViewController>(c->business), true);
    });
    connect(reviews, &QPushButton::clicked, this, [parts] { parts->seeAllReviews(); });
    connect(openInMap, &QPushButton::clicked, this, [c] { c->openInMapClick(); });
    // Every change of the text, the field's own clear included, narrows the menu.
    connect(search->input(), &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    connect(p.heart, &QPushButton::clicked, this, [c] { fw::spawn(c->toggleFavourite(), QStringLiteral("storefront.heart")); });
    connect(p.cartButton, &QPushButton::clicked, this,
            [c] { fw::spawn(c->navigateToCheckout(), QStringLiteral("storefront.cart")); });
    p.list->viewport()->installEventFilter(this);
    // A quick second press reaches the list as a double click, which ends in no click: on the
    // pill's counters it counts as the press it is; elsewhere it opens nothing a second time.
    connect(p.list, &QListView::doubleClicked, this, [parts, c](const QModelIndex& index) {
        const MenuRow* row = parts->model.rowAt(index.row());
        if (!row || row->kind != MenuRowKind::product || row->control != MenuControl::pill)
            return;
        const MenuRowGeometry g = MenuRowGeometry::of(parts->list->visualRect(index), *row);
        if (g.minus.contains(parts->pressAt))
            c->handleMinusClick(row->entry.front());
        else if (g.plus.contains(parts->pressAt))
            fw::spawn(c->pressPillPlus(row->entry.front()), QStringLiteral("storefront.plus"));
    });
    connect(p.list, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const MenuRow* row = parts->model.rowAt(index.row());
        if (!row || row->kind == MenuRowKind::header || row->kind == MenuRowKind::loadingMore || row->kind == MenuRowKind::skeleton)
            return;
        const MenuRowGeometry g = MenuRowGeometry::of(parts->list->visualRect(index), *row);
        const QPoint at = parts->pressAt;
        if (row->kind == MenuRowKind::reviews) {
            if (g.seeAll.contains(at))
                parts->seeAllReviews();
            return;
        }
        const Product product = row->entry.front();
        if (g.onControl(at, row->control)) {
            switch (row->control) {
            case MenuControl::pill:
                if (g.minus.contains(at))
                    c->handleMinusClick(product);
                else if (g.plus.contains(at))
                    fw::spawn(c->pressPillPlus(product), QStringLiteral("storefront.plus"));
                return;
            case MenuControl::circle:
                if (!product.id.contains(QLatin1Char('_'))) {
                    c->showPill(product.id);
                    return;
                }
                break;
            case MenuControl::book: fw::spawn(c->bookReservation(product), QStringLiteral("storefront.book")); return;
            case MenuControl::add:
            case MenuControl::none: break;
            }
            fw::spawn(c->pressPlus(product, c->entryOf(product)), QStringLiteral("storefront.plus"));
            return;
        }
        // A tap on the card itself opens the product's page (or its booking).
        fw::spawn(c->showMultipleProductsOnPopup(c->entryOf(product)), QStringLiteral("storefront.detail"));
    });
    p.refreshRows();
    p.refreshCart();
    p.refreshHeader();
    sfmenu::rebuildTabs(*c, p.tabs);
    // The open state moves with the hours: the header is read again every half minute, so a
    // restaurant that opens or closes while its menu is shown says so.
    fw::Clock::instance().every(std::chrono::seconds(30), this, [parts] { parts->refreshHeader(); });
    status();
    p.refreshLoading();
    c->distanceText.refresh();
    c->favouriteBusinessIds.refresh();
}

VkSfrRestaurantsItemsListingMobView::~VkSfrRestaurantsItemsListingMobView() = default;

bool VkSfrRestaurantsItemsListingMobView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_parts->pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}
