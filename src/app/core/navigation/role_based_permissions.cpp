/*
 * Answers whether the signed-in role may use a menu or perform a task, by walking JSON access maps
 * on each call. For a business, the synced template defines which menus and tasks exist, and the
 * business's own map can only replace their role lists. The console checks read a separate access
 * block, fall back to built-in menus and compare roles more strictly. Create, update and delete
 * rights are turned into task checks through a fixed table. On top sit the helpers that show a
 * toast on refusal and the route guard that redirects.
 */
#include "app/core/navigation/role_based_permissions.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/business.h"
#include "app/models/config/access_config.h"
#include "framework/feedback.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <optional>
#include <vector>

using namespace jsonio;

namespace rolecheck {

// Returned as the session holds it, neither trimmed nor upper-cased. Comparisons made directly on
// this value therefore need the exact text, while role lists are searched with the normalised
// form.
QString signedInRole()
{
    return Session::getLoggedInUser().role;
}

// Applied to both sides of a list comparison, so a user's " cashier" and a listed "Cashier" both
// become "CASHIER" and match.
QString normalisedRole(const QString& role)
{
    return role.trimmed().toUpper();
}

// An id or text of the maps: its text form, empty when missing or null.
QString textOf(const Object& map, std::string_view key)
{
    return readAnyAsText(find(map, key));
}

// Static because callers keep a reference to the result: an absent access map then walks like one
// without entries, and no null test is needed.
const Object& emptyMenus()
{
    static const Object none;
    return none;
}

// The synced configuration's business access template.
const Object& templateMenus()
{
    const auto& templ = AppConfigStore::current().businessDashboardAccess;
    return templ ? templ->menus() : emptyMenus();
}

// The result refers into the business passed in, so that business must outlive its use.
const Object& businessMenus(const Business& business)
{
    return business.businessDashboardAccess ? business.businessDashboardAccess->menus() : emptyMenus();
}

// The role list of a task or an allocation: each entry's text form; not a list gives none.
QStringList roleTexts(const Value* list)
{
    return readItemTexts(list);
}

// Only the list entries are normalised here. The second argument must already be trimmed and
// upper-cased, otherwise nothing matches.
bool holdsRole(const QStringList& roles, const QString& normalised)
{
    return std::any_of(roles.begin(), roles.end(), [&](const QString& r) { return normalisedRole(r) == normalised; });
}

// Task id -> roles named by the business's own access map; a later entry replaces an earlier one.
// The business map is read leniently: it may come from the back end as it is.
std::vector<std::pair<QString, QStringList>> businessTaskRoles(const Object& menus)
{
    std::vector<std::pair<QString, QStringList>> table;
    auto offer = [&](const Object& entry) {
        // An entry without an id is skipped together with the tasks it names, so those tasks keep
        // the template's roles.
        if (textOf(entry, "id").isEmpty())
            return;
        const Value* tasks = find(entry, "permissions");
        if (!tasks || !tasks->is_array())
            return;
        for (const Value& task : tasks->get_array()) {
            const Object* t = task.if_object();
            const QString id = t ? textOf(*t, "optionId") : QString();
            if (id.isEmpty())
                continue;
            // A task without a usable role list is still recorded, with no roles. That is
            // different from not naming the task: it takes the task away from the roles the
            // template grants it to.
            const QStringList roles = roleTexts(find(*t, "permissionsByRoles"));
            auto same = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == id; });
            // Lists are replaced, not merged. If a menu gives a task to ADMIN and a later entry
            // gives the same task to CASHIER, only CASHIER is left.
            if (same != table.end())
                same->second = roles;
            else
                table.emplace_back(id, roles);
        }
    };
    for (const auto& menu : menus) {
        const Object* parent = menu.value().if_object();
        if (!parent)
            continue;
        // The menu's own tasks go in before those of its items, so an item wins when both name the
        // same task id.
        offer(*parent);
        if (const Value* items = find(*parent, "items"); items && items->is_array())
            for (const Value& item : items->get_array())
                if (const Object* it = item.if_object())
                    offer(*it);
    }
    return table;
}

