/*
 * Lets a user choose which status tabs the order board shows, and stores that choice. Loading
 * merges the stored choices into the built-in tabs and keeps those allocated to the user's role;
 * the result goes into the observed orderTabs. Each toggle replaces that value with an edited
 * copy, and nothing is written to the preferences until the user confirms. After the write, a
 * callback given at construction closes the page or pop-up.
 */
#include "app/modules/online_order/shared/controllers/change_second_level_tabs_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"

#include <boost/json.hpp>

namespace {

using jsonio::Array;
using jsonio::Object;

// An entry that isn't an object yields an empty id, so callers must still check the type of the
// entry they passed in.
QString tabIdOf(const boost::json::value& entry)
{
    return entry.is_object() ? jsonio::readTrimmedText(jsonio::find(entry.get_object(), "id")) : QString();
}

// A tab with no allocation list, or with one that isn't an array, belongs to no role and is
// therefore hidden. The role must match an item exactly, including its case.
bool tabAllocatedTo(const Object& entry, const QString& role)
{
    const auto* allocation = jsonio::find(entry, "allocation");
    if (!allocation || !allocation->is_array())
        return false;
    for (const auto& item : allocation->get_array())
        if (item.is_string() && jsonio::toQString(item.get_string()) == role)
            return true;
    return false;
}

// Returns a pointer into the list, so edits change the list itself, and the pointer is good only
// until the list is resized or replaced. With duplicate ids the first entry wins.
Object* tabEntryById(Array& list, const QString& id)
{
    for (auto& entry : list)
        if (entry.is_object() && tabIdOf(entry) == id)
            return &entry.get_object();
    return nullptr;
}

// A status tab is the same tab when both its id and its place in the row are the same.
Object* statusTabLike(Array& list, const boost::json::value& stored)
{
    const QString id = tabIdOf(stored);
    const auto* order = stored.is_object() ? jsonio::find(stored.get_object(), "showOrder") : nullptr;
    for (auto& entry : list) {
        if (!entry.is_object() || tabIdOf(entry) != id)
            continue;
        // Either both entries lack a showOrder or both have one that reads the same as text. A
        // stored tab with id "a" and order 2 matches the built-in "a" at 2, but not the "a" at 3
        // nor one without an order.
        const auto* builtInOrder = jsonio::find(entry.get_object(), "showOrder");
        if ((order == nullptr) == (builtInOrder == nullptr)
            && (!order || jsonio::readAnyAsText(order) == jsonio::readAnyAsText(builtInOrder)))
            return &entry.get_object();
    }
    return nullptr;
}

} // namespace

ChangeSecondLevelTabsController::ChangeSecondLevelTabsController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                 std::function<void()> closeWithResult)
    : m_dialogs(std::move(dialogs)),
      m_closeWithResult(std::move(closeWithResult))
{}

void ChangeSecondLevelTabsController::onReady()
{
    BaseController::onReady();
    load();
}

void ChangeSecondLevelTabsController::load()
{
    const Object stored = OrderWorkflowBaseController::loadOrderTabsFromPrefs();
    orderTabs.set(
        jsonio::JsonMap(compareBothMaps(stored, DefaultConfigData().orderStatusTabs.get(), Session::getLoggedInUser().role)));
}

