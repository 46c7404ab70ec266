/*
 * Saved access settings are laid over a built-in template, and these tests fix what may change and
 * what may not. The template decides which sections, items and titles exist; the saved document
 * supplies only allocations and the roles of tasks. A merge ends in one of three ways: the
 * template pointer itself when nothing usable was saved, a new config when there is an overlay, or
 * null with a failed status when a section is malformed. The template is shared between tests, so
 * a merge must work on a copy. The same merge and the flattening of menus into a feature list are
 * then run on the real business and system admin templates, where fixed ids and counts guard their
 * content.
 */
#include "config_test_util.h"
#include "app/base/json/json_read.h"

#include "app/models/config/access_config.h"
#include "app/models/config/default_config_data.h"

using namespace jsonio;

namespace {

// Two parents; "orders" has two items, one with tasks.
const char* kTemplate = R"({
  "orders": {"id": "P_ORDERS", "title": "Orders", "allocation": ["ADMIN"], "showOrder": 2, "items": [
      {"id": "I_LIST", "title": "List", "allocation": ["ADMIN", "CASHIER"], "permissions": [
          {"optionId": "ORDERS_VIEW", "optionName": "View", "permissionsByRoles": ["ADMIN"]},
          {"optionId": "ORDERS_REFUND", "optionName": "Refund", "permissionsByRoles": ["ADMIN"]}]},
      {"id": "I_BOARD", "title": "Board", "allocation": ["ADMIN"]}]},
  "settings": {"id": "P_SETTINGS", "title": "Settings", "allocation": ["ALL_ROLES"], "showOrder": 9}
})";

// The template is built on the first call and the same pointer is returned ever after. The tests
// depend on this, because they tell "template kept" from "equal copy made" by comparing pointers.
BusinessDashboardAccessConfig::Ptr templ()
{
    static const auto t = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(parseObject(kTemplate)));
    return t;
}

// Picks an item by its place in the parent's list, not by id: in "orders" 0 is I_LIST and 1 is
// I_BOARD. The result is a reference, so the config passed in must outlive its use.
const Object& item(const BusinessDashboardAccessConfig& c, const char* parent, size_t i)
{
    return c.menus().at(parent).as_object().at("items").as_array()[i].as_object();
}

} // namespace

// A missing section, an empty one, one of the wrong type and a "menus" that is not a map all count
// as nothing saved. They are no errors: the status stays ok and the very same template object
// comes back.
TEST(AccessMergeTest, DocumentsThatKeepTheTemplateItself)
{
    for (const char* doc : {R"({})", R"({"businessDashboardAccess": {}})", R"({"businessDashboardAccess": []})",
                            R"({"businessDashboardAccess": "x"})", R"({"businessDashboardAccess": {"menus": 5}})"}) {
        ReadStatus status;
        EXPECT_EQ(BusinessDashboardAccessConfig::mergeFromDocument(parseObject(doc), templ(), status), templ()) << doc;
        EXPECT_TRUE(status.ok());
    }
}

