/*
 * Supplies the built-in configuration values and turns the order status tab table into the tabs
 * one role sees. Values come from the parsed resource through DefaultConfigData::section, except
 * the translations, which are built from the program's own language tables. For the tabs,
 * filterAndSortOrders runs filterChannel on each channel and hands the reduced table to
 * mapDataToTabs, which uses mapChannel to create the records. Failures travel in the caller's
 * ReadStatus, and a failed build gives an empty tab set.
 */
#include "app/models/config/default_config_data.h"

#include "app/models/config/built_in_config.h"
#include "app/base/json/json_read.h"
#include "l10n/app_translation.h"
#include "l10n/english.h"

#include <algorithm>

using namespace jsonio;

namespace {

// The keyed sections and built-in tables, in the record's order.
constexpr std::string_view kFields[] = {
    "customerDashboardSideMenus",
    "senderReceiverOrderNotifications",
    "orderNotificationMessagesByRecipient",
    "senderReceiverReservationNotifications",
    "myOrderStatusMap",
    "expenseCategories",
    "orderRejectionReasons",
    "orderRefundReasons",
    "productWasteReasons",
    "appImagesData",
    "oneTimePasswordConfig",
    "onBoardingData",
    "leaveTypes",
    "leaveStatuses",
    "payrollStatuses",
    "appTranslations",
    "productCategories",
    "appCategories",
    "appUnits",
    "orderStatusOptions",
    "orderStatusTabs",
    "faqs",
    "formFieldsConfig",
};

// Converts the language tables to JSON anew on each call, giving one entry per language name with
// its texts by key.
Object translationTables()
{
    Object out;
    const fw::LanguageSet languages = l10n::SupportedLanguages::keys();
    for (auto language = languages.begin(); language != languages.end(); ++language) {
        const QString& name = language->first;
        const fw::TextTable& table = language->second;
        // A language that holds the texts of one before it ("en" those of "en_US") takes a copy
        // of their converted form rather than converting them again.
        const auto same =
            std::find_if(languages.begin(), language, [&](const auto& earlier) { return earlier.second == table; });
        // find_if returns language itself when no earlier table is equal. Any other result is a
        // language already handled, so at() finds its entry in out.
        if (same != language) {
            // Copied before the new entry is made, which may move the entries already there.
            Value copied = out.at(toJsonString(same->first));
            out[toJsonString(name)] = std::move(copied);
            continue;
        }
        Object texts;
        texts.reserve(size_t(table.size()));
        for (const QString& key : table.keys())
            texts[toJsonString(key)] = toJsonString(table.value(key));
        out[toJsonString(name)] = std::move(texts);
    }
    return out;
}

// A copy of the section as a map. An unknown name, a missing section or one of another kind gives
// an empty map without any report.
Object mapSection(std::string_view name)
{
    Value v = DefaultConfigData::section(name);
    return v.is_object() ? std::move(v.get_object()) : Object();
}

// Does for lists what mapSection does for maps.
Array listSection(std::string_view name)
{
    Value v = DefaultConfigData::section(name);
    return v.is_array() ? std::move(v.get_array()) : Array();
}

// A tab without an allocation belongs to no role. False is also the answer after a failure, so
// callers have to check status to tell the two apart. Role codes must match exactly, including
// case, and entries that are not texts are passed over.
bool holdsRole(const Object& tab, const QString& role, ReadStatus& status)
{
    const Value* allocation = find(tab, "allocation");
    if (!isSet(allocation))
        return false;
    const Array* list = allocation->if_array();
    if (!list) {
        status.fail("allocation", QStringLiteral("expected a list"));
        return false;
    }
    return std::any_of(list->begin(), list->end(),
                       [&](const Value& r) { return r.is_string() && toQString(r.get_string()) == role; });
}

// Absent or null counts as selected; only the boolean true selects otherwise.
bool isSelected(const Object& tab)
{
    const Value* v = find(tab, "isSelected");
    return !isSet(v) || (v->is_bool() && v->get_bool());
}

// Sorts maps by their integer showOrder; one without fails the build.
bool sortByShowOrder(Array& tabs, ReadStatus& status)
{
    // Checked before sorting because the comparator reads showOrder without testing it. This pass
    // also catches a lone tab, for which the comparator would not run. The entries themselves must
    // already be maps, which the callers ensure.
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Value* order = find(tabs[i].get_object(), "showOrder");
        if (!order || !order->is_int64()) {
            ReadStatus::Scope scope(status, "showOrder", i);
            status.fail(QStringLiteral("expected an integer"));
            return false;
        }
    }
    // Stable, so tabs with the same showOrder keep their order from the table: A=2, B=1, C=2
    // becomes B, A, C.
    std::stable_sort(tabs.begin(), tabs.end(), [](const Value& a, const Value& b) {
        return a.get_object().at("showOrder").get_int64() < b.get_object().at("showOrder").get_int64();
    });
    return true;
}

