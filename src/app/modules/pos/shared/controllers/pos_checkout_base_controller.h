// The checkout of a point-of-sale sale, shared by the desktop and mobile point of sale: the checks
// before checkout, the guest order and the payment mode, the order number (preview, allocation
// for a hold, the number placement returns), the status chosen for the new order with its status
// log, and the placement of the order at the back end, exactly once.
//
// It works on the order in progress that its host hands it and reaches the host only through
// PosCheckoutHost and draws the split bill sheets only through PosSplitBillSheets; the back end is
// reached through the point-of-sale order, cart and business APIs.
#pragma once

#include "app/core/config/order_status_options.h"
#include "app/core/pos/pos_settings.h"
#include "app/core/utils/pos_order_placement.h"
#include "app/models/order_parties.h"
#include "app/models/pos_cart.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"
#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct Order;

// What the checkout needs of the screen that hosts it and of the session.
class PosCheckoutHost {
public:
    virtual ~PosCheckoutHost() = default;

    // The order in progress, and the order as it was when it was opened for modification (an
    // empty id when the sale is new).
    virtual Order& currentOrder() = 0;
    virtual const Order& orderBeforeModification() const = 0;
    virtual const User& signedInUser() const = 0;
    virtual QString defaultBusinessId() const = 0;
    virtual bool hasTaskPermission(const QString& taskId) const = 0;
    // The business's refusal text for the task, empty when it has none.
    virtual QString taskRefusalText(const QString& taskId) const = 0;

    // The screen's own fields and steps.
    virtual QString specialInstructionText() const = 0;
    virtual QString referenceText() const = 0;
    // The table check of the order (a message when the order may not go on), given whether a
    // table is mandatory.
    virtual QString tableCheckMessage(const Order& order, bool tableMandatory) const = 0;
    // The business's point-of-sale switches, read afresh on every call, and its credit book flag.
    virtual PosSettings posSettings() const = 0;
    virtual bool creditBookEnabled() const = 0;
    // The status dialog over the offered entries, drawn on the controller's dialog state and
    // confirmed through confirmStatusSelection(): the target status it gave, or nothing when the
    // dialog was closed.
    virtual QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) = 0;
    // Copies the picked customer into the receiver and rebuilds the cart's products from the
    // selected items.
    virtual void prepareOrderForPlacement() = 0;
    // The first stock refusal for the cart's products, counted per product across all its lines;
    // empty when the stock allows the sale.
    virtual QString firstCartBlockMessage(const Order& order) const = 0;
    virtual void showCartValidationFailure(const PosCartValidation& validation) = 0;
    // Deletes the held copy of a placed order; an error text when that failed.
    virtual QCoro::Task<std::optional<QString>> deleteHeldCopy(QString holdId) = 0;
};

class PosCheckoutBaseController : public fw::Controller {
public:
    static inline const QString kFullPayment = QStringLiteral("FULL_PAYMENT");
    static inline const QString kPartialPayment = QStringLiteral("PARTIAL_PAYMENT");

    // How long a held copy that could not be deleted after its order was placed waits before
    // the next attempt.
    static constexpr fw::Millis kHoldDeletionRetry{30000};
    // How long a press of Checkout waits for the next order number before it goes on without it
    // (the back end gives the sale its number when it is placed).
    static constexpr fw::Millis kOrderNumberWithin{4000};
    static inline const QString kLoadingText = QStringLiteral("Loading…");

    PosCheckoutBaseController(PosCheckoutHost& host, std::shared_ptr<PosSplitBillSheets> splitSheets,
                              PosOrderPlacement placement = PosOrderPlacement());
    ~PosCheckoutBaseController() override;

    fw::Rx<QString> orderNumberDisplay;
    int64_t orderSerial = -1;
    fw::Rx<bool> isCheckoutEnabled{true};
    // What a press of Checkout is waiting for, shown on the button at once: kLoadingText while the
    // order number is fetched; empty while nothing runs (the placement has the loader overlay).
    fw::Rx<QString> busyText;
    fw::Rx<bool> guestOrderSelected{false};
    fw::FormField guestAmountController;
    fw::Rx<bool> createSeparateCopy{false};
    fw::Rx<bool> isSplitBillConfigured{false};
    fw::Rx<QString> splitBillSummary;
    fw::Rx<QString> selectedPaymentMode{kFullPayment};
    fw::FormField advanceAmountController;
    fw::Rx<QString> selectedOrderType;
    std::function<void()> onOrderPlaced;

    // Order type and table.
    bool showPosDineInOption() const;
    bool showPosTakeAwayOption() const;
    bool showPosDeliveryOption() const;
    void ensureSelectedOrderTypeAllowed();
    bool isPosTableSelectionMandatory() const;
    bool isPosDineInSelected() const;

