/*
 * Holds the editing state for giving roles access to tasks and menu entries. load() fills
 * m_features with the tasks and m_menus with the menu document of the chosen business, and picks
 * the role being edited. The toggles change these copies in memory and set m_dirty; nothing is
 * sent until savePermissions() merges the features into a copy of the menus and passes it to
 * saveAccessPart. Features and menu entries are joined by id, featureId on one side and the
 * entry's "id" on the other. A save is refused until a load has succeeded.
 */
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"

#include "app/core/session/saved_business.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/models/user.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/access_document_support.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <QtCore/QSet>

#include <algorithm>
#include <map>

using jsonio::Array;
using jsonio::Object;
using jsonio::Value;

using team_access::rolesOf;
using team_access::textAt;
using team_access::toJson;

namespace {

// Entry (section or item) of `menus` whose id is `id`: the section itself first, then its items.
template <typename Map>
auto menuEntry(Map& menus, const QString& id) -> decltype(menus.begin()->value().if_object())
{
    // Being a template, the same search serves const lookups and the toggles that write through
    // the result. The pointer leads into `menus` itself, so it must not outlive that object, and
    // when an id occurs twice the first entry found wins.
    for (auto& section : menus) {
        auto* parent = section.value().if_object();
        if (!parent)
            continue;
        if (textAt(*parent, "id") == id)
            return parent;
        if (auto* items = parent->if_contains("items"); items && items->is_array())
            for (auto& item : items->get_array())
                if (auto* it = item.if_object(); it && textAt(*it, "id") == id)
                    return it;
    }
    return nullptr;
}

} // namespace

const QStringList& FeatureTasksPermissionAssignmentController::assignableRoles()
{
    return access_rules::assignableRoles();
}

// The role is trimmed and upper-cased because load() looks it up by exact match: " cashier "
// becomes "CASHIER". An empty storeSaved falls back to the global storeSavedBusiness, so
// m_storeSaved can be called without a check.
FeatureTasksPermissionAssignmentController::FeatureTasksPermissionAssignmentController(QString openedForRole,
                                                                                       StoreSaved storeSaved)
    : m_openedForRole(openedForRole.trimmed().toUpper()),
      m_storeSaved(storeSaved ? std::move(storeSaved) : StoreSaved(&::storeSavedBusiness))
{}

bool FeatureTasksPermissionAssignmentController::mayEditPermissions()
{
    return access_rules::mayEditAccess(session_view::signedInUser() ? session_view::signedInUser()->role : QString());
}

QCoro::Task<bool> FeatureTasksPermissionAssignmentController::load()
{
    auto loading = team_access::loadStoredAccess(team_access::AccessPart::dashboardAccess, QStringLiteral("No business selected. Please select a business and try again."));
    std::optional<team_access::StoredAccess> stored = co_await std::move(loading);
    // The reason was already shown as a toast. Returning here leaves the features, menus and
    // selected role of an earlier load untouched.
    if (!stored)
        co_return false;
    m_access = std::move(*stored);

    m_features.clear();
    QStringList offered;
    const Array features = RoleBasedPermissions::getFeatureTasksPermissionMap(m_access.business);
    for (const Value& f : features) {
        const Object* map = f.if_object();
        if (!map)
            continue;
        // A feature without a featureId is still kept in the list, but it gets no row in the
        // sections and is skipped when saving.
        Feature feature{textAt(*map, "featureId"), textAt(*map, "featureName"), textAt(*map, "featureDescription"), {}};
        const Value* tasks = jsonio::find(*map, "tasks");
        if (tasks && tasks->is_array())
            for (const Value& t : tasks->get_array()) {
                const Object* task = t.if_object();
                if (!task)
                    continue;
                Task entry{textAt(*task, "optionId"), textAt(*task, "optionName"), textAt(*task, "description"),
                           textAt(*task, "errorMessage"), rolesOf(jsonio::find(*task, "permissionsByRoles"))};
                // Gathers role codes used by stored tasks, so a code outside the eight assignable
                // ones can still be chosen and edited.
                for (const QString& r : entry.permissionsByRoles)
                    if (!r.isEmpty() && !offered.contains(r))
                        offered << r;
                feature.tasks.push_back(std::move(entry));
            }
        m_features.push_back(std::move(feature));
    }
    // This list is not empty even when no task names a role, since offeredRoles adds the eight
    // assignable codes. Opened for "CASHIER", the screen starts on it; opened for a code that is
    // not offered, it starts on "SUPER_ADMIN".
    m_roleCodes = access_rules::offeredRoles(offered);
    // The screen edits the role it was opened for (a member's role) when that role is offered.
    if (!m_openedForRole.isEmpty() && m_roleCodes.contains(m_openedForRole))
        selectedRole = m_openedForRole;
    else if (!m_roleCodes.isEmpty())
        selectedRole = m_roleCodes.contains(QStringLiteral("SUPER_ADMIN")) ? QStringLiteral("SUPER_ADMIN") : m_roleCodes.first();

    jsonio::ReadStatus status;
    // The toggles edit this copy, while m_access.asRead stays as it was read. Keep them apart:
    // saveAccessPart compares asRead with the stored settings, and an edited asRead would make the
    // save look like a conflict.
    m_menus = NavigationItemsContent::getInstance().replaceBusinessDashboardIconIfNotExist(m_access.business, status);
    m_loaded = true;
    m_dirty = false;
    co_return true;
}

