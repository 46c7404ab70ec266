#include "data/remote/v1/core/api_endpoints.h"

#include "data/remote/base_client/constants/url_contants.h"

namespace {
QString seg(const QString& id)
{
    return UrlContants::encodeComponent(id);
}
} // namespace

std::optional<QString> ApiEndpoints::businessById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("businesses/") + seg(id);
}

std::optional<QString> ApiEndpoints::businessSequencePeek(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("businesses/") + seg(id) + QStringLiteral("/sequences/peek");
}

std::optional<QString> ApiEndpoints::businessSequenceAllocate(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("businesses/") + seg(id) + QStringLiteral("/sequences/allocate");
}

std::optional<QString> ApiEndpoints::businessReviewContextById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("businesses/") + seg(id) + QStringLiteral("/review-context");
}

std::optional<QString> ApiEndpoints::businessDayById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("business-days/") + seg(id);
}

std::optional<QString> ApiEndpoints::businessDayClose(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("business-days/") + seg(id) + QStringLiteral("/close");
}

std::optional<QString> ApiEndpoints::systemAdminBusinessStatistics(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("system-admin-dashboard/business/") + seg(id) + QStringLiteral("/statistics");
}

std::optional<QString> ApiEndpoints::userById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("users/") + seg(id);
}

std::optional<QString> ApiEndpoints::userPhoneById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("users/") + seg(id) + QStringLiteral("/phone");
}

std::optional<QString> ApiEndpoints::roleById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("roles/") + seg(id);
}

std::optional<QString> ApiEndpoints::platformTeamMemberRole(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("platform-team/members/") + seg(id) + QStringLiteral("/role");
}

std::optional<QString> ApiEndpoints::posOrderById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("pos/orders/") + seg(id);
}

std::optional<QString> ApiEndpoints::posOrderRefund(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("pos/orders/") + seg(id) + QStringLiteral("/refund");
}

std::optional<QString> ApiEndpoints::posOrderSplits(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("pos/orders/") + seg(id) + QStringLiteral("/splits");
}

std::optional<QString> ApiEndpoints::posOrderSplitPay(const QString& id, const QString& splitId)
{
    if (!UrlContants::isSafeId(id) || !UrlContants::isSafeId(splitId))
        return std::nullopt;
    return QStringLiteral("pos/orders/") + seg(id) + QStringLiteral("/splits/") + seg(splitId) + QStringLiteral("/pay");
}

std::optional<QString> ApiEndpoints::posOrderDeliveredCopy(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("pos/orders/") + seg(id) + QStringLiteral("/delivered-copy");
}

std::optional<QString> ApiEndpoints::workflowOrderById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("workflow/orders/") + seg(id);
}

std::optional<QString> ApiEndpoints::workflowOrderStatus(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("workflow/orders/") + seg(id) + QStringLiteral("/status");
}

std::optional<QString> ApiEndpoints::workflowOrderHold(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("workflow/order-holds/") + seg(id);
}

std::optional<QString> ApiEndpoints::orderNotificationById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("realtime/order-notifications/") + seg(id);
}

std::optional<QString> ApiEndpoints::productById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("products/") + seg(id);
}

std::optional<QString> ApiEndpoints::promoCodeById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("promo-codes/") + seg(id);
}

std::optional<QString> ApiEndpoints::wasteById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("wastes/") + seg(id);
}

std::optional<QString> ApiEndpoints::wastesFromOrderPreview(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("wastes/from-order/") + seg(id) + QStringLiteral("/preview");
}

std::optional<QString> ApiEndpoints::supplierDemandById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("supplier-demands/") + seg(id);
}

std::optional<QString> ApiEndpoints::customerById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customers/") + seg(id);
}

std::optional<QString> ApiEndpoints::customerDetail(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customers/") + seg(id) + QStringLiteral("/detail");
}

std::optional<QString> ApiEndpoints::customerOrders(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customers/") + seg(id) + QStringLiteral("/orders");
}