// Reduces one channel to the tabs the role may see, working on copies so the table stays
// unchanged. An absent channel gives an empty list, and top-level entries that are not maps are
// skipped.
Array filterChannel(const Value* channel, const QString& role, ReadStatus& status)
{
    Array kept;
    if (!isSet(channel))
        return kept;
    const Array* tops = channel->if_array();
    if (!tops) {
        status.fail(QStringLiteral("expected a list"));
        return {};
    }
    for (size_t i = 0; i < tops->size(); ++i) {
        const Object* top = (*tops)[i].if_object();
        if (!top)
            continue;
        ReadStatus::Scope scope(status, "tabs", i);
        Array seconds;
        if (const Value* list = find(*top, "secondLevelTabs"); isSet(list)) {
            if (!list->is_array()) {
                status.fail("secondLevelTabs", QStringLiteral("expected a list"));
                return {};
            }
            for (const Value& entry : list->get_array()) {
                const Object* second = entry.if_object();
                // The role is tested first, so a malformed allocation fails the build even on a
                // tab that is not selected.
                if (second && holdsRole(*second, role, status) && isSelected(*second))
                    seconds.push_back(entry);
            }
            // Only the surviving tabs are sorted, so one that was filtered out may lack a
            // showOrder.
            if (!sortByShowOrder(seconds, status))
                return {};
        }
        const bool ownTab = holdsRole(*top, role, status) && isSelected(*top);
        // Catches failures that holdsRole recorded for this top tab or for its status tabs in the
        // loop above, where they looked like a plain false.
        if (!status.ok())
            return {};
        // A top tab also stays when only its children qualify. For role "R", a top tab allocated
        // to ["A"] with one selected status tab allocated to ["R"] is kept with that one child;
        // without such a child it is dropped.
        if (ownTab || !seconds.empty()) {
            Object copy = *top;
            copy["secondLevelTabs"] = std::move(seconds);
            kept.emplace_back(std::move(copy));
        }
    }
    if (!sortByShowOrder(kept, status))
        return {};
    return kept;
}

// Appends a record per top tab and files its status tabs under the top tab's value. Order is taken
// as it comes, so sorting has to be done beforehand.
template <typename Top, typename Second>
void mapChannel(const Array& tops, std::vector<Top>& topTabs, std::map<QString, std::vector<Second>>& seconds, ReadStatus& status)
{
    for (const Value& entry : tops) {
        const Object* top = entry.if_object();
        if (!top)
            continue;
        const QString transId = readTrimmedText(find(*top, "transId"));
        Top tab;
        // A transId takes precedence and is translated; the title is used only when transId is
        // empty after trimming.
        tab.resId = transId.isEmpty() ? readAnyAsText(find(*top, "title")) : l10n::translate(transId);
        tab.value = readAnyAsText(find(*top, "id"));
        topTabs.push_back(tab);
        // The entry is created even for a top tab without status tabs, so a lookup by its value
        // finds an empty list. If two top tabs share an id, both appear in topTabs but the later
        // one's status tabs replace the earlier one's.
        auto& list = seconds[tab.value];
        list.clear();
        const Value* secondList = find(*top, "secondLevelTabs");
        if (!isSet(secondList))
            continue;
        if (!secondList->is_array()) {
            status.fail("secondLevelTabs", QStringLiteral("expected a list"));
            return;
        }
        for (const Value& s : secondList->get_array()) {
            const Object* second = s.if_object();
            const Value* title = second ? find(*second, "title") : nullptr;
            const Value* id = second ? find(*second, "id") : nullptr;
            // Stricter than for top tabs, whose title and id are read as text from whatever is
            // there: an entry that is not a map, or lacks a text title or id, ends the channel
            // with a failure.
            if (!title || !title->is_string() || !id || !id->is_string()) {
                status.fail("secondLevelTabs", QStringLiteral("expected a text title and id"));
                return;
            }
            Second tab2;
            tab2.resId = toQString(title->get_string());
            tab2.value = toQString(id->get_string());
            list.push_back(tab2);
        }
    }
}

} // namespace

