/*
 * Draws and feeds the pieces that menu screens share. The paint functions work on a painter the
 * caller has set up and take rectangles, sizes and colours from outside, so they hold no state.
 * cardFacts, cardPrice and reviewsFollow turn controller and product data into what a card shows.
 * For the widgets, tabScroller makes the strip that rebuildTabs fills and followChosenTab keeps
 * marked, while followMenu ties the controller's observable values to two callbacks. MadeGroups
 * remembers which groups a list's rows came from, so that a growing menu can add rows instead of
 * making them all again.
 */
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/core/utils/business_date_time.h"

#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/row_delegate.h"
#include "framework/subscription.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sfmenu {

namespace {
void elided(QPainter* p, const QRect& rect, const QString& text)
{
    fw::RowDelegateBase::drawElided(p, rect, text);
}
} // namespace

QString starsText(double rating)
{
    // The clamp comes after the rounding, so a rating outside the scale still gives exactly five
    // characters: 3.5 gives four filled and one outlined, 7.2 gives five filled and -1 gives none.
    const int filled = std::clamp(int(std::lround(rating)), 0, 5);
    return QString(filled, QChar(0x2605)) + QString(5 - filled, QChar(0x2606));
}

void paintStars(QPainter* p, QPoint at, double rating, int size, const QColor& filled, const QColor& outline)
{
    constexpr auto kFilledStar = static_cast<MaterialIcon>(0xe838);
    constexpr auto kOutlineStar = static_cast<MaterialIcon>(0xe83a);
    // The filled count is read back from starsText, so the painted stars and the text form cannot
    // round differently.
    const int count = int(starsText(rating).count(QChar(0x2605)));
    const QFont before = p->font();
    const QPen pen = p->pen();
    p->setFont(materialicons::font(size));
    for (int i = 0; i < 5; ++i) {
        p->setPen(i < count ? filled : outline);
        // Each star has its own square box, `size` further right than the last: at size 14
        // starting from x 100, the third star's box starts at 128.
        p->drawText(QRect(at.x() + i * size, at.y(), size, size), Qt::AlignCenter,
                    QString(QChar(char16_t(i < count ? kFilledStar : kOutlineStar))));
    }
    // Font and pen are put back by hand, because paintReviews calls this in the middle of drawing
    // a card. The brush is not touched.
    p->setFont(before);
    p->setPen(pen);
}

// The font comes by value, so the changes of size and weight stay here; the painter, however,
// keeps the last font and pen set. Without a subtitle that is the bold title font in black, with
// one it is the 10 point font in grey.
void paintHeading(QPainter* p, QFont font, int titlePointSize, const QRect& titleRect, const QString& title,
                  const QRect& subtitleRect, const QString& subtitle)
{
    const AppColors& c = AppColors::instance();
    font.setPointSize(titlePointSize);
    font.setBold(true);
    p->setFont(font);
    p->setPen(c.black);
    elided(p, titleRect, title);
    if (subtitle.isEmpty())
        return;
    font.setPointSize(10);
    font.setBold(false);
    p->setFont(font);
    p->setPen(c.shade600);
    elided(p, subtitleRect, subtitle);
}

// The price is drawn with the painter's present font and pen, which is why `font` has to be the
// same font: it is used to measure the price and to build the struck one. On return the font is
// `font` again, but a given `struckColour` stays as the pen.
void paintPrice(QPainter* p, const QFont& font, const QRect& rect, const QString& price, const QString& original,
                const QColor* struckColour, int struckPixelSize)
{
    elided(p, rect, price);
    if (original.isEmpty())
        return;
    QFont struck = font;
    struck.setBold(false);
    struck.setStrikeOut(true);
    if (struckPixelSize > 0)
        struck.setPixelSize(struckPixelSize);
    p->setFont(struck);
    if (struckColour)
        p->setPen(*struckColour);
    // The original starts 8 after the measured end of the price. With a rectangle 200 wide and a
    // price 60 wide, it starts 68 in and has 132 to itself. A price wider than the rectangle
    // leaves a width of 0, never a negative one.
    const int after = QFontMetrics(font).horizontalAdvance(price) + 8;
    elided(p, QRect(rect.left() + after, rect.top(), std::max(0, rect.width() - after), rect.height()), original);
    p->setFont(font);
}

// Leaves its fill as the painter's brush and its text colour as the pen; a caller that draws on
// has to set its own.
void paintBadge(QPainter* p, const QRect& badge, const QColor& fill, const QColor& text, const QString& label)
{
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(badge, 6, 6);
    p->setPen(text);
    p->drawText(badge, Qt::AlignCenter, label);
}

