/*
 * Builds an order event from a JSON map and gives it text, equality and hash forms. Most fields go
 * through the shared StrictRules reader, while the assignee list, record type and product id are
 * read by hand because they follow looser rules. Equality and hashing both treat the assignee list
 * as a shared object rather than as its contents, so they must be changed together.
 */
#include "app/models/order_realtime_notification.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"

#include <QtCore/QHashFunctions>

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(OrderRealtimeNotification, (),
                      (id, orderNo, senderId, receiverId, orderMode, orderAssignmentPerson, deliveryType, viewType, currentStatus,
                       environment, recordType, productId))

OrderRealtimeNotification OrderRealtimeNotification::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OrderRealtimeNotification n;
    readFields<StrictRules>(r, n,
                            Except<&OrderRealtimeNotification::orderAssignmentPerson, &OrderRealtimeNotification::recordType,
                                   &OrderRealtimeNotification::productId>{});
    QStringList assignees;
    if (const Array* list = r.optionalList("orderAssignmentPerson")) {
        for (const Value& v : *list) {
            // An item of another kind sets the flag instead of failing the read; the text ids
            // around it are still collected, but assignees() then withholds the whole list.
            if (v.is_string())
                assignees.append(toQString(v.get_string()));
            else
                n.assigneeOfOtherKind = true;
        }
    }
    // A list object is created even when no ids came, so two events read separately hold different
    // pointers and compare unequal although every text matches.
    n.orderAssignmentPerson = std::make_shared<const QStringList>(std::move(assignees));
    // Lowering makes "RESERVATION" read as "reservation"; an unset value becomes "order".
    n.recordType = r.isSet("recordType") ? r.anyText("recordType").toLower() : QStringLiteral("order");
    n.productId = r.anyText("productId");
    return n;
}

QString OrderRealtimeNotification::toString() const
{
    return DebugText("OrderRealtimeNotification")
        .add("id", id)
        .add("orderNo", orderNo)
        .add("senderId", senderId)
        .add("receiverId", receiverId)
        .add("orderMode", orderMode)
        .add("recordType", recordType)
        .add("deliveryType", deliveryType)
        .add("viewType", viewType)
        .add("currentStatus", currentStatus)
        .add("environment", environment)
        .add("productId", productId)
        .done();
}

bool operator==(const OrderRealtimeNotification& a, const OrderRealtimeNotification& b)
{
    return a.id == b.id && a.orderNo == b.orderNo && a.senderId == b.senderId && a.receiverId == b.receiverId
        && a.orderMode == b.orderMode && a.recordType == b.recordType && a.orderAssignmentPerson == b.orderAssignmentPerson
        && a.deliveryType == b.deliveryType && a.viewType == b.viewType && a.currentStatus == b.currentStatus
        && a.environment == b.environment && a.productId == b.productId;
}

size_t qHash(const OrderRealtimeNotification& n, size_t seed)
{
    // Hashes the list's address, as operator== compares the pointer. Copies of one event share the
    // list and therefore the hash.
    return qHashMulti(seed, n.id, n.orderNo, n.senderId, n.receiverId, n.orderMode, n.recordType,
                      reinterpret_cast<quintptr>(n.orderAssignmentPerson.get()), n.deliveryType, n.viewType, n.currentStatus,
                      n.environment, n.productId);
}
