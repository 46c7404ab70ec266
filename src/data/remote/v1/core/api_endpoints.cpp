#include "data/remote/v1/core/api_endpoints.h"

#include "data/remote/base_client/constants/url_contants.h"

#include <initializer_list>

std::optional<QString> ApiEndpoints::fill(QStringView pattern, std::initializer_list<QStringView> ids)
{
    QString out;
    auto id = ids.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}') {
            if (id == ids.end() || !UrlContants::isSafeId(id->toString()))
                return std::nullopt;
            out += UrlContants::encodeComponent(id->toString());
            ++id;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    if (id != ids.end())
        return std::nullopt;
    return out;
}

// One row per resource: the path with "{}" where each id goes.
std::optional<QString> ApiEndpoints::businessById(const QString& id)
{
    return fill(u"businesses/{}", {id});
}
std::optional<QString> ApiEndpoints::businessSequencePeek(const QString& id)
{
    return fill(u"businesses/{}/sequences/peek", {id});
}
std::optional<QString> ApiEndpoints::businessSequenceAllocate(const QString& id)
{
    return fill(u"businesses/{}/sequences/allocate", {id});
}
std::optional<QString> ApiEndpoints::businessReviewContextById(const QString& id)
{
    return fill(u"businesses/{}/review-context", {id});
}
std::optional<QString> ApiEndpoints::businessDayById(const QString& id)
{
    return fill(u"business-days/{}", {id});
}
std::optional<QString> ApiEndpoints::businessDayClose(const QString& id)
{
    return fill(u"business-days/{}/close", {id});
}
std::optional<QString> ApiEndpoints::systemAdminBusinessStatistics(const QString& id)
{
    return fill(u"system-admin-dashboard/business/{}/statistics", {id});
}
std::optional<QString> ApiEndpoints::userById(const QString& id)
{
    return fill(u"users/{}", {id});
}
std::optional<QString> ApiEndpoints::userPhoneById(const QString& id)
{
    return fill(u"users/{}/phone", {id});
}
std::optional<QString> ApiEndpoints::roleById(const QString& id)
{
    return fill(u"roles/{}", {id});
}
std::optional<QString> ApiEndpoints::platformTeamMemberRole(const QString& id)
{
    return fill(u"platform-team/members/{}/role", {id});
}
std::optional<QString> ApiEndpoints::posOrderById(const QString& id)
{
    return fill(u"pos/orders/{}", {id});
}
std::optional<QString> ApiEndpoints::posOrderRefund(const QString& id)
{
    return fill(u"pos/orders/{}/refund", {id});
}
std::optional<QString> ApiEndpoints::posOrderSplits(const QString& id)
{
    return fill(u"pos/orders/{}/splits", {id});
}
std::optional<QString> ApiEndpoints::posOrderSplitPay(const QString& id, const QString& splitId)
{
    return fill(u"pos/orders/{}/splits/{}/pay", {id, splitId});
}
std::optional<QString> ApiEndpoints::posOrderDeliveredCopy(const QString& id)
{
    return fill(u"pos/orders/{}/delivered-copy", {id});
}
std::optional<QString> ApiEndpoints::workflowOrderById(const QString& id)
{
    return fill(u"workflow/orders/{}", {id});
}
std::optional<QString> ApiEndpoints::workflowOrderStatus(const QString& id)
{
    return fill(u"workflow/orders/{}/status", {id});
}
std::optional<QString> ApiEndpoints::workflowOrderHold(const QString& id)
{
    return fill(u"workflow/order-holds/{}", {id});
}
std::optional<QString> ApiEndpoints::orderNotificationById(const QString& id)
{
    return fill(u"realtime/order-notifications/{}", {id});
}
std::optional<QString> ApiEndpoints::productById(const QString& id)
{
    return fill(u"products/{}", {id});
}
std::optional<QString> ApiEndpoints::promoCodeById(const QString& id)
{
    return fill(u"promo-codes/{}", {id});
}
std::optional<QString> ApiEndpoints::wasteById(const QString& id)
{
    return fill(u"wastes/{}", {id});
}
std::optional<QString> ApiEndpoints::wastesFromOrderPreview(const QString& id)
{
    return fill(u"wastes/from-order/{}/preview", {id});
}
std::optional<QString> ApiEndpoints::supplierDemandById(const QString& id)
{
    return fill(u"supplier-demands/{}", {id});
}
std::optional<QString> ApiEndpoints::customerById(const QString& id)
{
    return fill(u"customers/{}", {id});
}
std::optional<QString> ApiEndpoints::customerDetail(const QString& id)
{
    return fill(u"customers/{}/detail", {id});
}
std::optional<QString> ApiEndpoints::customerOrders(const QString& id)
{
    return fill(u"customers/{}/orders", {id});
}
std::optional<QString> ApiEndpoints::customerSettlements(const QString& id)
{
    return fill(u"customers/{}/settlements", {id});
}
std::optional<QString> ApiEndpoints::loyaltyCustomerDetail(const QString& id)
{
    return fill(u"loyalty/customers/{}", {id});
}
std::optional<QString> ApiEndpoints::loyaltyCustomerTransactions(const QString& id)
{
    return fill(u"loyalty/customers/{}/transactions", {id});
}
std::optional<QString> ApiEndpoints::loyaltySettingsBusiness(const QString& id)
{
    return fill(u"loyalty/settings/business/{}", {id});
}
std::optional<QString> ApiEndpoints::creditBookById(const QString& id)
{
    return fill(u"credit-books/{}", {id});
}
std::optional<QString> ApiEndpoints::creditBookSettlements(const QString& id)
{
    return fill(u"credit-books/{}/settlements", {id});
}
std::optional<QString> ApiEndpoints::vendorById(const QString& id)
{
    return fill(u"vendors/{}", {id});
}
std::optional<QString> ApiEndpoints::vendorDetail(const QString& id)
{
    return fill(u"vendors/{}/detail", {id});
}
std::optional<QString> ApiEndpoints::vendorPayments(const QString& id)
{
    return fill(u"vendors/{}/payments", {id});
}
std::optional<QString> ApiEndpoints::vendorPurchaseEvents(const QString& id)
{
    return fill(u"vendors/{}/purchase-events", {id});
}
std::optional<QString> ApiEndpoints::vendorPurchaseEventDetail(const QString& id, const QString& eventId)
{
    return fill(u"vendors/{}/purchase-events/{}", {id, eventId});
}
std::optional<QString> ApiEndpoints::restaurantTableById(const QString& id)
{
    return fill(u"restaurant-tables/{}", {id});
}
std::optional<QString> ApiEndpoints::restaurantTableReleaseById(const QString& id)
{
    return fill(u"restaurant-tables/{}/release", {id});
}
std::optional<QString> ApiEndpoints::reservationById(const QString& id)
{
    return fill(u"reservations/{}", {id});
}
std::optional<QString> ApiEndpoints::tableQrTokenForTable(const QString& id)
{
    return fill(u"table-qr/tokens/table/{}", {id});
}
std::optional<QString> ApiEndpoints::tableQrTokenRegenerate(const QString& id)
{
    return fill(u"table-qr/tokens/table/{}/regenerate", {id});
}
std::optional<QString> ApiEndpoints::publicTableQrBootstrap(const QString& id)
{
    return fill(u"public/table-qr/{}/bootstrap", {id});
}
std::optional<QString> ApiEndpoints::publicTableQrOrders(const QString& id)
{
    return fill(u"public/table-qr/{}/orders", {id});
}
std::optional<QString> ApiEndpoints::attendanceById(const QString& id)
{
    return fill(u"attendances/{}", {id});
}
std::optional<QString> ApiEndpoints::leaveById(const QString& id)
{
    return fill(u"leaves/{}", {id});
}
std::optional<QString> ApiEndpoints::leaveBalanceById(const QString& id)
{
    return fill(u"leave-balances/{}", {id});
}
std::optional<QString> ApiEndpoints::shiftById(const QString& id)
{
    return fill(u"shifts/{}", {id});
}
std::optional<QString> ApiEndpoints::payrollById(const QString& id)
{
    return fill(u"payrolls/{}", {id});
}
std::optional<QString> ApiEndpoints::expenseById(const QString& id)
{
    return fill(u"expenses/{}", {id});
}
std::optional<QString> ApiEndpoints::shippingAddressById(const QString& id)
{
    return fill(u"shipping-addresses/{}", {id});
}
std::optional<QString> ApiEndpoints::favouriteBusinessesByUser(const QString& id)
{
    return fill(u"favourite-businesses/{}", {id});
}
std::optional<QString> ApiEndpoints::favouriteBusinessItems(const QString& id)
{
    return fill(u"favourite-businesses/{}/items", {id});
}
std::optional<QString> ApiEndpoints::favouriteBusinessItem(const QString& id, const QString& itemId)
{
    return fill(u"favourite-businesses/{}/items/{}", {id, itemId});
}
std::optional<QString> ApiEndpoints::leadById(const QString& id)
{
    return fill(u"leads/{}", {id});
}
std::optional<QString> ApiEndpoints::leadStatusById(const QString& id)
{
    return fill(u"leads/{}/status", {id});
}
std::optional<QString> ApiEndpoints::appConfigById(const QString& id)
{
    return fill(u"app-configs/{}", {id});
}
std::optional<QString> ApiEndpoints::documentById(const QString& id)
{
    return fill(u"documents/{}", {id});
}
std::optional<QString> ApiEndpoints::documentShare(const QString& id)
{
    return fill(u"documents/{}/share", {id});
}
std::optional<QString> ApiEndpoints::documentDownload(const QString& id)
{
    return fill(u"documents/{}/download", {id});
}
std::optional<QString> ApiEndpoints::docxTemplateGenerate(const QString& id)
{
    return fill(u"docx-templates/{}/generate", {id});
}
std::optional<QString> ApiEndpoints::generateInvoicePdf(const QString& id)
{
    return fill(u"document-generation/invoice/{}", {id});
}
std::optional<QString> ApiEndpoints::generateQuotationPdf(const QString& id)
{
    return fill(u"document-generation/quotation/{}", {id});
}
std::optional<QString> ApiEndpoints::recurringSchedulePause(const QString& id)
{
    return fill(u"recurring-schedules/{}/pause", {id});
}
std::optional<QString> ApiEndpoints::recurringScheduleResume(const QString& id)
{
    return fill(u"recurring-schedules/{}/resume", {id});
}
std::optional<QString> ApiEndpoints::recurringScheduleRunNow(const QString& id)
{
    return fill(u"recurring-schedules/{}/run-now", {id});
}
std::optional<QString> ApiEndpoints::customerReachGroupById(const QString& id)
{
    return fill(u"customer-reach/groups/{}", {id});
}
std::optional<QString> ApiEndpoints::customerReachGroupAddMembers(const QString& id)
{
    return fill(u"customer-reach/groups/{}/members/add", {id});
}
std::optional<QString> ApiEndpoints::customerReachGroupRemoveMembers(const QString& id)
{
    return fill(u"customer-reach/groups/{}/members/remove", {id});
}
std::optional<QString> ApiEndpoints::customerReachCampaignById(const QString& id)
{
    return fill(u"customer-reach/campaigns/{}", {id});
}
std::optional<QString> ApiEndpoints::customerReachDeliveryAction(const QString& id, const QString& deliveryId)
{
    return fill(u"customer-reach/campaigns/{}/deliveries/{}/action", {id, deliveryId});
}
std::optional<QString> ApiEndpoints::customerReachNextPendingDelivery(const QString& id)
{
    return fill(u"customer-reach/campaigns/{}/next-pending-delivery", {id});
}
std::optional<QString> ApiEndpoints::waMarketingConversationMessages(const QString& id)
{
    return fill(u"whatsapp-marketing/conversations/{}/messages", {id});
}
std::optional<QString> ApiEndpoints::waMarketingConversationResolve(const QString& id)
{
    return fill(u"whatsapp-marketing/conversations/{}/resolve", {id});
}
std::optional<QString> ApiEndpoints::waMarketingConversationAssign(const QString& id)
{
    return fill(u"whatsapp-marketing/conversations/{}/assign", {id});
}
std::optional<QString> ApiEndpoints::waMarketingContactOptOut(const QString& id)
{
    return fill(u"whatsapp-marketing/contacts/{}/opt-out", {id});
}
std::optional<QString> ApiEndpoints::waMarketingCampaignSend(const QString& id)
{
    return fill(u"whatsapp-marketing/campaigns/{}/send", {id});
}
std::optional<QString> ApiEndpoints::waMarketingCampaignCancel(const QString& id)
{
    return fill(u"whatsapp-marketing/campaigns/{}/cancel", {id});
}
std::optional<QString> ApiEndpoints::waMarketingTemplateSubmit(const QString& id)
{
    return fill(u"whatsapp-marketing/templates/{}/submit", {id});
}
std::optional<QString> ApiEndpoints::waMarketingFlowActivate(const QString& id)
{
    return fill(u"whatsapp-marketing/flows/{}/activate", {id});
}
