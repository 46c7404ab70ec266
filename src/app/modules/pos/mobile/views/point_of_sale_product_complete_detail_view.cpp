/*
 * Builds the product page and wires its controller to the catalogue, the sale and the review
 * service. dependencies() fills the ports and registers the controller, which page() then looks
 * up, so it has to run first. The scrolled body is built by a function that reads the controller's
 * values and watches them, while the total below it has a subscription of its own. Presses go back
 * to the controller through a raw pointer, which stays valid because the page holds the shared one
 * until it is destroyed.
 */
#include "app/modules/pos/mobile/views/point_of_sale_product_complete_detail_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"
#include "app/modules/pos/mobile/controllers/point_of_sale_product_complete_detail_controller.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

namespace card = kit::listing_card;
using theme::TextRole;
using Controller = PointOfSaleProductCompleteDetailController;

constexpr fw::Millis kPictureStep{3000};

// The pictures one at a time, the next every 3 seconds, back to the first after the last.
class PictureStrip final : public QWidget {
public:
    PictureStrip(const QStringList& pictures, int height, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("posProductPictures"));
        setFixedHeight(height);
        m_stack = new QStackedLayout(this);
        // Each picture sits in a card whose layout leaves 1 pixel on every side, hence height - 2
        // below: a strip 300 high holds pictures of 298, with a memory cache height of 600.
        for (const QString& url : pictures) {
            auto* frame = new kitcards::ThemedCard({1, pos_ui::kBorder, 10, pos_ui::kSurface}, this);
            auto* inside = new QVBoxLayout(frame);
            inside->setContentsMargins(1, 1, 1, 1);
            ProductCachedNetworkImage::Options picture;
            picture.imageUrl = url;
            picture.height = height - 2;
            picture.fit = ImageFit::cover;
            picture.memCacheHeight = 2 * height;
            picture.errorBuilder = [](QWidget* parent) {
                auto* mark = new QLabel(QString(QChar(char16_t(MaterialIcon::brokenImage))), parent);
                mark->setFont(materialicons::font(50));
                mark->setAlignment(Qt::AlignCenter);
                return static_cast<QWidget*>(mark);
            };
            inside->addWidget(new ProductCachedNetworkImage(std::move(picture)));
            m_stack->addWidget(frame);
        }
        // A single picture needs no timer. The remainder wraps the index: with three pictures,
        // index 2 is followed by (2 + 1) % 3 = 0.
        if (pictures.size() > 1)
            m_advance = fw::Clock::instance().every(
                kPictureStep, this, [this] { m_stack->setCurrentIndex((m_stack->currentIndex() + 1) % m_stack->count()); });
    }

private:
    QStackedLayout* m_stack = nullptr;
    fw::Timer m_advance;
};

QToolButton* roundStep(MaterialIcon icon, const QString& name, const QString& tip, std::function<void()> onTap, QWidget* parent)
{
    auto* button = kit::iconToolButton(icon, 18, AppColors::primary(), name, tip, std::move(onTap), parent);
    button->setFixedSize(32, 32);
    kitlooks::roundIconButton(button);
    return button;
}

