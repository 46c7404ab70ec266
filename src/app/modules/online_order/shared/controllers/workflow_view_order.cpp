/*
 * Copies what a listing row needs out of an order and supplies the texts shown for it, with dashes
 * standing in where a name or reference is missing.
 */
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"

#include "app/core/constants/app_enums.h"
#include "app/core/session/business_context.h"

WorkflowViewOrder WorkflowViewOrder::fromOrder(const Order& order)
{
    WorkflowViewOrder row;
    row.id = order.id;
    row.orderNo = order.serialNo;
    row.time = order.createdDate;
    row.status = order.currentState;
    row.reference = order.reference;
    row.deliveryType = order.deliveryType;
    row.orderType = order.orderType;
    // Only a truly empty name gets the dashes; one made of blanks is kept as it came.
    row.customerName = order.receiverInfo.name.isEmpty() ? QStringLiteral("----") : order.receiverInfo.name;
    row.total = order.cart.cartGrandTotalAmount;
    return row;
}

QString WorkflowViewOrder::listingTableOrReference() const
{
    // Trimming comes first so that a reference of blanks counts as missing too.
    const QString trimmed = reference.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("\u2014") : trimmed;
}

QString WorkflowViewOrder::listingOrderTypeLabel() const
{
    return listingOrderTypeLabel(BusinessContext::getDefaultBusiness().businessType);
}

QString WorkflowViewOrder::listingOrderTypeLabel(const QString& businessType) const
{
    return AppEnums::getDeliveryTypeListingLabel(businessType, deliveryType, orderType);
}
