// The built-in rule book of an order's life: for each status and role, the status changes and
// staff assignments that may come next, with the receipts each prints by default. Read only
// from the built-in configuration; readers never fail on the table's gaps.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct ReceiptPrintItem {
    QString description;
    QString id;
    bool isOptionAvailable = false;
};

struct OrderStatusOption {
    QString title;
    QString description;
    QString changeStatusTo;         // "MODIFY_ORDER" opens the order for modification
    QString selectRoleFromFunction; // handler or staff picker; empty on plain status changes
    QString labelText;
    QString deliveryType;
    QString availableForRole;
    QString excludeDeliveryType;
    std::vector<ReceiptPrintItem> receiptPrinting;

    static OrderStatusOption fromMap(const jsonio::Object& map);
};

struct OrderStatusEntry {
    QString status;
    QStringList allocation;
    std::vector<OrderStatusOption> radioButtonOptions;
    std::vector<OrderStatusOption> orderAssignmentOptions;
    QString staticListener; // trimmed; "refundOrder" turns the status action into the refund

    static OrderStatusEntry fromMap(const jsonio::Object& map);
};

struct OrderStatusOptionsResolver {
    // Every entry of the built-in table, in its order.
    static std::vector<OrderStatusEntry> entries();
    // The entries for `status` whose allocation holds `roleCode`, in table order; readers take
    // the first.
    static std::vector<OrderStatusEntry> filterDataByStatusAndRole(const QString& status, const QString& roleCode);
};
