/*
 * Builds lists of order tabs, each one a label for the screen and a status or order-type code. The
 * fixed lists come from constant tables of code and label key: a getter calls fill, which reads
 * the signed-in role, lets rowsFor pick the table for that role, channel and kind, and has labelOf
 * turn each key into text. The own-orders tabs take another path, from the app configuration,
 * looked up by role. Tables hold keys and not finished labels, so the language is applied at each
 * fill. The session must therefore hold the right user before an instance is built or a getter is
 * called.
 */
#include "app/core/utils/status_contents.h"

#include "app/core/constants/app_enums.h"
#include "app/base/json/json_read.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "framework/translations.h"
#include "l10n/app_translation.h"

namespace {

// (value, label key); a label key of "=text" is a fixed text, "@inStore" the in-store label.
using Row = std::pair<const char*, const char*>;

enum class Channel { Online, Offline };
enum class Kind { Top, TakeAwayInStore, Delivery };

// The two marked forms are tested first, as anything left over is treated as a translation key.
// "=Assigned to Taker" gives "Assigned to Taker" in any language, while "textPacking" would go
// through fw::tr.
QString labelOf(const char* key)
{
    const QString k = QString::fromLatin1(key);
    if (k == QLatin1String("@inStore"))
        return l10n::inStoreOrderTypeLabel();
    if (k.startsWith(QLatin1Char('=')))
        return k.mid(1);
    return fw::tr(k);
}

const std::vector<Row>& onlineAdminTable()
{
    static const std::vector<Row> rows = {
        {"PENDING", "textReceived"},
        {"ACCEPTED", "textAccepted"},
        {"ASSIGNED_TO_PREPARING", "textAssignedToPreparing"},
        {"PREPARING", "textPreparing"},
        {"PREPARING_COMPLETED", "textPreparingCompleted"},
        {"ASSIGNED_TO_PACKAGING", "textAssignedToPackaging"},
        {"PACKAGING", "textPackaging"},
        {"PACKAGING_COMPLETED", "textPackagingCompleted"},
        {"ASSIGNED_TO_DELIVERY_PERSON", "textAssignedToDeliveryPerson"},
        {"HOME_DELIVERY", "textInDelivery"},
        {"DELIVERED", "textDelivered"},
        {"REJECTED_BY_PREPARING", "textRejectedByPrepraring"},
        {"REJECTED_BY_PACKAGING", "textRejectedByPackaging"},
        {"REJECTED_BY_DELIVERY_PERSON", "textRejectedByDeliveryPerson"},
        {"REJECTED_BY_ADMIN", "textRejectedByAdmin"},
        {"REFUNDED", "textRefunded"},
    };
    return rows;
}

const std::vector<Row>& offlineAdminTable()
{
    // Derived from the online table, so a status added there appears here too. PENDING is dropped
    // and one row is put in after PACKAGING_COMPLETED: 16 rows online give 16 - 1 + 1 = 16
    // offline, with ASSIGNED_TO_ORDER_TAKER in eighth place. Renaming PACKAGING_COMPLETED in the
    // online table would silently lose that extra row.
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        for (const Row& r : onlineAdminTable()) {
            if (qstrcmp(r.first, "PENDING") == 0)
                continue;
            out.push_back(r);
            if (qstrcmp(r.first, "PACKAGING_COMPLETED") == 0)
                out.push_back({"ASSIGNED_TO_ORDER_TAKER", "=Assigned to Taker"});
        }
        return out;
    }();
    return rows;
}

// HOME_DELIVERY has two meanings: in these top tables it is an order type, in the admin and rider
// tables it is the status of an order on its way. The value alone does not tell which, so a caller
// must know the level of the tab it came from.
const std::vector<Row> kThreeTop = {
    {"TAKE_AWAY", "textTakeAway"}, {"IN_STORE", "@inStore"}, {"HOME_DELIVERY", "textHomeDelivery"}};
const std::vector<Row> kDeliveryTop = {{"HOME_DELIVERY", "textHomeDelivery"}};
// The first status of each staff role is labelled as received, since an order assigned to that
// role is a new one from its point of view. Admin roles see the same code under its own label,
// such as "textAssignedToPreparing".
const std::vector<Row> kKitchen = {
    {"ASSIGNED_TO_PREPARING", "textReceived"}, {"PREPARING", "textPreparing"}, {"PREPARING_COMPLETED", "textPreparingCompleted"}};
const std::vector<Row> kPackaging = {
    {"ASSIGNED_TO_PACKAGING", "textReceived"}, {"PACKAGING", "textPackaging"}, {"PACKAGING_COMPLETED", "textPackagingCompleted"}};
const std::vector<Row> kRider = {
    {"ASSIGNED_TO_DELIVERY_PERSON", "textReceived"}, {"HOME_DELIVERY", "textInDelivery"}, {"DELIVERED", "textDelivered"}};
const std::vector<Row> kTaker = {{"ASSIGNED_TO_ORDER_TAKER", "textReceived"}, {"DELIVERED", "textDelivered"}};
const std::vector<Row> kNone;

