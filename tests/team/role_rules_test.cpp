// The shared team rules: tabs and choices per signed-in role, labels, grouping and name search,
// the member form's field rules, and the role lists of tasks and menus.
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace team_rules_test {

namespace rm = role_management;

User member(const QString& id, const QString& name, const QString& role)
{
    User u;
    u.id = id;
    u.name = name;
    u.role = role;
    return u;
}

QStringList tabLabels(const QString& signedInRole)
{
    QStringList labels;
    for (const rm::RoleTab& t : rm::buildRoleTabsWithAll(rm::allowedRoleCreationCodes(signedInRole)))
        labels << t.label;
    return labels;
}

TEST(RoleRules, TabsFollowTheLabelTableOrderForEachSignedInRole)
{
    struct Row {
        const char* role;
        QStringList tabs;
    };
    const std::vector<Row> rows = {
        {"STORE_MANAGER", {"All", "Cashier", "Order Taker", "Order Preparing", "Order Packaging", "Delivery Person"}},
        {"SYSTEM_ADMIN",
         {"All", "Super Admin", "Franchise Admin", "Manager", "Cashier", "Order Taker", "Order Preparing", "Order Packaging",
          "Delivery Person", "Customer"}},
        {"ORDER_TAKER", {"All"}},
        {" CASHIER ", {"All", "Order Taker", "Order Preparing", "Order Packaging", "Delivery Person"}},
        {"UNKNOWN", {"All"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(tabLabels(row.role), row.tabs) << row.role;
        EXPECT_EQ(rm::roleChoices(rm::allowedRoleCreationCodes(row.role)).size(), size_t(row.tabs.size() - 1)) << row.role;
    }
    EXPECT_EQ(rm::buildRoleTabsWithAll({}).front(), (rm::RoleTab{"00", "All"}));
    EXPECT_EQ(rm::roleDescriptionForCode("SYSTEM_ADMIN"), "Supplier Manager");
    EXPECT_EQ(rm::roleDescriptionForCode("NOT_A_ROLE"), "");
}

TEST(RoleRules, GroupsByRoleInFirstSeenOrderAndSearchesNamesWithoutBlanks)
{
    const QList<User> staff = {member("1", "Night Shift Cashier", "CASHIER"), member("2", "Ayesha", "STORE_MANAGER"),
                               member("3", "Bilal", "CASHIER")};
    const rm::MembersByRole byRole = rm::organizeByRole(staff);
    ASSERT_EQ(byRole.size(), 3u);
    EXPECT_EQ(byRole[0].first, "00");
    EXPECT_EQ(byRole[0].second.size(), 3);
    EXPECT_EQ(byRole[1].first, "CASHIER");
    EXPECT_EQ(byRole[1].second.size(), 2);
    EXPECT_EQ(byRole[2].first, "STORE_MANAGER");
    EXPECT_TRUE(rm::usersForTab(byRole, "DELIVERY_PERSON").isEmpty());

    struct Row {
        const char* query;
        bool matches;
    };
    for (const Row& row : std::vector<Row>{{"cashier night", true},
                                           {"ftca", true},
                                           {"SHIFT night", true},
                                           {"ni sh", true},
                                           {"   ", true},
                                           {"night day", false}})
        EXPECT_EQ(rm::matchesNameSearch(row.query, "Night Shift Cashier"), row.matches) << row.query;
    EXPECT_EQ(rm::filterByName(staff, "  ").size(), 3);
    EXPECT_EQ(rm::filterByName(staff, "bil").size(), 1);

    const auto cells = rm::buildTableRowMap(member("9", "Zara", "SYSTEM_ADMIN"));
    EXPECT_EQ(cells.at("role"), "Supplier Manager");
    EXPECT_EQ(cells.size(), 4u);
}

TEST(RoleRules, FieldRulesAnswerTheirMessages)
{
    const QString idShape = QStringLiteral("Use 3–32 characters: letters, numbers, . _ -");
    struct Row {
        const char* name;
        std::optional<QString> got;
        std::optional<QString> want;
    };
    const std::vector<Row> rows = {
        {"id of two", rm::userIdError("ab", "", true), idShape},
        {"id of three with a dot", rm::userIdError("a.b", "", true), std::nullopt},
        {"id starting with a dot", rm::userIdError(".ab", "", true), idShape},
        {"id of 32", rm::userIdError(QString(32, 'a'), "", true), std::nullopt},
        {"id of 33", rm::userIdError(QString(33, 'a'), "", true), idShape},
        {"id with a space", rm::userIdError("ab c", "", true), idShape},
        {"blank id falls back to the stored one", rm::userIdError("  ", "stored.id", true), std::nullopt},
        {"blank id required", rm::userIdError("", "", true), QStringLiteral("User ID is required")},
        {"password of 7 in blanks", rm::passwordError(" 1234567 ", true),
         QStringLiteral("Password must be at least 8 characters")},
        {"password of 8", rm::passwordError("12345678", true), std::nullopt},
        {"empty password not required", rm::passwordError("", false), std::nullopt},
        {"pin of five", rm::pinError("12345", true), QStringLiteral("Please enter valid 6 digit pin code")},
        {"pin with a letter", rm::pinError("12345a", true), QStringLiteral("Please enter valid 6 digit pin code")},
        {"pin with a dot", rm::pinError("123.45", true), QStringLiteral("Please enter valid 6 digit pin code")},
        {"pin with a leading zero", rm::pinError("012345", true), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.name;

    using Field = rm::ResetInputError::Field;
    const auto both = rm::resetInputError(" ", "");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->field, Field::password);
    EXPECT_EQ(both->message, "Enter a new password or PIN");
    const auto shortPassword = rm::resetInputError("abc", "123456");
    ASSERT_TRUE(shortPassword);
    EXPECT_EQ(shortPassword->field, Field::password);
    const auto badPin = rm::resetInputError("", "1234");
    ASSERT_TRUE(badPin);
    EXPECT_EQ(badPin->field, Field::pin);
    EXPECT_FALSE(rm::resetInputError("", "123456"));
}

TEST(AccessRules, AnAllRolesListBecomesTheEightRolesOnItsFirstChange)
{
    const QStringList all{"ALL_ROLES"};
    EXPECT_EQ(access_rules::toggledAllocation(all, "CASHIER"),
              (QStringList{"SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING",
                           "DELIVERY_PERSON"}));
    const QStringList widened = access_rules::toggledAllocation(all, "INVENTORY_MANAGER");
    EXPECT_EQ(widened.size(), 9);
    EXPECT_TRUE(widened.contains("INVENTORY_MANAGER"));
    EXPECT_FALSE(widened.contains("ALL_ROLES"));
    // A role toggled off and on again moves to the end.
    EXPECT_EQ(access_rules::toggledRole(access_rules::toggledRole({"A", "B"}, "A"), "A"), (QStringList{"B", "A"}));
    EXPECT_EQ(access_rules::offeredRoles({"INVENTORY_MANAGER", "CASHIER"}),
              (QStringList{"SUPER_ADMIN", "ADMIN", "CASHIER", "DELIVERY_PERSON", "INVENTORY_MANAGER", "ORDER_PACKAGING",
                           "ORDER_PREPARATION", "ORDER_TAKER", "STORE_MANAGER"}));
}

} // namespace team_rules_test
