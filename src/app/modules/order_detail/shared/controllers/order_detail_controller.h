// The staff order detail's controller, one class for both sizes: the mobile screen's
// (OrderDetailMobController) and the desktop side panel's (OrderDetailWebRightPanelController).
// It holds the order shown and everything the screens show of it, loads what the order itself
// does not carry (the refund record, the customer's earlier orders, the loyalty points, the
// business's staff) and runs the status actions.
//
// Safety rules it keeps for both sizes alike:
//   - every status action, rejection, assignment and refund passes one permission gate first, for
//     the business the order belongs to, before anything is sent;
//   - nothing of a change (status, person, rejection reason) is written onto the order before the
//     back end accepted it: a refused change leaves the order as it was;
//   - every reply is applied only to the order it was asked for: showing another order drops the
//     replies still due for the previous one, and per-order state starts afresh;
//   - a customer counts as verified only when the back end said so.
#pragma once

#include "app/core/config/order_status_options.h"
#include "app/core/constants/app_enums.h"
#include "app/models/drop_down.h"
#include "app/models/refund_model.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_ports.h"
#include "app/theme/status_colors.h"
#include "framework/request_guard.h"

#include <QtGui/QColor>

#include <memory>
#include <optional>

// The options an opener sets; an unset one keeps its value (desktop) or takes the route's.
struct OrderDetailOptions {
    std::optional<bool> showCurrentState;
    std::optional<bool> enableStatusChange;
    std::optional<bool> enablePersonAssignment;
    std::optional<bool> showCustomerVerification;
    std::optional<bool> enableMapNavigation;
    std::optional<bool> enableContactCustomer;
    std::optional<bool> enableDownload;
    std::optional<bool> fromRefund;
};

class OrderDetailController : public OrderWorkflowBaseController {
public:
    enum class Layout { Mobile, Desktop };

    static inline const QString kSelectOption = QStringLiteral("Please select an option and then proceed");
    static inline const QString kPartialNoModify = QStringLiteral("Partial/Advance payment order can not be modified");
    static inline const QString kRiderNotCheckedIn =
        QStringLiteral("Cannot assign order. Rider must be checked in to receive orders.");
    static inline const QString kVerifyFirst = QStringLiteral("Please verify customer and then proceed");

    OrderDetailController(Layout layout, std::shared_ptr<OrderWorkflowScreenPort> screen,
                          std::shared_ptr<OrderDetailDialogs> dialogs, std::any routeArguments = {});

    Layout layout() const { return m_layout; }

    // ---- shown state ----
    bool fromRefund = false;
    fw::Rx<QString> orderTitle;
    fw::Rx<QString> statusButtonLabel;
    fw::Rx<QString> customerName;
    fw::Rx<QString> customerPhone;
    fw::Rx<int> selectedProductsRevision{0}; // raised whenever the lines are replaced
    std::vector<Product> products;
    std::vector<Deal> deals;
    fw::Rx<QString> specialInstruction;
    fw::Rx<QString> reference;
    fw::RxList<OrderStatusOption> quickStatusOptions;
    fw::Rx<bool> useQuickActions{false};
    fw::Rx<bool> showStatusChange{false};
    fw::Rx<bool> verificationConfirmed{false};
    fw::Rx<bool> customerVerified{false};
    QString currentStatus;
    fw::Rx<QColor> stateBackgroundColor{status_colors::goodFill()};
    fw::Rx<QColor> stateDotColor{status_colors::goodDot()};
    fw::Rx<QColor> stateTextColor{status_colors::goodText()};
    fw::Rx<QString> currentStateLabel;
    fw::Rx<QString> rejectionReason;
    fw::Rx<QString> selectedRejectionReasonId;
    std::vector<DropDown> rejectionReasons;
    fw::Rx<QString> refundReason;
    std::vector<DropDown> refundReasons;
    std::optional<RefundModel> refundDetail;
    fw::Rx<int> refundRevision{0}; // raised whenever refundDetail is set or cleared
    fw::Rx<bool> showActivityCard{false};
    fw::Rx<bool> showCurrentState{false};
    fw::Rx<int> orderRevision{0}; // raised whenever another order (or the same one again) is shown
    // Loyalty points of the order shown: earned and used, from the customer's ledger.
    fw::Rx<int64_t> pointsEarned{0};
    fw::Rx<int64_t> pointsRedeemed{0};
    fw::Rx<bool> isLoadingLoyalty{false};

    // ---- dialog selection ----
    User selectedPreparingPerson, selectedPackagingPerson, selectedOrderTaker, selectedDeliveryPerson;
    fw::Rx<QString> selectedChangeStatusTo;
    std::optional<OrderStatusOption> selectedAssignmentOption;
    std::optional<OrderStatusOption> selectedRadioOption;
    fw::Rx<QString> selectedAssigneeName;

    // ---- workflow users ----
    User superAdminUser;
    std::vector<User> linkedUsers;
    User receiverUser;

    // ---- options ----
    bool enableStatusChange = true;
    bool enablePersonAssignment = true;
    bool showCustomerVerification = true;
    bool enableMapNavigation = true;
    bool enableContactCustomer = true;
    bool enableDownload = false;
    // The A4 invoice: offered on the desktop panel, and on the phone screen when its opener asks.
    fw::Rx<bool> isSharingOrder{false};
    bool canDownloadInvoice() const;
    QCoro::Task<void> shareOrDownloadOrder();