namespace {

bool featureMatches(const FeatureTasksPermissionAssignmentController::Feature& f, const QString& q)
{
    // `q` must already be lower case, as onSearchChanged leaves it; an upper-case letter in it
    // would match nothing here.
    if (f.featureName.toLower().contains(q) || f.featureDescription.toLower().contains(q))
        return true;
    return std::any_of(f.tasks.begin(), f.tasks.end(),
                       [&q](const auto& t) { return t.optionName.toLower().contains(q) || t.description.toLower().contains(q); });
}

double showOrderOf(const Object& entry)
{
    const Value* v = jsonio::find(entry, "showOrder");
    // A missing or non-numeric order counts as 0, so such an entry comes before those with a
    // positive order.
    return v && v->is_number() ? v->to_number<double>() : 0.0;
}

std::vector<const Object*> sortedByShowOrder(std::vector<const Object*> entries)
{
    // The stable sort keeps entries of equal order as the document has them. Orders 2, none, 1,
    // none come out as none, none, 1, 2.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Object* a, const Object* b) { return showOrderOf(*a) < showOrderOf(*b); });
    return entries;
}

} // namespace

void FeatureTasksPermissionAssignmentController::onSearchChanged(const QString& text)
{
    m_search = text.trimmed().toLower();
}

std::vector<FeatureTasksPermissionAssignmentController::Feature>
FeatureTasksPermissionAssignmentController::filteredFeatureList() const
{
    std::vector<Feature> matched;
    for (const Feature& f : m_features)
        if (m_search.isEmpty() || featureMatches(f, m_search))
            matched.push_back(f);
    return matched;
}

