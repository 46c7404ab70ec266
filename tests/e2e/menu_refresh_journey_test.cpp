// A side-menu entry chosen again while its screen is shown, from the program's own start over the
// local back end: the screen reads its data from the back end again in place (the same page, no
// second copy on the stack, the route unchanged), for each screen the menus reload this way.
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/program_journey.h"

namespace {

using namespace std::chrono_literals;

// A row's entry does double duty: it is the menu id to click and, through the name generator at
// the suite below, the last part of the test's name. Two rows must therefore not share an entry,
// and an entry may hold only letters, digits and underscores.
struct MenuScreen {
    const char* entry;   // the side menu's entry
    const char* route;   // the screen it opens on the desktop
    const char* request; // what the screen asks the back end for (a request line's start)
};

class MenuRefreshJourney : public journey::ProgramJourney, public ::testing::WithParamInterface<MenuScreen> {
protected:
    // Counts the matching lines since the back end's log began, so a test compares two readings
    // rather than expecting a fixed number. The filter matches text anywhere in a line: "GET
    // /api/v1/customers" also counts a request for a longer path that starts with it.
    qsizetype asked(const QString& prefix) { return m_backend.lines().filter(QStringLiteral("REQ ") + prefix).size(); }
    // Searches the menus of whoever is signed in, so it has to be called after the sign-in.
    QString groupOf(const QString& entryId)
    {
        for (const DashboardMenuItemParent& parent : primarySecondaryMenusWebController()->topMenus.value())
            for (const DashboardMenuItem& item : parent.items)
                if (item.id == entryId)
                    return parent.id;
        return {};
    }
};

TEST_P(MenuRefreshJourney, ChoosingTheShownScreensEntryAgainReloadsItInPlace)
{
    const MenuScreen& row = GetParam();
    const QString entry = QString::fromLatin1(row.entry);
    const QString path = QString::fromLatin1(row.route);
    const QString request = QString::fromLatin1(row.request);
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    const QString group = groupOf(entry);
    ASSERT_FALSE(group.isEmpty()) << "no group of the owner's menus holds " << row.entry;

    openFromSideMenu(group, entry, [&] { return route() == path; });
    // The route can change before the screen's requests reach the log, so the request is waited
    // for separately.
    ASSERT_TRUE(settleUntil([&] { return asked(request) > 0; })) << "the screen asked for nothing: " << row.request;
    // Lets the rest of the first load reach the log before it is counted. With a count of 7 taken
    // too early, a late eighth request would pass for the reload below.
    settle(500ms);
    const qsizetype first = asked(request);
    // The depth and the top page's id are needed together: a second copy pushed on top changes the
    // depth, while a page swapped for a new one leaves the depth alone and changes only the id.
    const auto stack = navigator().stack().size();
    const fw::RouteId shown = navigator().top() ? navigator().top()->id : 0;

    // Waits on the request count, as the route already equals the path and would end the wait at
    // once.
    openFromSideMenu(group, entry, [&] { return asked(request) > first; });
    EXPECT_EQ(route(), path);
    EXPECT_EQ(navigator().stack().size(), stack) << "a second copy of the screen was opened";
    EXPECT_EQ(navigator().top() ? navigator().top()->id : 0, shown) << "the screen was opened afresh";
}

// Each row runs as a test of its own, named by its entry instead of its index, so a failure names
// the screen.
INSTANTIATE_TEST_SUITE_P(Screens, MenuRefreshJourney,
                         ::testing::Values(MenuScreen{"ID_BD_ORDERS", "/orders/workflow", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_MANAGE_CUSTOMERS", "/customers/manage", "GET /api/v1/customers"},
                                           MenuScreen{"ID_BD_CREDIT_BOOK", "/credit-book/listing", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_MANAGE_VENDORS", "/vendors/manage", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_MANAGE_ROLES", "/roles/manage", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_MANAGE_PRODUCTS", "/products/listing", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_INVENTORY", "/inventory/history", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_MANAGE_WASTE", "/waste/manage", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_HR_DASHBOARD", "/hr/dashboard-web", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_HR_EMPLOYEE_MANAGEMENT", "/hr/employees/manage-web", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_HR_LEAVE_MANAGEMENT", "/hr/leaves/manage-web", "GET /api/v1/"},
                                           MenuScreen{"ID_BD_HR_PAYROLL_MANAGEMENT", "/hr/payroll/manage-web", "GET /api/v1/"}),
                         [](const ::testing::TestParamInfo<MenuScreen>& info) { return std::string(info.param.entry); });

// The till's entry chosen again with a sale in the cart: the catalogue is read from the back end
// again on the same page, and the sale stays as it was, with its number (none taken anew).
class TillMenuRefreshJourney : public journey::ProgramJourney {
protected:
    qsizetype asked(const QString& prefix) { return m_backend.lines().filter(QStringLiteral("REQ ") + prefix).size(); }
};

TEST_F(TillMenuRefreshJourney, ChoosingTheTillAgainReadsTheCatalogueAndKeepsTheSale)
{
    using Till = PointOfSaleSelectItemsListingWebController;
    const QString group = QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE");
    const QString entry = QStringLiteral("ID_BD_POS");
    const QString catalogue = QStringLiteral("GET /api/v1/pos/catalog");
    const QString orderNumber = QStringLiteral("GET /api/v1/businesses/biz-demo-001/sequences/peek");
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    std::shared_ptr<Till> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(group, entry, [&] {
        // Looked up afresh on each poll and kept in the outer variable, so the rest of the test
        // works on the controller found here. The null check has to stay ahead of the reads
        // through it.
        till = navigator().registry().find<Till>();
        // An order number must already be showing: its request then belongs to the opening and is
        // part of the baseline count, not mistaken later for a new number.
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
            && !till->tabRows.empty() && !till->checkout().orderNumberDisplay.value().isEmpty();
    }));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021"), 2));
    settle(500ms);
    // Both baselines are taken after the sale is in the cart, so requests made while adding to it
    // are not put down to the second menu click.
    const qsizetype read = asked(catalogue);
    const qsizetype numbered = asked(orderNumber);
    ASSERT_GT(read, 0) << "the till read no catalogue: " << m_backend.lines().join(u'\n').right(3000).toStdString();
    const QString number = till->checkout().orderNumberDisplay.value();
    const auto stack = navigator().stack().size();
    const fw::RouteId shown = navigator().top() ? navigator().top()->id : 0;

    // The count can rise as soon as the request is logged, so the end of loading is awaited too
    // before the cart and number are compared.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(group, entry, [&] { return asked(catalogue) > read && !till->isLoading.value(); }));
    // Gives a late request for a number time to appear; the equal count below would otherwise
    // prove little.
    settle(500ms);
    EXPECT_EQ(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    EXPECT_EQ(navigator().stack().size(), stack) << "a second till was opened";
    EXPECT_EQ(navigator().top() ? navigator().top()->id : 0, shown) << "the till was opened afresh";
    EXPECT_EQ(journey::cartQuantityOf(QStringLiteral("prd-021")), 2) << "the sale in the cart was dropped";
    EXPECT_EQ(till->checkout().orderNumberDisplay.value(), number);
    // Comparing the shown text is not enough, since a second request could bring back the same
    // number.
    EXPECT_EQ(asked(orderNumber), numbered) << "a new order number was taken for the same sale";
    screenshot(QStringLiteral("journey_till_menu_again_keeps_sale"));
}

} // namespace
