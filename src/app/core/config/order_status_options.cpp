#include "app/core/config/order_status_options.h"

#include "app/models/config/default_config_data.h"
#include "app/base/json/json_read.h"

using namespace jsonio;

namespace {

QString textOf(const Object& map, std::string_view key)
{
    const Value* v = find(map, key);
    return v && v->is_string() ? toQString(v->get_string()) : QString();
}

std::vector<OrderStatusOption> options(const Object& map, std::string_view key)
{
    std::vector<OrderStatusOption> out;
    for (const Object& option : readMapListSkippingOthers(find(map, key)))
        out.push_back(OrderStatusOption::fromMap(option));
    return out;
}

} // namespace

OrderStatusOption OrderStatusOption::fromMap(const Object& map)
{
    OrderStatusOption o;
    o.title = textOf(map, "title");
    o.description = textOf(map, "description");
    o.changeStatusTo = textOf(map, "changeStatusTo");
    o.selectRoleFromFunction = textOf(map, "selectRoleFromFunction");
    o.labelText = textOf(map, "labelText");
    o.deliveryType = textOf(map, "deliveryType");
    o.availableForRole = textOf(map, "availableForRole");
    o.excludeDeliveryType = textOf(map, "excludeDeliveryType");
    for (const Object& item : readMapListSkippingOthers(find(map, "receiptPrinting")))
        o.receiptPrinting.push_back(
            {textOf(item, "description"), textOf(item, "id"), readExactlyTrue(find(item, "isOptionAvailable"))});
    return o;
}

OrderStatusEntry OrderStatusEntry::fromMap(const Object& map)
{
    OrderStatusEntry e;
    e.status = textOf(map, "status");
    e.allocation = readItemTexts(find(map, "allocation"));
    e.radioButtonOptions = options(map, "radioButtonOptions");
    e.orderAssignmentOptions = options(map, "orderAssignmentOptions");
    e.staticListener = textOf(map, "staticListener").trimmed();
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
    for (OrderStatusEntry& e : entries())
        if (e.status == status && e.allocation.contains(roleCode))
            out.push_back(std::move(e));
    return out;
}