std::vector<FeatureTasksPermissionAssignmentController::Section>
FeatureTasksPermissionAssignmentController::groupedPermissionSections() const
{
    const QString& q = m_search;
    // The pointers lead into m_features, which this const method does not change. If two features
    // share an id, emplace keeps the first.
    std::map<QString, const Feature*> byId;
    for (const Feature& f : m_features)
        if (!f.featureId.isEmpty())
            byId.emplace(f.featureId, &f);
    QSet<QString> matchedIds;
    const std::vector<Feature> filtered = filteredFeatureList();
    for (const Feature& f : filtered)
        if (!f.featureId.isEmpty())
            matchedIds.insert(f.featureId);

    std::vector<const Object*> sections;
    for (const auto& s : m_menus.get()) {
        const Object* section = s.value().if_object();
        const QString key = QString::fromUtf8(s.key().data(), int(s.key().size()));
        // Keys starting with an underscore and values that are not objects are not treated as
        // sections.
        if (section && !key.startsWith(u'_'))
            sections.push_back(section);
    }
    if (q.isEmpty() && m_menus.get().empty())
        return {};
    if (!q.isEmpty() && filtered.empty()) {
        // With no feature matched, a section title that contains the text is enough to go on,
        // because such a section is shown whole.
        const bool titleHit = std::any_of(sections.begin(), sections.end(),
                                          [&q](const Object* s) { return textAt(*s, "title").toLower().contains(q); });
        const bool featureHit = std::any_of(byId.begin(), byId.end(), [&q](const auto& kv) {
            return kv.second->featureName.toLower().contains(q) || kv.second->featureDescription.toLower().contains(q);
        });
        if (!titleHit && !featureHit)
            return {};
    }

    // Sorting works on bare object pointers, so the key is found again by address. This needs the
    // pointers to lead into m_menus itself, not into copies.
    auto keyOf = [this](const Object* section) {
        for (const auto& s : m_menus.get())
            if (s.value().if_object() == section)
                return QString::fromUtf8(s.key().data(), int(s.key().size()));
        return QString();
    };

    std::vector<Section> shown;
    QSet<QString> shownIds;
    for (const Object* section : sortedByShowOrder(sections)) {
        const QString key = keyOf(section);
        // The dashboard section gets no group of its own. A loaded feature whose entry sits inside
        // it is not added to shownIds, so it can still appear under "Other modules" below.
        if (key == QStringLiteral("dashboardData") || textAt(*section, "id") == QStringLiteral("ID_BD_PARENT_DASHBOARD"))
            continue;
        const QString title = textAt(*section, "title").isEmpty() ? key : textAt(*section, "title");
        // A title hit shows all rows of the section: searching "ord" in a section titled "Orders"
        // filters none of them out. Otherwise each row must match by itself.
        const bool wholeSection = q.isEmpty() || title.toLower().contains(q);
        std::vector<const Object*> items;
        if (const Value* list = jsonio::find(*section, "items"); list && list->is_array())
            for (const Value& i : list->get_array())
                if (const Object* item = i.if_object())
                    items.push_back(item);
        const Value* actionable = jsonio::find(*section, "isActionable");
        // An actionable section without items is its own single row; any other section lists its
        // items, and gives no rows if it has none.
        std::vector<const Object*> candidates = actionable && actionable->is_bool() && actionable->get_bool() && items.empty()
            ? std::vector<const Object*>{section}
            : sortedByShowOrder(items);
        Section view{key, title, {}};
        for (const Object* entry : candidates) {
            const QString id = textAt(*entry, "id");
            if (id.isEmpty())
                continue;
            const auto known = byId.find(id);
            // A menu entry with no loaded feature still gets a row, with an empty task list, so
            // its menu allocation can be shown and changed. Its name falls back to the entry's
            // title.
            Feature row = known != byId.end()
                ? *known->second
                : Feature{id,
                          textAt(*entry, "featureName").isEmpty() ? textAt(*entry, "title") : textAt(*entry, "featureName"),
                          textAt(*entry, "featureDescription"),
                          {}};
            if (!wholeSection) {
                const bool hit = matchedIds.contains(id) || textAt(*entry, "title").toLower().contains(q)
                    || textAt(*entry, "featureDescription").toLower().contains(q)
                    || std::any_of(row.tasks.begin(), row.tasks.end(), [&q](const Task& t) {
                                     return t.optionName.toLower().contains(q) || t.description.toLower().contains(q);
                                 });
                if (!hit)
                    continue;
            }
            // Recorded once the row is accepted, so the closing group does not list the feature a
            // second time. A feature rejected by the search stays out of that group too, since its
            // id is not in matchedIds.
            shownIds.insert(id);
            view.rows.push_back(std::move(row));
        }
        if (!view.rows.empty())
            shown.push_back(std::move(view));
    }

    // The leading underscore keeps this key apart from the menu sections, whose keys cannot start
    // with one here. The group comes last, whatever the show orders are.
    Section others{QStringLiteral("_other_modules"), QStringLiteral("Other modules"), {}};
    // A feature with no entry in the business's menus has nowhere to be saved: it is not offered.
    for (const Feature& f : m_features)
        if (!f.featureId.isEmpty() && !shownIds.contains(f.featureId) && (q.isEmpty() || matchedIds.contains(f.featureId))
            && hasDashboardMenuForFeature(f.featureId))
            others.rows.push_back(f);
    if (!others.rows.empty())
        shown.push_back(std::move(others));
    return shown;
}

const FeatureTasksPermissionAssignmentController::Task*
FeatureTasksPermissionAssignmentController::findTask(const QString& optionId) const
{
    // The search runs across all features and stops at the first match, so an optionId has to be
    // unique over the whole list, not just within its feature. The pointer is good until load()
    // rebuilds m_features.
    for (const Feature& f : m_features)
        for (const Task& t : f.tasks)
            if (t.optionId == optionId)
                return &t;
    return nullptr;
}

FeatureTasksPermissionAssignmentController::Task* FeatureTasksPermissionAssignmentController::findTask(const QString& optionId)
{
    // The cast takes back the const that as_const added; this overload runs on a non-const
    // controller, so the task may be written to.
    return const_cast<Task*>(std::as_const(*this).findTask(optionId));
}

bool FeatureTasksPermissionAssignmentController::isTaskSelected(const QString& optionId) const
{
    const Task* task = findTask(optionId);
    // Tests for the exact code. "ALL_ROLES" in a task's list does not count as the selected role,
    // unlike in a menu allocation.
    return task && task->permissionsByRoles.contains(selectedRole);
}

