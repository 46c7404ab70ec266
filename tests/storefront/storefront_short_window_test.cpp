// The large storefront in a short window: the checkout pop-up reads whole or scrolls (no part of
// it lies over another, and each can be brought into sight), and the cart panel's foot (the
// total and the way on to checkout) never covers a cart line.
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "storefront/sfr_web_fixture.h"
#include "support/async.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace storefront_short_window {

using namespace sfr_web_tests;

class ShortWindow : public WebStorefront {
protected:
    void TearDown() override
    {
        window()->setFixedSize(kWindowSize);
        WebStorefront::TearDown();
    }
    // `w`'s rectangle in the window's coordinates.
    QRect inWindow(QWidget* w) { return QRect(w->mapTo(window(), QPoint(0, 0)), w->size()); }
    // Brings `w` into sight through the scroll areas around it, as a customer scrolling would.
    void bringIntoSight(QWidget* w)
    {
        // A text box is brought whole into sight, as a reader scrolls to it: ensureWidgetVisible
        // brings only its cursor line.
        const bool textBox = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up); scroll && scroll->widget()) {
                if (!textBox) {
                    scroll->ensureWidgetVisible(w, 0, 0);
                    continue;
                }
                const QRect at(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
                scroll->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 2, at.height() / 2 + 2);
            }
        settle();
    }
    // Whether `w`'s rectangle is shown whole: inside the window and inside every viewport it
    // lies in.
    ::testing::AssertionResult shownWhole(QWidget* w)
    {
        const QRect at = inWindow(w);
        if (!w->isVisible())
            return ::testing::AssertionFailure() << "hidden";
        if (!window()->rect().contains(at))
            return ::testing::AssertionFailure() << "past the window: " << at.top() << ".." << at.bottom();
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
                if (!inWindow(area->viewport()).contains(at))
                    return ::testing::AssertionFailure() << "cut by its scroll area: " << at.top() << ".." << at.bottom();
        return ::testing::AssertionSuccess();
    }
};

// The checkout opened from the storefront in a window of 1270 x 720: the map, the address, the
// items, the payment, the totals and "Place Order" follow one another without overlapping, and
// each of them can be brought whole into sight.
TEST_F(ShortWindow, TheCheckoutPopUpReadsWholeOrScrollsInA1270x720Window)
{
    window()->setFixedSize(1270, 720);
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(drink);
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral("Demo Customer");
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    OnlineOrderUtil::getInstance().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        box.order.shippingAddress = address;
        box.order.receiverInfo.id = QStringLiteral("usr-customer-004");
        box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
    });
    showPage([] { return new QWidget; });
    auto popups = SfrRestaurantsItemsListingWebView::programPopups();
    fw::spawn(popups->checkout(), QStringLiteral("test.checkout"));
    settle();
    settle();
    auto* view = find<QWidget>(QStringLiteral("MorvessaSfrRestaurantsCheckoutMobView"));
    ASSERT_TRUE(view) << "no checkout pop-up";
    const char* inOrder[] = {"checkoutMap",      "checkoutAddress", "checkoutPaymentTitle", "checkoutLine",
                             "checkoutSubtotal", "checkoutDelivery", "checkoutInstructions", "placeOrderButton"};
    std::vector<QWidget*> parts;
    for (const char* name : inOrder) {
        QWidget* part = find<QWidget>(QString::fromLatin1(name));
        ASSERT_TRUE(part) << name;
        parts.push_back(part);
    }
    screenshot(QStringLiteral("storefront_web_checkout_1270x720"));
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(inOrder[i]);
        bringIntoSight(parts[i]);
        EXPECT_TRUE(shownWhole(parts[i]));
        // (A text box scrolls its own text in the height it is given.)
        if (!qobject_cast<QAbstractScrollArea*>(parts[i])) {
            EXPECT_GE(parts[i]->height(), parts[i]->minimumSizeHint().height()) << "squeezed below what it needs";
        }
    }
    // In the content's own order, top to bottom, none over another (the map and the address were).
    for (size_t i = 1; i < parts.size(); ++i) {
        const int above = parts[i - 1]->mapTo(view, QPoint(0, parts[i - 1]->height())).y();
        const int top = parts[i]->mapTo(view, QPoint(0, 0)).y();
        EXPECT_LE(above, top) << inOrder[i - 1] << " runs over " << inOrder[i];
    }
    bringIntoSight(parts.back());
    screenshot(QStringLiteral("storefront_web_checkout_1270x720_scrolled"));
}

