/*
 * Builds two pages over controllers found through the route: an order's products with a review
 * button each, and one product's rating summary above its reviews. Both start from
 * reviewsScaffold, which puts the app bar over a scrolling column, and both fill a nested layout
 * through a redraw function that empties it and builds its rows anew. That function runs once
 * while the page is built and again from the page's subscriptions to the controller's lists. The
 * controllers hold the data; the rows are throwaway widgets made from it.
 */
#include "app/modules/reviews/web/views/product_review_views.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/fill_bar.h"
#include "app/custom_widgets/layout/held_page.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/reviews/shared/controllers/product_reviews_controllers.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/subscription.h"
#include "framework/ui_text.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

namespace reviewcard = kit::listing_card;

// Whole and half stars of a rating from 0 to 5, as text.
QString reviewStars(double rating)
{
    // Counts in half stars, so the rating is rounded to the nearest half: 3.7 becomes 7.4 and then
    // 7 halves, drawn as three full stars, a half one and an empty one. The clamp comes first, so
    // a rating outside 0 to 5 still yields five signs and no negative repeat count.
    const int halves = int(std::lround(std::clamp(rating, 0.0, 5.0) * 2));
    QString text = QString(halves / 2, QChar(0x2605));
    if (halves % 2)
        text += QChar(0x2BE8);
    // Adding 1 before halving counts a half star as a place taken. With 7 halves that is 5 - 4 = 1
    // empty star; with 8 it is 5 - 4 = 1 as well, after four full ones.
    return text + QString(5 - (halves + 1) / 2, QChar(0x2606));
}

// With nothing to list, puts "No Record Found" in the emptied list, named `emptyName`, and says
// that the list is done; a list still loading reads the same until its rows come.
bool emptyNote(QVBoxLayout* rows, bool empty, const QString& emptyName, QWidget* body)
{
    // The result tells the redraw function whether to stop: true means the note already stands in
    // the list and there are no rows to build.
    if (!empty)
        return false;
    QLabel* none = reviewcard::muted(QStringLiteral("No Record Found"), theme::TextRole::Body, body);
    none->setObjectName(emptyName);
    none->setAlignment(Qt::AlignCenter);
    rows->addWidget(none);
    return true;
}

// The app bar, then a scrolling column the caller fills; returns the column's layout.
QVBoxLayout* reviewsScaffold(QWidget* page, const QString& title, std::function<void()> onBack, QWidget** bodyOut)
{
    // The bar goes into the outer layout and not into the scrolled body, so it stays in place
    // while the column moves.
    auto* outer = kit::flatLayout<QVBoxLayout>(page, 0);
    outer->addWidget(new CustomAppBarCustom(std::move(onBack), title, {}, page));
    auto* scroll = new QScrollArea(page);
    // Lets the body follow the width of the scroll area; otherwise it would keep a size of its own
    // and the rows would not stretch with the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below hands it to the scroll area, which owns it
    // from then on.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
    column->setSpacing(theme::space::l);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    *bodyOut = body;
    return column;
}

// A picture from its address in a `size` square with `radius` corners: the kit's placeholder while
// it loads and its error view when it cannot be shown.
QWidget* smallPicture(const QString& name, const QString& address, int size, qreal radius, QWidget* parent)
{
    CachedNetworkImageCustomer::Options options;
    options.source = address;
    options.width = size;
    options.height = size;
    options.radius = CornerRadii::all(radius);
    // The cached copy may be twice the shown side, 96 for a picture of 48, which leaves pixels to
    // spare on a display that scales up.
    options.memCacheWidth = size * 2;
    options.memCacheHeight = size * 2;
    auto* picture = new CachedNetworkImageCustomer(options, parent);
    picture->setObjectName(name);
    picture->setFixedSize(size, size);
    return picture;
}