void FeatureTasksPermissionAssignmentController::toggleTaskSelection(const QString& optionId)
{
    Task* task = findTask(optionId);
    // An unknown option or an empty role leaves both the list and m_dirty as they are. The loop
    // below then finds the owning feature by the task's address.
    if (!task || selectedRole.isEmpty())
        return;
    // Only a feature the save writes may be changed; the others are not offered.
    for (const Feature& f : m_features)
        if (std::any_of(f.tasks.begin(), f.tasks.end(), [task](const Task& t) { return &t == task; })
            && !hasDashboardMenuForFeature(f.featureId))
            return;
    // Uses the plain toggle, which does not spell out "ALL_ROLES". Toggling the same role twice
    // puts it back at the end of the list, so the order may differ from what was loaded.
    task->permissionsByRoles = access_rules::toggledRole(task->permissionsByRoles, selectedRole);
    m_dirty = true;
}

bool FeatureTasksPermissionAssignmentController::hasDashboardMenuForFeature(const QString& featureId) const
{
    return menuEntry(std::as_const(m_menus).get(), featureId) != nullptr;
}

bool FeatureTasksPermissionAssignmentController::isFeatureMenuAllocatedForSelectedRole(const QString& featureId) const
{
    // Reads m_menus and not the loaded business, so a toggle shows at once, before any save.
    const Object* entry = menuEntry(std::as_const(m_menus).get(), featureId);
    if (!entry)
        return false;
    const QStringList allocation = rolesOf(jsonio::find(*entry, "allocation"));
    return allocation.contains(RoleBasedPermissions::kAllRoles) || allocation.contains(selectedRole);
}

void FeatureTasksPermissionAssignmentController::toggleFeatureMenuAllocation(const QString& featureId)
{
    Object* entry = menuEntry(m_menus.get(), featureId);
    if (!entry || selectedRole.isEmpty())
        return;
    // With "CASHIER" selected, ["ALL_ROLES"] becomes the other seven codes on the first toggle. A
    // second toggle appends "CASHIER", which gives eight named codes and not "ALL_ROLES" again.
    const QStringList allocation = rolesOf(jsonio::find(*entry, "allocation"));
    (*entry)["allocation"] = toJson(access_rules::toggledAllocation(allocation, selectedRole));
    m_dirty = true;
}

Object FeatureTasksPermissionAssignmentController::documentForSave() const
{
    // Works on a copy, so building the document leaves the edited menus alone. Entries without a
    // matching feature, and the keys not written below, go out as they are in m_menus, including
    // allocations changed by the toggles.
    Object menus = m_menus.get();
    for (const Feature& f : m_features) {
        if (f.featureId.isEmpty())
            continue;
        // Looked up in the copy: a pointer taken from m_menus would write into the live state.
        Object* entry = menuEntry(menus, f.featureId);
        if (!entry)
            continue;
        (*entry)["featureName"] = jsonio::toJsonString(f.featureName);
        (*entry)["featureDescription"] = jsonio::toJsonString(f.featureDescription);
        // The stored list is replaced as a whole from the five fields of Task. A new task field
        // has to be added both here and in load(), or a save drops it.
        boost::json::array tasks;
        for (const Task& t : f.tasks)
            tasks.push_back(Object{{"optionId", jsonio::toJsonString(t.optionId)},
                                   {"optionName", jsonio::toJsonString(t.optionName)},
                                   {"description", jsonio::toJsonString(t.description)},
                                   {"errorMessage", jsonio::toJsonString(t.errorMessage)},
                                   {"permissionsByRoles", toJson(t.permissionsByRoles)}});
        (*entry)["permissions"] = std::move(tasks);
    }
    return menus;
}

QCoro::Task<FeatureTasksPermissionAssignmentController::SaveOutcome> FeatureTasksPermissionAssignmentController::savePermissions()
{
    if (!m_loaded || m_access.business.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("No business selected. Please select a business and try again."));
        co_return SaveOutcome::failed;
    }
    // The role is read from the session again, so a user whose role changed since the load is
    // refused here.
    if (!mayEditPermissions()) {
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return SaveOutcome::refused;
    }
    // m_access goes in by reference and is updated when the save succeeds, so the controller must
    // stay alive until the task ends.
    auto saving = team_access::saveAccessPart(team_access::AccessPart::dashboardAccess, documentForSave(), m_access);
    const team_access::SaveReply reply = co_await std::move(saving);
    // After a conflict or failure the edits and m_dirty stay. m_access is unchanged as well, so
    // saving again after a conflict compares with the same old reading; load() fetches a new one
    // but replaces the edits.
    if (reply != team_access::SaveReply::stored)
        co_return reply == team_access::SaveReply::stale ? SaveOutcome::conflict : SaveOutcome::failed;
    m_dirty = false;
    // Runs after the reply has replaced m_access.business, so the callback gets the business as
    // the back end returned it.
    m_storeSaved(m_access.business);
    fw::toastSuccess(QStringLiteral("Access and permissions saved."));
    co_return SaveOutcome::saved;
}
