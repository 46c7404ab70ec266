// The large-screen customer detail: one customer's figures and charts for a period, the credit
// balance, the customer's orders and the settlements paid against the credit, each a paged and
// searched list, and the recording of a new settlement.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/models/business.h"
#include "app/models/customer_detail.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/request_guard.h"

#include <QtCore/QDateTime>

#include <memory>
#include <optional>

class ControllerDialogs;
namespace fw {
class Navigator;
}

enum class CustomerDetailRangePreset { days30, days90, days365, allTime };

class CustomerDetailWebController : public BaseController {
public:
    CustomerDetailWebController(fw::Navigator* navigator, Business business, QString customerId, int businessUtcOffsetMinutes);
    ~CustomerDetailWebController() override;

    const QString customerId;

    fw::Rx<int> mainTabIndex{0};  // 0 orders, 1 settlements
    fw::Rx<int> detailVersion{0}; // moves with every detail applied
    fw::Rx<bool> isDetailLoading{true};
    fw::Rx<bool> isRefreshing{false};   // a full refresh runs
    fw::Rx<bool> isRangeLoading{false}; // a new period reloads the figures and orders
    fw::Rx<bool> isTabSwitching{false}; // the tab just chosen loads its first page
    fw::Rx<CustomerDetailRangePreset> rangePreset{CustomerDetailRangePreset::days365};
    fw::Listing<CustomerOrderRecord> orders;
    fw::Listing<CustomerSettlementRecord> settlements;

    // The settlement form. Its amount and notes live in the form-field registry as
    // "CustomerAddSettlementDialog" followed by "amount" and "notes", from the dialog's opening to
    // its closing (or this screen's); each opening starts from new, empty ones.
    static inline const QString kSettlementDialog = QStringLiteral("CustomerAddSettlementDialog");
    std::shared_ptr<fw::FormField> settlementAmountInput();
    std::shared_ptr<fw::FormField> settlementNotesInput();
    fw::FormField& settlementAmountField() { return *settlementAmountInput(); }
    fw::FormField& settlementNotesField() { return *settlementNotesInput(); }
    fw::FormField settlementMethodField; // "CASH", "CREDIT_CARD" or "BANK_TRANSFER"
    fw::Rx<bool> isSubmittingSettlement{false};

    const CustomerDetailResponse& detail() const { return m_detail; }
    bool isInitialLoad() const { return m_detail.customer.id.isEmpty(); }
    bool creditBookEnabled() const { return m_business.creditBookEnabled; }
    bool loyaltyEnabled() const { return m_business.loyaltyProgramEnabled; }
    bool canRecordSettlement() const;
    // Which parts show their shape while something loads: the figures and charts, the period
    // tabs, and the Orders/Settlements strip.
    bool showStatsShimmer() const { return isDetailLoading.value() || isRefreshing.value() || isRangeLoading.value(); }
    bool showRangeTabsShimmer() const { return isRangeLoading.value() || isRefreshing.value(); }
    bool showMainTabsShimmer() const
    {
        return isRefreshing.value() || isTabSwitching.value()
            || (isInitialLoad() && orders.loading.value() && settlements.loading.value());
    }
    int64_t remainingMinor() const { return m_detail.creditBook ? m_detail.creditBook->remainingAmountMinor : 0; }

    // The period's ends: the business's calendar days, from the first moment of the first day to
    // the last moment of today; none for all time.
    std::optional<QDateTime> rangeStart() const;
    std::optional<QDateTime> rangeEnd() const;

    // The phone's detail edits and deletes the customer; each closes it with {"result": true} so
    // the list loads its page again. The delete asks through `dialogs`.
    std::shared_ptr<ControllerDialogs> dialogs;
    QCoro::Task<void> updateCustomer(CustomerInfo shown);
    QCoro::Task<void> deleteCustomer(CustomerInfo shown);

    // An order of the list, shown read-only after its lines are loaded: the phone opens the order
    // screen (no status change, assignment, verification or current state; the invoice offered),
    // the large screen shows it in the pop-up with its current state. A record without an id does
    // nothing, and a tap while an order is being opened is ignored.
    QCoro::Task<void> onOrderClick(CustomerOrderRecord record);
    QCoro::Task<void> openOrderDetail(CustomerOrderRecord record);

    QCoro::Task<void> refreshAll();
    QCoro::Task<void> fetchDetail();
    QCoro::Task<void> setRangePreset(CustomerDetailRangePreset preset);
    void onMainTabClicked(int index);

    // Checks before the settlement dialog opens: the right and an outstanding balance. Resets the
    // form: the registry's settlement entries are removed and new ones taken.
    bool prepareSettlement();
    // The dialog closed: its entries leave the registry (unless a newer opening holds them now).
    void closeSettlementForm();
    // Validates and records the settlement; true when it was recorded (the dialog then closes).
    QCoro::Task<bool> submitSettlement();

    // Display cells.
    static QString orderSerialText(const CustomerOrderRecord& order);
    static QString channelText(const QString& channel);
    static QString paymentLabel(const QString& method);

protected:
    void onReady() override;
    void onClose() override;

private:
    // Takes the settlement inputs from the registry when this controller holds none.
    void takeSettlementForm();
    QCoro::Task<fw::ListingPage<CustomerOrderRecord>> orderPage(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<fw::ListingPage<CustomerSettlementRecord>> settlementPage(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> start();
    QCoro::Task<void> switchMainTab(int index);
    // The order of `record` with its lines, or nothing when the record names none or another
    // order is being opened.
    QCoro::Task<std::optional<Order>> completedOrder(const CustomerOrderRecord& record);

    fw::Navigator* m_navigator = nullptr;
    Business m_business;
    int m_offsetMinutes = 0;
    CustomerDetailResponse m_detail;
    fw::RequestGuard m_detailGuard{this};
    // One key per settlement the person means: a resend of the same one after a lost reply is
    // recorded once; another amount, method or note is a new settlement.
    QString m_settlementKey;
    QString m_settlementKeyBody;
    bool m_openingOrder = false;
    RegisteredFormFields m_settlement; // the settlement dialog's amount and notes
};
