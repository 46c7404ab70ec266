// A sale on the phone layout's point of sale against the local back end, every step on screen: the
// cashier finds drinks in the catalogue's list and adds them from their cards, opens the selected
// items from the app bar's menu and adds one more there, goes on to checkout, picks take away and
// cash, checks out and accepts the order in the status dialog. The back end then holds that one
// order with the lines and total the phone showed, and the phone is back on a new sale.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/views/pos_items_listing_mob_view.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/remote_env.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "framework/feedback.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/installed_theme.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace pos_phone_journey {

// The request paths and the openDay body below spell this id out again, so a change of business
// has to be made in those places too.
const QString kBusiness = QStringLiteral("biz-demo-001");

// Looks through the whole application's widgets, so dialogs in windows of their own are found as
// well as the page. A hidden widget or one of another type is passed over and the search goes on.
// Null means nothing fits yet, which is why the waits below can poll it.
template <typename T = QWidget>
T* shownWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = dynamic_cast<T*>(w))
                return typed;
    return nullptr;
}

// The phone layout for the journey, as the start option sets it; the large-screen flag back after.
struct PhoneLayout {
    // Initialised before the constructor body runs, so it keeps the flag as it stood before the
    // phone layout was switched on.
    const bool before = AppPlateform::isWebOrDesktopPlateform;
    PhoneLayout() { AppPlateform::isWebOrDesktopPlateform = false; }
    // Runs on an early return from a failed ASSERT too, so the flag does not stay switched for
    // later tests in the same process.
    ~PhoneLayout() { AppPlateform::isWebOrDesktopPlateform = before; }
};

// Returns void because the ASSERT macros need it; a failure here ends just this function, so the
// caller wraps the call in ASSERT_NO_FATAL_FAILURE. The owner comes first to open the day, and the
// cashier is the one left signed in.
void openTheDayAndSignInTheCashier()
{
    ASSERT_TRUE(testsupport::await(
                    journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))))
                    ->isSuccess());
    const auto active = testsupport::await(BusinessDayApi::getActive(kBusiness));
    ASSERT_TRUE(active && active->isSuccess());
    // A day that is already open is left as it is, with whatever opening balance it has; 500
    // applies just to a day opened here.
    if (!active->data()->isOpen()) {
        ASSERT_TRUE(testsupport::await(
                        BusinessDayApi::openDay(boost::json::object{{"businessId", "biz-demo-001"}, {"openingBalance", 500}}))
                        ->isSuccess());
    }
    ASSERT_TRUE(testsupport::await(journey::signInWithPin(QStringLiteral("cashier"),
                                                          testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))))
                    ->isSuccess());
    // The day was read and opened straight through the API, so the gate is made to read it afresh
    // before the till is used.
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    // The session's user is filled in by hand here, so the id and role must match the cashier who
    // has just signed in with the PIN.
    User cashier = User::empty();
    cashier.id = QStringLiteral("usr-cashier-002");
    cashier.name = QStringLiteral("Cashier");
    cashier.role = QStringLiteral("CASHIER");
    Session::storeLoggedInUser(cashier);
    // The business is read in full and stored as the default before a page opens. The assertion
    // comes first because the data is dereferenced right after it.
    const auto businessRead = testsupport::await(BusinessApi::getById(kBusiness, false));
    ASSERT_TRUE(businessRead && businessRead->isSuccess());
    SharedPrefQuery::storeDefaultBusiness(*businessRead->data());
}

// Adds up the lines keyed by the product id itself or by the id, an underscore and more. The
// underscore keeps longer ids apart: for prd-022, a key prd-022_a counts and prd-0221 does not. A
// product without a line gives 0.
int64_t quantityOf(const QString& productId)
{
    int64_t n = 0;
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        if (id == productId || id.startsWith(productId + QLatin1Char('_')))
            n += line.selectedQuantity.value();
    return n;
}

