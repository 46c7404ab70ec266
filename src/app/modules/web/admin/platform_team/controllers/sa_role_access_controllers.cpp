/*
 * Edits which platform roles stand in the allocation and permission lists of the console's access
 * block, and writes the block back. Both controllers take a private copy from blockInForce(),
 * change it in memory through their toggle methods and raise `revision` after a change. Their
 * save() methods supply a function that lays the edits over a freshly read block; saveEdits()
 * checks the right and the `saving` flag, then writeBlock() sends the block and puts the answer in
 * force. The readers answer for `selectedRole`, so choosing another role changes what they report
 * without touching the edits.
 */
#include "app/modules/web/admin/platform_team/controllers/sa_role_access_controllers.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/session/app_config_store.h"
#include "app/models/config/access_config.h"
#include "app/models/config/app_config.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

#include <algorithm>

namespace sa_role_access {

const QStringList& platformRoles()
{
    // Built on the first call and kept until the program ends, which is what makes it sound to
    // return a reference.
    static const QStringList roles = {QStringLiteral("SA_CTO"),     QStringLiteral("SA_CO_FOUNDER"), QStringLiteral("SA_SALES_EXECUTIVE"),
                                      QStringLiteral("SA_SUPPORT"), QStringLiteral("SA_FINANCE"),    QStringLiteral("SA_OPERATIONS"),
                                      QStringLiteral("SA_ENGINEERING"), QStringLiteral("AUDITOR")};
    return roles;
}

QStringList toggled(QStringList roles, const QString& role)
{
    // `roles` is the function's own copy, so the caller's list stays as it was. Taking out removes
    // each occurrence: SA_CTO, AUDITOR, SA_CTO with SA_CTO toggled leaves AUDITOR alone, and
    // toggling once more gives AUDITOR, SA_CTO.
    if (roles.contains(role))
        roles.removeAll(role);
    else
        roles.append(role);
    return roles;
}

// The block in force: the session's sections, or the built-in ones.
jsonio::Object blockInForce()
{
    // The block is returned by value, so callers may change it without altering the session's
    // configuration or the built-in default.
    const auto& configured = AppConfigStore::current().systemAdminDashboardAccess;
    return configured ? configured->menus() : SystemAdminDashboardAccessDefault::defaultConfig()->menus();
}

boost::json::array rolesArray(const QStringList& roles)
{
    boost::json::array out;
    for (const QString& r : roles)
        out.emplace_back(jsonio::toJsonString(r));
    return out;
}

// Ids are read through this on both sides of a comparison, so they are matched as text whatever
// JSON type holds them.
QString text(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

// Writes the block; on success the configuration the back end answers is put in force and the
// sidebar is built again from it. Answers whether it was saved.
QCoro::Task<bool> writeBlock(jsonio::Object sections, QString savedText)
{
    // The update carries this one key and no other part of the app configuration.
    boost::json::object body;
    body["systemAdminDashboardAccess"] = SystemAdminDashboardAccessConfig(jsonio::JsonMap(std::move(sections))).toMap();
    auto writing = AppConfigApi::instance().update(QStringLiteral("app_configs"), std::move(body));
    const remote::ApiResult<AppConfig> reply = co_await std::move(writing);
    // A refused write returns before the session is touched: the old block stays in force and the
    // caller keeps its edits.
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    // Awaited before the sidebar call below, which would otherwise run while the earlier
    // configuration is still in force.
    co_await AppConfigSession::apply(*reply.data());
    fw::toastSuccess(savedText);
    ensureSystemAdminSidebarMenus();
    co_return true;
}

// A screen opening: the console's sidebar with the screen's menu chosen; whether the person may
// see the screen (`viewTask`), told why not otherwise.
bool opened(const QString& menuId, const QString& viewTask)
{
    // The menu is marked before the right is checked, so it stands chosen even when the person is
    // refused.
    ensureSystemAdminSidebarMenus();
    systemAdminSidebarController()->selectedMenuId.set(menuId);
    return PlatformRolePermissions::allowTaskOrRefuse(viewTask);
}

// A screen's save: the block in force with the screen's own edits laid over it by `layOver`,
// written once the person may (`editTask`) and no save of the screen runs already; `saving` says
// so meanwhile. Answers whether it was saved.
QCoro::Task<bool> saveEdits(fw::LifeToken life, fw::Rx<bool>& saving, QString editTask, QString savedText,
                            std::function<void(jsonio::Object&)> layOver)
{
    // The right is checked before the flag is raised, so a refusal leaves `saving` as it was.
    if (!PlatformRolePermissions::allowTaskOrRefuse(editTask))
        co_return false;
    // Nothing is awaited between this test and raising the flag, so a second press cannot slip in
    // between and send the block twice.
    if (saving())
        co_return false;
    saving.set(true);
    // Read at the moment of saving and not when the screen opened, so that what the other screen
    // saved in between is part of what gets written.
    jsonio::Object block = blockInForce();
    layOver(block);
    auto writing = writeBlock(std::move(block), std::move(savedText));
    const bool saved = co_await fw::guarded(life, std::move(writing));
    // Reached after a refused write too, since writeBlock() reports that as false; a flag left up
    // would turn away each later save.
    saving.set(false);
    co_return saved;
}

} // namespace sa_role_access

// ---- allocations --------------------------------------------------------------------------------

SaRoleAllocationsController::SaRoleAllocationsController()
    : m_sections(SystemAdminDashboardAccessDefault::defaultConfig()->menus())
{
}

// Until init() has run, the readers work on the built-in sections that the constructor put in
// place.
void SaRoleAllocationsController::onReady()
{
    fw::spawn(init(), QStringLiteral("roleAllocations.init"));
}

QCoro::Task<void> SaRoleAllocationsController::init()
{
    if (!sa_role_access::opened(QStringLiteral("SA_ROLE_ALLOCATIONS"), QStringLiteral("SA_ALLOCATIONS_VIEW")))
        co_return;
    // Replaces the built-in sections with a copy of the block in force. When the person was
    // refused above, the built-in ones stay.
    m_sections = jsonio::JsonMap(sa_role_access::blockInForce());
    revision.set(revision() + 1);
}

QStringList SaRoleAllocationsController::sectionKeys() const
{
    // Entries that are not objects are left out. Sections of equal order keep the block's own
    // sequence because the sort is stable: orders 2, missing, 1, 0 come out as missing, 0, 1, 2.
    std::vector<std::pair<int64_t, QString>> ordered;
    for (const auto& entry : m_sections.get())
        if (const auto* section = entry.value().if_object())
            ordered.emplace_back(jsonio::coerceToInt(jsonio::find(*section, "showOrder"), 0), QString::fromUtf8(entry.key()));
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList keys;
    for (const auto& [order, key] : ordered)
        keys << key;
    return keys;
}

QString SaRoleAllocationsController::sectionTitle(const QString& key) const
{
    // An unknown key, a section that is not an object and an empty title all fall back to the key,
    // so a heading is still shown.
    const auto* section = m_sections.get().if_contains(key.toStdString());
    const QString title = section && section->is_object() ? sa_role_access::text(section->get_object(), "title") : QString();
    return title.isEmpty() ? key : title;
}

bool SaRoleAllocationsController::sectionAllocated(const QString& key) const
{
    // An unknown section counts as not allocated.
    const auto* section = m_sections.get().if_contains(key.toStdString());
    return section && section->is_object()
           && jsonio::readItemTexts(jsonio::find(section->get_object(), "allocation")).contains(selectedRole());
}

std::vector<SaRoleAllocationsController::Entry> SaRoleAllocationsController::items(const QString& key) const
{
    std::vector<Entry> out;
    const auto* section = m_sections.get().if_contains(key.toStdString());
    if (!section || !section->is_object())
        return out;
    // Reads the items afresh on each call, with `allocated` worked out for the role selected at
    // that moment. Callers must ask again after a role change or a toggle.
    for (const jsonio::Object& item : jsonio::readMapListSkippingOthers(jsonio::find(section->get_object(), "items"))) {
        Entry e;
        e.id = sa_role_access::text(item, "id");
        e.title = sa_role_access::text(item, "title");
        // An item without a title is shown under its id.
        if (e.title.isEmpty())
            e.title = e.id;
        e.allocated = jsonio::readItemTexts(jsonio::find(item, "allocation")).contains(selectedRole());
        out.push_back(std::move(e));
    }
    return out;
}

void SaRoleAllocationsController::toggleAllocation(const QString& sectionKey, const std::optional<QString>& itemId)
{
    const std::string key = sectionKey.toStdString();
    const auto* found = m_sections.get().if_contains(key);
    // Works on a copy that is put back at the end. A missing section starts as an empty object,
    // but save() goes through the sections of the block in force, so a key unknown there is not
    // written.
    boost::json::object section = found && found->is_object() ? found->get_object() : boost::json::object();
    const QString role = selectedRole();
    // Without an item id the section's own list is toggled; the items' lists are left alone, and
    // the other way round.
    if (!itemId) {
        section["allocation"] =
            sa_role_access::rolesArray(sa_role_access::toggled(jsonio::readItemTexts(jsonio::find(section, "allocation")), role));
    } else {
        const auto* list = jsonio::find(section, "items");
        boost::json::array items = list && list->is_array() ? list->get_array() : boost::json::array();
        // An empty id matches no item: an item without one toggles nothing.
        for (auto& value : items) {
            auto* item = value.if_object();
            if (!item || itemId->isEmpty() || sa_role_access::text(*item, "id") != *itemId)
                continue;
            (*item)["allocation"] =
                sa_role_access::rolesArray(sa_role_access::toggled(jsonio::readItemTexts(jsonio::find(*item, "allocation")), role));
            // Only the first item with this id is toggled.
            break;
        }
        section["items"] = std::move(items);
    }
    m_sections.get()[key] = std::move(section);
    revision.set(revision() + 1);
}

QCoro::Task<void> SaRoleAllocationsController::save()
{
    // The block in force with this screen's allocation lists laid over it.
    const auto layOver = [this](jsonio::Object& block) {
        // Goes through the block in force and not through the edits, so sections added since the
        // screen opened are kept, and those removed since do not come back. Titles, order and
        // other fields also stay as the block has them.
        for (auto& entry : block) {
            auto* section = entry.value().if_object();
            const auto* edited = m_sections.get().if_contains(entry.key());
            if (!section || !edited || !edited->is_object())
                continue;
            // A list absent from the edits leaves the block's own list standing; an empty one
            // replaces it, which is how the last role is taken away.
            if (const auto* allocation = edited->get_object().if_contains("allocation"))
                (*section)["allocation"] = *allocation;
            const auto* editedItems = jsonio::find(edited->get_object(), "items");
            auto* items = section->if_contains("items");
            if (!editedItems || !editedItems->is_array() || !items || !items->is_array())
                continue;
            for (auto& value : items->as_array()) {
                auto* item = value.if_object();
                if (!item)
                    continue;
                // Items are paired by id and not by position, so an item list reordered since the
                // screen opened still gets the right allocations. Items without an id keep what
                // they have.
                const QString id = sa_role_access::text(*item, "id");
                for (const auto& other : editedItems->get_array())
                    if (const auto* e = other.if_object(); e && !id.isEmpty() && sa_role_access::text(*e, "id") == id) {
                        if (const auto* allocation = e->if_contains("allocation"))
                            (*item)["allocation"] = *allocation;
                        break;
                    }
            }
        }
    };
    auto saving = sa_role_access::saveEdits(lifeToken(), this->saving, QStringLiteral("SA_ALLOCATIONS_EDIT"),
                                            QStringLiteral("Allocations saved"), layOver);
    co_await std::move(saving);
}

// ---- permissions --------------------------------------------------------------------------------

void SaRolePermissionsController::onReady()
{
    fw::spawn(init(), QStringLiteral("rolePermissions.init"));
}

QCoro::Task<void> SaRolePermissionsController::init()
{
    if (!sa_role_access::opened(QStringLiteral("SA_ROLE_PERMISSIONS"), QStringLiteral("SA_PERMISSIONS_VIEW")))
        co_return;
    reloadFeatures();
}

void SaRolePermissionsController::reloadFeatures()
{
    // Rebuilds the list from the block in force, so edits not yet saved are dropped. It is called
    // on opening and after a successful save.
    jsonio::ReadStatus status;
    m_features = jsonio::JsonList(BusinessDashboardAccessConfig::extractFeaturesAsTaskList(sa_role_access::blockInForce(), status));
    revision.set(revision() + 1);
}

int SaRolePermissionsController::featureCount() const
{
    return int(m_features.size());
}

QString SaRolePermissionsController::featureName(int feature) const
{
    // An index outside the list gives an empty name, so a row that outlived a reload reads nothing
    // out of bounds.
    if (feature < 0 || feature >= featureCount())
        return {};
    const auto* f = m_features.get()[size_t(feature)].if_object();
    return f ? sa_role_access::text(*f, "featureName") : QString();
}

std::vector<SaRolePermissionsController::Task> SaRolePermissionsController::tasks(int feature) const
{
    std::vector<Task> out;
    if (feature < 0 || feature >= featureCount())
        return out;
    // A feature that is not an object yields no tasks.
    const auto* f = m_features.get()[size_t(feature)].if_object();
    for (const jsonio::Object& t : jsonio::readMapListSkippingOthers(f ? jsonio::find(*f, "tasks") : nullptr))
        out.push_back({sa_role_access::text(t, "optionName"), sa_role_access::text(t, "description"),
                       jsonio::readItemTexts(jsonio::find(t, "permissionsByRoles")).contains(selectedRole())});
    return out;
}

void SaRolePermissionsController::toggleTask(int feature, int task)
{
    if (feature < 0 || feature >= featureCount())
        return;
    auto* f = m_features.get()[size_t(feature)].if_object();
    auto* list = f ? f->if_contains("tasks") : nullptr;
    // The size is asked only once the value is known to be an array.
    if (!list || !list->is_array() || task < 0 || size_t(task) >= list->get_array().size())
        return;
    auto* t = list->as_array()[size_t(task)].if_object();
    if (!t)
        return;
    (*t)["permissionsByRoles"] = sa_role_access::rolesArray(
        sa_role_access::toggled(jsonio::readItemTexts(jsonio::find(*t, "permissionsByRoles")), selectedRole()));
    revision.set(revision() + 1);
}

QCoro::Task<void> SaRolePermissionsController::save()
{
    // For each feature, its task list becomes the "permissions" of the sections and items that
    // carry the feature's id. A feature with id "F1" found on one section and on one item of
    // another section writes the same list to both, which is why the search does not stop at the
    // first match.
    const auto layOver = [this](jsonio::Object& block) {
        for (const auto& value : m_features.get()) {
            const auto* feature = value.if_object();
            if (!feature)
                continue;
            const QString id = sa_role_access::text(*feature, "featureId");
            const auto* tasks = jsonio::find(*feature, "tasks");
            // Assigned by copy below, since one feature may match several places. A feature
            // without a task array gives an empty list.
            const boost::json::array copied = tasks && tasks->is_array() ? tasks->get_array() : boost::json::array();
            for (auto& entry : block) {
                auto* section = entry.value().if_object();
                if (!section)
                    continue;
                // An empty id matches nothing; otherwise a feature without an id would overwrite
                // each section that has none.
                if (!id.isEmpty() && sa_role_access::text(*section, "id") == id)
                    (*section)["permissions"] = copied;
                if (auto* items = section->if_contains("items"); items && items->is_array())
                    for (auto& item : items->as_array())
                        if (auto* it = item.if_object(); it && !id.isEmpty() && sa_role_access::text(*it, "id") == id)
                            (*it)["permissions"] = copied;
            }
        }
    };
    auto saving = sa_role_access::saveEdits(lifeToken(), this->saving, QStringLiteral("SA_PERMISSIONS_EDIT"),
                                            QStringLiteral("Permissions saved"), layOver);
    // After a refused save the edits stay on the screen, so the person can try again.
    if (co_await std::move(saving))
        reloadFeatures();
}
