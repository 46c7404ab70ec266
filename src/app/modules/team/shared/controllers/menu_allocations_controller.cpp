/*
 * Edits the role lists of menus through a flat map from menu id to role codes. load() fills the
 * map from the business held, toggles change the map alone, and save() writes it back into a copy
 * of the menus and into the business before asking, sending and passing on the reply. Both kinds
 * follow this path but differ in shape: primary menus are an object of sections with items,
 * secondary ones a single array under "business". Since the id is the key, entries with the same
 * id share one role list.
 */
#include "app/modules/team/shared/controllers/menu_allocations_controller.h"

#include "app/core/session/saved_business.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/core/session/app_config_store.h"
#include "app/models/config/access_config.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/access_document_support.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

using jsonio::Array;
using jsonio::Object;
using jsonio::Value;

using team_access::textAt;
using team_access::toJson;

namespace {

const char* const kBusinessArea = "business";

// A missing key or a value that is not a boolean reads as false.
bool flagAt(const Object& map, std::string_view key)
{
    const Value* v = jsonio::find(map, key);
    return v && v->is_bool() && v->get_bool();
}

// An entry without a numeric "showOrder" counts as 0, so it sorts ahead of entries with positive
// orders.
double orderOf(const Value& v)
{
    const Object* map = v.if_object();
    const Value* order = map ? jsonio::find(*map, "showOrder") : nullptr;
    return order && order->is_number() ? order->to_number<double>() : 0.0;
}

QStringList rolesOf(const Object& map)
{
    return team_access::rolesOf(jsonio::find(map, "allocation"));
}

// Returns pointers into `entries`, so the array must outlive the result and stay unchanged
// meanwhile. The stable sort keeps document order among equals: orders 2, none, 1 come out as
// none, 1, 2.
std::vector<const Value*> byShowOrder(const Array& entries)
{
    std::vector<const Value*> sorted;
    for (const Value& e : entries)
        sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value* a, const Value* b) { return orderOf(*a) < orderOf(*b); });
    return sorted;
}

// load(), sections() and save() share this test, so a section's own row is shown, selected and
// written back under the same condition.
bool sectionHasOwnRow(const Object& section)
{
    return flagAt(section, "isActionable") && flagAt(section, "isDynamic");
}

} // namespace

// Calling an empty std::function throws, so a missing callback is replaced by storeSavedBusiness
// here and save() can call it unchecked.
MenuAllocationsController::MenuAllocationsController(Kind kind, std::shared_ptr<ControllerDialogs> dialogs,
                                                     std::optional<Business> business, StoreSaved storeSaved)
    : m_kind(kind),
      m_dialogs(std::move(dialogs)),
      m_storeSaved(storeSaved ? std::move(storeSaved) : StoreSaved(&::storeSavedBusiness)),
      m_business(business ? std::move(*business) : Business::empty(AppConfigStore::businessDefaults()))
{}

void MenuAllocationsController::load()
{
    // Starting from an empty map makes a repeated load drop toggles that were not yet written into
    // the business.
    m_selected.clear();
    jsonio::ReadStatus status;
    if (m_kind == Kind::primary) {
        m_menus = NavigationItemsContent::getInstance().replaceBusinessDashboardIconIfNotExist(m_business, status);
        for (const auto& s : m_menus.get()) {
            const Object* section = s.value().if_object();
            if (!section)
                continue;
            if (sectionHasOwnRow(*section))
                m_selected[textAt(*section, "id")] = rolesOf(*section);
            // Items get a list whatever their flags; the actionable and dynamic test applies to
            // the section's own row alone.
            if (const Value* items = jsonio::find(*section, "items"); items && items->is_array())
                for (const Value& i : items->get_array())
                    if (const Object* item = i.if_object())
                        m_selected[textAt(*item, "id")] = rolesOf(*item);
        }
    } else {
        // The merge works on m_business itself, and the merged area is read back from there, so it
        // has to run before the lookup below.
        NavigationItemsContent::getInstance().mergeCustomerDashboardSideMenus(m_business, status);
        Object area;
        const Value* merged = jsonio::find(m_business.dashboardSideMenus.get(), kBusinessArea);
        // An absent or malformed area becomes an empty array, so the later at() and get_array()
        // calls on m_menus find the shape they need instead of throwing.
        area[kBusinessArea] = merged && merged->is_array() ? merged->get_array() : Array();
        m_menus = std::move(area);
        // Entries that are not dynamic get no list, and toggleAllocation() relies on that absence
        // to leave them alone.
        for (const Value& e : m_menus.get().at(kBusinessArea).get_array())
            if (const Object* entry = e.if_object(); entry && flagAt(*entry, "isDynamic"))
                m_selected[textAt(*entry, "id")] = rolesOf(*entry);
    }
    m_loaded = true;
}