// Builds the template's features as a fresh array and rewrites each task's role list for this
// business. The result is a value of its own, so changing it does not touch the synced
// configuration. Because the loop runs over template tasks, an override for an id the template
// lacks is simply not picked up.
Array effectiveFeatures(const Business& business)
{
    ReadStatus status;
    Array features = BusinessDashboardAccessConfig::extractFeaturesAsTaskList(templateMenus(), status);
    // With no features, each task lookup fails, which refuses every role except the system
    // administrator, who is let through before the lookup.
    if (!status.ok())
        return {}; // a template that does not read defines no task
    const auto overrides = businessTaskRoles(businessMenus(business));
    for (Value& feature : features) {
        // Indexing inserts a null "tasks" into a feature that has none, and the array test below
        // then skips it. The features must be JSON objects, since as_object() rejects anything
        // else.
        Value& tasks = feature.as_object()["tasks"];
        if (!tasks.is_array())
            continue;
        for (Value& task : tasks.as_array()) {
            Object* t = task.if_object();
            if (!t)
                continue;
            const QString id = textOf(*t, "optionId");
            auto hit = std::find_if(overrides.begin(), overrides.end(), [&](const auto& e) { return e.first == id; });
            // Finding the override decides, not whether it holds roles: with the template at
            // [ADMIN, CASHIER] and the business at [], the result is [] and neither role holds the
            // task.
            const QStringList roles =
                (!id.isEmpty() && hit != overrides.end()) ? hit->second : roleTexts(find(*t, "permissionsByRoles"));
            // The list is written back in text form even when it came from the template, so
            // readers of the result find an array of strings under this key for each task.
            Array list;
            for (const QString& role : roles)
                list.emplace_back(toJsonString(role));
            (*t)["permissionsByRoles"] = std::move(list);
        }
    }
    return features;
}

// The first task of the effective list with that id, in feature and task order.
std::optional<Object> firstTask(const Array& features, const QString& taskId)
{
    // get_object() does not check the type, so this needs an array from effectiveFeatures, where
    // each feature has already passed as an object.
    for (const Value& feature : features) {
        const Value* tasks = find(feature.get_object(), "tasks");
        if (!tasks || !tasks->is_array())
            continue;
        for (const Value& task : tasks->get_array())
            if (const Object* t = task.if_object(); t && textOf(*t, "optionId") == taskId)
                return *t;
    }
    return std::nullopt;
}

// The business's allocation for a template menu, when the business names one: its entry under
// the same key for a top-level menu, or its item with the same id (the last one) under that key.
std::optional<QStringList> businessAllocation(const Object& business, std::string_view parentKey, const QString* itemId)
{
    // No value and an empty list mean different things to the caller: no value falls back to the
    // template's allocation, an empty list allocates the menu to nobody.
    const Value* parentValue = find(business, parentKey);
    const Object* parent = parentValue ? parentValue->if_object() : nullptr;
    if (!parent)
        return std::nullopt;
    const Object* entry = parent;
    // With an item id the search starts from nothing found, so a missing item falls back to the
    // template instead of taking over the parent menu's allocation. The loop does not stop at a
    // hit, which is what makes the last duplicate win.
    if (itemId) {
        entry = nullptr;
        if (const Value* items = find(*parent, "items"); items && items->is_array())
            for (const Value& item : items->get_array())
                if (const Object* it = item.if_object(); it && textOf(*it, "id") == *itemId)
                    entry = it;
    }
    if (!entry)
        return std::nullopt;
    const Value* allocation = find(*entry, "allocation");
    if (!allocation)
        return std::nullopt;
    return roleTexts(allocation);
}

// One row of the menu table. A null task leaves that right refused: "ID_BD_POS" has no delete
// task, so only the system administrator, who bypasses the table, gets delete there.
struct MenuTasks {
    const char* menuId;
    const char* create;
    const char* update;
    const char* remove;
};

