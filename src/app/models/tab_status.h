// Small in-memory records: order list tabs, credit-book tabs, period choices, business rows
// and the totals of sales histories.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <map>
#include <vector>

struct TabStatus {
    QString resId; // the label
    QString value; // delivery type, status code or configured key
    QString toString() const
    {
        return QStringLiteral("TabStatus(resId: ") + resId + QStringLiteral(", value: ") + value + QLatin1Char(')');
    }
};
// The kind tells which list an entry belongs to.
struct OnlineOrdersTabTopStatus : TabStatus {};
struct OfflineOrdersTabTopStatus : TabStatus {};
struct OnlineOrdersTabSecondLevelStatus : TabStatus {};
struct OfflineOrdersTabSecondLevelStatus : TabStatus {};
struct MyOrdersTabsStatus : TabStatus {};

// Text key of a tab's label by its value; `asTopTab` for delivery-type tabs. Empty for a value
// without a label ("ASSIGNED_TO_ORDER_TAKER" has the fixed text, see fixedTabLabel).
QString tabLabelKey(const QString& value, bool asTopTab);
QString fixedTabLabel(const QString& value);

struct InvoiceStatus {
    QString resId;
    QString value; // "ALL_RECORD", "ALL_RECEIVING", "ALL_PAYMENT", "Received", "Invoice"
    QString toString() const
    {
        return QStringLiteral("InvoiceStatus(resId: ") + resId + QStringLiteral(", value: ") + value + QLatin1Char(')');
    }
};

struct TopLevelFilters {
    QString key;
    QString label;
    int64_t days = 0; // days before today; -1: a range the user picks
};

struct ViewBusiness {
    QString businessId;
    QString imageUrl;
    QString name;
    QString address;
    QString cityName;
    QString phoneNo;
    QString ownerPhoneNo;
    int64_t totalBranches = 1;
    int64_t pendingApproval = 0;
};

struct SalesHistoryAggregateResult {
    int64_t totalSales = 0;
    int64_t totalCash = 0;
    int64_t totalCreditCard = 0;
    int64_t totalBankTransfer = 0;
    int64_t totalServiceCharge = 0;
    int64_t totalRefunds = 0;
    int64_t netSales = 0;
    std::map<QString, std::vector<const Order*>> ordersByChannel; // "onlineOrders", "offlineOrders"
    std::vector<std::pair<QString, int64_t>> summary;

    // Totals over the delivered and refunded orders; the channel lists over all orders.
    static SalesHistoryAggregateResult compute(const std::vector<Order>& orders);
};
