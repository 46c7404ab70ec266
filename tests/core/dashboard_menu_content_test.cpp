// Which dashboard menus a person sees and in which order: the business dashboard menus (role,
// business type, platform, credit-book rule, who decides an allocation, order), the customer
// drawer, the platform team's console menus, and what a malformed configuration does. Small
// templates keep each case readable; one test reads the real session and built-in configuration.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/config/config_readers.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/utils/app_plateform.h"
#include "app/models/business.h"
#include "app/models/config/default_config_data.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screenshot.h"

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace jsonio;

namespace {

// Parses one literal for the helpers below. Text that isn't a JSON object fails the running test
// and yields an empty Object, so the caller carries on with no entries instead of dereferencing a
// missing value.
Object menuJson(const char* text)
{
    auto v = parseText(QByteArray(text));
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and can't be used
    // in a function that returns an Object. Streaming the text shows which literal was bad.
    EXPECT_TRUE(v && v->is_object()) << text;
    return v && v->is_object() ? v->as_object() : Object();
}

// Equal "showOrder" 2 for sales, bakeryOnly and reports: they must keep this order. The
// dashboard is web-only and for restaurants; "_orphans" is available to everyone.
const char* kBusinessTemplate = R"({
  "dashboardData": {"id": "ID_BD_PARENT_DASHBOARD", "title": "Dashboard", "icon": "d.svg", "showOrder": -1,
                    "allocation": ["ADMIN"], "isAvailable": {"web": true, "mobile": false},
                    "businessTypes": ["RESTAURANT"], "showIn": "top", "isActionable": true},
  "sales": {"id": "P_SALES", "title": "Sales", "icon": "s.svg", "showOrder": 2, "allocation": ["ADMIN", "CASHIER"],
            "businessTypes": ["RESTAURANT"], "showIn": "top", "items": [
      {"id": "I_POS", "title": "POS", "showOrder": 1, "allocation": ["ADMIN", "CASHIER"]},
      {"id": "I_TABLES", "title": "Tables", "showOrder": 0, "allocation": ["ADMIN"], "businessTypes": ["restaurant "],
       "permissions": [{"optionId": "T_EDIT", "permissionsByRoles": ["ADMIN"]}]},
      {"id": "I_LOYALTY", "title": "Loyalty", "showOrder": 1, "allocation": ["ADMIN", "CASHIER"],
       "isAvailable": {"web": true, "mobile": false}}]},
  "money": {"id": "P_MONEY", "title": "Money", "showOrder": 1, "allocation": ["ADMIN", "CASHIER"], "businessTypes": [],
            "items": [
      {"id": "ID_BD_CREDIT_BOOK", "title": "Credit", "showOrder": 0, "allocation": ["ADMIN", "CASHIER"]},
      {"id": "I_EXPENSE", "title": "Expense", "showOrder": 1, "allocation": ["ADMIN"], "isAvailable": {"web": true}}]},
  "bakeryOnly": {"id": "P_BAKERY", "showOrder": 2, "allocation": ["ALL_ROLES"], "businessTypes": ["BAKERY"],
                 "items": [{"id": "I_OVEN", "allocation": ["ALL_ROLES"]}]},
  "reports": {"id": "P_REPORTS", "showOrder": 2, "allocation": ["ADMIN"], "items": [
      {"id": "I_REPORT", "showOrder": 0, "allocation": ["ADMIN"]},
      {"id": "I_AUDIT", "showOrder": 5, "allocation": []}]},
  "settings": {"id": "P_SETTINGS", "showOrder": 10, "allocation": ["ALL_ROLES"], "showIn": "bottom", "isActionable": true},
  "_orphans": {"id": "P_ORPHAN", "showOrder": -5, "allocation": ["ALL_ROLES"], "isActionable": true}
})";

// Bundles what the business menu builder reads apart from the business itself. The default "{}" is
// a platform access that overrides nothing, so the template's allocations stand unless the
// business has its own.
MenuSources businessSources(const QString& role, bool web, const char* platformAccess = "{}")
{
    MenuSources s;
    s.businessTemplate = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(menuJson(kBusinessTemplate)));
    s.platformAccess = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(menuJson(platformAccess)));
    s.role = role;
    s.largeScreen = web;
    return s;
}

// The record side of a case: type, credit-book switch and the business's own access. With the
// default "{}" the business overrides nothing either, which leaves the template as the one source
// of allocations.
Business businessOf(const QString& type, bool creditBook = true, const char* ownAccess = "{}")
{
    Business b;
    b.businessType = type;
    b.creditBookEnabled = creditBook;
    b.businessDashboardAccess = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(menuJson(ownAccess)));
    return b;
}