    // ---- giving the controller its order ----
    // With `order` the opener's order is shown; without it the route's "order" (or the empty
    // order). Completes when the order's values are set.
    QCoro::Task<void> initializeOrder(std::optional<Order> order = std::nullopt, OrderDetailOptions options = {});
    QCoro::Task<void> setValues();
    void setSelectedProducts();
    QCoro::Task<void> getSuperAdminAndLinkedUsers();
    StatusConfig getStatusConfigForLog(const QString& status) const;
    void toggleActivityCard();
    std::vector<OrderStatusEntry> filterDataByStatusAndRole(const QString& status, const QString& role) const;

    // ---- status actions ----
    QCoro::Task<void> handleChangingOrderStatus();
    // A quick action runs only while it is one of the actions of the order's current status and
    // no other change is on its way: a button left from before the last change does nothing.
    QCoro::Task<void> handleQuickStatusOption(OrderStatusOption option);
    // Whether a status change is on its way (from its first question to the back end's answer).
    bool isChangingStatus() const { return m_changingStatus; }
    // The change-status dialog: opening resets the selection; the chips call these.
    void prepareChangeStatusDialog();
    void chooseRadioOption(const OrderStatusOption& option);
    void chooseAssignmentOption(const OrderStatusOption& option);
    QCoro::Task<void> selectPerson(QString picker);
    // Save of the change-status dialog: true when the dialog may close (the change has then
    // been started); false after a message, with the dialog left open.
    QCoro::Task<bool> saveChangeStatusDialog(OrderStatusEntry entry);
    // The rejection reason dialog.
    void chooseRejectionReason(const QString& id);
    bool saveReasonDialog();
    // Acceptance: at once when the customer is verified, else through the verification dialog.
    QCoro::Task<void> handleAcceptOrder();
    void toggleVerificationConfirmed();
    bool saveVerificationDialog();

    // ---- contact ----
    // A phone number fit to call: digits with an optional leading "+", spaces and dashes
    // dropped; empty when the text is none.
    static QString dialablePhone(const QString& text);
    bool canCallCustomer() const;
    void contactToCustomer();
    void navigateToMap();
    // Whether the signed-in user holds the task for the order's business (no message).
    bool mayUse(const QString& taskId) const;

    // The order's changes reach the host (a board reloads its listing); the panel runs it after
    // each accepted change.
    std::function<void(const Order&)> onOrderChanged;

protected:
    void onReady() override;
    void onClose() override;

private:
    // The permission gate: the task for the business the order belongs to; a refusal shows the
    // task's own text or "Operation not allowed". Nothing is sent before it allowed.
    bool permitted(const QString& taskId);
    static QString taskForAction(const QString& target, const QString& roleFunction);
    // Carries a change out: the status call, and only on its success the order takes the
    // change (and `reasonCode`); a refused change leaves the order untouched.
    QCoro::Task<void> commit(TabStatus status, User assignee, std::optional<QString> reasonCode = std::nullopt);
    QCoro::Task<void> commitOnce(TabStatus status, User assignee, std::optional<QString> reasonCode);
    QCoro::Task<void> commitOption(OrderStatusOption option, QString fallbackTarget);
    // What a chosen option does: accept, the rejection reasons, a modification, or a change to
    // its status (`fallbackTarget` when it names none).
    QCoro::Task<void> runOption(OrderStatusOption option, QString fallbackTarget);
    QCoro::Task<bool> assignmentReady(const OrderStatusOption& option);
    User firstPickedPerson() const;
    void onStatusChangeSuccess();
    QCoro::Task<void> loadVerification(fw::RequestGuard::Ticket ticket);
    QCoro::Task<void> loadRefundDetail(fw::RequestGuard::Ticket ticket);
    QCoro::Task<void> loadLoyalty(fw::RequestGuard::Ticket ticket);
    void resetPerOrderState();
    void loadReasons();
    // The order shown, read again from its store (the realtime channel was down, so a change
    // made meanwhile reached nobody); kept as shown when the read fails or another order is
    // shown by the time it answers.
    QCoro::Task<void> readOrderAgain();

    Layout m_layout;
    std::shared_ptr<OrderDetailDialogs> m_dialogs;
    std::any m_routeArguments;
    fw::RequestGuard m_orderGuard{this};
    fw::RequestGuard m_usersGuard{this};
    bool m_reasonsLoaded = false;
    bool m_changingStatus = false;
    fw::Subscription m_catchUp;
};

class OrderDetailMobController final : public OrderDetailController {
public:
    OrderDetailMobController(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<OrderDetailDialogs> dialogs,
                             std::any routeArguments)
        : OrderDetailController(Layout::Mobile, std::move(screen), std::move(dialogs), std::move(routeArguments))
    {}
};

class OrderDetailWebRightPanelController final : public OrderDetailController {
public:
    OrderDetailWebRightPanelController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                       std::shared_ptr<OrderDetailDialogs> dialogs)
        : OrderDetailController(Layout::Desktop, std::move(screen), std::move(dialogs))
    {}
};
