// Role and task permission checks over a small access template and a business's own access map,
// with the signed-in user stored in the real box; and the menu guard of route entries.
#include "app/base/json/json_read.h"
#include "support/test_box.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/constants/routes.h"
#include "app/models/config/default_config_data.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/models/business.h"
#include "app/models/config/access_config.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/program_probes.h"

#include <QtWidgets/QLabel>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace permission_checks_test {

// The template: menus in map order, one item, a task id used twice (first match decides), tasks
// whose role list is missing or not a list.
const char* const kTemplate = R"({
  "orders": {"id": "ID_BD_ORDERS", "title": "Orders", "allocation": ["CASHIER ", "manager"],
             "permissions": [{"optionId": "ORDERS_MODIFY", "errorMessage": "Only managers edit orders",
                              "permissionsByRoles": ["MANAGER"]},
                             {"optionId": "TWICE", "permissionsByRoles": ["FIRST"]}],
             "items": [{"id": "ID_BD_ORDER_HISTORY", "allocation": ["WAITER"],
                        "permissions": [{"optionId": "TWICE", "errorMessage": "second", "permissionsByRoles": ["SECOND"]},
                                        {"optionId": "NO_ROLES"},
                                        {"optionId": "ROLES_NOT_A_LIST", "permissionsByRoles": "CASHIER"}]}]},
  "customers": {"id": "ID_BD_MANAGE_CUSTOMERS", "allocation": ["ALL_ROLES"],
                "permissions": [{"optionId": "CUSTOMERS_CREATE", "permissionsByRoles": ["CASHIER "]},
                                {"optionId": "CUSTOMERS_UPDATE", "permissionsByRoles": ["SUPER_ADMIN"]},
                                {"optionId": "CUSTOMERS_DELETE", "permissionsByRoles": ["MANAGER"]}]},
  "reach": {"id": "ID_BD_CUSTOMER_REACH", "allocation": [],
            "permissions": [{"optionId": "CUSTOMER_REACH_MANAGE", "permissionsByRoles": ["MARKETER"]}]},
  "pos": {"id": "ID_BD_POS", "allocation": ["CASHIER"],
          "permissions": [{"optionId": "POS_CREATE_ORDER", "permissionsByRoles": ["CASHIER"]},
                          {"optionId": "POS_MODIFY_ORDER", "permissionsByRoles": ["CASHIER"]}]}
})";

// The business's own map: other roles for some tasks and menus, a refusing empty list, a
// mistyped allocation, an entry without allocation, and a menu and task the template lacks.
const char* const kBusinessMap = R"({
  "orders": {"id": "ID_BD_ORDERS", "allocation": ["WAITER"],
             "permissions": [{"optionId": "ORDERS_MODIFY", "errorMessage": "business text",
                              "permissionsByRoles": [" cashier"]}],
             "items": [{"id": "ID_BD_ORDER_HISTORY", "allocation": "WAITER"}]},
  "customers": {"id": "ID_BD_MANAGE_CUSTOMERS",
                "permissions": [{"optionId": "CUSTOMERS_DELETE", "permissionsByRoles": []}]},
  "extra": {"id": "ID_BD_EXTRA", "allocation": ["CASHIER"],
            "permissions": [{"optionId": "EXTRA_TASK", "permissionsByRoles": ["CASHIER"]}]}
})";

// The menus of the platform console. CASHIER stands in an allocation although it is a business
// role, to show that being named is not enough there; the text among the items must be skipped,
// and the allocation of FINANCE is a text where a list is expected.
const char* const kConsole = R"({
  "sales": {"id": "LEADS", "allocation": ["SA_SALES_EXECUTIVE", "CASHIER"],
            "items": ["not a menu", {"id": "LEAD_DETAIL", "allocation": ["SA_SUPPORT"]}]},
  "finance": {"id": "FINANCE", "allocation": "SA_FINANCE"}
})";

// Text that is not valid JSON, or whose top level is not an object, throws. A slip in one of the
// maps above therefore fails the test instead of passing as an empty map.
jsonio::Object parsed(const char* text)
{
    return boost::json::parse(text).as_object();
}

// Builds the business whose permissions are asked for. With a null ownMap it has no access map of
// its own, so the template alone decides.
Business businessWith(const char* ownMap)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.businessDashboardAccess =
        ownMap ? std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(parsed(ownMap))) : nullptr;
    return b;
}

