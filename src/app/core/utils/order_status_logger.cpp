/*
 * Makes status entries, adds them to an order, lists them for sending and takes back the list a
 * reply carries. An entry from buildPendingEntry either goes straight into the order through
 * addStatusLog, or goes with buildFullStatusLogsPayload into a list that leaves the order as it
 * is. mergeStatusLogsFromApiData then swaps the order's list for the one in the reply.
 */
#include "app/core/utils/order_status_logger.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_plateform.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

// The list of entries a reply carries, or null.
const Array* replyLogList(const Object& reply)
{
    const Value* logs = find(reply, "statusLogs");
    if (!isSet(logs)) {
        const Value* order = find(reply, "Order");
        // The lower-case key is tried only when "Order" is not set. An "Order" that is set but is
        // not a map ends the search with null.
        if (!isSet(order))
            order = find(reply, "order");
        logs = isSet(order) && order->is_object() ? find(order->get_object(), "statusLogs") : nullptr;
    }
    return logs && logs->is_array() ? &logs->get_array() : nullptr;
}

} // namespace

OrderStatusLog OrderStatusLogger::buildPendingEntry(const User& user, const QString& status,
                                                    const std::optional<OrderAssignedPersonInfo>& assignedPerson,
                                                    bool isOrderModified, const QString& notes)
{
    OrderStatusLog log;
    log.userId = user.id;
    log.userName = user.name;
    log.userRole = user.role;
    log.userPhoneNo = user.phoneNo;
    log.userEmail = user.email;
    log.orderStatus = status;
    log.orderStatusModifiedDate = fw::Clock::instance().now().toUTC();
    log.notes = notes;
    log.platform = AppPlateform::operatingSystemLabel();
    log.orderAssignedPersonInfo = assignedPerson;
    log.isOrderModified = isOrderModified;
    return log;
}

void OrderStatusLogger::addStatusLog(const std::optional<OrderAssignedPersonInfo>& assignedPerson, const User& user,
                                     bool isOrderModified, const QString& status, Order& order)
{
    order.statusLogs.push_back(buildPendingEntry(user, status, assignedPerson, isOrderModified));
}

bool OrderStatusLogger::mergeStatusLogsFromApiData(Order& order, const Value* reply)
{
    // A null pointer or a reply that is not a map stops here, so the overload below can work on a
    // reference.
    if (!isSet(reply) || !reply->is_object())
        return false;
    return mergeStatusLogsFromApiData(order, reply->get_object());
}

bool OrderStatusLogger::mergeStatusLogsFromApiData(Order& order, const Object& reply)
{
    if (reply.empty())
        return false;
    const Array* list = replyLogList(reply);
    if (!list || list->empty())
        return false;
    // Entries are gathered apart from the order, so a bad one can still end the merge without a
    // trace: if the third of three maps fails to read, the two already read are dropped with this
    // list.
    std::vector<OrderStatusLog> read;
    read.reserve(list->size());
    for (const Value& item : *list) {
        if (!item.is_object())
            continue;
        ReadStatus status;
        OrderStatusLog log = OrderStatusLog::fromMap(item.get_object(), status);
        if (!status.ok())
            return false;
        read.push_back(std::move(log));
    }
    // A list such as [1, "x"] is not empty, yet every element is skipped. Without this test the
    // clear below would wipe the history.
    if (read.empty())
        return false;
    // Filled in place: every holder of the order sees the new history.
    order.statusLogs.clear();
    order.statusLogs.insert(order.statusLogs.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

Array OrderStatusLogger::buildFullStatusLogsPayload(const Order& order, const OrderStatusLog& pending)
{
    Array out;
    out.reserve(order.statusLogs.size() + 1);
    for (const OrderStatusLog& log : order.statusLogs)
        out.push_back(log.toMap());
    out.push_back(pending.toMap());
    return out;
}