// The rows of one list for a role; roles are compared as exact text.
const std::vector<Row>& rowsFor(const QString& role, Channel channel, Kind kind)
{
    // The result is a reference, so each branch must return a table with static lifetime, never a
    // local one. A role that matches no branch, including an empty one, ends at kNone and gets no
    // tabs.
    const bool online = channel == Channel::Online;
    if (AppEnums::adminLevelRoles().contains(role)) {
        if (kind == Kind::Top)
            return kThreeTop;
        return online ? onlineAdminTable() : offlineAdminTable();
    }
    if (role == QLatin1String("ORDER_PREPARATION"))
        return kind == Kind::Top ? kThreeTop : kKitchen;
    if (role == QLatin1String("ORDER_PACKAGING"))
        return kind == Kind::Top ? kThreeTop : kPackaging;
    // A delivery person sees delivery orders only: one top tab, the rider statuses beneath it, and
    // an empty list for take-away and in-store.
    if (role == QLatin1String("DELIVERY_PERSON")) {
        if (kind == Kind::Top)
            return kDeliveryTop;
        return kind == Kind::Delivery ? kRider : kNone;
    }
    // An order taker has no online tabs at any level. Offline, both second-level kinds share
    // kTaker.
    if (role == QLatin1String("ORDER_TAKER")) {
        if (online)
            return kNone;
        return kind == Kind::Top ? kThreeTop : kTaker;
    }
    return kNone;
}

template <typename Tab>
void fill(std::vector<Tab>& out, Channel channel, Kind kind)
{
    // Clearing first makes a repeated call replace the tabs, not append to them. The getters that
    // return a member list by reference pass that member in here, so pointers or iterators a
    // caller took from an earlier call are no longer valid after the next one.
    out.clear();
    const QString role = Session::getLoggedInUser().role;
    for (const Row& r : rowsFor(role, channel, kind)) {
        Tab tab;
        tab.resId = labelOf(r.second);
        tab.value = QString::fromLatin1(r.first);
        out.push_back(std::move(tab));
    }
}

std::shared_ptr<StatusContents>& latest()
{
    static std::shared_ptr<StatusContents> s;
    return s;
}

} // namespace

std::shared_ptr<StatusContents> StatusContents::getInstance()
{
    // Replacing the slot does not destroy an instance that a caller still holds, because ownership
    // is shared. Such an instance keeps the public tab lists it was built with.
    latest() = std::make_shared<StatusContents>();
    return latest();
}

StatusContents::StatusContents()
{
    prepareData();
}

void StatusContents::prepareData()
{
    // These public lists are a snapshot: after a change of role or language they stay as they are
    // until prepareData runs again. Assignment replaces the old content, so calling it repeatedly
    // adds no duplicates.
    myOrdersTabs = getMyOrdersTabsStatusForRole();
    creditBookTabs = {{fw::tr(QStringLiteral("textAll")), QStringLiteral("ALL_RECORD")},
                      {fw::tr(QStringLiteral("textReceiving")), QStringLiteral("ALL_RECEIVING")},
                      {fw::tr(QStringLiteral("textPayment")), QStringLiteral("ALL_PAYMENT")}};
    invoiceTabs = {{fw::tr(QStringLiteral("textReceivedHistory")), QStringLiteral("Received")},
                   {fw::tr(QStringLiteral("textOrders")), QStringLiteral("Invoice")}};
}

const std::vector<OnlineOrdersTabTopStatus>& StatusContents::getOnlineOrdersTabTopStatuses()
{
    fill(m_onlineTop, Channel::Online, Kind::Top);
    return m_onlineTop;
}

const std::vector<OfflineOrdersTabTopStatus>& StatusContents::getOfflineOrdersTabTopStatuses()
{
    fill(m_offlineTop, Channel::Offline, Kind::Top);
    return m_offlineTop;
}

const std::vector<OnlineOrdersTabSecondLevelStatus>& StatusContents::getOnlineOrdersTabSecondLevelStatusesForTakeAwayAndInStore()
{
    fill(m_onlineTakeAwayInStore, Channel::Online, Kind::TakeAwayInStore);
    return m_onlineTakeAwayInStore;
}

std::vector<OnlineOrdersTabSecondLevelStatus> StatusContents::getOnlineOrdersTabSecondLevelInDeliveryStatuses()
{
    std::vector<OnlineOrdersTabSecondLevelStatus> out;
    fill(out, Channel::Online, Kind::Delivery);
    return out;
}

const std::vector<OfflineOrdersTabSecondLevelStatus>&
StatusContents::getOfflineOrdersTabSecondLevelStatusesForTakeAwayAndInStore()
{
    fill(m_offlineTakeAwayInStore, Channel::Offline, Kind::TakeAwayInStore);
    return m_offlineTakeAwayInStore;
}

std::vector<OfflineOrdersTabSecondLevelStatus> StatusContents::getOfflineOrdersTabSecondLevelInDeliveryStatuses()
{
    std::vector<OfflineOrdersTabSecondLevelStatus> out;
    fill(out, Channel::Offline, Kind::Delivery);
    return out;
}

std::vector<MyOrdersTabsStatus> StatusContents::getMyOrdersTabsStatusForRole()
{
    std::vector<MyOrdersTabsStatus> out;
    const QString role = Session::getLoggedInUser().role;
    const auto& map = AppConfigStore::current().myOrderStatusMap.get();
    const auto* entries = map.if_contains(role.toStdString());
    // A role without an entry, or with one that is not an array, gives an empty list and no error.
    if (!entries || !entries->is_array())
        return out;
    for (const auto& entry : entries->as_array()) {
        // One malformed entry is skipped without losing the rest. The others keep the configured
        // order, and duplicates are not merged.
        if (!entry.is_object())
            continue;
        const auto& e = entry.as_object();
        const QString value = jsonio::readAnyAsText(jsonio::find(e, "key"));
        const QString label = jsonio::readAnyAsText(jsonio::find(e, "label"));
        const QString transId = jsonio::readAnyAsText(jsonio::find(e, "transId"));
        MyOrdersTabsStatus tab;
        tab.resId = l10n::translatedLabel(transId, label);
        tab.value = value;
        out.push_back(std::move(tab));
    }
    return out;
}