// The task that stands for creating, updating and deleting in a menu; null: no task.
constexpr MenuTasks kMenuTasks[] = {
    {"ID_BD_MANAGE_CUSTOMERS", "CUSTOMERS_CREATE", "CUSTOMERS_UPDATE", "CUSTOMERS_DELETE"},
    {"ID_BD_MANAGE_VENDORS", "VENDORS_CREATE", "VENDORS_UPDATE", "VENDORS_DELETE"},
    {"ID_BD_SUPPLIER_DEMANDS", "SUPPLIER_DEMAND_CREATE", "SUPPLIER_DEMAND_UPDATE", "SUPPLIER_DEMAND_DELETE"},
    {"ID_BD_MANAGE_ROLES", "ROLES_CREATE", "ROLES_UPDATE", "ROLES_DELETE"},
    {"ID_BD_PROMO_CODE", "PROMO_CREATE", "PROMO_UPDATE", "PROMO_DELETE"},
    {"ID_BD_CUSTOMER_REACH", "CUSTOMER_REACH_MANAGE", "CUSTOMER_REACH_MANAGE", "CUSTOMER_REACH_MANAGE"},
    {"ID_BD_WHATSAPP_MARKETING", "WHATSAPP_MARKETING_MANAGE", "WHATSAPP_MARKETING_MANAGE", "WHATSAPP_MARKETING_MANAGE"},
    {"ID_BD_MANAGE_PRODUCTS", "PRODUCTS_CREATE", "PRODUCTS_UPDATE", "PRODUCTS_DELETE"},
    {"ID_BD_MANAGE_RAW_ITEMS", "RAW_ITEMS_CREATE", "RAW_ITEMS_UPDATE", "RAW_ITEMS_DELETE"},
    {"ID_BD_CREDIT_BOOK", nullptr, "CREDIT_BOOK_RECORD_PAYMENT", nullptr},
    {"ID_BD_POS", "POS_CREATE_ORDER", "POS_MODIFY_ORDER", nullptr},
    {"ID_BD_ORDERS", nullptr, "ORDERS_MODIFY", nullptr},
    {"ID_BD_MANAGE_WASTE", "WASTE_CREATE", "WASTE_UPDATE", "WASTE_DELETE"},
    {"ID_BD_MANAGE_EXPENSE", "EXPENSE_CREATE", "EXPENSE_UPDATE", "EXPENSE_DELETE"},
    {"ID_BD_MANAGE_DOCUMENTS", "DOCUMENTS_UPLOAD", "DOCUMENTS_UPLOAD", "DOCUMENTS_DELETE"},
    {"ID_BD_INVENTORY", "INVENTORY_ADD_UPDATE", "INVENTORY_ADD_UPDATE", nullptr},
    {"ID_BD_REFUND", "REFUND_PERFORM", "REFUND_PERFORM", nullptr},
};

// Tests the pointer before the text, so a null task is refused without a lookup. Otherwise this
// runs the full task check, which rebuilds the effective list on each call.
bool mappedTaskAllowed(const char* task, const Business& business)
{
    return task && *task && RoleBasedPermissions::hasTaskPermission(QString::fromLatin1(task), business);
}

} // namespace rolecheck

bool RoleBasedPermissions::hasTaskPermission(const QString& taskId, const Business& business)
{
    const QString role = rolecheck::signedInRole();
    if (role == kSystemAdmin)
        return true;
    // The array searched here is a temporary that is gone after this statement. firstTask returns
    // a copy of the task for that reason; a pointer into the array would dangle on the next line.
    const std::optional<Object> task = rolecheck::firstTask(rolecheck::effectiveFeatures(business), taskId);
    return task && rolecheck::holdsRole(rolecheck::roleTexts(find(*task, "permissionsByRoles")), rolecheck::normalisedRole(role));
}

bool RoleBasedPermissions::keepsProfileAddresses()
{
    // In the personal state the role is not looked at. The role test below applies only to the
    // other states.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser)
        return true;
    const QString role = rolecheck::normalisedRole(rolecheck::signedInRole());
    // Compared in normalised form, so " admin " passes. No other role does, and SYSTEM_ADMIN has
    // no shortcut in this check.
    return role == QLatin1String("SUPER_ADMIN") || role == QLatin1String("ADMIN");
}

