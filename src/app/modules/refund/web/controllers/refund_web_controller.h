// The refund desk: the business's refundable and refunded orders on the left; on the right the
// refund form of the selected order, or the refund record of an order already refunded.
//
// Selections are numbered: choosing order A and then B before A's lines arrive drops A's late
// reply, so the form never shows A's lines under B's header and "Process refund" sends B.
#pragma once

#include "app/core/constants/app_enums.h"
#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"
#include "framework/async.h"

#include <any>

class RefundWebController : public RefundFlowBaseController {
public:
    enum class Mode { newRefund, alreadyRefunded };
    // The channel the list is narrowed to; "online" is never kept and lists all.
    enum class OrderFilter { all, pos, online };

    RefundWebController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs, std::any arguments);

    fw::Rx<QString> searchText;
    fw::Rx<bool> isOrdersLoading{true};
    // What became of a refund whose answer the program did not live to show; empty otherwise.
    fw::Rx<QString> interruptedRefund;
    fw::Rx<bool> hasSelectedOrder{false};
    fw::Rx<Mode> screenMode{Mode::newRefund};
    fw::Rx<OrderFilter> orderFilter{OrderFilter::all};
    std::vector<Order> newRefundOrders;
    std::vector<Order> refundedOrders;
    fw::Rx<std::vector<Order>> visibleOrders;
    // The orders table's page (from 0) and its rows a page. Another list (its count, first or
    // last order changed) starts on the first page; the same list keeps its page, pulled back to
    // its last page when it has fewer pages.
    fw::Rx<int> ordersPage{0};
    fw::Rx<int> ordersPageSize{10};
    int ordersPageCount() const;
    std::vector<Order> ordersOnPage() const;
    // The pager's choice: that many rows a page, from the first page.
    void setOrdersPageSize(int rows);
    fw::Rx<std::optional<Order>> selectedOrder;
    // The refund record of the selected refunded order; none while it loads or when it has none.
    fw::Rx<std::optional<RefundModel>> refundedRecord;
    // The selected order's activity under its header; off again for every other selection.
    fw::Rx<bool> showActivityCard{false};

    bool isAlreadyRefundedMode() const { return screenMode.value() == Mode::alreadyRefunded; }
    static QString screenModeTabLabel(int index);
    static QString orderFilterLabel(OrderFilter filter);

    QCoro::Task<void> fetchOrders();
    void setScreenMode(Mode mode);
    void onScreenModeTabClicked(int index);
    // Once typing pauses, asks the back end for the orders whose number the text finds; a
    // cleared search brings back the whole lists.
    void filterBySearch(const QString& text);
    // The channel drop-down's choice; the list is filtered again even when it did not change.
    void setOrderFilter(OrderFilter filter);
    QCoro::Task<void> selectOrder(Order target);
    void clearSelection();
    void toggleActivityCard() { showActivityCard.set(!showActivityCard.value()); }
    // How one entry of the activity shows its status: as an order in that state would.
    static StatusConfig statusConfigForLog(const QString& status);
    // "Process refund": on success the desk moves to "Already Refunded" with fresh lists.
    QCoro::Task<void> submitRefund();

protected:
    void onReady() override;

private:
    QCoro::Task<void> start();
    void splitAndAssignOrders(const std::vector<Order>& orders);
    void applyFilters();
    // The lists again from the back end when a search stands or the lists were searched, then
    // the shown orders.
    QCoro::Task<void> refilter();
    // Loads both lists for a search term (blank: every order); false when a newer load took over.
    QCoro::Task<bool> loadLists(QString search);
    void showFiltered();
    void keepOrdersPage();
    QString m_ordersSignature;
    QCoro::Task<void> openRefundedOrderDetail(Order target);

    std::any m_arguments;
    fw::RequestGuard m_listLoads{this};
    // The term the lists were last loaded with, so clearing the search reloads them whole.
    QString m_listsSearch;
    // Typing settles before the list follows it: only the text standing 400 ms after the last
    // change is applied. Dropped with the desk.
    fw::Debouncer m_searchPause{fw::Millis(400)};
};
