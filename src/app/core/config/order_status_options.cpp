/*
 * Decides which status changes and staff assignments an order offers to a role. The built-in table
 * is parsed into entries, the entries are narrowed to the order's current state and the role, and
 * the options of the first match are filtered by the order's delivery type, its salesperson's role
 * and the caller's permissions. The resolver keeps no state: every call reads the table afresh.
 * The remaining helpers answer questions about an option or about a resolved result.
 */
#include "app/core/config/order_status_options.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/models/config/default_config_data.h"
#include "app/models/order.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// Lists the members that readRecordFields can see by name; a member added to either struct has to
// be added to its list as well to be filled from the table.
BOOST_DESCRIBE_STRUCT(OrderStatusOption, (),
                      (title, description, changeStatusTo, selectRoleFromFunction, labelText, deliveryType, availableForRole,
                       excludeDeliveryType, receiptPrinting))
BOOST_DESCRIBE_STRUCT(OrderStatusEntry, (), (status, allocation, radioButtonOptions, orderAssignmentOptions, staticListener))

namespace {

QString textOf(const Object& map, std::string_view key)
{
    const Value* v = find(map, key);
    return v && v->is_string() ? toQString(v->get_string()) : QString();
}

// The built-in table is read leniently: a text only from a JSON text (any other kind reads
// empty), the texts of a list, the maps of a list.
struct StatusTableRules : LenientRules {
    using LenientRules::read;
    // Declaring a read here would hide the overloads of the base, so the using line above brings
    // them back for members that are not plain texts.
    static void read(const Object& map, const char* key, QString& member) { member = textOf(map, key); }
};

} // namespace

OrderStatusOption OrderStatusOption::fromMap(const Object& map)
{
    // A receipt's id is any value's text and only the JSON true makes it available.
    OrderStatusOption o =
        readRecordFields<StatusTableRules, OrderStatusOption>(map, Except<&OrderStatusOption::receiptPrinting>{});
    // The receipts were left out of the generic read because their fields follow different rules.
    // The three values are given by position and must stay in the member order of the receipt
    // item.
    for (const Object& item : readMapListSkippingOthers(find(map, "receiptPrinting")))
        o.receiptPrinting.push_back(
            {textOf(item, "description"), readAnyAsText(find(item, "id")), readExactlyTrue(find(item, "isOptionAvailable"))});
    return o;
}

OrderStatusEntry OrderStatusEntry::fromMap(const Object& map)
{
    OrderStatusEntry e = readRecordFields<StatusTableRules, OrderStatusEntry>(map);
    // shouldUseQuickActions tests this text for emptiness, so a value of blanks must not count as
    // a listener.
    e.staticListener = e.staticListener.trimmed();
    return e;
}

std::vector<OrderStatusEntry> OrderStatusOptionsResolver::entries()
{
    std::vector<OrderStatusEntry> out;
    // A fresh copy of the one table, not a whole DefaultConfigData.
    const Value table = DefaultConfigData::section("orderStatusOptions");
    for (const Object& entry : readMapListSkippingOthers(&table))
        out.push_back(OrderStatusEntry::fromMap(entry));
    return out;
}

std::vector<OrderStatusEntry> OrderStatusOptionsResolver::filterDataByStatusAndRole(const QString& status,
                                                                                    const QString& roleCode)
{
    std::vector<OrderStatusEntry> out;
    // The entries are a temporary made for this call, so the matches can be moved out. Table order
    // is kept, which matters because resolve uses the first match.
    for (OrderStatusEntry& e : entries())
        if (e.status == status && e.allocation.contains(roleCode))
            out.push_back(std::move(e));
    return out;
}