std::optional<QString> ApiEndpoints::customerSettlements(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customers/") + seg(id) + QStringLiteral("/settlements");
}

std::optional<QString> ApiEndpoints::loyaltyCustomerDetail(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("loyalty/customers/") + seg(id);
}

std::optional<QString> ApiEndpoints::loyaltyCustomerTransactions(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("loyalty/customers/") + seg(id) + QStringLiteral("/transactions");
}

std::optional<QString> ApiEndpoints::loyaltySettingsBusiness(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("loyalty/settings/business/") + seg(id);
}

std::optional<QString> ApiEndpoints::creditBookById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("credit-books/") + seg(id);
}

std::optional<QString> ApiEndpoints::creditBookSettlements(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("credit-books/") + seg(id) + QStringLiteral("/settlements");
}

std::optional<QString> ApiEndpoints::vendorById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("vendors/") + seg(id);
}

std::optional<QString> ApiEndpoints::vendorDetail(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("vendors/") + seg(id) + QStringLiteral("/detail");
}

std::optional<QString> ApiEndpoints::vendorPayments(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("vendors/") + seg(id) + QStringLiteral("/payments");
}

std::optional<QString> ApiEndpoints::vendorPurchaseEvents(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("vendors/") + seg(id) + QStringLiteral("/purchase-events");
}

std::optional<QString> ApiEndpoints::vendorPurchaseEventDetail(const QString& id, const QString& eventId)
{
    if (!UrlContants::isSafeId(id) || !UrlContants::isSafeId(eventId))
        return std::nullopt;
    return QStringLiteral("vendors/") + seg(id) + QStringLiteral("/purchase-events/") + seg(eventId);
}

std::optional<QString> ApiEndpoints::restaurantTableById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("restaurant-tables/") + seg(id);
}

std::optional<QString> ApiEndpoints::restaurantTableReleaseById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("restaurant-tables/") + seg(id) + QStringLiteral("/release");
}

std::optional<QString> ApiEndpoints::reservationById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("reservations/") + seg(id);
}

std::optional<QString> ApiEndpoints::tableQrTokenForTable(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("table-qr/tokens/table/") + seg(id);
}

std::optional<QString> ApiEndpoints::tableQrTokenRegenerate(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("table-qr/tokens/table/") + seg(id) + QStringLiteral("/regenerate");
}

std::optional<QString> ApiEndpoints::publicTableQrBootstrap(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("public/table-qr/") + seg(id) + QStringLiteral("/bootstrap");
}

std::optional<QString> ApiEndpoints::publicTableQrOrders(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("public/table-qr/") + seg(id) + QStringLiteral("/orders");
}

std::optional<QString> ApiEndpoints::attendanceById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("attendances/") + seg(id);
}

std::optional<QString> ApiEndpoints::leaveById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("leaves/") + seg(id);
}

std::optional<QString> ApiEndpoints::leaveBalanceById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("leave-balances/") + seg(id);
}

std::optional<QString> ApiEndpoints::shiftById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("shifts/") + seg(id);
}

std::optional<QString> ApiEndpoints::payrollById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("payrolls/") + seg(id);
}

std::optional<QString> ApiEndpoints::expenseById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("expenses/") + seg(id);
}

std::optional<QString> ApiEndpoints::shippingAddressById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("shipping-addresses/") + seg(id);
}

std::optional<QString> ApiEndpoints::favouriteBusinessesByUser(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("favourite-businesses/") + seg(id);
}

std::optional<QString> ApiEndpoints::favouriteBusinessItems(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("favourite-businesses/") + seg(id) + QStringLiteral("/items");
}

std::optional<QString> ApiEndpoints::favouriteBusinessItem(const QString& id, const QString& itemId)
{
    if (!UrlContants::isSafeId(id) || !UrlContants::isSafeId(itemId))
        return std::nullopt;
    return QStringLiteral("favourite-businesses/") + seg(id) + QStringLiteral("/items/") + seg(itemId);
}