// Empties the layout at once. takeAt passes the item to the caller, and deleting an item does not
// delete the widget it manages, so both are deleted, the widget first while the item can still
// name it. Widgets inside a nested layout would be left behind on the body, so rows must be added
// here as single widgets, as both redraw functions do.
void clearColumn(QVBoxLayout* column)
{
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

namespace product_review_views {

QWidget* productsToReviewPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ProductToReviewController>();
    auto* page = new kit::HeldPage<ProductToReviewController>(c, QStringLiteral("productToReviewView"));
    QWidget* body = nullptr;
    QVBoxLayout* column = reviewsScaffold(
        page, fw::text("textToolbarOrderItems"),
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("productToReview.back"), std::any{}); }, &body);
    // The rows have a layout of their own so that clearing them leaves the column's stretch alone,
    // which keeps a short list at the top.
    auto* rows = new QVBoxLayout;
    column->addLayout(rows);
    column->addStretch(1);
    // Captures the layout and the body as plain pointers. That holds because the subscriptions
    // calling it are kept in the page's bindings and the page owns both widgets' tree.
    const auto redraw = [c, rows, body] {
        clearColumn(rows);
        const std::vector<Product>& items = c->items.value();
        if (emptyNote(rows, items.empty(), QStringLiteral("productToReviewEmpty"), body))
            return;
        for (const Product& product : items) {
            QFrame* row = reviewcard::plain(body);
            row->setObjectName(QStringLiteral("productToReview_") + product_reviews::baseProductId(product.id));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
            line->setSpacing(theme::space::l);
            const QString id = product_reviews::baseProductId(product.id);
            line->addWidget(smallPicture(QStringLiteral("productToReviewPicture_") + id, product.firstImage(), 48,
                                         theme::space::m, row));
            line->addWidget(reviewcard::text(product.productName, theme::TextRole::BodyStrong, row), 1);
            // A product already reviewed keeps its pill, in the faded colour and without effect.
            const bool done = c->reviewed(product);
            CustomButtonOptions options;
            options.expandWidth = false;
            options.buttonPadding = QMargins(theme::space::l, theme::space::s, theme::space::l, theme::space::s);
            options.borderRadius = 999;
            // Each row gets a fixed value of its own, set when the row is built. The button turns
            // faded only because a change in existingReviews redraws the whole list.
            options.isEnabled = std::make_shared<fw::Rx<bool>>(!done);
            // The handler keeps a copy of the product: a reference into the controller's list
            // would dangle once that list is replaced.
            auto* add = new CustomButtonNew(
                fw::text("textAddReview"),
                [c, product] { fw::spawn(c->handleItemClick(product), QStringLiteral("productToReview.open")); }, options, row);
            add->setObjectName(QStringLiteral("productToReviewAdd_") + product_reviews::baseProductId(product.id));
            line->addWidget(add);
            rows->addWidget(row);
        }
    };
    redraw();
    // The items decide which rows there are and the existing reviews which buttons work. Either
    // list may change first, so each one triggers a full redraw from the current state of both.
    page->bindings += c->items.subscribe([redraw](const std::vector<Product>&) { redraw(); });
    page->bindings += c->existingReviews.subscribe([redraw](const std::vector<Reviews>&) { redraw(); });
    return page;
}

