// The large-window storefront: its delivery-time text, the place picker's point, the category
// line and a cart line's choices as tables; the cart panel's controls on the one cart (the
// catalogue brought in step 300 ms after a burst, a cancelled delete changing nothing, a voucher
// dropped by a quantity change), the summary's three-second light, one checkout at a time, the
// address settling for 350 ms, and closing the screen stopping every timer, all on the virtual
// clock; and the screen itself at 1280 and below 720, in both themes.
#include "support/overlay_host_probe.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/images/hover_grow_frame.h"
#include "framework/animation.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/constants/translation_keys.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "app/base/server_time.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/order_holders.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/drawn_pictographs.h"
#include "support/test_box.h"
#include "storefront/sfr_web_fixture.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_rows.h"
#include "app/core/secure/secure_store.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QHoverEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>
#include <functional>

#include <gtest/gtest.h>

namespace sfr_web_tests {

using namespace std::chrono_literals;

// ---- tables ----

struct TimeRow {
    const char* name;
    const char* time;
    const char* unit;
    const char* text;
};

// The words the text is built with (Standard, Minutes, Hours, Days) come from the translations, so
// this table needs them installed although it builds no window. The translations are one shared
// instance, which is why the fixture empties them again when a row ends.
class DeliveryTimeText : public ::testing::TestWithParam<TimeRow> {
protected:
    void SetUp() override
    {
        // Emptied before installing, so strings another test left in the shared instance cannot
        // answer for a missing key here.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_P(DeliveryTimeText, ReadsStandardWithTheTimeAndItsUnit)
{
    AreaInfo area;
    area.estimatedDeliveryTime = QString::fromUtf8(GetParam().time);
    area.deliveryTimeType = QString::fromUtf8(GetParam().unit);
    EXPECT_EQ(SfrItemsListingWebController::deliveryTimeTextFor(area), QString::fromUtf8(GetParam().text));
}

// The unit code picks the word: 03 reads Minutes, 02 Hours and 01 Days. The time is taken as text,
// so a range such as "1-2" passes unchanged. An unknown code leaves its word empty but keeps the
// blank before the bracket, giving "Standard (30 )". A time that is empty or only blanks gives no
// text, even with a good unit.
INSTANTIATE_TEST_SUITE_P(Rows, DeliveryTimeText,
                         ::testing::Values(TimeRow{"Minutes", "45", "03", "Standard (45 Minutes)"},
                                           TimeRow{"Hours", "1-2", "02", "Standard (1-2 Hours)"},
                                           TimeRow{"Days", "2", "01", "Standard (2 Days)"},
                                           TimeRow{"AnUnknownUnitEndsWithABlank", "30", "09", "Standard (30 )"},
                                           TimeRow{"NoTimeNoText", "", "03", ""}, TimeRow{"BlanksAreNoTime", "  ", "03", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two degrees as a picker might hand them over, and the two that must come back, in the order
// latitude then longitude on both sides.
struct PointRow {
    const char* name;
    double latitude, longitude, wantLatitude, wantLongitude;
};

class PickerPoint : public ::testing::TestWithParam<PointRow> {};

// The two degrees follow different rules. Latitude is cut at the poles, so 95 becomes 90.
// Longitude goes round the globe: 190 becomes 190 - 360 = -170, and -190 becomes 170. The range is
// closed at -180 and open at 180, so 180 itself comes back as -180.
TEST_P(PickerPoint, HoldsTheLatitudeAndWrapsTheLongitude)
{
    const auto [lat, lng] = SfrItemsListingWebController::clampedPoint(GetParam().latitude, GetParam().longitude);
    // Compared within a few units of the last binary place, because wrapping is arithmetic on
    // doubles and a value such as 73.05 need not come back bit for bit.
    EXPECT_DOUBLE_EQ(lat, GetParam().wantLatitude);
    EXPECT_DOUBLE_EQ(lng, GetParam().wantLongitude);
}

INSTANTIATE_TEST_SUITE_P(Rows, PickerPoint,
                         ::testing::Values(PointRow{"Islamabad", 33.7, 73.05, 33.7, 73.05},
                                           PointRow{"LatitudeAboveTheNorthPole", 95, 10, 90, 10},
                                           PointRow{"LongitudePastTheDateLine", 10, 190, 10, -170},
                                           PointRow{"BothBeyondTheSouthWest", -95, -190, -90, 170},
                                           PointRow{"TheDateLineItself", 0, 180, 0, -180}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cut to three is made on the ids and not on the names found, so an unknown id uses up a
// place.
TEST(CategoryLine, NamesTheFirstThreeIdsAndCountsAnUnknownOneAsEmpty)
{
    const QHash<QString, QString> names{{QStringLiteral("a"), QStringLiteral("Pizza")},
                                        {QStringLiteral("b"), QStringLiteral("Burgers")},
                                        {QStringLiteral("c"), QStringLiteral("Karahi")}};
    // The first three ids are a, x and b. The unknown x gives an empty name between two
    // separators, which is the double blank in the result, and c falls outside the three although
    // its name is known.
    EXPECT_EQ(SfrItemsListingWebController::getCategoryNamesString(names, {"a", "x", "b", "c"}),
              QStringLiteral("Pizza .  . Burgers"));
    EXPECT_EQ(SfrItemsListingWebController::getCategoryNamesString(names, {"c"}), QStringLiteral("Karahi"));
    EXPECT_EQ(SfrItemsListingWebController::getCategoryNamesString(names, {}), QString());
}

// One cart line's choices and the text they must read as. The text holds line breaks, since a
// choice, the note and the fallback each take a line of their own.
struct ChoicesRow {
    const char* name;
    std::vector<OptionItem> options;
    const char* instructions;
    const char* ifNotAvailable;
    const char* text;
};

class CartLineChoices : public ::testing::TestWithParam<ChoicesRow> {};

TEST_P(CartLineChoices, ListEachChosenOptionThenTheNoteAndTheFallback)
{
    // The line has one group whose options come from the row; the note and the fallback are fields
    // of the line itself, so they can show with no option chosen at all.
    Product line = Product::empty();
    OptionGroup group;
    group.id = QStringLiteral("g");
    group.options = GetParam().options;
    line.selectedOptionGroups = {group};
    line.specialInstructions = QString::fromUtf8(GetParam().instructions);
    line.ifNotAvailableOption = QString::fromUtf8(GetParam().ifNotAvailable);
    EXPECT_EQ(SfrItemsListingWebController::cartLineOptionsText(line), QString::fromUtf8(GetParam().text));
}

// An option's price is multiplied by its quantity: 50 taken twice reads Rs. 100, and a quantity of
// 0 is read as 1. A free option says Free whatever its price, and an unavailable one adds nothing.
// A note of blanks and a fallback code that is not known add no line. Pieces are joined by a line
// break and a blank, so every piece after the first begins with that blank.
INSTANTIATE_TEST_SUITE_P(
    Rows, CartLineChoices,
    ::testing::Values(
        ChoicesRow{"APaidOptionTimesItsQuantity", {webOption("Cheese", 50, 2)}, "", "", "× 2 Cheese (Rs. 100)"},
        ChoicesRow{"QuantityZeroCountsOnce", {webOption("Cheese", 50, 0)}, "", "", "× 1 Cheese (Rs. 50)"},
        ChoicesRow{"AFreeOptionSaysFree", {webOption("Onions", 30, 1, true)}, "", "", "× 1 Onions (Free)"},
        ChoicesRow{"AnUnavailableOptionIsLeftOut", {webOption("Olives", 40, 1, false, false)}, "", "", ""},
        ChoicesRow{
            "TheShownNameWins", {webOption("chs", 50, 1, false, true, "Extra cheese")}, "", "", "× 1 Extra cheese (Rs. 50)"},
        ChoicesRow{"TheNoteAndTheFallback", {}, " no onions ", "call_me", "× Special: no onions\n × If not available: Call me"},
        ChoicesRow{"BlankNotesAndUnknownFallbacksAddNothing", {}, "   ", "whatever", ""},
        ChoicesRow{"OneALine",
                   {webOption("Cheese", 50, 1), webOption("Naan", 100, 2)},
                   "",
                   "remove",
                   "× 1 Cheese (Rs. 50)\n × 2 Naan (Rs. 200)\n × If not available: Remove it from my order"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the controller on the one cart ----

// The storefront's page on screen for the fixture's controller, and its cart's line list once it
// holds the one line; null (with the failure said) otherwise.
class WebStorefrontPage : public WebStorefront {
protected:
    // Call make() and put one line in the cart before this. It returns a pointer, and a fatal
    // googletest assertion may stand only in a function returning void, so it records a plain
    // failure and returns null; callers must assert on the result before using it.
    QListView* pageWithOneCartLine()
    {
        // The lambda holds its own copy of the controller's pointer, so the page is built for this
        // controller whatever the fixture's member holds later.
        auto c = controller;
        showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
        settle();
        auto* lines = find<QListView>(QStringLiteral("webCartLines"));
        if (!lines || lines->model()->rowCount() != 1) {
            ADD_FAILURE() << "the cart does not list one line";
            return nullptr;
        }
        return lines;
    }
};

TEST_F(WebStorefront, TaxesEachTaxedLinesUnitPriceWithItsOptionsBeforeAnyDiscountAsThePhoneDoes)
{
    // 16 % in cash, cut to a whole unit, on the taxed lines as priced: a discount does not lower it.
    const auto tikka = [](int64_t optionPrice, bool free, bool taxed) {
        // Starts from the product with a required group and swaps that group's options for a
        // single one, so the price of the option, its being free and the product's being taxed are
        // the only things that vary between rows.
        Product p = webOptioned();
        p.taxApplied = taxed;
        p.optionGroups.front().options = {webOption("Roll paratha", optionPrice, 1, free)};
        return p;
    };
    // The tax text holds the amount and the rate together, because the panel shows both in one
    // label. Amounts are cut and not rounded: 16 % of 1,670 is 267.2 and reads 267.
    const struct {
        const char* name;
        Product product;
        int64_t quantity;
        int64_t discount; // a discount the restaurant gave
        const char* subTotal;
        const char* tax;
    } rows[] = {
        // 1,550 + 120: 267.2 on the unit price with the roll (the selling price alone gives 248).
        {"a paid option", tikka(120, false, true), 1, 0, "Rs. 1670", "267 (16%)"},
        // 2 × (1,375 + 75) = 2,900: 464 (the selling prices alone give 440).
        {"2,900 with options", [&] { Product p = tikka(75, false, true); p.sellingPrice = 1375; return p; }(), 2, 0,
         "Rs. 2900", "464 (16%)"},
        {"a free option", tikka(120, true, true), 1, 0, "Rs. 1550", "248 (16%)"},
        // The panel names the rate beside a tax of nothing too.
        {"a line without tax", tikka(120, false, false), 2, 0, "Rs. 3340", "0 (16%)"},
        // 290 off 2,900: still 464 (417 were the discount taken off the base).
        {"a discount leaves the taxed base", [&] { Product p = tikka(75, false, true); p.sellingPrice = 1375; return p; }(), 2,
         290, "Rs. 2900", "464 (16%)"},
    };
    // One controller serves the whole table, so what it might remember from one row would show in
    // the next. The cart is emptied at the start of each row.
    make();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StorefrontCart cart;
        cart.clear();
        // A copy of the product's group with its options marked as selected: the cart is handed
        // the chosen groups apart from the product, and the product's own group stays unmarked.
        OptionGroup chosen = row.product.optionGroups.front();
        for (OptionItem& o : chosen.options)
            o.isSelected = true;
        cart.addConfigured({row.product, {chosen}, row.quantity});
        // The discount is written straight into the order and not through a voucher, so the
        // recalculation meets a discount it did not work out itself. A row without one writes
        // NONE, which also wipes the type left by the row before.
        OnlineOrderUtil::getInstance().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
            box.order.cart.discount = row.discount;
            box.order.cart.discountType = row.discount > 0 ? QStringLiteral("PERCENTAGE") : QStringLiteral("NONE");
        });
        controller->setUpOrderCalculations();
        EXPECT_EQ(controller->summary.subTotalText.value(), QString::fromLatin1(row.subTotal));
        EXPECT_EQ(controller->summary.taxAmountText.value(), QString::fromLatin1(row.tax));
        // The order is read as well as the panel: the two are separate copies of the figures, and
        // the order's is the one the rest of the program carries on with.
        Cart held = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
        EXPECT_EQ(QString::number(held.taxCalculatedAmount) + QStringLiteral(" (16%)"), QString::fromLatin1(row.tax))
            << "the order carries the tax the panel shows";
        // Products plus tax plus the delivery charge of 150, less the discount. For the last row
        // that is 2,900 + 464 + 150 - 290 = 3,224, so the discount lowers the total but not the
        // tax.
        EXPECT_EQ(held.cartGrandTotalAmount, held.productsTotalAmount + held.taxCalculatedAmount + 150 - row.discount);
    }
    // Once the large-window storefront has closed, the phone's cart prices the same basket alike.
    controller->close();
    // The cart left by the last row is still in the shared order, since closing the controller
    // does not empty it. Recomputing it through the phone's cart must therefore give 464 again.
    const storefront::CartTotals phone = StorefrontCart().recompute();
    EXPECT_EQ(phone.tax, 464);
    EXPECT_EQ(phone.grandTotal, 2900 + 464 + 150 - 290);
    controller.reset();
}

// The panel keeps no tax of its own between recalculations: with the products total unchanged, a
// tax worked out before would be stale the moment the payment method, the rate or the taxed lines
// change under it, so every recalculation taxes the lines as they are now.
TEST_F(WebStorefront, TheTaxIsWorkedOutAgainWhateverTheProductsTotal)
{
    make();
    ASSERT_EQ(controller->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    // Makes one change to the order, recalculates and returns the tax label. The parameter is
    // generic so that both a bare lambda and the std::function held in the rows can be passed.
    const auto recalculated = [&](auto change) {
        OnlineOrderUtil::getInstance().orderInProgress.update(change);
        controller->setUpOrderCalculations();
        return controller->summary.taxAmountText.value();
    };
    using Box = OnlineOrderUtil::OrderBox;
    EXPECT_EQ(recalculated([](Box&) {}), QStringLiteral("104 (16%)")); // 16 % of 650
    // The changes pile up on one order, so the order of the rows matters. Paying by card at 5 % of
    // 650 gives 32.5, cut to 32. Going back to cash finds the 16 % rate still there, and the last
    // row then lowers that rate to 10 %, which gives 65.
    const struct {
        const char* name;
        std::function<void(Box&)> change;
        const char* tax;
    } rows[] = {
        {"paid by card at 5 %", [](Box& b) { b.order.cart.taxOnCardOrBankTransfer = Decimal::fromInt(5); b.order.paymentMethod = QStringLiteral("CREDIT_CARD"); }, "32 (5%)"},
        {"back to cash", [](Box& b) { b.order.paymentMethod = QStringLiteral("CASH"); }, "104 (16%)"},
        {"the cash rate changed", [](Box& b) { b.order.cart.salesTaxOnCash = Decimal::fromInt(10); }, "65 (10%)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(recalculated(row.change), QString::fromLatin1(row.tax));
        // The products total stays at 650 throughout. That is the point of the table: the tax
        // moved while the one figure a shortcut might compare did not.
        EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.productsTotalAmount, 650);
    }
}

TEST_F(WebStorefront, TheCartPanelsPlusPricesAtOnceAndBringsTheCatalogueInStepOnce300MsAfterABurst)
{
    make();
    ASSERT_EQ(controller->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    ASSERT_EQ(controller->handlePlusClick(drink), VkSfrRestaurantsItemsListingMobController::Plus::added);
    EXPECT_EQ(controller->summary.subTotalText.value(), QStringLiteral("Rs. 830"));
    // Taken after the two cards were added, since those presses may move the revision themselves.
    // From here on only the delayed synchronisation should move it.
    const int64_t revision = controller->cartRevision.value();
    // The panel's plus works on a cart line's id, while the menu card's plus above takes the
    // product. The first press starts the wait, and the second one, 100 ms later, must start it
    // again.
    controller->handlePlusClickRightPanel(lineOf(burger));
    settle(100ms);
    controller->handlePlusClickRightPanel(lineOf(drink));
    // The panel's own figures follow at once: 2 × 650 + 2 × 180, 16 % tax of 1660 (265.6, cut to
    // 265 online), delivery 150.
    EXPECT_EQ(controller->summary.subTotalText.value(), QStringLiteral("Rs. 1660"));
    EXPECT_EQ(controller->summary.taxAmountText.value(), QStringLiteral("265 (16%)"));
    EXPECT_EQ(controller->summary.grandTotalText.value(), QStringLiteral("Rs. 2075"));
    EXPECT_EQ(controller->summary.taxLabel.value(), QStringLiteral("Sales Tax"));
    // This is 399 ms after the first press and 299 ms after the second. A wait counted from the
    // first press would have ended 99 ms ago, so an unchanged revision shows that the second press
    // restarted it.
    settle(299ms);
    EXPECT_EQ(controller->cartRevision.value(), revision) << "the catalogue waits for the burst to end";
    EXPECT_EQ(controller->pendingSyncIds().size(), 2u) << "both cards touched in the burst";
    // Carries the clock to 301 ms after the last press, just past the wait. The revision must have
    // moved, the list of waiting ids must be empty, and the cards must count two of each.
    settle(2ms);
    EXPECT_GT(controller->cartRevision.value(), revision);
    EXPECT_TRUE(controller->pendingSyncIds().isEmpty());
    EXPECT_EQ(controller->getItemCartCount(burger), 2);
    EXPECT_EQ(controller->getItemCartCount(drink), 2);
}

TEST_F(WebStorefront, MinusAtOneAsksFirstAndTheVoucherComesOffBeforeTheAnswer)
{
    make();
    controller->handlePlusClick(burger);
    // Built from the empty promo so that the fields not named here have their neutral values. In
    // these tests type 01 with a discount of 100 takes Rs. 100 off, not a percentage.
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.id = QStringLiteral("promo-1");
    promo.code = QStringLiteral("SAVE100");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 100;
    ASSERT_TRUE(controller->applyPromoToCurrentOrder(promo));
    EXPECT_TRUE(controller->isPromoApplied.value());
    EXPECT_EQ(controller->summary.voucherCode.value(), QStringLiteral("SAVE100"));
    const QString line = lineOf(burger);

    // The answer must be set before the press, because the popup of this fixture reads it when the
    // controller asks. No dialog is drawn; the popup only counts the question.
    popups->confirmAnswer = false;
    controller->handleMinusClickRightPanel(line);
    settle();
    EXPECT_EQ(popups->confirms, 1);
    EXPECT_EQ(controller->cartLines.value().size(), 1u) << "a cancelled delete keeps the line";
    // Dropping the voucher is not undone by a cancelled delete. The line stays, but the customer
    // has to apply the code again.
    EXPECT_FALSE(controller->isPromoApplied.value()) << "the voucher came off with the press, before the answer";
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.discountType, QStringLiteral("NONE"));
    // 650, tax 104, delivery 150, nothing off.
    EXPECT_EQ(controller->summary.grandTotalText.value(), QStringLiteral("Rs. 904"));

    // The cancelled press took the voucher off, so it is applied once more; otherwise the check
    // after the confirmed delete would pass without anything having been dropped.
    ASSERT_TRUE(controller->applyPromoToCurrentOrder(promo));
    popups->confirmAnswer = true;
    controller->handleMinusClickRightPanel(line);
    settle();
    // The count runs over the whole test: one question for the cancelled press and one for this
    // one.
    EXPECT_EQ(popups->confirms, 2);
    EXPECT_TRUE(controller->cartLines.value().empty());
    EXPECT_FALSE(controller->isPromoApplied.value()) << "a changed cart drops its voucher";
    EXPECT_EQ(controller->summary.subTotalText.value(), QStringLiteral("Rs. 0"));
}

TEST_F(WebStorefront, AQuantityChangeDropsTheVoucherAndTheTotalsAreWorkedOutWithoutIt)
{
    make();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(burger);
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.id = QStringLiteral("promo-1");
    promo.code = QStringLiteral("SAVE100");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 100;
    ASSERT_TRUE(controller->applyPromoToCurrentOrder(promo));
    // The amount the voucher takes off is kept by the controller apart from the summary's text, so
    // both are read before and after the change.
    EXPECT_EQ(controller->promoDiscount.value(), 100);
    // Kept only to be printed if the last check fails, where it shows whether the total moved at
    // all.
    const QString before = controller->summary.grandTotalText.value();
    // The press does two things in one go: it drops the voucher and raises the quantity to three.
    // Nothing is awaited afterwards, so the totals must already be worked out without the discount
    // when the call returns.
    controller->handlePlusClickRightPanel(lineOf(burger));
    EXPECT_FALSE(controller->isPromoApplied.value());
    EXPECT_EQ(controller->promoDiscount.value(), 0);
    EXPECT_EQ(controller->summary.discountText.value(), QStringLiteral("Rs. 0"));
    // 3 × 650 = 1950, tax 312, delivery 150.
    EXPECT_EQ(controller->summary.grandTotalText.value(), QStringLiteral("Rs. 2412")) << before.toStdString();
}

// The second tap comes at 1,500 ms and must not prolong the light. At 2,990 ms it is still on, and
// at 3,010 ms it is off. Had the second tap started the three seconds anew, the light would have
// lasted until 4,500 ms.
TEST_F(WebStorefront, TheSummaryIsLitForThreeSecondsFromTheFirstTap)
{
    make();
    controller->highlightSummaryForAWhile();
    EXPECT_TRUE(controller->isSummaryHighlighted.value());
    settle(1500ms);
    controller->highlightSummaryForAWhile();
    settle(1490ms);
    EXPECT_TRUE(controller->isSummaryHighlighted.value());
    settle(20ms);
    EXPECT_FALSE(controller->isSummaryHighlighted.value()) << "three seconds after the first tap";
}

// The refusals are met in turn on one controller: first the empty cart, then the signed-out
// customer, then a checkout already open. An empty cart must not even ask for a sign-in, which is
// why the sign-in count is read in the first step too.
TEST_F(WebStorefront, TheCheckoutIsRefusedEmptyAsksASignedOutCustomerToSignInAndOpensOnceAtATime)
{
    make();
    controller->proceedToCheckout();
    settle();
    EXPECT_EQ(popups->checkouts, 0) << "an empty cart goes nowhere";
    EXPECT_EQ(signIn->opened, 0);

    controller->handlePlusClick(burger);
    controller->proceedToCheckout();
    settle();
    EXPECT_EQ(popups->checkouts, 0);
    EXPECT_EQ(signIn->opened, 1) << "a signed-out customer signs in first";

    signInCustomer();
    controller->proceedToCheckout();
    // A short wait, so the press has reached the popup while the fixture's checkout is still open.
    // That popup closes by itself on the virtual clock, within the 1,000 ms waited further down.
    settle(100ms);
    EXPECT_TRUE(controller->isCheckoutOpen.value());
    controller->proceedToCheckout();
    settle(100ms);
    // The count stays at one after two presses. The flag isCheckoutOpen is what the view can
    // follow, and it has to fall again when the popup closes or the button would stay dead.
    EXPECT_EQ(popups->checkouts, 1) << "a second press while it is open does nothing";
    settle(1000ms);
    EXPECT_FALSE(controller->isCheckoutOpen.value());
    controller->proceedToCheckout();
    settle();
    EXPECT_EQ(popups->checkouts, 2) << "once closed it opens again";
    // Closed before the test ends, so no press is left waiting on the clock.
    settle(1000ms);
    EXPECT_FALSE(controller->isCheckoutOpen.value());
}

// An empty cart totals the area's delivery charge; its checkout button stays enabled and a tap
// says to choose products first, opening nothing. The first line goes on to the checkout, its
// products and tax added to the same charge.
// A restaurant closed for the moment keeps "Confirm payment and address" offered, with no note over
// it: a tap opens the checkout, which is where a closed restaurant is refused.
TEST_F(WebStorefront, WhileTheRestaurantIsClosedTheCheckoutButtonOpensTheCheckoutWhichJudgesIt)
{
    installToastCard(host(), [] { return true; });
    Business closed = webRestaurant();
    // The flag is set before make(), so the controller and its page know the restaurant as closed
    // from the start.
    closed.isTemporarilyClosed = true;
    make(closed);
    signInCustomer();
    // The cart is filled directly and not through the controller, so the controller has to be told
    // to recalculate before its page shows the right figures.
    StorefrontCart().quickAdd(burger);
    controller->setUpOrderCalculations();
    QWidget* page = showStorefrontAt(QSize(1280, 800));
    auto* button = find<QPushButton>(QStringLiteral("webConfirmPayment"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("webOrderingNotice")), nullptr) << "no note over the button";
    click(QStringLiteral("webConfirmPayment"));
    settle();
    EXPECT_EQ(popups->checkouts, 1);
    // Lets the checkout close, so its wait does not outlive the test.
    settle(1000ms);
}

TEST_F(WebStorefront, AnEmptyCartTotalsItsDeliveryChargeAndItsCheckoutButtonAsksForProducts)
{
    installToastCard(host(), [] { return true; });
    make();
    signInCustomer();
    showStorefrontAt(QSize(1280, 800));
    auto* button = find<QPushButton>(QStringLiteral("webConfirmPayment"));
    auto* total = find<QLabel>(QStringLiteral("webGrandTotal"));
    ASSERT_TRUE(button && total);
    // Rows must stand in rising order of burgers, since the loop below only adds. The empty cart
    // already totals 150, and one burger gives 650 + 104 + 150 = 904.
    const struct {
        const char* name;
        int burgers;
        const char* total; // 650 a burger, 16 % tax, delivery 150
        const char* delivery;
        const char* tax; // the tax row names the rate at nothing too
        bool offered;
    } rows[] = {
        {"empty", 0, "Rs. 150", "Rs. 150", "0 (16%)", true},
        {"one burger", 1, "Rs. 904", "Rs. 150", "104 (16%)", true},
        {"two burgers", 2, "Rs. 1658", "Rs. 150", "208 (16%)", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        while (controller->getItemCartCount(burger) < row.burgers)
            controller->handlePlusClick(burger);
        settle();
        EXPECT_EQ(total->text(), QString::fromLatin1(row.total));
        EXPECT_EQ(controller->summary.deliveryChargesText.value(), QString::fromLatin1(row.delivery));
        EXPECT_EQ(find<QLabel>(QStringLiteral("webTax"))->text(), QString::fromLatin1(row.tax));
        EXPECT_EQ(button->isEnabled(), row.offered);
        // The press belongs to the empty row alone. With a burger in the cart the customer is
        // signed in, so the same press would open the checkout.
        if (row.burgers == 0) {
            screenshot(QStringLiteral("storefront_web_empty_cart_1280x800"));
            click(QStringLiteral("webConfirmPayment"));
            // The toast is drawn by the window's overlay host and is no child of the page, so it
            // is reached through the probe. The cast to the card's type is what gives access to
            // its message.
            auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
            EXPECT_EQ(card->message(), QStringLiteral("Please select products and then proceed"));
            EXPECT_EQ(popups->checkouts, 0) << "an empty cart opens no checkout";
        }
    }
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.deliveryCharges, 150)
        << "the area's charge is kept for when there is something to deliver";
}

// The cart panel's marks and links as drawn at 1280 × 800: the delivery card's scooter and the
// applied voucher's ticket in their tinted squares, "Voucher applied!" in green after its green
// check, and the panel's and header's links as underlined text without a button's frame (the
// pixel at a link's top edge is the ground just above it).
TEST_F(WebStorefront, TheCartPanelsMarksStandInTheirSquaresAndItsLinksAreUnderlinedTextAlone)
{
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    PromoCode promo;
    promo.id = QStringLiteral("promo-1");
    promo.code = QStringLiteral("SAVE200");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 200;
    // applyVoucher gives nothing when it accepts the voucher and something when it refuses, so
    // success is a false value here. The controller's applyPromoToCurrentOrder answers the other
    // way round, with true for success.
    ASSERT_FALSE(StorefrontCart().applyVoucher(promo));
    // The voucher went into the cart behind the controller's back; this call brings the panel's
    // voucher card and figures in step before the page is shown.
    controller->setUpOrderCalculations();
    QWidget* page = showStorefrontAt(QSize(1280, 800));
    settle();
    const struct {
        const char* name;
        int side;
    } squares[] = {{"webDeliveryIcon", 45}, {"webVoucherIcon", 40}};
    for (const auto& square : squares) {
        SCOPED_TRACE(square.name);
        auto* mark = find<QLabel>(QString::fromLatin1(square.name));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->size(), QSize(square.side, square.side));
        EXPECT_FALSE(mark->pixmap().isNull()) << "the square holds its icon";
    }
    // The header's marks are the kit's icons beside their words: where the order goes, the
    // clock and the scooter of the delivery row, "More info" and "Open in Map".
    for (const char* name : {"webLocationIcon", "webDeliveryTimeIcon", "webDeliveryChargeIcon"}) {
        auto* mark = find<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_FALSE(mark->pixmap().isNull()) << name;
    }
    // These two are buttons, so their icon and their words are separate properties. Checking the
    // text for equality also shows that no pictograph has been put into the words.
    const std::pair<const char*, const char*> iconLinks[] = {{"webMoreInfo", "More info"}, {"webOpenInMap", "Open in Map"}};
    for (const auto& [name, words] : iconLinks) {
        auto* link = find<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->text(), QString::fromLatin1(words));
        EXPECT_FALSE(link->icon().isNull()) << name;
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("webDeliveryCharge"))->text(), QStringLiteral("Rs. 150"));
    // Every mark of the header is one of the kit's icons, the rating's orange star too.
    EXPECT_EQ(testsupport::pictographTexts(page), QStringList());
    auto* star = find<QLabel>(QStringLiteral("webRatingStar"));
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->pixmap().isNull());
    auto* applied = find<QLabel>(QStringLiteral("webVoucherApplied"));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->text(), QStringLiteral("Voucher applied!"));
    // Qt settles a widget's style when it is first shown or polished. Polishing here makes sure
    // the palette read on the next line is the one drawn with.
    applied->ensurePolished();
    EXPECT_EQ(applied->palette().color(QPalette::WindowText).rgba(), 0xFF15803Du);
    // The header's links at the page's top; the panel's at its foot, in sight at the page's end.
    QScrollBar* bar = find<QScrollArea>(QStringLiteral("webPageScroll"))->verticalScrollBar();
    // The page is taller than the window, so no single picture holds all the links. They are
    // grouped by the scroll position at which they can be seen, and a picture is taken at each.
    const struct {
        bool atEnd;
        std::vector<const char*> links;
    } views[] = {{false, {"webBreadcrumbBack", "webReviews", "webMoreInfo", "webOpenInMap"}},
                 {true, {"webSeeSummary", "webRemoveVoucher"}}};
    for (const auto& view : views) {
        bar->setValue(view.atEnd ? bar->maximum() : 0);
        settle();
        // Taken after scrolling and settling, once for the view, and shared by its links. The
        // picture may have more pixels than the page has points, hence the factor applied when a
        // colour is read.
        const QImage shot = page->grab().toImage();
        for (const char* name : view.links) {
            SCOPED_TRACE(name);
            auto* link = find<QPushButton>(QString::fromLatin1(name));
            ASSERT_NE(link, nullptr);
            ASSERT_TRUE(link->isVisible());
            EXPECT_TRUE(link->font().underline());
            // The middle of the link's upper edge, in the page's coordinates, and a point two
            // above it. A frame would colour the edge differently from the ground above, while
            // plain text leaves the two alike; the underline lies far below both.
            const QPoint top = link->mapTo(page, QPoint(link->width() / 2, 0));
            const QPoint above = top - QPoint(0, 2);
            ASSERT_TRUE(shot.rect().contains(top) && shot.rect().contains(above));
            EXPECT_EQ(shot.pixelColor(top * shot.devicePixelRatio()), shot.pixelColor(above * shot.devicePixelRatio()))
                << "no frame line along the link's top";
        }
    }
    screenshot(QStringLiteral("storefront_web_cart_marks_1280x800"));
}

// The popular group's heading carries a red flame drawn as the kit's icon (no emoji character):
// red stands before the popular heading's title and before no other group's title.
TEST_F(WebStorefront, ThePopularGroupsHeadingCarriesARedFlame)
{
    burger.isPopular = true;
    make();
    showStorefrontAt(QSize(1280, 800));
    settle();
    auto* list = find<QListView>(QStringLiteral("webMenuList"));
    ASSERT_NE(list, nullptr);
    const QImage shot = list->viewport()->grab().toImage();
    const QColor red = AppColors::instance().danger;
    // Counts the points of an area that are close to the theme's danger red, allowing 40 on each
    // channel because the icon's edges are blended with the ground. Rows are held within the
    // picture, and points are scaled to its pixels before reading.
    const auto redIn = [&](const QRect& area) {
        int count = 0;
        for (int y = std::max(0, area.top()); y <= std::min(shot.height() / int(shot.devicePixelRatio()) - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= area.right(); ++x) {
                const QColor at = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                if (std::abs(at.red() - red.red()) < 40 && std::abs(at.green() - red.green()) < 40 && std::abs(at.blue() - red.blue()) < 40)
                    ++count;
            }
        return count;
    };
    const struct {
        const char* title;
        bool flame;
    } headings[] = {{"Popular", true}, {"Burgers", false}};
    // The model is reached as its typed source, so a row can be told to be a heading by its kind.
    // Going by the text alone could also hit a card that carries the same words.
    const auto* rows = dynamic_cast<const fw::RowSource<sfweb::WebCatalogueRow>*>(list->model());
    ASSERT_NE(rows, nullptr);
    for (const auto& heading : headings) {
        SCOPED_TRACE(heading.title);
        QModelIndex at;
        // Stops at the first heading with the title. An index that is still invalid means there is
        // none, and the assertion after the loop fails before any rectangle is asked for.
        for (int row = 0; row < list->model()->rowCount() && !at.isValid(); ++row) {
            const sfweb::WebCatalogueRow* shown = rows->rowAt(row);
            if (shown && shown->kind == sfweb::WebRowKind::heading && shown->title == QString::fromLatin1(heading.title))
                at = list->model()->index(row, 0);
        }
        ASSERT_TRUE(at.isValid());
        const QRect r = list->visualRect(at);
        // Looks at a patch 30 wide and 34 high at the left end of the heading, where a flame would
        // stand before the title. More than 20 red points make a flame, so a few stray blended
        // points do not.
        EXPECT_EQ(redIn(QRect(r.left(), r.top() + 6, 30, 34)) > 20, heading.flame);
    }
    screenshot(QStringLiteral("storefront_web_popular_flame_1280x800"));
}

// A sign-in completed from the storefront names the order's delivery address after the profile
// in use (the customer, or the business they act for), gives an address
// without an id a fresh one, and leaves an address already naming someone and a number as it
// was; the storefront's top bar and the held address follow.
TEST_F(WebStorefront, ASignInNamesTheDeliveryAddressAfterTheProfileInUse)
{
    make();
    User user;
    user.id = QStringLiteral("usr-customer-004");
    user.name = QStringLiteral("Sana Customer");
    user.phoneNo = QStringLiteral("3001110004");
    Business owner = Business::empty(BusinessConfigDefaults::builtIn());
    owner.id = QStringLiteral("biz-owner-9");
    owner.name = QStringLiteral("Tide Kitchen");
    owner.phoneNo = QStringLiteral("3005550009");
    // The rows vary the profile in use and what the address already holds. The last row has both a
    // name and a number, so nothing is filled in: the name stays, and the link to a profile stays
    // empty too.
    const struct {
        const char* name;
        const char* profile;
        const char* fullName; // given to the address
        const char* contactNo;
        const char* id;
        const char* wantName;
        const char* wantContact;
        const char* wantLinked;
    } rows[] = {
        {"the customer", "user", "", "", "adr-7", "Sana Customer", "3001110004", "usr-customer-004"},
        {"the business", "business", "", "", "adr-7", "Tide Kitchen", "3005550009", "biz-owner-9"},
        {"an address without an id", "user", "", "", "", "Sana Customer", "3001110004", "usr-customer-004"},
        {"already named with a number", "user", "Ali Raza", "3331234567", "adr-7", "Ali Raza", "3331234567", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, because handling a completed sign-in may change the session, and
        // the profile chosen by the row before would otherwise carry over.
        Session::storeLoggedInUser(user);
        Session::userLoginInState().set(true);
        const QString profile = QString::fromLatin1(row.profile);
        if (profile == SharedPrefQuery::kBusiness)
            SharedPrefQuery::setBusinessAsDefault(owner);
        else
            SharedPrefQuery::setUserAsDefault();
        ShippingAddress given = ShippingAddress::empty();
        given.id = QString::fromLatin1(row.id);
        given.fullName = QString::fromLatin1(row.fullName);
        given.contactNo = QString::fromLatin1(row.contactNo);
        given.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
        // The address has to be in the order before the sign-in is reported, since the handler
        // completes the address it finds there. The same handler is then judged by what the order
        // holds afterwards.
        OnlineOrderUtil::getInstance().orderInProgress.update(
            [&](OnlineOrderUtil::OrderBox& box) { box.order.shippingAddress = given; });
        controller->onLoginOrSignUpProcessCompleted();
        const ShippingAddress sent = OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress;
        EXPECT_EQ(sent.fullName, QString::fromLatin1(row.wantName));
        EXPECT_EQ(sent.contactNo, QString::fromLatin1(row.wantContact));
        EXPECT_EQ(sent.linkedWithId, QString::fromLatin1(row.wantLinked));
        EXPECT_EQ(sent.address, given.address);
        // A fresh id cannot be foretold, so it is only asked to be there. An id that was given
        // must come back untouched, or the address would lose its identity.
        if (given.id.isEmpty()) {
            EXPECT_FALSE(sent.id.isEmpty()) << "a fresh id";
        } else {
            EXPECT_EQ(sent.id, given.id);
        }
        // Only the rows where something was filled in are checked against the top bar and the held
        // address.
        if (given.fullName.isEmpty() || given.contactNo.isEmpty()) {
            EXPECT_EQ(controller->shippingAddress.value().fullName, sent.fullName) << "the top bar's address follows";
            EXPECT_EQ(OnlineOrderUtil::getInstance().onlineShippingAddress.value().id, sent.id);
        }
    }
}

// The customer signed in from the storefront bills the order under their name split once: the
// first word, then the rest; never the whole name twice.
TEST_F(WebStorefront, ASignInBillsTheOrderUnderTheFirstWordAndTheRestOfTheName)
{
    make();
    // The name is trimmed and cut at its first gap only: "  Ali Raza Khan " gives Ali and Raza
    // Khan. A single word leaves the last name empty and does not repeat the first.
    const struct {
        const char* name;
        const char* first;
        const char* last;
    } rows[] = {
        {"Sana Customer", "Sana", "Customer"},
        {"Sara", "Sara", ""},
        {"  Ali Raza Khan ", "Ali", "Raza Khan"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        User user;
        user.id = QStringLiteral("usr-customer-004");
        user.name = QString::fromLatin1(row.name);
        user.address = QStringLiteral("House 12, Street 5");
        Session::storeLoggedInUser(user);
        Session::userLoginInState().set(true);
        // The billing address is written by the same handler as the delivery address, from the
        // stored user. The user must therefore be stored and marked as signed in before the call.
        controller->onLoginOrSignUpProcessCompleted();
        const BillingAddress billed = OnlineOrderUtil::getInstance().orderInProgress.value().order.billingAddress;
        EXPECT_EQ(billed.firstName, QString::fromLatin1(row.first));
        EXPECT_EQ(billed.lastName, QString::fromLatin1(row.last));
        EXPECT_EQ(billed.address, user.address);
    }
}

// A cart line's edit offers what the chosen tab lists of the line's product: every size of a
// product with sizes, the product itself otherwise; on a tab that does not list it, the line's
// own product alone.
TEST_F(WebStorefront, ALinesEditOffersTheSizesTheChosenTabListsOrTheLinesProductAlone)
{
    make();
    // Two sizes as separate products: their ids share the part before the underscore, and the loop
    // below gives them one category and one base name, so they read as sizes of one Margherita.
    Product small = webProduct("prd-050_v1", "Size(Small)", 900);
    Product medium = webProduct("prd-050_v2", "Size(Medium)", 1200);
    for (Product* size : {&small, &medium}) {
        size->categoryId = QStringLiteral("cat-pizza");
        size->baseCatalogProductName = QStringLiteral("Margherita");
    }
    Product tea = webProduct("prd-030", "Iced Tea", 200);
    tea.categoryId = QStringLiteral("cat-drinks");
    // Files the products under three categories. The tabs used below are named after them, with
    // the prefix "sub:sub-" before the category's id.
    sftest::fileMenu(*controller, {burger, small, medium, tea}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                                                                 {QStringLiteral("cat-pizza"), QStringLiteral("Pizza")},
                                                                 {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
    StorefrontCart cart;
    // Adding gives back the line's id, which is needed to find the line again and is also the id
    // its product carries when the edit falls back on it.
    const QString mediumLine = cart.addConfigured({medium, {}, 1});
    const QString burgerLine = cart.addConfigured({burger, {}, 1});
    // Looks the line up again at every call through a new cart object, since such objects share
    // the one order. The pointer is followed without a check, so the line must exist; the loop
    // asserts that first.
    const auto offered = [&](const QString& lineId) {
        QStringList ids;
        for (const Product& p : controller->editCandidatesOf(*StorefrontCart().line(lineId)))
            ids << p.id;
        return ids;
    };
    // The expected ids tell the two sources apart. Products listed by the tab appear under their
    // menu ids, as prd-050_v1 and prd-050_v2, while the fallback is the line's own product and
    // appears under the line's id.
    const struct {
        const char* name;
        QString tab;
        QString line;
        QStringList ids;
    } rows[] = {
        {"a size, all", ShopFromRestaurantBaseController::kAll, mediumLine, {"prd-050_v1", "prd-050_v2"}},
        {"a size, its tab", QStringLiteral("sub:sub-cat-pizza"), mediumLine, {"prd-050_v1", "prd-050_v2"}},
        {"a size, another tab", QStringLiteral("sub:sub-cat-drinks"), mediumLine, {mediumLine}},
        {"a plain product, all", ShopFromRestaurantBaseController::kAll, burgerLine, {"prd-001"}},
        {"a plain product, another tab", QStringLiteral("sub:sub-cat-drinks"), burgerLine, {burgerLine}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(StorefrontCart().line(row.line), nullptr);
        // The tab is chosen before the candidates are asked for, because they depend on the tab in
        // force and not on the line alone.
        controller->onSubCategoryClick(row.tab, false);
        EXPECT_EQ(offered(row.line), row.ids);
    }
    // Chooses a tab that lists no pizza, then goes through the edit itself and not just its list
    // of candidates. One product offered shows that the edit uses the same rule.
    controller->onSubCategoryClick(QStringLiteral("sub:sub-cat-drinks"), false);
    controller->editCartLine(mediumLine);
    settle();
    ASSERT_EQ(popups->choices.size(), 1u);
    EXPECT_EQ(popups->choices.front().size(), 1u) << "the edit's page offers what the tab gives";
}

// "… is a little too far from selected location": the restaurant's name in its title, the question
// and one button, at most 800 wide; Escape or a press beside it leaves it open; its close control
// answers no, its button yes.
TEST_F(WebStorefront, TheTooFarDialogHasItsTitleAndOneButtonAndClosesOnlyByThemWithItsAnswer)
{
    // An empty page is enough, as the dialog stands over the window. The storefront controller is
    // not needed for it.
    showPage([] { return new QWidget; });
    window()->resize(1280, 800);
    // The program's own popups, which draw real dialogs. The local name hides the fixture's
    // member, whose popups only record the calls and give prepared answers.
    auto popups = SfrRestaurantsItemsListingWebView::programPopups();
    const struct {
        const char* name;
        const char* press;
        bool browse;
    } rows[] = {{"the close control", "compactClose", false}, {"the button", "compactPrimaryButton", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Empty until the dialog is answered, so "not answered yet" can be told from a plain no.
        // The coroutine writes to it by reference, and it outlives the coroutine because the row
        // does not end before the answer is there.
        std::optional<bool> answer;
        // The popups and the answer are passed as parameters and not captured. Parameters are
        // stored in the coroutine's frame, whereas captures live in the lambda object, which is
        // gone by the time the coroutine resumes after its first wait.
        fw::spawn(
            [](std::shared_ptr<SfrStorefrontPopups> shown, std::optional<bool>& out) -> QCoro::Task<void> {
                auto asking = shown->browseOther(QStringLiteral("Demo Grill House"));
                out = co_await std::move(asking);
            }(popups, answer),
            QStringLiteral("test.browse_other"));
        settle(std::chrono::milliseconds(400));
        auto* dialog = find<QWidget>(QStringLiteral("webBrowseOtherDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_LE(dialog->width(), 800);
        EXPECT_GE(dialog->width(), 350);
        EXPECT_GE(dialog->height(), 200);
        // The dialog's texts are blocks of the kit's own type, so they are gathered by that type
        // and only where visible. They are compared as a set, without regard to their order.
        QStringList texts;
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if (const auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); block && w->isVisible())
                texts << block->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Demo Grill House is a little too far from selected location")))
            << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Do you wish to browse other restaurants with new location?")));
        // Its one button and its close control, nothing else to press.
        int buttons = 0;
        // The kit's button and Qt's buttons are counted separately. One of each means the dialog
        // has a single primary button and a single close control; a further button of either kind
        // would raise one of the counts.
        int controls = 0;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            buttons += dynamic_cast<CustomButtonNew*>(w) ? 1 : 0;
            controls += qobject_cast<QAbstractButton*>(w) ? 1 : 0;
        }
        EXPECT_EQ(buttons, 1);
        EXPECT_EQ(controls, 1) << "the close control";
        // Escape and the press beside the dialog come first, while it is open, and each is given
        // time to take effect. Had either closed it, the answer would have been filled in before
        // the row's own press.
        press(Qt::Key_Escape);
        settle(std::chrono::milliseconds(400));
        EXPECT_FALSE(answer.has_value()) << "Escape closed it";
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(10, 10));
        settle(std::chrono::milliseconds(400));
        EXPECT_FALSE(answer.has_value()) << "a press beside it closed it";
        // The row's field is a C string, so it is turned into a std::string to compare the
        // characters and not the pointers. The picture must be taken here, since the press that
        // follows closes the dialog.
        if (std::string(row.press) == "compactPrimaryButton")
            screenshot(QStringLiteral("storefront_web_too_far_1280x800"));
        click(QString::fromLatin1(row.press));
        settle(std::chrono::milliseconds(400));
        // A fatal check, because reading an empty optional on the next line would be undefined.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, row.browse);
    }
}

// The applied voucher's card: its code, the discount, and "Remove"; while the voucher is being
// taken off a spinner stands in its place and nothing there can be pressed; once off, the card
// gives way to "Apply a voucher".
TEST_F(WebStorefront, TheAppliedVoucherCardShowsASpinnerInPlaceOfRemoveWhileTheVoucherIsTakenOff)
{
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    PromoCode promo;
    promo.id = QStringLiteral("promo-1");
    promo.code = QStringLiteral("SAVE200");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 200;
    // A false result is success here, as the call reports a refusal. The recalculation after it is
    // what makes the card appear.
    ASSERT_FALSE(StorefrontCart().applyVoucher(promo));
    controller->setUpOrderCalculations();
    showStorefrontAt(QSize(1280, 800));
    auto* card = find<QWidget>(QStringLiteral("webVoucherCard"));
    auto* remove = find<QPushButton>(QStringLiteral("webRemoveVoucher"));
    auto* spinner = find<QWidget>(QStringLiteral("webRemovingVoucher"));
    ASSERT_TRUE(card && remove && spinner);
    // The state of being taken off normally passes at once, so the flag is set by hand to hold it
    // still. The voucher stays on the cart all the while, which is why code and amount must read
    // the same in the three states.
    const struct {
        const char* name;
        bool clearing;
        bool removeShown;
        bool spinnerShown;
    } states[] = {{"applied", false, true, false}, {"being taken off", true, false, true}, {"applied again", false, true, false}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        controller->isClearingPromo.set(state.clearing);
        settle();
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(find<QLabel>(QStringLiteral("webVoucherTitle"))->text(), QStringLiteral("SAVE200"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("webVoucherAmount"))->text(), QStringLiteral("- Rs. 200"));
        EXPECT_EQ(remove->isVisible(), state.removeShown);
        EXPECT_EQ(spinner->isVisible(), state.spinnerShown);
    }
    // From here the voucher is really removed. Nothing is awaited between the press and the
    // checks, so the card must have given way by the time the click returns.
    click(QStringLiteral("webRemoveVoucher"));
    EXPECT_FALSE(controller->isPromoApplied.value());
    EXPECT_FALSE(card->isVisible());
    auto* entry = find<QPushButton>(QStringLiteral("webApplyVoucher"));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral("Apply a voucher")) << "its ticket is an icon, not a character";
    EXPECT_FALSE(entry->icon().isNull());
}

// A chosen voucher is held against the customer's own uses and the code's total on the back end
// before it prices the cart: a code used up, or a count that cannot be read, is refused under
// "Error" and takes off the voucher the cart carried; a code with uses left is applied.
TEST_F(WebStorefront, AChosenVoucherIsCheckedAgainstItsUsesBeforeItIsApplied)
{
    // The customer's own count is filed under restaurant, code and customer, and the code's total
    // under restaurant and code alone. Both paths are built from the ids of this fixture, so a
    // voucher or customer with another id would need other replies.
    const std::string tracking = "/api/collections/promo_usage_tracking/docs/biz-demo-001_SAVE200_usr-customer-004";
    const std::string totals = "/api/collections/promo_code_usages/docs/biz-demo-001_SAVE200";
    // Wraps a document as the back end does: a null pointer becomes a reply saying that it does
    // not exist. That is a successful reply and means no uses yet, unlike a failed one.
    auto doc = [](const char* data) {
        return data ? std::string(R"({"exists":true,"data":)") + data + "}" : std::string(R"({"exists":false})");
    };
    // The voucher allows 2 uses for a customer and 10 in all. One use of two and three of ten
    // leaves room. Two of two is refused for the customer, and ten of ten for the code even though
    // this customer never used it. The last row answers with status 500, and its count of 0 must
    // not be believed.
    const struct {
        const char* name;
        int trackingStatus;
        const char* trackingDoc; // null: no document
        const char* totalsDoc;
        QString error;           // empty: applied
    } rows[] = {
        {"uses left", 200, R"({"usageCount":1})", R"({"totalUsageCount":3})", {}},
        {"never used", 200, nullptr, nullptr, {}},
        {"the customer's uses spent", 200, R"({"usageCount":2})", R"({"totalUsageCount":3})",
         QStringLiteral("Error: ") + TranslationKeys::textUserPromoLimitExceeded()},
        {"the code's uses spent", 200, R"({"usageCount":0})", R"({"totalUsageCount":10})",
         QStringLiteral("Error: ") + TranslationKeys::textPromocodeLimitExceed()},
        {"the count cannot be read", 500, R"({"usageCount":0})", nullptr,
         QStringLiteral("Error: ") + TranslationKeys::textInvalidPromoCode()},
    };
    // The counts are read from this test's back end, and the program's root comes back after.
    const QString root = UrlContants::V1_BASE();
    // The address of the back end is held for the whole process, and the client is reset so that
    // it is set up again with the new root.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    // Runs however the test ends, including when a fatal assertion leaves it early. Without it,
    // later tests in the same process would go on calling this back end. The saved root is three
    // characters longer than what rebinding takes, so those are cut off first.
    const auto restore = qScopeGuard([root] {
        UrlContants::rebindFromApiRoot(root.chopped(3));
        remote::V1DioClient::instance().reset();
    });
    signInCustomer();
    make();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(burger);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Forgets the requests of the rows before, so that the count read below is this row's
        // alone.
        backend().clearRequests();
        backend().on("GET", tracking, testsupport::ScriptedReply::json(row.trackingStatus, doc(row.trackingDoc)));
        backend().on("GET", totals, testsupport::ScriptedReply::json(200, doc(row.totalsDoc)));
        // An earlier voucher on the cart: a refused one takes it off.
        PromoCode earlier = PromoCode::empty(QTimeZone::utc());
        earlier.id = QStringLiteral("promo-0");
        earlier.code = QStringLiteral("SAVE50");
        earlier.discountTypeCode = QStringLiteral("01");
        earlier.discount = 50;
        earlier.maxOrderCountForSameUser = -1;
        // Put on directly, without the check against the back end. It gives a refusal something to
        // take off; otherwise the checks for "no voucher" would pass on an empty cart.
        ASSERT_TRUE(controller->applyPromoToCurrentOrder(earlier));
        PromoCode chosen = PromoCode::empty(QTimeZone::utc());
        chosen.id = QStringLiteral("promo-1");
        chosen.code = QStringLiteral("SAVE200");
        chosen.discountTypeCode = QStringLiteral("01");
        chosen.discount = 200;
        // These two limits are what the counts in the rows are measured against: at the limit
        // counts as spent, one below it does not.
        chosen.maxOrderCountForSameUser = 2;
        chosen.totalOrderUsingPromo = 10;
        // What the fixture's voucher chooser will give back. It must be set before
        // applyPromoCode() runs, because that call opens the chooser itself.
        popups->voucherAnswer = chosen;
        popups->errors.clear();
        testsupport::await(controller->applyPromoCode());
        settle();
        // Exactly one request, also in the row that fails, so a count that cannot be read is
        // refused at once and not asked for again.
        EXPECT_EQ(backend().requestsTo("GET", tracking).size(), 1u) << "the customer's own uses are read";
        if (row.error.isEmpty()) {
            EXPECT_TRUE(popups->errors.isEmpty()) << popups->errors.join(u'|').toStdString();
            EXPECT_TRUE(controller->isPromoApplied.value());
            EXPECT_EQ(controller->summary.voucherCode.value(), QStringLiteral("SAVE200"));
            EXPECT_EQ(controller->promoDiscount.value(), 200);
        } else {
            // The list is compared whole: one message and no second one, with the heading "Error"
            // before it.
            EXPECT_EQ(popups->errors, QStringList{row.error});
            EXPECT_FALSE(controller->isPromoApplied.value()) << "the earlier voucher is taken off";
            EXPECT_EQ(controller->promoDiscount.value(), 0);
            // 2 × 650 = 1300, tax 208, delivery 150, nothing off.
            EXPECT_EQ(controller->summary.grandTotalText.value(), QStringLiteral("Rs. 1658"));
        }
        // Leaves the two burgers but no voucher, so the next row starts from the same cart as this
        // one did.
        controller->clearPromoCodeIfExists();
    }
}

TEST_F(WebStorefront, APopularItemThatNeedsAChoiceOpensItsPageAndASimpleOneIsAdded)
{
    make();
    // The product from webOptioned() has a serving that must be chosen, so it cannot go into the
    // cart as it is.
    controller->handlePopularItemPlusClick(webOptioned());
    settle();
    ASSERT_EQ(popups->choices.size(), 1u);
    // The recorded choices are a list of page openings, each holding the products offered; the
    // first product of the first opening is the one pressed.
    EXPECT_EQ(popups->choices.front().front().id, QStringLiteral("prd-018"));
    EXPECT_TRUE(controller->cartLines.value().empty()) << "never added without its required serving";
    controller->handlePopularItemPlusClick(drink);
    settle();
    // Still one opening, the tikka's. The drink went in without a page.
    EXPECT_EQ(popups->choices.size(), 1u);
    EXPECT_EQ(controller->getItemCartCount(drink), 1);
}

// A card's "+": only a product with nothing to choose goes in at once; any option group, required
// or not, and any variation open the product's page with nothing added.
TEST_F(WebStorefront, ACardsPlusOpensThePageForAnyOptionGroupAndAddsOnlyAProductWithNothingToChoose)
{
    Product optional = webProduct("prd-030", "Masala Fries", 300);
    OptionGroup dips;
    dips.id = QStringLiteral("og-dips");
    dips.title = QStringLiteral("Dips");
    dips.isRequired = false;
    // A quantity of 0 and no selection: the group offers something, but nothing is chosen in
    // advance and nothing is required. Its mere presence must open the page.
    dips.options = {webOption("Garlic mayo", 60, 0)};
    dips.options.front().isSelected = false;
    optional.optionGroups = {dips};
    Product sized = webProduct("prd-040_v1", "Pizza Small", 900);
    CombinedVariant small;
    small.id = QStringLiteral("v1");
    // One variant is enough. The product has no option group, so this row shows that variations
    // open the page on their own.
    sized.variations.combinedVariants = {small};
    struct Row {
        const char* name;
        Product product;
        bool opensPage;
    };
    const std::vector<Row> rows{
        {"plain", drink, false},
        {"optional groups only", optional, true},
        {"a required group", webOptioned(), true},
        {"a variation", sized, true},
    };
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.id = QStringLiteral("promo-1");
    promo.code = QStringLiteral("SAVE100");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        make();
        // A burger with a voucher already in the cart: every press of a card's add takes it off,
        // the page's opening included, whatever the page is then answered.
        controller->handlePlusClick(burger);
        ASSERT_TRUE(controller->applyPromoToCurrentOrder(promo));
        popups->choices.clear();
        // The second argument is what the page is to offer, here the product alone. Pressing must
        // drop the voucher in both kinds of row, even where nothing is added.
        controller->pressCardPlus(row.product, {row.product});
        settle();
        const int64_t count = controller->getItemCartCount(row.product);
        // The order is read beside the flag, so the voucher has to be gone from the figures as
        // well: type NONE and a discount of 0.
        const Cart& cart = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
        EXPECT_FALSE(controller->isPromoApplied.value());
        EXPECT_EQ(cart.discountType, QStringLiteral("NONE"));
        EXPECT_EQ(cart.discount, 0);
        if (row.opensPage) {
            ASSERT_EQ(popups->choices.size(), 1u);
            EXPECT_EQ(popups->choices.front().front().id, row.product.id);
            EXPECT_EQ(count, 0) << "nothing goes in before the page is answered";
            // Only the burger that was there before. The plain drink in the other branch adds its
            // 180 to it.
            EXPECT_EQ(cart.productsTotalAmount, 650);
        } else {
            EXPECT_TRUE(popups->choices.empty());
            EXPECT_EQ(count, 1);
            EXPECT_EQ(cart.productsTotalAmount, 650 + 180);
        }
        // The order of these steps matters. The controller is closed and let go before the shared
        // order is reset, and the next row's make() then starts with an empty cart.
        controller->close();
        controller.reset();
        OnlineOrderUtil::reset();
    }
}

TEST_F(WebStorefront, TheHeadersLocationOpensThePickerAtAHeldPointAndATooFarPlaceAsksToBrowseOthers)
{
    // With true the restaurant has standard charges, which do not depend on where the customer is.
    // The point passed is otherwise one the picker would take.
    make(webRestaurant(true));
    controller->handleLocationSelectedFromPopup(95.0, 190.0);
    settle();
    EXPECT_TRUE(popups->picks.empty()) << "a restaurant with standard charges has no location to choose";
    controller->close();

    make();
    // Half a point is treated as no point: the latitude is missing, so the given longitude is not
    // used.
    controller->handleLocationSelectedFromPopup(std::nullopt, 73.0);
    settle();
    EXPECT_TRUE(popups->picks.empty()) << "no point, no picker";
    ShippingAddress far = ShippingAddress::empty();
    far.address = QStringLiteral("Lahore");
    far.latitude = QStringLiteral("31.5204");
    far.longitude = QStringLiteral("74.3587");
    // Prepares the picker's answer, a place in another city. The picker itself is not drawn, and
    // only the point it was opened at is recorded.
    popups->pickAnswer = far;
    controller->handleLocationSelectedFromPopup(95.0, 190.0);
    // Waits for the question instead of a fixed time, because judging the place takes several
    // steps after the picker has answered. Settling inside the condition keeps those steps moving.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return popups->browseOthers == 1;
    }));
    ASSERT_EQ(popups->picks.size(), 1u);
    // The point is brought into range before the picker sees it: 95 is held at 90, and 190 wraps
    // to -170.
    EXPECT_DOUBLE_EQ(popups->picks.front().first, 90.0);
    EXPECT_DOUBLE_EQ(popups->picks.front().second, -170.0);
}

TEST_F(WebStorefront, AnAddressChangeSettlesFor350MsAndOnlyTheLastIsTaken)
{
    make(webRestaurant(true));
    auto c = controller;
    QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    ASSERT_TRUE(page);
    // The controller is tied to its page before the address changes, so it follows the shared
    // address while that page is there.
    controller->attachView(page);
    settle();
    // The address is chosen in a controller shared by the whole program. The storefront does not
    // own it and only listens, so the test changes it there and not on the storefront.
    auto shared = CustomBaseController::instance()->shippingAddressController();
    const auto at = [](const char* text) {
        ShippingAddress a = ShippingAddress::empty();
        a.address = QString::fromLatin1(text);
        a.latitude = QStringLiteral("33.72");
        a.longitude = QStringLiteral("73.05");
        return a;
    };
    // Three changes at 0, 100 and 200 ms, with the same point and different text. Each starts the
    // wait again, so the last is due at 550 ms; the check at 540 ms must not find it yet.
    shared->selectedShippingAddress.set(at("House 1"));
    settle(100ms);
    shared->selectedShippingAddress.set(at("House 2"));
    settle(100ms);
    shared->selectedShippingAddress.set(at("House 3"));
    settle(340ms);
    EXPECT_NE(controller->shippingAddress.value().address, QStringLiteral("House 3"));
    // Polled in small steps, as taking the address involves further work after the wait has ended.
    // The figures below are read only once the address is in place.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(20ms);
        return controller->shippingAddress.value().address == QLatin1String("House 3");
    }));
    EXPECT_EQ(controller->deliveryTimeText.value(), QStringLiteral("Standard (30 Minutes)"));
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.deliveryCharges, 150);
}