std::optional<QString> ApiEndpoints::leadById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("leads/") + seg(id);
}

std::optional<QString> ApiEndpoints::leadStatusById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("leads/") + seg(id) + QStringLiteral("/status");
}

std::optional<QString> ApiEndpoints::appConfigById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("app-configs/") + seg(id);
}

std::optional<QString> ApiEndpoints::documentById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("documents/") + seg(id);
}

std::optional<QString> ApiEndpoints::documentShare(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("documents/") + seg(id) + QStringLiteral("/share");
}

std::optional<QString> ApiEndpoints::documentDownload(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("documents/") + seg(id) + QStringLiteral("/download");
}

std::optional<QString> ApiEndpoints::docxTemplateGenerate(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("docx-templates/") + seg(id) + QStringLiteral("/generate");
}

std::optional<QString> ApiEndpoints::generateInvoicePdf(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("document-generation/invoice/") + seg(id);
}

std::optional<QString> ApiEndpoints::generateQuotationPdf(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("document-generation/quotation/") + seg(id);
}

std::optional<QString> ApiEndpoints::recurringSchedulePause(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("recurring-schedules/") + seg(id) + QStringLiteral("/pause");
}

std::optional<QString> ApiEndpoints::recurringScheduleResume(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("recurring-schedules/") + seg(id) + QStringLiteral("/resume");
}

std::optional<QString> ApiEndpoints::recurringScheduleRunNow(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("recurring-schedules/") + seg(id) + QStringLiteral("/run-now");
}

std::optional<QString> ApiEndpoints::customerReachGroupById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customer-reach/groups/") + seg(id);
}

std::optional<QString> ApiEndpoints::customerReachGroupAddMembers(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customer-reach/groups/") + seg(id) + QStringLiteral("/members/add");
}

std::optional<QString> ApiEndpoints::customerReachGroupRemoveMembers(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customer-reach/groups/") + seg(id) + QStringLiteral("/members/remove");
}

std::optional<QString> ApiEndpoints::customerReachCampaignById(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customer-reach/campaigns/") + seg(id);
}

std::optional<QString> ApiEndpoints::customerReachDeliveryAction(const QString& id, const QString& deliveryId)
{
    if (!UrlContants::isSafeId(id) || !UrlContants::isSafeId(deliveryId))
        return std::nullopt;
    return QStringLiteral("customer-reach/campaigns/") + seg(id) + QStringLiteral("/deliveries/") + seg(deliveryId) + QStringLiteral("/action");
}

std::optional<QString> ApiEndpoints::customerReachNextPendingDelivery(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("customer-reach/campaigns/") + seg(id) + QStringLiteral("/next-pending-delivery");
}

std::optional<QString> ApiEndpoints::waMarketingConversationMessages(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/conversations/") + seg(id) + QStringLiteral("/messages");
}

std::optional<QString> ApiEndpoints::waMarketingConversationResolve(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/conversations/") + seg(id) + QStringLiteral("/resolve");
}

std::optional<QString> ApiEndpoints::waMarketingConversationAssign(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/conversations/") + seg(id) + QStringLiteral("/assign");
}

std::optional<QString> ApiEndpoints::waMarketingContactOptOut(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/contacts/") + seg(id) + QStringLiteral("/opt-out");
}

std::optional<QString> ApiEndpoints::waMarketingCampaignSend(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/campaigns/") + seg(id) + QStringLiteral("/send");
}

std::optional<QString> ApiEndpoints::waMarketingCampaignCancel(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/campaigns/") + seg(id) + QStringLiteral("/cancel");
}

std::optional<QString> ApiEndpoints::waMarketingTemplateSubmit(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/templates/") + seg(id) + QStringLiteral("/submit");
}

std::optional<QString> ApiEndpoints::waMarketingFlowActivate(const QString& id)
{
    if (!UrlContants::isSafeId(id))
        return std::nullopt;
    return QStringLiteral("whatsapp-marketing/flows/") + seg(id) + QStringLiteral("/activate");
}
