// The order board's listing, shared by the desktop and the mobile board: it reads every order of
// the chosen period and channel from the back end (restricted to the signed-in role), then
// filters, searches, sorts, pages and counts on the client.
//
// A load reads pages until the back end says there is no further one. A reply without paging
// metadata has a further page exactly when it came back full at the page size the back end
// really served (it caps a page at 100 whatever is asked), so a large day is never cut after its
// first page. Loads carry a generation: the reply of a load that a newer one superseded is
// dropped. A failure on a later page keeps the pages already read and says so once; reaching the
// 50-page cap with more orders left is flagged. A single changed order is applied in place, row
// by row, without rebuilding the listing.
//
// The loaded orders are shared records: a re-filter hands the worker pointers, and the id index
// is kept up to date as orders change instead of being rebuilt on every re-filter.
#pragma once

#include "app/base/json/json_map.h"
#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"
#include "framework/clock.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

struct OrderRealtimeNotification;
struct PosOrder;

class OrderWorkflowListingMixin : public OrderWorkflowBaseController {
public:
    static inline const QString kDateFilterKey = QStringLiteral("order_workflow_date_filter");
    static constexpr int kPageLimit = 100; // what the back end serves at most per page
    static constexpr int kMaxPages = 50;
    static constexpr fw::Millis kBusinessIdWait{80};
    static constexpr int kBusinessIdWaits = 24;
    static constexpr fw::Millis kRetryDelay{400};

    explicit OrderWorkflowListingMixin(std::shared_ptr<OrderWorkflowScreenPort> screen);

    fw::Rx<QString> selectedOrderType{QStringLiteral("OFFLINE")};
    fw::Rx<QString> selectedDateFilter{order_workflow_listing::kToday};
    fw::FormField searchTextController;
    std::unordered_map<QString, SharedOrder> workflowOrdersById; // over the loaded orders
    fw::RxList<WorkflowViewOrder> workflowFilteredViewItems;
    fw::Rx<int> workflowListingPageIndex{0};
    fw::Rx<int> workflowListingRowsPerPage{order_workflow_listing::kDefaultRowsPerPage};
    fw::RxList<WorkflowViewOrder> workflowListingPagedViewItems;
    bool isInitialListingLoad = false;

    // The board's two channels, as its switch shows them: the till's orders ("POS Orders") and
    // the online ones from the storefront and the table links ("Online Orders").
    static const std::vector<std::pair<QString, QString>>& workflowChannels();
    // The unread order notifications of a channel: what its switch's badge shows.
    static int workflowChannelUnread(const QString& channel);

    // ---- loading ----
    QCoro::Task<void> loadWorkflowListingCatalogFromServer(bool allowRetry);
    void refreshOrderListingFromServer();
    void workflowEnsureRealtimeListeners();
    QCoro::Task<QString> workflowEnsureListingBusinessId();
    OrderWorkflowDateRange workflowCurrentDateRange() const;
    void workflowLoadSavedDateFilter();
    void workflowOnDateFilterSelected(const QString& key);
    std::map<QString, QString> workflowRoleScopedApiFilters() const;
    jsonio::JsonMap workflowBuildPosListCatalogFilters(const OrderWorkflowDateRange& range) const;
    static jsonio::JsonMap buildPosListExtraFilters(const QDateTime& start, const QDateTime& end,
                                                    const std::map<QString, QString>& roleFilters);
    // The board's orders of a point-of-sale listing page; a row that cannot be read is skipped.
    // The rows are used up: each is freed once its order is made, so a page of thousands reuses
    // the memory of the rows before it instead of growing the heap.
    static std::vector<SharedOrder> workflowOrdersFromPosRows(QList<PosOrder> rows, const Business& business, const User& user);

    // ---- applying ----
    QCoro::Task<void> workflowApplyListingFromLoadedItemsAsync(bool resetPage);
    void workflowApplyListingFromLoadedItems(bool resetPage);
    void workflowReloadListingForTabChange();
    void workflowApplyListingSearchAndTabs();
    void workflowSyncBadgesFromRealtime();
    // What makes a host's board read or redraw again: the board refresh events, and a realtime
    // connection that came back (what was pushed while it was down is lost, so the board reads
    // the period again). Hosts call it from their start hook; it ends with the controller.
    void workflowListenForRefreshes();
    // One order as it now stands (a new one, or a changed one by id), applied to the loaded
    // orders, the listed orders and the rows in place.
    void workflowApplyOrderChange(const Order& changed);
    // A realtime change of a loaded order's status ("modified", of this board's channel, naming
    // the order by its number and a status the board knows), applied in place; true when it was.
    // A new order is not: it is listed by the read of the period that follows it.
    bool workflowApplyNotifiedOrder(const QString& changeType, const OrderRealtimeNotification& notification);

