// OrderWorkflowBaseController: what every controller that works on the business's orders shares.
//   - The board's tab rows: per channel ("ONLINE", "OFFLINE") a row of top tabs by order kind and,
//     under the selected one, a row of status tabs, built from the tab settings stored for the
//     business and role (else the built-in table) and filtered for the signed-in role.
//   - The current order and the status change that every order screen uses, with its two back-end
//     paths (a point-of-sale mirror through the point-of-sale order call, any other order through
//     the workflow status call).
//   - The receipt print guards, the refund launch and the delivered orders of a sales history.
//
// Permissions are checked for the business the order belongs to: an order of a business the user
// does not work for is refused, whatever the default business allows. The rider's and the
// kitchen's own-step exemption holds only for an order assigned to the signed-in user.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/tab_status.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/order_workflow/order_workflow_screen_port.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

struct OrderStatusTabSet;

// Whether the default business works on its copied orders.
struct OrderDataModeUtils {
    static bool useCopyMode();
    static QString activeModeTag(); // "copy" or "actual"
};

// The board's two-level tabs: per channel ("ONLINE", "OFFLINE") the row of top tabs, the status
// tabs of each top tab, the row shown under the selected top tab, and the two selections.
struct OrderWorkflowTabRows {
    fw::RxList<OnlineOrdersTabTopStatus> onlineTopTabs;
    std::optional<OnlineOrdersTabTopStatus> selectedOnlineTopTab;
    std::map<QString, std::vector<OnlineOrdersTabSecondLevelStatus>> onlineSecondLevelTabsMap;
    fw::RxList<OnlineOrdersTabSecondLevelStatus> onlineSecondLevelTabs;
    std::optional<OnlineOrdersTabSecondLevelStatus> selectedOnlineSecondLevelTab;
    fw::RxList<OfflineOrdersTabTopStatus> offlineTopTabs;
    std::optional<OfflineOrdersTabTopStatus> selectedOfflineTopTab;
    std::map<QString, std::vector<OfflineOrdersTabSecondLevelStatus>> offlineSecondLevelTabsMap;
    fw::RxList<OfflineOrdersTabSecondLevelStatus> offlineSecondLevelTabs;
    std::optional<OfflineOrdersTabSecondLevelStatus> selectedOfflineSecondLevelTab;
};

class OrderWorkflowBaseController : public BaseController, public OrderWorkflowTabRows {
public:
    static inline const QString kChangeStatus = QStringLiteral("ORDERS_CHANGE_STATUS");
    static inline const QString kPrintReceipt = QStringLiteral("ORDERS_PRINT_RECEIPT");
    static inline const QString kRefund = QStringLiteral("ORDERS_REFUND");
    static inline const QString kRefundPerform = QStringLiteral("REFUND_PERFORM");
    static inline const QString kPrintFailed = QStringLiteral("Failed to print receipt. Please try again.");
    static inline const QString kRequestError = QStringLiteral("Error While requesting");

    explicit OrderWorkflowBaseController(std::shared_ptr<OrderWorkflowScreenPort> screen);

    // ---- orders and flags ----
    // Shared, never-changed records (a changed order is a new record), so listing, filtering on a
    // worker and indexing them copies no order.
    fw::RxList<std::shared_ptr<const Order>> workflowOrders;
    std::vector<std::shared_ptr<const Order>> loadedOrders;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isAdminLevelUser{true};
    Order order = Order::empty();
    fw::RxList<QString> receiptPrintingOptions;
    fw::Rx<bool> isPrintingThermalReceipt{false};
    const std::set<QString> adminLevelRoles{QStringLiteral("SUPER_ADMIN"),      QStringLiteral("ADMIN"),
                                            QStringLiteral("STORE_MANAGER"),    QStringLiteral("ASSISTANT_STORE_MANAGER"),
                                            QStringLiteral("SALES_MANAGER"),    QStringLiteral("CASHIER"),
                                            QStringLiteral("INVENTORY_MANAGER")};
    std::function<void()> onSuccess;
    fw::Rx<int> timelineRevision{0};

    // ---- tabs ----
    void initTabsData();
    // The tab rows of the signed-in user's role, from the stored tab settings (else the built-in
    // table), each non-empty top row with "All" in front.
    static OrderStatusTabSet signedInUserTabs();
    // The stored tab settings of the default business and role: channel → top-tab entries.
    static jsonio::Object loadOrderTabsFromPrefs();
    static QString orderTabsPrefsKey();
    static OnlineOrdersTabTopStatus getOnlineOrdersTabTopStatus(const fw::RxList<OnlineOrdersTabTopStatus>& row,
                                                                const QString& value);
    static OfflineOrdersTabTopStatus getOfflineOrdersTabTopStatus(const fw::RxList<OfflineOrdersTabTopStatus>& row,
                                                                  const QString& value);
    // The channel a notification's order type opens the board on.
    static QString resolveWorkflowOrderType(const QString& orderType);
    static QString resolveOrderWorkflowBusinessId(const Order& order);
    QCoro::Task<void> setBusinessAsDefault(QString businessId);

    // ---- status change ----
    QCoro::Task<void> changeStatus(TabStatus target, User assignee);
    void notifyOrderTimelineChanged();

    // ---- printing and refunds ----
    bool canPrintThermalReceipt() const;
    bool canPrintGuestThermalReceipt() const;
    bool canPrintKitchenThermalReceipt() const;
    bool canPrintPackagingThermalReceipt() const;
    bool isOrderDeliveredForPrintLock() const;
    QCoro::Task<void> printGuestThermalReceipt();
    QCoro::Task<void> printKitchenThermalReceipt();
    QCoro::Task<void> printPackagingThermalReceipt();
    void resetReceiptPrintingOptionsForStatusDialog();
    bool canPerformRefund() const;
    // The refusal text configured for the refund tasks in `target`'s business; none when neither has one.
    std::optional<QString> refundPermissionErrorMessage(const Order& target) const;
    QCoro::Task<void> launchRefundWizard(Order target, std::function<void()> onRefunded);

    // The business `order` belongs to, when the signed-in user works for it.
    static std::optional<Business> businessOfOrder(const Order& order);

protected:
    void onInit() override;
    OrderWorkflowScreenPort& screen() const { return *m_screen; }
    // Ends a successful change: the success toast, the board refresh unless this change announced
    // it already, then the screen closes (or `onSuccess` runs).
    void navigateToDashboard(const jsonio::JsonMap& extraBackResult = {}, bool alreadyAnnounced = false);

private:
    bool mayChangeStatus(const QString& target, const Business& business) const;
    QCoro::Task<void> applyPosOrderStatusChange(QString target, User assignee);
    QCoro::Task<void> executeThermalReceiptPrint(ReceiptStation station);
    void completeOrderStatusChangeUi();
    void runStatusChangeNotificationsInBackground(const Order& changed, const QString& target);
    void refuse(const QString& taskId, const Business& business) const;

    std::shared_ptr<OrderWorkflowScreenPort> m_screen;
};