namespace {

// `icon` at `side`, centred in `box`, sharp at the painter's scale.
void paintIconIn(QPainter* p, MaterialIcon icon, int side, const QRect& box, const QColor& colour)
{
    QRect at(0, 0, side, side);
    at.moveCenter(box.center());
    // The pixmap is asked for at the device's pixel ratio and drawn into a box in logical units,
    // so it is not stretched on a dense screen. Without a device the ratio is taken as 1.
    p->drawPixmap(at, materialicons::pixmap(icon, side, colour, p->device() ? p->device()->devicePixelRatioF() : 1.0));
}

// Changes the painter's own font, so the callers here wrap it in save and restore. A size of 0 or
// less leaves the font as it is.
void setCountSize(QPainter* p, int pixelSize)
{
    if (pixelSize <= 0)
        return;
    QFont font = p->font();
    font.setPixelSize(pixelSize);
    p->setFont(font);
}

} // namespace

// Draws one state of the quantity control, using just the rectangles that state needs. Brush and
// pen may be left changed on return; the count's font size is not, since it is set between save
// and restore.
void paintControl(QPainter* p, Control control, const ControlRects& at, int64_t count, const ControlLook& look)
{
    switch (control) {
    case Control::none: return;
    case Control::add:
        p->setBrush(look.addBrush);
        p->setPen(look.addPen);
        p->drawEllipse(at.control);
        // With an icon size the plus is drawn as an icon and the function ends here; otherwise it
        // falls to the text plus, in the painter's font.
        if (look.addIconSize > 0) {
            paintIconIn(p, MaterialIcon::add, look.addIconSize, at.control, look.addText);
            return;
        }
        p->setPen(look.addText);
        p->drawText(at.control, Qt::AlignCenter, QStringLiteral("+"));
        return;
    case Control::circle:
        p->setPen(Qt::NoPen);
        p->setBrush(look.circleBrush);
        p->drawEllipse(at.control);
        p->save();
        setCountSize(p, look.circleCountPixelSize);
        p->setPen(look.circleText);
        p->drawText(at.control, Qt::AlignCenter, QString::number(count));
        p->restore();
        return;
    case Control::pill: {
        // A capsule's corners are at most half its height round.
        const qreal radius = std::min<qreal>(look.pillRadius, at.pill.height() / 2.0);
        // The shadow is painted first so that the pill's fill covers its middle. Its radius is the
        // limited one: a pill 28 high with pillRadius 16 casts a shadow with corners of 14,
        // matching the capsule's ends.
        if (look.pillShadow)
            paintCardShadow(*p, QRectF(at.pill), CardCorners::all(radius), CardShadow{colourAtOpacity(AppColors::blackStatic(), 0.18), QPointF(0, 1), 4, 0});
        if (look.pillPen.isValid())
            p->setPen(look.pillPen);
        else
            p->setPen(Qt::NoPen);
        p->setBrush(look.pillBrush);
        p->drawRoundedRect(at.pill, look.pillRadius, look.pillRadius);
        p->save();
        p->setPen(look.pillText);
        if (look.pillIconSize > 0) {
            paintIconIn(p, MaterialIcon::remove, look.pillIconSize, at.minus, look.pillText);
            paintIconIn(p, MaterialIcon::add, look.pillIconSize, at.plus, look.pillText);
        } else {
            p->drawText(at.minus, Qt::AlignCenter, QStringLiteral("−"));
            p->drawText(at.plus, Qt::AlignCenter, QStringLiteral("+"));
        }
        setCountSize(p, look.pillCountPixelSize);
        // The count is centred in the whole pill rather than between the minus and plus boxes, so
        // it stays in the middle even if those two differ in width.
        p->drawText(at.pill, Qt::AlignCenter, QString::number(count));
        p->restore();
        return;
    }
    case Control::book:
        p->setPen(Qt::NoPen);
        p->setBrush(AppColors::primary());
        p->drawRoundedRect(at.book, look.bookRadius, look.bookRadius);
        p->setPen(look.bookText);
        p->drawText(at.book, Qt::AlignCenter, QStringLiteral("Book Now"));
        return;
    }
}