// An empty condition on the option places no limit, and every condition that is set must hold.
bool OrderStatusOptionsResolver::optionCanShown(const OrderStatusOption& option, const Order& order)
{
    if (!option.deliveryType.isEmpty() && option.deliveryType != order.deliveryType)
        return false;
    if (!option.excludeDeliveryType.isEmpty() && option.excludeDeliveryType == order.deliveryType)
        return false;
    // A general DELIVERED option is hidden for an IN_STORE order. One whose deliveryType is
    // IN_STORE has already passed the first test and is still shown.
    if (option.changeStatusTo == QLatin1String("DELIVERED") && order.deliveryType == QLatin1String("IN_STORE")
        && option.deliveryType.isEmpty())
        return false;
    // This compares with the role of the order's salesperson, not with the role code that resolve
    // was given.
    if (!option.availableForRole.isEmpty() && option.availableForRole != order.salesPersonInfo.role)
        return false;
    return true;
}

// An empty result means the handler has no permission of its own. resolve then shows the option
// without asking, and isAssignmentOption answers false.
QString OrderStatusOptionsResolver::assignmentPermission(const QString& selectRoleFromFunction)
{
    if (selectRoleFromFunction == QLatin1String("selectPreparingPerson"))
        return QStringLiteral("ORDERS_ASSIGN_PREPARING");
    if (selectRoleFromFunction == QLatin1String("selectPackagingPerson"))
        return QStringLiteral("ORDERS_ASSIGN_PACKAGING");
    if (selectRoleFromFunction == QLatin1String("selectDeliveryPerson"))
        return QStringLiteral("ORDERS_ASSIGN_RIDER");
    if (selectRoleFromFunction == QLatin1String("selectOrderTakerPerson"))
        return QStringLiteral("ORDERS_ASSIGN_TAKER");
    return {};
}

OrderStatusVisibleOptions OrderStatusOptionsResolver::resolve(const Order& order, const QString& roleCode,
                                                              const TaskPermission& holds)
{
    OrderStatusVisibleOptions out;
    out.matchedEntries = filterDataByStatusAndRole(order.currentState, roleCode);
    if (out.matchedEntries.empty())
        return out;
    // Further matches stay in matchedEntries but contribute no options. The reference remains
    // valid because the loops below append to other lists and leave matchedEntries alone.
    const OrderStatusEntry& first = out.matchedEntries.front();
    for (const OrderStatusOption& option : first.radioButtonOptions)
        if (optionCanShown(option, order))
            out.radioOptions.push_back(option);
    for (const OrderStatusOption& option : first.orderAssignmentOptions) {
        const QString permission = assignmentPermission(option.selectRoleFromFunction);
        // Without a permission callback, options that need a permission are withheld, while those
        // that need none can still appear.
        const bool permitted = permission.isEmpty() || (holds && holds(permission));
        if (optionCanShown(option, order) && permitted)
            out.assignmentOptions.push_back(option);
    }
    out.staticListener = first.staticListener;
    return out;
}

QStringList OrderStatusOptionsResolver::defaultReceiptIds(const OrderStatusOption& option)
{
    QStringList ids;
    // An available receipt with an empty id is skipped: of ("a", available), ("", available) and
    // ("b", not available), just "a" is returned.
    for (const ReceiptPrintItem& item : option.receiptPrinting)
        if (item.isOptionAvailable && !item.id.isEmpty())
            ids.append(item.id);
    return ids;
}

bool OrderStatusOptionsResolver::isAssignmentOption(const OrderStatusOption& option)
{
    // Exactly the handlers that have a task permission of their own.
    return !assignmentPermission(option.selectRoleFromFunction).isEmpty();
}

std::vector<OrderStatusOption> OrderStatusVisibleOptions::allOptions() const
{
    // Starts from a copy, so the result itself is unchanged; radio options come first, then
    // assignments.
    std::vector<OrderStatusOption> all = radioOptions;
    all.insert(all.end(), assignmentOptions.begin(), assignmentOptions.end());
    return all;
}

bool OrderStatusVisibleOptions::shouldUseQuickActions() const
{
    const qsizetype count = totalCount();
    // One or two options qualify, none or three do not. A static listener rules quick actions out
    // whatever the count.
    return count >= 1 && count <= 2 && staticListener.isEmpty() && !matchedEntries.empty();
}
