// The credit book of the signed-in business: the customers who owe it money on credit (or, under
// "Zero Payment", those who settled), one customer's summary beside the list with its settlements
// and the part-paid orders behind it, a settlement recorded against the balance, and the
// customer's statement exported as a PDF.
#pragma once

#include "app/models/business.h"
#include "app/models/customer_orders.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/listing.h"

#include <optional>
#include <vector>

class CreditBookController : public BaseController {
public:
    explicit CreditBookController(Business business);
    ~CreditBookController() override;

    // Tab: the balance filter, "DUE_PAYMENT" or "ZERO_PAYMENT".
    fw::Listing<CustomerOrders> summaries;
    fw::Rx<QString> receivingAmountText{QStringLiteral("---")};

    // The detail panel: the selected summary (none: the placeholder), its linked orders, and
    // which tab shows (0 settlements, 1 orders).
    fw::Rx<std::optional<CustomerOrders>> selected;
    fw::Rx<std::vector<Order>> linkedOrders;
    fw::Rx<bool> isLoadingOrders{false};
    fw::Rx<int> detailTab{0};
    fw::Rx<bool> isExportingPdf{false};
    // Where the last statement was saved.
    fw::Rx<QString> lastStatementPath;

    // The settlement sheet's amount: digits only.
    fw::FormField settlementAmount;

    const Business& business() const { return m_business; }
    QString title() const;
    // Only the creditor records a settlement, and only on an open balance.
    bool canRecordSettlement() const;

    QCoro::Task<void> selectRow(CustomerOrders row);
    void clearSelection();
    // Opens the sheet after the right is checked; a confirmed amount is sent and the list reloads.
    QCoro::Task<void> recordPayment();
    // Checks the amount against the balance and sends it; the updated summary replaces the
    // selected one. Answers whether it was recorded.
    QCoro::Task<bool> performSettlement(int64_t amount);
    QCoro::Task<void> exportStatementPdf();

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<CustomerOrders>> page(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> loadLinkedOrders(QString summaryId);
    // The sheet's Confirm: the typed amount, or nothing (and a toast) to keep the sheet open.
    QCoro::Task<std::optional<int64_t>> confirmedAmount();

    Business m_business;
    // One key per settlement attempt: a retry of the same amount on the same summary after a lost
    // reply reuses it, so the back end records the payment once; another amount or summary, or a
    // recorded one, starts a new key.
    QString m_settlementKey;
    QString m_settlementKeyBody;
    int m_selection = 0; // a reply for an earlier selection never replaces a later one
};