TEST(AccessMergeTest, OverlayCases)
{
    // Parents may stand directly in the saved map or under "menus", and the rows use both forms.
    // An item of the saved list is matched by its id, and entries that are not maps, such as the 5
    // in one row, are passed over.
    const struct {
        const char* name;
        const char* saved; // the document's "businessDashboardAccess"
        const char* parent;
        int item; // -1: the parent itself
        // Here an empty text is a real expectation, namely that no role is left. In the next
        // member it only switches the check off.
        const char* expectedAllocation;
        const char* expectedTaskRoles; // roles of ORDERS_VIEW then ORDERS_REFUND, or "" when not checked
    } cases[] = {
        {"empty unified map copies the template", R"({"menus": {}})", "orders", 0, "ADMIN,CASHIER", "ADMIN|ADMIN"},
        {"parent allocation replaced", R"({"orders": {"allocation": ["CASHIER", 7]}})", "orders", -1, "CASHIER,7", ""},
        {"null allocation empties", R"({"orders": {"allocation": null}})", "orders", -1, "", ""},
        {"non-list allocation empties", R"({"orders": {"allocation": "CASHIER"}})", "orders", -1, "", ""},
        {"no allocation member keeps the template's", R"({"orders": {"title": "Renamed"}})", "orders", -1, "ADMIN", ""},
        {"item allocation only", R"({"orders": {"items": [{"id": "I_LIST", "allocation": ["CASHIER"], "title": "X"}]}})",
         "orders", 0, "CASHIER", "ADMIN|ADMIN"},
        {"later item with the same id wins",
         R"({"orders": {"items": [{"id": "I_LIST", "allocation": ["A"]}, 5, {"id": "I_LIST", "allocation": ["B"]}]}})", "orders",
         0, "B", ""},
        {"tasks merged by optionId, numbers as text, unknown dropped",
         R"({"menus": {"orders": {"items": [{"id": "I_LIST", "permissions": [
             {"optionId": "ORDERS_REFUND", "permissionsByRoles": [1, "CASHIER"]},
             {"optionId": "UNKNOWN", "permissionsByRoles": ["X"]}]}]}}})",
         "orders", 0, "ADMIN,CASHIER", "ADMIN|1,CASHIER"},
        {"empty roles leave no role", R"({"orders": {"items": [{"id": "I_LIST", "permissions": [
             {"optionId": "ORDERS_VIEW", "permissionsByRoles": []}]}]}})",
         "orders", 0, "ADMIN,CASHIER", "|ADMIN"},
        {"non-list roles keep the template's", R"({"orders": {"items": [{"id": "I_LIST", "permissions": [
             {"optionId": "ORDERS_VIEW", "permissionsByRoles": "CASHIER"}]}]}})",
         "orders", 0, "ADMIN,CASHIER", "ADMIN|ADMIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows give just the inner value, so it is wrapped here under the key that the merge
        // looks for.
        Object doc;
        doc["businessDashboardAccess"] = parseObject(c.saved);
        // A fresh status for each row keeps a failure in one from showing up in the next.
        ReadStatus status;
        const auto merged = BusinessDashboardAccessConfig::mergeFromDocument(doc, templ(), status);
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
        ASSERT_TRUE(merged);
        // This compares pointers: even {"menus": {}}, which changes nothing, must give a new
        // object, unlike an empty map without "menus".
        EXPECT_NE(merged, templ());
        // Exactly the template's parents and items, in its order; saved titles never taken.
        EXPECT_EQ(keysOf(merged->menus()), QStringList({"orders", "settings"}));
        EXPECT_EQ(merged->menus().at("orders").as_object().at("title").as_string(), "Orders");
        // The index is converted only when it is not negative, since -1 as a size_t would be a
        // huge position.
        const Object& target = c.item < 0 ? merged->menus().at(c.parent).as_object() : item(*merged, c.parent, size_t(c.item));
        // Numbers in an allocation are read as text, so ["CASHIER", 7] is expected as CASHIER,7.
        EXPECT_EQ(textsOf(target.at("allocation")).join(','), QString::fromUtf8(c.expectedAllocation));
        if (*c.expectedTaskRoles) {
            // Each task adds one entry even when it has no roles, so "|ADMIN" means that the first
            // task was emptied and the second kept its own. The order is that of the template,
            // though one row saves ORDERS_REFUND alone.
            QStringList roles;
            for (const Value& p : target.at("permissions").as_array())
                roles.append(textsOf(p.as_object().at("permissionsByRoles")).join(','));
            EXPECT_EQ(roles.join('|'), QString::fromUtf8(c.expectedTaskRoles));
        }
        // Every item carries "items": [] after an overlay, and the template is unchanged.
        EXPECT_TRUE(item(*merged, "orders", 1).at("items").as_array().empty());
        // The added "items" must appear in the copy only; finding it in the template would mean
        // that the merge had written into shared data and changed the outcome of later rows.
        EXPECT_FALSE(item(*templ(), "orders", 1).contains("items"));
        EXPECT_EQ(textsOf(templ()->menus().at("orders").as_object().at("allocation")), QStringList({"ADMIN"}));
    }
}