    // Guest order, payment mode and split bill.
    bool showPartialPaymentOption() const;
    bool canUsePartialPayment() const;
    bool isPartialPaymentSelected() const { return selectedPaymentMode.value() == kPartialPayment; }
    void applyPartialPaymentSelection(bool partial);
    void togglePartialPayment();
    bool canUseSplitBill() const;
    bool showSplitBillSection() const;
    void syncSplitBillEligibility();
    void syncSplitBillUiFromCurrentOrder();
    void syncGuestOrderUiFromCurrentOrder();
    void toggleGuestOrder();
    void applyGuestOrderSelection(bool selected);
    bool applyGuestOrderFieldsFromUi();
    void resetGuestOrderUi();

    void clearSplitBillConfig();
    // The set-up sheet for the order: refused unless the split section may be shown; a placed
    // order saves its split on the back end, a new one takes the confirmed split into its keys.
    QCoro::Task<> openSplitBillConfigurator();
    // The collect sheet of the placed order; refused while the order is not placed.
    QCoro::Task<> openSplitBillPayments();

    // The checks of the order before checkout; the first failing one is shown and wins.
    bool validateOrderBeforeCheckout();
    QCoro::Task<> handleCheckoutClicked();
    // A checkout started by a press is still under way (numbering, dialog or placement).
    bool checkoutRunning() const { return m_checkoutRunning; }
    QCoro::Task<> selectPaymentMode();
    QCoro::Task<> proceedOrder();

    // Order numbers.
    QCoro::Task<> getNewOrderNumber(bool proceedToCheckout = false);
    QCoro::Task<bool> ensureOrderNumberAllocatedForHold();

    // The status dialog's state: reset when the dialog opens, set as the cashier picks an option
    // and a person, and checked at confirm, which gives the target status (or shows why not).
    fw::Rx<QString> selectedStatus;
    std::optional<OrderStatusOption> selectedRadioOption;
    std::optional<OrderStatusOption> selectedAssignmentOption;
    fw::Rx<QString> selectedPersonLabel;
    User selectedPreparingPerson;
    User selectedPackagingPerson;
    User selectedDeliveryPerson;
    User selectedOrderTakerPerson;
    void resetStatusDialog();
    void chooseStatusOption(const OrderStatusOption& option);
    void chooseAssignmentOption(const OrderStatusOption& option);
    // `picker` is the option's "selectRoleFromFunction" ("selectPreparingPerson", ...).
    void pickPerson(const QString& picker, const User& person);
    // Whether the user may change an order's status; when not, the refusal is told and false
    // answered (the phone's status dialog asks before it opens).
    bool statusChangeAllowed();
    std::optional<QString> confirmStatusSelection(const OrderStatusEntry& entry);
    std::optional<OrderAssignedPersonInfo> getAssignedPersonInfo(const QString& status) const;

    // Status and placement.
    QCoro::Task<> createInvoiceAndSend();
    QCoro::Task<> changeStatus(QString targetStatus);
    void handleOrderSuccess();
    void resetOrderSuccessPopupFlag();
    bool orderSuccessHandled() const { return m_orderSuccessHandled; }
    // Held copies of placed orders whose deletion failed; they are tried again until it succeeds,
    // kept on this computer so that leaving the till or a restart does not forget them.
    QStringList pendingHoldDeletions() const { return m_pendingHoldDeletions; }
    // Takes up the deletions kept for the default business by an earlier till or run, trying
    // them at once. The host calls it when its screen is ready.
    void resumeHeldCopyDeletions();
    // The key of a placement whose outcome is not settled yet; empty when none.
    QString pendingIdempotencyKey() const { return m_placement.pendingKey(); }

    // The status-option entries offered to the signed-in user for a new point-of-sale order.
    static std::vector<OrderStatusEntry> entriesForRole(const QString& role);

private:
    QString businessIdForSequence() const;
    void refuse(const QString& taskId);
    void showOrderNumber(int64_t number);
    QCoro::Task<bool> runPlacementGate(Order& attempt);
    QCoro::Task<> runCheckout();
    void scheduleHoldDeletionRetry();
    QCoro::Task<> retryHoldDeletions();
    void keepHeldCopyForDeletion(const QString& businessId, const QString& holdId);

    PosCheckoutHost& m_host;
    QStringList m_pendingHoldDeletions;
    QString m_heldCopiesBusiness; // whose kept deletions m_pendingHoldDeletions holds
    fw::Timer m_holdDeletionRetry;
    bool m_checkoutRunning = false;
    std::shared_ptr<PosSplitBillSheets> m_splitSheets;
    PosOrderPlacement m_placement;
    bool m_orderSuccessHandled = false;
};