TEST_F(WebStorefront, ClosingTheScreenStopsThePillTheSynchronisationAndTheLight)
{
    make();
    controller->handlePlusClick(burger);
    // The pill shown after adding is one of the three things with a timer. It is asserted here so
    // that finding it still shown after the close means something.
    ASSERT_TRUE(controller->isPillShown(burger.id));
    controller->handlePlusClickRightPanel(lineOf(burger));
    controller->highlightSummaryForAWhile();
    // Read after the panel's plus, while its synchronisation is still waiting.
    const int64_t revision = controller->cartRevision.value();
    controller->close();
    // Longer than the 300 ms of the synchronisation and the three seconds of the light. The states
    // stay as they were at the close because nothing is left to change them, not because they were
    // cleared.
    settle(5000ms);
    EXPECT_TRUE(controller->isPillShown(burger.id)) << "no pill timer fired after the close";
    EXPECT_TRUE(controller->isSummaryHighlighted.value()) << "no light timer fired after the close";
    EXPECT_EQ(controller->cartRevision.value(), revision) << "no synchronisation ran after the close";
    controller.reset();
}

// ---- the screen ----

TEST_F(WebStorefrontPage, TheScreenShowsTheMenuBesideTheCartAndItsControlsChangeTheCart)
{
    make();
    controller->handlePlusClick(burger);
    // The popular items are fetched apart from the menu, so this is called before the page is
    // shown to have them in it.
    controller->fetchPopularItems();
    auto c = controller;
    QListView* lines = pageWithOneCartLine();
    ASSERT_TRUE(lines);
    EXPECT_EQ(find<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 650"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("webTotalLabel"))->text(), QStringLiteral("Total (incl. tax)"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("webDeliveryTime"))->text(), QStringLiteral("Standard (30 Minutes)"));
    // The line's "+" where the panel draws it.
    const QRect row = lines->visualRect(lines->model()->index(0, 0));
    // The plus is painted by the list and is no widget, so it cannot be clicked by name. The view
    // gives the rectangle it draws the plus in, and the press goes to that point of the list's
    // viewport.
    QTest::mouseClick(
        lines->viewport(), Qt::LeftButton, Qt::NoModifier,
        SfrRestaurantsItemsListingWebView::lineRect(row, SfrRestaurantsItemsListingWebView::LinePart::plus).center());
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 1300"));
    // The tikka's card needs a choice: its "+" opens its page.
    auto* menu = find<QListView>(QStringLiteral("webMenuList"));
    ASSERT_TRUE(menu);
    // A row of the menu holds up to two cards, and its text is the name of the first. The column
    // has to be found along with the row before a card's button can be located.
    int tikkaRow = -1;
    int column = 0;
    for (int i = 0; i < menu->model()->rowCount() && tikkaRow < 0; ++i) {
        const QString first = menu->model()->index(i, 0).data().toString();
        if (first == QLatin1String("Chicken Tikka"))
            tikkaRow = i;
        else if (first == QLatin1String("Classic Beef Burger") || first == QLatin1String("Mint Margarita"))
            column = 0;
    }
    // With the tikka second in its row, its name is not the row's text. It is then looked for
    // beside the drink, in column 1.
    if (tikkaRow < 0) {
        // The tikka is the second card of a row that starts with another product.
        for (int i = 0; i < menu->model()->rowCount(); ++i)
            if (menu->model()->index(i, 0).data().toString() == QLatin1String("Mint Margarita")) {
                tikkaRow = i;
                column = 1;
            }
    }
    ASSERT_GE(tikkaRow, 0);
    const QRect cardRow = menu->visualRect(menu->model()->index(tikkaRow, 0));
    QTest::mouseClick(
        menu->viewport(), Qt::LeftButton, Qt::NoModifier,
        SfrRestaurantsItemsListingWebView::cardRect(cardRow, column, SfrRestaurantsItemsListingWebView::CardPart::control)
            .center());
    settle();
    ASSERT_EQ(popups->choices.size(), 1u) << "the card's + opened the product page";
    EXPECT_EQ(popups->choices.front().front().id, QStringLiteral("prd-018"));
    click(QStringLiteral("webSeeSummary"));
    EXPECT_TRUE(controller->isSummaryHighlighted.value());
    screenshot(QStringLiteral("storefront_web_light"));
    // Outlasts the three seconds of the light, so the dark picture below is taken with the summary
    // at rest.
    settle(3100ms);
    for (const bool dark : {true}) {
        // The page is built again after the theme changes, so it takes its colours from the dark
        // theme from the start.
        applyAppTheme(true, dark);
        showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
        settle();
        screenshot(QStringLiteral("storefront_web_dark"));
    }
    // The theme belongs to the whole application, so it is put back to light for the tests that
    // follow.
    applyAppTheme(true, false);
}

// A size in the cart reads with its product, "Margherita (Medium)", not by the size's key, and
// its line is priced at the size.
TEST_F(WebStorefrontPage, ACartLineOfASizeIsNamedWithItsProductAndSize)
{
    make();
    Product pizza = webProduct("prd-008", "Margherita", 900);
    CombinedVariant medium = CombinedVariant::empty();
    medium.id = QStringLiteral("prd-008-M");
    medium.combinedTitle = QStringLiteral("Size(Medium)");
    medium.displayName = QStringLiteral("Medium");
    medium.price = 1400;
    // The size becomes a product of its own with the price of 1,400. The next line gives it a
    // variant that also carries the pizza's details, which is where the line's name can find
    // "Margherita".
    Product size = medium.convertVariantToProduct(pizza);
    size.variations.combinedVariants = {AppUtils::addProductInfoWithVariant(medium, pizza)};
    sftest::fileMenu(*controller, {burger, size}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    // Chosen on its page, as a size is.
    StorefrontCart().addConfigured({size});
    // The line was added straight to the cart, so the controller is brought in step before the
    // page is shown; the helper below expects exactly one line.
    controller->setUpOrderCalculations();
    QListView* lines = pageWithOneCartLine();
    ASSERT_TRUE(lines);
    // The text the list draws from. The raw title "Size(Medium)" must not show; the product's name
    // and the size's display name take its place.
    EXPECT_EQ(lines->model()->index(0, 0).data().toString(), QStringLiteral("Margherita (Medium)"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 1400"));
    screenshot(QStringLiteral("storefront_web_size_line"));
}

// A cart line with many choices stands taller than its picture, and the list is as tall as its
// lines: nothing of it is cut off or scrolled inside the panel.
TEST_F(WebStorefrontPage, ALineWithManyChoicesGrowsAndTheListHoldsItWhole)
{
    make();
    Product tikka = webOptioned();
    OptionGroup extras;
    extras.id = QStringLiteral("og-extras");
    extras.title = QStringLiteral("Extras");
    extras.options = {webOption("Raita", 80, 1), webOption("Salad", 60, 1), webOption("Naan", 50, 2), webOption("Dip", 0, 1, true)};
    for (OptionItem& o : extras.options)
        o.isSelected = true;
    // The last three values are the quantity, the customer's note and the choice for when the
    // product is missing. The long note is there to wrap, so the line grows by more than the
    // number of its pieces.
    StorefrontCart().addConfigured(
        {tikka, {extras}, 1, QStringLiteral("Please cut it in four and keep the sauce apart for the children"), QStringLiteral("call_me")});
    controller->setUpOrderCalculations();
    QListView* lines = pageWithOneCartLine();
    ASSERT_TRUE(lines);
    // The height the list really gives the line, measured on the page and not worked out again
    // here.
    const int height = lines->visualRect(lines->model()->index(0, 0)).height();
    EXPECT_GT(height, 112) << "taller than a line of few choices";
    // The list is taller than its one line by 4. If it kept a fixed height, a line this tall would
    // have to scroll within the panel.
    EXPECT_EQ(lines->height(), height + 4) << "the list holds the line whole";
    screenshot(QStringLiteral("storefront_web_many_choices_line"));
}

TEST_F(WebStorefront, BelowSevenHundredTwentyTheCartStandsUnderTheMenu)
{
    make();
    controller->handlePlusClick(burger);
    auto c = controller;
    QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    ASSERT_TRUE(page);
    // The last width of the stacked layout and the first of the one with two columns, so a limit
    // that is off by one fails here.
    for (const int width : {719, 720}) {
        // The width that counts is the page's own, beside its scroll bar (the page is taller
        // than the window in both layouts).
        auto* scroll = find<QScrollArea>(QStringLiteral("webPageScroll"));
        ASSERT_TRUE(scroll);
        // The page is made wider by whatever its scroll bar and frame take, so that the viewport
        // itself comes out at the width wanted. The assertion after settling guards that sum.
        page->resize(width + (page->width() - scroll->viewport()->width()), 900);
        settle();
        ASSERT_EQ(scroll->viewport()->width(), width);
        auto* panel = find<QWidget>(QStringLiteral("webCartPanel"));
        auto* menu = find<QWidget>(QStringLiteral("webMenuList"));
        ASSERT_TRUE(panel && menu);
        const QPoint panelAt = panel->mapTo(page, QPoint(0, 0));
        const QPoint menuAt = menu->mapTo(page, QPoint(0, 0));
        // Stacked, the panel has to start lower than the menu; side by side, it has to start
        // further right. The other axis is left open in both cases.
        if (width < 720)
            EXPECT_GT(panelAt.y(), menuAt.y()) << "stacked under the menu";
        else
            EXPECT_GT(panelAt.x(), menuAt.x()) << "beside the menu";
    }
}

TEST_F(WebStorefront, WhileLoadingEveryRegionShowsItsPlaceholderAndNeverTheContentBesideIt)
{
    make();
    auto c = controller;
    // Set before the page is built, so the page must start out with its placeholders and not only
    // switch to them later.
    c->isLoading.set(true);
    QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    ASSERT_TRUE(page);
    page->resize(1280, 900);
    settle();
    // Each placeholder with what it stands in for.
    const std::vector<std::pair<QString, QString>> regions = {
        {QStringLiteral("webHeaderSkeleton"), QStringLiteral("webRestaurantName")},
        {QStringLiteral("webSearchSkeleton"), QStringLiteral("webMenuSearch")},
        {QStringLiteral("shimmerTabLoader"), QStringLiteral("webMenuList")},
        {QStringLiteral("webMenuSkeleton"), QStringLiteral("webMenuList")},
        {QStringLiteral("webPanelSkeleton"), QStringLiteral("webCartLines")},
        {QStringLiteral("webBottomSkeleton"), QStringLiteral("webConfirmPayment")},
    };
    // Loading first and then loaded, on the same page. The list names webMenuList twice, since the
    // tabs' placeholder and the cards' placeholder both give way to the menu.
    for (const bool loading : {true, false}) {
        c->isLoading.set(loading);
        settle();
        for (const auto& [placeholder, content] : regions) {
            auto* stand = find<QWidget>(placeholder);
            auto* real = find<QWidget>(content);
            ASSERT_TRUE(stand && real) << placeholder.toStdString();
            // The placeholder and its content are checked in opposite senses, so neither both nor
            // none of a pair may be visible in either state.
            EXPECT_EQ(stand->isVisible(), loading) << placeholder.toStdString();
            EXPECT_EQ(real->isVisible(), !loading) << content.toStdString();
        }
        if (loading) {
            EXPECT_FALSE(find<QLabel>(QStringLiteral("webMenuLoading"))->isVisible()) << "no loading text";
            // Counts the shimmering blocks among the descendants, leaving out plain containers.
            // Six cards with six blocks each make 36.
            const auto blocks = find<QWidget>(QStringLiteral("webMenuSkeleton"))->findChildren<QWidget*>();
            const auto shimmering =
                std::count_if(blocks.begin(), blocks.end(), [](QWidget* w) { return dynamic_cast<ShimmerBox*>(w) != nullptr; });
            EXPECT_EQ(shimmering, 6 * 6) << "six cards of four bars, a picture and its button";
            screenshot(QStringLiteral("storefront_web_loading"));
        }
    }
    // The error takes the place that a loading text would have had: the same label, hidden while
    // loading, now shows the message.
    c->loadError.set(QStringLiteral("The menu could not be loaded."));
    settle();
    auto* error = find<QLabel>(QStringLiteral("webMenuLoading"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("The menu could not be loaded."));
}

TEST_F(WebStorefront, TheCardUnderThePointerTakesTheBrandTintAndLetsGoWhenThePointerLeaves)
{
    make();
    showStorefrontAt(QSize(1280, 900));
    auto* menu = find<QListView>(QStringLiteral("webMenuList"));
    ASSERT_TRUE(menu);
    int cardRow = -1;
    for (int i = 0; i < menu->model()->rowCount() && cardRow < 0; ++i)
        if (menu->model()->index(i, 0).data().toString().contains(QLatin1String("Classic Beef Burger")))
            cardRow = i;
    ASSERT_GE(cardRow, 0);
    // Cards are painted by the list, so their rectangles come from the row's rectangle and the
    // view's own layout. The two columns of one row give a card to point at and a neighbour to
    // move to.
    const QRect rowRect = menu->visualRect(menu->model()->index(cardRow, 0));
    const QRect first = SfrRestaurantsItemsListingWebView::cardRect(rowRect, 0);
    const QRect second = SfrRestaurantsItemsListingWebView::cardRect(rowRect, 1);
    // A point of the card's own fill, clear of its texts and picture.
    const QPoint fillOfFirst(first.left() + 20, first.top() + 4);
    // Grabs the list afresh at each call, so it reads what is drawn now. The point is in the
    // viewport's coordinates.
    const auto fillAt = [menu](QPoint at) { return menu->viewport()->grab().toImage().pixelColor(at); };
    // A move without a button held, sent straight to the viewport, so the test does not depend on
    // where the machine's pointer is.
    const auto pointerAt = [menu](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(menu->viewport()->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(menu->viewport(), &move);
    };
    // Read before the pointer has come near. This is the colour the card has to return to later.
    const QColor resting = fillAt(fillOfFirst);
    pointerAt(first.center());
    settle();
    const QColor lifted = fillAt(fillOfFirst);
    EXPECT_NE(lifted, resting) << "the card under the pointer is tinted";
    pointerAt(second.center());
    settle();
    EXPECT_EQ(fillAt(fillOfFirst), resting) << "only the card under the pointer";
    // Over its picture the picture grows a tenth: the card's fill just beside it is covered, and
    // uncovered again once the pointer is elsewhere on the card.
    const QRect picture(first.right() - 120 - 12, first.top() + (first.height() - 120) / 2, 120, 120);
    // The picture is 120 wide, so growing by a tenth adds 6 on each side. A point 3 beside it is
    // therefore the card's fill at rest and picture when grown.
    const QPoint besidePicture(picture.left() - 3, picture.center().y());
    const QPoint elsewhereOnCard(first.left() + 20, first.bottom() - 6);
    pointerAt(elsewhereOnCard);
    settle();
    // Taken with the pointer on the card but off its picture. The card is tinted then, so the
    // comparison differs only in whether the picture has grown.
    const QColor beside = fillAt(besidePicture);
    pointerAt(picture.center());
    settle();
    EXPECT_NE(fillAt(besidePicture), beside) << "the picture under the pointer grows over its edge";
    pointerAt(elsewhereOnCard);
    settle();
    EXPECT_EQ(fillAt(besidePicture), beside);
    pointerAt(first.center());
    // Leaving is an event of its own. No further move arrives once the pointer is outside, so
    // without handling it the last card would stay tinted.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(menu->viewport(), &leave);
    settle();
    EXPECT_EQ(fillAt(fillOfFirst), resting) << "the pointer left the list";
}

TEST_F(WebStorefront, FromNineHundredWideThePageKeepsEightyOffEachSideAndSixteenBelow)
{
    make();
    auto c = controller;
    QWidget* page = showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    ASSERT_TRUE(page);
    // 899 and 900 stand on either side of the limit, and 1,280 shows that the margin does not go
    // on growing with the width.
    const struct {
        int width;
        int side;
    } cases[] = {{899, 16}, {900, 80}, {1280, 80}};
    for (const auto& row : cases) {
        // The page scrolls as a whole: the width that counts is its viewport's, beside the
        // page's scroll bar.
        auto* scroll = find<QScrollArea>(QStringLiteral("webPageScroll"));
        ASSERT_TRUE(scroll);
        page->resize(row.width + (page->width() - scroll->viewport()->width()), 1000);
        settle();
        QWidget* viewport = scroll->viewport();
        ASSERT_EQ(viewport->width(), row.width);
        auto* menu = find<QWidget>(QStringLiteral("webMenuList"));
        auto* panel = find<QWidget>(QStringLiteral("webCartPanel"));
        ASSERT_TRUE(menu && panel);
        EXPECT_EQ(menu->mapTo(viewport, QPoint(0, 0)).x(), row.side) << row.width;
        // The margin on the right, measured from the panel's right edge to the viewport's. Menu
        // and panel are the outermost parts, so the two checks cover both sides of the page.
        EXPECT_EQ(viewport->width() - (panel->mapTo(viewport, QPoint(0, 0)).x() + panel->width()), row.side) << row.width;
        auto* search = find<QWidget>(QStringLiteral("webMenuSearch"));
        EXPECT_EQ(search->mapTo(viewport, QPoint(0, 0)).x(), row.side) << "the pinned search lines up with the menu";
    }
}

TEST_F(WebStorefront, ThePageScrollsAsOneAndItsSearchAndTabsStayPinnedOnceScrolledTo)
{
    make();
    controller->handlePlusClick(burger);
    auto c = controller;
    showStorefrontAt(QSize(1280, 800));
    auto* scroll = find<QScrollArea>(QStringLiteral("webPageScroll"));
    auto* strip = find<QWidget>(QStringLiteral("webSearchTabs"));
    // The slot is the strip's place in the scrolled page and moves with it. The strip itself is
    // either on the slot or held at the top of the window.
    auto* slot = find<QWidget>(QStringLiteral("webSearchTabsSlot"));
    auto* name = find<QWidget>(QStringLiteral("webRestaurantName"));
    auto* box = find<QWidget>(QStringLiteral("webCatalogueBox"));
    auto* panel = find<QWidget>(QStringLiteral("webCartPanel"));
    ASSERT_TRUE(scroll && strip && slot && name && box && panel);
    QWidget* viewport = scroll->viewport();
    EXPECT_EQ(strip->height(), 80);
    EXPECT_EQ(box->height(), 800) << "the menu scrolls inside its own box";
    EXPECT_EQ(panel->height(), 800);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";
    // Measured from the top of the visible part of the page, so the value goes negative once a
    // widget is scrolled out above it.
    const auto topOf = [viewport](QWidget* w) { return w->mapTo(viewport, QPoint(0, 0)).y(); };
    // Taken with the page at its top, and the rows are built from it. They stay right if the
    // header's height changes.
    const int slotAtRest = topOf(slot);
    ASSERT_GT(slotAtRest, 0) << "the strip stands below the restaurant's header";
    // The rows go down past the slot and back again, so both pinning and letting go are checked. A
    // quarter of the way is not enough to reach the strip; 40 past the slot is.
    const struct {
        const char* name;
        int scrolled;    // page offset
        int stripTop;    // where the strip stands in the window; -1: on its slot
        bool nameInView; // the restaurant's name still shows above it
    } rows[] = {
        {"at the top: on its slot under the header", 0, -1, true},
        {"a little down: still on its slot", slotAtRest / 4, -1, true},
        {"past the slot: pinned to the top", slotAtRest + 40, 0, false},
        {"at the end: pinned", bar->maximum(), 0, false},
        {"back at the top: on its slot again", 0, -1, true},
    };
    for (const auto& row : rows) {
        bar->setValue(std::min(row.scrolled, bar->maximum()));
        settle();
        // For -1 the slot is asked again after scrolling, since it has moved with the page. The
        // strip must stand exactly there.
        const int expected = row.stripTop < 0 ? topOf(slot) : row.stripTop;
        EXPECT_EQ(topOf(strip), expected) << row.name;
        EXPECT_EQ(strip->width(), viewport->width()) << row.name;
        EXPECT_TRUE(strip->isVisible()) << row.name;
        const int nameBottom = topOf(name) + name->height();
        // The name counts as in view while its lower edge is still below the window's top, even if
        // part of it is cut off.
        EXPECT_EQ(nameBottom > 0, row.nameInView) << row.name;
        if (row.stripTop == 0) {
            EXPECT_LT(topOf(box), 80) << row.name << ": the menu's box has gone under the pinned strip";
        }
    }
    // Pinned, the search still filters the menu.
    bar->setValue(bar->maximum());
    settle();
    // The strip has to take input while pinned, and typing must not scroll the page or unpin it.
    type(QStringLiteral("webMenuSearch"), QStringLiteral("margarita"));
    settle();
    EXPECT_EQ(controller->searchText, QStringLiteral("margarita"));
    EXPECT_EQ(topOf(strip), 0);
    screenshot(QStringLiteral("storefront_web_pinned_light"));
    applyAppTheme(true, true);
    showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    settle();
    // Looked up again because showPage put a new page in place; the bar held above belonged to the
    // old one.
    find<QScrollArea>(QStringLiteral("webPageScroll"))->verticalScrollBar()->setValue(slotAtRest + 200);
    settle();
    screenshot(QStringLiteral("storefront_web_pinned_dark"));
    applyAppTheme(true, false);
}

// The cart panel's total and "Confirm payment and address" are pinned to the panel's own foot,
// under its scrolling body: they move with the page, never over it. At 1280 x 800 the panel
// starts under the restaurant's header (below 720 wide, under the menu), so its foot
// comes into sight as the page is scrolled to its end, where the total and the button stand whole
// in the window under the pinned search and tabs; a press there goes on to checkout.
TEST_F(WebStorefront, TheTotalAndTheWayOnToCheckoutArePinnedToTheCartPanelsFootAndInSightAtThePagesEnd)
{
    make();
    signInCustomer();
    controller->handlePlusClick(burger);
    controller->handlePlusClick(drink);
    controller->handlePlusClickRightPanel(lineOf(burger));
    auto c = controller;
    // The loop fixes the window at other sizes. The guard puts the usual size back even when an
    // assertion ends the test early.
    const auto restore = qScopeGuard([this] { window()->setFixedSize(kWindowSize); });
    // One size for each layout: beside the menu at 1,280 and under it at 700, which is below the
    // limit of 720.
    for (const QSize size : {QSize(1280, 800), QSize(700, 844)}) {
        const std::string sizeName = std::to_string(size.width()) + "x" + std::to_string(size.height());
        SCOPED_TRACE(sizeName);
        window()->setFixedSize(size);
        QWidget* page = showStorefrontAt(size);
        auto* scroll = find<QScrollArea>(QStringLiteral("webPageScroll"));
        auto* panel = find<QWidget>(QStringLiteral("webCartPanel"));
        auto* body = find<QScrollArea>(QStringLiteral("webCartPanelBody"));
        auto* foot = find<QWidget>(QStringLiteral("webCartFoot"));
        auto* button = find<QWidget>(QStringLiteral("webConfirmPayment"));
        auto* total = find<QLabel>(QStringLiteral("webGrandTotal"));
        auto* strip = find<QWidget>(QStringLiteral("webSearchTabs"));
        ASSERT_TRUE(page && scroll && panel && body && foot && button && total && strip);
        // Being a child of the panel and not of the scrolling body is what keeps the foot still
        // while the cart's lines scroll.
        EXPECT_EQ(foot->parentWidget(), panel) << "the foot is the panel's own";
        QWidget* viewport = scroll->viewport();
        QScrollBar* bar = scroll->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(panel->height(), 800) << "the panel keeps its height";
        // A widget's rectangle as seen in the visible part of the page. All the comparisons below
        // are in these coordinates, so they hold at any scroll position.
        const auto boxOf = [viewport](QWidget* w) { return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()); };
        const struct {
            const char* name;
            int scrolled;
            bool inSight; // the total and the button whole in the window
        } rows[] = {
            {"at the top: the panel's foot below the window", 0, false},
            {"half way", bar->maximum() / 2, false},
            {"at the end", bar->maximum(), true},
            {"back at the top", 0, false},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            bar->setValue(row.scrolled);
            settle();
            const QRect panelAt = boxOf(panel);
            const QRect footAt = boxOf(foot);
            // At the panel's foot whatever the page's scroll: inside it, ending within its frame.
            EXPECT_GE(footAt.left(), panelAt.left());
            EXPECT_LE(footAt.right(), panelAt.right());
            EXPECT_LE(footAt.bottom(), panelAt.bottom());
            // The foot may end up to 23 above the panel's edge, which leaves room for the panel's
            // own margin but not for a foot floating half way up.
            EXPECT_GT(footAt.bottom(), panelAt.bottom() - 24)
                << "foot " << footAt.top() << ".." << footAt.bottom() << ", panel to " << panelAt.bottom();
            EXPECT_LE(boxOf(body).bottom(), footAt.top()) << "the body ends where the foot begins";
            EXPECT_TRUE(footAt.contains(boxOf(button)) && footAt.contains(boxOf(total)));
            // In sight means whole: both the button and the total lie fully within the viewport,
            // and the button starts no higher than the lower edge of the pinned strip, which would
            // otherwise cover it.
            const bool seen = viewport->rect().contains(boxOf(button)) && viewport->rect().contains(boxOf(total))
                              && boxOf(button).top() >= boxOf(strip).bottom();
            EXPECT_EQ(seen, row.inSight) << "button " << boxOf(button).top() << ".." << boxOf(button).bottom();
        }
        bar->setValue(bar->maximum());
        settle();
        screenshot(QStringLiteral("storefront_web_cart_foot_") + QString::fromStdString(sizeName)
                   + QStringLiteral("_light"));
    }
    window()->setFixedSize(kWindowSize);
    showStorefrontAt(kWindowSize);
    QScrollBar* bar = find<QScrollArea>(QStringLiteral("webPageScroll"))->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    click(QStringLiteral("webConfirmPayment"));
    settle(100ms);
    EXPECT_EQ(popups->checkouts, 1) << "the press goes on to checkout";
    // Lets the checkout close before the page is replaced by the dark one.
    settle(1000ms);
    applyAppTheme(true, true);
    showStorefrontAt(kWindowSize);
    // The page is new after the theme change, so its scroll bar has to be fetched again before it
    // can be moved to the end.
    bar = find<QScrollArea>(QStringLiteral("webPageScroll"))->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    screenshot(QStringLiteral("storefront_web_cart_foot_1280x800_dark"));
    applyAppTheme(true, false);
}

// Under the pointer the restaurant's picture grows about its centre to 1.02 times its 180 over
// 200 ms, and shrinks back as the pointer leaves; the details beside it never move.
TEST_F(WebStorefront, TheRestaurantsPictureGrowsALittleOver200MsUnderThePointer)
{
    make();
    // Animations are off in the other tests, where a change is complete at once. Here the steps in
    // between are what is tested, so they are switched on and the guard switches them off again.
    fw::setAnimationsEnabled(true);
    const auto animationsOff = qScopeGuard([] { fw::setAnimationsEnabled(false); });
    showStorefrontAt(QSize(1280, 800));
    auto* frame = dynamic_cast<HoverGrowFrame*>(find<QWidget>(QStringLiteral("webBusinessPictureFrame")));
    auto* picture = find<QWidget>(QStringLiteral("webBusinessPicture"));
    auto* name = find<QWidget>(QStringLiteral("webRestaurantName"));
    ASSERT_TRUE(frame && picture && name);
    const QPoint nameAt = name->mapTo(window(), QPoint(0, 0));
    // The picture's own centre within its frame, taken at rest. Growing must leave it in place.
    const QPoint centre = picture->geometry().center();
    EXPECT_EQ(picture->size(), QSize(180, 180));
    EXPECT_EQ(name->mapTo(window(), QPoint(0, 0)).x() - picture->mapTo(window(), QPoint(0, 0)).x() - 180, 25)
        << "25 between the picture and the details";
    // The hover events are sent to the frame directly, since it is the frame that listens and the
    // picture inside it that changes size.
    const auto pointer = [frame](bool in) {
        QHoverEvent event(in ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(90, 90), QPointF(90, 90), QPointF(-1, -1));
        QCoreApplication::sendEvent(frame, &event);
    };
    // 180 times 1.02 is 183.6, which is drawn as 184. At 100 of the 200 ms the side lies between
    // the two ends; another 150 ms goes past the end. Holding for 500 ms shows that it does not
    // shrink by itself.
    const struct {
        const char* name;
        int pointerIn; // 1 enters, 0 leaves, -1 nothing
        int after;     // ms of the clock
        int lowest;    // the picture's side, within these
        int highest;
    } steps[] = {
        {"the pointer enters", 1, 0, 180, 180},
        {"half way", -1, 100, 181, 183},
        {"grown", -1, 150, 184, 184},
        {"stays grown", -1, 500, 184, 184},
        {"the pointer leaves", 0, 100, 181, 183},
        {"back to rest", -1, 150, 180, 180},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pointerIn >= 0)
            pointer(step.pointerIn == 1);
        settle(std::chrono::milliseconds(step.after));
        EXPECT_GE(picture->width(), step.lowest);
        EXPECT_LE(picture->width(), step.highest);
        EXPECT_EQ(picture->height(), picture->width());
        // One point of play, because the sides are whole numbers and the centre of an even and an
        // odd side cannot fall on the same point.
        EXPECT_LE(std::abs(picture->geometry().center().x() - centre.x()), 1) << "grows about its centre";
        EXPECT_LE(std::abs(picture->geometry().center().y() - centre.y()), 1);
        EXPECT_TRUE(frame->rect().contains(picture->geometry())) << "never clipped";
        EXPECT_EQ(name->mapTo(window(), QPoint(0, 0)), nameAt) << "the details stay";
        if (step.lowest == 184) {
            // The exact scale is read from the frame, since the side in whole points could not
            // tell 1.02 from a value close to it.
            EXPECT_NEAR(frame->currentScale(), 1.02, 1e-9);
        }
        if (step.after == 150 && step.lowest == 184)
            screenshot(QStringLiteral("storefront_web_picture_grown_1280x800"));
    }
}

// A cart line's options text never runs under its edit and delete buttons nor into its quantity's
// row; a line below the buttons has the line's whole width.
TEST(WebCartLineLayout, TheOptionsTextKeepsClearOfTheButtonsAndTheQuantity)
{
    using V = SfrRestaurantsItemsListingWebView;
    // A line of the usual width and of 112, the height it has with few choices. Here the text has
    // to fit the fixed height, unlike the test below, where the height follows the text.
    const QRect row(0, 0, 330, 112);
    const QRect edit = V::lineRect(row, V::LinePart::edit);
    const QRect remove = V::lineRect(row, V::LinePart::remove);
    const QRect minus = V::lineRect(row, V::LinePart::minus);
    // Several line heights, because the font differs between machines and the lines must keep
    // clear of the buttons with any of these.
    for (const int lineHeight : {12, 14, 17, 20}) {
        SCOPED_TRACE(lineHeight);
        int shown = 0;
        bool fullWidthSeen = false;
        // Asks for more lines than can fit. An empty rectangle says that there is no room for that
        // line, and the count ends there.
        for (int i = 0; i < 8; ++i) {
            const QRect line = V::optionsLineRect(row, i, lineHeight);
            if (line.isEmpty())
                break;
            ++shown;
            EXPECT_FALSE(line.intersects(edit)) << i;
            EXPECT_FALSE(line.intersects(remove)) << i;
            EXPECT_LT(line.bottom(), minus.top()) << i;
            // A line that starts below the edit button no longer has to leave room for it and runs
            // to 4 short of the row's right edge.
            if (line.top() > edit.bottom()) {
                EXPECT_EQ(line.right(), row.right() - 4) << i;
                fullWidthSeen = true;
            }
        }
        EXPECT_GE(shown, 2) << "room for two lines at least";
        EXPECT_TRUE(fullWidthSeen);
    }
}

// A cart line grows with its options text: every line of it (options, the customer's note and
// "If not available: …", a long one wrapped at its words) stands under the name and above the
// quantity's row; a line of one short piece, or none, keeps the picture's height.
TEST(WebCartLineLayout, EveryLineOfTheOptionsTextHasItsRoomAboveTheQuantity)
{
    using V = SfrRestaurantsItemsListingWebView;
    QFont font;
    font.setPointSizeF(8.5);
    const QFontMetrics metrics(font);
    const QString three = QStringLiteral("× 1 Medium (Rs. 0)\n× 2 Extra cheese (Rs. 200)\n× 1 Fries (Rs. 150)");
    // Seven pieces, of which the note is too long for one line. At a width of 330 they must come
    // out as at least eight lines.
    const QString seven = three
        + QStringLiteral("\n× 1 Dip (Free)\n× 1 Coleslaw (Rs. 90)\n× Special: please cut it in four and leave the "
                         "sauce on the side for the children\n× If not available: Call me");
    // The last field says whether the height must be that of the picture. It is left open for
    // three pieces, because whether they still fit depends on the font's metrics.
    const struct {
        const char* name;
        QString text;
        int width;
        int atLeastLines;
        std::optional<bool> pictureHigh;
    } rows[] = {{"one piece", QStringLiteral("× 1 Medium (Rs. 0)"), 330, 1, true},
                {"three pieces", three, 330, 3, std::nullopt},
                {"seven pieces, one long", seven, 330, 8, false},
                {"seven pieces, narrower", seven, 250, 8, false},
                {"none", QString(), 330, 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The pieces are wrapped with the same metrics and width that the height is worked out
        // with. If the two calls differed in either, the lines and the room for them would not
        // agree.
        const QStringList lines = V::optionsLines(row.text, metrics, row.width);
        EXPECT_GE(lines.size(), row.atLeastLines);
        const int height = V::cartLineHeight(row.text, metrics, row.width);
        if (row.pictureHigh) {
            EXPECT_EQ(height == 112, *row.pictureHigh) << height;
        }
        const QRect rect(0, 0, row.width, height);
        const QRect minus = V::lineRect(rect, V::LinePart::minus);
        for (int i = 0; i < lines.size(); ++i) {
            const QRect line = V::optionsLineRect(rect, i, metrics.height());
            // Fatal, since the checks after it would be meaningless on an empty rectangle. It is
            // also the main point: the height given must have a place for the last line too.
            ASSERT_FALSE(line.isEmpty()) << "line " << i << " has no room";
            EXPECT_LT(line.bottom(), minus.top()) << i;
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), line.width()) << lines[i].toStdString();
        }
        // A copy, because replacing changes the string in place. Wrapping turns blanks into
        // breaks, so both sides are brought to single blanks before they are compared word for
        // word.
        QString words = row.text;
        EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), words.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified())
            << "nothing of the text is left out";
    }
}

TEST_F(WebStorefront, TheAddressLineNamesTheDistanceOnceItIsKnownAndNeverADotBeforeNothing)
{
    make();
    auto c = controller;
    showPage([c] { return new SfrRestaurantsItemsListingWebView(c); });
    settle();
    auto* line = find<QLabel>(QStringLiteral("webAddress"));
    ASSERT_TRUE(line);
    // A distance of blanks counts as none, so neither the dot nor the word "away" may be left
    // standing alone.
    const struct {
        const char* distance;
        const char* shown;
    } rows[] = {
        {"Within 3 km", "F-7 Markaz, Islamabad . Within 3 km away"},
        {"", "F-7 Markaz, Islamabad"},
        {"  ", "F-7 Markaz, Islamabad"},
    };
    for (const auto& row : rows) {
        controller->distanceText.set(QString::fromUtf8(row.distance));
        settle();
        EXPECT_EQ(line->text(), QString::fromUtf8(row.shown)) << row.distance;
    }
    // A settled address measures the distance from its point: within 3 km of the restaurant.
    ShippingAddress near = ShippingAddress::empty();
    near.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    near.latitude = QStringLiteral("33.7215");
    near.longitude = QStringLiteral("73.0433");
    // Here the text is not set by hand but worked out from the address. The last row left it
    // blank, so the wait below ends only when a new distance has been put in.
    fw::spawn(controller->applyShippingAddress(near), QStringLiteral("test.address"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->distanceText.value().isEmpty();
    }));
    EXPECT_EQ(line->text(), QStringLiteral("F-7 Markaz, Islamabad . Within 3 km away"));
}