// Saved data cannot add to the menu: a section or an item that the template does not know is
// dropped without an error.
TEST(AccessMergeTest, UnknownSectionsAndItemsLeaveNoTrace)
{
    Object doc;
    doc["businessDashboardAccess"] = parseObject(R"({"reports": {"allocation": ["X"]},
        "orders": {"items": [{"id": "I_NEW", "title": "New"}]}})");
    ReadStatus status;
    const auto merged = BusinessDashboardAccessConfig::mergeFromDocument(doc, templ(), status);
    ASSERT_TRUE(merged);
    EXPECT_EQ(keysOf(merged->menus()), QStringList({"orders", "settings"}));
    // The template's two items are still there and I_NEW was not appended as a third.
    EXPECT_EQ(merged->menus().at("orders").as_object().at("items").as_array().size(), 2u);
    // Content equal to the template: an item without "items" counts as one with [].
    EXPECT_EQ(*merged, *templ());
}

// I_BOARD has no tasks in the template, so there is nothing to match by optionId and the saved
// list is taken over, BOARD_VIEW included. In an item that does have tasks, such an unknown
// optionId would be dropped.
TEST(AccessMergeTest, TemplateItemWithoutTasksTakesTheSavedOnes)
{
    Object doc;
    doc["businessDashboardAccess"] = parseObject(R"({"orders": {"items": [{"id": "I_BOARD", "permissions": [
        {"optionId": "BOARD_VIEW", "permissionsByRoles": ["CASHIER"]}]}]}})");
    ReadStatus status;
    const auto merged = BusinessDashboardAccessConfig::mergeFromDocument(doc, templ(), status);
    ASSERT_TRUE(merged);
    // The reference points into the merged config, which the local pointer keeps alive to the end
    // of the test.
    const Array& tasks = item(*merged, "orders", 1).at("permissions").as_array();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].as_object().at("optionId").as_string(), "BOARD_VIEW");
}

// Once the saved map itself is usable, a wrong type deeper inside is an error: a parent that is a
// number or a list, a task that is not a map, or permissions that are not a list. Callers then get
// both a null result and a failed status, and must not go on with half a merge.
TEST(AccessMergeTest, MalformedSectionsFail)
{
    for (const char* saved :
         {R"({"orders": 5})", R"({"menus": {"orders": []}})", R"({"orders": {"items": [{"id": "I_LIST", "permissions": [5]}]}})",
          R"({"orders": {"permissions": "x"}})"}) {
        Object doc;
        doc["businessDashboardAccess"] = parseObject(saved);
        // The status is new for each text; one left over from the first failure would let the
        // later checks pass by themselves.
        ReadStatus status;
        EXPECT_FALSE(BusinessDashboardAccessConfig::mergeFromDocument(doc, templ(), status)) << saved;
        EXPECT_FALSE(status.ok()) << saved;
    }
    // A template item that is not a map fails the copy of its parent.
    ReadStatus status;
    // Only the status matters here, so the returned copy is ignored.
    BusinessDashboardAccessConfig::deepCopyParent(parseObject(R"({"items": [1]})"), status);
    EXPECT_FALSE(status.ok());
}

// A section with tasks of its own comes first, followed by its items in order. Entries with an
// empty id or without tasks are left out, so "b", the item with id "" and IT3 do not appear. The
// name is featureName, or the title when that is missing, and a numeric id of 12 is turned into
// text.
TEST(AccessMergeTest, FeatureTaskList)
{
    ReadStatus status;
    const Object map = parseObject(R"({
      "a": {"id": "SEC", "title": "Section", "permissions": [{"optionId": "S1"}], "items": [
          {"id": "IT1", "title": "Item one", "featureName": "Feature", "featureDescription": "Does", "permissions": [{"optionId": "T1"}]},
          {"id": "", "title": "No id", "permissions": [{"optionId": "T2"}]},
          {"id": "IT3", "title": "No tasks", "permissions": []},
          {"id": 12, "title": "Numeric id", "permissions": [{"optionId": "T4"}]}]},
      "b": {"id": "B", "title": "Plain"}
    })");
    const Array features = BusinessDashboardAccessConfig::extractFeaturesAsTaskList(map, status);
    ASSERT_TRUE(status.ok());
    QStringList rows;
    for (const Value& f : features) {
        const Object& o = f.as_object();
        // Each feature becomes id/name/description/number of tasks, so the two slashes in
        // "SEC/Section//1" stand around an empty description.
        rows.append(QStringLiteral("%1/%2/%3/%4")
                        .arg(toQString(o.at("featureId").as_string()), toQString(o.at("featureName").as_string()),
                             toQString(o.at("featureDescription").as_string()))
                        .arg(o.at("tasks").as_array().size()));
    }
    EXPECT_EQ(rows, QStringList({"SEC/Section//1", "IT1/Feature/Does/1", "12/Numeric id//1"}));

    // A second status is used because the first one has already been checked as ok and the failure
    // must come from this call alone.
    ReadStatus bad;
    BusinessDashboardAccessConfig::extractFeaturesAsTaskList(parseObject(R"({"a": {"items": 3}})"), bad);
    EXPECT_FALSE(bad.ok());
}