// "P_SALES(I_TABLES,I_POS)": each parent's id with its items' ids, in order.
QString render(const DashboardMenus& menus)
{
    // Flattening the menus to one string lets a single comparison cover which menus are there,
    // their nesting and their order. The map key isn't printed, so a test that cares about keys
    // has to look at them itself.
    QStringList parts;
    for (const auto& [key, parent] : menus) {
        QStringList items;
        for (const DashboardMenuItem& item : parent.items)
            items << item.id;
        // A parent without items prints as its bare id, such as "P_SETTINGS", never as
        // "P_SETTINGS()". Expected strings must follow this form.
        parts << (items.isEmpty() ? parent.id : parent.id + QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return parts.join(QLatin1Char(' '));
}

// The drawer is a flat list, so its ids are joined by spaces. An empty drawer gives an empty
// string, which is what cases with an expected "" compare against.
QString render(const std::vector<DrawerItem>& items)
{
    QStringList ids;
    for (const DrawerItem& item : items)
        ids << item.id;
    return ids.join(QLatin1Char(' '));
}

// Looks a parent up by its id, not by its map key: "P_SALES" finds the menu keyed "sales". The
// result points into the caller's list, so the list must outlive it, and it is null when the menu
// isn't shown.
const DashboardMenuItemParent* parentById(const DashboardMenus& menus, const QString& id)
{
    // The binding has to be a reference. With a plain auto the returned address would be that of a
    // loop-local copy, gone by the time the caller reads it.
    for (const auto& [key, parent] : menus)
        if (parent.id == id)
            return &parent;
    return nullptr;
}

} // namespace

// ---- business dashboard menus -----------------------------------------------------------------

struct BusinessMenuCase {
    // Becomes the last part of the gtest name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    const char* role;
    bool web;
    // Handed over exactly as written, including the leading space in " bakery" and the empty
    // string, because normalising it is part of what the cases check.
    const char* businessType;
    bool creditBook;
    // In the notation of render(): ids separated by spaces, with a parent's items in brackets.
    const char* expected;
};

class BusinessMenuTest : public ::testing::TestWithParam<BusinessMenuCase> {};

TEST_P(BusinessMenuTest, ShowsTheMenusOfTheRoleTypeAndPlatformInOrder)
{
    const BusinessMenuCase& c = GetParam();
    // Not const, because preparing the menus writes the rebuilt access back into the record. Each
    // case builds its own business, so that write can't reach another case.
    Business business = businessOf(QString::fromUtf8(c.businessType), c.creditBook);
    ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareBusinessDashboardMenus(
        businessSources(QString::fromUtf8(c.role), c.web), business, status);
    // Checked before the menus are compared: a failed call returns no menus, and the status
    // message explains that better than a mismatch against an empty string.
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(render(menus), QString::fromUtf8(c.expected));
}

// For AdminOnWeb the parents sort as dashboard -1, money 1, sales and reports 2, settings 10;
// bakeryOnly drops out by type. Within sales, I_TABLES (0) precedes I_POS and I_LOYALTY (both 1,
// template order). "_orphans" would lead with -5 but for its key. P_MONEY has an empty
// businessTypes list and P_REPORTS has none, and both show for a restaurant and a bakery, so
// neither form restricts. With the credit book off, the cashier loses I_POS's neighbour group
// P_MONEY entirely, as I_EXPENSE admits just ADMIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusinessMenuTest,
    ::testing::Values(
        // Ascending showOrder, equals in template order, the dashboard first, "_" keys never.
        BusinessMenuCase{"AdminOnWeb", "ADMIN", true, "RESTAURANT", true,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK,I_EXPENSE) P_SALES(I_TABLES,I_POS,I_LOYALTY) "
                         "P_REPORTS(I_REPORT) P_SETTINGS"},
        // The dashboard shows for every role; a non-actionable parent without visible items goes.
        BusinessMenuCase{"CashierOnWeb", "CASHIER", true, "RESTAURANT", true,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_POS,I_LOYALTY) P_SETTINGS"},
        // Web-only entries and an availability map without "mobile" are hidden; so is the
        // web-only dashboard, which is not added back.
        BusinessMenuCase{"AdminOnMobile", "ADMIN", false, "RESTAURANT", true,
                         "P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_TABLES,I_POS) P_REPORTS(I_REPORT) P_SETTINGS"},
        BusinessMenuCase{"CreditBookOff", "ADMIN", true, "RESTAURANT", false,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(I_EXPENSE) P_SALES(I_TABLES,I_POS,I_LOYALTY) P_REPORTS(I_REPORT) "
                         "P_SETTINGS"},
        BusinessMenuCase{"CreditBookOffLeavesCashierNoMoneyItem", "CASHIER", true, "RESTAURANT", false,
                         "ID_BD_PARENT_DASHBOARD P_SALES(I_POS,I_LOYALTY) P_SETTINGS"},
        // Every allocation admits the system administrator, even an empty one.
        BusinessMenuCase{"SystemAdminWhateverTheAllocation", "SYSTEM_ADMIN", true, "RESTAURANT", true,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK,I_EXPENSE) P_SALES(I_TABLES,I_POS,I_LOYALTY) "
                         "P_REPORTS(I_REPORT,I_AUDIT) P_SETTINGS"},
        BusinessMenuCase{"SystemAdminStillBoundByPlatform", "SYSTEM_ADMIN", false, "RESTAURANT", false,
                         "P_SALES(I_TABLES,I_POS) P_REPORTS(I_REPORT,I_AUDIT) P_SETTINGS"},
        // The business-type rule trims and ignores case; the dashboard it removes comes back first.
        BusinessMenuCase{"BakeryGetsTheDashboardBack", "ADMIN", true, " bakery", true,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK,I_EXPENSE) P_BAKERY(I_OVEN) P_REPORTS(I_REPORT) "
                         "P_SETTINGS"},
        BusinessMenuCase{"EmptyTypeIsARestaurant", "CASHIER", true, "", true,
                         "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_POS,I_LOYALTY) P_SETTINGS"},
        // Nobody signed in, or a role nothing names: "ALL_ROLES" and the dashboard only.
        BusinessMenuCase{"NobodySignedIn", "", true, "RESTAURANT", true, "ID_BD_PARENT_DASHBOARD P_SETTINGS"},
        BusinessMenuCase{"UnlistedRoleOnMobile", "WAITER", false, "RESTAURANT", true, "P_SETTINGS"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AllocationCase {
    const char* name;
    // Overrides laid over the template for every business; "{}" leaves the template's allocations
    // in place.
    const char* platformAccess;
    // Overrides stored in the business record itself, which are consulted before the platform's.
    const char* businessAccess;
    const char* role;
    const char* expected;
};

class AllocationPrecedenceTest : public ::testing::TestWithParam<AllocationCase> {};

// The business's allocation wins over the platform's, the platform's over the built-in one; a
// title or icon in either access never shows.
TEST_P(AllocationPrecedenceTest, DecidesWhoSeesAMenu)
{
    const AllocationCase& c = GetParam();
    // Type, platform and credit book are held constant at values that hide little, so a difference
    // between cases comes from the allocations.
    Business business = businessOf(QStringLiteral("RESTAURANT"), true, c.businessAccess);
    ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareBusinessDashboardMenus(
        businessSources(QString::fromUtf8(c.role), true, c.platformAccess), business, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(render(menus), QString::fromUtf8(c.expected));
    // The group is absent when its own allocation shuts the role out, as in
    // BusinessParentAllocationHidesTheGroup, so title and icon are compared only where it is
    // shown. The comparison above already settles whether it should be there.
    if (const DashboardMenuItemParent* sales = parentById(menus, QStringLiteral("P_SALES"))) {
        EXPECT_EQ(sales->title, QStringLiteral("Sales"));
        EXPECT_EQ(sales->icon, QStringLiteral("s.svg"));
    }
}

// The winning list replaces the others whole; lists are neither merged nor intersected. I_TABLES
// is ["ADMIN"] in the template; the platform's ["ADMIN", "CASHIER"] lets the cashier in, and the
// business's ["ADMIN"] then shuts the cashier out again. A null allocation counts as given: it
// hides P_MONEY from ADMIN, whom the template admits, rather than falling back. "extra" and I_NEW
// name nothing in the template, so even "ALL_ROLES" doesn't make them appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllocationPrecedenceTest,
    ::testing::Values(
        AllocationCase{"PlatformGrantsAnItem", R"({"sales": {"title": "Renamed", "icon": "x.svg",
                       "items": [{"id": "I_TABLES", "allocation": ["ADMIN", "CASHIER"]}]}})",
                       "{}", "CASHIER",
                       "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_TABLES,I_POS,I_LOYALTY) P_SETTINGS"},
        AllocationCase{"BusinessTakesThePlatformGrantBack",
                       R"({"sales": {"items": [{"id": "I_TABLES", "allocation": ["ADMIN", "CASHIER"]}]}})",
                       R"({"sales": {"items": [{"id": "I_TABLES", "allocation": ["ADMIN"]}]}})", "CASHIER",
                       "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_POS,I_LOYALTY) P_SETTINGS"},
        AllocationCase{
            "BusinessGrantsAnItem", "{}",
            R"({"sales": {"title": "Mine", "icon": "m.svg", "items": [{"id": "I_TABLES", "allocation": ["CASHIER"]}]}})",
            "CASHIER", "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_TABLES,I_POS,I_LOYALTY) P_SETTINGS"},
        AllocationCase{"BusinessParentAllocationHidesTheGroup", R"({"sales": {"allocation": ["ADMIN", "CASHIER"]}})",
                       R"({"sales": {"allocation": ["ADMIN"]}})", "CASHIER",
                       "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SETTINGS"},
        AllocationCase{"BusinessNullAllocationAdmitsNobody", "{}", R"({"money": {"allocation": null}})", "ADMIN",
                       "ID_BD_PARENT_DASHBOARD P_SALES(I_TABLES,I_POS,I_LOYALTY) P_REPORTS(I_REPORT) P_SETTINGS"},
        AllocationCase{"UnknownMenusOfTheAccessAreIgnored", R"({"extra": {"id": "P_EXTRA", "allocation": ["ALL_ROLES"],
                       "isActionable": true}})",
                       R"({"sales": {"items": [{"id": "I_NEW", "allocation": ["ALL_ROLES"]}]}})", "CASHIER",
                       "ID_BD_PARENT_DASHBOARD P_MONEY(ID_BD_CREDIT_BOOK) P_SALES(I_POS,I_LOYALTY) P_SETTINGS"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the rebuild step alone, before any menu is filtered or sorted. The literals give each