// The built-in tabs decide what exists; the stored ones contribute only their isSelected values. A
// stored tab that is no longer built in is ignored, and a built-in tab that was never stored keeps
// its default. The built-in map is taken by value, so it can be edited in place and returned.
Object ChangeSecondLevelTabsController::compareBothMaps(const Object& stored, Object builtIn, const QString& role)
{
    for (const auto& [channel, storedValue] : stored) {
        auto* builtInList = builtIn.if_contains(channel);
        if (!builtInList || !builtInList->is_array() || !storedValue.is_array())
            continue;
        for (const auto& storedTop : storedValue.get_array()) {
            Object* top = tabEntryById(builtInList->get_array(), tabIdOf(storedTop));
            // A stored entry that isn't an object has an empty id and could match a built-in tab
            // without one, so its type is tested before get_object is called.
            if (!top || !storedTop.is_object())
                continue;
            const auto* storedSeconds = jsonio::find(storedTop.get_object(), "secondLevelTabs");
            auto* seconds = top->if_contains("secondLevelTabs");
            if (!storedSeconds || !storedSeconds->is_array() || !seconds || !seconds->is_array())
                continue;
            for (const auto& storedSecond : storedSeconds->get_array()) {
                Object* second = statusTabLike(seconds->get_array(), storedSecond);
                if (!second || !storedSecond.is_object())
                    continue;
                // A missing choice is copied as missing: the built-in default is erased, not kept.
                if (const auto* choice = jsonio::find(storedSecond.get_object(), "isSelected"))
                    (*second)["isSelected"] = *choice;
                else
                    second->erase("isSelected");
            }
        }
    }
    // Now the role filter runs on both levels. If a top tab is allocated to A and B and its two
    // status tabs to A and to B, role A keeps the top tab with the first status tab only. A top
    // tab stays even when its status list ends up empty.
    for (auto& [channel, value] : builtIn) {
        if (!value.is_array())
            continue;
        Array kept;
        for (auto& top : value.get_array()) {
            if (!top.is_object() || !tabAllocatedTo(top.get_object(), role))
                continue;
            Object entry = top.get_object();
            if (auto* seconds = entry.if_contains("secondLevelTabs"); seconds && seconds->is_array()) {
                Array keptSeconds;
                for (auto& second : seconds->get_array())
                    if (second.is_object() && tabAllocatedTo(second.get_object(), role))
                        keptSeconds.push_back(second);
                *seconds = std::move(keptSeconds);
            }
            kept.push_back(std::move(entry));
        }
        value = std::move(kept);
    }
    return builtIn;
}

void ChangeSecondLevelTabsController::changeNotificationType(const QString& channel)
{
    selectedOrderType.set(channel);
}

// An unknown channel, top tab or status leaves the observed value untouched, so the view isn't
// notified.
void ChangeSecondLevelTabsController::toggleTab(const QString& channel, const QString& topTabId, const QString& statusId)
{
    jsonio::JsonMap tabs = orderTabs.value();
    Object& map = tabs.get();
    auto* list = map.if_contains(jsonio::toJsonString(channel));
    if (!list || !list->is_array())
        return;
    Object* top = tabEntryById(list->get_array(), topTabId);
    if (!top)
        return;
    auto* seconds = top->if_contains("secondLevelTabs");
    if (!seconds || !seconds->is_array())
        return;
    Object* second = tabEntryById(seconds->get_array(), statusId);
    if (!second)
        return;
    // Anything other than an exact true counts as hidden, so the first toggle of a tab without
    // isSelected writes true.
    const bool shown = jsonio::readExactlyTrue(jsonio::find(*second, "isSelected"));
    (*second)["isSelected"] = !shown;
    // A fresh map: the copy above shares nothing with what the view showed.
    orderTabs.set(jsonio::JsonMap(Object(map)));
}

QCoro::Task<void> ChangeSecondLevelTabsController::getUpdatedNotifications()
{
    auto ask = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                  QStringLiteral("Are you sure? you want to update this setting"), QStringLiteral("Yes, Update"));
    // The wait is tied to this controller's life token, because the page can be gone by the time
    // the user answers and the save below uses its members.
    const bool confirmed = co_await fw::guarded(lifeToken(), std::move(ask));
    if (confirmed)
        confirmSave();
}

void ChangeSecondLevelTabsController::confirmSave()
{
    // Saving comes before the callback, since closing lets the opener continue and it may read the
    // stored tabs at once.
    saveOrderTabsToPrefs(orderTabs.value());
    if (m_closeWithResult)
        m_closeWithResult();
}

void ChangeSecondLevelTabsController::saveOrderTabsToPrefs(const jsonio::JsonMap& tabs)
{
    // The two channels in a fixed order, whatever order the edited map holds them in.
    Object out;
    // A channel missing from the map is left out instead of being written empty, and keys other
    // than these two are not stored.
    for (const char* channel : {"OFFLINE", "ONLINE"})
        if (const auto* list = jsonio::find(tabs.get(), channel))
            out[channel] = *list;
    prefs_json::putObject(OrderWorkflowBaseController::orderTabsPrefsKey(), out);
}