// Paints from left to right and stops at the first review without room, so later reviews are
// simply not shown. The font comes by value and is altered step by step, each piece starting from
// what the last one left: underline is switched off before the cards, and bold is switched on
// again for each name.
void paintReviews(QPainter* p, QFont f, const QRect& titleRect, const QRect& seeAllRect, int cardsLeft, int cardsTop,
                  int cardsRight, int cardsBottom, const std::vector<Reviews>& reviews, const ReviewsLook& look)
{
    const AppColors& c = AppColors::instance();
    f.setPointSize(13);
    f.setBold(true);
    p->setFont(f);
    p->setPen(c.black);
    elided(p, titleRect, QStringLiteral("Fellow foodies say"));
    f.setPointSize(10);
    f.setUnderline(true);
    p->setFont(f);
    p->setPen(AppColors::primary());
    p->drawText(seeAllRect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("See all"));
    f.setUnderline(false);
    int x = cardsLeft;
    for (const Reviews& review : reviews) {
        // The last card may be narrower than cardWidth but not than minimumRoom. With cards 300
        // wide, a minimum of 120 and room from 0 to 750, cards start at 0, 312 and 624; the third
        // is 126 wide, and the next start, 936, ends the loop.
        if (x + look.minimumRoom > cardsRight)
            break;
        const QRect card(x, cardsTop, std::min(look.cardWidth, cardsRight - x), cardsBottom - cardsTop);
        p->setPen(c.borderSoft);
        p->setBrush(c.pageBackground);
        p->drawRoundedRect(card, 10, 10);
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        const QString name = review.receiverName.trimmed().isEmpty() ? QStringLiteral("Guest") : review.receiverName;
        elided(p, QRect(card.left() + 10, card.top() + 6, card.width() - look.nameRoom, 18), name);
        // The stars end 10 before the card's right edge and are centred in the 18 high line of the
        // name: five of 14 take 70, each 2 below the line's top. The default nameRoom of 100 keeps
        // the name clear of them.
        paintStars(p, QPoint(card.right() - 10 - 5 * look.starSize, card.top() + 6 + (18 - look.starSize) / 2), review.rating,
                   look.starSize, look.starColour, look.starColour);
        f.setBold(false);
        p->setFont(f);
        p->setPen(c.shade600);
        const QString said = review.description.trimmed().isEmpty() ? QStringLiteral("—") : review.description;
        // A wrapped text is cut beforehand to about three lines' worth of width, less 30 for lines
        // that break early at a word. For a card 300 wide that is 280 * 3 - 30 = 810. Qt's word
        // wrap alone would put no ellipsis at the end.
        const QRect text(card.left() + 10, card.top() + look.descriptionTop, card.width() - 20, look.descriptionHeight);
        if (look.wrapDescription)
            p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        QFontMetrics(f).elidedText(said, Qt::ElideRight, (card.width() - 20) * 3 - 30));
        else
            elided(p, text, said);
        elided(p, QRect(card.left() + 10, card.bottom() - 22, card.width() - 20, 18),
               BusinessDateTime::formatQt(review.createdDate, QStringLiteral("dd/MM/yyyy")));
        x += look.cardWidth + 12;
    }
}

// The entry must hold at least one product, since its front is read at once. Without catalogue
// variations the first product's own pair of prices is the answer.
CardPrice cardPrice(const MenuEntry& entry)
{
    const Product& first = entry.front();
    CardPrice price{first.sellingPrice, first.originalPrice};
    if (!first.hasCatalogVariations())
        return price;
    std::optional<int64_t> lowest;
    // Prices of 0 or below are passed over, so a variant without a price cannot become the lowest.
    const auto take = [&](int64_t value) {
        if (value > 0 && (!lowest || value < *lowest))
            lowest = value;
    };
    for (const auto& variant : first.variations.combinedVariants)
        if (variant.isAvailable)
            take(variant.price);
    for (const Product& p : entry)
        take(p.sellingPrice);
    // No positive price anywhere: the first product's pair stands unchanged.
    if (!lowest)
        return price;
    price.selling = *lowest;
    // Products are searched before variants, so at equal prices a product's original price wins.
    // Say an available variant costs 900, an unavailable one 700 and the entry's product 950: the
    // lowest is 900, no product sells at it, and the original price comes from the 900 variant.
    for (const Product& p : entry)
        if (p.sellingPrice == *lowest) {
            price.original = p.originalPrice;
            return price;
        }
    for (const auto& variant : first.variations.combinedVariants)
        if (variant.isAvailable && variant.price == *lowest) {
            price.original = variant.originalPrice;
            return price;
        }
    return price;
}