std::vector<MenuAllocationsController::Section> MenuAllocationsController::sections() const
{
    std::vector<Section> shown;
    if (m_kind != Kind::primary)
        return shown;
    // The sections are values of an object, so they are copied into an array that can be sorted.
    // byShowOrder() points into this local, which therefore has to live until the loop ends.
    Array sections;
    for (const auto& s : m_menus.get())
        sections.push_back(s.value());
    for (const Value* s : byShowOrder(sections)) {
        const Object* section = s->if_object();
        if (!section)
            continue;
        Section view{textAt(*section, "title"), {}};
        if (sectionHasOwnRow(*section))
            view.rows.push_back({textAt(*section, "id"), textAt(*section, "title")});
        if (const Value* items = jsonio::find(*section, "items"); items && items->is_array())
            for (const Value* i : byShowOrder(items->get_array()))
                if (const Object* item = i->if_object())
                    view.rows.push_back({textAt(*item, "id"), textAt(*item, "title")});
        if (!view.rows.empty())
            shown.push_back(std::move(view));
    }
    return shown;
}

std::vector<MenuAllocationsController::Row> MenuAllocationsController::sideMenuRows() const
{
    std::vector<Row> rows;
    // Before load() the "business" key may not exist yet, and at() would throw.
    if (m_kind != Kind::secondary || !m_loaded)
        return rows;
    for (const Value& e : m_menus.get().at(kBusinessArea).get_array())
        if (const Object* entry = e.if_object(); entry && flagAt(*entry, "isDynamic"))
            rows.push_back({textAt(*entry, "id"), textAt(*entry, "title")});
    return rows;
}

bool MenuAllocationsController::isChipSelected(const QString& menuId, const QString& role) const
{
    const auto found = m_selected.find(menuId);
    return found != m_selected.end() && found->second.contains(role);
}

void MenuAllocationsController::toggleAllocation(const QString& menuId, const QString& role)
{
    auto found = m_selected.find(menuId);
    if (found == m_selected.end()) {
        // A side-menu entry that is not editable has no list and stays as it is.
        if (m_kind == Kind::secondary)
            return;
        // A primary menu without a list starts from an empty one. save() looks lists up by the ids
        // in the document, so an id that matches no section or item adds nothing to what is sent.
        found = m_selected.emplace(menuId, QStringList()).first;
    }
    found->second = access_rules::toggledRole(found->second, role);
}