// allocation of sales a different source: the group's and I_POS's come from the platform,
// I_TABLES's from the business although the platform has one too, and I_LOYALTY's from the
// template.
TEST(BusinessAccessRebuildTest, KeepsTheTemplateShapeWithTheWinningAllocationsAndTaskRoles)
{
    const char* platform = R"({"sales": {"allocation": ["CASHIER"], "items": [
        {"id": "I_POS", "allocation": ["ORDER_TAKER"]}, {"id": "I_TABLES", "allocation": ["STORE_MANAGER"]}]}})";
    const char* own = R"({"sales": {"title": "Mine", "items": [
        {"id": "I_TABLES", "allocation": ["WAITER"], "icon": "mine.svg",
         "permissions": [{"optionId": "T_EDIT", "permissionsByRoles": ["WAITER"]}]},
        {"id": "I_UNKNOWN", "allocation": ["WAITER"]}]},
      "strangers": {"id": "P_STRANGERS", "allocation": ["ALL_ROLES"]}})";
    Business business = businessOf(QStringLiteral("RESTAURANT"), true, own);
    const MenuSources sources = businessSources(QStringLiteral("ADMIN"), true, platform);

    ReadStatus status;
    const Object rebuilt = NavigationItemsContent::replaceBusinessDashboardIconIfNotExist(sources, business, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    // Parses the literal afresh to compare, so a rebuild that edited the record in place would be
    // caught here.
    EXPECT_EQ(business.businessDashboardAccess->menus(), menuJson(own)) << "the record is left as it was";

    QStringList keys;
    for (const auto& entry : rebuilt)
        keys << toQString(entry.key());
    // The keys stand in template order, and bakeryOnly and "_orphans" are still present although a
    // restaurant's menus show neither: the rebuild applies no visibility rule. "strangers" is
    // missing because only template menus are carried over.
    EXPECT_EQ(keys, QStringList({"dashboardData", "sales", "money", "bakeryOnly", "reports", "settings", "_orphans"}));
    const Object& sales = rebuilt.at("sales").as_object();
    EXPECT_EQ(readItemTexts(find(sales, "allocation")), QStringList{"CASHIER"}) << "the platform's, the business has none";
    EXPECT_EQ(readAnyAsText(find(sales, "title")), QStringLiteral("Sales"));
    // The items also keep template order, I_POS before I_TABLES, although I_TABLES has the lower
    // showOrder. Sorting belongs to the later step that prepares the menus.
    const Array& items = sales.at("items").as_array();
    // Three items mean that I_UNKNOWN wasn't appended. It must be an ASSERT, since the loop below
    // indexes a three-element array by this size.
    ASSERT_EQ(items.size(), 3u);
    struct Expected {
        const char* id;
        QStringList allocation;
    } const expected[] = {{"I_POS", {"ORDER_TAKER"}}, {"I_TABLES", {"WAITER"}}, {"I_LOYALTY", {"ADMIN", "CASHIER"}}};
    for (size_t i = 0; i < items.size(); ++i) {
        const Object& item = items[i].as_object();
        EXPECT_EQ(readAnyAsText(find(item, "id")), QString::fromLatin1(expected[i].id));
        EXPECT_EQ(readItemTexts(find(item, "allocation")), expected[i].allocation) << expected[i].id;
    }
    // Index 1 is I_TABLES, as the order check above established.
    const Object& tables = items[1].as_object();
    // The template gives I_TABLES no icon, so either a missing icon or a different one passes;
    // what is ruled out is the business's icon leaking into the result.
    EXPECT_FALSE(find(tables, "icon") && readAnyAsText(find(tables, "icon")) == QStringLiteral("mine.svg"));
    // Task roles follow the same precedence as allocations: for T_EDIT the template says ADMIN,
    // the business says WAITER, and WAITER wins.
    EXPECT_EQ(readItemTexts(find(tables.at("permissions").as_array()[0].as_object(), "permissionsByRoles")),
              QStringList{"WAITER"});

    // Preparing the menus puts the rebuilt access into the record.
    NavigationItemsContent::prepareBusinessDashboardMenus(sources, business, status);
    ASSERT_TRUE(status.ok());
    // What is stored is the whole rebuild, including the menus this business doesn't show, and not
    // the filtered list returned to the caller.
    EXPECT_EQ(business.businessDashboardAccess->menus(), rebuilt);
}