TEST(LocalBackendJourney, APhoneSaleGoesFromTheCatalogueThroughTheSelectedItemsAndCheckoutToOneOrder)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the core is started against the local back end, so that the last line of the
    // test can put the old address back.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    // One roll printer fills all three of the delivery's places, so receipts go to the test's own
    // object. The swap follows wireFeatureServices, so a PrintDataUtil registered there is removed
    // before this one is put in.
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto receipts = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(receipts, {.permanent = true});
    l10n::installTranslations();
    // Declared before the screen, so the flag is set before a page is built. Locals are destroyed
    // in reverse order, so the screen goes while the phone layout is still on.
    PhoneLayout phone;
    testsupport::ScreenFixture screen;
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    QStringList errors;
    // Setting an empty sink is the way to get hold of the current one. The sink set next notes
    // error messages and passes each toast on to it, and keeps its loader functions unchanged.
    const fw::FeedbackSink shown = fw::setFeedbackSink({});
    fw::setFeedbackSink({[&errors, shown](fw::ToastKind kind, const QString& title, const QString& message) {
                             if (kind == fw::ToastKind::Error)
                                 errors << message;
                             if (shown.toast)
                                 shown.toast(kind, title, message);
                         },
                         shown.showLoader, shown.hideLoader, shown.resetLoader});
    // Joins the error toasts noted so far. Streamed after an assertion, it is evaluated when that
    // assertion fails, so it tells what the program had said by then.
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };
    ASSERT_NO_FATAL_FAILURE(openTheDayAndSignInTheCashier());

    e2e::SecondTill reader(backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    // Counts one page of up to 50 sales, so the later check for one more needs fewer than 50
    // beforehand. A refused request gives -1, which the assertion below catches before the journey
    // starts.
    const auto countSales = [&reader] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=50&page=1"));
        return status == 200 ? int(reply.at("data").as_array().size()) : -1;
    };
    const int salesBefore = countSales();
    ASSERT_GE(salesBefore, 0);

    // The phone's three routes as the program's table has them, and the ports it registers.
    for (const AppPages::PageRow& row : posFeature().routes())
        if (row.path == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING || row.path == Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING
            || row.path == Routes::POS_POS_S3)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    // The catalogue source and the held orders store go into the registry before the navigation,
    // so they are there when the route's page and bindings are built.
    screen.registry().put<PosCatalogueSource>(StorePosCatalogueSource::fromRegistry());
    screen.registry().put<PosHeldOrdersStore>(std::make_shared<RestPosHeldOrdersStore>());
    // The sale lives in a singleton shared by the whole process; lines left by another test would
    // otherwise count in quantityOf and in the totals.
    OfflineOrderUtilTest::getInstance()->clear();
    screen.navigator().toNamed(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING);
    auto sale = screen.navigator().registry().find<PosItemsListingMobController>();
    ASSERT_NE(sale, nullptr);
    // Not loading is not enough by itself, as it could also hold before a load begins; filled tabs
    // show that the catalogue has arrived.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !sale->isLoading.value() && !sale->tabRows.empty();
        },
        std::chrono::seconds(60)))
        << said();
    // addFromCard reads the list widget, so the catalogue has to be in list mode; the button is
    // left alone when it already is.
    if (sale->displayMode.value() != PosItemsListingMobController::kList)
        screen.click(QStringLiteral("posMobDisplayList"));
    screen.screenshot(QStringLiteral("journey_phone_catalogue"));

    // A card's add control, then its pill's plus once it is in the sale.
    const auto addFromCard = [&](const QString& query, const QString& productId) {
        // The clear button is not there to press while the field is empty, as on the first call.
        // On later calls it removes the last query before the next is typed.
        if (shownWidget(QStringLiteral("posMobProductSearchClear")))
            screen.click(QStringLiteral("posMobProductSearchClear"));
        screen.type(QStringLiteral("posMobProductSearchInput"), query);
        // Until the local searches have ended, the list may still show the rows of the query
        // before. A timeout counts as the product not being added.
        if (!testsupport::waitUntil([&] {
                screen.settle();
                return sale->localSearchesRunning() == 0;
            }))
            return false;
        auto* list = shownWidget<PosMobCatalogueListView>(QStringLiteral("posMobProductList"));
        if (!list)
            return false;
        // A query can match several products, so the row is chosen by the id of its first entry
        // and not by its position.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const PosCatalogueRowPtr shownRow = list->rowOf(index);
            if (!shownRow || shownRow->front().id != productId)
                continue;
            // The control is not a widget of its own: the click goes to the list's viewport at the
            // rectangle controlAt gives. A circle takes one click before the adding click.
            if (list->controlAt(index).first.shown == pos_catalogue::QuantityShown::circle) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->controlAt(index).second.whole.center().toPoint());
                screen.settle();
            }
            // Read again because the click above may have changed the control's shape. Without a
            // plus its rectangle is empty, and the click goes to the middle of the whole control.
            const auto [control, parts] = list->controlAt(index);
            const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center().toPoint());
            screen.settle();
            // True means the click was made, not that the sale has taken the unit; the wait on the
            // quantities below checks that.
            return true;
        }
        return false;
    };
    ASSERT_TRUE(addFromCard(QStringLiteral("Lime"), QStringLiteral("prd-022"))) << said();
    ASSERT_TRUE(addFromCard(QStringLiteral("Lime"), QStringLiteral("prd-022"))) << said();
    ASSERT_TRUE(addFromCard(QStringLiteral("Mango"), QStringLiteral("prd-023"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return quantityOf(QStringLiteral("prd-022")) == 2 && quantityOf(QStringLiteral("prd-023")) == 1;
    })) << said();
    // Two Fresh Lime at 230 and one Mango Shake at 280 make 460 + 280 = 740, so this total is
    // before tax.
    EXPECT_EQ(screen.find<QLabel>(QStringLiteral("posMobTotal"))->text(), QStringLiteral("Rs. 740"));
    screen.screenshot(QStringLiteral("journey_phone_catalogue_with_lines"));
    // The same on a phone-sized window, light and dark.
    const QSize large = screen.window()->size();
    screen.window()->resize(412, 860);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_phone_catalogue_phone_light"));
    installed_theme::apply(true);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_phone_catalogue_phone_dark"));
    installed_theme::apply(false);
    screen.window()->resize(large);
    screen.settle();

    // The app bar's menu: "Selected Items".
    auto* view = dynamic_cast<PosItemsListingMobView*>(screen.find<QWidget>(QStringLiteral("posMobCatalogue")));
    ASSERT_NE(view, nullptr);
    QAction* selected = nullptr;
    // Matched by object name, not by the label, which depends on the installed translations. The
    // action is triggered directly, without opening the menu on screen.
    for (QAction* action : view->menu()->actions())
        if (action->objectName() == QLatin1String("selected_items"))
            selected = action;
    ASSERT_NE(selected, nullptr);
    selected->trigger();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return screen.navigator().currentRoute() == Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING
            && shownWidget(QStringLiteral("posMobLine_prd-022")) != nullptr;
    })) << said();
    // The wait above has seen this line on screen, so it is not null here. The plus is looked up
    // inside it, so the click cannot land on the Mango Shake's.
    QWidget* drinkLine = shownWidget(QStringLiteral("posMobLine_prd-022"));
    QTest::mouseClick(drinkLine->findChild<QWidget*>(QStringLiteral("linePlus")), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return quantityOf(QStringLiteral("prd-022")) == 3;
    })) << said();
    // The label is waited for separately, as it may follow the sale's data a little later. One
    // more lime adds 230: 740 + 230 = 970.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        auto* total = shownWidget<QLabel>(QStringLiteral("posMobSelectedTotal"));
        return total && total->text() == QStringLiteral("Rs. 970");
    })) << said();
    screen.screenshot(QStringLiteral("journey_phone_selected_items"));
    screen.window()->resize(412, 860);
    installed_theme::apply(true);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_phone_selected_items_phone_dark"));
    installed_theme::apply(false);
    screen.window()->resize(large);
    screen.settle();

    // On to checkout: take away, cash, checkout, accepted.
    screen.click(QStringLiteral("posMobSelectedProceed"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return screen.navigator().currentRoute() == Routes::POS_POS_S3
            && shownWidget(QStringLiteral("orderType_TAKE_AWAY")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("orderType_TAKE_AWAY"));
    screen.click(QStringLiteral("paymentMethod_CASH"));
    screen.settle();
    // Taken after the order type and payment method, as the tax depends on the latter, and before
    // the sale is emptied on acceptance. At 16 % on cash, 970 carries 155.2, rounded to 155, which
    // gives 1125.
    const int64_t shownTotal = OfflineOrderUtilTest::getInstance()->currentOrder.value().cart.cartGrandTotalAmount;
    screen.screenshot(QStringLiteral("journey_phone_checkout"));
    screen.window()->resize(412, 860);
    installed_theme::apply(true);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_phone_checkout_phone_dark"));
    installed_theme::apply(false);
    screen.window()->resize(large);
    screen.settle();
    screen.click(QStringLiteral("posMobCheckoutButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
    screen.click(QStringLiteral("posChangeStatusSave"));
    // The sale is over when the route is back on the catalogue, loading has ended and the lines
    // are gone. Waiting for all three keeps the back end from being read too early.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return screen.navigator().currentRoute() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && !sale->isLoading.value()
                && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        },
        std::chrono::seconds(60)))
        << said();
    // Catches an error toast that did not stop the journey from reaching its end.
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The back end holds one new order with the phone's lines and total.
    ASSERT_EQ(countSales(), salesBefore + 1);
    // With a limit of one, front() is the new order as long as the back end lists the newest
    // first. The count checked above means the list is not empty.
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=1&page=1"));
    ASSERT_EQ(status, 200);
    const boost::json::object& placed = reply.at("data").as_array().front().as_object();
    // Quantities are summed by name, so neither the order of the lines nor a product split over
    // two lines matters. The three limes are two from the card and one from the selected items.
    std::map<std::string, int64_t> lines;
    for (const auto& line : placed.at("lines").as_array())
        lines[std::string(line.at("name").as_string())] += line.at("qty").to_number<int64_t>();
    EXPECT_EQ(lines, (std::map<std::string, int64_t>{{"Fresh Lime", 3}, {"Mango Shake", 1}})) << boost::json::serialize(placed);
    EXPECT_EQ(placed.at("totals").at("total").to_number<int64_t>(), shownTotal) << boost::json::serialize(placed);
    EXPECT_EQ(std::string(placed.at("deliveryType").as_string()), "TAKE_AWAY") << boost::json::serialize(placed);

    screen.navigator().offAllNamed(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING);
    // Lets go of the test's own hold on the controller while the screen and its registry still
    // exist.
    sale.reset();
    // The address is shared by the whole process, so later tests would otherwise go on calling
    // this test's back end.
    UrlContants::rebindFromApiRoot(rootBefore);
}

} // namespace pos_phone_journey