QCoro::Task<MenuAllocationsController::SaveOutcome> MenuAllocationsController::save()
{
    // The save runs without the loader, so Save can be pressed again meanwhile. A second press
    // while one save is asked or answered sends nothing: it would ask again, send the patch twice
    // and run the return after a save twice, closing a screen the user never left.
    if (m_saving)
        co_return SaveOutcome::busy;
    m_saving = true;
    // Clears the flag on each way out, including early returns and exceptions; otherwise one
    // failed or declined save would answer `busy` from then on.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{m_saving};
    // A save without an earlier load still needs the menus and their role lists, or the secondary
    // branch would find no "business" area.
    if (!m_loaded)
        load();
    Object menus = m_menus.get();
    if (m_kind == Kind::primary) {
        for (auto& s : menus) {
            Object* section = s.value().if_object();
            if (!section)
                continue;
            // A section or item with no list in the map keeps the allocation it already has.
            if (sectionHasOwnRow(*section))
                if (auto found = m_selected.find(textAt(*section, "id")); found != m_selected.end())
                    (*section)["allocation"] = toJson(found->second);
            if (Value* items = section->if_contains("items"); items && items->is_array())
                for (Value& i : items->get_array())
                    if (Object* item = i.if_object())
                        if (auto found = m_selected.find(textAt(*item, "id")); found != m_selected.end())
                            (*item)["allocation"] = toJson(found->second);
        }
        // The held menus are replaced along with the business, so sections() and a later save
        // start from the edited lists.
        m_menus = menus;
        m_business.businessDashboardAccess = std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(menus));
    } else {
        Array edited;
        for (const Value& e : menus.at(kBusinessArea).get_array()) {
            const Object* entry = e.if_object();
            if (!entry || !flagAt(*entry, "isDynamic"))
                continue;
            Object copy = *entry;
            const auto found = m_selected.find(textAt(*entry, "id"));
            // Here a missing list is written as an empty allocation, unlike the primary branch,
            // which leaves the old value.
            copy["allocation"] = toJson(found != m_selected.end() ? found->second : QStringList());
            edited.push_back(std::move(copy));
        }
        // Starts from the whole side-menu object so that areas other than "business" go back
        // unchanged.
        Object side = m_business.dashboardSideMenus.get();
        // Copied here and moved below; swapping the two would store an emptied array in the
        // business.
        side[kBusinessArea] = edited;
        m_business.dashboardSideMenus = jsonio::JsonMap(std::move(side));
        Object area;
        area[kBusinessArea] = std::move(edited);
        m_menus = std::move(area);
    }
    // The edits are the business's own now: declined, they stay in it and go back to the opener.
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                     QStringLiteral("Are you sure you want to update these configurations?"),
                                     QStringLiteral("Yes, Update"));
    if (!co_await std::move(asking))
        co_return SaveOutcome::cancelled;
    // The primary patch carries the sections alone, the secondary one the side menus with their
    // other areas.
    auto saving = m_kind == Kind::primary
        ? BusinessApi::updateBusinessDashboardAccess(m_business.id, m_menus.get())
        : BusinessApi::updateDashboardSideMenus(m_business.id, m_business.dashboardSideMenus.get());
    // The optional lets the result be built inside the try block and still be read after it.
    std::optional<remote::ApiResult<Business>> answered;
    // An exception and a failure result both end as `failed` with a message; the business held
    // keeps the edits, so Save can be tried again.
    try {
        answered.emplace(co_await std::move(saving));
    } catch (const std::exception& e) {
        qCWarning(lcBusiness).noquote() << QStringLiteral("Error updating business: ") + QString::fromUtf8(e.what());
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
        co_return SaveOutcome::failed;
    }
    const remote::ApiResult<Business>& saved = *answered;
    if (saved.isFailure()) {
        fw::toastError(saved.error()->userMessage());
        co_return SaveOutcome::failed;
    }
    // From here the back end's reply is the business held, replacing the locally edited one. The
    // menus and selections stay as sent until the next load().
    m_business = *saved.data();
    auto telling = m_dialogs->success(QStringLiteral("Success"), TranslationKeys::textBusinessDetailsUpdatedSuccess(),
                                      TranslationKeys::textContinue());
    co_await std::move(telling);
    // Runs after the success dialog has been awaited, so the callback gets the saved business once
    // that step is over.
    m_storeSaved(m_business);
    co_return SaveOutcome::saved;
}
