// An order board of `orders` loaded orders (every other one listed under the open status tab),
// with a list model following the listed rows as a board view would, and the same board written
// by hand over plain arrays (an id index, a vector of orders, a vector of rows and a bare list
// model that hears which row changed), each taking order events: the order in the middle of the
// day changing in place, or leaving its tab and coming back.
#pragma once

#include <boost/json.hpp>

#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "framework/clock.h"
#include "framework/list_model.h"

#include <QtCore/QAbstractListModel>

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <utility>

namespace benchfixture {

inline Order eventOrder(int64_t serial, const QString& state, const QDateTime& created)
{
    Order order = Order::empty();
    order.id = QStringLiteral("o-%1").arg(serial);
    order.serialNo = serial;
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = state;
    order.createdDate = created;
    order.reference = QStringLiteral("Table %1").arg(serial % 40);
    return order;
}

inline QString loadedStateOf(int64_t serial)
{
    return serial % 2 ? QStringLiteral("ACCEPTED") : QStringLiteral("PREPARING");
}

// The two records an event flips the order in the middle of the day (a listed one) between.
using OrderFlip = std::pair<Order, Order>;

inline OrderFlip changesInPlace(int orders)
{
    const int64_t middle = (orders / 2) | 1;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    return {eventOrder(middle, QStringLiteral("ACCEPTED"), created), eventOrder(middle, QStringLiteral("POS_ACCEPTED"), created)};
}

inline OrderFlip leavesAndReentersItsTab(int orders)
{
    const int64_t middle = (orders / 2) | 1;
    const QDateTime created = fw::Clock::instance().now().addSecs(-30);
    return {eventOrder(middle, QStringLiteral("ACCEPTED"), created), eventOrder(middle, QStringLiteral("PREPARING"), created)};
}

class EventBoard final : public OrderWorkflowListingMixin {
public:
    EventBoard() : OrderWorkflowListingMixin(nullptr) {}
};

// A loaded board on the "All" delivery tab and the "Accepted" status tab.
struct LoadedBoard {
    EventBoard board;
    fw::ListModel<WorkflowViewOrder> model{[](const WorkflowViewOrder& r) { return QVariant(r.status); }};
    int resets = 0;

    explicit LoadedBoard(int orders)
    {
        board.selectedOfflineTopTab = OfflineOrdersTabTopStatus{{QStringLiteral("All"), QStringLiteral("OPTION_ALL")}};
        board.selectedOfflineSecondLevelTab =
            OfflineOrdersTabSecondLevelStatus{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}};
        const QDateTime created = fw::Clock::instance().now().addSecs(-60);
        for (int64_t n = orders; n >= 1; --n)
            board.loadedOrders.push_back(std::make_shared<const Order>(eventOrder(n, loadedStateOf(n), created)));
        board.workflowOrders.set(board.workflowFilterOrdersForActiveTabs(board.loadedOrders));
        board.workflowRebuildOrdersById(board.loadedOrders);
        board.workflowRebuildViewItems(board.workflowOrders.value(), true);
        model.follow(board.workflowFilteredViewItems, [](const WorkflowViewOrder& r) { return r.id; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    void apply(const Order& changed) { board.workflowApplyOrderChange(changed); }
};

// ---- the anchor: the same steps by hand ----

struct PlainRow {
    QString id;
    int64_t serial = 0;
    QString state;
};

class PlainModel final : public QAbstractListModel {
public:
    std::vector<PlainRow> rows;
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows[size_t(index.row())].state) : QVariant();
    }
    void replaceRow(int i, PlainRow row)
    {
        rows[size_t(i)] = std::move(row);
        Q_EMIT dataChanged(index(i), index(i));
    }
    void removeRow(int i)
    {
        beginRemoveRows({}, i, i);
        rows.erase(rows.begin() + i);
        endRemoveRows();
    }
    void insertRow(int i, PlainRow row)
    {
        beginInsertRows({}, i, i);
        rows.insert(rows.begin() + i, std::move(row));
        endInsertRows();
    }
};

struct PlainBoard {
    std::vector<Order> loaded;
    std::unordered_map<QString, size_t> index;
    std::vector<QString> listedIds;
    PlainModel model;

    explicit PlainBoard(int orders)
    {
        const QDateTime created = fw::Clock::instance().now().addSecs(-60);
        for (int64_t n = orders; n >= 1; --n) {
            loaded.push_back(eventOrder(n, loadedStateOf(n), created));
            index[loaded.back().id] = loaded.size() - 1;
            if (n % 2) {
                listedIds.push_back(loaded.back().id);
                model.rows.push_back({loaded.back().id, n, loaded.back().currentState});
            }
        }
    }

    void apply(const Order& changed)
    {
        loaded[index.at(changed.id)] = changed;
        const bool listed = changed.currentState != QLatin1String("PREPARING");
        const auto at = std::find(listedIds.begin(), listedIds.end(), changed.id);
        const int row = int(at - listedIds.begin());
        if (at != listedIds.end() && listed) {
            model.replaceRow(row, {changed.id, changed.serialNo, changed.currentState});
        } else if (at != listedIds.end()) {
            listedIds.erase(at);
            model.removeRow(row);
        } else if (listed) {
            const auto slot = std::partition_point(model.rows.begin(), model.rows.end(),
                                                   [&](const PlainRow& r) { return r.serial > changed.serialNo; });
            const int i = int(slot - model.rows.begin());
            listedIds.insert(listedIds.begin() + i, changed.id);
            model.insertRow(i, {changed.id, changed.serialNo, changed.currentState});
        }
    }
};

// One event a step, the order flipping between the two records.
class FlippingEvents {
public:
    explicit FlippingEvents(OrderFlip flip) : m_flip(std::move(flip)) {}
    template <typename Board>
    void next(Board& board)
    {
        board.apply((m_second = !m_second) ? m_flip.second : m_flip.first);
        benchmark::ClobberMemory();
    }

private:
    OrderFlip m_flip;
    bool m_second = false;
};

} // namespace benchfixture