std::optional<QString> RoleBasedPermissions::getTaskErrorMessage(const QString& taskId, const Business& business)
{
    // The override step changes role lists only, so the message found here is still the one
    // written in the template.
    const std::optional<Object> task = rolecheck::firstTask(rolecheck::effectiveFeatures(business), taskId);
    if (!task)
        return std::nullopt;
    const QString text = rolecheck::textOf(*task, "errorMessage");
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

Array RoleBasedPermissions::getFeatureTasksPermissionMap(const Business& business)
{
    return rolecheck::effectiveFeatures(business);
}

// Searches the template for the menu id, then lets the business's allocation for that place
// replace the template's. A menu known only to the business's map is not found and is refused.
bool RoleBasedPermissions::hasMenuAllocation(const QString& menuId, const Business& business)
{
    const QString role = rolecheck::signedInRole();
    if (role == kSystemAdmin || role == kSuperAdmin)
        return true;
    const Object& own = rolecheck::businessMenus(business);
    std::optional<QStringList> allocation;
    bool matched = false;
    for (const auto& menu : rolecheck::templateMenus()) {
        const Object* parent = menu.value().if_object();
        if (!parent)
            continue;
        // The map key, not the id, links a template menu to the business's entry. The same id
        // stored under another key in the business's map has no effect.
        const std::string_view key(menu.key());
        if (rolecheck::textOf(*parent, "id") == menuId) {
            // The business's list stands alone when there is one: template [ADMIN] with business
            // [CASHIER] lets the cashier in and refuses the admin.
            allocation = rolecheck::businessAllocation(own, key, nullptr);
            if (!allocation)
                allocation = rolecheck::roleTexts(find(*parent, "allocation"));
            matched = true;
            break;
        }
        if (const Value* items = find(*parent, "items"); items && items->is_array()) {
            for (const Value& item : items->get_array()) {
                const Object* it = item.if_object();
                if (!it || rolecheck::textOf(*it, "id") != menuId)
                    continue;
                allocation = rolecheck::businessAllocation(own, key, &menuId);
                if (!allocation)
                    allocation = rolecheck::roleTexts(find(*it, "allocation"));
                matched = true;
                // This leaves only the item loop. The flag set just before it ends the outer walk,
                // so a later menu with the same id cannot replace the allocation.
                break;
            }
        }
        if (matched)
            break;
    }
    if (!matched)
        return false;
    const QString normalised = rolecheck::normalisedRole(role);
    // Both branches that set the flag also fill the allocation, so it can be read here without a
    // test. kAllRoles is already in normalised form, as holdsRole requires.
    return rolecheck::holdsRole(*allocation, kAllRoles) || rolecheck::holdsRole(*allocation, normalised);
}

std::map<QString, bool> RoleBasedPermissions::getPermissionMap(const QString& menuId, const Business& business)
{
    std::map<QString, bool> rights{
        {QStringLiteral("create"), false}, {QStringLiteral("update"), false}, {QStringLiteral("delete"), false}};
    // Tested before the table is searched, so the system administrator also gets rights for a menu
    // without a row and for actions without a task.
    if (rolecheck::signedInRole() == kSystemAdmin) {
        for (auto& [action, allowed] : rights)
            allowed = true;
        return rights;
    }
    const auto row = std::find_if(std::begin(rolecheck::kMenuTasks), std::end(rolecheck::kMenuTasks),
                                  [&](const rolecheck::MenuTasks& r) { return menuId == QLatin1String(r.menuId); });
    // A menu that is not in the table keeps its three rights at false, whatever its allocation
    // says.
    if (row == std::end(rolecheck::kMenuTasks))
        return rights;
    // For "ID_BD_CREDIT_BOOK" the create and delete columns are null, so both stay false, and
    // update follows CREDIT_BOOK_RECORD_PAYMENT.
    rights[QStringLiteral("create")] = rolecheck::mappedTaskAllowed(row->create, business);
    rights[QStringLiteral("update")] = rolecheck::mappedTaskAllowed(row->update, business);
    rights[QStringLiteral("delete")] = rolecheck::mappedTaskAllowed(row->remove, business);
    return rights;
}

// Works out all three rights and picks one, so code that needs several should call
// getPermissionMap once. The three keys are present on each return path, so the lookup does not
// add an entry.
bool RoleBasedPermissions::canCreate(const QString& menuId, const Business& business)
{
    return getPermissionMap(menuId, business)[QStringLiteral("create")];
}

bool RoleBasedPermissions::canUpdate(const QString& menuId, const Business& business)
{
    return getPermissionMap(menuId, business)[QStringLiteral("update")];
}

bool RoleBasedPermissions::canDelete(const QString& menuId, const Business& business)
{
    return getPermissionMap(menuId, business)[QStringLiteral("delete")];
}

// ---- PlatformRolePermissions -------------------------------------------------------------------

QString PlatformRolePermissions::effectiveRole()
{
    return rolecheck::signedInRole().trimmed();
}

// Unlike the checks above, this works on the trimmed role, so spaces around SYSTEM_ADMIN do not
// matter here; its case still does.
bool PlatformRolePermissions::isSystemAdmin()
{
    return effectiveRole() == RoleBasedPermissions::kSystemAdmin;
}

bool PlatformRolePermissions::isPlatformTeam()
{
    return AppRoles::isPlatformTeamRole(effectiveRole());
}

bool PlatformRolePermissions::hasMenuAccess(const QString& menuId)
{
    if (isSystemAdmin())
        return true;
    if (!isPlatformTeam())
        return false;
    const auto& configured = AppConfigStore::current().systemAdminDashboardAccess;
    // A reference into the configuration in force, not a copy, so that configuration must stay in
    // place until the walk ends.
    const Object& menus = configured ? configured->menus() : SystemAdminDashboardAccessDefault::defaultConfig()->menus();
    const QString role = effectiveRole();
    // Only the user's role has been trimmed, not the listed ones, so a listed "manager" or "
    // MANAGER" does not admit MANAGER. ALL_ROLES has no special meaning here.
    auto decide = [&](const Object& entry) {
        const Value* allocation = find(entry, "allocation");
        return allocation && allocation->is_array() && rolecheck::roleTexts(allocation).contains(role);
    };
    for (const auto& menu : menus) {
        const Object* parent = menu.value().if_object();
        if (!parent)
            continue;
        // The first entry with the id gives the final answer. When it refuses, a later entry with
        // the same id is not consulted.
        if (rolecheck::textOf(*parent, "id") == menuId)
            return decide(*parent);
        if (const Value* items = find(*parent, "items"); items && items->is_array())
            for (const Value& item : items->get_array())
                if (const Object* it = item.if_object(); it && rolecheck::textOf(*it, "id") == menuId)
                    return decide(*it);
    }
    return false;
}

namespace {

// The console task with that id among the sections and items of the access block in force.
std::optional<Object> consoleTask(const QString& optionId)
{
    const auto& configured = AppConfigStore::current().systemAdminDashboardAccess;
    const Object& menus = configured ? configured->menus() : SystemAdminDashboardAccessDefault::defaultConfig()->menus();
    auto inEntry = [&](const Object& entry) -> std::optional<Object> {
        const Value* tasks = find(entry, "permissions");
        if (!tasks || !tasks->is_array())
            return std::nullopt;
        for (const Value& task : tasks->get_array())
            if (const Object* t = task.if_object(); t && rolecheck::textOf(*t, "optionId") == optionId)
                return *t;
        return std::nullopt;
    };
    for (const auto& menu : menus) {
        const Object* parent = menu.value().if_object();
        if (!parent)
            continue;
        // A section's own tasks are searched before those of its items, so the section's version
        // is used when an id appears in both.
        if (auto hit = inEntry(*parent))
            return hit;
        if (const Value* items = find(*parent, "items"); items && items->is_array())
            for (const Value& item : items->get_array())
                if (const Object* it = item.if_object())
                    if (auto hit = inEntry(*it))
                        return hit;
    }
    return std::nullopt;
}

} // namespace

bool PlatformRolePermissions::hasTask(const QString& optionId)
{
    if (isSystemAdmin())
        return true;
    const std::optional<Object> task = consoleTask(optionId);
    return task && rolecheck::roleTexts(find(*task, "permissionsByRoles")).contains(effectiveRole());
}

bool PlatformRolePermissions::allowTaskOrRefuse(const QString& optionId)
{
    if (hasTask(optionId))
        return true;
    // Looked up again only after a refusal, to get its message. A message of spaces alone trims to
    // nothing and gives way to the general text.
    const std::optional<Object> task = consoleTask(optionId);
    const QString own = task ? rolecheck::textOf(*task, "errorMessage").trimmed() : QString();
    fw::toastError(own.isEmpty() ? QStringLiteral("You do not have permission for this action.") : own);
    return false;
}

// ---- menu access as a menu opens ---------------------------------------------------------------

bool MenuAccess::allowOrRefuse(const QString& menuId)
{
    // The default business is read at each call, so a switch of business takes effect at the next
    // menu click or route opening.
    if (RoleBasedPermissions::hasMenuAllocation(menuId, BusinessContext::getDefaultBusiness()))
        return true;
    fw::toastError(TranslationKeys::textOperationNotAllowed());
    return false;
}

namespace {

// Where a refused route sends the user. The dashboard itself is not guarded; a redirect to the
// route being opened would count as none, so it is never asked for.
fw::Redirect dashboardLanding()
{
    return fw::Redirect{NavHandlingUtils::routeFor(Routes::DASHBOARD_ADMIN_MOB, Routes::BUSINESS_DASHBOARD_WEB), {}};
}

} // namespace

std::optional<fw::Redirect> MenuAccessMiddleware::operator()(const QString& route) const
{
    // The menu id given at construction decides, not the route name, so one menu can guard several
    // routes with one instance for each.
    Q_UNUSED(route);
    if (!MenuAccess::allowOrRefuse(menuId))
        return dashboardLanding();
    // No redirect means the route opens as asked. In the refused case the toast has already been
    // shown by allowOrRefuse.
    return std::nullopt;
}