// The template's dashboard is for restaurants, so a bakery loses it to the type rule first. It
// returns in front even though the business's allocation for it is empty and the role is a
// cashier, so the guarantee doesn't depend on the allocation.
TEST(BusinessDashboardGuaranteeTest, AddsTheTemplateDashboardWithTheBusinessOwnTitleAndIcon)
{
    // Read from the record's access as it is (no rebuild first): its own title and icon show on
    // the dashboard that the business-type rule removed and the guarantee adds back.
    Business business =
        businessOf(QStringLiteral("BAKERY"), true, R"({"dashboardData": {"title": "Home", "icon": "", "allocation": []}})");
    ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::syncAndPrepareBusinessDashboardMenus(
        businessSources(QStringLiteral("CASHIER"), true), business, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    // Must stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus.front().first, QStringLiteral("dashboardData"));
    EXPECT_EQ(menus.front().second.title, QStringLiteral("Home"));
    EXPECT_EQ(menus.front().second.icon, QStringLiteral("d.svg")) << "an empty icon keeps the template's";
}

// ---- customer drawer ------------------------------------------------------------------------

namespace {

// Groups are keyed by profile kind and hold plain lists. There is no showOrder, so the order
// written here is the order the drawer shows. U_NO_AVAILABILITY and B_NO_TYPES admit all roles,
// which leaves the missing availability and the empty type list as the reasons they stay hidden.
const char* kSideMenus = R"({
  "user": [
    {"id": "U_ORDERS", "title": "My orders", "allocation": ["CUSTOMER"], "showIn": "top", "isAvailable": {"web": true, "mobile": true}},
    {"id": "U_WEB", "title": "Web only", "allocation": ["ALL_ROLES"], "isAvailable": {"web": true}},
    {"id": "U_NO_AVAILABILITY", "title": "Nowhere", "allocation": ["ALL_ROLES"]},
    {"id": "U_LOGOUT", "title": "Logout", "allocation": ["ALL_ROLES"], "showIn": "bottom", "isAvailable": {"web": true, "mobile": true}}],
  "business": [
    {"id": "B_SWITCH", "title": "Switch", "allocation": ["SUPER_ADMIN"], "businessTypes": ["RESTAURANT"],
     "isAvailable": {"web": true, "mobile": true}, "isDynamic": true},
    {"id": "B_NO_TYPES", "title": "No types", "allocation": ["ALL_ROLES"], "businessTypes": [],
     "isAvailable": {"web": true, "mobile": true}},
    {"id": "B_SETTINGS", "title": "Settings", "icon": "settings.svg", "allocation": ["ALL_ROLES"],
     "businessTypes": ["RESTAURANT", "BAKERY"], "isAvailable": {"web": true, "mobile": true}, "showIn": "bottom"}]
})";

// The business's own side menus: a changed settings entry, an entry and a group the
// configuration does not have.
const char* kOwnSideMenus = R"({
  "business": [
    {"id": "B_OWN_ONLY", "title": "Own", "allocation": ["ALL_ROLES"], "businessTypes": ["RESTAURANT"], "isAvailable": {"web": true}},
    {"id": "B_SETTINGS", "title": "Mine", "icon": "mine.svg", "allocation": ["SUPER_ADMIN"], "extra": 1,
     "isAvailable": {"web": false}}],
  "elsewhere": [{"id": "E_1", "allocation": ["ALL_ROLES"]}]
})";