// The given map replaces the old one as a whole: nothing of "orders" or "settings" is carried over
// into the copy.
TEST(AccessMergeTest, CopyWithHoldsTheGivenMap)
{
    const BusinessDashboardAccessConfig copy = templ()->copyWith(JsonMap(parseObject(R"({"x": {}})")));
    EXPECT_EQ(keysOf(copy.menus()), QStringList({"x"}));
}

// Two calls must give the same shared object. The keys are compared in order as well, so moving a
// section in the template shows up here.
TEST(BuiltInAccessTest, BusinessTemplateIsSharedAndShaped)
{
    const auto& t = DefaultConfigData::businessDashboardAccessDefault();
    EXPECT_EQ(t, DefaultConfigData::businessDashboardAccessDefault());
    EXPECT_EQ(keysOf(t->toMap()),
              QStringList({"dashboardData", "salesAndService", "ordersAndFulfilment", "catalogAndStock", "financialManagement",
                           "marketingAndPromotions", "employeeAndRoleManagement", "humanResources", "customers", "suppliers", "insights",
                           "communications", "appSettings", "logoutOption", "_orphanFeatures"}));
    ReadStatus status;
    const Array features = BusinessDashboardAccessConfig::extractFeaturesAsTaskList(t->menus(), status);
    ASSERT_TRUE(status.ok());
    QStringList ids;
    // The totals and the first and last ids guard the whole built-in list: a feature or task added
    // to or removed from the template has to be matched by new numbers here.
    size_t tasks = 0;
    for (const Value& f : features) {
        ids.append(toQString(f.as_object().at("featureId").as_string()));
        tasks += f.as_object().at("tasks").as_array().size();
    }
    EXPECT_EQ(ids.size(), 20);
    EXPECT_EQ(ids.first(), "ID_BD_POS");
    EXPECT_EQ(ids.last(), "ID_BD_REPORT");
    EXPECT_EQ(tasks, 92u);
    // An empty saved map overlaid gives the same content.
    Object doc;
    // With "menus" present the merge really copies the template; a bare empty map would return the
    // same pointer and the comparison below would prove nothing.
    doc["businessDashboardAccess"] = parseObject(R"({"menus": {}})");
    const auto overlaid = BusinessDashboardAccessConfig::mergeFromDocument(doc, t, status);
    ASSERT_TRUE(overlaid);
    // This compares contents, not pointers. The copy may carry empty "items" lists that the
    // template lacks, which count as equal.
    EXPECT_EQ(*overlaid, *t);
}

