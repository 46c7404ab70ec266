// The support desk of new online orders: every business of the platform with the number of its
// online orders waiting right now (counted from the realtime channel's pending orders, never
// fetched), most waiting first, paged and searched on this side; one business's pending orders
// beside the table; one order opened in full in a sheet. It only reads. Loading needs the console
// task "SA_CS_ORDERS_VIEW".
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/tab_status.h"
#include "app/modules/base/base_controller.h"
#include "framework/cancel_token.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class MyOrderRealtimeListeners;

namespace orders_by_business {

// The table's row source: every row that can be paged and the rows of the page shown.
class TableDataSource {
public:
    static constexpr int kMaxRowsPerPage = 1000;

    // Copies the rows and keeps the page within the pages there are now.
    void updateData(std::vector<ViewBusiness> data);
    // Moves to `page` at `rowsPerPage` rows (clamped); false when both were already so.
    bool updatePagination(int page, int rowsPerPage);
    int totalPages() const;
    int currentPage() const { return m_currentPage; }
    int rowsPerPage() const { return m_rowsPerPage; }
    const std::vector<ViewBusiness>& rows() const { return m_rows; }

private:
    static int pagesOf(size_t count, int rowsPerPage);
    void buildRows();

    std::vector<ViewBusiness> m_data;
    std::vector<ViewBusiness> m_rows;
    int m_currentPage = 0;
    int m_rowsPerPage = 10;
};

} // namespace orders_by_business

class OrdersByBusinessController : public BaseController {
public:
    // The pending orders come from `realtime` (the program's one instance when none is given).
    explicit OrdersByBusinessController(std::shared_ptr<MyOrderRealtimeListeners> realtime = {});
    ~OrdersByBusinessController() override;

    fw::Rx<std::vector<ViewBusiness>> businesses;
    fw::Rx<std::vector<ViewBusiness>> filteredBusinesses;
    fw::Rx<QMap<QString, int>> pendingCountByBusiness;
    fw::Rx<bool> isLoading{false};
    fw::FormField businessSearch;

    fw::Rx<QString> selectedBusinessId;
    fw::Rx<std::vector<Order>> orders;
    fw::Rx<std::vector<Order>> filteredOrders;
    fw::Rx<bool> isLoadingOrders{false};
    fw::FormField orderSearch;

    // The table's page (from 0) and size, and its rows.
    fw::Rx<int> pageNotifier{0};
    fw::Rx<int> rowsPerPageNotifier{10};
    const orders_by_business::TableDataSource& tableSource() const { return m_table; }
    // Raised whenever the rows of the page shown change.
    fw::Rx<quint64> tableRevision{0};

    const std::map<QString, Business>& businessById() const { return m_businessById; }
    const Business* loadedBusiness(const QString& id) const;
    int pendingCountOf(const QString& businessId) const;
    // The title of the orders panel: the selected business's name.
    QString selectedBusinessName() const;

    // Loads the businesses, then counts and sorts them by the pending orders and follows the count.
    QCoro::Task<void> start();
    QCoro::Task<void> loadBusinesses();
    void filterList(const QString& text);
    void handleViewOrders(const QString& businessId);
    QCoro::Task<void> loadOrdersForBusiness(QString businessId);
    void filterOrders(const QString& text);
    void handleRefresh();
    void setRowsPerPage(int rows);
    // The phone of the organisation's head, or an empty text; asked once per organisation.
    QCoro::Task<QString> getOrgContactPhoneFuture(QString orgaCode);
    // Completes the order from the back end, then hands it to the sheet opener.
    QCoro::Task<void> openOrderDetails(Order order);
    void setOrderDetailsOpener(std::function<void(const Order&)> opener) { m_openDetails = std::move(opener); }

protected:
    void onReady() override;
    void onClose() override;

private:
    void cancelInFlightList(const QString& reason);
    void attachOrdersListener();
    void computeCountsFromPendingMap();
    void sortBusinesses();
    void updateFilteredList();
    void syncTable();

    std::shared_ptr<MyOrderRealtimeListeners> m_realtime;
    std::map<QString, Business> m_businessById;
    std::map<QString, QString> m_orgContactPhoneCache;
    orders_by_business::TableDataSource m_table;
    int m_listRequestSeq = 0;
    std::optional<fw::CancelToken> m_listCancelToken;
    int m_ordersRequestSeq = 0;
    bool m_clearingSearch = false;
    fw::Subscription m_pendingOrdersWorker;
    fw::SubscriptionBag m_own;
    std::function<void(const Order&)> m_openDetails;
};