    // ---- rows and pages ----
    void workflowRebuildViewItems(const std::vector<SharedOrder>& orders, bool resetPage);
    void workflowOnListingSourceChanged(bool resetPage);
    void workflowRefreshListingPageSlice();
    int workflowListingTotalPagesComputed() const;
    int workflowEffectiveListingRowsPerPage() const;
    void workflowListingChangeRowsPerPage(int rows);
    void workflowRebuildOrdersById(const std::vector<SharedOrder>& orders);

    // ---- filters, counts, badges ----
    std::vector<SharedOrder> workflowFilterOrdersForActiveTabs(const std::vector<SharedOrder>& orders) const;
    bool workflowOrderMatchesTabFilters(const Order& order, const std::optional<QString>& deliveryTab,
                                        const std::optional<QString>& statusTab) const;
    std::vector<SharedOrder> workflowOrdersAfterSearch() const;
    static bool workflowOrderMatchesListingSearch(const Order& order, const QString& query);
    std::optional<QString> workflowActiveDeliveryTabValue() const;
    std::optional<QString> workflowActiveStatusTabValue() const;
    int workflowListedOrdersCountForSecondLevel(const QString& statusTab) const;
    int workflowListedOrdersCountForTopDelivery(const QString& deliveryTab) const;
    QString workflowTabUnreadBadgeForSecondLevel(const QString& statusTab) const;
    QString workflowTabUnreadBadgeForTopDelivery(const QString& deliveryTab) const;
    // What a status tile shows under the selected delivery tab, channel and period: the loaded
    // orders under it, and its unread notifications (−1 for none, as the badge texts read).
    struct StatusTabCount {
        int listed = 0;
        int unread = -1;
    };
    // The counts of every one of `statusTabs`, in their order, from one pass over the loaded
    // orders: what the side panel redraws with.
    std::vector<StatusTabCount> workflowStatusTabCounts(const std::vector<QString>& statusTabs) const;

protected:
    // The host's online and point-of-sale unread counters.
    virtual void updateNotificationCounter() {}
    // The host's first-load routine; by default a load with one retry.
    virtual void refetchWithDateRange();
    // View parts that show counts beside the listing.
    virtual void refreshStatusPanel() {}
    // Unread order notifications of one delivery kind among `orderNumbers`, optionally of one
    // status; the realtime listeners answer it.
    virtual int countUnreadNotifications(const QString& deliveryType, const QSet<QString>& orderNumbers, const QString& orderType,
                                         const std::optional<QString>& statusKey) const;

private:
    struct PageRead;
    QCoro::Task<PageRead> readPage(QString businessId, int page, OrderWorkflowDateRange range,
                                   std::map<QString, QString> roleFilters, bool online);
    int sumUnreadOverDeliveryTabs(const QSet<QString>& numbers, const std::optional<QString>& statusKey) const;
    // The numbers of the loaded orders of the channel and period, as the unread maps key them.
    QSet<QString> workflowCatalogOrderNumberSet() const;
    bool passesListing(const Order& order) const;
    void reindexLoaded();
    // Rebuilds the indexes when a host assigned the loaded orders whole; true when it did.
    bool ensureLoadedIndexed();
    // The place of order `id` among the listed orders, or their count when it is not listed.
    // `listedSerial` is the serial the order is listed under when that is known.
    size_t findListed(const QString& id, std::optional<int64_t> listedSerial);

    fw::SubscriptionBag m_refreshTriggers;
    fw::RequestGuard m_loadGuard{this};
    fw::RequestGuard m_applyGuard{this};
    std::unordered_map<QString, size_t> m_loadedIndex; // id → position in loadedOrders
    const SharedOrder* m_indexedOrders = nullptr;      // the buffer and size the indexes were built over
    size_t m_indexedCount = 0;
    // Whether the listed orders run newest serial first, as the loaded ones are kept; empty after
    // a whole assignment until the next search looks.
    std::optional<bool> m_listedBySerial;
    fw::Subscription m_listedWatch;
    // The period's bounds in UTC for a date filter, kept while "now" stays on the local day they
    // were worked out on: working them out takes the machine's time zone each time, and the
    // board matches every order it loads or hears of against them.
    struct PeriodBounds {
        QString filterKey;
        qint64 dayStartMs = 0; // the local day they were worked out on, in UTC milliseconds
        qint64 dayEndMs = -1;
        QDateTime startUtc;
        QDateTime endUtc;
    };
    const PeriodBounds& periodBounds() const;
    mutable PeriodBounds m_periodBounds;

    // What the listed orders were filtered from and by. A badge-sync whose inputs are those of
    // the listing shown would filter the same orders again: it only redraws the counts.
    struct FilterInputs {
        // The loaded records, counted and summed by address: a record changed, added or taken
        // out changes the sum, however the loaded orders were assigned.
        size_t loadedCount = 0;
        uintptr_t loadedSum = 0;
        QString search;
        QString channel;
        std::optional<QString> delivery;
        std::optional<QString> status;
        qint64 startMs = 0;
        qint64 endMs = 0;
        bool operator==(const FilterInputs&) const = default;
    };
    FilterInputs currentFilterInputs() const;
    std::optional<FilterInputs> m_listedFrom;
};