TEST_F(WebStorefront, TheTopBarsChangeLocationSearchesAnAddressAndTakesItsPointToThePicker)
{
    make();
    showStorefrontAt(QSize(1280, 900));
    // The cast fails if the widget of that name is of another type, so this checks the kind of
    // control and not just its presence.
    auto* chooser = dynamic_cast<LocationPopupMenu*>(find<QWidget>(QStringLiteral("webChangeLocation")));
    ASSERT_TRUE(chooser) << "the address-search menu, not a plain button";
    ASSERT_TRUE(chooser->isVisible());
    ShippingAddress home = ShippingAddress::empty();
    home.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    home.latitude = QStringLiteral("33.7215");
    home.longitude = QStringLiteral("73.0433");
    // Set on the controller, where the page has to pick it up. The chooser is not told directly.
    controller->shippingAddress.set(home);
    settle();
    EXPECT_EQ(chooser->locationText(), home.address) << "the chip follows the address in force";
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, chooser->rect().center());
    settle();
    ASSERT_TRUE(chooser->isOpen()) << "a tap opens the search card";
    ASSERT_TRUE(chooser->entry() && chooser->entry()->isVisible());
    // A found place without its point asks again; one with its point goes on to the picker.
    const struct {
        std::optional<double> latitude;
        std::optional<double> longitude;
        size_t picks;
    } cases[] = {{std::nullopt, std::nullopt, 0}, {95.0, 190.0, 1}};
    // The rows build on each other, as the picks are counted from the start of the test: none
    // after the place without a point, one after the place with it.
    for (const auto& row : cases) {
        AddressResult place;
        place.address = QStringLiteral("Jinnah Avenue, Islamabad");
        place.latitude = row.latitude;
        place.longitude = row.longitude;
        // The chooser is handed the found place directly, so no search is made. It closes in both
        // cases, before anything is opened for the place.
        chooser->handleLocationSelected(place);
        EXPECT_FALSE(chooser->isOpen());
        settle(150ms);
        ASSERT_EQ(popups->picks.size(), row.picks);
    }
    EXPECT_DOUBLE_EQ(popups->picks.front().first, 90.0);
    EXPECT_DOUBLE_EQ(popups->picks.front().second, -170.0);

    // The first controller is closed before make() puts another in its place, so none of its
    // timers or listeners goes on beside the new one.
    controller->close();
    make(webRestaurant(true));
    auto standard = controller;
    showPage([standard] { return new SfrRestaurantsItemsListingWebView(standard); });
    settle();
    // The control exists in the page but is hidden, so it is looked up and asked whether it is
    // visible.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("webChangeLocation"))->isVisible()) << "standard charges: no location to choose";
}

} // namespace sfr_web_tests