// Each member is its own copy of a section. The names must appear in kFields, since section
// answers null for others and the helpers turn that into an empty table.
DefaultConfigData::DefaultConfigData()
    : customerDashboardSideMenus(mapSection("customerDashboardSideMenus")),
      senderReceiverOrderNotifications(mapSection("senderReceiverOrderNotifications")),
      orderNotificationMessagesByRecipient(mapSection("orderNotificationMessagesByRecipient")),
      senderReceiverReservationNotifications(mapSection("senderReceiverReservationNotifications")),
      myOrderStatusMap(mapSection("myOrderStatusMap")),
      expenseCategories(listSection("expenseCategories")),
      orderRejectionReasons(listSection("orderRejectionReasons")),
      orderRefundReasons(listSection("orderRefundReasons")),
      productWasteReasons(listSection("productWasteReasons")),
      appImagesData(mapSection("appImagesData")),
      oneTimePasswordConfig(mapSection("oneTimePasswordConfig")),
      onBoardingData(listSection("onBoardingData")),
      leaveTypes(listSection("leaveTypes")),
      leaveStatuses(listSection("leaveStatuses")),
      payrollStatuses(listSection("payrollStatuses")),
      appTranslations(translationTables()),
      productCategories(mapSection("productCategories")),
      appCategories(listSection("appCategories")),
      appUnits(listSection("appUnits")),
      orderStatusOptions(listSection("orderStatusOptions")),
      orderStatusTabs(mapSection("orderStatusTabs")),
      faqs(listSection("faqs")),
      formFieldsConfig(mapSection("formFieldsConfig"))
{}

Value DefaultConfigData::section(std::string_view name)
{
    if (std::find(std::begin(kFields), std::end(kFields), name) == std::end(kFields))
        return nullptr;
    // Comes before the resource lookup, so a table of this name in the resource would not be used.
    if (name == "appTranslations")
        return translationTables();
    // v points into the shared document; returning *v by value gives the caller a copy to change
    // or move from.
    const Value* v = find(config::builtInConfigDocument(), name);
    return v ? *v : Value();
}

const BusinessDashboardAccessConfig::Ptr& DefaultConfigData::businessDashboardAccessDefault()
{
    // Built on the first call and then shared by reference. A template that is missing or not a
    // map is built from an empty map instead.
    static const BusinessDashboardAccessConfig::Ptr config = [] {
        const Value* templ = find(config::builtInConfigDocument(), "businessDashboardAccess");
        return std::make_shared<const BusinessDashboardAccessConfig>(
            JsonMap(templ && templ->is_object() ? templ->get_object() : Object()));
    }();
    return config;
}

OrderStatusTabSet DefaultConfigData::filterAndSortOrders(const Object& tabTable, const QString& roleCode, ReadStatus& status)
{
    // Receives both channels, with an empty list for one the table lacks. Other keys of the table
    // are not carried over.
    Object filtered;
    for (std::string_view channel : {std::string_view("ONLINE"), std::string_view("OFFLINE")}) {
        ReadStatus::Scope scope(status, channel);
        Array kept = filterChannel(find(tabTable, channel), roleCode, status);
        // The first failing channel ends the build, so OFFLINE is not examined after a failure in
        // ONLINE.
        if (!status.ok())
            return {};
        filtered[channel] = std::move(kept);
    }
    return mapDataToTabs(filtered, status);
}

// A channel that is absent or not a list is simply left without tabs, unlike in filterChannel,
// where a wrong kind fails.
OrderStatusTabSet DefaultConfigData::mapDataToTabs(const Object& filtered, ReadStatus& status)
{
    OrderStatusTabSet out;
    if (const Value* online = find(filtered, "ONLINE"); online && online->is_array())
        mapChannel(online->get_array(), out.onlineTopTabs, out.onlineSecondLevelTabsMap, status);
    if (const Value* offline = find(filtered, "OFFLINE"); offline && offline->is_array())
        mapChannel(offline->get_array(), out.offlineTopTabs, out.offlineSecondLevelTabsMap, status);
    // A failure in either channel discards both, so no half-built set gets out. The same happens
    // if status had already failed before the call.
    return status.ok() ? out : OrderStatusTabSet();
}