// The system admin template follows the same overlay rules under a key of its own, and its saved
// sections may likewise stand directly in the map or under "menus".
TEST(BuiltInAccessTest, SystemAdminTemplateMerge)
{
    const auto& t = SystemAdminDashboardAccessDefault::defaultConfig();
    EXPECT_EQ(keysOf(t->menus()),
              QStringList({"dashboardData", "platformManagement", "customerSuccess", "configuration", "peopleAndAccess",
                           "settingsData", "logoutData"}));
    const struct {
        const char* name;
        const char* doc;
        // True means that the template object itself is returned, not just an equal one.
        bool keepsTemplate;
        const char* configAllocation;
        const char* editRoles; // roles of SA_APP_CONFIG_EDIT
    } cases[] = {
        {"empty map", R"({"systemAdminDashboardAccess": {}})", true, "SYSTEM_ADMIN,SA_CTO,SA_ENGINEERING,SA_CO_FOUNDER",
         "SYSTEM_ADMIN"},
        {"a list", R"({"systemAdminDashboardAccess": []})", true, "SYSTEM_ADMIN,SA_CTO,SA_ENGINEERING,SA_CO_FOUNDER",
         "SYSTEM_ADMIN"},
        {"a text", R"({"systemAdminDashboardAccess": "x"})", true, "SYSTEM_ADMIN,SA_CTO,SA_ENGINEERING,SA_CO_FOUNDER",
         "SYSTEM_ADMIN"},
        {"section allocation", R"({"systemAdminDashboardAccess": {"configuration": {"allocation": ["SA_CTO"]}}})", false,
         "SA_CTO", "SYSTEM_ADMIN"},
        {"same under menus", R"({"systemAdminDashboardAccess": {"menus": {"configuration": {"allocation": ["SA_CTO"]}}}})", false,
         "SA_CTO", "SYSTEM_ADMIN"},
        {"allocation not a list", R"({"systemAdminDashboardAccess": {"configuration": {"allocation": "SA_CTO"}}})", false, "",
         "SYSTEM_ADMIN"},
        {"task roles, unknown task and section dropped", R"({"systemAdminDashboardAccess": {"reports": {"allocation": []},
            "configuration": {"items": [{"id": "MANAGE_APP_CONFIG", "permissions": [
                {"optionId": "SA_APP_CONFIG_EDIT", "permissionsByRoles": ["SYSTEM_ADMIN", "SA_CTO"]},
                {"optionId": "SA_NOPE", "permissionsByRoles": ["X"]}]}]}}})",
         false, "SYSTEM_ADMIN,SA_CTO,SA_ENGINEERING,SA_CO_FOUNDER", "SYSTEM_ADMIN,SA_CTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadStatus status;
        const auto merged = SystemAdminDashboardAccessConfig::mergeFromDocument(parseObject(c.doc), t, status);
        ASSERT_TRUE(status.ok());
        ASSERT_TRUE(merged);
        // Both sides are shared pointers, so an equal copy would count as false here.
        EXPECT_EQ(merged == t, c.keepsTemplate);
        // The saved "reports" section in the last row must not turn up among the keys.
        EXPECT_EQ(keysOf(merged->menus()), keysOf(t->menus()));
        const Object& configuration = merged->menus().at("configuration").as_object();
        EXPECT_EQ(textsOf(configuration.at("allocation")).join(','), QString::fromUtf8(c.configAllocation));
        // The first item of the section is the one the last row addresses as MANAGE_APP_CONFIG.
        const Object& appConfig = configuration.at("items").as_array()[0].as_object();
        const Array& perms = appConfig.at("permissions").as_array();
        // The unknown SA_NOPE must not have been added as a third task, and the check also has to
        // come before the second one is read.
        ASSERT_EQ(perms.size(), 2u);
        EXPECT_EQ(textsOf(perms[1].as_object().at("permissionsByRoles")).join(','), QString::fromUtf8(c.editRoles));
        EXPECT_EQ(configuration.at("items").as_array().size(), 5u);
    }

    // The feature task list of the built-in template: one per item, none for the sections.
    ReadStatus status;
    // The function of the business config works on any menu map, so it serves the system admin
    // template unchanged.
    const Array features = BusinessDashboardAccessConfig::extractFeaturesAsTaskList(t->menus(), status);
    ASSERT_TRUE(status.ok());
    QStringList ids;
    for (const Value& f : features) {
        const Object& o = f.as_object();
        EXPECT_TRUE(o.at("featureDescription").as_string().empty());
        ids.append(toQString(o.at("featureId").as_string()) + '=' + toQString(o.at("featureName").as_string()));
    }
    // The order is that of the sections and of the items inside them, and each name is either the
    // item's featureName or its title.
    EXPECT_EQ(ids,
              QStringList({"BUSINESS_APPROVALS=All Businesses", "PRODUCTS_APPROVALS=All Products",
                           "ALL_ORDERS_LISTING=All Orders", "ALL_USERS=All Users", "CS_ORDERS_BY_BUSINESS=New Online Order",
                           "LEADS=Leads", "MANAGE_APP_CONFIG=App Config", "MANAGE_LOYALTY_SETTINGS=Loyalty Settings",
                           "ENTERPRISE_TOOLS=Enterprise Tools", "PRODUCT_FORM_CONFIG=Product Form Config",
                           "BUSINESS_LISTING_FOR_BULK_UPLOAD=Bulk Upload", "SA_PLATFORM_TEAM=Platform Team",
                           "SA_ROLE_ALLOCATIONS=Role Allocations", "SA_ROLE_PERMISSIONS=Permissions"}));
}