// Reads the count from the controller at the time of the call and keeps nothing, so a card has to
// be asked again after a cart change. A description of blanks alone counts as none.
CardFacts cardFacts(const VkSfrRestaurantsItemsListingMobController& controller, const Product& first, bool showPopular)
{
    CardFacts facts;
    facts.description = first.description.trimmed().isEmpty() ? QStringLiteral("---") : first.description.trimmed();
    facts.picture = first.approvalStatus == QLatin1String("01") ? first.firstImage() : QString();
    facts.popularTag = showPopular && first.isPopular;
    facts.count = controller.getItemCartCount(first);
    return facts;
}

bool reviewsFollow(const VkSfrRestaurantsItemsListingMobController& controller, const MenuCategoryGroup& group)
{
    // An empty preview means no reviews row at all, not an empty one; that is why followMenu also
    // refreshes when the preview changes.
    return group.isPopular && controller.selectedSubCategoryKey.value() == ShopFromRestaurantBaseController::kAll
        && !controller.reviewsPreview.value().empty();
}

QScrollArea* tabScroller(QWidget* parent, kit::TabStrip** strip, const char* objectName)
{
    // The look of the page's outlined buttons (sfui::stylePage), the chosen one as a checked one.
    const AppColors& c = AppColors::instance();
    kit::TabStripLook look;
    look.face = c.cardSurface;
    look.edge = c.borderSoft;
    look.ink = c.black;
    look.chosenInk = AppColors::primary();
    *strip = new kit::TabStrip(look, parent);
    (*strip)->setObjectName(QString::fromLatin1(objectName));
    // `*strip` is set before the scroller is made around it, and rebuildTabs and followChosenTab
    // need that pointer, so this call comes first.
    return kit::scrolledTabStrip(*strip, 52, parent);
}

// Works once per call and subscribes to nothing: whoever shows the strip calls it again when the
// tabs change. The chosen key goes in with the tabs, so the mark survives the rebuild.
void rebuildTabs(const VkSfrRestaurantsItemsListingMobController& controller, kit::TabStrip* strip)
{
    std::vector<kit::TabStrip::Tab> tabs;
    tabs.reserve(controller.subCategoryTabs.value().size());
    for (const auto& tab : controller.subCategoryTabs.value())
        tabs.push_back({tab.id, tab.name});
    strip->setTabs(std::move(tabs), controller.selectedSubCategoryKey.value());
}

// The subscription holds the bare strip pointer, so `bag` must let go of it before the strip is
// destroyed.
void followChosenTab(VkSfrRestaurantsItemsListingMobController& controller, fw::SubscriptionBag& bag, kit::TabStrip* strip)
{
    bag += controller.selectedSubCategoryKey.subscribe([strip](const QString& key) { strip->setChosen(key); });
}

void setUpMenuList(QListView* list, QAbstractItemModel* model, QAbstractItemDelegate* delegate)
{
    sfui::plainList(list);
    fw::setUpRowView(list, model, delegate);
    // Selection and scrolling are set after setUpRowView, so these choices hold whatever that call
    // sets.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// `refresh` is copied into three subscriptions, so any state it needs to share between runs has to
// be captured by pointer or reference. What both callbacks capture must live as long as the
// subscriptions in `bag`.
void followMenu(VkSfrRestaurantsItemsListingMobController& c, fw::SubscriptionBag& bag, std::function<void()> refresh,
                std::function<void()> groupsChanged)
{
    bag += c.categoryGroups.subscribe([groupsChanged](const auto&) { groupsChanged(); });
    bag += c.pillVisibleById.subscribe([refresh](const auto&) { refresh(); });
    bag += c.reviewsPreview.subscribe([refresh](const auto&) { refresh(); });
    bag += c.cartRevision.subscribe([refresh](const auto&) { refresh(); });
}

// To be called after every full rebuild of the rows: appendedFrom compares against the generation
// and group count noted here.
void MadeGroups::madeAll(const VkSfrRestaurantsItemsListingMobController& c)
{
    m_made = true;
    m_generation = c.groupGeneration();
    m_groups = c.categoryGroups.value().size();
}

std::optional<size_t> MadeGroups::appendedFrom(const VkSfrRestaurantsItemsListingMobController& c)
{
    const size_t groups = c.categoryGroups.value().size();
    // Rows can be added at the end only if they were made before, the grouping is the same one and
    // it has grown. In the other cases, an equal count included, nothing is noted, and the caller
    // makes all rows and calls madeAll.
    if (!m_made || c.groupGeneration() != m_generation || groups <= m_groups)
        return std::nullopt;
    // Returns the old count and stores the new one in one step. Made from 4 groups and now holding
    // 7, it returns 4, the index of the first new group; a second call without further growth
    // returns none.
    return std::exchange(m_groups, groups);
}

} // namespace sfmenu