// Puts the small template and the console menus into the current configuration and opens a box for
// the signed-in user. The permission checks take no role argument and find the user and the
// template there, so a test has to sign a user in before it asks.
class PermissionTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no check is answered
        // from a box that did not open.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        // Clears what the session holds, so that a user signed in by an earlier test does not
        // answer for this one.
        Session::resetForTests();
        AppConfig config;
        config.businessDashboardAccess =
            std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(parsed(kTemplate)));
        config.systemAdminDashboardAccess =
            std::make_shared<const SystemAdminDashboardAccessConfig>(jsonio::JsonMap(parsed(kConsole)));
        // Makes this the current configuration. Tests over the built-in menus call adopt again
        // with a plain AppConfig, which replaces both maps set here.
        AppConfigSync::adopt(config);
    }
    // Runs in the opposite order of SetUp: first the box, then the base fixture.
    void TearDown() override
    {
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // Stores a user with the given role as the signed-in one. An empty role also leaves the id
    // empty, which stands for nobody being signed in; any other role gets the id "u1". The role is
    // stored as written, blanks and case included, since the tables test how it is compared.
    static void signInAs(const QString& role)
    {
        User u = User::empty();
        u.id = role.isEmpty() ? QString() : QStringLiteral("u1");
        u.role = role;
        Session::storeLoggedInUser(u);
    }
};

// ---- task checks -------------------------------------------------------------------------------

struct TaskCase {
    const char* name;
    // The role text as stored; empty means nobody is signed in.
    const char* role;
    const char* task;
    // False passes a business without a map of its own, so the template's role lists apply
    // unchanged.
    bool withBusinessMap;
    bool allowed;
};

// The fixture is a test class already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second test base class.
class TaskPermission : public PermissionTest, public ::testing::WithParamInterface<TaskCase> {};

// The effective list is the business's list for a task where it names that task, and the
// template's list otherwise. The task itself must exist in the template.
TEST_P(TaskPermission, AnswersFromTheEffectiveRoleList)
{
    const TaskCase& c = GetParam();
    signInAs(QString::fromUtf8(c.role));
    const Business business = businessWith(c.withBusinessMap ? kBusinessMap : nullptr);
    EXPECT_EQ(RoleBasedPermissions::hasTaskPermission(QString::fromUtf8(c.task), business), c.allowed);
}

// A business list replaces the template's and is not merged with it. For ORDERS_MODIFY the
// template has ["MANAGER"] and the business [" cashier"], so with the business map CASHIER turns
// from refused to allowed and MANAGER from allowed to refused. TWICE is found first in the orders
// menu with ["FIRST"], so the ["SECOND"] of the item below it is not read. SYSTEM_ADMIN passes
// whatever the lists say, but "system_admin" is compared like an ordinary role and finds no match.
INSTANTIATE_TEST_SUITE_P(
    RoleBasedPermissions, TaskPermission,
    ::testing::Values(TaskCase{"TemplateListAdmits", "manager", "ORDERS_MODIFY", false, true},
                      TaskCase{"TemplateListRefuses", "CASHIER", "ORDERS_MODIFY", false, false},
                      TaskCase{"BusinessListReplacesTheTemplates", "CASHIER", "ORDERS_MODIFY", true, true},
                      TaskCase{"BusinessListReplacesItEntirely", "MANAGER", "ORDERS_MODIFY", true, false},
                      TaskCase{"EmptyBusinessListRefusesEveryone", "MANAGER", "CUSTOMERS_DELETE", true, false},
                      TaskCase{"TaskTheBusinessDoesNotNameKeepsTheTemplates", " Cashier", "CUSTOMERS_CREATE", true, true},
                      TaskCase{"CaseAndBlanksIgnoredOnBothSides", "  cashier", "CUSTOMERS_CREATE", false, true},
                      TaskCase{"FirstTaskInMapOrderDecides", "FIRST", "TWICE", false, true},
                      TaskCase{"LaterTaskWithTheSameIdIsNotRead", "SECOND", "TWICE", false, false},
                      TaskCase{"MissingRoleListRefuses", "CASHIER", "NO_ROLES", false, false},
                      TaskCase{"RoleListNotAListRefuses", "CASHIER", "ROLES_NOT_A_LIST", false, false},
                      TaskCase{"TaskOnlyTheBusinessNamesDoesNotExist", "CASHIER", "EXTRA_TASK", true, false},
                      TaskCase{"UnknownTaskRefused", "MANAGER", "NOT_A_TASK", false, false},
                      TaskCase{"SystemAdminPassesAnUnknownTask", "SYSTEM_ADMIN", "NOT_A_TASK", false, true},
                      TaskCase{"SystemAdminPassesAnEmptiedList", "SYSTEM_ADMIN", "CUSTOMERS_DELETE", true, true},
                      TaskCase{"SystemAdminShortcutNeedsTheExactText", "system_admin", "ORDERS_MODIFY", false, false},
                      TaskCase{"SuperAdminOnlyWhereNamed", "SUPER_ADMIN", "CUSTOMERS_UPDATE", false, true},
                      TaskCase{"SuperAdminRefusedElsewhere", "SUPER_ADMIN", "ORDERS_MODIFY", false, false},
                      TaskCase{"NobodySignedInRefused", "", "CUSTOMERS_CREATE", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionTest, RefusalTextComesFromTheFirstTemplateTask)
{
    signInAs(QStringLiteral("CASHIER"));
    const Business own = businessWith(kBusinessMap);
    // The business entry for this task carries "business text", yet the template's message is
    // returned: a business can change who may do a task, not the words of the refusal.
    EXPECT_EQ(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("ORDERS_MODIFY"), own),
              std::optional<QString>(QStringLiteral("Only managers edit orders")));
    // The later TWICE in the order history item has the message "second". The search ends at the
    // first match and does not go on to it.
    EXPECT_EQ(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("TWICE"), own), std::nullopt); // first has none
    // This task stands in the business map alone, so there is no template entry to take a message
    // from.
    EXPECT_EQ(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("EXTRA_TASK"), own), std::nullopt);
}

