// What the menus offer a role, from the program's own start over the local back end: a menu is
// offered to every role it is allocated to, and a screen whose view right the role lacks refuses
// it itself, in the right's own words, going back to the dashboard and asking the back end nothing
// for it, whether pressed in the menu or followed from a link. The cashier, whom the built-in
// rights give the inventory and its stock-in but not the products, is offered Manage Products
// beside Inventory, and is refused by the products screen; the back end takes the stock-in the
// inventory screen offers. The cook is offered the waste entry its screen refuses.
#include "app/core/constants/routes.h"
#include "e2e/program_journey.h"

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;

class MenuRightsJourney : public journey::ProgramJourney {
protected:
    // The flyout entries of a side-menu group, opened by a click and closed again.
    QStringList flyoutOf(const QString& groupId)
    {
        QStringList ids;
        QWidget* row = shown(QStringLiteral("sidebarRow_") + groupId);
        if (!row)
            return ids;
        clickThroughWindow(row);
        settleUntil(
            [&] {
                for (QWidget* w : QApplication::allWidgets())
                    if (w->isVisible() && w->objectName().startsWith(QLatin1String("sidebarFlyoutEntry_")))
                        return true;
                return false;
            },
            3s);
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("sidebarFlyoutEntry_")))
                ids << w->objectName().mid(int(qstrlen("sidebarFlyoutEntry_")));
        clickThroughWindow(shown(QStringLiteral("sidebarRow_") + groupId)); // closes the flyout
        settle(100ms);
        ids.sort();
        return ids;
    }
    QStringList quickOptions()
    {
        QStringList ids;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("quickOption_")))
                ids << w->objectName().mid(int(qstrlen("quickOption_")));
        return ids;
    }
    qsizetype requestsTo(const QString& prefix) { return m_backend.lines().filter(QStringLiteral("REQ ") + prefix).size(); }
    // Opens `path` as a link does; the refused route lands on the dashboard with `refusal`, and
    // the screen's own request (`request`) is never made.
    void refusedLandsOnTheDashboard(const QString& path, const QString& refusal, const QString& request)
    {
        SCOPED_TRACE(path.toStdString());
        m_window->overlayHost().hideToast();
        const qsizetype before = requestsTo(request);
        (void)navigator().toNamed(path);
        QString seen;
        ASSERT_TRUE(settleUntil([&] {
            if (!toastText().isEmpty())
                seen = toastText();
            return route() == Routes::BUSINESS_DASHBOARD_WEB && !seen.isEmpty();
        })) << route().toStdString()
            << " " << seen.toStdString();
        EXPECT_EQ(seen, refusal);
        settle(300ms);
        EXPECT_EQ(requestsTo(request), before) << "the refused screen asked the back end " << request.toStdString();
        EXPECT_FALSE(navigator().stack().empty());
    }
};

TEST_F(MenuRightsJourney, TheCashierIsOfferedTheProductsWhoseScreenRefusesThemAndInventoryWithAddStock)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("sidebarRow_ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")); }));
    settle(300ms);

    // The catalogue group offers what is allocated to the cashier: the products and raw items
    // too, whose screens check their own view rights.
    const QStringList catalogue = flyoutOf(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"));
    EXPECT_TRUE(catalogue.contains(QStringLiteral("ID_BD_INVENTORY"))) << catalogue.join(u' ').toStdString();
    EXPECT_TRUE(catalogue.contains(QStringLiteral("ID_BD_MANAGE_PRODUCTS"))) << catalogue.join(u' ').toStdString();
    // The top bar's quick options follow the same menus.
    const QStringList pills = quickOptions();
    EXPECT_TRUE(pills.contains(QStringLiteral("ID_BD_INVENTORY"))) << pills.join(u' ').toStdString();
    screenshot(QStringLiteral("journey_cashier_menus"));

    // Pressed in the menu, the products screen (which takes the dashboard's place on the desktop)
    // refuses the cashier in the right's own words and asks the back end for no product; the
    // dashboard entry leads back.
    const qsizetype productReads = requestsTo(QStringLiteral("GET /api/v1/products"));
    m_window->overlayHost().hideToast();
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return toastText() == QStringLiteral("You are not allowed to view products."); }));
    settle(300ms);
    EXPECT_EQ(requestsTo(QStringLiteral("GET /api/v1/products")), productReads) << "the refused screen read products";
    clickThroughWindow(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    // Typed or followed from a link, the same screen refuses the same way and reads nothing.
    m_window->overlayHost().hideToast();
    (void)navigator().toNamed(Routes::PRODUCTS_LISTING_WEB);
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("You are not allowed to view products."); }))
        << route().toStdString() << " " << toastText().toStdString();
    settle(300ms);
    EXPECT_EQ(requestsTo(QStringLiteral("GET /api/v1/products")), productReads) << "the refused screen read products";
    clickThroughWindow(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();

    // Inventory opens from the side menu and offers Add Stock, which the cashier's right covers.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_INVENTORY"),
                                             [&] { return route() == Routes::INVENTORY_AND_HISTORY_DESKTOP; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addStockButton")) != nullptr; }));
    // The back end takes the cashier's stock-in, as the screen offers it.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const boost::json::value line{{"id", "0000000000000000000000000000a001"},
                                  {"productId", "prd-001"},
                                  {"quantity", 2},
                                  {"purchaseUnitCostMinor", 100},
                                  {"lineTotalCostMinor", 200}};
    const boost::json::value stockIn{{"businessId", kDemoBusiness.toStdString()},
                                     {"historyLines", boost::json::array{line}},
                                     {"documentMeta", {{"supplierId", "ven-001"}, {"invoiceNumber", "INV-CASHIER-1"}}}};
    const auto taken = cashier.call("POST", QStringLiteral("inventory-writes/stock-in"), &stockIn);
    EXPECT_EQ(taken.first, 200) << boost::json::serialize(taken.second);
}

TEST_F(MenuRightsJourney, TheCookIsOfferedTheWasteEntryWhoseScreenRefusesThem)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT")); }));
    settle(300ms);
    // Waste is allocated to the cook, so its catalogue group is offered with it; the screen needs
    // the waste right the cook lacks and refuses it itself.
    EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")), nullptr);
    EXPECT_EQ(flyoutOf(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT")), QStringList{QStringLiteral("ID_BD_MANAGE_WASTE")});
    const QStringList orders = flyoutOf(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"));
    EXPECT_TRUE(orders.contains(QStringLiteral("ID_BD_ORDERS"))) << orders.join(u' ').toStdString();
    // The top bar's quick options follow the same menus.
    EXPECT_TRUE(quickOptions().contains(QStringLiteral("ID_BD_MANAGE_WASTE"))) << quickOptions().join(u' ').toStdString();
    screenshot(QStringLiteral("journey_kitchen_menus"));
    ASSERT_NO_FATAL_FAILURE(refusedLandsOnTheDashboard(
        Routes::MANAGE_WASTE_WEB, QStringLiteral("You are not allowed to view waste."), QStringLiteral("GET /api/v1/wastes")));
}

} // namespace
