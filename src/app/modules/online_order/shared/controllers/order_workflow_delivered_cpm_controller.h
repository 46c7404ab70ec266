// The payment step of a delivery: the staff member confirms how the order was paid (cash, card
// or bank transfer, the totals recomputed for the method's tax rate), attaches receipt images,
// asks for a separate copy, and confirms with "Mark as Delivered".
//
// The step works on its own copy of the order: nothing the user changes here reaches the
// opener's order until the delivery is confirmed, and Cancel leaves it as it was. Confirmation
// hands the edited order back with the result map ("order"), and only once every write of the
// step has succeeded. For an order without a point-of-sale id the step changes the status and
// then writes the order documents itself; when that write fails the status change is kept and a
// retry sends only the documents again.
//
// A dine-in order's bill can be split here. A placed point-of-sale order's split is saved by the
// split sheet itself; any other order carries its split on the working copy, which reaches the
// back end with the order documents on "Mark as Delivered" (and never after Cancel).
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "framework/form_field.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

class ControllerDialogs;
class PosSplitBillSheets;

class OrderWorkflowDeliveredCpmController : public OrderWorkflowBaseController {
public:
    static inline const QString kChangePaymentMethod = QStringLiteral("ORDERS_CHANGE_PAYMENT_METHOD");
    static inline const QString kSyncFailed = QStringLiteral("Order sync failed. Please try again.");
    static inline const QString kTooManyImages = QStringLiteral("Images cannot be more than 3");
    static constexpr int kMaxReceiptImages = 3;
    static inline const QString kSplitBill = QStringLiteral("POS_SPLIT_BILL");
    static inline const QString kSplitOnlyDineIn = QStringLiteral("Split bill is only for dine-in orders.");
    static inline const QString kSplitNeedsPlacedOrder = QStringLiteral("Complete the order before collecting split payments.");
    static inline const QString kGuestAmountInvalid = QStringLiteral("Enter a valid guest amount received (0 or more).");

    using Close = std::function<void(std::optional<jsonio::JsonMap>)>;
    OrderWorkflowDeliveredCpmController(std::shared_ptr<OrderWorkflowScreenPort> screen, Order working, Close close,
                                        std::shared_ptr<ControllerDialogs> dialogs = {});

    QString initialPaymentMethod;
    fw::Rx<QString> orderNumberTitle;
    fw::Rx<QString> subTotalText;
    fw::Rx<QString> initialPaymentText;
    fw::Rx<QString> discountText;
    fw::Rx<QString> deliveryChargesText;
    fw::Rx<bool> showServiceCharge{false};
    fw::Rx<QString> serviceChargeLabel{QStringLiteral("Service Charge")};
    fw::Rx<QString> serviceChargeText;
    fw::Rx<QString> taxLabel;
    fw::Rx<QString> taxAmountText;
    fw::Rx<QString> grandTotalText;
    fw::Rx<QString> customerName;
    fw::Rx<QString> customerPhone;
    fw::Rx<QString> specialInstruction;
    fw::Rx<QString> reference;
    fw::Rx<int> lineCount{0};
    // One text per line of the order: quantity, name, options and the line's amount.
    fw::Rx<QStringList> lineItemTexts;
    fw::Rx<int> selectedPaymentIndex{-1};
    fw::Rx<bool> showReceiptImages{false};
    fw::RxList<QString> receiptImages;
    fw::Rx<bool> copyOrderEnabled{false};
    fw::FormField guestAmountController;
    fw::Rx<bool> printReceiptOnDeliver{false};
    fw::Rx<bool> splitBillActive{false};
    fw::Rx<QString> splitBillProgress;
    fw::Rx<bool> isSubmitting{false};

    // The workflow users of the order's business.
    User superAdminUser;
    std::vector<User> linkedUsers;
    User receiverUser;
    std::optional<QString> posDeliveredCopyDocId;

    // One compact line of the order summary: what was sold, how many and the price of one unit
    // with its options, so that the lines add up to the sub total.
    struct CompactLine {
        int64_t qty = 0;
        QString name;
        int64_t unitPrice = 0;
    };
    // The sold lines of the order: a size with its product's name, one line per size sold.
    static std::vector<CompactLine> compactLines(const Order& order);

    // The order as the step has it now (the working copy).
    const Order& workingOrder() const { return order; }
    static QString paymentCodeAt(int index);
    static int paymentIndexOf(const QString& code);

    void setValues();
    void setPaymentMethod();
    void recalculateDeliveredCpmTotals();
    void refreshCartDisplayFromOrder();
    void onPaymentMethodChange();
    bool canChangePaymentMethodOnDelivered() const;
    bool canPrintReceipt() const;
    bool isDineInOrder() const;
    void addReceiptImage(const QString& reference);
    void handleImageCapture();
    QCoro::Task<void> deleteImage(int index);
    QCoro::Task<void> loadOrderWorkflowUsersForCpm();
    // "Mark as Delivered".
    QCoro::Task<void> handleChangingOrderStatus();
    QCoro::Task<std::optional<jsonio::JsonMap>> finalizeDeliveredFromCpm(bool copy, QString initialMethod, QStringList images);
    // Cancel: the opener gets no result and its order stays as it was.
    void cancel();

    // ---- split bill ----
    void setSplitSheets(std::shared_ptr<PosSplitBillSheets> sheets) { m_splitSheets = std::move(sheets); }
    bool showSplitBillSection() const;
    QCoro::Task<void> refreshSplitBillProgressFromServer();
    std::vector<jsonio::JsonMap> cartLinesForSplitBill() const;
    QCoro::Task<void> openSplitBillConfigurator();
    QCoro::Task<void> openSplitBillPayments();

    // ---- printing ----
    // The A4 invoice of the order as it stands on the step, through the print dialog.
    QCoro::Task<void> printReceiptNow();
    // The guest amount field read for "Mark as Delivered": false (with the toast) when it is not a
    // whole amount from 0 to the order's total.
    bool applyGuestAmountFromCpmUi();

protected:
    void onReady() override;

private:
    QCoro::Task<std::optional<jsonio::JsonMap>> finalizeLegacy(bool copy, QString initialMethod);
    QCoro::Task<bool> writeOrderDocuments(bool copy);
    QCoro::Task<void> runStartReads();
    void finish(std::optional<jsonio::JsonMap> result);
    bool allowed(const QString& task) const;
    // Whether the split bill sheets are here; their absence is logged, not shown.
    bool splitSheetsAtHand() const;

    Close m_close;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<PosSplitBillSheets> m_splitSheets;
    bool m_splitConfiguredHere = false; // a split set up on the working copy, not saved yet
    bool m_statusCommitted = false;     // the legacy status change went through already
    bool m_finished = false;
    // The order's money as recorded under its own payment method: a method chosen and taken back
    // gives these totals again, whatever the business's rates have become since.
    std::optional<Cart> m_recordedCart;
    QString m_recordedMethod;
};
