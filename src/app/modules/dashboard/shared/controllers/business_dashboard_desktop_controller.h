// The business owner's dashboard on large screens: the chosen period, five KPI cards, eight
// charts, the business header and its two switches ("Store open", "Copy orders").
//
// Loads are current-only: every refresh supersedes the one in flight (its request is cancelled),
// a switch to another business starts a fresh load for it, and closing the dashboard cancels
// what runs, so no reply for an older business, period or screen ever reaches the cards. The
// back end's summary is asked first; when it fails, the period's raw records (and those of the
// previous period, for the growth) are counted here, on a worker thread.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct AdminDashboardSummaryPayload;
namespace dashboard {
struct AggregationResult;
}
namespace remote {
class ApiError;
}
namespace fw {
class CancelToken;
}

class BusinessDashboardDesktopController : public fw::Controller, public BusinessDashboardScreen, public Refreshable {
public:
    using TopLevelFilter = dashboard::PeriodFilter;
    static const std::vector<TopLevelFilter>& topLevelFilters();

    // The tasks that guard the two header switches.
    static inline const QString kStoreOpenTask = QStringLiteral("BUSINESS_TEMPORARY_CLOSURE");
    static inline const QString kCopyOrdersTask = QStringLiteral("BUSINESS_ORDER_DATA_MODE");

    // May the signed-in user perform the task in the default business.
    using TaskPermission = std::function<bool(const QString& taskId)>;
    // Asks before the store is closed to online orders; true to go on.
    using ConfirmClose = std::function<QCoro::Task<bool>()>;

    // The program's permission rule and the question before the store is closed.
    static bool programTaskPermission(const QString& taskId);
    static QCoro::Task<bool> programConfirmStoreClose();

    // Without arguments: the program's permission rule and confirmation dialog.
    explicit BusinessDashboardDesktopController(TaskPermission permission = {}, ConfirmClose confirmClose = {});
    ~BusinessDashboardDesktopController() override;

    fw::Rx<TopLevelFilter> selectedTopLevelFilter{TopLevelFilter{QStringLiteral("1M"), QStringLiteral("1M"), 30}};
    fw::Rx<QDateTime> fromDate;
    fw::Rx<QDateTime> toDate;

    fw::Rx<dashboard::TopCard> newUsersCardData, revenueCardData, expenseCardData, profitCardData, wasteCardData;
    fw::Rx<dashboard::Chart> newCustomersGraphData, expenseGraphData, wasteGraphData, orderChannelGraphData, ordersGraphData,
        repetitiveOrdersGraphData, paymentMethodGraphData, topProductsGraphData;
    fw::Rx<QString> dashboardBarLineChartType{QStringLiteral("barChart")};
    fw::Rx<int> dashboardDataVersion{0};
    fw::Rx<QString> dashboardInfoMessage;
    fw::Rx<std::optional<QDateTime>> lastUpdatedAt;
    // Records the last local count had to leave out.
    fw::Rx<int> skippedRecords{0};

    fw::Rx<bool> isTopCardsLoading{true};
    fw::Rx<bool> isGraphsLoading{true};
    fw::Rx<bool> hasDashboardLoaded{false};

    fw::Rx<QString> businessName, businessAddress, businessPhone;
    fw::Rx<bool> isTemporarilyClosed{false};
    fw::Rx<bool> useCopiedOrdersMode{false};
    std::shared_ptr<fw::Rx<User>> orgContactUser;
    fw::Rx<QString> sideMenusAvailable{QStringLiteral("true")};

    bool dashboardTopCardsAreEmpty() const;
    bool showTopCardsShimmer() const;
    bool dashboardGraphsAreEmpty() const;

    QCoro::Task<void> handleTopLevelFilterSelection(TopLevelFilter filter);
    void setDashboardBarLineChartType(const QString& type);
    // The switches act on the value asked for, never on a stored flag that may be stale.
    QCoro::Task<void> toggleOrderDataMode(bool value);
    QCoro::Task<void> setStoreOpen(bool open);
    // Loads the period's figures; a newer call supersedes a running one.
    QCoro::Task<void> refreshDashboardGraphs();
    // After the user switched business: header, flags, period and figures anew.
    QCoro::Task<void> reloadAfterProfileSwitch();
    // After a business was created or saved, and when Dashboard is chosen again while shown:
    // menus, header, period, flags and figures anew, the cards shown as loading meanwhile.
    QCoro::Task<void> reloadAfterBusinessOnboarding() override;
    // After the access rights of roles changed: the day gate and the low-stock alerts hear of it,
    // then menus, header, flags and figures anew for the period shown. One at a time.
    QCoro::Task<void> reloadAfterAccessChange() override;
    QCoro::Task<void> refreshScreen() override;
    bool refreshIsAwaited() const override { return true; }
    void handleLogout();
    // "Logging out?", and the sign-out when it is confirmed.
    static void logoutQuestion();
    // Writes one flag ("isTemporarilyClosed", "useCopiedOrdersMode") of the default business to
    // the back end, then to the stored business and its entry in the user's list; false, with
    // the error told, when it was refused. The caller guards its own lifetime around it.
    static QCoro::Task<bool> patchDefaultBusinessFlag(QString key, bool value);
    // The "Store open" switch of either dashboard: the task checked, the question asked before
    // closing, the flag written; true once it is written, with the success said. `life` ends
    // it quietly when its screen closed meanwhile (nothing is written then).
    static QCoro::Task<bool> changeStoreOpen(bool open, TaskPermission permission, ConfirmClose confirmClose,
                                             fw::LifeToken life);
    // Builds the sidebar's menus of the default business (marking the sidebar as resolving first
    // when `showResolvingShimmer` and it is not already), then records whether the signed-in role
    // has any dashboard menu; without one, the organisation's contact is asked for. When the
    // build fails the sidebar gets the empty menu set and the failure is passed on.
    void loadSideMenus(bool showResolvingShimmer = true);

protected:
    void onReady() override;
    void onClose() override;

    // What the back end answered for the period's ready figures: a way to show them, or the
    // failure. The desktop asks for the summary, the phone for its metrics; the rest of a load
    // (the current-only ticket, the fallback to the records, the toasts) is the same for both.
    struct ReadyFigures {
        std::function<void()> apply;              // set on success: stores the figures
        std::shared_ptr<remote::ApiError> failure; // set otherwise
    };
    virtual QCoro::Task<ReadyFigures> fetchReadyFigures(QString businessId, dashboard::Range range, QString mode,
                                                        fw::CancelToken token);
    // Whether a load without a chosen business says so in a toast (the phone does).
    virtual bool toastsMissingBusiness() const { return false; }
    // Whether figures counted from the records also carry each chart's period tree.
    virtual bool wantsPeriodTrees() const { return false; }

    // The fallback of a load whose ready figures failed with `told` (already shown): the period's
    // raw records, counted here against the previous period.
    QCoro::Task<void> loadFromRecords(fw::RequestGuard::Ticket ticket, QString businessId, QString mode, QString told);
    virtual void applyLocal(const dashboard::AggregationResult& result);
    void endLoad();

    QString m_shownBusinessId;
    fw::RequestGuard m_loads{this};

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> fetchDataFromServer();
    void proceedToOperations();
    void applyFlags();
    void resetDateFilters();
    void applySummary(const AdminDashboardSummaryPayload& payload, int days);

    TaskPermission m_permission;
    ConfirmClose m_confirmClose;
    fw::Subscription m_refreshBus;
    fw::Subscription m_businessSwitch;
    fw::Subscription m_catchUp;
    bool m_accessReloadRunning = false;
};
