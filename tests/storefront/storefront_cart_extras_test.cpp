// The phone cart beyond its lines. "Apply a voucher": a cart without lines says so; a signed-out
// customer is asked to sign in first, taken to the sign-in only on "Yes, Login", and comes back to
// the cart as its receiver with no voucher screen opened; a signed-in customer goes on to the
// voucher screen. "Popular with your order": the restaurant's active add-ons, each "+" one more.
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_rows.h"
#include "storefront/sfr_web_fixture.h"

namespace storefront_cart_voucher {

using namespace sfr_web_tests;

// The sign-in a test ends itself: it records that it was opened and holds its completion.
class HeldSignIn final : public StorefrontSignIn {
public:
    int opened = 0;
    std::function<void()> completed;
    void open(std::function<void()> done) override
    {
        ++opened;
        completed = std::move(done);
    }
};

struct VoucherRow {
    const char* name;
    bool withLine;
    bool signedIn;
    bool agrees;    // the answer to "Do you want to login now?"
    bool mayOpen;   // the voucher screen may open
    int asked;      // times the customer was asked to sign in
    int signInOpen; // times the sign-in opened
};

class CartVoucherSignIn : public WebStorefront, public ::testing::WithParamInterface<VoucherRow> {};

TEST_P(CartVoucherSignIn, AsksASignedOutCustomerToSignInBeforeAnyVoucher)
{
    const VoucherRow& row = GetParam();
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    if (row.withLine)
        StorefrontCart().quickAdd(burger);
    if (row.signedIn)
        signInCustomer();
    auto held = std::make_shared<HeldSignIn>();
    auto cart = std::make_shared<CartSelectedItemsMobController>(held);
    int asked = 0;
    cart->confirmSignIn = [&asked, agrees = row.agrees]() -> QCoro::Task<bool> {
        ++asked;
        co_return agrees;
    };
    EXPECT_EQ(testsupport::await(cart->applyPromoCode()), row.mayOpen);
    EXPECT_EQ(asked, row.asked);
    EXPECT_EQ(held->opened, row.signInOpen);
    if (held->completed) {
        // The customer signs in: the cart's order is theirs now.
        signInCustomer();
        held->completed();
        EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.receiverInfo.id,
                  QStringLiteral("usr-customer-004"));
    }
    EXPECT_TRUE(cart->summary.voucherCode.value().isEmpty()) << "no voucher is put on by any of this";
    cart->close();
}

INSTANTIATE_TEST_SUITE_P(Rows, CartVoucherSignIn,
                         ::testing::Values(VoucherRow{"AnEmptyCartAsksNothing", false, false, true, false, 0, 0},
                                           VoucherRow{"SignedOutAndDeclinedNoSignIn", true, false, false, false, 1, 0},
                                           VoucherRow{"SignedOutAndAgreedTheSignInOpens", true, false, true, false, 1, 1},
                                           VoucherRow{"SignedInTheVoucherScreenMayOpen", true, true, true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The add-ons under the lines: only active ones, in the menu's order; the "+" of a card where
// the card draws it adds one of it as its own line, and again makes two.
TEST_F(WebStorefront, ThePhoneCartOffersTheActiveAddOnsAndTheirPlusAddsOne)
{
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    Product raita = webProduct("prd-031", "Raita", 80);
    raita.usedAsAddOns = true;
    Product naan = webProduct("prd-032", "Garlic naan", 100);
    naan.usedAsAddOns = true;
    Product retired = webProduct("prd-033", "Old dip", 60);
    retired.usedAsAddOns = true;
    retired.status = QStringLiteral("02");
    OnlineOrderUtil::CategoryProducts catalogue;
    catalogue.push_back({QStringLiteral("AllSubCategories"),
                         {{burger.id, {burger}}, {raita.id, {raita}}, {retired.id, {retired}}, {naan.id, {naan}}}});
    OnlineOrderUtil::getInstance().onlineCategoryProducts.set({catalogue});
    StorefrontCart().quickAdd(burger);
    auto cart = std::make_shared<CartSelectedItemsMobController>();
    QStringList offered;
    for (const Product& p : cart->popularItems.value())
        offered << p.productName;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Raita"), QStringLiteral("Garlic naan")}));
    showPage([cart] { return new CartSelectedItemsMobView(cart); });
    settle();
    auto* strip = find<QListView>(QStringLiteral("cartPopularItems"));
    ASSERT_TRUE(strip && strip->isVisible());
    ASSERT_EQ(strip->model()->rowCount(), 2);
    screenshot(QStringLiteral("storefront_cart_popular"));
    const QPoint plus = sfweb::WebPopularDelegate::plusRect(strip->visualRect(strip->model()->index(1, 0))).center();
    for (int64_t wanted : {1, 2}) {
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, plus);
        settle();
        EXPECT_EQ(StorefrontCart().cardCount(naan.id), wanted);
    }
    EXPECT_EQ(StorefrontCart().cardCount(raita.id), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartSubtotal"))->text(), QStringLiteral("Rs. 850"));
    // A click on the card away from its "+" adds nothing.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier,
                      strip->visualRect(strip->model()->index(0, 0)).topLeft() + QPoint(20, 20));
    settle();
    EXPECT_EQ(StorefrontCart().cardCount(raita.id), 0);
    cart->close();
}

} // namespace storefront_cart_voucher
