// What the phone menu and the large-window storefront draw alike: the stars of a rating, a
// section's heading, a card's price with the price it sells below, its discount badge and its
// quantity control, the "Fellow foodies say" row, the tab strip over the menu and the list the
// menu is painted in. Each screen keeps its own sizes and colours; these functions hold the drawing.
#pragma once

#include "app/models/menu_entry.h"
#include "app/models/product.h"
#include "app/models/reviews.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QPainter;
class QScrollArea;
class QWidget;
class VkSfrRestaurantsItemsListingMobController;
struct MenuCategoryGroup;

namespace fw {
class SubscriptionBag;
}
namespace kit {
class TabStrip;
}

namespace sfmenu {

// Five stars, the rating rounded to the nearest whole one filled (halves away from zero).
QString starsText(double rating);
// The five stars of `rating` (rounded as starsText rounds it) as the kit's star icons, each `size`
// across, side by side from `at`: the filled ones in `filled`, the others outlined in `outline`.
void paintStars(QPainter* p, QPoint at, double rating, int size, const QColor& filled, const QColor& outline);

// A section's title and, when given, the line under it.
void paintHeading(QPainter* p, QFont font, int titlePointSize, const QRect& titleRect, const QString& title,
                  const QRect& subtitleRect, const QString& subtitle);

// The price, and after it the price it sells below, struck through (in `struckColour` when
// given, else in the price's own colour; at `struckPixelSize` when given, else at the price's
// size). `font` is the price's font, and the painter's when the price is drawn.
void paintPrice(QPainter* p, const QFont& font, const QRect& rect, const QString& price, const QString& original,
                const QColor* struckColour = nullptr, int struckPixelSize = 0);

// The "10% OFF" badge over a picture's corner.
void paintBadge(QPainter* p, const QRect& badge, const QColor& fill, const QColor& text, const QString& label);

// The quantity control over a card's picture: "+", the count in a circle, the "− n +" pill, or
// "Book Now".
enum class Control { add, circle, pill, book, none };
struct ControlLook {
    QColor addBrush, addPen, addText;
    QColor circleBrush, circleText;
    QColor pillBrush, pillPen, pillText; // pillPen invalid: no outline
    int bookRadius = 10;
    QColor bookText;
    int pillRadius = 16;
    bool pillShadow = false; // a soft shadow under the pill
    // The "+" of the add button and the pill's "−" and "+" as icons of these sizes (0: drawn as
    // text in the painter's font).
    int addIconSize = 0;
    int pillIconSize = 0;
    // The count's text size in the circle and in the pill (0: the painter's font).
    int circleCountPixelSize = 0;
    int pillCountPixelSize = 0;
};
struct ControlRects {
    QRect control, minus, plus, pill, book;
};
void paintControl(QPainter* p, Control control, const ControlRects& at, int64_t count, const ControlLook& look);

// The reviews row: its title and "See all", then one card a review while there is room.
struct ReviewsLook {
    int cardWidth = 300;
    int minimumRoom = 120;     // a card starts only with this much room left
    int starsWidth = 80;       // the stars' box at the card's right end
    int starSize = 14;         // each star's icon, across
    int nameRoom = 100;        // what the name leaves to the stars
    QColor starColour;
    int descriptionTop = 26;
    int descriptionHeight = 18;
    bool wrapDescription = false; // up to three lines instead of one
};
void paintReviews(QPainter* p, QFont font, const QRect& titleRect, const QRect& seeAllRect, int cardsLeft, int cardsTop,
                  int cardsRight, int cardsBottom, const std::vector<Reviews>& reviews, const ReviewsLook& look);

// What a card of an entry (a product, or its variations) says whichever screen shows it.
struct CardFacts {
    QString description; // "---" for none
    QString picture;     // empty unless the product is approved
    int64_t count = 0;   // in the cart
    bool popularTag = false;
};
CardFacts cardFacts(const VkSfrRestaurantsItemsListingMobController& controller, const Product& first, bool showPopular);
// The price a card shows: its first product's, or for a product with combined variants the
// lowest of its available variants' prices and its entry's selling prices, with the original
// price of the first product (else the first available variant) that sells at that price.
struct CardPrice {
    int64_t selling = 0;
    int64_t original = 0;
    // Sold below its original price: the card reads "from" the price and strikes the original.
    bool belowOriginal() const { return original > 0 && selling < original; }
};
CardPrice cardPrice(const MenuEntry& entry);
// Whether the latest reviews follow this group: the popular group on the "All" tab.
bool reviewsFollow(const VkSfrRestaurantsItemsListingMobController& controller, const MenuCategoryGroup& group);

// The tabs' strip: the menu's sections as tabs painted by one widget, outlined like the page's
// buttons, in a sideways scroller 52 high; `strip` receives the strip, named `objectName`.
QScrollArea* tabScroller(QWidget* parent, kit::TabStrip** strip, const char* objectName);
// Gives the strip the controller's tabs again, the chosen one marked.
void rebuildTabs(const VkSfrRestaurantsItemsListingMobController& controller, kit::TabStrip* strip);

// Keeps the chosen tab on the controller's chosen section, also when the section is chosen after
// the tabs were built (the "All" tab as the menu opens).
void followChosenTab(VkSfrRestaurantsItemsListingMobController& controller, fw::SubscriptionBag& bag, kit::TabStrip* strip);

// The list the menu is painted in: plain, no selection, scrolled by the pixel.
void setUpMenuList(QListView* list, QAbstractItemModel* model, QAbstractItemDelegate* delegate);
// `refresh` runs whenever the menu's pills, its reviews or the cart change, `groupsChanged`
// whenever its groups do.
void followMenu(VkSfrRestaurantsItemsListingMobController& controller, fw::SubscriptionBag& bag, std::function<void()> refresh,
                std::function<void()> groupsChanged);

// Which of the menu's groups a list's rows were made from. While a large menu opens, its timer
// appends the later groups a few at a time: their rows are added after those made, rather than
// every row of the menu made and laid out again at each step.
class MadeGroups {
public:
    // Every row was made from the groups the controller holds now.
    void madeAll(const VkSfrRestaurantsItemsListingMobController& controller);
    // When the only change to the groups since their rows were made is the timer appending groups
    // to the same grouping: the first appended group (its rows and those of the groups after it
    // are to be added at the end), and the groups count as made. None: every row is to be made.
    std::optional<size_t> appendedFrom(const VkSfrRestaurantsItemsListingMobController& controller);

private:
    bool m_made = false;
    uint64_t m_generation = 0;
    size_t m_groups = 0;
};

} // namespace sfmenu
