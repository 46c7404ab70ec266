// A side-menu entry chosen again while its screen is shown, from the program's own start over the
// local back end: the screen reads its data from the back end again in place (the same page, no
// second copy on the stack, the route unchanged), for each screen the menus reload this way.
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "e2e/program_journey.h"

namespace {

using namespace std::chrono_literals;

struct MenuScreen {
    const char* entry;   // the side menu's entry
    const char* route;   // the screen it opens on the desktop
    const char* request; // what the screen asks the back end for (a request line's start)
};

class MenuRefreshJourney : public journey::ProgramJourney, public ::testing::WithParamInterface<MenuScreen> {
protected:
    qsizetype asked(const QString& prefix) { return m_backend.lines().filter(QStringLiteral("REQ ") + prefix).size(); }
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
    ASSERT_TRUE(settleUntil([&] { return asked(request) > 0; })) << "the screen asked for nothing: " << row.request;
    settle(500ms);
    const qsizetype first = asked(request);
    const auto stack = navigator().stack().size();
    const fw::RouteId shown = navigator().top() ? navigator().top()->id : 0;

    openFromSideMenu(group, entry, [&] { return asked(request) > first; });
    EXPECT_EQ(route(), path);
    EXPECT_EQ(navigator().stack().size(), stack) << "a second copy of the screen was opened";
    EXPECT_EQ(navigator().top() ? navigator().top()->id : 0, shown) << "the screen was opened afresh";
}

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

} // namespace
