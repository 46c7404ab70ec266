// The platform users' tabs: the role filter each sends and the role labels the table shows.
#include "app/modules/vendor_modules/shared/platform_users_controller.h"

#include <gtest/gtest.h>

namespace platform_users_tabs_test {

TEST(PlatformUsersTabs, EachTabSendsItsRoleFilter)
{
    struct Case {
        const char* tab;
        std::optional<QString> role;
    };
    const Case cases[] = {
        {"ALL_USERS", std::nullopt},
        {"INDIVIDUAL_USERS", QStringLiteral("CUSTOMER")},
        {"BUSINESS_USERS", QStringLiteral("SUPER_ADMIN")},
        {"UNKNOWN", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformUsersController::roleFilterForTab(QString::fromUtf8(c.tab)), c.role) << c.tab;
    const QStringList others = PlatformUsersController::roleFilterForTab(QStringLiteral("OTHER_USER_ROLES"))->split(u',');
    ASSERT_EQ(others.size(), 18);
    EXPECT_EQ(others.front(), QStringLiteral("ADMIN"));
    EXPECT_EQ(others.back(), QStringLiteral("TRAINING_COORDINATOR"));
    EXPECT_FALSE(others.contains(QStringLiteral("CUSTOMER")));
    EXPECT_FALSE(others.contains(QStringLiteral("SUPER_ADMIN")));
}

TEST(PlatformUsersTabs, RolesShowTheirLabelsAndAnUnknownCodeShowsNothing)
{
    EXPECT_EQ(PlatformUsersController::roleLabel(QStringLiteral("ADMIN")), QStringLiteral("Franchise Admin"));
    EXPECT_EQ(PlatformUsersController::roleLabel(QStringLiteral("SYSTEM_ADMIN")), QStringLiteral("Supplier Manager"));
    EXPECT_EQ(PlatformUsersController::roleLabel(QStringLiteral("NOT_A_ROLE")), QString());
    ASSERT_EQ(PlatformUsersController::tabs().size(), 4u);
    EXPECT_EQ(PlatformUsersController::tabs()[3].second, QStringLiteral("Other Roles"));
}

} // namespace platform_users_tabs_test
