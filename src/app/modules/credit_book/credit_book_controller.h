// The credit book of the signed-in business: the customers who owe it money on credit (or, under
// "Zero Payment", those who settled), one customer's summary beside the list with its settlements
// and the part-paid orders behind it, a settlement recorded against the balance, and the
// customer's statement exported as a PDF.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/models/customer_orders.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/credit_book/shared/settlement_receipt_upload_mixin.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/listing.h"

#include <memory>
#include <optional>
#include <vector>

// Which screen of the credit book a controller serves: the book of open balances (the desktop
// screen and the phone's home), the phone's history of settled ones, or the phone's screen of one
// customer's summary.
enum class CreditBookScreen { book, history, clientOrders };

struct CreditBookOpening {
    CreditBookScreen screen = CreditBookScreen::book;
    // The phone's screens leave when the right to open them is missing; the desktop screen stays.
    bool leaveOnRefusal = false;
    // Of the client orders screen: the summary shown, whether it was opened from the history (no
    // settlement is offered there) and whether its balance card shows.
    std::optional<CustomerOrders> summary;
    bool fromHistory = false;
    bool topCardVisible = true;
};

class ControllerDialogs;

class CreditBookController : public BaseController, public Refreshable {
public:
    // `dialogs` tells a recorded settlement in the success dialog.
    explicit CreditBookController(Business business, CreditBookOpening opening = {},
                                  std::shared_ptr<ControllerDialogs> dialogs = {});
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
    // The receipt pictures of the settlement being entered.
    SettlementReceiptUploadMixin receipts{*this};

    const Business& business() const { return m_business; }
    CreditBookScreen screen() const { return m_opening.screen; }
    bool topCardVisible() const { return m_opening.topCardVisible; }
    QString title() const;
    // Only the creditor records a settlement, and only on an open balance.
    bool canRecordSettlement() const;

    QCoro::Task<void> selectRow(CustomerOrders row);
    // The phone's lists: the summary read afresh (the listed row when that fails) opens on its own
    // screen; whatever that screen hands back reloads the list from its first page. A tap while a
    // summary is being opened is ignored.
    QCoro::Task<void> openSummary(CustomerOrders row);
    fw::Rx<bool> isOpeningSummary{false};
    // An order of the summary, shown read-only in the pop-up once its lines are loaded (no status
    // change, assignment, verification or current state; the invoice offered). A tap while an
    // order is being opened is ignored.
    QCoro::Task<void> fetchInvoiceDetails(Order order);
    void clearSelection();
    // Opens the sheet after the right is checked; a confirmed amount is sent and the list reloads.
    QCoro::Task<void> recordPayment();
    // Checks the amount against the balance and sends it with its receipts; the updated summary
    // replaces the selected one. Answers whether it was recorded.
    QCoro::Task<bool> performSettlement(int64_t amount, std::vector<StoredObject> attachments = {});
    QCoro::Task<void> exportStatementPdf();
    // The search box's text as typed: the list is asked for again from its first page 450 ms
    // after the last change, never per keystroke.
    void onSearchQueryChanged(const QString& text);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return summaries.reload(); }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<CustomerOrders>> page(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> loadLinkedOrders(CustomerOrders summary);
    // The sheet's Confirm: the typed amount, or nothing (and a toast) to keep the sheet open.
    QCoro::Task<std::optional<int64_t>> confirmedAmount();

    // The start of each screen: its right checked, then its first load.
    QCoro::Task<void> start();
    QCoro::Task<void> refuse(const QString& task);

    Business m_business;
    CreditBookOpening m_opening;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    // One key per settlement attempt: a retry of the same amount on the same summary after a lost
    // reply reuses it, so the back end records the payment once; another amount or summary, or a
    // recorded one, starts a new key.
    QString m_settlementKey;
    QString m_settlementKeyBody;
    int m_selection = 0; // a reply for an earlier selection never replaces a later one
    bool m_openingOrder = false;
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(450)};
};
