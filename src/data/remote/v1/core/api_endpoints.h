// Versioned resource paths that carry a record id, relative to the typed client's base address.
// Every id is percent-encoded as one path segment; an id that is blank, "." or "..", or holds a
// control character, gives no path at all, so the caller fails its guard before sending.
#pragma once

#include <QtCore/QString>

#include <initializer_list>
#include <optional>

class ApiEndpoints {
public:
    // `pattern` with each "{}" replaced by the next id, percent-encoded as one segment; none when
    // an id is unsafe or the ids do not match the markers.
    static std::optional<QString> fill(QStringView pattern, std::initializer_list<QStringView> ids);

    static std::optional<QString> businessById(const QString& id);
    static std::optional<QString> businessSequencePeek(const QString& id);
    static std::optional<QString> businessSequenceAllocate(const QString& id);
    static std::optional<QString> businessReviewContextById(const QString& id);
    static std::optional<QString> businessDayById(const QString& id);
    static std::optional<QString> businessDayClose(const QString& id);
    static std::optional<QString> systemAdminBusinessStatistics(const QString& id);
    static std::optional<QString> userById(const QString& id);
    static std::optional<QString> userPhoneById(const QString& id);
    static std::optional<QString> roleById(const QString& id);
    static std::optional<QString> platformTeamMemberRole(const QString& id);
    static std::optional<QString> posOrderById(const QString& id);
    static std::optional<QString> posOrderRefund(const QString& id);
    static std::optional<QString> posOrderSplits(const QString& id);
    static std::optional<QString> posOrderSplitPay(const QString& id, const QString& splitId);
    static std::optional<QString> posOrderDeliveredCopy(const QString& id);
    static std::optional<QString> workflowOrderById(const QString& id);
    static std::optional<QString> workflowOrderStatus(const QString& id);
    static std::optional<QString> workflowOrderHold(const QString& id);
    static std::optional<QString> orderNotificationById(const QString& id);
    static std::optional<QString> productById(const QString& id);
    static std::optional<QString> promoCodeById(const QString& id);
    static std::optional<QString> wasteById(const QString& id);
    static std::optional<QString> wastesFromOrderPreview(const QString& id);
    static std::optional<QString> supplierDemandById(const QString& id);
    static std::optional<QString> customerById(const QString& id);
    static std::optional<QString> customerDetail(const QString& id);
    static std::optional<QString> customerOrders(const QString& id);
    static std::optional<QString> customerSettlements(const QString& id);
    static std::optional<QString> loyaltyCustomerDetail(const QString& id);
    static std::optional<QString> loyaltyCustomerTransactions(const QString& id);
    static std::optional<QString> loyaltySettingsBusiness(const QString& id);
    static std::optional<QString> creditBookById(const QString& id);
    static std::optional<QString> creditBookSettlements(const QString& id);
    static std::optional<QString> vendorById(const QString& id);
    static std::optional<QString> vendorDetail(const QString& id);
    static std::optional<QString> vendorPayments(const QString& id);
    static std::optional<QString> vendorPurchaseEvents(const QString& id);
    static std::optional<QString> vendorPurchaseEventDetail(const QString& id, const QString& eventId);
    static std::optional<QString> restaurantTableById(const QString& id);
    static std::optional<QString> restaurantTableReleaseById(const QString& id);
    static std::optional<QString> reservationById(const QString& id);
    static std::optional<QString> tableQrTokenForTable(const QString& id);
    static std::optional<QString> tableQrTokenRegenerate(const QString& id);
    static std::optional<QString> publicTableQrBootstrap(const QString& id);
    static std::optional<QString> publicTableQrOrders(const QString& id);
    static std::optional<QString> attendanceById(const QString& id);
    static std::optional<QString> leaveById(const QString& id);
    static std::optional<QString> leaveBalanceById(const QString& id);
    static std::optional<QString> shiftById(const QString& id);
    static std::optional<QString> payrollById(const QString& id);
    static std::optional<QString> expenseById(const QString& id);
    static std::optional<QString> shippingAddressById(const QString& id);
    static std::optional<QString> favouriteBusinessesByUser(const QString& id);
    static std::optional<QString> favouriteBusinessItems(const QString& id);
    static std::optional<QString> favouriteBusinessItem(const QString& id, const QString& itemId);
    static std::optional<QString> leadById(const QString& id);
    static std::optional<QString> leadStatusById(const QString& id);
    static std::optional<QString> appConfigById(const QString& id);
    static std::optional<QString> documentById(const QString& id);
    static std::optional<QString> documentShare(const QString& id);
    static std::optional<QString> documentDownload(const QString& id);
    static std::optional<QString> docxTemplateGenerate(const QString& id);
    static std::optional<QString> generateInvoicePdf(const QString& id);
    static std::optional<QString> generateQuotationPdf(const QString& id);
    static std::optional<QString> recurringSchedulePause(const QString& id);
    static std::optional<QString> recurringScheduleResume(const QString& id);
    static std::optional<QString> recurringScheduleRunNow(const QString& id);
    static std::optional<QString> customerReachGroupById(const QString& id);
    static std::optional<QString> customerReachGroupAddMembers(const QString& id);
    static std::optional<QString> customerReachGroupRemoveMembers(const QString& id);
    static std::optional<QString> customerReachCampaignById(const QString& id);
    static std::optional<QString> customerReachDeliveryAction(const QString& id, const QString& deliveryId);
    static std::optional<QString> customerReachNextPendingDelivery(const QString& id);
    static std::optional<QString> waMarketingConversationMessages(const QString& id);
    static std::optional<QString> waMarketingConversationResolve(const QString& id);
    static std::optional<QString> waMarketingConversationAssign(const QString& id);
    static std::optional<QString> waMarketingContactOptOut(const QString& id);
    static std::optional<QString> waMarketingCampaignSend(const QString& id);
    static std::optional<QString> waMarketingCampaignCancel(const QString& id);
    static std::optional<QString> waMarketingTemplateSubmit(const QString& id);
    static std::optional<QString> waMarketingFlowActivate(const QString& id);
};