TEST_F(PermissionTest, FeatureListHoldsTheTemplatesTasksWithTheEffectiveRoles)
{
    // The map holds features, each with its id and its tasks. Items of a menu are features of
    // their own, beside the menu and not nested in it.
    const jsonio::Array features = RoleBasedPermissions::getFeatureTasksPermissionMap(businessWith(kBusinessMap));
    QStringList seen; // "feature/task=roles", in order
    for (const auto& feature : features) {
        const auto& f = feature.as_object();
        // Each task becomes one line of text, so a single comparison covers order, feature, task
        // and roles together.
        for (const auto& task : f.at("tasks").as_array())
            seen << QString::fromStdString(std::string(f.at("featureId").as_string())) + QLatin1Char('/')
                    + QString::fromStdString(std::string(task.at("optionId").as_string())) + QLatin1Char('=')
                    + QString::fromStdString(boost::json::serialize(task.at("permissionsByRoles")));
    }
    // A menu's own tasks come before those of its items. Role texts appear as written, with the
    // blanks of " cashier" and "CASHIER ", so trimming belongs to the check and not to this list.
    // A role list that is absent or is a text comes out as [], and so does the emptied list for
    // CUSTOMERS_DELETE. EXTRA_TASK does not appear, because the template has no such task.
    EXPECT_EQ(seen,
              (QStringList{
                  R"(ID_BD_ORDERS/ORDERS_MODIFY=[" cashier"])",
                  R"(ID_BD_ORDERS/TWICE=["FIRST"])",
                  R"(ID_BD_ORDER_HISTORY/TWICE=["SECOND"])",
                  R"(ID_BD_ORDER_HISTORY/NO_ROLES=[])",
                  R"(ID_BD_ORDER_HISTORY/ROLES_NOT_A_LIST=[])",
                  R"(ID_BD_MANAGE_CUSTOMERS/CUSTOMERS_CREATE=["CASHIER "])",
                  R"(ID_BD_MANAGE_CUSTOMERS/CUSTOMERS_UPDATE=["SUPER_ADMIN"])",
                  R"(ID_BD_MANAGE_CUSTOMERS/CUSTOMERS_DELETE=[])",
                  R"(ID_BD_CUSTOMER_REACH/CUSTOMER_REACH_MANAGE=["MARKETER"])",
                  R"(ID_BD_POS/POS_CREATE_ORDER=["CASHIER"])",
                  R"(ID_BD_POS/POS_MODIFY_ORDER=["CASHIER"])",
              }));
    // The refusal text of the template stays.
    EXPECT_EQ(features.at(0).at("tasks").at(0).at("errorMessage").as_string(), "Only managers edit orders");
}

// ---- menu checks -------------------------------------------------------------------------------

struct MenuCase {
    const char* name;
    const char* role;
    // The id of a menu or of an item inside one; both are looked up the same way.
    const char* menu;
    bool withBusinessMap;
    bool allowed;
};

class MenuAllocation : public PermissionTest, public ::testing::WithParamInterface<MenuCase> {};

// Here the allocation of a menu decides, and the role lists of its tasks play no part. The
// business's allocation is laid over the template's menu by menu.
TEST_P(MenuAllocation, AnswersFromTheOverlaidAllocation)
{
    const MenuCase& c = GetParam();
    signInAs(QString::fromUtf8(c.role));
    const Business business = businessWith(c.withBusinessMap ? kBusinessMap : nullptr);
    EXPECT_EQ(RoleBasedPermissions::hasMenuAllocation(QString::fromUtf8(c.menu), business), c.allowed);
}

