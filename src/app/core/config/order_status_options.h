// The built-in rule book of an order's life: for each status and role, the status changes and
// staff assignments that may come next, with the receipts each prints by default. Read only
// from the built-in configuration; readers never fail on the table's gaps.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

struct Order;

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

// What the order detail offers for one order: the options that apply to it, in the order shown.
struct OrderStatusVisibleOptions {
    std::vector<OrderStatusOption> radioOptions;      // status changes that apply to the order
    std::vector<OrderStatusOption> assignmentOptions; // staff assignments that apply and are permitted
    QString staticListener;                           // of the first matching entry, trimmed
    std::vector<OrderStatusEntry> matchedEntries;     // every entry for the status and role

    // The radio options, then the assignment options.
    std::vector<OrderStatusOption> allOptions() const;
    qsizetype totalCount() const { return qsizetype(radioOptions.size() + assignmentOptions.size()); }
    // One or two options, no static listener, and an entry matched: the options become direct
    // buttons instead of the change-status dialog.
    bool shouldUseQuickActions() const;
};

struct OrderStatusOptionsResolver {
    // Whether the signed-in user holds a task permission ("ORDERS_ASSIGN_RIDER", ...).
    using TaskPermission = std::function<bool(const QString& taskId)>;

    // Every entry of the built-in table, in its order.
    static std::vector<OrderStatusEntry> entries();
    // The entries for `status` whose allocation holds `roleCode`, in table order; readers take
    // the first.
    static std::vector<OrderStatusEntry> filterDataByStatusAndRole(const QString& status, const QString& roleCode);

    // Whether an option applies to the order: its delivery type (when it names one) is the
    // order's, its excluded delivery type (when it names one) is not, it does not deliver an
    // in-store order unless it names a delivery type, and its role (when it names one) is the
    // role of the order's sales person.
    static bool optionCanShown(const OrderStatusOption& option, const Order& order);
    // The task permission an assignment picker needs; empty for any other handler.
    static QString assignmentPermission(const QString& selectRoleFromFunction);
    // The options of the first entry for the order's status and `roleCode` that apply to the
    // order; an assignment option also needs its picker's permission (a handler that is no
    // picker needs none). No entry: nothing.
    static OrderStatusVisibleOptions resolve(const Order& order, const QString& roleCode, const TaskPermission& holds);

    // The receipts an option prints when applied straight from the quick action bar: the ids of
    // its available print choices, in order, blank ids left out.
    static QStringList defaultReceiptIds(const OrderStatusOption& option);
    // Whether the option first asks for a staff member (its handler is one of the four pickers).
    static bool isAssignmentOption(const OrderStatusOption& option);
};