// Builds the drawer's input without a Business object: the business's own side menus and its type
// travel in the sources as the default business's values. Entries in "own" override the configured
// ones by id.
MenuSources drawerSources(const char* kind, const char* role, bool web, const char* type, const char* own = "{}")
{
    MenuSources s;
    s.customerSideMenus = JsonMap(menuJson(kSideMenus));
    s.defaultBusinessSideMenus = JsonMap(menuJson(own));
    s.profileKind = QString::fromUtf8(kind);
    s.role = QString::fromUtf8(role);
    s.largeScreen = web;
    s.defaultBusinessType = QString::fromUtf8(type);
    return s;
}

} // namespace

struct DrawerCase {
    const char* name;
    // Selects the group of the side menus to read. An empty kind matches no group, so the drawer
    // is empty.
    const char* kind;
    const char* role;
    bool web;
    // Left empty for the "user" cases, whose entries carry no businessTypes to compare it with.
    const char* businessType;
    // The business's own side menus; "{}" leaves the configured entries unchanged.
    const char* own;
    const char* expected;
};

class DrawerTest : public ::testing::TestWithParam<DrawerCase> {};

// Calls the overload that takes its sources as an argument, so neither a session nor the platform
// flag has any part in these cases.
TEST_P(DrawerTest, ListsTheEntriesOfTheProfileKind)
{
    const DrawerCase& c = GetParam();
    ReadStatus status;
    const std::vector<DrawerItem> items =
        NavigationItemsContent::prepareNavigationItems(drawerSources(c.kind, c.role, c.web, c.businessType, c.own), status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(render(items), QString::fromUtf8(c.expected));
}

// With kOwnSideMenus, the business's ["SUPER_ADMIN"] replaces the configured ["ALL_ROLES"] on
// B_SETTINGS: the owner keeps the entry and the cashier is left with nothing. The business also
// says "web": false there, yet the owner still sees it on the web because the configured
// availability applies. These type rules differ from the dashboard's: "restaurant" doesn't match
// "RESTAURANT", and an empty list hides B_NO_TYPES instead of leaving it unrestricted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawerTest,
    ::testing::Values(
        // An entry without "isAvailable", or without the platform's key, is hidden.
        DrawerCase{"CustomerOnWeb", "user", "CUSTOMER", true, "", "{}", "U_ORDERS U_WEB U_LOGOUT"},
        DrawerCase{"CustomerOnMobile", "user", "CUSTOMER", false, "", "{}", "U_ORDERS U_LOGOUT"},
        // The system administrator needs an allocation here like anyone else.
        DrawerCase{"SystemAdminHasNoPass", "user", "SYSTEM_ADMIN", true, "", "{}", "U_WEB U_LOGOUT"},
        // The business type must be listed exactly; an empty list shows nothing.
        DrawerCase{"OwnerOfARestaurant", "business", "SUPER_ADMIN", true, "RESTAURANT", "{}", "B_SWITCH B_SETTINGS"},
        DrawerCase{"TypeComparedExactly", "business", "SUPER_ADMIN", true, "restaurant", "{}", ""},
        DrawerCase{"CashierOfABakery", "business", "CASHIER", false, "BAKERY", "{}", "B_SETTINGS"},
        // The business keeps its own allocation; its own entries and groups beyond the
        // configuration never show, and its availability does not count.
        DrawerCase{"OwnAllocationAdmitsTheOwner", "business", "SUPER_ADMIN", true, "RESTAURANT", kOwnSideMenus,
                   "B_SWITCH B_SETTINGS"},
        DrawerCase{"OwnAllocationShutsOutACashier", "business", "CASHIER", true, "RESTAURANT", kOwnSideMenus, ""},
        DrawerCase{"NoProfileKind", "", "CUSTOMER", true, "", "{}", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one entry through the merge. B_SETTINGS takes its icon, "mine.svg", from the business,
// while the title stays "Settings" rather than "Mine" and the position comes from the
// configuration.
TEST(DrawerMergeTest, TheConfigurationDecidesAllButTheBusinessAllocationIconAndExtraKeys)
{
    ReadStatus status;
    const std::vector<DrawerItem> items = NavigationItemsContent::prepareNavigationItems(
        drawerSources("business", "SUPER_ADMIN", true, "RESTAURANT", kOwnSideMenus), status);
    ASSERT_TRUE(status.ok());
    // Fixes the list at two entries before items[1] is read below.
    ASSERT_EQ(render(items), QStringLiteral("B_SWITCH B_SETTINGS"));
    const DrawerItem expected{QStringLiteral("B_SETTINGS"), QStringLiteral("mine.svg"), QStringLiteral("Settings"),
                              QStringLiteral("bottom"), false};
    EXPECT_EQ(items[1], expected);
}

// Unlike the drawer's merge, which picks single fields, this one swaps the complete entry. The
// stored B_SETTINGS therefore has the business's title and availability, and lacks the showIn and
// businessTypes that the business's version doesn't contain.
TEST(SideMenuMergeTest, TheBusinessEntryReplacesTheConfiguredOneWhole)
{
    Business business;
    // The business's entries come from the record here. The sources are built with the default
    // "{}", so they contribute the configuration alone.
    business.dashboardSideMenus = JsonMap(menuJson(kOwnSideMenus));
    ReadStatus status;
    NavigationItemsContent::mergeCustomerDashboardSideMenus(drawerSources("business", "", true, ""), business, status);
    ASSERT_TRUE(status.ok());
    Object expected = menuJson(kSideMenus);
    // Index 2 is B_SETTINGS in kSideMenus and index 1 is B_SETTINGS in kOwnSideMenus; reordering
    // either literal means changing these numbers. All else must equal the configuration, so
    // B_OWN_ONLY and "elsewhere" may not appear in the result.
    expected["business"].as_array()[2] = menuJson(kOwnSideMenus).at("business").as_array()[1];
    EXPECT_EQ(business.dashboardSideMenus.get(), expected);
}

// ---- platform team console ------------------------------------------------------------------

namespace {

// "config" and USERS have no allocation at all, to exercise the default. "_hidden" admits
// SA_SUPPORT, so its absence from that role's menus is due to the underscore key.
const char* kConsoleTemplate = R"({
  "dash": {"id": "SA_DASH", "showOrder": -1, "allocation": ["SYSTEM_ADMIN", "SA_SUPPORT"],
           "isAvailable": {"web": true, "mobile": false}, "isActionable": true},
  "platform": {"id": "SA_PLATFORM", "showOrder": 1, "allocation": ["SYSTEM_ADMIN", "SA_SUPPORT", "SA_FINANCE"],
               "showIn": "bottom", "items": [
      {"id": "BIZ", "showOrder": 1, "allocation": ["SA_SUPPORT"]},
      {"id": "ORDERS", "showOrder": 0, "allocation": ["ALL_ROLES"]},
      {"id": "USERS", "showOrder": 2}]},
  "config": {"id": "SA_CONFIG", "showOrder": 0, "items": [{"id": "APP", "allocation": ["SA_SUPPORT"]}]},
  "open": {"id": "SA_OPEN", "showOrder": 5, "allocation": ["ALL_ROLES"], "isActionable": true},
  "_hidden": {"id": "SA_HIDDEN", "showOrder": 0, "allocation": ["SA_SUPPORT"], "isActionable": true}
})";

} // namespace

struct ConsoleCase {
    const char* name;
    const char* role;
    bool web;
    const char* access; // the synced configuration's console access
    const char* expected;
};

class ConsoleMenuTest : public ::testing::TestWithParam<ConsoleCase> {};

// The console has its own template and access types, and its builder takes no business, so no type
// or credit-book rule enters here.
TEST_P(ConsoleMenuTest, ShowsThePlatformTeamItsMenus)
{
    const ConsoleCase& c = GetParam();
    MenuSources s;
    s.systemAdminTemplate = std::make_shared<const SystemAdminDashboardAccessConfig>(JsonMap(menuJson(kConsoleTemplate)));
    s.systemAdminAccess = std::make_shared<const SystemAdminDashboardAccessConfig>(JsonMap(menuJson(c.access)));
    s.role = QString::fromUtf8(c.role);
    s.largeScreen = c.web;
    ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareSystemAdminDashboardMenus(s, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(render(menus), QString::fromUtf8(c.expected));
}

// SA_SUPPORT sees P BIZ's group but not SA_CONFIG: APP admits the role, yet the parent has no
// allocation and so is closed to it, and an item can't open its parent. SA_FINANCE may see
// SA_PLATFORM but none of its items, so the group goes until the access grants ORDERS. The system
// administrator sees BIZ although its list names just SA_SUPPORT. A business role stays out even
// when the access names it, as ADMIN does on "open".
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleMenuTest,
                         ::testing::Values(
                             // A missing allocation means the system administrator only; "ALL_ROLES" means nothing.
                             ConsoleCase{"SystemAdminSeesAll", "SYSTEM_ADMIN", true, "{}",
                                         "SA_DASH SA_CONFIG(APP) SA_PLATFORM(ORDERS,BIZ,USERS) SA_OPEN"},
                             ConsoleCase{"SupportSeesItsOwn", "SA_SUPPORT", true, "{}", "SA_DASH SA_PLATFORM(BIZ)"},
                             ConsoleCase{"SupportOnMobile", "SA_SUPPORT", false, "{}", "SA_PLATFORM(BIZ)"},
                             ConsoleCase{"FinanceHasOnlyAnEmptyGroup", "SA_FINANCE", true, "{}", ""},
                             ConsoleCase{"ConfigurationGrantsFinance", "SA_FINANCE", true,
                                         R"({"platform": {"items": [{"id": "ORDERS", "allocation": ["SA_FINANCE"]}]}})",
                                         "SA_PLATFORM(ORDERS)"},
                             ConsoleCase{"BusinessRoleGetsNothing", "ADMIN", true, R"({"open": {"allocation": ["ADMIN"]}})", ""},
                             ConsoleCase{"NobodySignedIn", "", true, "{}", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The console access is left unset here, and the call must still succeed with the template alone.
TEST(ConsoleMenuRecordTest, CarriesTheAllocationUsedAndShowsAtTheTopByDefault)
{
    MenuSources s;
    s.systemAdminTemplate = std::make_shared<const SystemAdminDashboardAccessConfig>(JsonMap(menuJson(kConsoleTemplate)));
    s.role = QStringLiteral("SYSTEM_ADMIN");
    s.largeScreen = true;
    ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::prepareSystemAdminDashboardMenus(s, status);
    ASSERT_TRUE(status.ok());
    const DashboardMenuItemParent* config = parentById(menus, QStringLiteral("SA_CONFIG"));
    const DashboardMenuItemParent* platform = parentById(menus, QStringLiteral("SA_PLATFORM"));
    // Both pointers are dereferenced below, and parentById returns null for a menu that isn't
    // shown.
    ASSERT_TRUE(config && platform);
    // SA_CONFIG has no allocation in the template, so the record has to carry the default that was
    // applied rather than an empty list.
    EXPECT_EQ(config->allocation, QStringList{"SYSTEM_ADMIN"});
    // SA_CONFIG names no showIn either, whereas SA_PLATFORM's "bottom" must survive.
    EXPECT_EQ(config->showIn, QStringLiteral("top"));
    EXPECT_EQ(platform->showIn, QStringLiteral("bottom"));
}

// ---- malformed configuration ----------------------------------------------------------------

// One parent (or drawer entry) with a value of the wrong kind: every kind of menu fails with an
// empty result rather than showing a guess.
class MalformedMenuTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedMenuTest, FailsTheCallWithNoMenus)
{
    // Each parameter is one "key": value fragment placed inside an otherwise valid parent.
    // "showOrder": "2" gives {"p": {"id": "P", "allocation": ["ALL_ROLES"], "isActionable": true,
    // "showOrder": "2"}}. The system administrator would be admitted to that parent, so an empty
    // list can't be put down to the role.
    const QByteArray parent =
        QByteArray(R"({"p": {"id": "P", "allocation": ["ALL_ROLES"], "isActionable": true, )") + GetParam() + "}}";
    {
        MenuSources s = businessSources(QStringLiteral("SYSTEM_ADMIN"), true);
        // Replaces the valid template that businessSources installed, leaving the malformed parent
        // as the only menu.
        s.businessTemplate = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(menuJson(parent.constData())));
        Business business = businessOf(QStringLiteral("RESTAURANT"));
        ReadStatus status;
        EXPECT_TRUE(NavigationItemsContent::prepareBusinessDashboardMenus(s, business, status).empty());
        // An empty list is also a legitimate answer for someone with nothing to see; the status is
        // what tells failure apart from that.
        EXPECT_FALSE(status.ok()) << "business menus";
    }
    {
        MenuSources s;
        s.systemAdminTemplate = std::make_shared<const SystemAdminDashboardAccessConfig>(JsonMap(menuJson(parent.constData())));
        s.role = QStringLiteral("SYSTEM_ADMIN");
        s.largeScreen = true;
        ReadStatus status;
        EXPECT_TRUE(NavigationItemsContent::prepareSystemAdminDashboardMenus(s, status).empty());
        EXPECT_FALSE(status.ok()) << "console menus";
    }
}

// Numbers aren't read out of text, fractions aren't rounded, and text isn't taken as a truth
// value. The last fragment puts the wrong kind inside an item, which must fail the whole call and
// not just drop that item. With no name generator, gtest numbers these cases from 0 in this order.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedMenuTest,
                         ::testing::Values(R"("showOrder": "2")", R"("showOrder": 1.5)", R"("isAvailable": {"web": "yes"})",
                                           R"("isAvailable": true)", R"("items": {})",
                                           R"("items": [{"id": "I", "showOrder": "1"}])"));

// The business's own access is read as stored: an allocation there that is not a list fails too.
TEST(MalformedBusinessAccessTest, AnAllocationThatIsNotAListFailsTheMenus)
{
    // One wrong kind on the parent and one on an item. Contrast this with a null allocation, which
    // is accepted and admits nobody.
    for (const char* own : {R"({"sales": {"allocation": "ADMIN"}})",
                            R"({"sales": {"items": [{"id": "I_POS", "allocation": {"role": "ADMIN"}}]}})"}) {
        Business business = businessOf(QStringLiteral("RESTAURANT"), true, own);
        ReadStatus status;
        // The platform access and the template are both valid here, so the failure must come from
        // the record. There is no fallback to the platform's allocation when the business's can't
        // be read.
        EXPECT_TRUE(NavigationItemsContent::prepareBusinessDashboardMenus(businessSources(QStringLiteral("ADMIN"), true),
                                                                          business, status)
                        .empty())
            << own;
        EXPECT_FALSE(status.ok()) << own;
    }
}

// The first entry gives its allocation as bare text, the second its availability as the number 1;
// neither is converted to the expected kind.
TEST(MalformedDrawerTest, AWrongKindFailsTheDrawer)
{
    for (const char* entry : {R"({"id": "U", "allocation": "ALL_ROLES", "isAvailable": {"web": true}})",
                              R"({"id": "U", "allocation": ["ALL_ROLES"], "isAvailable": {"web": 1}})"}) {
        MenuSources s;
        // Wraps the entry as {"user": [entry]}. The pointer from constData() lasts until the end
        // of this statement, long enough because menuJson makes its own byte array from it.
        s.customerSideMenus = JsonMap(menuJson((QByteArray(R"({"user": [)") + entry + "]}").constData()));
        s.profileKind = QStringLiteral("user");
        s.largeScreen = true;
        ReadStatus status;
        EXPECT_TRUE(NavigationItemsContent::prepareNavigationItems(s, status).empty()) << entry;
        EXPECT_FALSE(status.ok()) << entry;
    }
}

// ---- over the session ---------------------------------------------------------------------

class SessionMenuTest : public ::testing::Test {
protected:
    // The flag is static and shared by the whole test program, so its value is remembered before a
    // test changes it.
    void SetUp() override { m_largeScreenWas = AppPlateform::isWebOrDesktopPlateform; }
    // gtest runs TearDown even after an ASSERT has left the test body early, so the flag is put
    // back for later tests either way.
    void TearDown() override { AppPlateform::isWebOrDesktopPlateform = m_largeScreenWas; }

    // A fixture member, so it is constructed before the test body runs and each test starts with a
    // new fake session.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> view;

private:
    bool m_largeScreenWas = false;
};

// The session's role, profile kind, default business and platform decide, over the built-in
// configuration.
TEST_F(SessionMenuTest, ReadsTheSessionAndTheBuiltInConfiguration)
{
    // Set first because the session-based calls get no platform argument; this flag decides
    // whether entries count as web or mobile.
    AppPlateform::isWebOrDesktopPlateform = true;
    User user;
    user.id = QStringLiteral("u1");
    user.role = QStringLiteral("SUPER_ADMIN");
    view->user = user;
    view->profileState = QStringLiteral("business");
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    view->business = business;

    // The same instance serves every call below while the session and the platform flag change
    // between them, so the results must follow the current state and not an earlier answer.
    NavigationItemsContent& content = NavigationItemsContent::getInstance();
    ReadStatus status;
    EXPECT_EQ(render(content.prepareNavigationItems(status)),
              QStringLiteral("ID_BDSM_CHANGE_PROFILE ID_BDSM_MANAGE_BUSINESS ID_BDSM_SETTINGS ID_BDSM_LOGOUT"));
    // Takes the business out of the session while the profile state still says "business". The
    // local variable is untouched and is used again below.
    view->business.reset();
    EXPECT_EQ(render(content.prepareNavigationItems(status)), QStringLiteral("ID_CDSM_SETTINGS ID_CDSM_LOGOUT"))
        << "a business profile without a business reads as the user profile";

    // The business is passed in explicitly, so this works although the session no longer has one.
    const DashboardMenus menus = content.prepareBusinessDashboardMenus(business, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    // At least two menus, so that the first and last checks below look at different entries.
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(menus.front().second.id, QStringLiteral("ID_BD_PARENT_DASHBOARD"));
    EXPECT_EQ(menus.back().second.id, QStringLiteral("ID_BD_PARENT_LOGOUT"));
    for (const auto& [key, parent] : menus)
        EXPECT_FALSE(key.startsWith(QLatin1Char('_'))) << key.toStdString();
    // SUPER_ADMIN is a business role; the console belongs to roles such as SYSTEM_ADMIN, which the
    // session switches to next.
    EXPECT_TRUE(content.prepareSystemAdminDashboardMenus(status).empty()) << "not a platform-team role";

    user.role = QStringLiteral("SYSTEM_ADMIN");
    view->user = user;
    AppPlateform::isWebOrDesktopPlateform = false;
    const DashboardMenus console = content.prepareSystemAdminDashboardMenus(status);
    ASSERT_TRUE(status.ok());
    // Needed before front() is read, and it also shows that hiding the dashboard on mobile leaves
    // other console menus in place.
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.front().second.id, QStringLiteral("ID_SA_PARENT_DASHBOARD")) << "web-only";
}

// ---- icons of the built-in menus --------------------------------------------------------------

namespace {

// Every icon path the built-in business menus and side menus name, once each, in order.
QStringList builtInMenuIconPaths()
{
    QStringList paths;
    // Drops empty icons and repeats. Menus may share a picture, and each distinct path should take
    // up one column of the sheet.
    auto take = [&](const Object& entry) {
        const QString icon = readAnyAsText(find(entry, "icon"));
        if (!icon.isEmpty() && !paths.contains(icon))
            paths << icon;
    };
    // Parents come first, each followed by its items. They are read unfiltered, so icons of menus
    // that a given role or platform wouldn't show are collected too.
    for (const auto& parent : DefaultConfigData::businessDashboardAccessDefault()->menus()) {
        take(parent.value().as_object());
        for (const Object& item : readMapList(find(parent.value().as_object(), "items")))
            take(item);
    }
    // Kept as a named object because the loop walks menus held inside it.
    const DefaultConfigData defaults;
    for (const auto& group : defaults.customerDashboardSideMenus.get())
        for (const Value& entry : group.value().as_array())
            take(entry.as_object());
    return paths;
}

} // namespace

// The sidebar and the drawer draw these; a path without a picture would leave a blank.
TEST(MenuIconTest, EveryIconOfTheBuiltInMenusIsADrawablePicture)
{
    const QStringList paths = builtInMenuIconPaths();
    // With an empty list the loops below would do nothing and the test would pass without looking
    // at a single icon.
    ASSERT_FALSE(paths.isEmpty());
    QWidget sheet;
    // Constructing the grid with the sheet as its parent installs it there, so the sheet owns the
    // grid and, once added, the labels.
    auto* grid = new QGridLayout(&sheet);
    for (const bool dark : {false, true}) {
        // Light mode fills row 0 and dark mode row 1, with the same icon in the same column, so
        // the two can be compared by eye.
        const int row = dark ? 1 : 0;
        for (int i = 0; i < paths.size(); ++i) {
            const std::optional<QString> resource = config::resolveConfigAsset(paths[i]);
            // Must stop the test, since the optional is dereferenced on the next line. A path that
            // resolves to no resource ends here, with the path in the message.
            ASSERT_TRUE(resource) << paths[i].toStdString();
            QSvgRenderer renderer(*resource);
            // Resolving the path shows that a resource was found; this shows that its content
            // loads as an SVG.
            ASSERT_TRUE(renderer.isValid()) << paths[i].toStdString();
            // Drawn in the colour a sidebar would tint it with, on that mode's background.
            QImage mask(48, 48, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels. They must start transparent, because the tint
            // below uses the mask's alpha as the shape of the icon.
            mask.fill(Qt::transparent);
            QPainter painter(&mask);
            renderer.render(&painter);
            // SourceIn keeps the new colour in proportion to the alpha already there: drawn pixels
            // take the tint, soft edges stay soft and the empty area stays transparent. The icon's
            // own colours are replaced, so it has to be rendered before this switch.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(mask.rect(), dark ? QColor(0xE2E8F0) : QColor(0x334155));
            // Finishes painting on the mask before it is read as an image below.
            painter.end();
            QImage tile(56, 56, QImage::Format_ARGB32_Premultiplied);
            tile.fill(dark ? QColor(0x0F172A) : QColor(0xF8FAFC));
            // Centres the 48-pixel icon on the 56-pixel tile: (56 - 48) / 2 = 4 on each side. The
            // temporary painter ends with this statement, so the tile is complete when the pixmap
            // is made from it.
            QPainter(&tile).drawImage(4, 4, mask);
            auto* label = new QLabel;
            label->setPixmap(QPixmap::fromImage(tile));
            // Adding the label to the installed layout makes the sheet its parent, which is what
            // deletes it.
            grid->addWidget(label, row, i);
        }
    }
    // Without gaps or margins the tiles of a row join into one continuous strip of that mode's
    // background.
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // The sheet is never shown, so its size has to be fitted to the grid explicitly before it is
    // captured.
    sheet.adjustSize();
    // The checks above cover loading; whether the tinted shapes read well is left to whoever opens
    // the saved picture. An empty result counts as a failure to save it.
    EXPECT_FALSE(testsupport::saveScreenshot(&sheet, QStringLiteral("dashboard_menu_icons")).isEmpty());
}