// The cart panel's foot is pinned under the panel's scrolling body; in a short window it must
// never lie over a cart line, at the top of the page or scrolled.
TEST_F(ShortWindow, TheCartPanelsFootNeverCoversACartLine)
{
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(drink);
    auto c = controller;
    for (const QSize size : {QSize(1270, 720), QSize(1280, 600), QSize(1024, 640)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window()->setFixedSize(size);
        QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
        page->resize(size);
        settle();
        auto* foot = find<QWidget>(QStringLiteral("webCartFoot"));
        auto* lines = find<QListView>(QStringLiteral("webCartLines"));
        auto* scroll = find<QScrollArea>(QStringLiteral("webPageScroll"));
        ASSERT_TRUE(foot && lines && scroll);
        ASSERT_EQ(lines->model()->rowCount(), 2);
        for (const int step : {0, 1, 2}) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() * step / 2);
            settle();
            const QRect footAt = inWindow(foot);
            for (int r = 0; r < lines->model()->rowCount(); ++r) {
                const QRect row = lines->visualRect(lines->model()->index(r, 0));
                const QRect rowAt(lines->viewport()->mapTo(window(), row.topLeft()), row.size());
                // Only what is in sight can be covered: the line as its scroll areas show it.
                QRect shown = rowAt;
                for (QWidget* up = lines->viewport(); up; up = up->parentWidget())
                    if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
                        shown = shown.intersected(inWindow(area->viewport()));
                shown = shown.intersected(inWindow(lines->viewport()));
                EXPECT_FALSE(shown.intersects(footAt))
                    << "line " << r << " (" << rowAt.top() << ".." << rowAt.bottom() << ") under the foot (" << footAt.top()
                    << ".." << footAt.bottom() << ") scrolled " << step << "/2";
            }
        }
        screenshot(QStringLiteral("storefront_web_cart_foot_") + QString::number(size.width()) + QStringLiteral("x")
                   + QString::number(size.height()));
    }
}

// With a voucher on the cart the summary ends in the applied-voucher card, taller than the row it
// replaces. The cart panel's body brings it into sight above the foot as it appears, "Remove"
// with it, so the page scrolled to the panel's foot shows it whole; the body scrolled away and
// back to its end shows it whole above the foot again.
TEST_F(ShortWindow, TheAppliedVoucherCardComesIntoSightAboveTheCartPanelsFoot)
{
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(drink);
    controller->handlePlusClick(drink);
    auto c = controller;
    for (const QSize size : {QSize(1280, 800), QSize(1270, 720)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window()->setFixedSize(size);
        QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
        page->resize(size);
        settle();
        auto* foot = page->findChild<QWidget*>(QStringLiteral("webCartFoot"));
        auto* card = page->findChild<QWidget*>(QStringLiteral("webVoucherCard"));
        auto* remove = page->findChild<QWidget*>(QStringLiteral("webRemoveVoucher"));
        auto* pageScroll = page->findChild<QScrollArea*>(QStringLiteral("webPageScroll"));
        auto* panelBody = page->findChild<QScrollArea*>(QStringLiteral("webCartPanelBody"));
        ASSERT_TRUE(foot && card && remove && pageScroll && panelBody);
        EXPECT_FALSE(card->isVisible());
        PromoCode promo;
        promo.id = QStringLiteral("promo-1");
        promo.code = QStringLiteral("SAVE200");
        promo.discountTypeCode = QStringLiteral("01");
        promo.discount = 200;
        ASSERT_FALSE(StorefrontCart().applyVoucher(promo));
        controller->setUpOrderCalculations();
        settle();
        const auto wholeAboveFoot = [&](const char* when) {
            SCOPED_TRACE(when);
            const QRect footAt = inWindow(foot);
            const QRect cardAt = inWindow(card);
            EXPECT_LE(cardAt.bottom(), footAt.top())
                << "card " << cardAt.top() << ".." << cardAt.bottom() << ", foot from " << footAt.top();
            EXPECT_TRUE(shownWhole(card));
            EXPECT_TRUE(shownWhole(remove));
        };
        // The page scrolled to the panel's foot, the body as it brought the card in.
        pageScroll->verticalScrollBar()->setValue(pageScroll->verticalScrollBar()->maximum());
        settle();
        wholeAboveFoot("as it appears, the page at its end");
        screenshot(QStringLiteral("storefront_web_voucher_card_") + QString::number(size.width()) + QStringLiteral("x")
                   + QString::number(size.height()));
        panelBody->verticalScrollBar()->setValue(0);
        settle();
        panelBody->verticalScrollBar()->setValue(panelBody->verticalScrollBar()->maximum());
        settle();
        wholeAboveFoot("the body scrolled away and back to its end");
        pageScroll->verticalScrollBar()->setValue(0);
        settle();
        controller->clearPromoCodeIfExists();
        settle();
    }
}

} // namespace storefront_short_window