// Five stars of 12 showing `rating`, halves included, in the rating yellow.
QWidget* starRow(double rating, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("posProductReviewStars"));
    // The spoken name keeps the rating to one decimal, while the stars round to halves: 4.3 is
    // read as "4.3 of 5" and drawn as 4.5.
    row->setAccessibleName(QString::number(rating, 'f', 1) + QStringLiteral(" of 5"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    const QColor yellow = AppColors::ratingStar();
    // Rounds to the nearest half: 4.3 gives round(8.6) / 2 = 4.5, and 4.2 gives round(8.4) / 2 =
    // 4.
    const double halves = std::round(rating * 2) / 2;
    for (int i = 1; i <= 5; ++i) {
        // A star is full when the rounded rating reaches its number, half when it is 0.5 short,
        // and empty otherwise. At 4.5, stars 1 to 4 are full and star 5 is half, as 4.5 + 0.5
        // reaches 5.
        const char16_t glyph = halves >= i ? 0xe838 : (halves + 0.5 >= i ? 0xe839 : 0xe83a);
        auto* star = new QLabel(row);
        star->setPixmap(materialicons::pixmap(MaterialIcon(glyph), 12, yellow, 2.0));
        h->addWidget(star);
    }
    h->addStretch(1);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

// The page's cards: a bordered surface holding a column of the given spacing.
std::pair<kitcards::ThemedCard*, QVBoxLayout*> productCard(const QString& name, int spacing)
{
    // The card starts without a parent. The caller must add it to a layout, which gives it an
    // owner and a place on the page.
    auto* box = new kitcards::ThemedCard({1, pos_ui::kBorder, 10, pos_ui::kSurface});
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(spacing);
    return {box, v};
}

void detailCard(Controller* c, QVBoxLayout* into)
{
    auto [box, v] = productCard(QStringLiteral("posProductDetailCard"), 8);
    auto* top = new QHBoxLayout;
    QLabel* title = card::text(c->productTitle.value(), TextRole::SheetTitle, box);
    title->setObjectName(QStringLiteral("posProductTitle"));
    title->setWordWrap(true);
    top->addWidget(title, 1);
    // canChangeQuantity() is not a watched value: it is read anew each time the body is built, so
    // the stepper appears or goes with the next rebuild.
    if (c->canChangeQuantity()) {
        top->addWidget(roundStep(
            MaterialIcon::remove, QStringLiteral("posProductMinus"), QStringLiteral("Less"), [c] { c->handleMinusClick(); },
            box));
        QLabel* units = card::text(QString::number(c->quantity.value()), TextRole::Label, box);
        units->setObjectName(QStringLiteral("posProductQuantity"));
        units->setAlignment(Qt::AlignCenter);
        units->setMinimumWidth(24);
        top->addWidget(units);
        // Plus is a coroutine, as it may wait for the product pop-up, so it is spawned; minus is a
        // plain call.
        top->addWidget(roundStep(
            MaterialIcon::add, QStringLiteral("posProductPlus"), QStringLiteral("More"),
            [c] { fw::spawn(c->handlePlusClick(), QStringLiteral("pos product detail plus")); }, box));
    }
    v->addLayout(top);
    if (!c->productDescription.value().isEmpty()) {
        QLabel* description = card::muted(c->productDescription.value(), TextRole::Body, box);
        description->setObjectName(QStringLiteral("posProductDescription"));
        description->setWordWrap(true);
        v->addWidget(description);
    }
    // An empty price leaves the label out, so no currency is shown without an amount.
    if (!c->productPrice.value().isEmpty()) {
        QLabel* price = card::text(AppUtils::getAmountWithCurrency(c->productPrice.value()), TextRole::Label, box);
        price->setObjectName(QStringLiteral("posProductPrice"));
        v->addWidget(price);
    }
    into->addWidget(box);
}

void reviewCard(Controller* c, QVBoxLayout* into)
{
    auto [box, v] = productCard(QStringLiteral("posProductReviewCard"), 6);
    v->addWidget(card::text(QStringLiteral("Rating and Reviews"), TextRole::SheetTitle, box));
    const Reviews& review = c->productReview.value();
    // An empty id stands for no review. This early way out has to add the card as well, or it
    // would stay without a parent and off the page.
    if (review.id.isEmpty()) {
        QLabel* none = card::muted(QStringLiteral("This product has no review"), TextRole::Body, box);
        none->setObjectName(QStringLiteral("posProductNoReview"));
        v->addWidget(none);
        into->addWidget(box);
        return;
    }
    auto* who = new QHBoxLayout;
    ProductCachedNetworkImage::Options face;
    // A blank address leaves imageUrl at its default instead of passing on spaces.
    if (!review.receiverImageUrl.trimmed().isEmpty())
        face.imageUrl = review.receiverImageUrl;
    face.width = face.height = 30;
    face.memCacheWidth = face.memCacheHeight = 60;
    face.fit = ImageFit::cover;
    auto* picture = new ProductCachedNetworkImage(std::move(face));
    picture->setFixedSize(30, 30);
    who->addWidget(picture);
    // The name takes the spare width and is elided, so a long one does not push the date out of
    // the row.
    QLabel* name = card::elided(review.receiverName, TextRole::Label, box);
    name->setObjectName(QStringLiteral("posProductReviewName"));
    who->addWidget(name, 1);
    QLabel* date =
        card::muted(BusinessDateTime::formatDateTime(review.createdDate, QStringLiteral("dd/MM/yyyy")), TextRole::Caption, box);
    date->setObjectName(QStringLiteral("posProductReviewDate"));
    who->addWidget(date);
    v->addLayout(who);
    v->addWidget(starRow(review.rating, box));
    if (!review.description.isEmpty()) {
        QLabel* text = card::text(review.description, TextRole::Body, box);
        text->setObjectName(QStringLiteral("posProductReviewText"));
        text->setWordWrap(true);
        v->addWidget(text);
    }
    QPushButton* all = kit::outlinedButton(QStringLiteral("view all"), QStringLiteral("posProductViewAllReviews"), box);
    // The button is also the connection's context, so the handler goes with it when the body is
    // rebuilt.
    QObject::connect(all, &QPushButton::clicked, all,
                     [c] { fw::spawn(c->handleViewAllReviewsButtonClick(), QStringLiteral("pos product reviews")); });
    v->addWidget(all, 0, Qt::AlignRight);
    into->addWidget(box);
}

QWidget* productPage(std::shared_ptr<Controller> controller)
{
    // The handlers below capture this raw pointer. The shared one is held by the handler of the
    // page's destroyed signal, so the controller outlives the presses.
    Controller* c = controller.get();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("posProductDetails"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Back closes with {"result": true}, the answer that PosMobRoutes::open() reports as true.
    column->addWidget(new CustomAppBarCustom(
        [c] {
            fw::spawn(c->handleBackClicked(fw::ArgMap{{QStringLiteral("result"), true}}), QStringLiteral("pos detail back"));
        },
        QStringLiteral("Product Details"), {}, page));

    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new fw::Region([c, scroll](QVBoxLayout* into) {
        into->setContentsMargins(15, 12, 15, 12);
        into->setSpacing(12);
        // The strip's height follows the viewport's width, with a floor of 120 for a viewport that
        // is still narrow: 390 gives 370, while 100 gives 120 and not 80.
        if (!c->productImages.value().isEmpty())
            into->addWidget(new PictureStrip(c->productImages.value(), std::max(120, scroll->viewport()->width() - 20), nullptr));
        detailCard(c, into);
        reviewCard(c, into);
        into->addStretch(1);
    });
    // A change in one of these six values builds the body again, so pointers to its widgets must
    // not be kept outside it. A new value read by the cards has to be watched here too. totalPrice
    // is left out because its label stands in the foot, outside the body.
    body->watch(c->productImages).watch(c->productTitle).watch(c->productDescription).watch(c->productPrice);
    body->watch(c->productReview).watch(c->quantity);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* foot = new QWidget;
    auto* texts = new QVBoxLayout(foot);
    texts->setContentsMargins(15, 10, 15, 10);
    texts->addWidget(card::text(QStringLiteral("Total Price:"), TextRole::Caption, foot));
    QLabel* total = card::text(AppUtils::getAmountWithCurrency(c->totalPrice.value()), TextRole::SheetTitle, foot);
    total->setObjectName(QStringLiteral("posProductTotal"));
    texts->addWidget(total);
    column->addWidget(new CustomBottomContainerWithShadow(foot, page));
    // The subscription is shared so that the destroyed handler below can hold it and end it.
    auto watch = std::make_shared<fw::Subscription>(
        c->totalPrice.subscribe([total](const QString& now) { total->setText(AppUtils::getAmountWithCurrency(now)); }));
    // The page holds its controller, and the total's watch, for as long as it is shown.
    QObject::connect(page, &QObject::destroyed, page, [watch, controller]() mutable {
        *watch = fw::Subscription();
        // The watch is ended first, since it listens to a value inside the controller, which may
        // be destroyed by this release.
        controller.reset();
    });
    c->attachView(page);
    return page;
}

QCoro::Task<remote::ApiResult<std::optional<Reviews>>> newestReviewOf(QString productId)
{
    // One review is asked for and the first item taken. The query sets no order, so this relies on
    // the list coming newest first.
    ReviewQuery query;
    query.pageSize = 1;
    query.page = 1;
    query.productId = std::move(productId);
    auto asking = ReviewApi::list(std::move(query));
    const auto reply = co_await std::move(asking);
    // A failed request passes its error on, while a reply without items is a success holding no
    // review; the caller can tell the two apart.
    if (reply.isFailure())
        co_return remote::ApiResult<std::optional<Reviews>>::failure(*reply.error());
    std::optional<Reviews> newest;
    if (reply.data() && !reply.data()->items.empty())
        newest = reply.data()->items.front();
    co_return remote::ApiResult<std::optional<Reviews>>::success(std::move(newest));
}

QCoro::Task<void> openReviewsOf(Product product)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // The navigation is awaited, so the port completes when the list closes, as its declaration
    // promises. Without a root navigator it completes at once.
    auto opened = navigator->toNamed(Routes::PRODUCT_REVIEWS, fw::ArgMap{{QStringLiteral("product"), std::move(product)}});
    co_await std::move(opened);
}

} // namespace

namespace point_of_sale_product_complete_detail {

void dependencies(const fw::RouteContext& ctx)
{
    PosProductDetailPorts ports;
    ports.holder = OfflineOrderUtilTest::getInstance();
    // The sale handed over, or the phone catalogue's open under this page.
    ports.sale = posMobSaleOf(ctx);
    // Both lookups may come back empty. The controller is registered all the same, and the page
    // then shows the product without a stepper.
    if (!ports.sale)
        ports.sale = fw::Registry::instance().find<PosItemsListingMobController>();
    ports.newestReview = newestReviewOf;
    ports.openAllReviews = openReviewsOf;
    ctx.registry().put(std::make_shared<PointOfSaleProductCompleteDetailController>(std::move(ports), ctx.arguments));
}

QWidget* page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PointOfSaleProductCompleteDetailController>();
    // Without a registered controller there is nothing to read from, so a substitute page with the
    // same title is returned instead of null.
    if (!controller)
        return posMobNoSalePage(QStringLiteral("Product Details"));
    return productPage(std::move(controller));
}

} // namespace point_of_sale_product_complete_detail