// An allocation of the wrong type differs from one that is not given. The business gives "WAITER"
// as a text for the order history, which counts as an empty list and refuses the WAITER the
// template admits. For customers it gives none, so the template's ["ALL_ROLES"] stays, which
// admits even an empty role. SUPER_ADMIN passes menus here although it gets no such pass for
// tasks, and "super_admin" in lower case does not pass.
INSTANTIATE_TEST_SUITE_P(
    RoleBasedPermissions, MenuAllocation,
    ::testing::Values(MenuCase{"TemplateAllocationIgnoresCaseAndBlanks", " Manager", "ID_BD_ORDERS", false, true},
                      MenuCase{"TemplateAllocationWithTrailingBlank", "cashier", "ID_BD_ORDERS", false, true},
                      MenuCase{"BusinessAllocationReplacesTheTemplates", "MANAGER", "ID_BD_ORDERS", true, false},
                      MenuCase{"BusinessAllocationAdmits", "WAITER", "ID_BD_ORDERS", true, true},
                      MenuCase{"ItemOfAMenu", "WAITER", "ID_BD_ORDER_HISTORY", false, true},
                      MenuCase{"BusinessAllocationNotAListIsEmpty", "WAITER", "ID_BD_ORDER_HISTORY", true, false},
                      MenuCase{"AllRolesAdmitsNobodySignedIn", "", "ID_BD_MANAGE_CUSTOMERS", false, true},
                      MenuCase{"BusinessEntryWithoutAllocationKeepsTheTemplates", "WAITER", "ID_BD_MANAGE_CUSTOMERS", true, true},
                      MenuCase{"EmptyAllocationRefuses", "MARKETER", "ID_BD_CUSTOMER_REACH", false, false},
                      MenuCase{"MenuOnlyTheBusinessNamesRefused", "CASHIER", "ID_BD_EXTRA", true, false},
                      MenuCase{"SuperAdminPassesAnyMenu", "SUPER_ADMIN", "ID_BD_EXTRA", true, true},
                      MenuCase{"SystemAdminPassesAnyMenu", "SYSTEM_ADMIN", "ID_BD_CUSTOMER_REACH", false, true},
                      MenuCase{"SuperAdminShortcutNeedsTheExactText", "super_admin", "ID_BD_ORDERS", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- create, update and delete rights ----------------------------------------------------------

struct RightsCase {
    const char* name;
    const char* role;
    const char* menu;
    // Expected answers of canCreate, canUpdate and canDelete; the last is called remove because
    // delete is a C++ keyword.
    bool create, update, remove;
};

class MenuRights : public PermissionTest, public ::testing::WithParamInterface<RightsCase> {};

// Each action of a menu stands for a task, and the answer comes from the role list of that task,
// not from the menu's allocation. MARKETER has all three rights on ID_BD_CUSTOMER_REACH although
// that menu's allocation is empty.
TEST_P(MenuRights, FollowTheTaskThatStandsForEachAction)
{
    const RightsCase& c = GetParam();
    signInAs(QString::fromUtf8(c.role));
    const Business business = businessWith(nullptr);
    const QString menu = QString::fromUtf8(c.menu);
    EXPECT_EQ(RoleBasedPermissions::canCreate(menu, business), c.create);
    EXPECT_EQ(RoleBasedPermissions::canUpdate(menu, business), c.update);
    EXPECT_EQ(RoleBasedPermissions::canDelete(menu, business), c.remove);
}

// For customers the three tasks name "CASHIER ", SUPER_ADMIN and MANAGER in turn, so a cashier may
// create but neither update nor delete. An action without a task is refused, as create is for
// orders and delete for the point of sale. SYSTEM_ADMIN passes before that matters, even for a
// menu with no tasks at all.
INSTANTIATE_TEST_SUITE_P(
    RoleBasedPermissions, MenuRights,
    ::testing::Values(RightsCase{"OneTaskGrantsAllThree", "MARKETER", "ID_BD_CUSTOMER_REACH", true, true, true},
                      RightsCase{"EachActionItsOwnTask", "cashier", "ID_BD_MANAGE_CUSTOMERS", true, false, false},
                      RightsCase{"NoCreateTaskForOrders", "MANAGER", "ID_BD_ORDERS", false, true, false},
                      RightsCase{"NoDeleteTaskForThePointOfSale", "CASHIER", "ID_BD_POS", true, true, false},
                      RightsCase{"MenuOutsideTheTable", "CASHIER", "ID_BD_SOMETHING", false, false, false},
                      RightsCase{"SystemAdminHasAllEvenOutsideTheTable", "SYSTEM_ADMIN", "ID_BD_SOMETHING", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- platform console --------------------------------------------------------------------------

struct ConsoleCase {
    const char* name;
    const char* role;
    const char* menu;
    bool builtInMenus; // the configuration holds no console menus
    bool allowed;
};

class ConsoleMenuAccess : public PermissionTest, public ::testing::WithParamInterface<ConsoleCase> {};

// No business is passed: the answer depends on the signed-in role and the console menus of the
// current configuration.
TEST_P(ConsoleMenuAccess, AnswersForPlatformTeamMembersOnly)
{
    const ConsoleCase& c = GetParam();
    signInAs(QString::fromUtf8(c.role));
    if (c.builtInMenus) {
        // Takes a copy of the current configuration and removes just the console menus, so the
        // rest of what SetUp adopted stays. It has to be adopted again before the check, which
        // reads the current configuration.
        AppConfig config = AppConfigStore::current();
        config.systemAdminDashboardAccess = nullptr;
        AppConfigSync::adopt(config);
    }
    EXPECT_EQ(PlatformRolePermissions::hasMenuAccess(QString::fromUtf8(c.menu)), c.allowed);
}

// Roles are trimmed here but keep their case, unlike in the business checks: " SA_SUPPORT " passes
// and "sa_sales_executive" does not. CASHIER is refused although LEADS names it, because it is not
// a role of the platform team. The text "SA_FINANCE" as an allocation admits nobody, not even the
// role it spells.
INSTANTIATE_TEST_SUITE_P(
    PlatformRolePermissions, ConsoleMenuAccess,
    ::testing::Values(ConsoleCase{"AllocatedMember", "SA_SALES_EXECUTIVE", "LEADS", false, true},
                      ConsoleCase{"RoleDifferingInCaseRefused", "sa_sales_executive", "LEADS", false, false},
                      ConsoleCase{"RoleIsTrimmed", " SA_SUPPORT ", "LEAD_DETAIL", false, true},
                      ConsoleCase{"ItemsThatAreNotMenusAreSkipped", "SA_SALES_EXECUTIVE", "LEAD_DETAIL", false, false},
                      ConsoleCase{"BusinessRoleRefusedEvenWhenAllocated", "CASHIER", "LEADS", false, false},
                      ConsoleCase{"AllocationNotAListRefuses", "SA_FINANCE", "FINANCE", false, false},
                      ConsoleCase{"UnknownMenuRefused", "AUDITOR", "NOT_A_MENU", false, false},
                      ConsoleCase{"SystemAdminPassesEveryMenu", " SYSTEM_ADMIN", "NOT_A_MENU", false, true},
                      ConsoleCase{"BuiltInMenusWhenNoneConfigured", "SA_OPERATIONS", "PRODUCTS_APPROVALS", true, true},
                      ConsoleCase{"BuiltInMenusRefuseTheUnallocated", "SA_FINANCE", "PRODUCTS_APPROVALS", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the menu guard of route entries -----------------------------------------------------------

TEST_F(PermissionTest, MenuGuardLetsAllowedUsersInAndSendsOthersToTheDashboard)
{
    // The flag is shared by the whole program and is put back at the end of the test.
    const bool largeScreen = AppPlateform::isWebOrDesktopPlateform;
    AppPlateform::isWebOrDesktopPlateform = true; // the desktop build's dashboard route
    // Starts from an empty table, so the refusal text expected below comes from the translations
    // installed on the next line.
    fw::Translations::instance().clear();
    l10n::installTranslations();
    QStringList toasts;
    fw::FeedbackSink sink;
    // Writes each toast as "kind:message", so one comparison checks both. The sink holds a
    // reference to the local list, which is why the previous sink is put back before the test
    // ends.
    sink.toast = [&](fw::ToastKind kind, const QString&, const QString& message) {
        toasts << QString::number(int(kind)) + QLatin1Char(':') + message;
    };
    const fw::FeedbackSink previous = fw::setFeedbackSink(sink);

    // The navigator receives a pointer to the registry, so the registry is declared first and is
    // destroyed after it.
    fw::Registry registry;
    fw::Navigator nav(&registry);
    // A plain label is enough as a page, since the test reads the route name and not the contents.
    auto page = [](const fw::RouteInfo& info) { return new QLabel(info.name); };
    nav.routes().add({.path = QStringLiteral("/dashboard"), .title = {}, .page = page});
    nav.routes().add({.path = QStringLiteral("/start"), .title = {}, .page = page});
    nav.routes().add({.path = QStringLiteral("/orders/workflow"),
                      .title = {},
                      .page = page,
                      .bindings = {},
                      .middlewares = {MenuAccessMiddleware(QStringLiteral("ID_BD_ORDERS"))}});
    // Both halves of the test set out from this page, so reaching the orders page or the dashboard
    // is a real change of route.
    nav.toNamed(QStringLiteral("/start"));

    // The template allocates the orders menu to ["CASHIER ", "manager"], so the cashier gets in
    // and no toast appears.
    signInAs(QStringLiteral("CASHIER"));
    nav.toNamed(QStringLiteral("/orders/workflow"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/orders/workflow"));
    EXPECT_TRUE(toasts.isEmpty());

    // Drops the orders page opened by the cashier. Otherwise the second attempt would start on the
    // very route it asks for.
    nav.offAllNamed(QStringLiteral("/start"));
    signInAs(QStringLiteral("WAITER"));
    nav.toNamed(QStringLiteral("/orders/workflow"));
    // The waiter is not in the template's allocation, so the guard leads to the dashboard instead
    // of leaving the user on the start page.
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/dashboard"));
    // The whole list is compared: one toast, of the error kind, and nothing besides.
    EXPECT_EQ(toasts, QStringList{QString::number(int(fw::ToastKind::Error)) + QStringLiteral(":Operation not allowed")});
    fw::setFeedbackSink(previous);
    AppPlateform::isWebOrDesktopPlateform = largeScreen;
}

// ---- the side menu shows what the role may open -------------------------------------------------

struct MenuAgreementCase {
    const char* name;
    const char* role;
};

class MenuAgreement : public PermissionTest, public ::testing::WithParamInterface<MenuAgreementCase> {};

// Over the built-in configuration, for a role of each kind: every guarded entry the side menu
// shows lets the role through its route guard.
TEST_P(MenuAgreement, EveryEntryTheSideMenuShowsOpensForTheRole)
{
    const QString role = QString::fromLatin1(GetParam().role);
    // Replaces the small template of SetUp with the built-in configuration, as the menus built
    // below have to come from the same source as the guard's answer.
    AppConfigSync::adopt(AppConfig());
    // The menu builder takes the role from the sources, while hasMenuAllocation reads the
    // signed-in user. Both must get the same role or the comparison means nothing.
    signInAs(role);
    Business business = businessWith(nullptr);
    MenuSources sources;
    sources.businessTemplate = DefaultConfigData::businessDashboardAccessDefault();
    sources.platformAccess = AppConfigStore::current().businessDashboardAccess;
    sources.role = role;
    sources.largeScreen = true;
    jsonio::ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareBusinessDashboardMenus(sources, business, status);
    // If reading the configuration failed, the menus could not be relied on, so the test stops
    // here with the reader's message.
    ASSERT_TRUE(status.ok()) << status.message().toStdString();

    QStringList shown, refused;
    for (const auto& [key, parent] : menus) {
        QStringList ids;
        for (const DashboardMenuItem& item : parent.items)
            ids << item.id;
        // A group with items is judged by its items. A group without any is an entry itself and is
        // judged by its own id.
        if (ids.isEmpty())
            ids << parent.id;
        for (const QString& id : ids) {
            shown << id;
            // An id without a row among the guarded routes has no route guard to disagree with, so
            // it counts as shown but is not checked further.
            const bool guarded = std::any_of(Routes::menuGuardedRoutes().begin(), Routes::menuGuardedRoutes().end(),
                                             [&](const Routes::MenuRoutes& row) { return row.menuId == id; });
            if (guarded && !RoleBasedPermissions::hasMenuAllocation(id, business))
                refused << id;
        }
    }
    // Without this, empty menus would pass, since nothing shown means nothing refused.
    EXPECT_TRUE(shown.contains(QStringLiteral("ID_BD_ORDERS"))) << shown.join(u' ').toStdString();
    // Joined into one text, so a failure lists all refused ids at once and not just the first.
    EXPECT_EQ(refused.join(u' ').toStdString(), "") << "shown in the side menu, refused by the route guard";
}

// Each role listed here must be allocated ID_BD_ORDERS in the built-in configuration, because the
// test demands that entry for all of them.
INSTANTIATE_TEST_SUITE_P(RoleKinds, MenuAgreement,
                         ::testing::Values(MenuAgreementCase{"Owner", "SUPER_ADMIN"}, MenuAgreementCase{"Admin", "ADMIN"},
                                           MenuAgreementCase{"StoreManager", "STORE_MANAGER"},
                                           MenuAgreementCase{"Cashier", "CASHIER"},
                                           MenuAgreementCase{"OrderTaker", "ORDER_TAKER"},
                                           MenuAgreementCase{"Packer", "ORDER_PACKAGING"},
                                           MenuAgreementCase{"Kitchen", "ORDER_PREPARATION"},
                                           MenuAgreementCase{"Rider", "DELIVERY_PERSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a menu offers the entries allocated to the role --------------------------------------------

struct OfferCase {
    const char* name;
    const char* role;
    const char* entry; // a menu item, or a group shown by its id
    // Expected in the side menu and, for items, also as the answer of the allocation check behind
    // the route.
    bool offered;
    // Null leaves the built-in allocations as they are.
    const char* ownMap; // the business's own access map, or none
};

class MenuOffer : public PermissionTest, public ::testing::WithParamInterface<OfferCase> {};

// Over the built-in configuration: an entry is offered when the role is allocated it (the
// business's own allocation in place of the template's); the tasks inside a screen are the
// screen's own checks and do not hide its entry.
TEST_P(MenuOffer, OffersAnEntryExactlyWhenTheRoleIsAllocatedIt)
{
    const OfferCase& c = GetParam();
    const QString role = QString::fromLatin1(c.role);
    AppConfigSync::adopt(AppConfig());
    signInAs(role);
    // The same business goes to the menu builder and to the allocation check, so a map of its own
    // has to change both answers alike.
    Business business = businessWith(c.ownMap);
    MenuSources sources;
    sources.businessTemplate = DefaultConfigData::businessDashboardAccessDefault();
    sources.platformAccess = AppConfigStore::current().businessDashboardAccess;
    sources.role = role;
    sources.largeScreen = true;
    jsonio::ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareBusinessDashboardMenus(sources, business, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    QStringList shown;
    for (const auto& [key, parent] : menus) {
        // The group's id is noted along with its items, because some rows ask for the group
        // itself.
        shown << parent.id;
        for (const DashboardMenuItem& item : parent.items)
            shown << item.id;
    }
    const QString entry = QString::fromLatin1(c.entry);
    // On failure the message lists all entries that were shown.
    EXPECT_EQ(shown.contains(entry), c.offered) << shown.join(u' ').toStdString();
    // The route of an item opens exactly when the menu offers it (the owner passes every menu's
    // route whatever the menu offers).
    if (!entry.contains(QLatin1String("_PARENT_")) && role != QLatin1String("SUPER_ADMIN")) {
        // Ties the menu to the route: an entry hidden here must also be refused there, and an
        // offered one let through. Ids with "_PARENT_" are groups and have no such route check in
        // this test.
        EXPECT_EQ(RoleBasedPermissions::hasMenuAllocation(entry, business), c.offered);
    }
}

// Gives one item a new allocation and says nothing about the group's own, so the group keeps the
// template's and only the products entry is taken from the cashier.
const char* const kProductsForAdminsOnly = R"({
  "catalogAndStock": {"id": "ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT",
                      "items": [{"id": "ID_BD_MANAGE_PRODUCTS", "allocation": ["ADMIN"]}]}
})";
// Takes the view task from the cashier but gives no allocation for the orders entry. The entry
// must stay, since task lists do not decide what the menu offers.
const char* const kNoOrdersForTheCashier = R"({
  "ordersAndFulfilment": {"id": "ID_BD_PARENT_ORDERS_AND_FULFILMENT",
                          "items": [{"id": "ID_BD_ORDERS",
                                     "permissions": [{"optionId": "ORDERS_VIEW", "permissionsByRoles": ["ADMIN"]}]}]}
})";

// Names two business roles for an entry that the built-in configuration keeps for the system
// administrator.
const char* const kOwnerGivenOperatorTools = R"({
  "catalogAndStock": {"id": "ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT",
                      "items": [{"id": "ID_BD_QUOTATIONS", "allocation": ["SUPER_ADMIN", "ADMIN"]}]}
})";

// Some rows come in pairs that differ in the business map alone. CASHIER is offered
// ID_BD_MANAGE_PRODUCTS without a map and loses it when the business allocates it to ["ADMIN"];
// ADMIN is not offered ID_BD_QUOTATIONS until the business names that role. A group can be offered
// for the sake of one entry, as the catalogue group is to the kitchen for waste.
INSTANTIATE_TEST_SUITE_P(
    RolesAndEntries, MenuOffer,
    ::testing::Values(
        OfferCase{"CashierProducts", "CASHIER", "ID_BD_MANAGE_PRODUCTS", true, nullptr},
        OfferCase{"CashierRawItems", "CASHIER", "ID_BD_MANAGE_RAW_ITEMS", true, nullptr},
        OfferCase{"CashierInventory", "CASHIER", "ID_BD_INVENTORY", true, nullptr},
        OfferCase{"CashierCatalogueGroupStays", "CASHIER", "ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT", true, nullptr},
        OfferCase{"CashierTill", "CASHIER", "ID_BD_POS", true, nullptr},
        OfferCase{"CashierOrders", "CASHIER", "ID_BD_ORDERS", true, nullptr},
        OfferCase{"CashierExpenses", "CASHIER", "ID_BD_MANAGE_EXPENSE", true, nullptr},
        OfferCase{"CashierNoProductsWhenTheBusinessAllocatesThemElsewhere", "CASHIER", "ID_BD_MANAGE_PRODUCTS", false,
                  kProductsForAdminsOnly},
        OfferCase{"CashierOrdersWhateverTheirTasks", "CASHIER", "ID_BD_ORDERS", true, kNoOrdersForTheCashier},
        OfferCase{"OwnerProducts", "SUPER_ADMIN", "ID_BD_MANAGE_PRODUCTS", true, nullptr},
        OfferCase{"ManagerProducts", "STORE_MANAGER", "ID_BD_MANAGE_PRODUCTS", true, nullptr},
        // The catalogue group and its waste entry are allocated to the kitchen.
        OfferCase{"KitchenCatalogueGroupForWaste", "ORDER_PREPARATION", "ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT", true,
                  nullptr},
        OfferCase{"KitchenWaste", "ORDER_PREPARATION", "ID_BD_MANAGE_WASTE", true, nullptr},
        OfferCase{"KitchenOrders", "ORDER_PREPARATION", "ID_BD_ORDERS", true, nullptr},
        OfferCase{"OrderTakerWaste", "ORDER_TAKER", "ID_BD_MANAGE_WASTE", true, nullptr},
        OfferCase{"OrderTakerCustomers", "ORDER_TAKER", "ID_BD_MANAGE_CUSTOMERS", true, nullptr},
        OfferCase{"RiderOrders", "DELIVERY_PERSON", "ID_BD_ORDERS", true, nullptr},
        OfferCase{"CashierRolePermissions", "CASHIER", "ID_BD_ROLE_PERMISSIONS", true, nullptr},
        OfferCase{"ManagerRolePermissions", "STORE_MANAGER", "ID_BD_ROLE_PERMISSIONS", true, nullptr},
        OfferCase{"CashierOrderNotifications", "CASHIER", "ID_BD_ORDER_NOTIFICATION_MANAGEMENT", true, nullptr},
        OfferCase{"KitchenNoOrderNotifications", "ORDER_PREPARATION", "ID_BD_ORDER_NOTIFICATION_MANAGEMENT", false, nullptr},
        // The operator tools are allocated to the system administrator alone, unless a business
        // allocates them to its own roles.
        OfferCase{"SystemAdminOperatorTools", "SYSTEM_ADMIN", "ID_BD_QUOTATIONS", true, nullptr},
        OfferCase{"AdminNoOperatorTools", "ADMIN", "ID_BD_QUOTATIONS", false, nullptr},
        OfferCase{"AdminOperatorToolsWhenTheBusinessAllocatesThem", "ADMIN", "ID_BD_QUOTATIONS", true,
                  kOwnerGivenOperatorTools}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the menu guard asks the allocation only --------------------------------------------------

// A menu's route opens for every role its menu is allocated to; the view task inside the screen is
// the screen's own check (it refuses in its own words and goes back), not the route's.
TEST_F(PermissionTest, MenuRoutesOpenByAllocationWhateverTheScreensViewTask)
{
    const bool largeScreen = AppPlateform::isWebOrDesktopPlateform;
    // Selects the large-screen routes, matching the web paths registered below; the dashboard a
    // refused user is sent to must be among them.
    AppPlateform::isWebOrDesktopPlateform = true;
    fw::Translations::instance().clear();
    l10n::installTranslations();
    // The built-in allocations are under test here, not the small template, which has no products
    // menu.
    AppConfigSync::adopt(AppConfig());
    QStringList toasts;
    fw::FeedbackSink sink;
    // Only the message is kept; the kind of the toast is covered by the guard test above.
    sink.toast = [&](fw::ToastKind, const QString&, const QString& message) { toasts << message; };
    const fw::FeedbackSink previous = fw::setFeedbackSink(sink);

    fw::Registry registry;
    fw::Navigator nav(&registry);
    auto page = [](const fw::RouteInfo& info) { return new QLabel(info.name); };
    nav.routes().add({.path = Routes::BUSINESS_DASHBOARD_WEB, .title = {}, .page = page});
    nav.routes().add({.path = QStringLiteral("/start"), .title = {}, .page = page});
    // The menu id is looked up from the route, so the guard asks for the menu the program's own
    // route table names. The page is a plain label, so no check of the real screen runs and the
    // result is the route's answer alone.
    nav.routes().add({.path = Routes::PRODUCTS_LISTING_WEB,
                      .title = {},
                      .page = page,
                      .bindings = {},
                      .middlewares = {MenuAccessMiddleware(Routes::menuGuarding(Routes::PRODUCTS_LISTING_WEB))}});
    struct Row {
        const char* role;
        bool opens;
    };
    // The cashier holds no "PRODUCTS_VIEW" in the built-in tasks, but the menu is allocated to it.
    for (const Row& row : {Row{"CASHIER", true}, Row{"STORE_MANAGER", true}, Row{"ORDER_TAKER", false}}) {
        // Adds the role to any failure message, as the three rows share the same expectations.
        SCOPED_TRACE(row.role);
        // The list is compared whole for each role, so toasts of the row before must not remain.
        toasts.clear();
        // Every role begins at the start page, so a page opened for the role before cannot be
        // taken for a success of this one.
        nav.offAllNamed(QStringLiteral("/start"));
        signInAs(QString::fromLatin1(row.role));
        nav.toNamed(Routes::PRODUCTS_LISTING_WEB);
        // An allocated role ends on the product list without a toast. ORDER_TAKER is not allocated
        // the menu, so it ends on the dashboard with a single refusal.
        EXPECT_EQ(nav.currentRoute(), row.opens ? Routes::PRODUCTS_LISTING_WEB : Routes::BUSINESS_DASHBOARD_WEB);
        EXPECT_EQ(toasts, row.opens ? QStringList{} : QStringList{QStringLiteral("Operation not allowed")});
    }
    // The sink refers to the local toasts list, so it is replaced before that list goes out of
    // scope.
    fw::setFeedbackSink(previous);
    AppPlateform::isWebOrDesktopPlateform = largeScreen;
}

} // namespace permission_checks_test