QWidget* productReviewsPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ProductReviewsController>();
    auto* page = new kit::HeldPage<ProductReviewsController>(c, QStringLiteral("productReviewsView"));
    QWidget* body = nullptr;
    QVBoxLayout* column = reviewsScaffold(
        page, c->product.productName,
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("productReviews.back"), std::any{}); }, &body);

    // The summary: the product's own rating, its count, one bar per star.
    const Rating& rating = c->product.rating;
    // Built once, outside redraw, from the product the controller was given: reviews arriving
    // later change the list below but not these figures.
    QFrame* summary = reviewcard::plain(body);
    summary->setObjectName(QStringLiteral("productRatingSummary"));
    auto* sides = new QHBoxLayout(summary);
    sides->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
    auto* left = new QVBoxLayout;
    // The figure and the stars come from the same held average but round differently: 4.2 reads
    // "4.2" and draws four full stars, 4.3 reads "4.3" and draws four and a half.
    const double average = product_reviews::shownAverage(rating);
    QLabel* figure = reviewcard::text(QString::number(average, 'f', 1), theme::TextRole::Figure, summary);
    figure->setObjectName(QStringLiteral("productRatingAverage"));
    QFont big = figure->font();
    big.setPixelSize(big.pixelSize() * 2);
    figure->setFont(big);
    QLabel* stars = reviewcard::text(reviewStars(average), theme::TextRole::Body, summary);
    stars->setObjectName(QStringLiteral("productRatingStars"));
    // A negative count of voters is shown as 0.
    QLabel* count = reviewcard::muted(QString::number(std::max<int64_t>(0, rating.totalVoters)) + QStringLiteral(" Reviewed"),
                                      theme::TextRole::Label, summary);
    count->setObjectName(QStringLiteral("productRatingCount"));
    for (QLabel* l : {figure, stars, count}) {
        l->setAlignment(Qt::AlignHCenter);
        left->addWidget(l);
    }
    sides->addLayout(left, 1);
    auto* bars = new QVBoxLayout;
    const std::array<double, 5> fills = product_reviews::barFills(rating);
    // Runs downwards so that five stars stand on top, while the fills are stored from one star up:
    // star 5 reads index 4 and star 1 reads index 0.
    for (int star = 5; star >= 1; --star) {
        auto* row = new QHBoxLayout;
        row->addWidget(reviewcard::text(QString::number(star), theme::TextRole::Label, summary));
        auto* bar = new FillBar(fills[std::size_t(star - 1)], AppColors::ratingBar(star), theme::space::m, summary);
        bar->setObjectName(QStringLiteral("productRatingBar%1").arg(star));
        row->addWidget(bar, 1, Qt::AlignVCenter);
        bars->addLayout(row);
    }
    sides->addLayout(bars, 2);
    column->addWidget(summary);

    auto* list = new QVBoxLayout;
    column->addLayout(list);
    column->addStretch(1);
    const auto redraw = [c, list, body] {
        clearColumn(list);
        const std::vector<Reviews>& reviews = c->reviews.value();
        if (emptyNote(list, reviews.empty(), QStringLiteral("productReviewsEmpty"), body))
            return;
        for (const Reviews& review : reviews) {
            QFrame* item = reviewcard::plain(body);
            item->setObjectName(QStringLiteral("productReview_") + review.id);
            auto* v = new QVBoxLayout(item);
            v->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
            auto* top = new QHBoxLayout;
            top->setSpacing(theme::space::m);
            // A radius of 16 is half the side of 32, which makes the picture a circle.
            top->addWidget(smallPicture(QStringLiteral("productReviewPicture_") + review.id, review.receiverImageUrl, 32, 16, item));
            QLabel* who = reviewcard::text(review.receiverName, theme::TextRole::BodyStrong, item);
            who->setWordWrap(false);
            top->addWidget(who, 1);
            top->addWidget(reviewcard::muted(BusinessDateTime::formatDateTime(review.createdDate, QStringLiteral("dd/MM/yyyy")),
                                             theme::TextRole::Label, item));
            v->addLayout(top);
            // The same clamp applies to a single review, so a rating of 7 would draw five full
            // stars.
            v->addWidget(reviewcard::text(reviewStars(review.rating), theme::TextRole::Label, item));
            // A review of stars alone gets no text label, which would otherwise leave an empty
            // line in its card.
            if (!review.description.isEmpty()) {
                QLabel* said = reviewcard::text(review.description, theme::TextRole::Body, item);
                said->setWordWrap(true);
                v->addWidget(said);
            }
            list->addWidget(item);
        }
    };
    redraw();
    // One subscription is enough here, as the rows depend on nothing but the reviews.
    page->bindings += c->reviews.subscribe([redraw](const std::vector<Reviews>&) { redraw(); });
    return page;
}

} // namespace product_review_views
